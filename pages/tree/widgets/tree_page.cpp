#include "pages/tree/widgets/tree_page.h"

#include "catalogue/drives.h"
#include "catalogue/management_file.h"
#include "catalogue/program_location.h"
#include "controls/background_walk.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"
#include "controls/shell_opener.h"
#include "pages/tree/index_tree.h"
#include "pages/tree/node_widths.h"
#include "pages/tree/tree_search.h"
#include "pages/tree/widgets/index_tree_model.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace kanameda {

TreePage::TreePage(PageContext &context, QWidget *parent) : WorkingPage(parent), m_context(context)
{
    buildControls();
    connectControls();
}

void TreePage::buildControls()
{
    m_drive = makeNamed<DriveList>(QStringLiteral("Drive1"), this, m_context.drives);
    m_folder = m_context.makeDirList(QStringLiteral("Dir1"), this);
    m_drive->setDrive(m_context.drives.driveOf(m_folder->path()));

    m_model = new IndexTreeModel(m_context.treeImages, this);
    m_treeView = makeNamed<QTreeView>(QStringLiteral("TreeView1"), this);
    m_treeView->setModel(m_model);
    m_treeView->setHeaderHidden(true);
    m_treeView->setUniformRowHeights(true);
    m_treeView->setRootIsDecorated(true);
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The one column fills the view and grows past it for the widest node text: the tree scrolls
    // sideways rather than cutting node texts off (see fitWidestNodes()).
    m_treeView->header()->setStretchLastSection(true);
    m_narrowestColumn = m_treeView->header()->minimumSectionSize();

    m_searchHeading = makeNamed<QLabel>(QStringLiteral("Label12"), this, QStringLiteral("検索項目"));
    m_searchText = makeNamed<QLineEdit>(QStringLiteral("Text1"), this);
    m_searchDown = makeNamed<QPushButton>(QStringLiteral("Command22"), this, QStringLiteral("検索↓"));
    m_searchUp = makeNamed<QPushButton>(QStringLiteral("Command25"), this, QStringLiteral("検索↑"));
    m_resultHeading = makeNamed<QLabel>(QStringLiteral("Label13"), this, QStringLiteral("検索結果"));
    m_result = makeNamed<QLineEdit>(QStringLiteral("Text6"), this);
    m_openResult = makeNamed<QPushButton>(QStringLiteral("Command24"), this, QStringLiteral("検索ﾌｧｲﾙ実行"));

    // Screen readers announce the boxes by their headings; the tree has none of its own.
    m_searchHeading->setBuddy(m_searchText);
    m_resultHeading->setBuddy(m_result);
    m_treeView->setAccessibleName(QStringLiteral("インデックス・ツリー"));

    auto *pickers = new QVBoxLayout;
    pickers->addLayout(m_drive->withHeading());
    pickers->addWidget(m_folder, 1);

    auto *search = new QGridLayout;
    search->addWidget(m_searchHeading, 0, 0);
    search->addWidget(m_searchText, 0, 1);
    search->addWidget(m_searchDown, 0, 2);
    search->addWidget(m_searchUp, 0, 3);
    // The result is a whole path: it gets the full width, its button the row below.
    search->addWidget(m_resultHeading, 1, 0);
    search->addWidget(m_result, 1, 1, 1, 3);
    search->addWidget(m_openResult, 2, 2, 1, 2);
    search->setColumnStretch(1, 1);

    m_progress = new WalkProgressPanel(QStringLiteral("TreeProgress"), this);
    m_build = new BackgroundWalk(m_progress, this);
    connect(m_build, &BackgroundWalk::runningChanged, this, &WorkingPage::busyChanged);

    auto *treeSide = new QVBoxLayout;
    treeSide->addWidget(m_progress);
    treeSide->addWidget(m_treeView, 1);
    treeSide->addLayout(search);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pickers, 1);
    layout->addLayout(treeSide, 2);
}

