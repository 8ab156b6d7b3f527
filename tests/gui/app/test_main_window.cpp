// The main window: its start state, the menu choosing pages, the About page, the layout on resize
// and the help window.
#include "app/tree_images.h"
#include "controls/working_page.h"
#include "fixtures/fixtures.h"
#include "support/window_harness.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// The seven pages chosen from the menu bar. Frame6, the About page, is left out because it keeps
// its own size, and the layout test checks only these.
const QStringList workingFrames = {
    QStringLiteral("Frame1"), QStringLiteral("Frame2"), QStringLiteral("Frame3"), QStringLiteral("Frame4"),
    QStringLiteral("Frame5"), QStringLiteral("Frame7"), QStringLiteral("Frame8")};
// The order here is the order visibleFrames reports in, so every expected list names Frame6 last.
const QStringList allFrames = workingFrames + QStringList{QStringLiteral("Frame6")};

// Looks up each frame by name on every call and keeps those shown now, in allFrames order. Right
// after start the result is empty; with About over the Reordering page it is {"Frame4", "Frame6"}.
QStringList visibleFrames(WindowHarness &h)
{
    QStringList visible;
    for (const QString &name : allFrames) {
        if (h.find<QWidget>(name)->isVisible())
            visible.append(name);
    }
    return visible;
}

// Integer division truncates. At 96 dpi, 7410 twips give 711360 / 1440 = 494 and 7425 give 495,
// the "design" row of layoutFollowsClientArea.
int px(int twips, int dpi)
{
    return twips * dpi / 1440;
}

// A page of a kind the program does not have, counting how often it is loaded.
class CountingPage : public WorkingPage
{
    Q_OBJECT
public:
    CountingPage(PageContext &, QWidget *parent) : WorkingPage(parent) {}
    // Counts each call, so the test can tell that choosing the page already shown loads it a
    // second time.
    void load() override { ++loads; }
    int loads = 0;
};

} // namespace

// The slots are declared here and defined below. QtTest runs them in the order they are declared.
class MainWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithCaptionMenusAndNoPage();
    void menuChoosesPages_data();
    void menuChoosesPages();
    void choosingShownPageLoadsItAgain();
    void aHintShowsUntilAPageIsChosen();
    void aPageAddedToTheTableShowsInTheMenuAndSwitchesLikeTheOthers();
    void everyControlOfEveryPageHasANameOfItsOwn();
    void aboutPageLiesAboveWorkingPage();
    void aboutPageContents();
    void layoutFollowsClientArea_data();
    void layoutFollowsClientArea();
    void helpOpensAtContentsWithoutModalBox();
    void treeImagesFromWorkingFolderOrBuiltIn();
};

