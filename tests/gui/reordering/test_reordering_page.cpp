/*
 * Exercises the reordering page, where rows read from two index files, the f_index.htm in the
 * folders shown by Dir5 and Dir6, are copied into two tables and each table is written back as a
 * rebuilt index. init gives every test new folders "one" and "two" holding the index constants and
 * an empty folder "none"; openPage starts the window in "one", shows the page and points Dir6 at
 * "two". Page finds the controls by object name and clicks rows and buttons as a user does. Tests
 * queue expected dialogs before each action, then compare lists, tables and raw file bytes.
 */
#include "controls/dir_list.h"
#include "fixtures/fixtures.h"
#include "pages/reordering/composition_tables.h"
#include "pages/reordering/index_rebuild.h"
#include "support/list_pointer.h"
#include "support/window_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// Shown, with this title and an Ok button, whenever a folder read for a source list has no
// f_index.htm.
const QString missingIndex = QStringLiteral("このフォルダにはインデックス・ファイルは存在しません");
const QString missingIndexTitle = QStringLiteral("ファイルがありません");
// Shown in place of the question when the table to be written holds no row.
const QString emptyTable = QStringLiteral("削除は削除ページで行って下さい。");
// The question, with this title, asked before any rebuild; a No answer stops it.
const QString question = QStringLiteral("データを登録します。");
const QString questionTitle = QStringLiteral("データ登録");

// The entries fill their fields differently, B leaving classification and remarks empty, so a
// rebuild that drops or mixes fields shows in the bytes.
const QByteArray entryA = entryBlock("/a.txt", sjis::sekkei, sjis::bunrui, "ra");
const QByteArray entryB = entryBlock("/b.txt", "b", "", "");
const QByteArray entryX = entryBlock("/x.txt", "x", "cx", "rx");
const QByteArray entryY = entryBlock("/y.txt", "y", "cy", sjis::bikou);
// Each index holds two entries between the five-line header and the closing line.
const QByteArray indexOne = fiveLineHeader() + entryA + entryB + closingLine();
const QByteArray indexTwo = fiveLineHeader() + entryX + entryY + closingLine();

// Index 2 as another program leaves it: the same size, one letter of a target changed.
const QByteArray indexTwoChanged =
    fiveLineHeader() + entryBlock("/z.txt", "x", "cx", "rx") + entryY + closingLine();
// Index 1 changed in the same way.
const QByteArray indexOneChanged =
    fiveLineHeader() + entryA + entryBlock("/c.txt", "b", "", "") + closingLine();

// A row as the lists show it: the target in brackets, then the summary; classification and remarks
// are not shown.
const QString rowA = QStringLiteral("【/a.txt】設計");
const QString rowB = QStringLiteral("【/b.txt】b");
const QString rowX = QStringLiteral("【/x.txt】x");
const QString rowY = QStringLiteral("【/y.txt】y");

// The controls of the page, found by name.
struct Page
{
    // Holds raw pointers to controls owned by the window, so a Page must not outlive the harness;
    // tests build a new one wherever they need it.
    explicit Page(WindowHarness &h)
        : dir1(h.find<DirList>(QStringLiteral("Dir5"))), dir2(h.find<DirList>(QStringLiteral("Dir6"))),
          source1(h.find<QListWidget>(QStringLiteral("List6"))),
          source2(h.find<QListWidget>(QStringLiteral("List7"))),
          table1(h.find<QListWidget>(QStringLiteral("List8"))),
          table2(h.find<QListWidget>(QStringLiteral("List9"))), h(h)
    {
    }
    // QAbstractButton::click emits the clicked signal as a full press would.
    void press(const char *button) { h.find<QPushButton>(QString::fromLatin1(button))->click(); }
    // Chooses the row of a source list holding text (clicking it, as the user does) and presses button.
    void copy(QListWidget *source, const QString &text, const char *button)
    {
        // An exact match, so a row is found only by its whole text.
        const QList<QListWidgetItem *> found = source->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // The row is clicked rather than made current in code, so the page's own click handling
        // records the choice.
        clickRow(source, source->row(found.first()));
        press(button);
    }

