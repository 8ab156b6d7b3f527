// The test seams themselves: a box nobody scripted fails the test, and a real modal box is closed
// by the watchdog and fails the test instead of hanging it.
#include "support/window_harness.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace kanameda;
using namespace kanameda::test;

// HarnessTest checks the seams that stand in for dialogs and the shell. Where a test wants to see
// the harness fail, it marks that failure with QEXPECT_FAIL and Continue, so the failure is
// recorded as expected and the checks after it still run.
class HarnessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scriptedBoxesAnswerInOrder();
    void unexpectedBoxFailsTest();
    void mismatchedBoxFailsTest_data();
    void mismatchedBoxFailsTest();
    void unscriptedBoxAnswersWhatChangesNothing_data();
    void unscriptedBoxAnswersWhatChangesNothing();
    void leftoverExpectationFailsTest();
    void realModalBoxIsClosedAndFailsTest();
    void recordingShellOpenerKeepsRequests();
};

// Three expectations are queued and then met by boxes shown in the same order. Each box gets its
// scripted answer: Yes, then the typed text, then Ok. verifyDone finds nothing left over, and
// shown() keeps every box, including the input box's title and default text.
void HarnessTest::scriptedBoxesAnswerInOrder()
{
    ScriptedDialogs dialogs;
    dialogs
        .expectMessage(QStringLiteral("登録しますか"), Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes)
        .expectInput(QStringLiteral("概要"), QStringLiteral("設計図"), QStringLiteral("題"))
        .expectMessage(QStringLiteral("終了"), Dialogs::Style::Ok);
    QCOMPARE(dialogs.messageBox(QStringLiteral("登録しますか"), Dialogs::Style::YesNoQuestionNo),
             Dialogs::Answer::Yes);
    QCOMPARE(dialogs.inputBox(QStringLiteral("概要"), QStringLiteral("題"), QStringLiteral("既定")),
             QStringLiteral("設計図"));
    // This expectation names no answer, and a box in the Ok style answers Ok.
    QCOMPARE(dialogs.messageBox(QStringLiteral("終了"), Dialogs::Style::Ok), Dialogs::Answer::Ok);
    QVERIFY(dialogs.verifyDone());
    QCOMPARE(dialogs.shown().size(), 3);
    QCOMPARE(dialogs.shown().at(1).isInput, true);
    QCOMPARE(dialogs.shown().at(1).title, QStringLiteral("題"));
    QCOMPARE(dialogs.shown().at(1).defaultText, QStringLiteral("既定"));
}

// With nothing queued and unscripted boxes not tolerated, showing this box fails the test.
void HarnessTest::unexpectedBoxFailsTest()
{
    ScriptedDialogs dialogs;
    QEXPECT_FAIL("", "a box nobody scripted fails the test", Continue);
    const Dialogs::Answer answer =
        dialogs.messageBox(QStringLiteral("削除しますか"), Dialogs::Style::YesNoQuestionNo);
    // The answer that writes nothing.
    QCOMPARE(answer, Dialogs::Answer::No);
}

// Each row differs from the one expectation in mismatchedBoxFailsTest in exactly one respect
// (style, text or title), and the row's name says which.
void HarnessTest::mismatchedBoxFailsTest_data()
{
    QTest::addColumn<Dialogs::Style>("shownStyle");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("other default") << Dialogs::Style::YesNoQuestion << QStringLiteral("確認") << QString();
    QTest::newRow("other icon") << Dialogs::Style::YesNoExclamationNo << QStringLiteral("確認") << QString();
    QTest::newRow("other text") << Dialogs::Style::YesNoQuestionNo << QStringLiteral("確認！") << QString();
    QTest::newRow("other title") << Dialogs::Style::YesNoQuestionNo << QStringLiteral("確認")
                                 << QStringLiteral("別");
}

void HarnessTest::mismatchedBoxFailsTest()
{
    QFETCH(Dialogs::Style, shownStyle);
    QFETCH(QString, shownText);
    QFETCH(QString, shownTitle);
    ScriptedDialogs dialogs;
    // The expected title is empty, so the "other title" row differs only by its title.
    dialogs.expectMessage(QStringLiteral("確認"), Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                          QString());
    QEXPECT_FAIL("", "a box other than the one expected fails the test", Continue);
    // The shown box matches the expectation except in one respect, and that is enough to fail the
    // test.
    const Dialogs::Answer answer = dialogs.messageBox(shownText, shownStyle, shownTitle);
    QCOMPARE(answer, Dialogs::Answer::No);
}

// Rows pair each style with the answer an unscripted box gives. OkCancelStop gives Cancel, and
// both yes/no styles give No.
void HarnessTest::unscriptedBoxAnswersWhatChangesNothing_data()
{
    QTest::addColumn<Dialogs::Style>("style");
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::newRow("Ok") << Dialogs::Style::Ok << Dialogs::Answer::Ok;
    QTest::newRow("OkStop") << Dialogs::Style::OkStop << Dialogs::Answer::Ok;
    QTest::newRow("OkCancelStop") << Dialogs::Style::OkCancelStop << Dialogs::Answer::Cancel;
    QTest::newRow("YesNoQuestion") << Dialogs::Style::YesNoQuestion << Dialogs::Answer::No;
    QTest::newRow("YesNoExclamationNo") << Dialogs::Style::YesNoExclamationNo << Dialogs::Answer::No;
}

void HarnessTest::unscriptedBoxAnswersWhatChangesNothing()
{
    QFETCH(Dialogs::Style, style);
    QFETCH(Dialogs::Answer, answer);
    ScriptedDialogs dialogs;
    // After tolerateUnscripted, an unscripted box is answered and recorded in shown() instead of
    // failing the test, unlike in unexpectedBoxFailsTest.
    dialogs.tolerateUnscripted();
    QCOMPARE(dialogs.messageBox(QStringLiteral("何か"), style), answer);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().first().style, style);
}

// An expectation that is never met leaves hasPending true, and verifyDone then fails the test and
// returns false.
void HarnessTest::leftoverExpectationFailsTest()
{
    ScriptedDialogs dialogs;
    dialogs.expectInput(QStringLiteral("メモ"), QStringLiteral("x"));
    QVERIFY(dialogs.hasPending());
    QEXPECT_FAIL("", "an expected box never shown fails the test", Continue);
    const bool done = dialogs.verifyDone();
    QVERIFY(!done);
}

// Unscripted boxes are tolerated here, so the only failure left is the real QMessageBox run with
// exec on the harness window. The harness closes that box, so exec returns and the box is hidden
// afterwards.
void HarnessTest::realModalBoxIsClosedAndFailsTest()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    QEXPECT_FAIL("", "a real modal box fails the test", Continue);
    QMessageBox box(QMessageBox::Question, QStringLiteral("kanameda"), QStringLiteral("本物の箱"),
                    QMessageBox::Yes | QMessageBox::No, &h.window());
    // Without the watchdog this would wait for a user forever.
    box.exec();
    QVERIFY(!box.isVisible());
}

// The recorded request holds the path and the working folder exactly as passed, spaces and
// semicolon included.
void HarnessTest::recordingShellOpenerKeepsRequests()
{
    RecordingShellOpener shell;
    shell.open(QStringLiteral("/doc/a b;rm -rf.txt"), QStringLiteral("/"));
    QCOMPARE(shell.requests.size(), 1);
    QCOMPARE(shell.requests.first(),
             (RecordingShellOpener::Request{QStringLiteral("/doc/a b;rm -rf.txt"), "/"}));
}

QTEST_MAIN(HarnessTest)
#include "test_harness.moc"