// At start no frame shows, the height is the design height, and the width is at least the design
// width.
void MainWindowTest::startsWithCaptionMenusAndNoPage()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    MainWindow &w = h.window();
    QCOMPARE(w.windowTitle(), QStringLiteral("カナメダ　ver0.99"));
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(visibleFrames(h), QStringList());
    // The design size, wider where the screen lets the pages' tables show all their columns.
    QVERIFY(w.width() >= px(7410, w.logicalDpiX()));
    QCOMPARE(w.height(), px(7425, w.logicalDpiY()));
    // The frame's centre minus the centre of the available area. A Manhattan length of up to 4
    // allows for pixels lost to rounding when centring, so an offset of (1, 2) gives 3 and passes.
    const QPoint offCentre = w.frameGeometry().center() - w.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

    const QList<QPair<QString, QString>> bar = {
        {QStringLiteral("tree"), QStringLiteral("ツリー")},
        {QStringLiteral("toroku_tree"), QStringLiteral("登録")},
        {QStringLiteral("sakujyo"), QStringLiteral("削除")},
        {QStringLiteral("change_list"), QStringLiteral("入替")},
        {QStringLiteral("hojyo"), QStringLiteral("補助")},
        {QStringLiteral("tenken"), QStringLiteral("点検")},
        {QStringLiteral("kensaku"), QStringLiteral("検索")},
    };
    const QList<QAction *> barActions = w.menuBar()->actions();
    // Eight actions: the seven pages in menu order, then the Help menu's own action, which must
    // come last.
    QCOMPARE(barActions.size(), bar.size() + 1);
    for (int i = 0; i < bar.size(); ++i) {
        QCOMPARE(barActions[i]->objectName(), bar[i].first);
        QCOMPARE(barActions[i]->text(), bar[i].second);
    }
    auto *help = h.find<QMenu>(QStringLiteral("h_i"));
    QCOMPARE(barActions.last(), help->menuAction());
    QCOMPARE(help->title(), QStringLiteral("ヘルプ"));
    const QList<QAction *> helpItems = help->actions();
    // Help holds exactly two items, in this order. The About page is reached only through the
    // second one.
    QCOMPARE(helpItems.size(), 2);
    QCOMPARE(helpItems[0]->objectName(), QStringLiteral("use_help"));
    QCOMPARE(helpItems[0]->text(), QStringLiteral("使用方法について"));
    QCOMPARE(helpItems[1]->objectName(), QStringLiteral("about_p_m"));
    QCOMPARE(helpItems[1]->text(), QStringLiteral("カナメダについて"));
}

// Each row gives the names chosen in turn and the frames then visible, in allFrames order. The
// rows show that a page replaces the page before it, while About stays above any page until its
// O.K button is pressed.
void MainWindowTest::menuChoosesPages_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("visible");

    QTest::newRow("registration alone") << QStringList{"toroku_tree"} << QStringList{"Frame2"};
    QTest::newRow("each page hides the last")
        << QStringList{"tree", "toroku_tree", "sakujyo", "change_list", "hojyo"} << QStringList{"Frame5"};
    QTest::newRow("check page") << QStringList{"hojyo", "tenken"} << QStringList{"Frame7"};
    QTest::newRow("back to the first") << QStringList{"hojyo", "tree"} << QStringList{"Frame1"};
    QTest::newRow("search after the others")
        << QStringList{"tree", "hojyo", "kensaku"} << QStringList{"Frame8"};
    QTest::newRow("about alone") << QStringList{"about_p_m"} << QStringList{"Frame6"};
    QTest::newRow("page keeps about open")
        << QStringList{"about_p_m", "sakujyo"} << QStringList{"Frame3", "Frame6"};
    QTest::newRow("about over a page")
        << QStringList{"change_list", "about_p_m"} << QStringList{"Frame4", "Frame6"};
    QTest::newRow("about, page, page")
        << QStringList{"about_p_m", "tree", "hojyo"} << QStringList{"Frame5", "Frame6"};
    QTest::newRow("about twice") << QStringList{"about_p_m", "about_p_m"} << QStringList{"Frame6"};
    QTest::newRow("O.K closes about only")
        << QStringList{"toroku_tree", "about_p_m", "Command20"} << QStringList{"Frame2"};
    QTest::newRow("help leaves pages") << QStringList{"sakujyo", "use_help"} << QStringList{"Frame3"};
}

void MainWindowTest::menuChoosesPages()
{
    QFETCH(QStringList, choices);
    QFETCH(QStringList, visible);

    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    // Command20 is About's O.K push button, not an action, so it is clicked with the mouse. Every
    // other name is triggered as a menu action.
    for (const QString &choice : choices) {
        if (choice == QStringLiteral("Command20"))
            QTest::mouseClick(h.find<QPushButton>(choice), Qt::LeftButton);
        else
            h.trigger(choice);
    }
    QCOMPARE(visibleFrames(h), visible);
}