    // Table 1 then holds A, B, X, Y.
    void copyEveryRowIntoTable1()
    {
        // Command13 copies from list 1 and Command15 from list 2, both into table 1, as the
        // captions checked later show.
        for (const QString &row : {rowA, rowB})
            copy(source1, row, "Command13");
        for (const QString &row : {rowX, rowY})
            copy(source2, row, "Command15");
    }

    DirList *dir1;
    DirList *dir2;
    QListWidget *source1;
    QListWidget *source2;
    QListWidget *table1;
    QListWidget *table2;
    WindowHarness &h;
};

} // namespace

class ReorderingPageTest : public QObject
{
    Q_OBJECT

private:
    // Made new in init and dropped in cleanup, so every test starts from the original index bytes.
    std::unique_ptr<TempFolder> folders;
    QString one() const { return folders->file(QStringLiteral("one")); }
    QString two() const { return folders->file(QStringLiteral("two")); }
    QString none() const { return folders->file(QStringLiteral("none")); }
    // Raw bytes, so tests compare the whole file, header and closing line included.
    QByteArray indexOf(const QString &folder) const
    {
        return readBytes(folder + QStringLiteral("/f_index.htm"));
    }

    // The window started in the index 1 folder, the page shown, and the index 2 folder chosen.
    std::unique_ptr<WindowHarness> openPage()
    {
        // The working folder is set before the harness exists, so Dir5 shows "one" without being
        // set.
        QDir::setCurrent(one());
        auto h = std::make_unique<WindowHarness>();
        // The Page here is only a lookup aid and goes out of scope; the returned harness owns the
        // window.
        h->trigger(QStringLiteral("change_list"));
        Page page(*h);
        // Setting Dir6 reads the index in "two" into list 2.
        page.dir2->setPath(two());
        return h;
    }

private Q_SLOTS:
    // Runs before each test, so the index files always start as indexOne and indexTwo.
    void init()
    {
        folders = std::make_unique<TempFolder>();
        folders->write(QStringLiteral("one/f_index.htm"), indexOne);
        folders->write(QStringLiteral("two/f_index.htm"), indexTwo);
        folders->makeFolder(QStringLiteral("none"));
    }
    void cleanup() { folders.reset(); }

    void showsBothSourceListsUnderTheirCaptions()
    {
        auto h = openPage();
        Page page(*h);
        QVERIFY(h->find<QWidget>(QStringLiteral("Frame4"))->isVisible());
        QCOMPARE(rowsOf(page.source1), QStringList({rowA, rowB}));
        QCOMPARE(rowsOf(page.source2), QStringList({rowX, rowY}));

        QStringList headings;
        // Both captions carry the object name Label20, so they are collected and sorted before
        // comparing, whatever order findChildren gives.
        for (const QLabel *label : h->window().findChildren<QLabel *>(QStringLiteral("Label20")))
            headings.append(label->text());
        headings.sort();
        QCOMPARE(headings, QStringList({QStringLiteral("対象Index-1"), QStringLiteral("対象Index-2")}));
        // Pairs each button name with its caption, which also shows which buttons copy into which
        // table and which clear a table.
        const struct
        {
            const char *name;
            QString caption;
        } buttons[] = {
            {"Command13", QStringLiteral("組み表１へ")},      {"Command14", QStringLiteral("組み表２へ")},
            {"Command15", QStringLiteral("組み表１へ")},      {"Command16", QStringLiteral("組み表２へ")},
            {"Command17", QStringLiteral("組み表１→index1")}, {"Command18", QStringLiteral("組み表2→index2")},
            {"Command3", QStringLiteral("表１削除")},         {"Command4", QStringLiteral("表２削除")},
        };
        for (const auto &b : buttons)
            QCOMPARE(h->find<QPushButton>(QString::fromLatin1(b.name))->text(), b.caption);
        // The results are not used: these lookups only check that the controls exist under their
        // names.
        for (const char *name : {"Drive5", "Label5", "Label7", "Label9"})
            h->find<QWidget>(QString::fromLatin1(name));
    }

