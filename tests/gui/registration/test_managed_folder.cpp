/*
 * Tests how the registration page, shown by triggering "toroku_tree", tracks whether its managed
 * folder (Dir3) has a management file f_index.htm. Entering the page lists that file's entries,
 * reports a missing file and clears the texts. Moving Dir3 or Drive3 to a folder without the file
 * offers to create it: Yes creates an empty file, No leaves registration refused until a folder
 * that has one is opened. The file pattern combo filters File2 as the user types or chooses an
 * item. Every expected dialog is queued on the harness before the action that shows it.
 */
#include "catalogue/file_replace.h"
#include "controls/drive_list.h"
#include "fixtures/no_new_files.h"
#include "pages/registration/registration.h"
#include "registration_driver.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace kanameda;
using namespace kanameda::test;
namespace messages = kanameda::registration::messages;

// Each test builds its own temporary folder, makes it the current folder and starts a window
// there, so the page starts on that folder.
class ManagedFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageEntryWithoutManagementFileReportsItAndNothingCanBeRegistered()
    {
        TempFolder tmp;
        tmp.makeFolder("projA");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);

        // The start folder has no f_index.htm, so entering the page reports that.
        h.dialogs.expectMessage(messages::noManagementFile, Dialogs::Style::Ok);
        h.trigger("toroku_tree");
        QVERIFY(page.page()->isVisible());
        QCOMPARE(page.list4()->count(), 0);

        // The state was never set: it counts as present, but there is still no file to append to.
        page.dir2()->setPath(tmp.file("projA"));
        page.click(5);
        page.type(3, "summary");
        // Both Command1 and Command23 are refused with cannotRegister.
        h.dialogs.expectMessage(messages::cannotRegister, Dialogs::Style::Ok);
        page.click(1);
        h.dialogs.expectMessage(messages::cannotRegister, Dialogs::Style::Ok);
        page.click(23);
        QVERIFY(h.dialogs.verifyDone());
        // Neither refusal creates a management file.
        QVERIFY(!QFile::exists(tmp.file("f_index.htm")));
    }

    void pageEntryListsTheEntriesAndEmptiesTheTexts()
    {
        TempFolder tmp;
        tmp.write("f_index.htm", fiveLineHeader() + entryBlock("/work/projA/f_index.htm", sjis::sekkei) +
                                     entryBlock("/doc/plan.txt", sjis::hyo + "x") + closingLine());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);

        h.trigger("toroku_tree");
        // Rows follow the order of the entries in the file.
        QCOMPARE(page.entryRows(), (QStringList{"【/work/projA/f_index.htm】設計", "【/doc/plan.txt】表x"}));
        for (int n = 2; n <= 5; ++n)
            page.text(n)->setText("left over");
        // Entering the page again empties all four texts, even though the list itself is
        // unchanged.
        h.trigger("toroku_tree");
        QCOMPARE(page.texts(), (QStringList{"", "", "", ""}));
        QVERIFY(h.dialogs.verifyDone());
    }

    void offerAnsweredYesCreatesAnEmptyFileAndTheStateCarriesToRegistration()
    {
        TempFolder tmp;
        // Even an empty f_index.htm counts as a management file, so entering the page shows no
        // message.
        tmp.write("f_index.htm", {});
        const QString index = tmp.makeFolder("index");
        const QString projA = tmp.makeFolder("work/projA");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.trigger("toroku_tree");

        h.dialogs.expectMessage(messages::offerToCreate, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, messages::offerTitle);
        // index has no f_index.htm: the offer is answered Yes, which creates an empty file and
        // leaves the list empty.
        QVERIFY(page.dir3()->setPath(index));
        QVERIFY(h.dialogs.verifyDone());
        QCOMPARE(readBytes(tmp.file("index/f_index.htm")), QByteArray());
        QCOMPARE(page.list4()->count(), 0);

        page.dir2()->setPath(projA);
        page.click(5);
        // Text3 is given the summary as an input method commit, the way Japanese input arrives.
        page.type(3, "設計資料");
        h.dialogs.expectMessage(messages::confirmRegister, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, messages::confirmTitle);
        page.click(1);
        QVERIFY(h.dialogs.verifyDone());
        const QByteArray target = QFile::encodeName(projA) + "/f_index.htm";
        QCOMPARE(readBytes(tmp.file("index/f_index.htm")),
                 fiveLineHeader() + entryBlock(target, sjis::sekkei + sjis::shiryo) + closingLine());
        QCOMPARE(page.entryRows(), QStringList{"【" + projA + "/f_index.htm】設計資料"});
    }

    void offerAnsweredNoRefusesRegistrationUntilAManagedFolderIsOpened()
    {
        TempFolder tmp;
        const QString plain = tmp.makeFolder("plain");
        tmp.write("managed/f_index.htm", fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
        tmp.write("docs/b.txt", "b");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.dialogs.expectMessage(messages::noManagementFile, Dialogs::Style::Ok);
        h.trigger("toroku_tree");

        h.dialogs.expectMessage(messages::offerToCreate, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::No,
                                messages::offerTitle);
        // Answering No is followed at once by the notManaged message.
        h.dialogs.expectMessage(messages::notManaged, Dialogs::Style::Ok);
        QVERIFY(page.dir3()->setPath(plain));
        QVERIFY(!QFile::exists(tmp.file("plain/f_index.htm")));

        page.dir2()->setPath(tmp.file("docs"));
        QVERIFY(page.selectFile("b.txt"));
        page.click(6);
        // With the offer declined, registering the selected b.txt is still refused.
        h.dialogs.expectMessage(messages::cannotRegister, Dialogs::Style::Ok);
        page.click(1);
        QVERIFY(h.dialogs.verifyDone());

        // A folder with a management file makes the state present again.
        QVERIFY(page.dir3()->setPath(tmp.file("managed")));
        QCOMPARE(page.entryRows(), QStringList{"【/a.txt】a"});
        h.dialogs.expectMessage(messages::confirmRegister, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, messages::confirmTitle);
        page.click(1);
        QVERIFY(h.dialogs.verifyDone());
        // The new entry is appended after the existing one, with b.txt's absolute path and its
        // name as the text.
        QCOMPARE(page.entryRows(), (QStringList{"【/a.txt】a", "【" + tmp.file("docs/b.txt") + "】b.txt"}));
    }

    void aManagementFileThatCannotBeCreatedIsReported()
    {
        TempFolder tmp;
        tmp.write("f_index.htm", {});
        const QString plain = tmp.makeFolder("plain");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.trigger("toroku_tree");

        NoNewFiles readOnly;
        file_replace::ScopedSystemCalls seam(readOnly);
        // The expected report is built the way the page is expected to build it: IoError status,
        // the target path, then the system text for EACCES.
        const QString failure =
            Outcome::failure(Outcome::Status::IoError, tmp.file("plain/f_index.htm") + ": " +
                                                           QString::fromLocal8Bit(std::strerror(EACCES)))
                .message;
        h.dialogs.expectMessage(messages::offerToCreate, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, messages::offerTitle);
        h.dialogs.expectMessage(failure, Dialogs::Style::OkStop);
        QVERIFY(page.dir3()->setPath(plain));
        QVERIFY(h.dialogs.verifyDone());
        // The failed creation leaves no file in plain.
        QVERIFY(!QFile::exists(tmp.file("plain/f_index.htm")));
    }

    void aDriveChangeMovesBothListsAndTestsTheNewManagedFolder()
    {
        TempFolder tmp;
        TempFolder stick;
        tmp.write("f_index.htm", {});
        stick.write("notes.txt", "n");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        // Adds the temporary folder stick as a mounted volume, so Drive3 can choose it.
        h.volumes->append(Volume{stick.path(), "STICK", "sdb1", "vfat"});
        h.trigger("toroku_tree");
        auto *drive3 = h.find<DriveList>("Drive3");
        QCOMPARE(drive3->drive(), QString("/"));

        h.dialogs.expectMessage(messages::offerToCreate, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::No,
                                messages::offerTitle);
        h.dialogs.expectMessage(messages::notManaged, Dialogs::Style::Ok);
        // Choosing the stick moves both Dir2 and Dir3 to its root; it has no f_index.htm, so the
        // offer comes, is declined and is followed by notManaged.
        drive3->setDrive(stick.path());
        QVERIFY(h.dialogs.verifyDone());
        QCOMPARE(page.dir2()->path(), stick.path());
        QCOMPARE(page.dir3()->path(), stick.path());
        QCOMPARE(page.file2()->names(), QStringList{"notes.txt"});

        // Files open with the root of the chosen drive as working folder.
        QVERIFY(page.doubleClickFile("notes.txt"));
        // h.shell records open requests; the single request pairs the file with the stick's root
        // as working folder.
        QCOMPARE(h.shell.requests,
                 (QList<RecordingShellOpener::Request>{{stick.file("notes.txt"), stick.path()}}));

        // Back on "/": the start folder, which has a management file.
        drive3->setDrive("/");
        // Back on "/", Dir3 returns to the start folder and not to "/"; the start folder has a
        // file, so no dialog is shown.
        QCOMPARE(page.dir3()->path(), tmp.path());
        QVERIFY(h.dialogs.verifyDone());
    }

    void theNinePatternsAreOfferedAndFile2FollowsTheText()
    {
        TempFolder tmp;
        tmp.write("f_index.htm", {});
        for (const char *name : {"a.txt", "b.bmp", "c.TXT", "d.jwc", "e"})
            tmp.write(name, "x");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.trigger("toroku_tree");

        QStringList patterns;
        for (int i = 0; i < page.combo1()->count(); ++i)
            patterns.append(page.combo1()->itemText(i));
        QCOMPARE(patterns, (QStringList{"*.*", "*.txt", "*.exe", "*.gif", "*.jpg", "*.htm", "*.dat", "*.doc",
                                        "*.jwc"}));
        QCOMPARE(page.combo1()->currentText(), QString("*.*"));
        // Under "*.*" every file is listed, including those with no extension and f_index.htm
        // itself.
        QCOMPARE(page.file2()->names(),
                 (QStringList{"a.txt", "b.bmp", "c.TXT", "d.jwc", "e", "f_index.htm"}));

        // Typing a pattern filters at once, without a click.
        page.combo1()->lineEdit()->selectAll();
        QTest::keyClicks(page.combo1()->lineEdit(), "*.bmp");
        // Only b.bmp matches "*.bmp", and the list changes while typing, without any click.
        QCOMPARE(page.file2()->names(), QStringList{"b.bmp"});

        // Choosing an item from the list with the keyboard.
        QTest::keyClick(page.combo1(), Qt::Key_Down);
        // Down moves from item 0 to item 1, "*.txt"; c.TXT matches too, so the pattern ignores
        // case.
        QCOMPARE(page.combo1()->currentText(), QString("*.txt"));
        QCOMPARE(page.file2()->names(), (QStringList{"a.txt", "c.TXT"}));

        // Choosing the pattern already shown reads the folder again.
        tmp.write("new.txt", "x");
        page.combo1()->showPopup();
        QTest::keyClick(page.combo1()->view(), Qt::Key_Return);
        QCOMPARE(page.combo1()->currentText(), QString("*.txt"));
        // new.txt was written after the list was read; it shows up only because choosing the same
        // item reads the folder again.
        QCOMPARE(page.file2()->names(), (QStringList{"a.txt", "c.TXT", "new.txt"}));
        QVERIFY(h.dialogs.verifyDone());
    }

    void aTypedPatternConfirmedWithEnterFiltersButJoinsNoList()
    {
        TempFolder tmp;
        tmp.write("f_index.htm", {});
        tmp.write("a.txt", "x");
        tmp.write("b.bmp", "x");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.trigger("toroku_tree");

        page.combo1()->lineEdit()->selectAll();
        QTest::keyClicks(page.combo1()->lineEdit(), "*.bmp");
        // Return on a typed pattern would normally add it to a QComboBox; here the item count
        // stays 9 and the pattern is not found among the items.
        QTest::keyClick(page.combo1()->lineEdit(), Qt::Key_Return);
        QCOMPARE(page.combo1()->currentText(), QString("*.bmp"));
        QCOMPARE(page.file2()->names(), QStringList{"b.bmp"});
        QCOMPARE(page.combo1()->count(), 9);
        QCOMPARE(page.combo1()->findText("*.bmp"), -1);
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(ManagedFolderTest)
#include "test_managed_folder.moc"
