#include "app/main_window.h"

#include "app/about_page.h"
#include "app/accessible_names.h"
#include "app/app_context.h"
#include "app/help_window.h"
#include "app/resources_init.h"
#include "app/tree_images.h"
#include "app/twips.h"
#include "catalogue/drives.h"
#include "catalogue/program_location.h"
#include "pages/auxiliary/widgets/auxiliary_page.h"
#include "pages/check/widgets/check_page.h"
#include "pages/deletion/widgets/deletion_page.h"
#include "pages/registration/widgets/registration_page.h"
#include "pages/reordering/widgets/reordering_page.h"
#include "pages/tree/widgets/tree_page.h"

#include <QAction>
#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>

#include <functional>

namespace kanameda {

namespace {

constexpr int designWidthTwips = 7410;
constexpr int designHeightTwips = 7425;
constexpr int pageLeftTwips = 200;
constexpr int pageTopTwips = 60;
constexpr int pageWidthMarginTwips = 370;
constexpr int pageHeightMarginTwips = 170;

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
    Private(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> ownDrives)
        : drives(std::move(ownDrives)), location(*drives, QDir::currentPath()),
          treeImages(QDir::currentPath()), context{dialogs, shell, *drives, location, treeImages}
    {
    }

    std::unique_ptr<Drives> drives;
    ProgramLocation location;
    FolderTreeImages treeImages;
    AppContext context;

    QWidget *client = nullptr;
    QList<QWidget *> workingPages; // Frame1 … Frame5, Frame7
    AboutPage *about = nullptr;
    HelpWindow *help = nullptr;
};

MainWindow::MainWindow(Dialogs &dialogs, ShellOpener &shell, QWidget *parent)
    : MainWindow(dialogs, shell, std::make_unique<Drives>(), parent)
{
}

MainWindow::MainWindow(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> drives, QWidget *parent)
    : QMainWindow(parent), d(std::make_unique<Private>(dialogs, shell, std::move(drives)))
{
    ensureResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("カナメダ　ver0.99"));
    setWindowIcon(QIcon(QStringLiteral(":/images/kanameda.png")));

    d->client = new ClientArea([this] { layoutPages(); }, this);
    setCentralWidget(d->client);

    auto *tree = new TreePage(d->context, d->client);
    auto *registration = new RegistrationPage(d->context, d->client);
    auto *deletion = new DeletionPage(d->context, d->client);
    auto *reordering = new ReorderingPage(d->context, d->client);
    auto *auxiliary = new AuxiliaryPage(d->context, d->client);
    auto *check = new CheckPage(d->context, d->client);
    d->workingPages = {tree, registration, deletion, reordering, auxiliary, check};
    const QStringList frameNames = {QStringLiteral("Frame1"), QStringLiteral("Frame2"),
                                    QStringLiteral("Frame3"), QStringLiteral("Frame4"),
                                    QStringLiteral("Frame5"), QStringLiteral("Frame7")};
    for (int i = 0; i < d->workingPages.size(); ++i) {
        d->workingPages[i]->setObjectName(frameNames[i]);
        d->workingPages[i]->hide();
    }

    d->about = new AboutPage(d->client);
    d->about->hide();
    d->help = new HelpWindow(this);
    d->help->hide();

    // A menu choice shows its page, then runs the page's loading step (again, when already shown).
    QList<QAction *> otherPageActions;
    auto addPageAction = [this, &otherPageActions](const QString &name, const QString &caption, auto *page) {
        auto *action = new QAction(caption, this);
        if (name != QStringLiteral("tree"))
            otherPageActions.append(action);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, page] {
            showWorkingPage(page);
            page->load();
            Q_EMIT pageLoaded(page->objectName());
        });
        menuBar()->addAction(action);
    };
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    addPageAction(QStringLiteral("tree"), QStringLiteral("ツリー"), tree);
    addPageAction(QStringLiteral("toroku_tree"), QStringLiteral("登録"), registration);
    addPageAction(QStringLiteral("sakujyo"), QStringLiteral("削除"), deletion);
    addPageAction(QStringLiteral("change_list"), QStringLiteral("入替"), reordering);
    addPageAction(QStringLiteral("hojyo"), QStringLiteral("補助"), auxiliary);
    addPageAction(QStringLiteral("tenken"), QStringLiteral("点検"), check);
    // While a tree is built in the background the other pages wait: they could change the files
    // it reads. The tree's own menu choice stays, to build afresh.
    connect(tree, &TreePage::buildingChanged, this, [otherPageActions](bool building) {
        for (QAction *action : otherPageActions)
            action->setEnabled(!building);
    });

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

    nameControlsByHeadings(this);

    resize(twipsToPixels(designWidthTwips, designHeightTwips, *this));
    centreOnScreen();
    layoutPages();
}

MainWindow::~MainWindow() = default;

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutPages();
}

void MainWindow::showWorkingPage(QWidget *page)
{
    for (QWidget *other : std::as_const(d->workingPages)) {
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
    for (QWidget *page : std::as_const(d->workingPages))
        page->setGeometry(origin.x(), origin.y(), width, height);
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
