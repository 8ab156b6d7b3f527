#include "app/main_window.h"

#include "app/about_page.h"
#include "app/help_window.h"
#include "app/resources_init.h"
#include "app/tree_images.h"
#include "app/twips.h"
#include "catalogue/drives.h"
#include "catalogue/program_location.h"
#include "controls/accessible_names.h"
#include "controls/column_fit.h"
#include "controls/full_text_tips.h"
#include "controls/page_context.h"
#include "controls/remembered_places.h"
#include "controls/working_page.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace kanameda {

namespace {

constexpr int designWidthTwips = 7410;
constexpr int designHeightTwips = 7425;
constexpr int pageLeftTwips = 200;
constexpr int pageTopTwips = 60;
constexpr int pageWidthMarginTwips = 370;
constexpr int pageHeightMarginTwips = 170;

// A window counts as on a screen when this much of its top, where its title bar is grabbed, lies
// on one.
constexpr QSize reachableCorner(100, 40);

bool reachableOnAScreen(const QRect &place)
{
    const QRect top(place.topLeft(), reachableCorner.boundedTo(place.size()));
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&top](const QScreen *screen) { return screen->availableGeometry().contains(top); });
}

// The client area under the menu bar; tells the window when it changes size.
class ClientArea : public QWidget
{
public:
    explicit ClientArea(std::function<void()> onResize, QWidget *parent)
        : QWidget(parent), m_onResize(std::move(onResize))
    {
        setObjectName(QStringLiteral("clientArea"));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_onResize();
    }

private:
    std::function<void()> m_onResize;
};

} // namespace

class MainWindow::Private
{
public:
    Private(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> ownDrives,
            const QString &settingsFile)
        : drives(std::move(ownDrives)), location(*drives, QDir::currentPath()),
          treeImages(QDir::currentPath()),
          places(settingsFile), context{dialogs, shell, *drives, location, treeImages, places}
    {
    }

    std::unique_ptr<Drives> drives;
    ProgramLocation location;
    FolderTreeImages treeImages;
    RememberedPlaces places;
    PageContext context;

    QWidget *client = nullptr;
    QLabel *startHint = nullptr;  // shown until the first page is chosen
    QList<WorkingPage *> pages;   // in menu order
    QList<QAction *> pageActions; // the pages' menu choices, in the same order
    AboutPage *about = nullptr;
    HelpWindow *help = nullptr;
};

MainWindow::MainWindow(Dialogs &dialogs, ShellOpener &shell, QWidget *parent)
    : MainWindow(dialogs, shell, std::make_unique<Drives>(), parent)
{
}

MainWindow::MainWindow(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> drives, QWidget *parent)
    : MainWindow(dialogs, shell, std::move(drives), workingPages(), RememberedPlaces::defaultFile(), parent)
{
}

MainWindow::MainWindow(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> drives,
                       const QList<PageRow> &pages, const QString &settingsFile, QWidget *parent)
    : QMainWindow(parent), d(std::make_unique<Private>(dialogs, shell, std::move(drives), settingsFile))
{
    ensureResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("カナメダ　ver0.99"));
    setWindowIcon(QIcon(QStringLiteral(":/images/kanameda.png")));

    d->client = new ClientArea([this] { layoutPages(); }, this);
    setCentralWidget(d->client);
    addStartHint();

    menuBar()->setObjectName(QStringLiteral("menuBar"));
    for (const PageRow &row : pages)
        addWorkingPage(row);

    d->about = new AboutPage(d->client);
    d->about->hide();
    d->help = new HelpWindow(this);
    d->help->hide();
    addHelpMenu();

    nameControlsByHeadings(this);
    showFullTextOnHover(d->client);

    placeWindow();
    layoutPages();
}

MainWindow::~MainWindow()
{
    rememberPlaces();
    d->places.save();
}

void MainWindow::placeWindow()
{
    if (const std::optional<QRect> saved = d->places.windowPlace(); saved && reachableOnAScreen(*saved)) {
        setGeometry(*saved);
        return;
    }
    // The design size, widened until every page's table shows all its columns, as far as the screen
    // allows; the frame the window system puts around the window stays on the screen too.
    QSize size = twipsToPixels(designWidthTwips, designHeightTwips, *this);
    const QRect margins =
        twipsToPixels(pageLeftTwips, pageTopTwips, pageWidthMarginTwips, pageHeightMarginTwips, *this);
    QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QScreen *where = screen()) {
        winId(); // the window system's window, which knows the frame it gets
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        room = where->availableGeometry().size().shrunkBy(frame);
    }
    const int pageHeight = size.height() - menuBar()->sizeHint().height() - margins.height();
    const int designPageWidth = size.width() - margins.width();
    for (WorkingPage *page : std::as_const(d->pages))
        size.setWidth(std::max(
            size.width(), margins.width() + pageWidthShowingEveryColumn(*page, pageHeight, designPageWidth,
                                                                        room.width() - margins.width())));
    resize(size.boundedTo(room));
    centreOnScreen();
}

