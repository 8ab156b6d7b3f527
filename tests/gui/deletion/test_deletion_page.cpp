/*
 * Tests the deletion page, which is shown by triggering "sakujyo" on a main window built in a
 * temporary folder that init fills with a three-entry f_index.htm. Rows are chosen in List5 and
 * Command2 is clicked, and each dialog the page should show is queued on the harness beforehand
 * with its answer. The checks then compare the bytes of f_index.htm, the absence of the
 * f_index.000 scratch file and the rows left in the list. Failure paths are forced either by
 * rewriting the file after the page has read it or by swapping in system calls whose rename fails.
 */
#include "catalogue/file_replace.h"
#include "catalogue/management_file.h"
#include "controls/dir_list.h"
#include "fixtures/fixtures.h"
#include "fixtures/readings.h"
#include "support/list_pointer.h"
#include "support/window_harness.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cerrno>

using namespace kanameda;
using namespace kanameda::test;

namespace {

const QString noSelection = QStringLiteral("削除されるデータが選択されていません。");
const QString question = QStringLiteral("データを削除します。");
const QString questionTitle = QStringLiteral("データ削除");

const QByteArray entryA = entryBlock("/a.txt", sjis::sekkei, sjis::bunrui, "");
const QByteArray entryB = entryBlock("/b.txt", "b", "", sjis::bikou);
const QByteArray entryC = entryBlock("/c/f_index.htm", sjis::hyo, "c", "c");
// The index every test starts from: a header, the three entries in order a, b, c, and a closing
// line.
const QByteArray threeEntries = fiveLineHeader() + entryA + entryB + entryC + closingLine();

// System calls whose rename always fails with EACCES, so any replacement of the index that goes
// through rename is refused.
class RefusingRename : public file_replace::SystemCalls
{
public:
    int rename(const char *, const char *) override
    {
        errno = EACCES;
        return -1;
    }
};

} // namespace

class DeletionPageTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer, so that init can build a fresh folder for each test and cleanup can delete
    // it.
    std::unique_ptr<TempFolder> folder;
    QString indexPath() const { return folder->file(QStringLiteral("f_index.htm")); }
    // A scratch file of this name must never be left behind when nothing is deleted.
    QString scratchPath() const { return folder->file(QStringLiteral("f_index.000")); }

    // The window with the deletion page shown on the temporary folder.
    std::unique_ptr<WindowHarness> openPage()
    {
        // The page starts on the current folder, so this has to be set before the window is built.
        QDir::setCurrent(folder->path());
        auto h = std::make_unique<WindowHarness>();
        h->trigger(QStringLiteral("sakujyo"));
        return h;
    }

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<TempFolder>();
        folder->write(QStringLiteral("f_index.htm"), threeEntries);
    }
    void cleanup() { folder.reset(); }

    void showsTheEntriesOfTheStartFolder()
    {
        auto h = openPage();
        auto *page = h->find<QWidget>(QStringLiteral("Frame3"));
        QVERIFY(page->isVisible());
        QCOMPARE(h->find<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("削除"));
        auto *list = h->find<QListWidget>(QStringLiteral("List5"));
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(rowsOf(list), QStringList({QStringLiteral("【/a.txt】設計"), QStringLiteral("【/b.txt】b"),
                                            QStringLiteral("【/c/f_index.htm】表")}));
        // Only looks up the four controls by name; nothing is compared.
        for (const char *name : {"Label36", "Label8", "Drive2", "Dir4"})
            h->find<QWidget>(QString::fromLatin1(name));
    }

    void withNothingSelectedNothingIsTouched()
    {
        auto h = openPage();
        // The expectation has to be queued before the click, because the dialog is shown while the
        // click is handled.
        h->dialogs.expectMessage(noSelection, Dialogs::Style::Ok);
        h->find<QPushButton>(QStringLiteral("Command2"))->click();
        QVERIFY(h->dialogs.verifyDone());
        QCOMPARE(readBytes(indexPath()), threeEntries);
        QVERIFY(!QFileInfo::exists(scratchPath()));
    }

    void answeringNoWritesNothing()
    {
        auto h = openPage();
        auto *list = h->find<QListWidget>(QStringLiteral("List5"));
        clickRow(list, 1);
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::No,
                                 questionTitle);
        h->find<QPushButton>(QStringLiteral("Command2"))->click();
        QVERIFY(h->dialogs.verifyDone());
        QCOMPARE(readBytes(indexPath()), threeEntries);
        QVERIFY(!QFileInfo::exists(scratchPath()));
        QCOMPARE(list->count(), 3);
    }

    void deletesTheRowsPickedWithControlClicks()
    {
        auto h = openPage();
        auto *list = h->find<QListWidget>(QStringLiteral("List5"));
        clickRow(list, 2);
        clickRow(list, 0, Qt::ControlModifier);
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        h->find<QPushButton>(QStringLiteral("Command2"))->click();
        QVERIFY(h->dialogs.verifyDone());
        QCOMPARE(readBytes(indexPath()), fiveLineHeader() + entryB + closingLine());
        QCOMPARE(rowsOf(list), QStringList({QStringLiteral("【/b.txt】b")}));
        // After a deletion no row is left selected.
        QVERIFY(list->selectedItems().isEmpty());
    }

    void deletingEveryRowEmptiesTheFile()
    {
        auto h = openPage();
        auto *list = h->find<QListWidget>(QStringLiteral("List5"));
        list->selectAll();
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        h->find<QPushButton>(QStringLiteral("Command2"))->click();
        QVERIFY(h->dialogs.verifyDone());
        // With every entry deleted the file still exists but holds no bytes, not even the header
        // and closing line.
        QCOMPARE(QFileInfo(indexPath()).size(), 0);
        QVERIFY(QFileInfo::exists(indexPath()));
        QCOMPARE(list->count(), 0);
    }

    void aFileChangedMeanwhileIsReportedAndShownAgain()
    {
        auto h = openPage();
        auto *list = h->find<QListWidget>(QStringLiteral("List5"));
        const QByteArray changed = fiveLineHeader() + entryA + entryB + closingLine();
        // The file changes after the page has read it, while the list still shows its three rows.
        writeBytes(indexPath(), changed);
        list->item(0)->setSelected(true);
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        h->dialogs.expectMessage(QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています。\n"
                                                "削除を中止して、一覧を読み込み直します。"),
                                 Dialogs::Style::OkStop);
        h->find<QPushButton>(QStringLiteral("Command2"))->click();
        QVERIFY(h->dialogs.verifyDone());
        QCOMPARE(readBytes(indexPath()), changed);
        // After the report the list is read again from the changed file, which holds two entries.
        QCOMPARE(list->count(), 2);
    }

    void aFailedWriteIsReportedAndTheEntriesStay()
    {
        auto h = openPage();
        auto *list = h->find<QListWidget>(QStringLiteral("List5"));
        list->item(1)->setSelected(true);
        RefusingRename calls;
        const file_replace::ScopedSystemCalls seam(calls);
        // The same refusal met by a rewrite of our own gives the report to expect.
        const Outcome refused = rewrite(folder->path(), management_file::HeaderForm::FiveLines, {});
        QVERIFY(!refused.ok());
        h->dialogs.expectMessage(question, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                 questionTitle);
        h->dialogs.expectMessage(refused.message, Dialogs::Style::OkStop);
        h->find<QPushButton>(QStringLiteral("Command2"))->click();
        QVERIFY(h->dialogs.verifyDone());
        // A failed write leaves both the file and the list as they were.
        QCOMPARE(readBytes(indexPath()), threeEntries);
        QCOMPARE(list->count(), 3);
    }

    void aFolderChangeShowsThatFolderWithoutAMessage()
    {
        const QString sub = folder->makeFolder(QStringLiteral("sub"));
        auto h = openPage();
        auto *dir = h->find<DirList>(QStringLiteral("Dir4"));
        auto *list = h->find<QListWidget>(QStringLiteral("List5"));

        // sub has no f_index.htm and no message is queued, so moving there shows an empty list and
        // nothing else.
        QVERIFY(dir->setPath(sub));
        QCOMPARE(list->count(), 0);

        // The index is written into sub only after sub has been shown; moving to the root and back
        // has to read it fresh.
        folder->write(QStringLiteral("sub/f_index.htm"), fiveLineHeader() + entryB + closingLine());
        QVERIFY(dir->setPath(folder->path()));
        QCOMPARE(list->count(), 3);
        QVERIFY(dir->setPath(sub));
        QCOMPARE(rowsOf(list), QStringList({QStringLiteral("【/b.txt】b")}));

        // Choosing the page again reads the folder again.
        writeBytes(folder->file(QStringLiteral("sub/f_index.htm")),
                   fiveLineHeader() + entryA + entryB + closingLine());
        // Dir4 still shows sub, so triggering the page again reads sub's rewritten index and gives
        // its 2 rows, not the 3 of the start folder.
        h->trigger(QStringLiteral("sakujyo"));
        QCOMPARE(list->count(), 2);
    }
};

QTEST_MAIN(DeletionPageTest)
#include "test_deletion_page.moc"
