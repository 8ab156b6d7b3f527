/*
 * Tests Command23 of the registration page, which asks for confirmation and then appends an entry
 * to the management file for each file File2 lists in Dir2. Files already registered are passed
 * over, so a second run appends nothing. Names that cannot be written are named in the question
 * and left out. A management file that another program changed since it was shown is refused, and
 * the entry list is then read again. Each test works in its own temporary folder, with the page
 * entered by triggering "toroku_tree".
 */
#include "catalogue/snapshot.h"
#include "pages/registration/registration.h"
#include "registration_driver.h"

#include <QDir>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;
namespace messages = kanameda::registration::messages;

namespace {

// Queues the confirmation question with the given answer; it must be called before each click of
// Command23 that asks it.
void expectConfirmation(WindowHarness &h, Dialogs::Answer answer)
{
    h.dialogs.expectMessage(messages::confirmRegister, Dialogs::Style::YesNoQuestionNo, answer,
                            messages::confirmTitle);
}

} // namespace

class RegisterAllTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registersTheListedFilesOnceInListOrder()
    {
        TempFolder tmp;
        const QByteArray before = fiveLineHeader() + entryBlock("/kept.txt", "kept") + closingLine();
        tmp.write("f_index.htm", before);
        tmp.write("docs/b.txt", "b");
        tmp.write("docs/a.txt", "a");
        tmp.write("docs/c.dat", "c");
        // A jwc document whose entry text is taken from its content, while the other files get
        // their names as text.
        tmp.write("docs/PLAN.JWC", jwcDocument(sjis::sekkei, sjis::dai2han));
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.trigger("toroku_tree");
        page.dir2()->setPath(tmp.file("docs"));

        // Answering No writes nothing.
        expectConfirmation(h, Dialogs::Answer::No);
        page.click(23);
        // Answering No leaves the file byte for byte as it was.
        QCOMPARE(readBytes(tmp.file("f_index.htm")), before);

        page.combo1()->setEditText("*.txt");
        expectConfirmation(h, Dialogs::Answer::Yes);
        page.click(23);
        const QString docs = tmp.file("docs");
        // b.txt was written before a.txt, yet a.txt is registered first, following File2's order.
        QCOMPARE(page.entryRows(), (QStringList{"【/kept.txt】kept", "【" + docs + "/a.txt】a.txt",
                                                "【" + docs + "/b.txt】b.txt"}));

        // The rest of the folder, in File2's order: the files registered already are passed over.
        page.combo1()->setEditText("*.*");
        QCOMPARE(page.file2()->names(), (QStringList{"a.txt", "b.txt", "c.dat", "PLAN.JWC"}));
        expectConfirmation(h, Dialogs::Answer::Yes);
        // a.txt and b.txt are registered already, so only c.dat and PLAN.JWC are appended.
        page.click(23);
        QCOMPARE(page.entryRows(), (QStringList{"【/kept.txt】kept", "【" + docs + "/a.txt】a.txt",
                                                "【" + docs + "/b.txt】b.txt", "【" + docs + "/c.dat】c.dat",
                                                "【" + docs + "/PLAN.JWC】設計第2版"}));
        const QByteArray docsBytes = QFile::encodeName(docs);
        // Each new entry holds the absolute path, the text, the extension followed by fileWord,
        // and the name; for example, c.dat gets "dat" + fileWord.
        QCOMPARE(readBytes(tmp.file("f_index.htm")),
                 fiveLineHeader() + entryBlock("/kept.txt", "kept") +
                     entryBlock(docsBytes + "/a.txt", "a.txt", "txt" + fileWord, "a.txt") +
                     entryBlock(docsBytes + "/b.txt", "b.txt", "txt" + fileWord, "b.txt") +
                     entryBlock(docsBytes + "/c.dat", "c.dat", "dat" + fileWord, "c.dat") +
                     entryBlock(docsBytes + "/PLAN.JWC", sjis::sekkei + sjis::dai2han, "JWC" + fileWord,
                                "PLAN.JWC") +
                     closingLine());

        // A second run over the same files appends nothing.
        const QByteArray after = readBytes(tmp.file("f_index.htm"));
        expectConfirmation(h, Dialogs::Answer::Yes);
        page.click(23);
        QCOMPARE(readBytes(tmp.file("f_index.htm")), after);
        QVERIFY(h.dialogs.verifyDone());
    }

    void refusesWithoutAManagementFileAndLeavesOutNamesThatCannotBeWritten()
    {
        TempFolder tmp;
        tmp.write("docs/café.txt", "c");
        tmp.write("docs/ok.txt", "o");
        tmp.write("index/f_index.htm", {});
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.dialogs.expectMessage(messages::noManagementFile, Dialogs::Style::Ok);
        h.trigger("toroku_tree");
        page.dir2()->setPath(tmp.file("docs"));

        h.dialogs.expectMessage(messages::cannotRegister, Dialogs::Style::Ok);
        page.click(23);
        // With no management file, Command23 is refused and no file is created.
        QVERIFY(!QFile::exists(tmp.file("f_index.htm")));

        // A name that cannot be written is left out, named in the question; the rest is registered.
        page.dir3()->setPath(tmp.file("index"));
        const QString question =
            messages::leftOutHeading + QStringLiteral("\ncafé.txt（é）\n\n") + messages::confirmRegister;
        h.dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::No,
                                messages::confirmTitle);
        page.click(23);
        // Answering No leaves the index file empty.
        QCOMPARE(readBytes(tmp.file("index/f_index.htm")), QByteArray());
        h.dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                messages::confirmTitle);
        page.click(23);
        // Only ok.txt is registered; café.txt stays out.
        QCOMPARE(page.list4()->count(), 1);
        QVERIFY(page.list4()->item(0)->text().endsWith(QStringLiteral("/docs/ok.txt】ok.txt")));
        QVERIFY(h.dialogs.verifyDone());
    }

    void anEmptyFileListStillGivesTheManagementFileItsHeader()
    {
        TempFolder tmp;
        tmp.write("f_index.htm", {});
        tmp.makeFolder("empty");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.trigger("toroku_tree");
        page.dir2()->setPath(tmp.file("empty"));

        expectConfirmation(h, Dialogs::Answer::Yes);
        page.click(23);
        // With no files listed, the empty file still receives the header and the closing line.
        QCOMPARE(readBytes(tmp.file("f_index.htm")), fiveLineHeader() + closingLine());
        QCOMPARE(page.list4()->count(), 0);
        QVERIFY(h.dialogs.verifyDone());
    }

    // After every bulk registration, written or refused because another program changed the file
    // since it was shown, the entry list shows what a fresh reading of the file gives, and no row
    // stays chosen.
    void theEntryListShowsTheFileAsItNowStands()
    {
        TempFolder tmp;
        const QByteArray a = entryBlock("/a.txt", "a");
        const QByteArray b = entryBlock("/b.txt", "b");
        tmp.write("f_index.htm", fiveLineHeader() + a + b + closingLine());
        tmp.write("docs/new.txt", "n");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        RegistrationDriver page(h);
        h.trigger("toroku_tree");
        page.dir2()->setPath(tmp.file("docs"));
        const auto expectFileShown = [&] {
            // What the list should show is taken from a fresh Snapshot of the file, and no row may
            // stay current or selected.
            QCOMPARE(page.entryRows(), management_file::Snapshot::read(tmp.path()).displayStrings());
            QCOMPARE(page.list4()->currentRow(), -1);
            QVERIFY(page.list4()->selectedItems().isEmpty());
        };
        // The report expected each time the file changed after it was shown.
        const QString changed = Outcome::failure(Outcome::Status::ChangedOnDisk).message;

        // Changed to the same size, the last entry only; then an entry added after the first;
        // then the first target changed, with many entries after it.
        QByteArray many;
        for (int i = 0; i < 100; ++i)
            many += entryBlock("/m" + QByteArray::number(i) + ".txt", "m");
        // "/c.txt" is as long as "/b.txt", so the first case keeps the file size and differs only
        // in its last entry; the third puts 100 entries between the changed first entry and b.
        const QByteArray others[] = {
            fiveLineHeader() + a + entryBlock("/c.txt", "b") + closingLine(),
            fiveLineHeader() + a + entryBlock("/d.txt", "d") + b + closingLine(),
            fiveLineHeader() + entryBlock("/A.txt", "a") + many + b + closingLine(),
        };
        for (const QByteArray &other : others) {
            // A current row is set each time, so that the check afterwards shows it was cleared.
            page.list4()->setCurrentRow(0);
            tmp.write("f_index.htm", other);
            expectConfirmation(h, Dialogs::Answer::Yes);
            h.dialogs.expectMessage(changed, Dialogs::Style::OkStop);
            page.click(23);
            QVERIFY(h.dialogs.verifyDone());
            // The refused registration leaves the other program's file untouched.
            QCOMPARE(readBytes(tmp.file("f_index.htm")), other);
            expectFileShown();
        }

        page.list4()->setCurrentRow(0);
        expectConfirmation(h, Dialogs::Answer::Yes);
        page.click(23);
        QVERIFY(h.dialogs.verifyDone());
        // The last case left the first entry, 100 more and b, 102 in all; docs/new.txt adds one,
        // giving 103.
        QCOMPARE(page.entryRows().size(), 103);
        expectFileShown();
    }
};

QTEST_MAIN(RegisterAllTest)
#include "test_register_all.moc"