void MainWindowTest::aHintShowsUntilAPageIsChosen()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    auto *hint = h.find<QLabel>(QStringLiteral("startHint"));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("メニューからページを選んでください"));
    // The hint is centred: its rectangle holds the centre of its parent.
    QVERIFY(hint->geometry().contains(hint->parentWidget()->rect().center()));
    // The About page opens above it; a page takes its place for good.
    h.trigger(QStringLiteral("about_p_m"));
    QVERIFY(hint->isVisible());
    h.trigger(QStringLiteral("hojyo"));
    QVERIFY(!hint->isVisible());
    h.trigger(QStringLiteral("kensaku"));
    QVERIFY(!hint->isVisible());
}

void MainWindowTest::choosingShownPageLoadsItAgain()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    // pageLoaded carries the frame's name as its first argument. Choosing About must not emit it.
    QSignalSpy loaded(&h.window(), &MainWindow::pageLoaded);
    h.trigger(QStringLiteral("sakujyo"));
    h.trigger(QStringLiteral("sakujyo"));
    h.trigger(QStringLiteral("about_p_m"));
    h.trigger(QStringLiteral("tree"));
    // Three loads: Frame3 twice, because choosing the shown page loads it again, then Frame1.
    // About adds none.
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("Frame3"));
    QCOMPARE(loaded.at(1).at(0).toString(), QStringLiteral("Frame3"));
    QCOMPARE(loaded.at(2).at(0).toString(), QStringLiteral("Frame1"));
    // About stays open above Frame1.
    QCOMPARE(visibleFrames(h), (QStringList{"Frame1", "Frame6"}));
}

void MainWindowTest::aPageAddedToTheTableShowsInTheMenuAndSwitchesLikeTheOthers()
{
    // The row gives the frame's object name, the action's object name, the menu text and the
    // factory that builds the page.
    const PageRow extra{QStringLiteral("Frame9"), QStringLiteral("tsuika"), QStringLiteral("追加"),
                        makePage<CountingPage>};
    // The extra row goes at the end of the usual page table.
    WindowHarness h(workingPages() << extra);
    h.dialogs.tolerateUnscripted();
    auto *page = h.find<CountingPage>(QStringLiteral("Frame9"));
    QVERIFY(!page->isVisible());

    // Its action follows the other pages' and comes before the Help menu.
    const QList<QAction *> bar = h.window().menuBar()->actions();
    // The new action sits at index others, just after the table's own pages, and Help's action at
    // others + 1.
    const qsizetype others = workingPages().size();
    QCOMPARE(bar.size(), others + 2);
    QCOMPARE(bar.at(others)->objectName(), QStringLiteral("tsuika"));
    QCOMPARE(bar.at(others)->text(), QStringLiteral("追加"));
    QCOMPARE(bar.at(others + 1), h.find<QMenu>(QStringLiteral("h_i"))->menuAction());

    QSignalSpy loaded(&h.window(), &MainWindow::pageLoaded);
    h.trigger(QStringLiteral("toroku_tree"));
    h.trigger(QStringLiteral("tsuika"));
    QVERIFY(page->isVisible());
    QVERIFY(!h.find<QWidget>(QStringLiteral("Frame2"))->isVisible());
    QCOMPARE(page->loads, 1);
    QCOMPARE(loaded.last().at(0).toString(), QStringLiteral("Frame9"));
    // The added page gets the same geometry as a built-in page, so the layout code treats every
    // row of the table alike.
    QCOMPARE(page->geometry(), h.find<QWidget>(QStringLiteral("Frame2"))->geometry());

    h.trigger(QStringLiteral("tsuika"));
    QCOMPARE(page->loads, 2);
    h.trigger(QStringLiteral("hojyo"));
    QVERIFY(!page->isVisible());
    QCOMPARE(visibleFrames(h), QStringList{"Frame5"});
}