    void tablesTakeEachRowOnceInCopyOrder()
    {
        auto h = openPage();
        Page page(*h);

        // Nothing chosen: nothing copied.
        page.press("Command13");
        page.press("Command16");
        QCOMPARE(page.table1->count(), 0);
        QCOMPARE(page.table2->count(), 0);

        page.copy(page.source2, rowY, "Command15");
        page.copy(page.source1, rowB, "Command13");
        // The second copy of B adds nothing, and the table keeps copy order, Y, B, X, rather than
        // source order.
        page.copy(page.source1, rowB, "Command13");
        page.copy(page.source2, rowX, "Command15");
        QCOMPARE(rowsOf(page.table1), QStringList({rowY, rowB, rowX}));

        // The other table takes the same rows, from either list.
        page.copy(page.source1, rowB, "Command14");
        page.copy(page.source2, rowY, "Command16");
        page.copy(page.source2, rowY, "Command16");
        QCOMPARE(rowsOf(page.table2), QStringList({rowB, rowY}));
        // The source lists keep their rows and their choice.
        QCOMPARE(rowsOf(page.source2), QStringList({rowX, rowY}));
        // Copying does not clear the current row of a source list.
        QCOMPARE(page.source2->currentItem()->text(), rowY);
    }

    void clickingATableRowRemovesItAndTheEmptyButtonsClearOneTable()
    {
        auto h = openPage();
        Page page(*h);
        page.copyEveryRowIntoTable1();
        // X now sits in both tables, so clearing one table can be told apart from clearing both.
        page.copy(page.source2, rowX, "Command16");

        // Clicking row 1, B, removes it; row 2 of the remaining A, X, Y is then Y.
        clickRow(page.table1, 1);
        QCOMPARE(rowsOf(page.table1), QStringList({rowA, rowX, rowY}));
        clickRow(page.table1, 2);
        QCOMPARE(rowsOf(page.table1), QStringList({rowA, rowX}));
        // Moving a row: remove it, copy it again, and it comes last.
        clickRow(page.table1, 0);
        page.copy(page.source1, rowA, "Command13");
        QCOMPARE(rowsOf(page.table1), QStringList({rowX, rowA}));

        // Command3 clears table 1 only; table 2 keeps X.
        page.press("Command3");
        QCOMPARE(page.table1->count(), 0);
        QCOMPARE(rowsOf(page.table2), QStringList({rowX}));
        page.press("Command4");
        QCOMPARE(page.table2->count(), 0);
    }

    // The button held while the pointer wanders a little, or onto other rows: one press and release
    // on a row removes that row alone; letting go over another row removes nothing.
    void aPressThatWandersRemovesAtMostThePressedRow()
    {
        auto h = openPage();
        Page page(*h);
        page.copyEveryRowIntoTable1();

        // Pressing and releasing on row 1 removes B alone and leaves no current row and no
        // selection behind.
        pressMoveRelease(page.table1, 1, 1);
        QCOMPARE(rowsOf(page.table1), QStringList({rowA, rowX, rowY}));
        QCOMPARE(page.table1->currentRow(), -1);
        QVERIFY(page.table1->selectedItems().isEmpty());

        // Pressing on row 0 and letting go on row 2 removes nothing.
        pressMoveRelease(page.table1, 0, 2);
        QCOMPARE(rowsOf(page.table1), QStringList({rowA, rowX, rowY}));
        QVERIFY(page.table1->selectedItems().isEmpty());
    }

