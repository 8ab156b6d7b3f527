/*
 * Tests the auxiliary page's file operations: choosing a file in File8, starting a move (Command8)
 * or a copy (Command10), carrying out or changing memos with the decision button Command9,
 * cancelling with Command21, deleting with Command7, and making or removing folders with Command11
 * and Command12. Folders prepares a work folder and a target folder and makes the work folder
 * current before the window is built, so the work and target pickers start there. The decision
 * caption and the target picker's visibility show which operation waits. A file whose extension is
 * jwc in any letter case counts as a document: choosing it shows the memo decision and the memo
 * boxes Text9 and Text10.
 */
#include "auxiliary_driver.h"
#include "catalogue/memo_change.h"
#include "catalogue/outcome.h"
#include "pages/auxiliary/file_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>

using namespace kanameda;
using namespace kanameda::test;
namespace aux = kanameda::auxiliary;

namespace {

// The CRLF ending is part of the content, so the byte comparisons catch any line-ending change;
// b.txt adds "b" so a copy of b can be told from a copy of a.
const QByteArray plainBytes = "plain file\r\n";
// The caption AuxiliaryDriver::decision reports when Command9 is not visible.
const QString hidden = QStringLiteral("hidden");

// A work folder with a plain file, two documents (one with only memo 2) and a target folder.
struct Folders
{
    // tmp must be declared before work and target, since members are initialised in declaration
    // order and their initialisers call makeFolder on it.
    TempFolder tmp;
    QString work = tmp.makeFolder("work");
    QString target = tmp.makeFolder("target");
    Folders()
    {
        tmp.write("work/a.txt", plainBytes);
        tmp.write("work/b.txt", plainBytes + "b");
        // Three spellings of the extension (JWC, jwc, Jwc) show that the document check ignores
        // letter case.
        tmp.write("work/doc.JWC", jwcDocument(sjis::sekkei, sjis::shiryo));
        tmp.write("work/memo2only.jwc", jwcDocument({}, sjis::bikou));
        tmp.write("work/nomemo.Jwc", jwcDocument({}, {}));
        QDir::setCurrent(work);
    }
};

} // namespace

class FileOperationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each step acts and then checks both the caption of Command9 and whether the target picker
    // shows, so the whole sequence forms one state table.
    void decisionButtonFollowsTheStateTable()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QCOMPARE(page.decision(), hidden);
        QVERIFY(!page.targetPickerShown());

        struct Step
        {
            const char *what;
            std::function<void()> act;
            QString decision;
            bool pickerShown;
        };
        // Notable rows: choosing a document while a move waits turns the decision into the memo
        // change but keeps the picker shown; choosing a plain file then hides the button with the
        // picker still shown; a move started over a copy replaces it; changing the work folder and
        // back leaves the move waiting; only cancel hides both.
        const Step steps[] = {
            {"plain file chosen", [&] { QVERIFY(page.selectFile("a.txt")); }, hidden, false},
            {"move started", [&] { page.click(8); }, aux::messages::moveDecisionCaption, true},
            {"document chosen while the move waits", [&] { QVERIFY(page.selectFile("doc.JWC")); },
             aux::messages::memoDecisionCaption, true},
            {"plain file chosen", [&] { QVERIFY(page.selectFile("b.txt")); }, hidden, true},
            {"copy started", [&] { page.click(10); }, aux::messages::copyDecisionCaption, true},
            {"move started over the copy", [&] { page.click(8); }, aux::messages::moveDecisionCaption, true},
            {"work folder changed", [&] { QVERIFY(page.dir(8)->setPath(f.target)); },
             aux::messages::moveDecisionCaption, true},
            {"work folder back", [&] { QVERIFY(page.dir(8)->setPath(f.work)); },
             aux::messages::moveDecisionCaption, true},
            {"cancel", [&] { page.click(21); }, hidden, false},
            {"document chosen when idle", [&] { QVERIFY(page.selectFile("nomemo.Jwc")); },
             aux::messages::memoDecisionCaption, false},
        };
        for (const Step &step : steps) {
            step.act();
            QVERIFY2(page.decision() == step.decision, step.what);
            QVERIFY2(page.targetPickerShown() == step.pickerShown, step.what);
        }
        QVERIFY(h.dialogs.verifyDone());
    }

    // Cancel empties Text8 to Text10 and hides the memo boxes, but File8 keeps its current row on
    // doc.JWC.
    void cancelEmptiesTheBoxesButKeepsTheChosenRow()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QVERIFY(page.selectFile("doc.JWC"));
        page.click(10);
        QVERIFY(page.text(9)->isVisible());
        page.click(21);
        QCOMPARE(page.text(8)->text(), QString());
        QCOMPARE(page.text(9)->text(), QString());
        QCOMPARE(page.text(10)->text(), QString());
        QVERIFY(!page.text(9)->isVisible());
        QVERIFY(!page.text(10)->isVisible());
        QCOMPARE(page.file8()->name(page.file8()->currentRow()), QStringLiteral("doc.JWC"));
        QVERIFY(h.dialogs.verifyDone());
    }

    // Text8 always gets the chosen name, while Text9 and Text10 show only for memos that are not
    // empty. memo2only.jwc therefore shows only Text10, and a plain file shows neither.
    void memoBoxesShowOnlyTheMemosThatAreNotEmpty()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QVERIFY(!page.text(9)->isVisible());
        QVERIFY(!page.text(10)->isVisible());

        struct Case
        {
            const char *name;
            bool memo1Shown;
            bool memo2Shown;
        };
        const Case cases[] = {
            {"doc.JWC", true, true}, {"memo2only.jwc", false, true}, {"nomemo.Jwc", false, false},
            {"doc.JWC", true, true}, {"a.txt", false, false},
        };
        for (const Case &c : cases) {
            QVERIFY(page.selectFile(c.name));
            QCOMPARE(page.text(8)->text(), QString::fromUtf8(c.name));
            QVERIFY2(page.text(9)->isVisible() == c.memo1Shown, c.name);
            QVERIFY2(page.text(10)->isVisible() == c.memo2Shown, c.name);
        }
        QVERIFY(page.selectFile("memo2only.jwc"));
        QCOMPARE(page.text(10)->text(), QStringLiteral("備考"));
        QVERIFY(page.selectFile("doc.JWC"));
        QCOMPARE(page.text(9)->text(), QStringLiteral("設計"));
        QCOMPARE(page.text(10)->text(), QStringLiteral("資料"));

        // A change of work folder empties and hides them.
        QVERIFY(page.dir(8)->setPath(f.target));
        QCOMPARE(page.text(8)->text(), QString());
        QVERIFY(!page.text(9)->isVisible());
        QVERIFY(!page.text(10)->isVisible());
        QVERIFY(h.dialogs.verifyDone());
    }

    // A document chosen while a move waits turns Command9 into the memo change. Pressing it
    // rewrites the memos, then clears the waiting move, the name and the picker, without moving
    // a.txt.
    void memoChangeWhileAMoveWaitsChangesTheMemosAndMovesNothing()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QVERIFY(page.selectFile("a.txt"));
        page.click(8);
        QVERIFY(page.dir(9)->setPath(f.target));
        QVERIFY(page.selectFile("doc.JWC"));
        QCOMPARE(page.decision(), aux::messages::memoDecisionCaption);

        // Memo 1 is given 第2版, memo 2 is left empty, and the confirmation is answered Yes.
        h.dialogs.expectInput(memo_change::messages::memo1Prompt, QStringLiteral("第2版"), QString())
            .expectInput(memo_change::messages::memo2Prompt, QString(), QString())
            .expectMessage(memo_change::messages::confirm, Dialogs::Style::YesNoQuestion,
                           Dialogs::Answer::Yes, memo_change::messages::confirmTitle);
        page.click(9);

        const QByteArray bytes = readBytes(f.tmp.file("work/doc.JWC"));
        // The assertions fix the layout: 40 header bytes, memo 1 at offsets 40 to 71, memo 2 at 72
        // to 103, then 60 body bytes from 104. Each memo is padded with zero bytes to its 32, so
        // an emptied memo 2 is 32 zeros.
        QCOMPARE(bytes.mid(40, 32), sjis::dai2han.leftJustified(32, '\0'));
        QCOMPARE(bytes.mid(72, 32), QByteArray(32, '\0'));
        QCOMPARE(bytes.left(40), QByteArray(40, 'H'));
        QCOMPARE(bytes.mid(104), QByteArray(60, 'B'));
        QVERIFY(QDir(f.target).isEmpty());
        QVERIFY(QFile::exists(f.tmp.file("work/a.txt")));

        QCOMPARE(page.decision(), hidden);
        QVERIFY(!page.targetPickerShown());
        QCOMPARE(page.text(8)->text(), QString());
        QVERIFY(!page.text(9)->isVisible());
        QVERIFY(h.dialogs.verifyDone());
    }

    // A refused memo change, whether by No or by a character the encoding lacks, must leave the
    // file, caption, picker, boxes and chosen row exactly as they were.
    void answeringNoLeavesThePageExactlyAsItWas()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QVERIFY(page.selectFile("a.txt"));
        page.click(10);
        QVERIFY(page.selectFile("doc.JWC"));
        const QByteArray before = readBytes(f.tmp.file("work/doc.JWC"));

        // No, and a memo code page 932 cannot write: both stop before anything is written.
        h.dialogs.expectInput(memo_change::messages::memo1Prompt, QStringLiteral("new"))
            .expectInput(memo_change::messages::memo2Prompt, QStringLiteral("memo"))
            .expectMessage(memo_change::messages::confirm, Dialogs::Style::YesNoQuestion,
                           Dialogs::Answer::No);
        page.click(9);
        // U+1F600 has no code page 932 form, so the box names memo 1 and the character after the
        // heading; no confirmation is asked.
        h.dialogs.expectInput(memo_change::messages::memo1Prompt, QStringLiteral("\U0001F600"))
            .expectInput(memo_change::messages::memo2Prompt, QString())
            .expectMessage(QStringLiteral("次の文字は保存できません：\nメモ１：\U0001F600"),
                           Dialogs::Style::OkStop);
        page.click(9);

        QCOMPARE(readBytes(f.tmp.file("work/doc.JWC")), before);
        QCOMPARE(page.decision(), aux::messages::memoDecisionCaption);
        QVERIFY(page.targetPickerShown());
        QCOMPARE(page.text(8)->text(), QStringLiteral("doc.JWC"));
        QVERIFY(page.text(9)->isVisible());
        QCOMPARE(page.text(9)->text(), QStringLiteral("設計"));
        QVERIFY(page.text(10)->isVisible());
        QCOMPARE(page.file8()->name(page.file8()->currentRow()), QStringLiteral("doc.JWC"));
        QVERIFY(h.dialogs.verifyDone());
    }

    void memoWriteThatCannotHappenIsReportedAndLeavesTheFileWhole()
    {
        Folders f;
        // 41 bytes, short of the 104 that the memo fields above need, yet the name ends in jwc, so
        // the memo decision is offered.
        const QByteArray shortDocument = "only forty-odd bytes, no memo fields here";
        f.tmp.write("work/short.jwc", shortDocument);
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QVERIFY(page.selectFile("short.jwc"));
        QCOMPARE(page.decision(), aux::messages::memoDecisionCaption);

        // Refused before any memo is asked for: nobody types what cannot be written. The page stays
        // as it was, as after any refusal of the memos.
        h.dialogs.expectMessage(Outcome::failure(Outcome::Status::NotADocument).message,
                                Dialogs::Style::OkStop);
        page.click(9);
        QCOMPARE(readBytes(f.tmp.file("work/short.jwc")), shortDocument);
        QCOMPARE(page.decision(), aux::messages::memoDecisionCaption);
        QVERIFY(h.dialogs.verifyDone());
    }

    // A copy overwrites an existing target file and leaves the source; a move then writes the
    // target and removes the source from both disk and File8.
    void copyReplacesTheTargetAndMoveCarriesTheFile()
    {
        Folders f;
        f.tmp.write("target/a.txt", "older content of another file");
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);

        QVERIFY(page.selectFile("a.txt"));
        page.click(10);
        QVERIFY(page.dir(9)->setPath(f.target));
        page.click(9);
        QCOMPARE(readBytes(f.tmp.file("target/a.txt")), plainBytes);
        QCOMPARE(readBytes(f.tmp.file("work/a.txt")), plainBytes);
        QCOMPARE(page.decision(), hidden);
        QVERIFY(!page.targetPickerShown());
        QCOMPARE(page.text(8)->text(), QString());

        QVERIFY(page.selectFile("b.txt"));
        page.click(8);
        // The picker is not reset when the next operation starts, so the second decision uses the
        // same target.
        QCOMPARE(page.dir(9)->path(), f.target); // the target folder stays where the user left it
        page.click(9);
        QVERIFY(!QFile::exists(f.tmp.file("work/b.txt")));
        QVERIFY(!page.file8()->names().contains("b.txt"));
        QCOMPARE(readBytes(f.tmp.file("target/b.txt")), plainBytes + "b");
        QVERIFY(h.dialogs.verifyDone());
    }

    void moveOntoItselfOrIntoAMissingFolderKeepsTheSourceAndSaysSo()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);

        // The target picker starts at the folder current at start: the work folder itself.
        QVERIFY(page.selectFile("a.txt"));
        page.click(8);
        QCOMPARE(page.dir(9)->path(), f.work);
        h.dialogs.expectMessage(aux::messages::sameFile, Dialogs::Style::OkStop);
        page.click(9);
        QCOMPARE(readBytes(f.tmp.file("work/a.txt")), plainBytes);

        const QString doomed = f.tmp.makeFolder("doomed");
        QVERIFY(page.selectFile("a.txt"));
        page.click(8);
        QVERIFY(page.dir(9)->setPath(doomed));
        // The folder is removed after it has been picked, so the failure only shows up when
        // Command9 is pressed.
        QVERIFY(QDir().rmdir(doomed));
        // The system's reason follows on a line of its own.
        const QString reason = aux::copyFile(f.work, doomed, "a.txt").detail;
        QVERIFY(!reason.isEmpty());
        h.dialogs.expectMessage(aux::messages::moveFailed + "\n" + reason, Dialogs::Style::OkStop);
        page.click(9);
        QCOMPARE(readBytes(f.tmp.file("work/a.txt")), plainBytes);
        QVERIFY(h.dialogs.verifyDone());
    }

    void decisionWithNoFileChosenTouchesNothing()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QVERIFY(page.selectFile("a.txt"));
        page.click(8);
        QVERIFY(page.dir(9)->setPath(f.target));
        // A change of work folder leaves the move waiting, with no file chosen.
        QVERIFY(page.dir(8)->setPath(f.target));
        QVERIFY(page.dir(8)->setPath(f.work));
        QCOMPARE(page.file8()->currentRow(), -1);
        h.dialogs.expectMessage(aux::messages::chooseFileToMove, Dialogs::Style::Ok);
        page.click(9);
        QVERIFY(QDir(f.target).isEmpty());
        // All five files from Folders are still in the work folder.
        QCOMPARE(QDir(f.work).entryList(QDir::Files).size(), 5);

        // The same after a deletion.
        QVERIFY(page.selectFile("doc.JWC"));
        h.dialogs.expectMessage(aux::messages::deleteQuestion, Dialogs::Style::YesNoExclamationNo,
                                Dialogs::Answer::Yes, aux::messages::deleteQuestionTitle);
        page.click(7);
        QVERIFY(!QFile::exists(f.tmp.file("work/doc.JWC")));
        QCOMPARE(page.decision(), aux::messages::memoDecisionCaption);
        h.dialogs.expectMessage(QStringLiteral("メモを変更するファイルを選択して下さい。"),
                                Dialogs::Style::Ok);
        page.click(9);
        QCOMPARE(QDir(f.work).entryList(QDir::Files).size(), 4);
        QVERIFY(h.dialogs.verifyDone());
    }

    // Read-only files, as a user meets them (mode 0444): refused naming the file, nothing changed.
    void readOnlyFilesAreNeitherReplacedNorDeleted()
    {
        Folders f;
        const QString readOnlyTarget = f.tmp.write("target/a.txt", "kept");
        const QString readOnlyWork = f.tmp.file("work/b.txt");
        // Read for owner, group and others only, which is mode 0444.
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(readOnlyTarget, readOnly));
        QVERIFY(QFile::setPermissions(readOnlyWork, readOnly));
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);

        QVERIFY(page.selectFile("a.txt"));
        page.click(10);
        QVERIFY(page.dir(9)->setPath(f.target));
        // Replacing the read-only target is refused with the full path of the file after the
        // prefix, and "kept" survives.
        h.dialogs.expectMessage(aux::messages::readOnlyNotReplaced + readOnlyTarget, Dialogs::Style::OkStop);
        page.click(9);
        QCOMPARE(readBytes(readOnlyTarget), QByteArray("kept"));

        QVERIFY(page.selectFile("b.txt"));
        // Deleting a read-only work file is refused the same way, and its bytes are unchanged.
        h.dialogs.expectMessage(aux::messages::readOnlyNotDeleted + readOnlyWork, Dialogs::Style::OkStop);
        page.click(7);
        QCOMPARE(readBytes(readOnlyWork), plainBytes + "b");
        QVERIFY(h.dialogs.verifyDone());
    }

    void deleteAsksAndDeletesOnlyOnYes()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);

        // With no file chosen, delete, move and copy each ask for a file with an empty title, and
        // none of them shows the decision button.
        h.dialogs.expectMessage(aux::messages::chooseFileToDelete, Dialogs::Style::Ok, Dialogs::Answer::Ok,
                                QString());
        page.click(7);
        h.dialogs.expectMessage(aux::messages::chooseFileToMove, Dialogs::Style::Ok, Dialogs::Answer::Ok,
                                QString());
        page.click(8);
        h.dialogs.expectMessage(aux::messages::chooseFileToCopy, Dialogs::Style::Ok, Dialogs::Answer::Ok,
                                QString());
        page.click(10);
        QCOMPARE(page.decision(), hidden);

        QVERIFY(page.selectFile("b.txt"));
        // No keeps the file and its name in Text8; Yes deletes only b.txt, clears Text8 and drops
        // the row from File8.
        h.dialogs.expectMessage(aux::messages::deleteQuestion, Dialogs::Style::YesNoExclamationNo,
                                Dialogs::Answer::No, aux::messages::deleteQuestionTitle);
        page.click(7);
        QVERIFY(QFile::exists(f.tmp.file("work/b.txt")));
        QCOMPARE(page.text(8)->text(), QStringLiteral("b.txt"));

        h.dialogs.expectMessage(aux::messages::deleteQuestion, Dialogs::Style::YesNoExclamationNo,
                                Dialogs::Answer::Yes);
        page.click(7);
        QVERIFY(!QFile::exists(f.tmp.file("work/b.txt")));
        QVERIFY(QFile::exists(f.tmp.file("work/a.txt")));
        QCOMPARE(page.text(8)->text(), QString());
        QVERIFY(!page.file8()->names().contains("b.txt"));
        QVERIFY(h.dialogs.verifyDone());
    }

    void doubleClickOpensWithTheDriveRootAsWorkingFolder()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);
        QVERIFY(page.doubleClickFile("a.txt"));
        // h.shell records the open request instead of opening anything. The request carries the
        // full path and "/", the root of the drive on which the work folder lies.
        QVERIFY(!h.shell.requests.isEmpty());
        QCOMPARE(h.shell.requests.last(),
                 (RecordingShellOpener::Request{f.work + QStringLiteral("/a.txt"), QStringLiteral("/")}));
        QVERIFY(h.dialogs.verifyDone());
    }

    void makeFolderRefusesNamesOutsideTheWorkFolder()
    {
        Folders f;
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);

        // An empty answer to the prompt makes no folder and raises no further box.
        h.dialogs.expectInput(aux::messages::newFolderPrompt, QString(), aux::messages::newFolderTitle);
        page.click(11);
        // Names that climb out of the work folder or are only blanks are each refused; the check
        // on "escape" beside work confirms that nothing was made.
        for (const QString &name :
             {QStringLiteral("../escape"), QStringLiteral(".."), QStringLiteral("  ")}) {
            h.dialogs.expectInput(aux::messages::newFolderPrompt, name, aux::messages::newFolderTitle)
                .expectMessage(aux::messages::folderNameRefused, Dialogs::Style::OkStop);
            page.click(11);
        }
        QVERIFY(!QFileInfo::exists(f.tmp.file("escape")));

        h.dialogs.expectInput(aux::messages::newFolderPrompt, QStringLiteral("新規"),
                              aux::messages::newFolderTitle);
        page.click(11);
        // A valid name is made inside the work folder, and Dir8 stays on the work folder rather
        // than entering the new one.
        QVERIFY(QFileInfo(f.tmp.file("work/新規")).isDir());
        QCOMPARE(page.dir(8)->path(), f.work);
        QVERIFY(h.dialogs.verifyDone());
    }

    void removeFolderRefusesAnyContentAndAsksWithTheFullPath()
    {
        Folders f;
        const QString withSub = f.tmp.makeFolder("work/withsub");
        f.tmp.makeFolder("work/withsub/inner");
        const QString withHidden = f.tmp.makeFolder("work/withhidden");
        f.tmp.write("work/withhidden/.keep", "x");
        const QString empty = f.tmp.makeFolder("work/empty");
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open(false);

        // Files, a subfolder or a single hidden file each make a folder count as not empty, so
        // removal is refused before any question.
        for (const QString &folder : {f.work, withSub, withHidden}) {
            QVERIFY(page.dir(8)->setPath(folder));
            h.dialogs.expectMessage(aux::messages::folderNotEmpty, Dialogs::Style::OkStop,
                                    Dialogs::Answer::Ok, aux::messages::removeFolderTitle);
            page.click(12);
            QVERIFY(QFileInfo(folder).isDir());
        }
        QVERIFY(QFile::exists(f.tmp.file("work/withhidden/.keep")));

        QVERIFY(page.dir(8)->setPath(empty));
        // The question carries the full path of the folder, and Cancel leaves both the folder and
        // Dir8 where they were.
        const QString question = QStringLiteral("フォルダを削除します。\n削除フォルダ名：") + empty;
        h.dialogs.expectMessage(question, Dialogs::Style::OkCancelStop, Dialogs::Answer::Cancel,
                                aux::messages::removeFolderTitle);
        page.click(12);
        QVERIFY(QFileInfo(empty).isDir());
        QCOMPARE(page.dir(8)->path(), empty);

        h.dialogs.expectMessage(question, Dialogs::Style::OkCancelStop, Dialogs::Answer::Ok,
                                aux::messages::removeFolderTitle);
        page.click(12);
        QVERIFY(!QFileInfo::exists(empty));
        // After removal both Dir8 and File8 move to the folder that held it.
        QCOMPARE(page.dir(8)->path(), f.work); // the folder that held it
        QCOMPARE(page.file8()->path(), f.work);

        // Deeper down too: the parent folder, not the drive's current folder.
        const QString outer = f.tmp.makeFolder("work/outer");
        const QString inner = f.tmp.makeFolder("work/outer/inner");
        QVERIFY(page.dir(8)->setPath(inner));
        h.dialogs.expectMessage(QStringLiteral("フォルダを削除します。\n削除フォルダ名：") + inner,
                                Dialogs::Style::OkCancelStop, Dialogs::Answer::Ok,
                                aux::messages::removeFolderTitle);
        page.click(12);
        QVERIFY(!QFileInfo::exists(inner));
        QCOMPARE(page.dir(8)->path(), outer);
        QCOMPARE(page.file8()->path(), outer);
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(FileOperationsTest)
#include "test_file_operations.moc"
