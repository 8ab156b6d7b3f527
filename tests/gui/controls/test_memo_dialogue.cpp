// The memo change dialogue: two input boxes, the confirmation, and the write on Yes only.
#include "catalogue/memo_change.h"
#include "fixtures/fixtures.h"
#include "support/scripted_dialogs.h"

#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// A .JWC document of 120 bytes: header bytes 'H', memo fields holding old text, a tail after them.
QByteArray documentBytes()
{
    // The tests treat bytes 40–71 as memo 1 and bytes 72–103 as memo 2, 32 bytes each. Bytes 0–39
    // are the header and bytes from 104 on are the tail. Each old memo is ended by a NUL.
    QByteArray bytes(120, 'H');
    bytes.replace(40, 6, sjis::sekkeizu);
    bytes[46] = '\0';
    bytes.replace(72, 4, sjis::shiryo);
    bytes[76] = '\0';
    return bytes;
}

} // namespace

class MemoDialogueTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void confirmedAnswersAreWritten();
    void cancelledBoxesClearBothMemos();
    void noWritesNothing();
    void unwritableMemosAreRefusedBeforeTheQuestion();
};

void MemoDialogueTest::confirmedAnswersAreWritten()
{
    TempFolder folder;
    const QString doc = folder.write(QStringLiteral("plan.JWC"), documentBytes());
    // The script lists the boxes in the order changeMemos must show them: the memo 1 prompt, the
    // memo 2 prompt, then the Yes/No confirmation with its title.
    ScriptedDialogs dialogs;
    dialogs.expectInput(memo_change::messages::memo1Prompt, QStringLiteral("第2版"))
        .expectInput(memo_change::messages::memo2Prompt, QStringLiteral("memo two"))
        .expectMessage(memo_change::messages::confirm, Dialogs::Style::YesNoQuestion, Dialogs::Answer::Yes,
                       memo_change::messages::confirmTitle);
    const memo_change::MemoChange outcome = memo_change::changeMemos(doc, dialogs);
    QVERIFY(dialogs.verifyDone());
    QVERIFY(outcome.confirmed);
    QVERIFY(outcome.write.ok());
    const QByteArray after = readBytes(doc);
    // The new memo 1 takes 5 bytes at offset 40. The other 27 bytes of its 32-byte field are
    // zeroed, which also clears the longer old text and its NUL.
    QCOMPARE(after.mid(40, 5), sjis::dai2han);
    QCOMPARE(after.mid(45, 27), QByteArray(27, '\0'));
    // "memo two" is written as its 8 ASCII bytes at the start of the memo 2 field.
    QCOMPARE(after.mid(72, 8), QByteArray("memo two"));
    QCOMPARE(after.size(), 120);
    // The header and the tail must be untouched by the write.
    QCOMPARE(after.left(40), documentBytes().left(40));
    QCOMPARE(after.mid(104), documentBytes().mid(104));
    // The boxes start empty: the old memos are not offered.
    QCOMPARE(dialogs.shown().at(0).title, QString());
}

void MemoDialogueTest::cancelledBoxesClearBothMemos()
{
    TempFolder folder;
    const QString doc = folder.write(QStringLiteral("plan.jwc"), documentBytes());
    ScriptedDialogs dialogs;
    // Empty answers still lead to the confirmation, and Yes zero-fills all 64 memo bytes, offsets
    // 40 to 103.
    dialogs.expectInput(memo_change::messages::memo1Prompt, QString())
        .expectInput(memo_change::messages::memo2Prompt, QString())
        .expectMessage(memo_change::messages::confirm, Dialogs::Style::YesNoQuestion, Dialogs::Answer::Yes);
    const memo_change::MemoChange outcome = memo_change::changeMemos(doc, dialogs);
    QVERIFY(outcome.confirmed && outcome.write.ok());
    QCOMPARE(readBytes(doc).mid(40, 64), QByteArray(64, '\0'));
}

void MemoDialogueTest::noWritesNothing()
{
    TempFolder folder;
    const QString doc = folder.write(QStringLiteral("plan.JWC"), documentBytes());
    ScriptedDialogs dialogs;
    dialogs.expectInput(memo_change::messages::memo1Prompt, QStringLiteral("新"))
        .expectInput(memo_change::messages::memo2Prompt, QStringLiteral("新"))
        .expectMessage(memo_change::messages::confirm, Dialogs::Style::YesNoQuestion, Dialogs::Answer::No);
    const memo_change::MemoChange outcome = memo_change::changeMemos(doc, dialogs);
    QVERIFY(!outcome.confirmed);
    QCOMPARE(readBytes(doc), documentBytes());
}

void MemoDialogueTest::unwritableMemosAreRefusedBeforeTheQuestion()
{
    TempFolder folder;
    const QString doc = folder.write(QStringLiteral("plan.JWC"), documentBytes());
    ScriptedDialogs dialogs;
    dialogs.expectInput(memo_change::messages::memo1Prompt, QStringLiteral("設計"))
        .expectInput(memo_change::messages::memo2Prompt, QStringLiteral("café\U0001F600"));
    const memo_change::MemoChange outcome = memo_change::changeMemos(doc, dialogs);
    QVERIFY(dialogs.verifyDone());
    QVERIFY(!outcome.confirmed);
    // The outcome lists the characters memo 2 cannot store, é and the emoji. The message shows
    // them under the memo's name, separated by a space, with no line for memo 1.
    QCOMPARE(outcome.write, Outcome::cannotEncode(QStringLiteral("é\U0001F600"))
                                .toldAs(QStringLiteral("次の文字は保存できません：\nメモ２：é \U0001F600")));
    QCOMPARE(readBytes(doc), documentBytes());
}

QTEST_MAIN(MemoDialogueTest)
#include "test_memo_dialogue.moc"