    void theKeyboardRemovesTheRowItMovesToButFocusAloneRemovesNothing()
    {
        auto h = openPage();
        Page page(*h);
        for (const QString &row : {rowA, rowB})
            page.copy(page.source1, row, "Command13");
        // The window must be active for focus and key presses to reach the list.
        h->window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h->window()));

        // Taking focus by Tab makes no row current, so nothing is removed.
        page.table1->setFocus(Qt::TabFocusReason);
        QVERIFY(page.table1->hasFocus());
        QCOMPARE(rowsOf(page.table1), QStringList({rowA, rowB}));

        // The arrow key makes row A current, and that row is removed, leaving B.
        QTest::keyClick(page.table1, Qt::Key_Down);
        QCOMPARE(rowsOf(page.table1), QStringList({rowB}));
    }

    void aFolderWithoutIndexEmptiesItsListAndKeepsTheTables()
    {
        auto h = openPage();
        Page page(*h);
        page.copy(page.source1, rowA, "Command13");
        page.copy(page.source2, rowX, "Command16");

        h->dialogs.expectMessage(missingIndex, Dialogs::Style::Ok, Dialogs::Answer::Ok, missingIndexTitle);
        // Moving Dir5 to a folder without index shows the message once, empties list 1 and leaves
        // list 2 and both tables as they were.
        QVERIFY(page.dir1->setPath(none()));
        QVERIFY(h->dialogs.verifyDone());
        QCOMPARE(page.source1->count(), 0);
        QCOMPARE(rowsOf(page.source2), QStringList({rowX, rowY}));
        QCOMPARE(rowsOf(page.table1), QStringList({rowA}));
        QCOMPARE(rowsOf(page.table2), QStringList({rowX}));

        // Back to a managed folder: its list is read, without a message.
        QVERIFY(page.dir1->setPath(two()));
        QCOMPARE(rowsOf(page.source1), QStringList({rowX, rowY}));
    }

    void pageStartWithBothIndexesReloadsAndEmptiesTheTables()
    {
        auto h = openPage();
        Page page(*h);
        page.copy(page.source1, rowA, "Command13");
        page.copy(page.source2, rowX, "Command16");
        // Index 2 is cut to Y before the page is shown again, so the reload can be seen.
        writeBytes(two() + QStringLiteral("/f_index.htm"), fiveLineHeader() + entryY + closingLine());

        // Showing the page again reads both folders anew and empties both tables.
        h->trigger(QStringLiteral("change_list"));

        QCOMPARE(rowsOf(page.source1), QStringList({rowA, rowB}));
        QCOMPARE(rowsOf(page.source2), QStringList({rowY}));
        QCOMPARE(page.table1->count(), 0);
        QCOMPARE(page.table2->count(), 0);
    }

    void pageStartWithoutIndexOneShowsTheMessageOnceAndChangesNothing()
    {
        auto h = openPage();
        Page page(*h);
        page.copy(page.source1, rowA, "Command13");
        // Index 1 is removed after A was copied, so only the page start can notice it.
        QFile::remove(one() + QStringLiteral("/f_index.htm"));

        h->dialogs.expectMessage(missingIndex, Dialogs::Style::Ok, Dialogs::Answer::Ok, missingIndexTitle);
        // One message, then nothing changes: list 1 keeps the rows read before, and table 1 keeps
        // A.
        h->trigger(QStringLiteral("change_list"));
        QVERIFY(h->dialogs.verifyDone());

        QCOMPARE(rowsOf(page.source1), QStringList({rowA, rowB}));
        QCOMPARE(rowsOf(page.source2), QStringList({rowX, rowY}));
        QCOMPARE(rowsOf(page.table1), QStringList({rowA}));
    }

    void pageStartWithoutIndexTwoReloadsOnlyListOne()
    {
        auto h = openPage();
        Page page(*h);
        page.copy(page.source2, rowX, "Command15");
        // Index 2 is removed while index 1 is cut to B, so a reload of list 1 alone can be seen.
        QFile::remove(two() + QStringLiteral("/f_index.htm"));
        writeBytes(one() + QStringLiteral("/f_index.htm"), fiveLineHeader() + entryB + closingLine());

        h->dialogs.expectMessage(missingIndex, Dialogs::Style::Ok, Dialogs::Answer::Ok, missingIndexTitle);
        h->trigger(QStringLiteral("change_list"));
        QVERIFY(h->dialogs.verifyDone());

        // List 1 is read again, list 2 keeps its old rows, and table 1 keeps X.
        QCOMPARE(rowsOf(page.source1), QStringList({rowB}));
        QCOMPARE(rowsOf(page.source2), QStringList({rowX, rowY}));
        QCOMPARE(rowsOf(page.table1), QStringList({rowX}));
    }

    void anEmptyTableIsNeverWritten()
    {
        auto h = openPage();
        h->dialogs.expectMessage(emptyTable, Dialogs::Style::Ok);
        h->dialogs.expectMessage(emptyTable, Dialogs::Style::Ok);
        // A temporary Page is enough, since it holds only pointers to controls.
        Page(*h).press("Command17");
        Page(*h).press("Command18");
        QVERIFY(h->dialogs.verifyDone());
        // Neither empty table asks the question or writes: both indexes keep their bytes and no
        // f_index.000 is left beside index 1.
        QCOMPARE(indexOf(one()), indexOne);
        QCOMPARE(indexOf(two()), indexTwo);
        QVERIFY(!QFileInfo::exists(one() + QStringLiteral("/f_index.000")));
    }

    void answeringNoWritesNothing()
    {
        auto h = openPage();
        Page page(*h);
        page.copy(page.source1, rowB, "Command13");
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::No,
                                 questionTitle);
        page.press("Command17");
        QVERIFY(h->dialogs.verifyDone());
        // Answering No leaves index 1 as it was, with no f_index.000 beside it.
        QCOMPARE(indexOf(one()), indexOne);
        QVERIFY(!QFileInfo::exists(one() + QStringLiteral("/f_index.000")));
    }

    void aRowWhoseEntryIsGoneStopsTheRebuildAndTheListsAreReadAgain()
    {
        auto h = openPage();
        Page page(*h);
        page.copy(page.source1, rowA, "Command13");
        page.copy(page.source2, rowX, "Command15");
        // Removing index 2 after X was copied leaves the rebuild without X's entry.
        QFile::remove(two() + QStringLiteral("/f_index.htm"));

        // The refusal names row X and comes after the Yes answer.
        const QString gone = reordering::messages::changedOnDisk(rowX);
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        h->dialogs.expectMessage(gone, Dialogs::Style::OkStop);
        page.press("Command17");
        QVERIFY(h->dialogs.verifyDone());

        QCOMPARE(indexOf(one()), indexOne);
        QVERIFY(!QFileInfo::exists(one() + QStringLiteral("/f_index.000")));
        // Both lists are read again without a missing-index message: list 1 still shows A and B,
        // list 2 is empty, and table 1 keeps both rows for another try.
        QCOMPARE(rowsOf(page.source1), QStringList({rowA, rowB}));
        QCOMPARE(page.source2->count(), 0);
        QCOMPARE(rowsOf(page.table1), QStringList({rowA, rowX}));
    }

    void rebuildsEachIndexFromItsTableAndReadsBothListsAgain()
    {
        auto h = openPage();
        Page page(*h);
        // Table 1 takes Y then A; table 2 takes B then X.
        page.copy(page.source2, rowY, "Command15");
        page.copy(page.source1, rowA, "Command13");
        page.copy(page.source1, rowB, "Command14");
        page.copy(page.source2, rowX, "Command16");

        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        page.press("Command17");
        QVERIFY(h->dialogs.verifyDone());
        // Index 1 is rebuilt in table order, Y's entry taken whole from index 2, with
        // twoLineHeader in place of the five-line header.
        QCOMPARE(indexOf(one()), twoLineHeader() + entryY + entryA + closingLine());
        // Writing table 1 leaves index 2 untouched.
        QCOMPARE(indexOf(two()), indexTwo);
        // List 1 is read again from the rebuilt file.
        QCOMPARE(rowsOf(page.source1), QStringList({rowY, rowA}));
        QCOMPARE(rowsOf(page.table1), QStringList({rowY, rowA}));

        // Row B has left index 1, so table 2 can no longer be written from the lists.
        const QString stray = reordering::messages::notInSources(rowB);
        // notInSources is shown without the question being asked first, and index 2 keeps its
        // bytes.
        h->dialogs.expectMessage(stray, Dialogs::Style::OkStop);
        page.press("Command18");
        QVERIFY(h->dialogs.verifyDone());
        QVERIFY(stray.contains(rowB));
        QCOMPARE(indexOf(two()), indexTwo);

        // Without it, index 2 is rebuilt from its own row X.
        clickRow(page.table2, 0);
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        page.press("Command18");
        QVERIFY(h->dialogs.verifyDone());
        // Index 2 is rebuilt from X alone.
        QCOMPARE(indexOf(two()), twoLineHeader() + entryX + closingLine());
        QCOMPARE(rowsOf(page.source2), QStringList({rowX}));
    }

    // After a rebuild, written or refused, each source list shows what a fresh reading of its
    // folder gives: the file the rebuild wrote, a file another program changed after the list was
    // shown (to the same size, so that only its bytes tell), and a file nobody touched.
    void afterARebuildTheListsShowWhatTheFilesHold_data()
    {
        QTest::addColumn<QStringList>("fromList1");
        QTest::addColumn<QStringList>("fromList2");
        QTest::addColumn<QString>("changed"); // the folder another program writes: "one", "two" or none
        QTest::addColumn<bool>("sameFolder"); // index 2 shows the index 1 folder
        QTest::addColumn<QString>("refusal"); // the message of a refused rebuild, else none
        QTest::addColumn<QByteArray>("indexOneAfter");

        // The index 1 expected when table 1 holds B then A, both from index 1.
        const QByteArray rebuiltBA = twoLineHeader() + entryB + entryA + closingLine();
        // Table 1 takes B from list 1 and Y from list 2; nothing else is written, so index 1
        // becomes B then Y.
        QTest::newRow("nothing else changed")
            << QStringList{rowB} << QStringList{rowY} << QString() << false << QString()
            << QByteArray(twoLineHeader() + entryB + entryY + closingLine());
        // Index 2 changes, but every table row comes from list 1, so the rebuild goes ahead.
        QTest::newRow("an unused source changed")
            << QStringList{rowB, rowA} << QStringList{} << "two" << false << QString() << rebuiltBA;
        // X comes from the changed index 2, so the rebuild is refused naming X and index 1 keeps
        // its bytes.
        QTest::newRow("a used source changed") << QStringList{rowA} << QStringList{rowX} << "two" << false
                                               << reordering::messages::changedOnDisk(rowX) << indexOne;
        // Index 1 itself changes, B's target becoming /c.txt, so the rebuild is refused naming B
        // and the other program's bytes stay.
        QTest::newRow("the target changed") << QStringList{rowB} << QStringList{} << "one" << false
                                            << reordering::messages::changedOnDisk(rowB) << indexOneChanged;
        // Dir6 also shows "one", so after the rebuild list 2 must show the rewritten file as well.
        QTest::newRow("both lists show the target")
            << QStringList{rowB, rowA} << QStringList{} << QString() << true << QString() << rebuiltBA;
    }

    void afterARebuildTheListsShowWhatTheFilesHold()
    {
        QFETCH(QStringList, fromList1);
        QFETCH(QStringList, fromList2);
        QFETCH(QString, changed);
        QFETCH(bool, sameFolder);
        QFETCH(QString, refusal);
        QFETCH(QByteArray, indexOneAfter);

        auto h = openPage();
        Page page(*h);
        // Dir6 is moved before any copy, so list 2 rows come from index 1.
        if (sameFolder)
            QVERIFY(page.dir2->setPath(one()));
        for (const QString &row : fromList1)
            page.copy(page.source1, row, "Command13");
        for (const QString &row : fromList2)
            page.copy(page.source2, row, "Command15");
        // The other program writes after the rows are copied, so the lists still show the old
        // content.
        if (changed == QStringLiteral("one"))
            writeBytes(one() + QStringLiteral("/f_index.htm"), indexOneChanged);
        else if (changed == QStringLiteral("two"))
            writeBytes(two() + QStringLiteral("/f_index.htm"), indexTwoChanged);

        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        // A refused rebuild shows its message after the Yes answer; a written one shows none.
        if (!refusal.isEmpty())
            h->dialogs.expectMessage(refusal, Dialogs::Style::OkStop);
        page.press("Command17");
        QVERIFY(h->dialogs.verifyDone());
        QCOMPARE(indexOf(one()), indexOneAfter);

        // Each list is compared with a fresh loadSourceList of its folder, so written, refused or
        // changed, the lists must equal what the file holds now; isRead checks that the fresh
        // reading succeeded.
        for (const auto &[list, dir] :
             {std::pair{page.source1, page.dir1}, std::pair{page.source2, page.dir2}}) {
            const reordering::SourceList fresh = reordering::loadSourceList(dir->path());
            QVERIFY(fresh.snapshot.isRead());
            QCOMPARE(rowsOf(list), fresh.rows);
        }
        // The table keeps its rows for another try.
        QCOMPARE(rowsOf(page.table1), fromList1 + fromList2);
    }
};

QTEST_MAIN(ReorderingPageTest)
#include "test_reordering_page.moc"