void TreePage::connectControls()
{
    chainDriveToDirs(*m_drive, {m_folder}, m_context.location);
    connect(m_folder, &DirList::pathChanged, this, [this] { buildTree(); });
    connect(m_searchText, &QLineEdit::textChanged, m_result, &QLineEdit::clear);
    // The result's whole text as its tooltip, as written (a text that looks like markup included).
    connect(m_result, &QLineEdit::textChanged, m_result, [this](const QString &text) {
        m_result->setToolTip(text.isEmpty() ? QString()
                                            : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    });
    connect(m_searchDown, &QPushButton::clicked, this, [this] { searchDown(); });
    connect(m_searchUp, &QPushButton::clicked, this, [this] { searchUp(); });
    connect(m_openResult, &QPushButton::clicked, this, [this] { openResult(); });
    connect(m_treeView, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { openClickedNode(index); });
    connect(m_treeView, &QTreeView::expanded, m_model,
            [this](const QModelIndex &index) { m_model->setExpanded(index, true); });
    connect(m_treeView, &QTreeView::collapsed, m_model,
            [this](const QModelIndex &index) { m_model->setExpanded(index, false); });
}

void TreePage::load()
{
    buildTree();
}

bool TreePage::isBuilding() const
{
    return m_build->isRunning();
}

bool TreePage::showEntry(const EntryPlace &place)
{
    m_pendingEntry = PendingEntry{place.managementFile, place.target};
    // Moving the folder list (Dir1) builds the tree; when it stays where it is, the tree is built
    // afresh all the same.
    const bool moved = m_folder->path() != QDir::cleanPath(place.folder) && m_folder->setPath(place.folder);
    if (!moved)
        buildTree();
    return true;
}

// The tree of the folder chosen in the folder list (Dir1), built in the background: the window
// stays responsive, shows how far the build has come once it takes a while, and a cancel leaves the
// tree as it was. Its management files are looked for on the drive the folder lies on, which
// becomes the program's current drive, so drive-less paths found in the tree open there.
void TreePage::buildTree()
{
    const QString folder = m_folder->path();
    const QString drive = m_context.drives.driveOf(folder);
    if (const Outcome root = tree::checkRoot(folder); !root.ok()) {
        m_pendingEntry.reset();
        m_build->cancel();
        showTree({}, {});
        m_context.dialogs.report(root);
        return;
    }
    m_build->start([this, folder, drive](web::WalkProgress &progress) -> std::function<void()> {
        auto built =
            std::make_shared<Result<tree::IndexTree>>(tree::buildIndexTree(folder, drive, {0, &progress}));
        std::vector<qsizetype> widest =
            built->ok() ? tree::widestNodeOfEachDepth(**built) : std::vector<qsizetype>();
        return [this, folder, drive, built, widest = std::move(widest)] {
            showBuiltTree(folder, drive, std::move(*built), widest);
        };
    });
}

void TreePage::showBuiltTree(const QString &folder, const QString &drive, Result<tree::IndexTree> built,
                             const std::vector<qsizetype> &widest)
{
    const std::optional<PendingEntry> pending = std::exchange(m_pendingEntry, std::nullopt);
    if (!built.ok()) {
        showTree({}, {});
        m_context.dialogs.report(built.outcome());
        return;
    }
    m_context.location.setCurrent(drive, folder);
    const qsizetype last = built->size() - 1;
    showTree(std::move(*built), widest);
    m_treeView->scrollTo(m_model->indexOfNode(last));
    if (pending)
        selectNode(tree::findEntryNode(m_model->tree(), pending->managementFile, pending->target));
}

// The node found last belongs to the tree shown: a new one forgets it (Text6 keeps its text). Every
// node with children starts expanded.
void TreePage::showTree(tree::IndexTree tree, const std::vector<qsizetype> &widest)
{
    m_foundNode = -1;
    m_model->setTree(std::move(tree));
    expandNodesWithChildren();
    fitWidestNodes(widest);
}

// Measuring every node would take long for a big tree; the widest node text of each depth, as
// counted in the background, is measured instead, at its depth's indentation, with a margin for
// what counting columns misjudges. The column is never narrower than the view.
void TreePage::fitWidestNodes(const std::vector<qsizetype> &widest)
{
    const int indentation = m_treeView->indentation();
    const int decorated = m_treeView->rootIsDecorated() ? 1 : 0;
    int width = 0;
    for (size_t depth = 0; depth < widest.size(); ++depth) {
        const QModelIndex index = m_model->indexOfNode(widest[depth]);
        if (index.isValid())
            width = std::max(width, indentation * (int(depth) + decorated) +
                                        m_treeView->sizeHintForIndex(index).width());
    }
    if (width > 0)
        width += 2 * m_treeView->fontMetrics().averageCharWidth();
    m_treeView->header()->setMinimumSectionSize(std::max(m_narrowestColumn, width));
}

// Right after a reset the view only notes each expansion and lays the rows out once, later.
// expandAll() would instead visit every row through persistent indexes, which takes seconds for a
// tree of a million nodes.
void TreePage::expandNodesWithChildren()
{
    const tree::IndexTree &tree = m_model->tree();
    for (qsizetype node = 0; node < tree.size(); ++node) {
        if (tree.childCount(node) > 0)
            m_treeView->expand(m_model->indexOfNode(node));
    }
}

qsizetype TreePage::selectedNode() const
{
    const QModelIndexList selected = m_treeView->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : m_model->nodeOf(selected.first());
}

void TreePage::searchDown()
{
    showFound(tree::searchDown(m_model->tree().texts(), selectedNode(), m_searchText->text()));
}

void TreePage::searchUp()
{
    showFound(tree::searchUp(m_model->tree().texts(), selectedNode(), m_searchText->text()));
}

// Selects the node found and shows its text; when nothing was found the selection goes, so the
// next search in the same direction starts over from that end.
void TreePage::showFound(qsizetype node)
{
    if (node < 0) {
        m_treeView->selectionModel()->clear();
        m_context.dialogs.messageBox(tree::messages::searchFinished, Dialogs::Style::Ok);
        return;
    }
    selectNode(node);
}

// Selects the node, brings it into view and shows its text as the search result.
void TreePage::selectNode(qsizetype node)
{
    if (node < 0)
        return;
    const QModelIndex index = m_model->indexOfNode(node);
    m_treeView->setCurrentIndex(index);
    m_treeView->scrollTo(index);
    // The text whole, for it names the item Command24 opens; shown from its start, the summary,
    // rather than from its end.
    m_result->setText(m_model->tree().text(node));
    m_result->setCursorPosition(0);
    m_foundNode = node;
}

void TreePage::openResult()
{
    const QString result = m_result->text();
    if (result.isEmpty()) {
        m_context.dialogs.messageBox(tree::messages::nothingFoundYet, Dialogs::Style::Ok);
        return;
    }
    // The node found, when the text is still its text: nodes of one text (cut short at "%!") may
    // lead to different paths. Otherwise the text names the item (typed, or left by another tree).
    const tree::IndexTree &tree = m_model->tree();
    const bool found = m_foundNode >= 0 && m_foundNode < tree.size() && tree.text(m_foundNode) == result;
    openItem(tree::resolveItemPath(
        found ? tree::pathOfNode(tree, m_foundNode) : tree::pathOfResult(tree, result), m_context.location));
}

// Only document nodes open on a click; the root and folder nodes are merely selected.
void TreePage::openClickedNode(const QModelIndex &index)
{
    const qsizetype node = m_model->nodeOf(index);
    if (node < 0 || m_model->tree().kind(node) != tree::NodeKind::Document)
        return;
    openItem(tree::resolveItemPath(tree::pathOfNode(m_model->tree(), node), m_context.location));
}

void TreePage::openItem(const QString &path)
{
    m_context.shell.open(path, m_drive->drive());
}

} // namespace kanameda
