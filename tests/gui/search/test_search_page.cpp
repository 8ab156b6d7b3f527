// The search page in the real main window: results as the user types, field choices, opening a
// result, showing it on the tree, the first reading in the background, and management files
// changed between two searches.
#include "controls/dir_list.h"
#include "fixtures/fixtures.h"
#include "gui/tree/tree_driver.h"
#include "pages/search/search_results_model.h"
#include "pages/search/widgets/hit_context_delegate.h"
#include "support/list_pointer.h"
#include "support/slow_management_files.h"
#include "support/window_harness.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

using namespace kanameda;
using namespace kanameda::test;

namespace {

const QByteArray hankakuTekisuto = "\xc3\xb7\xbd\xc4"; // ﾃｷｽﾄ in half-width katakana

// index/ links the folder work/ and a document; work/ holds two documents. The temporary folder
// lies on the system drive: links name it whole.
struct Catalogue
{
    Catalogue()
    {
        root = QFile::encodeName(tmp.path());
        tmp.write("index/f_index.htm", fiveLineHeader() +
                                           entryBlock(root + "/work/f_index.htm", "work folder") +
                                           entryBlock(root + "/docs/plan.txt", sjis::sekkei + sjis::shiryo,
                                                      hankakuTekisuto, "Draft 2") +
                                           closingLine());
        writeWork("Minutes", "meeting notes");
        tmp.makeFolder("docs");
    }
    void writeWork(const QByteArray &firstSummary, const QByteArray &firstRemarks) const
    {
        tmp.write("work/f_index.htm",
                  fiveLineHeader() +
                      entryBlock(root + "/work/minutes.txt", firstSummary, "txt", firstRemarks) +
                      entryBlock(root + "/work/draft.txt", "draft", "", "plan draft") + closingLine());
    }
    QString index() const { return tmp.file("index"); }
    TempFolder tmp;
    QByteArray root;
};

// Drives the search page as a user does.
class SearchDriver
{
public:
    explicit SearchDriver(WindowHarness &harness) : h(harness) {}

    QFrame *page() { return h.find<QFrame>(QStringLiteral("Frame8")); }
    QLineEdit *text14() { return h.find<QLineEdit>(QStringLiteral("Text14")); }
    QTableView *table() { return h.find<QTableView>(QStringLiteral("Table1")); }
    QLabel *count() { return h.find<QLabel>(QStringLiteral("Label43")); }
    QCheckBox *field(int n) { return h.find<QCheckBox>(QStringLiteral("Check%1").arg(n)); }

    void open(const QString &folder)
    {
        h.trigger(QStringLiteral("kensaku"));
        QVERIFY(h.find<DirList>(QStringLiteral("Dir11"))->setPath(folder));
        waitForResults();
    }
    // Types key by key, as a user does, then waits for the results.
    void type(const QString &text)
    {
        typeOnly(text);
        waitForResults();
    }
    void typeOnly(const QString &text)
    {
        text14()->clear();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, text14(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    bool busy() { return page()->property("searching").toBool(); }
    void waitForResults() { QTRY_VERIFY_WITH_TIMEOUT(!busy(), 20000); }

    // The texts of one column of the results, in order.
    QStringList column(int c)
    {
        QStringList out;
        const QAbstractItemModel *model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, c).data().toString();
        return out;
    }
    QStringList summaries() { return column(0); }

    WindowHarness &h;
};

QModelIndex cell(SearchDriver &page, int row)
{
    return page.table()->model()->index(row, SearchResultsModel::Context);
}

// What the 一致箇所 column shows of a row: its text and the part of it in bold.
struct Shown
{
    QString text;
    QString hit;
    friend bool operator==(const Shown &, const Shown &) = default;
};

Shown hitOf(SearchDriver &page, int row)
{
    const QModelIndex index = cell(page, row);
    const QString text = index.data().toString();
    return {text, text.mid(index.data(SearchResultsModel::HitStartRole).toInt(),
                           index.data(SearchResultsModel::HitLengthRole).toInt())};
}

} // namespace

namespace QTest {
template <> char *toString(const Shown &shown)
{
    return QTest::toString(shown.text + " [" + shown.hit + "]");
}
} // namespace QTest

class SearchPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultsFollowTheTypingAndTheFieldsChosen()
    {
        Catalogue c;
        WindowHarness h;
        SearchDriver page(h);
        page.open(c.index());
        QCOMPARE(page.summaries(), QStringList());
        QCOMPARE(page.count()->text(), QString());

