/*
 * Drives the registration page through a WindowHarness and a RegistrationDriver and checks what
 * each action leaves behind: the exact bytes of the management file index/f_index.htm, the entry
 * rows, the text boxes, the memo button and the scripted dialogs. Every test builds a Setup, which
 * creates the temporary managed folder, opens the page and consumes the message shown on opening.
 * Tests queue each dialog, in the order it will appear, before the press that raises it, and end
 * by calling dialogs.verifyDone(). FullDisk is installed through file_replace::ScopedSystemCalls
 * to make every write fail, and document files are read back byte for byte to check memo changes.
 */
#include "catalogue/file_replace.h"
#include "catalogue/memo_change.h"
#include "catalogue/outcome.h"
#include "fixtures/register_cases.h"
#include "pages/registration/registration.h"
#include "registration_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace kanameda;
using namespace kanameda::test;
namespace messages = kanameda::registration::messages;

namespace {

// A disk that fills up: every write fails.
class FullDisk : public file_replace::SystemCalls
{
public:
    // Fails every write without writing a byte, so whatever the page tries to write through the
    // seam fails on its first call.
    ssize_t write(int, const void *, size_t) override
    {
        // errno is set before returning -1 because the failure message the page shows carries the
        // system text for ENOSPC, as aFailedAppendIsReported expects.
        errno = ENOSPC;
        return -1;
    }
};

// A managed folder "index" with an empty management file, the page open on it.
struct Setup
{
    // The management file is written and the working folder changed before the harness exists, so
    // the window is created with the temporary folder as its working folder.
    Setup()
    {
        // An empty byte list gives a zero-byte management file, which lets tests compare
        // managementFile() with QByteArray() to show that nothing was appended.
        tmp.write("index/f_index.htm", {});
        QDir::setCurrent(tmp.path());
        harness = std::make_unique<WindowHarness>();
        page = std::make_unique<RegistrationDriver>(*harness);
        // Opening the page raises noManagementFile, so it is queued before the trigger and
        // consumed here rather than in every test.
        harness->dialogs.expectMessage(messages::noManagementFile, Dialogs::Style::Ok);
        harness->trigger("toroku_tree");
        // Registrations in every test append to the file in this folder.
        page->dir3()->setPath(tmp.file("index"));
    }
    // Reads the file again on each call, so each comparison sees what is on disk after the last
    // press.
    QByteArray managementFile() const { return readBytes(tmp.file("index/f_index.htm")); }
    // Queues the register question with the given answer; it must be called before the press on
    // button 1 that asks it.
    void expectConfirmation(Dialogs::Answer answer)
    {
        harness->dialogs.expectMessage(messages::confirmRegister, Dialogs::Style::YesNoQuestionNo, answer,
                                       messages::confirmTitle);
    }

    // Declared first, so it is built first and destroyed last, after the page and harness, which
    // work on files inside it.
    TempFolder tmp;
    std::unique_ptr<WindowHarness> harness;
    // Holds a reference to *harness and is declared after it, so it is destroyed before the
    // harness.
    std::unique_ptr<RegistrationDriver> page;
};

} // namespace

class RegisterOneTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFolderIsRegisteredOnYesAndAgainOnEveryPress()
    {
        Setup s;
        const QString projA = s.tmp.makeFolder("work/projA/sub");
        s.page->dir2()->setPath(s.tmp.file("work/projA"));
        s.page->click(5); // only a sub-folder: accepted at once
        QCOMPARE(s.page->text(2)->text(), s.tmp.file("work/projA"));
        // Accepting a folder that holds only a sub-folder creates no management file in it.
        QVERIFY(!QFile::exists(s.tmp.file("work/projA/f_index.htm")));
        s.page->type(3, "設計資料");
        s.page->type(4, "分類");

        // Answering No appends nothing: the file stays at zero bytes.
        s.expectConfirmation(Dialogs::Answer::No);
        s.page->click(1);
        QCOMPARE(s.managementFile(), QByteArray());

        s.expectConfirmation(Dialogs::Answer::Yes);
        s.page->click(1);
        // The entry names the folder's own f_index.htm, not the folder, encoded with
        // QFile::encodeName; the summary bytes are two fixture constants joined, matching the
        // typed text.
        const QByteArray block = entryBlock(QFile::encodeName(s.tmp.file("work/projA/f_index.htm")),
                                            sjis::sekkei + sjis::shiryo, sjis::bunrui);
        // The first append to an empty file writes the five-line header, then the entry, then the
        // closing line.
        QCOMPARE(s.managementFile(), fiveLineHeader() + block + closingLine());
        const QString row = "【" + s.tmp.file("work/projA/f_index.htm") + "】設計資料";
        QCOMPARE(s.page->entryRows(), QStringList{row});

        s.expectConfirmation(Dialogs::Answer::Yes);
        s.page->click(1);
        // A second press with the same texts appends an identical block before the one closing
        // line; the header is not repeated and the duplicate is not refused.
        QCOMPARE(s.managementFile(), fiveLineHeader() + block + block + closingLine());
        QCOMPARE(s.page->entryRows(), (QStringList{row, row}));
        // The boxes keep their contents after a registration, which is what lets the second press
        // repeat it.
        QCOMPARE(s.page->texts(), (QStringList{s.tmp.file("work/projA"), "設計資料", "分類", ""}));
        QVERIFY(s.harness->dialogs.verifyDone());
    }

    // The same table holds kanameda-cli register to these bytes.
    void theSharedCasesAppendTheirBytes()
    {
        Setup s;
        // Every target exists before the file list first shows its folder.
        QStringList targets;
        // targets is filled in the order of registerCases(), so the second loop pairs each case
        // with its target by index.
        for (const RegisterCase &c : registerCases())
            targets << makeRegisterTarget(s.tmp, c);
        QByteArray blocks;
        for (qsizetype i = 0; i < registerCases().size(); ++i) {
            const RegisterCase &c = registerCases().at(i);
            const QString &target = targets.at(i);
            const QFileInfo info(target);
            // A folder is chosen by showing it in dir2 and pressing button 5; a file by showing
            // its parent, selecting its name and pressing button 6.
            if (c.isFolder) {
                s.page->dir2()->setPath(target);
                s.page->click(5);
            } else {
                s.page->dir2()->setPath(info.path());
                // The case name is the failure text, so a broken row of the table names itself.
                QVERIFY2(s.page->selectFile(info.fileName()), c.name);
                s.page->click(6);
            }
            s.page->type(3, c.summary);
            s.page->type(4, c.classification);
            s.page->type(5, c.remarks);
            s.expectConfirmation(Dialogs::Answer::Yes);
            s.page->click(1);
            // blocks grows with each case so every step checks the whole file: after the third
            // case it must equal header + block1 + block2 + block3 + closing line.
            blocks += expectedRegisterBlock(s.tmp, c);
            // A comparison inside QVERIFY2 rather than QCOMPARE so that the case name appears in
            // the failure.
            QVERIFY2(s.managementFile() == fiveLineHeader() + blocks + closingLine(), c.name);
        }
        QVERIFY(s.harness->dialogs.verifyDone());
    }

    void aFolderWithFilesButNoManagementFileIsOfferedOne()
    {
        Setup s;
        // docs holds a file but no f_index.htm, which is what makes button 5 offer to create one.
        s.tmp.write("docs/a.txt", "a");
        s.page->dir2()->setPath(s.tmp.file("docs"));
        // A marker value, so the test can see that refusing the offer leaves text 2 as it was.
        s.page->text(2)->setText("before");

        // Answering No to the offer is followed by folderNotRegistrable; both are queued before
        // the one press that shows them.
        s.harness->dialogs.expectMessage(messages::offerToCreate, Dialogs::Style::YesNoQuestionNo,
                                         Dialogs::Answer::No, messages::offerTitle);
        s.harness->dialogs.expectMessage(messages::folderNotRegistrable, Dialogs::Style::Ok);
        s.page->click(5);
        QCOMPARE(s.page->text(2)->text(), QString("before"));
        QVERIFY(!QFile::exists(s.tmp.file("docs/f_index.htm")));

        s.harness->dialogs.expectMessage(messages::offerToCreate, Dialogs::Style::YesNoQuestionNo,
                                         Dialogs::Answer::Yes, messages::offerTitle);
        // Answering Yes creates an empty f_index.htm in docs and accepts the folder into text 2.
        s.page->click(5);
        QCOMPARE(s.page->text(2)->text(), s.tmp.file("docs"));
        QCOMPARE(readBytes(s.tmp.file("docs/f_index.htm")), QByteArray());
        // The file list shows the created file beside a.txt, so it is read again after the
        // creation.
        QCOMPARE(s.page->file2()->names(), (QStringList{"a.txt", "f_index.htm"}));

        // Now it has one: accepted without asking.
        s.page->click(5);
        QVERIFY(s.harness->dialogs.verifyDone());
    }

    void choosingAFilePrefillsItsTextsAndShowsTheMemoButtonForDocuments()
    {
        Setup s;
        // PLAN.JWC carries two memos, blank.jwc none, readme.TXT is no document, and sub is a
        // place to move dir2 to later.
        s.tmp.write("docs/PLAN.JWC", jwcDocument(sjis::sekkei, sjis::dai2han));
        s.tmp.write("docs/blank.jwc", jwcDocument({}, {}));
        s.tmp.write("docs/readme.TXT", "r");
        s.tmp.makeFolder("docs/sub");
        s.page->dir2()->setPath(s.tmp.file("docs"));
        // The memo button stays hidden until a document has been chosen.
        QVERIFY(!s.page->button(26)->isVisible());

        QVERIFY(s.page->selectFile("PLAN.JWC"));
        s.page->click(6);
        // For a document with memos the summary and remarks come from the memos, and the
        // classification from the kind of file.
        QCOMPARE(s.page->texts(),
                 (QStringList{s.tmp.file("docs/PLAN.JWC"), "設計第2版", "jwcファイル", "第2版"}));
        QVERIFY(s.page->button(26)->isVisible());

        // Choosing a folder afterwards leaves the memo button as it was.
        s.harness->dialogs.expectMessage(messages::offerToCreate, Dialogs::Style::YesNoQuestionNo,
                                         Dialogs::Answer::Yes, messages::offerTitle);
        s.page->click(5);
        QCOMPARE(s.page->text(2)->text(), s.tmp.file("docs"));
        QVERIFY(s.page->button(26)->isVisible());

        QVERIFY(s.page->selectFile("blank.jwc"));
        s.page->click(6);
        // With empty memos, the file name fills both the summary and the remarks.
        QCOMPARE(s.page->texts(),
                 (QStringList{s.tmp.file("docs/blank.jwc"), "blank.jwc", "jwcファイル", "blank.jwc"}));

        QVERIFY(s.page->selectFile("readme.TXT"));
        s.page->click(6);
        // A file that is no document also gets its name in summary and remarks, and the memo
        // button hides again.
        QCOMPARE(s.page->texts(),
                 (QStringList{s.tmp.file("docs/readme.TXT"), "readme.TXT", "TXTファイル", "readme.TXT"}));
        QVERIFY(!s.page->button(26)->isVisible());

        // Any move of Dir2 hides the memo button.
        QVERIFY(s.page->selectFile("PLAN.JWC"));
        s.page->click(6);
        QVERIFY(s.page->button(26)->isVisible());
        // Moving dir2 hides the button even though PLAN.JWC is still the chosen file.
        s.page->dir2()->setPath(s.tmp.file("docs/sub"));
        QVERIFY(!s.page->button(26)->isVisible());

        // A file registered as such links to itself.
        s.page->dir2()->setPath(s.tmp.file("docs"));
        QVERIFY(s.page->selectFile("readme.TXT"));
        s.page->click(6);
        s.expectConfirmation(Dialogs::Answer::Yes);
        s.page->click(1);
        // A chosen file appears in brackets as itself, whereas a chosen folder appears as its
        // f_index.htm, as in the first test.
        QCOMPARE(s.page->entryRows(), QStringList{"【" + s.tmp.file("docs/readme.TXT") + "】readme.TXT"});
        QVERIFY(s.harness->dialogs.verifyDone());
    }

    void theMemoChangeRewritesTheDocumentAndShowsTheNewMemos()
    {
        Setup s;
        const QByteArray original = jwcDocument(sjis::sekkei, sjis::dai2han);
        s.tmp.write("docs/PLAN.JWC", original);
        s.page->dir2()->setPath(s.tmp.file("docs"));
        QVERIFY(s.page->selectFile("PLAN.JWC"));
        s.page->click(6);

        // The two input answers and the confirmation are queued in the order the page asks for
        // them.
        s.harness->dialogs.expectInput(memo_change::messages::memo1Prompt, "設計図");
        s.harness->dialogs.expectInput(memo_change::messages::memo2Prompt, "");
        s.harness->dialogs.expectMessage(memo_change::messages::confirm, Dialogs::Style::YesNoQuestion,
                                         Dialogs::Answer::Yes, memo_change::messages::confirmTitle);
        s.page->click(26);
        QVERIFY(s.harness->dialogs.verifyDone());
        // Only the 64 bytes from offset 40 change, replaced by sjis::sekkeizu padded with NUL
        // bytes to 64; every byte outside that range keeps its value.
        QByteArray expected = original;
        expected.replace(40, 64, sjis::sekkeizu.leftJustified(64, '\0'));
        QCOMPARE(readBytes(s.tmp.file("docs/PLAN.JWC")), expected);
        // The boxes are refilled from the rewritten document as if it had just been chosen.
        QCOMPARE(s.page->texts(),
                 (QStringList{s.tmp.file("docs/PLAN.JWC"), "設計図", "jwcファイル", "PLAN.JWC"}));

        // A memo that code page 932 cannot write is reported, naming the memo, before anything is
        // confirmed; the document keeps its bytes.
        s.harness->dialogs.expectInput(memo_change::messages::memo1Prompt, "café");
        s.harness->dialogs.expectInput(memo_change::messages::memo2Prompt, "");
        // No confirmation is queued for this press: the OkStop report ends the change before it is
        // asked.
        s.harness->dialogs.expectMessage(QStringLiteral("次の文字は保存できません：\nメモ１：é"),
                                         Dialogs::Style::OkStop);
        s.page->click(26);
        QVERIFY(s.harness->dialogs.verifyDone());
        QCOMPARE(readBytes(s.tmp.file("docs/PLAN.JWC")), expected);
        // The summary keeps the memo saved before, not the text that was refused.
        QCOMPARE(s.page->text(3)->text(), QString("設計図"));

        // Answering No writes nothing.
        s.harness->dialogs.expectInput(memo_change::messages::memo1Prompt, "x");
        s.harness->dialogs.expectInput(memo_change::messages::memo2Prompt, "y");
        s.harness->dialogs.expectMessage(memo_change::messages::confirm, Dialogs::Style::YesNoQuestion,
                                         Dialogs::Answer::No, memo_change::messages::confirmTitle);
        s.page->click(26);
        // Compared with the same bytes as after the first change, so the No answer left the
        // document untouched.
        QCOMPARE(readBytes(s.tmp.file("docs/PLAN.JWC")), expected);
        QVERIFY(s.harness->dialogs.verifyDone());
    }

    void theMemoChangeRefusesWhatIsNotADocument_data()
    {
        // Each row names a path, relative to the temporary folder, that is put into text 2 after a
        // real document was chosen: a plain file, a folder, a folder whose name looks like a
        // document, and a document never created.
        QTest::addColumn<QString>("text2");
        QTest::newRow("another file") << "docs/readme.txt";
        QTest::newRow("a folder") << "docs";
        QTest::newRow("a folder named like a document") << "docs/folder.JWC";
        QTest::newRow("a document that is gone") << "docs/gone.JWC";
    }

    void theMemoChangeRefusesWhatIsNotADocument()
    {
        QFETCH(QString, text2);
        Setup s;
        s.tmp.write("docs/PLAN.JWC", jwcDocument(sjis::sekkei, {}));
        // The plain file has known content so the test can show afterwards that it was not
        // rewritten.
        const QByteArray readme(200, 'r');
        s.tmp.write("docs/readme.txt", readme);
        s.tmp.makeFolder("docs/folder.JWC");
        s.page->dir2()->setPath(s.tmp.file("docs"));
        QVERIFY(s.page->selectFile("PLAN.JWC"));
        s.page->click(6);
        // A real document is chosen first so the button is visible; only text 2 then changes, so
        // the refusal depends on that path alone.
        QVERIFY(s.page->button(26)->isVisible());

        s.page->text(2)->setText(s.tmp.file(text2));
        s.harness->dialogs.expectMessage(messages::notADocument, Dialogs::Style::Ok);
        s.page->click(26);
        QVERIFY(s.harness->dialogs.verifyDone());
        QCOMPARE(readBytes(s.tmp.file("docs/readme.txt")), readme);
        // The missing document must not be created by the refused press.
        QVERIFY(!QFile::exists(s.tmp.file("docs/gone.JWC")));
    }

    void refusalsWriteNothing_data()
    {
        // Each row picks whether the folder is chosen with button 5 or only typed into text 2, the
        // summary and remarks to type, and the refusal expected.
        QTest::addColumn<bool>("chooseFolder");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Dialogs::Style>("style");
        QTest::newRow("no summary") << true << ""
                                    << "" << messages::summaryMissing << Dialogs::Style::Ok;
        // Typing the path into text 2 does not set the kind, so even an existing folder is refused
        // with kindUnset.
        QTest::newRow("nothing chosen") << false << "s"
                                        << "" << messages::kindUnset << Dialogs::Style::Ok;
        // The expected text is built by unwritableRefusal from per-box lists of the characters
        // that cannot be stored: é and the emoji for the summary, ï for the remarks; the other
        // characters are not listed.
        QTest::newRow("unwritable texts")
            << true << QString::fromUtf8("café 😀") << "naïve"
            << registration::unwritableRefusal({{registration::boxes::summary, {"é", QString::fromUtf8("😀")}},
                                                {registration::boxes::remarks, {"ï"}}})
                   .message
            << Dialogs::Style::OkStop;
    }

    void refusalsWriteNothing()
    {
        QFETCH(bool, chooseFolder);
        QFETCH(QString, summary);
        QFETCH(QString, remarks);
        QFETCH(QString, message);
        QFETCH(Dialogs::Style, style);
        Setup s;
        s.tmp.makeFolder("work");
        s.page->dir2()->setPath(s.tmp.file("work"));
        if (chooseFolder)
            s.page->click(5);
        else
            s.page->text(2)->setText(s.tmp.file("work"));
        s.page->type(3, summary);
        s.page->type(5, remarks);

        s.harness->dialogs.expectMessage(message, style);
        s.page->click(1);
        QVERIFY(s.harness->dialogs.verifyDone());
        // Every refusal leaves the management file at zero bytes.
        QCOMPARE(s.managementFile(), QByteArray());
    }

    void choosingAFileWithNoneSelectedIsRefused()
    {
        Setup s;
        s.tmp.write("docs/a.txt", "a");
        s.page->dir2()->setPath(s.tmp.file("docs"));
        s.harness->dialogs.expectMessage(messages::noFileSelected, Dialogs::Style::Ok);
        s.page->click(6);
        QVERIFY(s.harness->dialogs.verifyDone());
        // The refusal leaves every box empty.
        QCOMPARE(s.page->texts(), (QStringList{"", "", "", ""}));
    }

    void aFailedAppendIsReportedAndTheListShowsWhatIsOnDisk()
    {
        Setup s;
        // The file starts with one entry so the test can show that it survives the failed write.
        const QByteArray before = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
        writeBytes(s.tmp.file("index/f_index.htm"), before);
        s.harness->trigger("toroku_tree"); // the list shows the file as it now is
        s.tmp.makeFolder("work");
        s.page->dir2()->setPath(s.tmp.file("work"));
        s.page->click(5);
        s.page->type(3, "new");

        // FullDisk outlives the seam that points at it, since locals are destroyed in reverse
        // order; writes fail only for the rest of this test.
        FullDisk full;
        file_replace::ScopedSystemCalls seam(full);
        s.expectConfirmation(Dialogs::Answer::Yes);
        // The expected error names f_index.000, the file the write goes to, followed by the system
        // text for ENOSPC.
        const QString failure =
            Outcome::failure(Outcome::Status::IoError, s.tmp.file("index/f_index.000") + ": " +
                                                           QString::fromLocal8Bit(std::strerror(ENOSPC)))
                .message;
        s.harness->dialogs.expectMessage(failure, Dialogs::Style::OkStop);
        s.page->click(1);
        QVERIFY(s.harness->dialogs.verifyDone());
        // The management file keeps its exact bytes and the list still shows the old entry.
        QCOMPARE(s.managementFile(), before);
        QCOMPARE(s.page->entryRows(), QStringList{"【/old.txt】old"});
    }

    void aFileChangedSinceTheListWasReadIsLeftAloneAndShownAgain()
    {
        Setup s;
        const QByteArray before = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
        writeBytes(s.tmp.file("index/f_index.htm"), before);
        s.harness->trigger("toroku_tree");
        s.tmp.makeFolder("work");
        s.page->dir2()->setPath(s.tmp.file("work"));
        s.page->click(5);
        s.page->type(3, "new");

        // Another program replaces the entry with one of its own: same size, same entry count.
        const QByteArray meanwhile = fiveLineHeader() + entryBlock("/oth.txt", "oth") + closingLine();
        // Written after the page has read the file but before the press, so what the page read no
        // longer matches the disk.
        writeBytes(s.tmp.file("index/f_index.htm"), meanwhile);
        s.expectConfirmation(Dialogs::Answer::Yes);
        // The ChangedOnDisk refusal follows the Yes answer, so both are queued in that order.
        s.harness->dialogs.expectMessage(Outcome::failure(Outcome::Status::ChangedOnDisk).message,
                                         Dialogs::Style::OkStop);
        s.page->click(1);
        QVERIFY(s.harness->dialogs.verifyDone());
        // Nothing is appended to the other program's bytes, and the list is read again, showing
        // its entry in place of the old one.
        QCOMPARE(s.managementFile(), meanwhile);
        QCOMPARE(s.page->entryRows(), QStringList{"【/oth.txt】oth"});
    }

    void aDoubleClickOpensTheFileWithTheDriveRootAsWorkingFolder()
    {
        Setup s;
        s.tmp.write("docs/a.txt", "a");
        s.tmp.write("docs/b.txt", "b");
        s.page->dir2()->setPath(s.tmp.file("docs"));
        // Two files are listed so the request must name b.txt and not simply the first file.
        QVERIFY(s.page->doubleClickFile("b.txt"));
        // Exactly one request is recorded: the full path of the file, with "/" as its working
        // folder.
        QCOMPARE(s.harness->shell.requests,
                 (QList<RecordingShellOpener::Request>{{s.tmp.file("docs/b.txt"), QStringLiteral("/")}}));
        QVERIFY(s.harness->dialogs.verifyDone());
    }
};

QTEST_MAIN(RegisterOneTest)
#include "test_register_one.moc"