// The window's place, for the next start (the directory lists keep theirs as they move).
void MainWindow::rememberPlaces()
{
    d->places.setWindowPlace(isMaximized() || isFullScreen() ? normalGeometry() : geometry());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutPages();
    if (isVisible())
        rememberPlaces();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (isVisible())
        rememberPlaces();
}

// The page, hidden until chosen, and its menu action: a choice shows the page, then runs its loading
// step (again, when it is already shown).
void MainWindow::addWorkingPage(const PageRow &row)
{
    WorkingPage *page = row.make(d->context, d->client);
    page->setObjectName(row.frameName);
    page->hide();
    d->pages.append(page);

    auto *action = new QAction(row.caption, this);
    action->setObjectName(row.actionName);
    connect(action, &QAction::triggered, this, [this, page] {
        showWorkingPage(page);
        page->load();
        Q_EMIT pageLoaded(page->objectName());
    });
    menuBar()->addAction(action);
    d->pageActions.append(action);
    connect(page, &WorkingPage::busyChanged, this,
            [this, page](bool busy) { enableOtherPageActions(page, !busy); });
    connect(page, &WorkingPage::entryToShow, this,
            [this, page](const EntryPlace &place) { showEntryElsewhere(page, place); });
}

// An entry one page found, shown on the first other page that shows entries (the tree).
void MainWindow::showEntryElsewhere(const WorkingPage *from, const EntryPlace &place)
{
    for (WorkingPage *page : std::as_const(d->pages)) {
        if (page != from && page->showEntry(place)) {
            showWorkingPage(page);
            Q_EMIT pageLoaded(page->objectName());
            return;
        }
    }
}

// A busy page keeps its own menu choice (the tree, to build afresh); the others wait.
void MainWindow::enableOtherPageActions(const WorkingPage *busyPage, bool enabled)
{
    for (qsizetype i = 0; i < d->pages.size(); ++i) {
        if (d->pages[i] != busyPage)
            d->pageActions[i]->setEnabled(enabled);
    }
}

void MainWindow::addHelpMenu()
{
    QMenu *helpMenu = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    helpMenu->setObjectName(QStringLiteral("h_i"));
    helpMenu->menuAction()->setObjectName(QStringLiteral("h_i_menu"));
    auto *useHelp = new QAction(QStringLiteral("使用方法について"), this);
    useHelp->setObjectName(QStringLiteral("use_help"));
    useHelp->setShortcut(QKeySequence::HelpContents);
    connect(useHelp, &QAction::triggered, d->help, &HelpWindow::showContents);
    helpMenu->addAction(useHelp);
    auto *aboutAction = new QAction(QStringLiteral("カナメダについて"), this);
    aboutAction->setObjectName(QStringLiteral("about_p_m"));
    connect(aboutAction, &QAction::triggered, this, [this] {
        d->about->show();
        d->about->raise();
    });
    helpMenu->addAction(aboutAction);
}

// No page shows until one is chosen: one quiet line says where to begin.
void MainWindow::addStartHint()
{
    d->startHint = new QLabel(QStringLiteral("メニューからページを選んでください"), d->client);
    d->startHint->setObjectName(QStringLiteral("startHint"));
    d->startHint->setAlignment(Qt::AlignCenter);
    d->startHint->setWordWrap(true);
    QPalette quiet = d->startHint->palette();
    quiet.setColor(QPalette::WindowText, quiet.color(QPalette::PlaceholderText));
    d->startHint->setPalette(quiet);
}

void MainWindow::showWorkingPage(WorkingPage *page)
{
    d->startHint->hide();
    for (WorkingPage *other : std::as_const(d->pages)) {
        if (other != page)
            other->hide();
    }
    page->show();
    // The About page, when open, stays drawn above the working page.
    if (d->about->isVisible())
        d->about->raise();
}

void MainWindow::layoutPages()
{
    const QSize area = d->client->size();
    const QRect origin =
        twipsToPixels(pageLeftTwips, pageTopTwips, pageWidthMarginTwips, pageHeightMarginTwips, *this);
    const int width = std::max(0, area.width() - origin.width());
    const int height = std::max(0, area.height() - origin.height());
    for (WorkingPage *page : std::as_const(d->pages))
        page->setGeometry(origin.x(), origin.y(), width, height);
    d->startHint->setGeometry(d->client->rect());
    d->about->move(origin.topLeft());
}

void MainWindow::centreOnScreen()
{
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect available = where->availableGeometry();
    const QSize outer = frameGeometry().size().expandedTo(size());
    move(available.x() + (available.width() - outer.width()) / 2,
         available.y() + (available.height() - outer.height()) / 2);
}

} // namespace kanameda