        const QStringList captions = {u(u"概要"), u(u"分類"), u(u"備考"), u(u"リンク先"), u(u"メモ")};
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(page.field(n)->text(), captions[n - 1]);
            QVERIFY(page.field(n)->isChecked());
        }

        page.type(u(u"てきすと"));
        QCOMPARE(page.summaries(), QStringList({u(u"設計資料")}));
        QCOMPARE(page.column(1), QStringList({u(u"ﾃｷｽﾄ")}));
        QCOMPARE(page.column(SearchResultsModel::Place),
                 QStringList({c.tmp.file("index/f_index.htm") + u(u" → ") + c.tmp.file("docs/plan.txt")}));
        QCOMPARE(page.count()->text(), u(u"1件"));

        // Every word somewhere in the entry, in walk order: the root's entries, then work's.
        page.type(u(u"ＰＬＡＮ　d"));
        QCOMPARE(page.summaries(), QStringList({u(u"設計資料"), "draft"}));

        // The remarks alone.
        page.field(1)->setChecked(false);
        page.field(2)->setChecked(false);
        page.field(4)->setChecked(false);
        page.waitForResults();
        QCOMPARE(page.summaries(), QStringList({"draft"}));

        page.type("no such words");
        QCOMPARE(page.summaries(), QStringList());
        QCOMPARE(page.count()->text(), u(u"0件"));
    }

    void eachResultShowsWhereItsWordsWereFound()
    {
        // A document whose memos hold the word, and remarks that hold it past their first words and
        // look like markup.
        TempFolder tmp;
        const QByteArray root = QFile::encodeName(tmp.path());
        tmp.write("docs/drawing.jwc", jwcDocument(sjis::sekkei, "\xb6\xde\xb2\xc4\xde")); // 設計, ｶﾞｲﾄﾞ
        tmp.write("index/f_index.htm",
                  fiveLineHeader() + entryBlock(root + "/docs/drawing.jwc", "drawing") +
                      entryBlock(root + "/docs/notes.txt", "notes", "",
                                 "<b>minutes</b> of the spring meeting & the guide to the new plan") +
                      closingLine());
        WindowHarness h;
        SearchDriver page(h);
        page.open(tmp.file("index"));
        QCOMPARE(page.table()->model()->headerData(SearchResultsModel::Context, Qt::Horizontal).toString(),
                 u(u"一致箇所"));
        QVERIFY(qobject_cast<HitContextDelegate *>(
            page.table()->itemDelegateForColumn(SearchResultsModel::Context)));

        // Typed in hiragana, found in half-width katakana: the characters as written are the hit.
        page.type(u(u"がいど"));
        QCOMPARE(page.summaries(), QStringList({"drawing"}));
        QCOMPARE(hitOf(page, 0), (Shown{u(u"【メモ】設計 ｶﾞｲﾄﾞ"), u(u"ｶﾞｲﾄﾞ")}));
        // Long remarks: the words around the hit.
        page.type("SPRING");
        QCOMPARE(page.summaries(), QStringList({"notes"}));
        QCOMPARE(hitOf(page, 0), (Shown{u(u"【備考】… of the spring meeting & the g…"), "spring"}));
        // Two words: the first field holding one.
        page.type(u(u"がいど drawing"));
        QCOMPARE(page.summaries(), QStringList({"drawing"}));
        QCOMPARE(hitOf(page, 0), (Shown{u(u"【概要】drawing"), "drawing"}));

        // The remarks whole in the tooltip, the hit in bold, the rest read as written.
        page.type("minutes");
        QCOMPARE(page.summaries(), QStringList({"notes"}));
        QCOMPARE(hitOf(page, 0), (Shown{u(u"【備考】<b>minutes</b> of the spring m…"), "minutes"}));
        const QString tip = cell(page, 0).data(Qt::ToolTipRole).toString();
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(),
                 u(u"【備考】<b>minutes</b> of the spring meeting & the guide to the new plan"));
        QVERIFY2(tip.contains("&lt;b&gt;<b>minutes</b>&lt;/b&gt;"), qPrintable(tip));

        // Painted as plain text, the hit in bold (the view paints without complaint).
        page.table()->resizeColumnToContents(SearchResultsModel::Context);
        QVERIFY(!page.table()->grab().isNull());
        QVERIFY(h.dialogs.verifyDone());
    }

    void aResultOpensOnADoubleClickAndShowsOnTheTree()
    {
        Catalogue c;
        WindowHarness h;
        SearchDriver page(h);
        page.open(c.index());
        page.type("minutes");
        QCOMPARE(page.summaries(), QStringList({"Minutes"}));

        doubleClickCell(page.table(), page.table()->model()->index(0, 0));
        QCOMPARE(h.shell.requests.size(), 1);
        QCOMPARE(h.shell.requests.first().path, c.tmp.file("work/minutes.txt"));

        h.find<QAction>(QStringLiteral("tree_de_hyoji"))->trigger();
        TreeDriver tree(h);
        QVERIFY(tree.page()->isVisible());
        QVERIFY(!page.page()->isVisible());
        tree.waitForTree();
        QCOMPARE(tree.dir1()->path(), c.index());
        QCOMPARE(tree.selectedText(), "Minutes(" + c.tmp.file("work/minutes.txt") + ")");
    }

    void aManagementFileChangedOnDiskIsReadAgainBeforeItsEntriesShow()
    {
        Catalogue c;
        WindowHarness h;
        SearchDriver page(h);
        page.open(c.index());
        page.type("minutes");
        QCOMPARE(page.summaries(), QStringList({"Minutes"}));

        c.writeWork("Agenda", "minutes of the board");
        page.type("minutes");
        QCOMPARE(page.summaries(), QStringList({"Agenda"}));
        QCOMPARE(page.column(SearchResultsModel::Remarks), QStringList({"minutes of the board"}));

        // An entry added to a file without hits is found once the page is chosen again.
        c.tmp.write("work/f_index.htm",
                    fiveLineHeader() + entryBlock(c.root + "/work/new.txt", "newcomer") + closingLine());
        h.trigger(QStringLiteral("kensaku"));
        page.type("newcomer");
        QCOMPARE(page.summaries(), QStringList({"newcomer"}));
    }

    void theFirstReadingShowsItsProgressAndEscapeCancelsIt()
    {
        // slow/ links twenty folders of one document each.
        TempFolder tmp;
        writeSlowWeb(tmp, "doc");
        SlowManagementFiles calls;
        const file_replace::ScopedSystemCalls seam(calls);
        WindowHarness h;
        SearchDriver page(h);
        page.open(tmp.file("slow"));

        calls.slow = true;
        page.typeOnly("doc");
        auto *panel = h.find<QWidget>(QStringLiteral("SearchProgress"));
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
        QVERIFY(page.busy());
        QTest::keyClick(page.text14(), Qt::Key_Escape);
        QVERIFY(!page.busy());
        QVERIFY(!panel->isVisible());
        QTest::qWait(400); // the cancelled reading ends on its own, and hands nothing over
        QCOMPARE(page.summaries(), QStringList());

        // The next search reads the web again.
        calls.slow = false;
        page.type("doc");
        QCOMPARE(page.summaries().size(), 20);
        QVERIFY(h.dialogs.verifyDone());
    }

    void aFolderWithoutAManagementFileIsSaidWithoutABox()
    {
        Catalogue c;
        WindowHarness h;
        SearchDriver page(h);
        page.open(c.tmp.file("docs"));
        page.type("plan");
        QCOMPARE(page.summaries(), QStringList());
        QCOMPARE(page.count()->text(), u(u"インデックスファイルがありません。"));
    }
};

QTEST_MAIN(SearchPageTest)
#include "test_search_page.moc"
