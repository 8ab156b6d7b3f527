/*
 * Tests correcting management-file entries on the auxiliary page, through a real main window
 * driven by AuxiliaryDriver. Each test writes f_index.htm into a TempFolder and makes that folder
 * current before WindowHarness builds the window, so the page loads that file when opened. Rows of
 * List10 are clicked, Text11 to Text13 are filled, and Command19 is pressed. Every dialog a step
 * raises is queued on h.dialogs before the action that raises it, and each test ends with
 * verifyDone. After each write, or each refusal, the file's bytes are compared with the exact
 * bytes expected.
 */
#include "auxiliary_driver.h"
#include "catalogue/outcome.h"
#include "controls/line_box.h"
#include "support/list_pointer.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// Two entries, the first without its classification line, the second without its remarks line.
QByteArray fileWithShortBlocks()
{
    // The blocks are built from code-page byte strings with crlfLines. In the first block two
    // "</TD><TD>" lines follow each other where the classification would be. In the second,
    // "</TD></TR>" comes straight after the last separator, so a missing line must read as empty
    // rather than as its neighbour.
    return fiveLineHeader() +
           crlfLines({"<TR><TD>", "<A HREF=/doc/a.txt>" + sjis::sekkei + "</A>", "</TD><TD>", "</TD><TD>",
                      sjis::bikou, "</TD></TR>"}) +
           crlfLines({"<TR><TD>", "<A HREF=/doc/b.txt>" + sjis::shiryo + "</A>", "</TD><TD>", sjis::bunrui,
                      "</TD><TD>", "</TD></TR>"}) +
           closingLine();
}

// A row shows the HREF target in 【】 followed by the text between the link tags, so "/doc/a.txt"
// with 設計 gives 【/doc/a.txt】設計.
const QStringList shortBlockRows{QStringLiteral("【/doc/a.txt】設計"), QStringLiteral("【/doc/b.txt】資料")};

} // namespace

class EntryCorrectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reopening the page after the file is deleted keeps the old rows; only a change of folder in
    // Dir7 reloads, and then empties, the list.
    void openingThePageKeepsTheListWhenTheFileIsGoneAndAFolderChangeEmptiesIt()
    {
        TempFolder tmp;
        const QString file = tmp.write("f_index.htm", fileWithShortBlocks());
        const QString sub = tmp.makeFolder("sub");
        // The same content under a capitalised name, so the only difference from the first folder
        // is the case of the file name.
        tmp.write("sub/F_INDEX.HTM", fileWithShortBlocks());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);

        page.open();
        QVERIFY(page.page()->isVisible());
        QCOMPARE(page.entryRows(), shortBlockRows);

        QVERIFY(QFile::remove(file));
        // open(false) queues the noManagementFile box, so the missing file is reported while the
        // rows shown stay the same.
        page.open(false);
        QCOMPARE(page.entryRows(), shortBlockRows);

        // A name in capitals is not the management file.
        h.dialogs.expectMessage(auxiliary::messages::noManagementFile, Dialogs::Style::Ok,
                                Dialogs::Answer::Ok, auxiliary::messages::noManagementFileTitle);
        // The expectation is queued first because setPath itself reloads the page for the new
        // folder and raises the box.
        QVERIFY(page.dir(7)->setPath(sub));
        QCOMPARE(page.entryRows(), QStringList());
        QVERIFY(h.dialogs.verifyDone());
    }

    // Text11 receives the whole link line, tags included, decoded from the file. A missing
    // classification or remarks line gives an empty box, not the text of the next line.
    void clickingARowShowsItsThreeTexts()
    {
        TempFolder tmp;
        tmp.write("f_index.htm", fileWithShortBlocks());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();

        page.clickEntry(0);
        QCOMPARE(page.text(11)->text(), QStringLiteral("<A HREF=/doc/a.txt>設計</A>"));
        QCOMPARE(page.text(12)->text(), QString());
        QCOMPARE(page.text(13)->text(), QStringLiteral("備考"));
        page.clickEntry(1);
        QCOMPARE(page.text(11)->text(), QStringLiteral("<A HREF=/doc/b.txt>資料</A>"));
        QCOMPARE(page.text(12)->text(), QStringLiteral("分類"));
        QCOMPARE(page.text(13)->text(), QString());
        // A line longer than its box shows its start, where the target is.
        for (int box : {11, 12, 13})
            QCOMPARE(page.text(box)->cursorPosition(), 0);
        QVERIFY(h.dialogs.verifyDone());
    }

    void aLongLinkLineShowsItsStart()
    {
        TempFolder tmp;
        // Forty repetitions of two words make the summary wider than Text11, which the test checks
        // before it looks at the cursor.
        const QByteArray longSummary = (sjis::sekkei + sjis::shiryo).repeated(40);
        tmp.write("f_index.htm", fiveLineHeader() + entryBlock("/doc/a.txt", longSummary) + closingLine());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();

        page.clickEntry(0);
        QLineEdit *box = page.text(11);
        QVERIFY(box->text().startsWith(QStringLiteral("<A HREF=/doc/a.txt>")));
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
        // The box scrolls to its cursor: at the start, the target is in sight.
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY(h.dialogs.verifyDone());
    }

    // Only the chosen row's entry changes. The expected bytes are rebuilt whole with entryBlock,
    // so header, both blocks and closing line are all compared.
    void correctionRewritesTheFileAndAgainWithNoRowChosenChangesNothing()
    {
        TempFolder tmp;
        const QString file = tmp.write("f_index.htm", fileWithShortBlocks());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();

        page.clickEntry(0);
        page.type(11, QStringLiteral("<A HREF=/doc/new.txt>設計図</A>"));
        page.type(12, QStringLiteral("表"));
        // Answering Yes to registerQuestion is what allows the write; an answer of No is covered
        // by the next test.
        h.dialogs.expectMessage(auxiliary::messages::registerQuestion, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, auxiliary::messages::registerQuestionTitle);
        page.click(19);
        const QByteArray corrected = fiveLineHeader() +
                                     entryBlock("/doc/new.txt", sjis::sekkeizu, sjis::hyo, sjis::bikou) +
                                     entryBlock("/doc/b.txt", sjis::shiryo, sjis::bunrui, {}) + closingLine();
        QCOMPARE(readBytes(file), corrected);
        QCOMPARE(page.entryRows(), (QStringList{QStringLiteral("【/doc/new.txt】設計図"),
                                                QStringLiteral("【/doc/b.txt】資料")}));
        // After a write no row is current, although Text11 keeps the typed text; this is what
        // makes the second press of Command19 a no-op on the file.
        QCOMPARE(page.list10()->currentRow(), -1);
        QCOMPARE(page.text(11)->text(), QStringLiteral("<A HREF=/doc/new.txt>設計図</A>"));

        // The boxes still hold the old texts, but no row is chosen: every entry stays as it is.
        h.dialogs.expectMessage(auxiliary::messages::registerQuestion, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes);
        page.click(19);
        QCOMPARE(readBytes(file), corrected);
        QVERIFY(h.dialogs.verifyDone());
    }

    // Four presses of Command19, each stopped before writing: an answer of No, an empty link box,
    // a character the file's encoding lacks, and a link mark in the remarks.
    void noEmptyLinkOrUnencodableTextWritesNothing()
    {
        TempFolder tmp;
        // A two-line header here, so the refusals do not depend on the five-line header used
        // elsewhere.
        const QByteArray bytes = twoLineHeader() + entryBlock("/a.txt", "a") + closingLine();
        const QString file = tmp.write("f_index.htm", bytes);
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();
        page.clickEntry(0);

        h.dialogs.expectMessage(auxiliary::messages::registerQuestion, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::No);
        page.click(19);

        // An empty Text11 raises summaryRequired with an empty title, and no question is asked.
        page.type(11, QString());
        h.dialogs.expectMessage(auxiliary::messages::summaryRequired, Dialogs::Style::Ok, Dialogs::Answer::Ok,
                                QString());
        page.click(19);

        // é has no code-page form, so the refusal names the box by its heading and lists the
        // character after it.
        page.text(11)->setText(QStringLiteral("<A HREF=/a.txt>caf\u00e9</A>"));
        h.dialogs.expectMessage(auxiliary::messages::unwritablePrefix +
                                    QStringLiteral("\nリンク・概要：\u00e9"),
                                Dialogs::Style::OkStop);
        page.click(19);

        // A link mark typed into the remarks would make the line read as one more entry.
        page.text(11)->setText(QStringLiteral("<A HREF=/a.txt>a</A>"));
        page.type(13, QStringLiteral("see href"));
        // Here the refusal quotes the offending word in 「」 after the remarks heading.
        h.dialogs.expectMessage(auxiliary::messages::unwritablePrefix + QStringLiteral("\n備考：「href」"),
                                Dialogs::Style::OkStop);
        page.click(19);

        QCOMPARE(readBytes(file), bytes);
        // No f_index.000 appears next to the file either, so none of these refusals got as far as
        // writing anything.
        QVERIFY(!QFile::exists(tmp.file("f_index.000")));
        QVERIFY(h.dialogs.verifyDone());
    }

    // The page compares the file on disk with what it loaded; when they differ it refuses with
    // changedOnDisk and reloads the list instead of writing over the other program's change.
    void fileChangedSinceTheListWasLoadedIsRefusedAndReloaded()
    {
        TempFolder tmp;
        const QString file =
            tmp.write("f_index.htm", fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();
        page.clickEntry(0);

        // Another program adds an entry while the page shows the old list.
        const QByteArray changed =
            fiveLineHeader() + entryBlock("/a.txt", "a") + entryBlock("/b.txt", "b") + closingLine();
        writeBytes(file, changed);
        page.type(13, QStringLiteral("new remarks"));
        h.dialogs.expectMessage(auxiliary::messages::changedOnDisk, Dialogs::Style::OkStop);
        page.click(19);
        // The other program's bytes survive whole, and the reloaded list now shows both entries.
        QCOMPARE(readBytes(file), changed);
        QCOMPARE(page.entryRows(),
                 (QStringList{QStringLiteral("【/a.txt】a"), QStringLiteral("【/b.txt】b")}));

        QVERIFY(h.dialogs.verifyDone());
    }

    void eachRowCorrectsItsOwnEntryAndTheRowOfAnHrefClassificationIsRefused()
    {
        TempFolder tmp;
        // A classification holding "href=x>y<z" is read as one more link row, so two entries give
        // three rows in List10.
        const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a", "see href=x>y<z") +
                                 entryBlock("/b.txt", "b") + closingLine();
        const QString file = tmp.write("f_index.htm", bytes);
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();
        QCOMPARE(page.list10()->count(), 3);

        // The extra row that the classification makes shows nothing and is refused.
        page.clickEntry(1);
        QCOMPARE(page.text(11)->text(), QString());
        page.type(11, QStringLiteral("<A HREF=/c.txt>c</A>"));
        h.dialogs.expectMessage(auxiliary::messages::notAnEntry, Dialogs::Style::OkStop);
        page.click(19);
        QCOMPARE(readBytes(file), bytes);
        QCOMPARE(page.list10()->count(), 3);

        // The row after it is the second entry, and corrects that one.
        page.clickEntry(2);
        QCOMPARE(page.text(11)->text(), QStringLiteral("<A HREF=/b.txt>b</A>"));
        page.type(11, QStringLiteral("<A HREF=/b.txt>B</A>"));
        h.dialogs.expectMessage(auxiliary::messages::registerQuestion, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, auxiliary::messages::registerQuestionTitle);
        page.click(19);
        QCOMPARE(readBytes(file), fiveLineHeader() + entryBlock("/a.txt", "a", "see href=x>y<z") +
                                      entryBlock("/b.txt", "B") + closingLine());
        QVERIFY(h.dialogs.verifyDone());
    }

    // Only the user's choice of a row fills the boxes: not the focus arriving by Tab (which makes row 0
    // current in Qt), nor a press let go over another row. A click on the chosen row shows its entry
    // again, throwing the edits away.
    void onlyAChosenRowReplacesWhatTheBoxesHold()
    {
        TempFolder tmp;
        tmp.write("f_index.htm", fileWithShortBlocks());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();
        // The window must be active before setFocus, or hasFocus fails and the Tab case is never
        // tried.
        h.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.window()));
        const QString typed = QStringLiteral("<A HREF=/typed.txt>typed</A>");
        page.type(11, typed);

        page.list10()->setFocus(Qt::TabFocusReason);
        QVERIFY(page.list10()->hasFocus());
        QCOMPARE(page.list10()->currentRow(), -1);
        QCOMPARE(page.text(11)->text(), typed);

        // A key move is a choice of row, so Down both makes row 0 current and fills the boxes from
        // it.
        QTest::keyClick(page.list10(), Qt::Key_Down);
        QCOMPARE(page.text(11)->text(), QStringLiteral("<A HREF=/doc/a.txt>設計</A>"));

        page.type(11, typed);
        // A press on row 1 let go over row 0 makes row 0 current but leaves the typed text in
        // place.
        pressMoveRelease(page.list10(), 1, 0);
        QCOMPARE(page.text(11)->text(), typed);
        QCOMPARE(page.list10()->currentRow(), 0);

        // Clicking the already current row still reloads its entry, discarding the typed link.
        page.clickEntry(0);
        QCOMPARE(page.text(11)->text(), QStringLiteral("<A HREF=/doc/a.txt>設計</A>"));
        QVERIFY(h.dialogs.verifyDone());
    }

    // Lines longer than QLineEdit's own limit are corrected whole; a line too long for a box at all
    // is not offered for correction.
    void longLinesAreCorrectedWholeOrNotAtAll()
    {
        TempFolder tmp;
        // 40 000 bytes is more than the 32 767 characters QLineEdit allows by default, so the box
        // must raise its limit to hold the line whole.
        const QByteArray longRemarks(40'000, 'r');
        // One byte over longestEditableText is the smallest remarks line the page refuses to open.
        const QByteArray tooLong(typed_text::longestEditableText + 1, 'x');
        const QString file =
            tmp.write("f_index.htm", fiveLineHeader() + entryBlock("/a.txt", "a", "c", longRemarks) +
                                         entryBlock("/b.txt", "b", "c", tooLong) + closingLine());
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();

        page.clickEntry(0);
        // The full 40 000 characters arrive in Text13 and are written back unchanged while only
        // the classification changes.
        QCOMPARE(page.text(13)->text().size(), longRemarks.size());
        page.type(12, QStringLiteral("d"));
        h.dialogs.expectMessage(auxiliary::messages::registerQuestion, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, auxiliary::messages::registerQuestionTitle);
        page.click(19);
        const QByteArray corrected = fiveLineHeader() + entryBlock("/a.txt", "a", "d", longRemarks) +
                                     entryBlock("/b.txt", "b", "c", tooLong) + closingLine();
        QCOMPARE(readBytes(file), corrected);

        // Queued before the click, because choosing row 1 itself raises tooLongToEdit. The boxes
        // then keep row 0's texts, and no row stays current or selected.
        h.dialogs.expectMessage(auxiliary::messages::tooLongToEdit, Dialogs::Style::OkStop);
        page.clickEntry(1);
        QCOMPARE(page.text(11)->text(), QStringLiteral("<A HREF=/a.txt>a</A>"));
        QCOMPARE(page.list10()->currentRow(), -1);
        QVERIFY(page.list10()->selectedItems().isEmpty());
        QVERIFY(h.dialogs.verifyDone());
    }

    // A link line without "HREF" keeps its entry in the file but out of every list: the user is asked
    // before that is written.
    void aLinkLineLosingItsHrefIsAskedAboutFirst()
    {
        TempFolder tmp;
        const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
        const QString file = tmp.write("f_index.htm", bytes);
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();
        page.clickEntry(0);
        // HRFE instead of HREF: the line stays a link but no longer names a target the list can
        // show.
        page.type(11, QStringLiteral("<A HRFE=/a.txt>a</A>"));

        // Answering No to leavesList stops before registerQuestion is asked, so the file is
        // unchanged.
        h.dialogs.expectMessage(auxiliary::messages::leavesList, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::No, auxiliary::messages::leavesListTitle);
        page.click(19);
        QCOMPARE(readBytes(file), bytes);

        // On Yes, both questions follow in order. The misspelled line is written, and the entry
        // then drops out of List10, leaving it empty.
        h.dialogs.expectMessage(auxiliary::messages::leavesList, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, auxiliary::messages::leavesListTitle);
        h.dialogs.expectMessage(auxiliary::messages::registerQuestion, Dialogs::Style::YesNoQuestionNo,
                                Dialogs::Answer::Yes, auxiliary::messages::registerQuestionTitle);
        page.click(19);
        QVERIFY(readBytes(file).contains("<A HRFE=/a.txt>a</A>"));
        QCOMPARE(page.entryRows(), QStringList());
        QVERIFY(h.dialogs.verifyDone());
    }

    void emptyListMakesTheButtonDoNothing()
    {
        TempFolder tmp;
        // An empty management file loads an empty list; with no row to correct, the click raises
        // no dialog, since none is queued, and the file stays empty.
        const QString file = tmp.write("f_index.htm", {});
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);
        page.open();
        page.type(11, QStringLiteral("<A HREF=/a.txt>a</A>"));
        page.click(19);
        QCOMPARE(readBytes(file), QByteArray());
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(EntryCorrectionTest)
#include "test_entry_correction.moc"
