// The check page drives a check of the web from its folder list: the problems in a table that
// sorts and narrows to one kind, a double-click opening a problem's folder, repairs asked for with
// their preview, and a long check that shows its progress and can be cancelled.
#include "catalogue/file_replace.h"
#include "controls/dir_list.h"
#include "controls/elided_text_label.h"
#include "fixtures/check_web.h"
#include "fixtures/fixtures.h"
#include "support/list_pointer.h"
#include "support/slow_management_files.h"
#include "support/window_harness.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// Drives the check page of a real main window by its controls.
class CheckDriver
{
public:
    explicit CheckDriver(WindowHarness &harness) : h(harness) {}

    QFrame *page() { return h.find<QFrame>(QStringLiteral("Frame7")); }
    DirList *dir() { return h.find<DirList>(QStringLiteral("Dir10")); }
    QTableView *table() { return h.find<QTableView>(QStringLiteral("ListView1")); }
    QComboBox *kindFilter() { return h.find<QComboBox>(QStringLiteral("Combo2")); }
    ElidedTextLabel *summary() { return h.find<ElidedTextLabel>(QStringLiteral("Label41")); }

    bool checking() { return page()->property("checking").toBool(); }
    void click(const QString &button) { QTest::mouseClick(h.find<QPushButton>(button), Qt::LeftButton); }
    void start() { click(QStringLiteral("Command27")); }
    void check()
    {
        start();
        // Polls the page's progress flag for up to 20000 ms; the check runs without blocking the
        // test, so reading rows before this wait could see the previous result.
        QTRY_VERIFY_WITH_TIMEOUT(!checking(), 20000);
    }
    void removeChosen() { click(QStringLiteral("Command28")); }
    void registerChosen() { click(QStringLiteral("Command29")); }

    // Every row shown: kind and target, as "種類 対象".
    QStringList rows()
    {
        QStringList out;
        const QAbstractItemModel *model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString() + u' ' + model->index(row, 3).data().toString();
        return out;
    }

    // Selects the rows whose target ends with one of names.
    void choose(const QStringList &names)
    {
        QItemSelectionModel *selection = table()->selectionModel();
        // Clears first so each call sets the selection from scratch instead of adding to an
        // earlier one.
        selection->clearSelection();
        const QAbstractItemModel *model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (const QString &name : names) {
                if (model->index(row, 3).data().toString().endsWith(u'/' + name))
                    selection->select(model->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }

    WindowHarness &h;
};

// The fixture web, and the window started in its root folder with the check page shown and one
// check run.
struct CheckedWeb
{
    CheckedWeb()
    {
        // The page is shown before check() because the start button and the table are found on
        // that page.
        h.trigger(QStringLiteral("tenken"));
        page.check();
    }
    CheckWeb web;
    // Held as a member only so that this call sits between web and h in the build order; the
    // stored result is not read again.
    bool startsInRoot = QDir::setCurrent(web.index); // before the window's folder lists are made
    WindowHarness h;
    CheckDriver page{h};
};

// The pairs of the page's shown controls that overlap, as "name/name".
QStringList overlappingControls(const QWidget &page)
{
    QList<const QWidget *> shown;
    for (const QWidget *child : page.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow())
            shown.append(child);
    }
    QStringList overlaps;
    // Starting j at i + 1 tests each unordered pair once: three shown controls give the pairs 0/1,
    // 0/2 and 1/2, never 1/0. With no overlap the list is empty, and joined it becomes the empty
    // string the test expects.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                overlaps << shown[i]->objectName() + u'/' + shown[j]->objectName();
        }
    }
    return overlaps;
}

} // namespace

class CheckPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsEachProblemSortsNarrowsAndOpensFolders()
    {
        const CheckWeb web;
        // Snapshot of every file below the fixture, compared at the end to show that neither
        // checking, sorting nor opening folders writes anything.
        const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());
        QDir::setCurrent(web.index);
        WindowHarness h;
        CheckDriver page(h);
        h.trigger(QStringLiteral("tenken"));
        QVERIFY(page.page()->isVisible());
        QCOMPARE(page.rows(), QStringList()); // a check runs only when asked for
        page.check();
        // Expected in the check's own order, which is not sorted by target; later steps index into
        // this list (3, 4 and 7 are the three "未登録" rows).
        const QStringList found = {
            web.expand(u"リンク先なし @/index/gone.txt"),
            web.expand(u"管理ファイルなし @/index/bare/f_index.htm"),
            web.expand(u"重複 @/index/plan.txt"),
            web.expand(u"未登録 @/index/newdir"),
            web.expand(u"未登録 @/index/stray.txt"),
            web.expand(u"リンク先なし @/index/work/w-gone.txt"),
            web.expand(u"崩れた項目 @/index/work/notes.txt"),
            web.expand(u"未登録 @/index/work/extra.txt"),
            web.expand(u"読めない管理ファイル @/index/locked/f_index.htm"),
        };
        QCOMPARE(page.rows(), found);
        // The count before the colon is the number of rows, 9, and the per-kind figures add up to
        // it: 2 + 1 + 1 + 1 + 1 + 3.
        QCOMPARE(page.summary()->fullText(),
                 u(u"問題 9件：リンク先なし 2、管理ファイルなし 1、読めない管理ファイル 1、"
                   u"崩れた項目 1、重複 1、未登録 3"));
        const QAbstractItemModel *model = page.table()->model();
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), u(u"管理ファイル"));
        // Column 1 holds the management file that lists the problem, column 2 the entry as written
        // in it, and column 3 the target that rows() and choose() read.
        QCOMPARE(model->index(0, 1).data().toString(), web.file("index/f_index.htm"));
        QCOMPARE(model->index(0, 2).data().toString(), web.expand(u"【@/index/gone.txt】gone"));

        // Narrowed to one kind, then back to all; sorted by target.
        page.kindFilter()->setCurrentIndex(page.kindFilter()->findText(u(u"未登録")));
        QCOMPARE(page.rows(), (QStringList{found[3], found[4], found[7]}));
        // Index 0 of the kind filter shows every kind, as the full list comes back in the check's
        // order.
        page.kindFilter()->setCurrentIndex(0);
        QCOMPARE(page.rows(), found);
        page.table()->sortByColumn(3, Qt::DescendingOrder);
        QCOMPARE(page.rows().first(), found[5]); // …/work/w-gone.txt
        QCOMPARE(page.rows().last(), found[1]);  // …/bare/f_index.htm

        // A double-click opens the folder of the target, or of the management file when the
        // target's folder is gone.
        const auto doubleClick = [&](const QString &name) {
            page.choose({name});
            const QModelIndex index = page.table()->selectionModel()->selectedRows().value(0);
            QVERIFY(index.isValid());
            doubleClickCell(page.table(), index);
        };
        doubleClick(QStringLiteral("w-gone.txt"));
        doubleClick(QStringLiteral("extra.txt"));
        // Exactly two shell requests: both rows live under work/, so both open index/work.
        // w-gone.txt's target is gone but its folder still exists.
        QCOMPARE(h.shell.requests.size(), 2);
        QCOMPARE(h.shell.requests.at(0).path, web.file("index/work"));
        QCOMPARE(h.shell.requests.at(1).path, web.file("index/work"));

        // Ticked, the check also looks for management files nothing links to.
        h.find<QCheckBox>(QStringLiteral("Check6"))->setChecked(true);
        // A column of -1 drops the descending sort set above, so the new rows come back in check
        // order and can be compared with found plus one row at the end.
        page.table()->sortByColumn(-1, Qt::AscendingOrder);
        page.check();
        QCOMPARE(page.rows(),
                 found + QStringList{web.expand(u"未連結の管理ファイル @/index/old/f_index.htm")});
        QCOMPARE(filesBelow(web.tmp.path()), before);
        QVERIFY(h.dialogs.verifyDone());
    }

    // A summary longer than its room ends in "…" within the page, the whole of it in its tooltip;
    // given the room, it shows whole and needs no tooltip.
    void aSummaryTooLongForItsRoomEndsInAnEllipsis()
    {
        CheckedWeb checked;
        ElidedTextLabel *summary = checked.page.summary();
        const QString whole = summary->fullText();
        QVERIFY(whole.startsWith(u(u"問題 9件：")));

        // 494 by 495 is the same size the layout test calls "design"; there the summary has too
        // little room for its whole text.
        checked.h.window().resize(494, 495);
        const QString shown = summary->text();
        QVERIFY2(shown.endsWith(u'…') && shown.size() < whole.size(), qPrintable(shown));
        // Dropping the trailing ellipsis leaves a prefix of the whole text, so the cut is made
        // only at the end.
        QVERIFY(whole.startsWith(shown.chopped(1)));
        QCOMPARE(summary->toolTip(), whole);
        // The shown text, ellipsis included, must fit inside the label's contents, and the label
        // must end inside the page rather than run past its right edge.
        QVERIFY(summary->fontMetrics().horizontalAdvance(shown) <= summary->contentsRect().width());
        QVERIFY(summary->geometry().right() < checked.page.page()->width());

        checked.h.window().resize(1600, 495);
        QCOMPARE(summary->text(), whole);
        QCOMPARE(summary->toolTip(), QString());
        QVERIFY(checked.h.dialogs.verifyDone());
    }

    // The headings and every other control of the page keep apart, their texts whole, from the
    // design size up.
    void controlsNeverTouch_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("design") << QSize(494, 495);
        // An invalid size makes the test skip the resize, so the window is measured at the size it
        // takes on its own at first start.
        QTest::newRow("first start") << QSize();
        QTest::newRow("wide") << QSize(1400, 700);
    }

    void controlsNeverTouch()
    {
        QFETCH(QSize, windowSize);
        CheckedWeb checked;
        if (windowSize.isValid())
            checked.h.window().resize(windowSize);
        const QWidget *page = checked.page.page();
        QCOMPARE(overlappingControls(*page).join(u' '), QString());
        for (const char *heading : {"Label39", "Label40"}) {
            const auto *label = checked.h.find<QLabel>(QString::fromLatin1(heading));
            // A heading at least as wide as its size hint draws its text without clipping.
            QVERIFY2(label->width() >= label->sizeHint().width(), heading);
        }
        // The folder's heading ends a full-width space or more before the kind's begins.
        const auto *folderHeading = checked.h.find<QLabel>(QStringLiteral("Label39"));
        const auto *kindHeading = checked.h.find<QLabel>(QStringLiteral("Label40"));
        // The folder heading's text ends at its left edge in the page, plus the contents inset,
        // plus the width of its text in its own font. Inside the label this can be well before the
        // label's own right edge.
        const int folderTextEnd = folderHeading->geometry().left() + folderHeading->contentsRect().left() +
                                  folderHeading->fontMetrics().horizontalAdvance(folderHeading->text());
        // U+3000 is the full-width space; its advance in the heading's font is the minimum gap
        // required before the kind heading's left edge.
        QVERIFY(kindHeading->geometry().left() - folderTextEnd >=
                folderHeading->fontMetrics().horizontalAdvance(QChar(0x3000)));
        QVERIFY(checked.h.dialogs.verifyDone());
    }

    void removalShowsItsPreviewWritesOnYesAndChecksAgain()
    {
        CheckedWeb checked;
        const CheckWeb &web = checked.web;
        WindowHarness &h = checked.h;
        CheckDriver &page = checked.page;
        const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());

        // Nothing of the removal's kinds chosen.
        page.choose({QStringLiteral("stray.txt")});
        h.dialogs.expectMessage(u(u"削除する項目（リンク先なし・重複）が選択されていません。"),
                                Dialogs::Style::Ok);
        page.removeChosen();

        // The preview names both chosen entries under the one management file that lists them. It
        // also lists a further entry whose link form would be rewritten in the same file.
        const QString asked = web.expand(u"2件の項目を1個の管理ファイルから削除します。\n\n"
                                         u"@/index/f_index.htm から削除する項目：\n"
                                         u"【@/index/gone.txt】gone\n"
                                         u"【@/index/plan.txt】表again\n"
                                         u"リンクの書き方を標準の形（大文字のタグ）に揃える項目：\n"
                                         u"【@/index/old/f_index.htm】old");
        page.choose({QStringLiteral("gone.txt"), QStringLiteral("plan.txt")});
        h.dialogs.expectMessage(asked, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::No,
                                u(u"データ削除"));
        // Answered No, the removal writes nothing, which the unchanged snapshot on the next line
        // confirms.
        page.removeChosen();
        QCOMPARE(filesBelow(web.tmp.path()), before);

        h.dialogs.expectMessage(asked, Dialogs::Style::YesNoQuestionNo, Dialogs::Answer::Yes,
                                u(u"データ削除"));
        page.removeChosen();
        // After a Yes the page starts a fresh check by itself, so the test waits on the progress
        // flag instead of calling check().
        QTRY_VERIFY_WITH_TIMEOUT(!page.checking(), 20000);
        QVERIFY(!page.rows().contains(web.expand(u"リンク先なし @/index/gone.txt")));
        QVERIFY(!page.rows().contains(web.expand(u"重複 @/index/plan.txt")));
        // Seven rows remain, the nine found minus the two removed; only index/f_index.htm changed,
        // and work/f_index.htm keeps its original bytes.
        QCOMPARE(page.rows().size(), 7);
        QVERIFY(readBytes(web.file("index/f_index.htm")) != web.indexBytes);
        QCOMPARE(readBytes(web.file("index/work/f_index.htm")), web.workBytes);
        QVERIFY(h.dialogs.verifyDone());
    }

    void aRegistrationOfAFileChangedSinceTheCheckIsRefusedByName()
    {
        CheckedWeb checked;
        const CheckWeb &web = checked.web;
        WindowHarness &h = checked.h;
        CheckDriver &page = checked.page;
        // The work management file is edited after the check ran, so its content no longer matches
        // what the check read.
        web.tmp.write("index/work/f_index.htm", web.workBytes + crlfLines({"<!-- edited -->"}));
        const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());
        // stray.txt is listed by the root's management file and extra.txt by work's. Because one
        // of the two files changed, the whole registration is refused and even the root's file
        // stays untouched.
        page.choose({QStringLiteral("stray.txt"), QStringLiteral("extra.txt")});
        h.dialogs.expectMessage(u(u"次の管理ファイルは書き換えられないため、何も書き換えません。\n") +
                                    web.file("index/work/f_index.htm") + u(u"：点検の後に変更されています"),
                                Dialogs::Style::OkStop);
        page.registerChosen();
        QCOMPARE(filesBelow(web.tmp.path()), before);
        QVERIFY(h.dialogs.verifyDone());
    }

    void aFolderWithoutAManagementFileIsNoCheck()
    {
        TempFolder bare;
        // An empty temporary folder, so the window starts with no management file in its folder
        // list.
        QDir::setCurrent(bare.path());
        WindowHarness h;
        CheckDriver page(h);
        h.trigger(QStringLiteral("tenken"));
        h.dialogs.expectMessage(u(u"インデックスファイルがありません。"), Dialogs::Style::Ok);
        page.start();
        // Start shows only the message; the progress flag never turns on.
        QVERIFY(!page.checking());
        QVERIFY(h.dialogs.verifyDone());
    }

    void aLongCheckShowsItsProgressAndACancelKeepsTheResults()
    {
        const CheckWeb web;
        // slow/ links twenty folders of one missing document each.
        const QByteArray root = QFile::encodeName(web.tmp.path());
        QByteArray links;
        for (int i = 0; i < 20; ++i) {
            const QByteArray name = "s" + QByteArray::number(i);
            links += entryBlock(root + "/slow/" + name + "/f_index.htm", name);
            web.tmp.write(QString::fromLatin1("slow/" + name + "/f_index.htm"),
                          fiveLineHeader() + entryBlock(root + "/slow/" + name + "/x.txt", "x") +
                              closingLine());
        }
        web.tmp.write("slow/f_index.htm", fiveLineHeader() + links + closingLine());

        SlowManagementFiles calls;
        // Declared before the harness, so the replaced system calls are in place before the window
        // is built and are undone only after it is destroyed.
        const file_replace::ScopedSystemCalls seam(calls);
        QDir::setCurrent(web.index);
        WindowHarness h;
        CheckDriver page(h);
        h.trigger(QStringLiteral("tenken"));
        // The first check runs at normal speed over the root, giving a result the cancelled check
        // must leave in place.
        page.check();
        const QStringList before = page.rows();

        // From here each management file is read slowly, so the check of slow/ is still running
        // when the next lines look at it.
        calls.slow = true;
        QVERIFY(page.dir()->setPath(web.file("slow")));
        page.start();
        QVERIFY(page.checking());
        // The removal button (the one removeChosen clicks) is disabled while a check runs and
        // enabled again once it is cancelled.
        QVERIFY(!h.find<QPushButton>(QStringLiteral("Command28"))->isEnabled());
        auto *panel = h.find<QWidget>(QStringLiteral("CheckProgress"));
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
        // While a check runs, the table keeps the previous result instead of showing partial rows.
        QCOMPARE(page.rows(), before);
        QTest::keyClick(page.table(), Qt::Key_Escape);
        // Escape on the table cancels at once: the flag drops without waiting for the background
        // work to stop.
        QVERIFY(!page.checking());
        QVERIFY(h.find<QPushButton>(QStringLiteral("Command28"))->isEnabled());
        // The 400 ms wait lets the cancelled work reach its end, so the comparison that follows
        // shows that its late result is dropped.
        QTest::qWait(400); // the cancelled check ends on its own, and hands nothing over
        QCOMPARE(page.rows(), before);

        calls.slow = false;
        page.check();
        // With reading fast again the check of slow/ completes with one row per s folder, the
        // first from s0.
        QCOMPARE(page.rows().size(), 20);
        QVERIFY(page.rows().first().endsWith(u(u"/slow/s0/x.txt")));
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(CheckPageTest)
#include "test_check_page.moc"
