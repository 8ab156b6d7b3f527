/*
 * Exercises the tree page of a real main window through TreeDriver. Each test writes management
 * files into a temporary folder, makes the index folder current, opens the page, and then works
 * its folder list, search buttons, result box and nodes as a user would. WindowHarness supplies
 * scripted dialogs and a recording shell opener. A test therefore states each message box it
 * expects before the click that brings it up, and afterwards compares the paths handed to the
 * opener. QDir::setCurrent comes before opening in every test, because the root node shown is the
 * current folder.
 */
#include "pages/tree/tree_search.h"
#include "support/list_pointer.h"
#include "tree_driver.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// The source literals are UTF-8, so this conversion gives the same texts the page shows once it
// has decoded the management files.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The management files get the byte form of each fixture text, so the page's own decoding is what
// turns them back into the UTF-8 texts the tests compare against.
QByteArray sjisOf(const char *text)
{
    // Fixture texts spelled out as code page 932 bytes.
    static const QHash<QByteArray, QByteArray> spelled = {
        {"資料フォルダ1", "\x8e\x91\x97\xbf\x83\x74\x83\x48\x83\x8b\x83\x5f"
                          "1"},
        {"資料文書", "\x8e\x91\x97\xbf\x95\xb6\x8f\x91"},
        {"フォルダ2", "\x83\x74\x83\x48\x83\x8b\x83\x5f"
                      "2"},
        {"中の資料", "\x92\x86\x82\xcc\x8e\x91\x97\xbf"},
        {"中の2", "\x92\x86\x82\xcc"
                  "2"},
    };
    return spelled.value(text);
}

// idx lists folder F1, document D1 and folder F2; F1 and F2 hold one document each.
// Creation order: idx, F1, D1, F2, F1's document, F2's document.
class TreeCatalogue
{
public:
    // Folder links carry absolute paths under the temporary folder, so the page can follow them to
    // F1's and F2's own management files. The document paths are never created, since the page
    // only shows them and hands them to the opener.
    TreeCatalogue()
    {
        // The folder paths are written in the file system's encoding, because the page reads these
        // links as file names.
        const QByteArray w = QFile::encodeName(tmp.path()) + "/w";
        tmp.write("idx/f_index.htm",
                  fiveLineHeader() + entryBlock(w + "/F1/f_index.htm", sjisOf("資料フォルダ1")) +
                      entryBlock("/doc/D1.txt", sjisOf("資料文書")) +
                      entryBlock(w + "/F2/f_index.htm", sjisOf("フォルダ2")) + closingLine());
        tmp.write("w/F1/f_index.htm",
                  fiveLineHeader() + entryBlock("/w/F1/a.txt", sjisOf("中の資料")) + closingLine());
        tmp.write("w/F2/f_index.htm",
                  fiveLineHeader() + entryBlock("/w/F2/b.txt", sjisOf("中の2")) + closingLine());
        // The empty folder gets no management file, so choosing it brings up the
        // no-management-file message.
        tmp.makeFolder("empty");
    }

    // The root node's text is the folder path alone, with no summary or parentheses.
    QString root() const { return tmp.path() + "/idx"; }
    // A folder node's text is its summary followed by the link's path without /f_index.htm, in
    // parentheses. For example, w + "/F1/f_index.htm" with summary 資料フォルダ1 shows as
    // 資料フォルダ1(tmp/w/F1).
    QString folder1() const { return utf8("資料フォルダ1(") + tmp.path() + "/w/F1)"; }
    QString document1() const { return utf8("資料文書(/doc/D1.txt)"); }
    QString folder2() const { return utf8("フォルダ2(") + tmp.path() + "/w/F2)"; }
    QString inFolder1() const { return utf8("中の資料(/w/F1/a.txt)"); }
    QString inFolder2() const { return utf8("中の2(/w/F2/b.txt)"); }

    // The member is public so that a test can rewrite a management file before the page opens, as
    // the sideways-scrolling test does with F2's.
    TempFolder tmp;
};

} // namespace

class TreePageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingThePageBuildsTheTreeExpandedWithTheLastNodeInView()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);

        page.open();
        QVERIFY(page.page()->isVisible());
        // The view lists depth first, so F1's document follows F1 and comes before D1, although it
        // was created after D1.
        QCOMPARE(page.shownTexts(), QStringList({c.root(), c.folder1(), c.inFolder1(), c.document1(),
                                                 c.folder2(), c.inFolder2()}));
        for (const QString &text : {c.root(), c.folder1(), c.folder2()})
            QVERIFY2(page.view()->isExpanded(page.nodeWithText(text)), qPrintable(text));
        // Opening scrolls to the last node, so the last node's rectangle must overlap the
        // viewport.
        const QRect last = page.view()->visualRect(page.nodeWithText(c.inFolder2()));
        QVERIFY(page.view()->viewport()->rect().intersects(last));
        QVERIFY(h.dialogs.verifyDone());
    }

    void changingDir1RebuildsAndMakesItsFolderCurrent()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);
        page.open();

        // Choosing F1 in Dir1 rebuilds the tree with F1 as root, shown as a plain path, and makes
        // F1 the current folder.
        QVERIFY(page.chooseFolder(c.tmp.path() + "/w/F1"));
        QCOMPARE(page.shownTexts(), QStringList({c.tmp.path() + "/w/F1", c.inFolder1()}));
        QCOMPARE(QDir::currentPath(), c.tmp.path() + "/w/F1");

        // A folder without a management file: the message, an empty tree, the location kept.
        h.dialogs.expectMessage(tree::messages::noManagementFile, Dialogs::Style::Ok);
        QVERIFY(page.chooseFolder(c.tmp.path() + "/empty"));
        QVERIFY(h.dialogs.verifyDone());
        QCOMPARE(page.view()->model()->rowCount(), 0);
        QCOMPARE(QDir::currentPath(), c.tmp.path() + "/w/F1");

        // An empty tree searches like any other: nothing found.
        h.dialogs.expectMessage(tree::messages::searchFinished, Dialogs::Style::Ok);
        page.searchDown();
        QVERIFY(h.dialogs.verifyDone());
    }

    void aDriveWithoutMediumLeavesDriveDirAndTreeAsTheyWere()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        // This adds a drive the page can be pointed at, so the test can check that switching to it
        // is refused without any box.
        h.volumes->append(Volume{"/media/u/GONE", "GONE", "/dev/sdz1", "vfat", true, false});
        TreeDriver page(h);
        page.open();
        // Selecting D1 first means that a rebuild, which would drop the selection, shows up in the
        // checks below.
        page.typeSearch(utf8("資料文書"));
        page.searchDown();

        page.drive1()->setDrive("/media/u/GONE");
        QCOMPARE(page.drive1()->drive(), QStringLiteral("/"));
        QCOMPARE(page.dir1()->path(), c.root());
        QCOMPARE(page.selectedText(), c.document1()); // not rebuilt: the selection stays
        QVERIFY(h.dialogs.shown().isEmpty());
    }

    void searchStepsInCreationOrderBothWaysAndStartsOverAfterTheEnd()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);
        page.open();
        // 資料 matches F1, D1 and F1's document only; the root's path, F2 and F2's document do not
        // contain it.
        page.typeSearch(utf8("資料"));

        // Downwards, F1's child comes after D1: creation order, not the order on the screen.
        for (const QString &expected : {c.folder1(), c.document1(), c.inFolder1()}) {
            page.searchDown();
            QCOMPARE(page.selectedText(), expected);
            QCOMPARE(page.text6()->text(), expected);
        }
        // Past the last match, the search reports the end and clears the selection but leaves
        // Text6 on the last node found. The press after that starts again from the first created
        // node.
        h.dialogs.expectMessage(tree::messages::searchFinished, Dialogs::Style::Ok);
        page.searchDown();
        QVERIFY(h.dialogs.verifyDone());
        QCOMPARE(page.selectedText(), QString());
        QCOMPARE(page.text6()->text(), c.inFolder1());
        page.searchDown();
        QCOMPARE(page.selectedText(), c.folder1());

        // Upwards from no selection starts with the last node created.
        h.dialogs.expectMessage(tree::messages::searchFinished, Dialogs::Style::Ok);
        // From F1, nothing created earlier matches, since the root does not. So this press reports
        // the end and clears the selection, and the loop then starts from the last match created.
        page.searchUp();
        QVERIFY(h.dialogs.verifyDone());
        for (const QString &expected : {c.inFolder1(), c.document1(), c.folder1()}) {
            page.searchUp();
            QCOMPARE(page.selectedText(), expected);
        }
    }

    void onlyTheSelectedNodeMatchingFindsNothingThenFindsItAgain()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);
        page.open();
        page.typeSearch(utf8("フォルダ2"));
        page.searchDown();
        QCOMPARE(page.selectedText(), c.folder2());

        // Starting from F2, the only match, the search first runs off the end and clears the
        // selection. Only the press after that finds F2 again.
        h.dialogs.expectMessage(tree::messages::searchFinished, Dialogs::Style::Ok);
        page.searchDown();
        QVERIFY(h.dialogs.verifyDone());
        QCOMPARE(page.selectedText(), QString());
        page.searchDown();
        QCOMPARE(page.selectedText(), c.folder2());
    }

    void emptySearchTextStepsToTheNextNode()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);
        page.open();

        // An empty search text matches every node, so each press moves one node in creation order:
        // root, F1, D1, and then back up to F1.
        page.searchDown();
        QCOMPARE(page.selectedText(), c.root());
        page.searchDown();
        QCOMPARE(page.selectedText(), c.folder1());
        page.searchDown();
        QCOMPARE(page.selectedText(), c.document1());
        page.searchUp();
        QCOMPARE(page.selectedText(), c.folder1());

        // A node the user clicks is where the next search starts.
        page.clickNode(c.inFolder1());
        page.searchDown();
        // The node created after F1's document is F2's document. F2 itself was created before F1's
        // document, so it is passed over.
        QCOMPARE(page.selectedText(), c.inFolder2());
        QVERIFY(h.dialogs.shown().isEmpty());
    }

    void editingTheSearchTextEmptiesTheResultAndOpeningItThenComplains()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);
        page.open();

        // Text6 is still empty before any search, so opening the result only brings up the
        // message.
        h.dialogs.expectMessage(tree::messages::nothingFoundYet, Dialogs::Style::Ok);
        page.openResult();
        QVERIFY(h.dialogs.verifyDone());

        page.typeSearch(utf8("資料文書"));
        page.searchDown();
        QCOMPARE(page.text6()->text(), c.document1());
        // A single backspace in Text1 is enough to empty the result box.
        QTest::keyClick(page.text1(), Qt::Key_Backspace);
        QCOMPARE(page.text6()->text(), QString());

        h.dialogs.expectMessage(tree::messages::nothingFoundYet, Dialogs::Style::Ok);
        page.openResult();
        QVERIFY(h.dialogs.verifyDone());
        QVERIFY(h.shell.requests.isEmpty());
    }

    void theResultOpensDocumentsFoldersAndTheRootWithTheDriveRootAsWorkingFolder()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);
        page.open();

        const struct
        {
            QString search;
        } cases[] = {
            {utf8("資料文書")},
            {utf8("フォルダ2")},
        };
        // Each case selects one node and opens it: a document by its path, and F2 by its folder
        // rather than its management file.
        for (const auto &k : cases) {
            page.typeSearch(k.search);
            page.searchDown();
            page.openResult();
        }
        // Searching up from F2 for the root's path reaches the root, the first node created. F1's
        // and F2's texts hold paths under the temporary folder, not the index folder.
        page.typeSearch(c.root());
        page.searchUp();
        QCOMPARE(page.text6()->text(), c.root());
        page.openResult();
        // Every request gets / as its working folder.
        const QList<RecordingShellOpener::Request> expected = {
            {"/doc/D1.txt", "/"}, {c.tmp.path() + "/w/F2", "/"}, {c.root(), "/"}};
        QCOMPARE(h.shell.requests, expected);

        // A result the user typed is opened by its text.
        h.shell.requests.clear();
        page.text6()->setText(utf8("手入力(/typed/a.txt)"));
        page.openResult();
        QCOMPARE(h.shell.requests, QList<RecordingShellOpener::Request>({{"/typed/a.txt", "/"}}));

        // The result of an earlier tree stays and can still be opened after a rebuild.
        h.shell.requests.clear();
        page.typeSearch(utf8("中の2"));
        page.searchDown();
        page.open();
        QCOMPARE(page.text6()->text(), c.inFolder2());
        page.openResult();
        // The document path is opened as written in F2's management file, not joined to the
        // temporary folder.
        QCOMPARE(h.shell.requests, QList<RecordingShellOpener::Request>({{"/w/F2/b.txt", "/"}}));
        QVERIFY(h.dialogs.shown().isEmpty());
    }

    void nodeClicksOpenOnlyDocumentsEachTime()
    {
        TreeCatalogue c;
        QDir::setCurrent(c.root());
        WindowHarness h;
        TreeDriver page(h);
        page.open();
        // A marker in Text6 shows that node clicks never write to the result box.
        page.text6()->setText(QStringLiteral("kept"));

        // Clicks on the root and on a folder only select; neither reaches the opener.
        page.clickNode(c.root());
        page.clickNode(c.folder1());
        QVERIFY(h.shell.requests.isEmpty());
        QCOMPARE(page.selectedText(), c.folder1());

        page.clickNode(c.document1());
        // A second click on the document that is already selected opens it again.
        page.clickNode(c.document1());
        page.clickNode(c.inFolder2());
        const QList<RecordingShellOpener::Request> expected = {
            {"/doc/D1.txt", "/"}, {"/doc/D1.txt", "/"}, {"/w/F2/b.txt", "/"}};
        QCOMPARE(h.shell.requests, expected);
        QCOMPARE(page.text6()->text(), QStringLiteral("kept"));

        // A search selecting a document opens nothing by itself.
        h.shell.requests.clear();
        page.typeSearch(utf8("資料文書"));
        page.searchUp();
        QCOMPARE(page.selectedText(), c.document1());
        QVERIFY(h.shell.requests.isEmpty());
    }

    void textsHoldingParenthesesOpenTheirNodesOwnPath()
    {
        TempFolder tmp;
        // Both the path and the summary hold parentheses, so the node text has three pairs. The
        // second entry links to /f_index.htm, a management file at the drive root.
        tmp.write("idx/f_index.htm", fiveLineHeader() + entryBlock("/d (1).txt", "memo (2)") +
                                         entryBlock("/f_index.htm", "top") + closingLine());
        QDir::setCurrent(tmp.path() + "/idx");
        WindowHarness h;
        TreeDriver page(h);
        page.open();

        page.typeSearch(QStringLiteral("memo"));
        page.searchDown();
        QCOMPARE(page.text6()->text(), QStringLiteral("memo (2)(/d (1).txt)"));
        page.openResult();
        page.clickNode(QStringLiteral("memo (2)(/d (1).txt)"));
        // A folder link to a drive root's management file opens the drive root.
        page.typeSearch(QStringLiteral("top()"));
        page.searchDown();
        page.openResult();
        const QList<RecordingShellOpener::Request> expected = {
            {"/d (1).txt", "/"}, {"/d (1).txt", "/"}, {"/", "/"}};
        QCOMPARE(h.shell.requests, expected);
    }

    void theResultShowsTheFoundSummaryFirstAndItsWholeTextAsTip()
    {
        // A summary that looks like markup, and a path far longer than the box.
        const QByteArray path =
            "/projects/2024/" + QByteArray("very-long-folder-name/").repeated(12) + "plan.txt";
        TempFolder tmp;
        tmp.write("idx/f_index.htm",
                  fiveLineHeader() + entryBlock(path, "<i>plan</i> & notes") + closingLine());
        QDir::setCurrent(tmp.path() + "/idx");
        WindowHarness h;
        TreeDriver page(h);
        page.open();

        page.typeSearch(QStringLiteral("notes"));
        page.searchDown();
        // The summary stays as written, with its markup characters included.
        const QString whole = QStringLiteral("<i>plan</i> & notes(") + QString::fromLatin1(path) + ")";
        QCOMPARE(page.text6()->text(), whole);
        // The box shows the text from its start: the summary, not the end of the path. (It scrolls
        // to its cursor when painted.)
        QLineEdit *box = page.text6();
        QVERIFY(!box->grab().isNull());
        // A point just inside the left edge must map to position 0, and one just inside the right
        // edge must map to somewhere in the first half of the text.
        const int middle = box->height() / 2;
        QCOMPARE(box->cursorPositionAt(QPoint(box->contentsRect().left() + 6, middle)), 0);
        QVERIFY(box->cursorPositionAt(QPoint(box->contentsRect().right() - 6, middle)) < whole.size() / 2);
        // The tip is read as rendered HTML, and its plain text must still show <i> literally, so
        // the page has to escape the summary's markup in the tip.
        QTextDocument tip;
        tip.setHtml(box->toolTip());
        QCOMPARE(tip.toPlainText(), whole);

        // It names the item to open as before.
        page.openResult();
        QCOMPARE(h.shell.requests, QList<RecordingShellOpener::Request>({{QString::fromLatin1(path), "/"}}));
        QTest::keyClick(page.text1(), Qt::Key_Backspace);
        // Emptying the result box also drops its tip.
        QCOMPARE(box->toolTip(), QString());
    }

    void theResultOpensTheNodeFoundAmongNodesOfOneText()
    {
        // A summary holding "%!" is cut there: two documents whose nodes read alike.
        TempFolder tmp;
        // Both nodes read twin, so only the node found, not its text, tells the two documents
        // apart.
        tmp.write("idx/f_index.htm", fiveLineHeader() + entryBlock("/one.txt", "twin%!Mone") +
                                         entryBlock("/two.txt", "twin%!Mtwo") + closingLine());
        QDir::setCurrent(tmp.path() + "/idx");
        WindowHarness h;
        TreeDriver page(h);
        page.open();

        page.typeSearch(QStringLiteral("twin"));
        page.searchDown();
        // The first press finds one.txt's node and the second finds two.txt's. Each open goes to
        // the node found, even though the texts are equal.
        page.openResult();
        page.searchDown();
        QCOMPARE(page.text6()->text(), QStringLiteral("twin"));
        page.openResult();
        // Another tree knows nothing of the node found: the text names the first node reading so.
        page.open();
        QCOMPARE(page.text6()->text(), QStringLiteral("twin"));
        page.openResult();
        QCOMPARE(h.shell.requests, (QList<RecordingShellOpener::Request>{
                                       {"/one.txt", "/"}, {"/two.txt", "/"}, {"/one.txt", "/"}}));
    }

    void nodeTextsWiderThanTheViewScrollSidewaysAndShowTheirWholeTextOnHover()
    {
        TreeCatalogue c;
        // Thirteen characters repeated twenty times give a 260-character summary, under a path
        // eight folders deep, so this one node is far wider than the view.
        const QByteArray longSummary = QByteArray("long-summary-").repeated(20);
        c.tmp.write("w/F2/f_index.htm",
                    fiveLineHeader() + entryBlock("/w/F2/b.txt", sjisOf("中の2")) +
                        entryBlock("/w/F2/" + QByteArray("deep/").repeated(8) + "c.txt", longSummary) +
                        closingLine());
        QDir::setCurrent(c.root());
        WindowHarness h;
        // A wide window keeps the short texts well inside the view, so only the long node can
        // force scrolling.
        h.window().resize(1600, 800);
        TreeDriver page(h);

        // Short node texts: the column fills the view, nothing to scroll.
        page.open();
        QVERIFY(page.chooseFolder(c.tmp.path() + "/w/F1"));
        QCOMPARE(page.view()->horizontalScrollBar()->maximum(), 0);
        // With only short texts, the single column is stretched to at least the viewport width.
        QVERIFY(page.view()->header()->sectionSize(0) >= page.view()->viewport()->width());

        QVERIFY(page.chooseFolder(c.root()));
        QTreeView *view = page.view();
        const QModelIndex longNode = page.nodeWithText(QString::fromLatin1(longSummary) + "(/w/F2/" +
                                                       QString("deep/").repeated(8) + "c.txt)");
        QVERIFY(longNode.isValid());
        const QModelIndex shortNode = page.nodeWithText(c.inFolder2());
        view->scrollTo(longNode);
        QVERIFY(view->horizontalScrollBar()->maximum() > 0);

        // Cut off at the right edge: its whole text on hover; a node that fits shows none.
        QCOMPARE(tipShownOver(view, shortNode), QString());
        QCOMPARE(tipShownOver(view, longNode), longNode.data().toString());

        // Scrolled to the end, the longest text ends inside the view.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        const QRect shown = view->visualRect(longNode);
        // After scrolling, the node's left edge plus its full width must fit in the viewport,
        // which means the column is as wide as the longest text.
        QVERIFY2(shown.left() + view->sizeHintForIndex(longNode).width() <= view->viewport()->width(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(shown.left())
                                .arg(view->sizeHintForIndex(longNode).width())
                                .arg(view->viewport()->width())));
        QVERIFY(h.dialogs.shown().isEmpty());
    }
};

QTEST_MAIN(TreePageTest)
#include "test_tree_page.moc"