void MainWindowTest::aboutPageLiesAboveWorkingPage()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    h.trigger(QStringLiteral("about_p_m"));
    h.trigger(QStringLiteral("toroku_tree"));
    QWidget *about = h.find<QWidget>(QStringLiteral("Frame6"));
    QWidget *page = h.find<QWidget>(QStringLiteral("Frame2"));
    // Sharing a parent is what makes their sibling order decide which one is drawn on top.
    QCOMPARE(about->parentWidget(), page->parentWidget());
    const QObjectList siblings = about->parentWidget()->children();
    // Later siblings are drawn above earlier ones.
    QVERIFY(siblings.indexOf(about) > siblings.indexOf(page));
    QCOMPARE(about->pos(), page->pos());
    // At About's centre the page is not the child found, so About covers it there.
    QCOMPARE(about->parentWidget()->childAt(about->geometry().center()) == page, false);
}

void MainWindowTest::aboutPageContents()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    auto *about = h.find<QGroupBox>(QStringLiteral("Frame6"));
    QCOMPARE(about->title(), QStringLiteral("カナメダ"));
    const int dpiX = about->logicalDpiX();
    const int dpiY = about->logicalDpiY();
    // At 96 dpi this is 469 x 181 pixels: 7035 * 96 / 1440 = 469 and 2715 * 96 / 1440 = 181.
    QCOMPARE(about->size(), QSize(px(7035, dpiX), px(2715, dpiY)));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(about->autoFillBackground());
    QCOMPARE(h.find<QLabel>(QStringLiteral("Label38"))->text(), QStringLiteral("カナメダ version 0.99"));
    QVERIFY(!h.find<QLabel>(QStringLiteral("Label28"))->text().isEmpty());
    QVERIFY(!h.find<QLabel>(QStringLiteral("Label10"))->text().isEmpty());
    QVERIFY(!h.find<QLabel>(QStringLiteral("Picture2"))->pixmap().isNull());
    QCOMPARE(h.find<QFrame>(QStringLiteral("Line1"))->frameShape(), QFrame::HLine);
    QCOMPARE(h.find<QPushButton>(QStringLiteral("Command20"))->text(), QStringLiteral("O.K"));

    // The About page keeps its size whatever the window does.
    const QSize before = about->size();
    // Doubling the window must leave About's fixed size alone.
    h.window().resize(h.window().size() * 2);
    QCOMPARE(about->size(), before);
}

void MainWindowTest::layoutFollowsClientArea_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("design") << QSize(494, 495);
    QTest::newRow("wide") << QSize(1200, 500);
    QTest::newRow("tall") << QSize(500, 1000);
    // Smaller than the margins, so the frames' width and height must clamp to zero rather than go
    // negative.
    QTest::newRow("tiny") << QSize(10, 10);
    QTest::newRow("margin only") << QSize(30, 60);
}

void MainWindowTest::layoutFollowsClientArea()
{
    QFETCH(QSize, windowSize);
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    // Opens a page first so that frames have been laid out and shown before the resize.
    h.trigger(QStringLiteral("hojyo"));
    h.window().resize(windowSize);
    QWidget *client = h.window().centralWidget();
    QVERIFY(client);
    const int dpiX = h.window().logicalDpiX();
    const int dpiY = h.window().logicalDpiY();
    const QSize area = client->size();
    for (const QString &name : workingFrames) {
        const QRect g = h.find<QWidget>(name)->geometry();
        // At 96 dpi the frames sit at (13, 4), and they are 24 pixels narrower and 11 pixels
        // shorter than the client area. A client area 494 wide gives frames 470 wide; one only 10
        // wide gives 0.
        QCOMPARE(g.topLeft(), QPoint(px(200, dpiX), px(60, dpiY)));
        QCOMPARE(g.width(), std::max(0, area.width() - px(370, dpiX)));
        QCOMPARE(g.height(), std::max(0, area.height() - px(170, dpiY)));
        QVERIFY(g.width() >= 0 && g.height() >= 0);
    }
    // Only About's position follows the margins; its size is checked in aboutPageContents.
    QCOMPARE(h.find<QWidget>(QStringLiteral("Frame6"))->pos(), QPoint(px(200, dpiX), px(60, dpiY)));
}

void MainWindowTest::helpOpensAtContentsWithoutModalBox()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    h.trigger(QStringLiteral("toroku_tree"));
    // Counting the boxes before and after shows that opening help brings up no message box.
    const qsizetype boxesBefore = h.dialogs.shown().size();
    h.trigger(QStringLiteral("use_help"));
    QCOMPARE(h.dialogs.shown().size(), boxesBefore);
    auto *help = h.find<QWidget>(QStringLiteral("helpWindow"));
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QCOMPARE(help->windowModality(), Qt::NonModal);
    auto *browser = help->findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
    QVERIFY(browser);
    const QString text = browser->toPlainText();
    // The help text must name each of these five pages. The Check and Search pages are not looked
    // for.
    for (const QString &page : {QStringLiteral("ツリー"), QStringLiteral("登録"), QStringLiteral("削除"),
                                QStringLiteral("入替"), QStringLiteral("補助")})
        QVERIFY2(text.contains(page), qPrintable(page));
    QCOMPARE(visibleFrames(h), QStringList{QStringLiteral("Frame2")});
}

void MainWindowTest::treeImagesFromWorkingFolderOrBuiltIn()
{
    TempFolder folder;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Only open.bmp is a readable picture in the folder. closed.bmp is absent, and leaf.bmp is
    // written below as non-image bytes.
    QVERIFY(picture.save(folder.file(QStringLiteral("open.bmp")), "BMP"));
    // Not a picture at all: the built-in one stands in.
    folder.write(QStringLiteral("leaf.bmp"), QByteArray("not a bitmap"));

    const FolderTreeImages images(folder.path());
    // fromFolder is true only for a key whose file in the folder loaded as an image.
    QVERIFY(images.fromFolder(QStringLiteral("open")));
    QVERIFY(!images.fromFolder(QStringLiteral("closed")));
    QVERIFY(!images.fromFolder(QStringLiteral("leaf")));
    // Every key still gives an image, from the folder or built in, so a missing or broken file
    // never leaves a tree node blank.
    for (const QString &key : {QStringLiteral("open"), QStringLiteral("closed"), QStringLiteral("leaf")})
        QVERIFY2(!images.image(key).isNull(), qPrintable(key));
    // The red centre pixel shows that the folder's picture, not the built-in one, was used for
    // "open".
    QCOMPARE(images.image(QStringLiteral("open")).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

// The macro needs only the class declaration above it, so the last slot can be defined after it.
QTEST_MAIN(MainWindowTest)
// Controls are found, and their folders remembered, by name: two pages naming a control alike
// would mix them up.
void MainWindowTest::everyControlOfEveryPageHasANameOfItsOwn()
{
    WindowHarness h;
    h.dialogs.tolerateUnscripted();
    // Matches names like Dir1, Frame6, Label20 or List10: a capital letter, then letters, then
    // digits. Names such as startHint, h_i and helpBrowser are not counted.
    static const QRegularExpression controlName(QStringLiteral("^[A-Z][A-Za-z]*[0-9]+$"));
    QHash<QString, int> uses;
    // findChildren searches every descendant, so controls on hidden pages are counted too.
    for (const QObject *object : h.window().findChildren<QObject *>()) {
        if (controlName.match(object->objectName()).hasMatch())
            ++uses[object->objectName()];
    }
    QStringList shared;
    // Label20 is a pair by design: the headings of the Reordering page's two folders.
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        if (it.value() > 1 && it.key() != QStringLiteral("Label20"))
            shared.append(it.key());
    }
    // Dir1 must have been seen, so an empty search cannot pass the check below by finding nothing.
    QVERIFY(uses.contains(QStringLiteral("Dir1")));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1Char(' '))));
}

#include "test_main_window.moc"
