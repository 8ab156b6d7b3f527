#pragma once

#include "controls/working_page.h"
#include "pages/tree/index_tree.h"

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kanameda {

struct PageContext;
class DirList;
class DriveList;
class IndexTreeModel;
class BackgroundWalk;
class WalkProgressPanel;

// The tree page (Frame1): the catalogue reachable from one folder's management file as a tree,
// searched downwards and upwards, with the item found or a clicked document opened by the shell.
class TreePage : public WorkingPage
{
    Q_OBJECT
    Q_PROPERTY(bool building READ isBuilding)
public:
    explicit TreePage(PageContext &context, QWidget *parent = nullptr);

    void load() override;

    // Whether a tree is being built in the background.
    bool isBuilding() const;

    // Builds the tree of the entry's folder and selects the entry's node (see tree::findEntryNode()).
    bool showEntry(const EntryPlace &place) override;

private:
    void buildControls();
    void connectControls();

    void buildTree();
    void showBuiltTree(const QString &folder, const QString &drive, Result<tree::IndexTree> built,
                       const std::vector<qsizetype> &widest);
    void showTree(tree::IndexTree tree, const std::vector<qsizetype> &widest);
    void fitWidestNodes(const std::vector<qsizetype> &widest);
    void expandNodesWithChildren();
    void searchDown();
    void searchUp();
    void showFound(qsizetype node);
    void openResult();
    void openClickedNode(const QModelIndex &index);
    void openItem(const QString &path);
    qsizetype selectedNode() const;
    void selectNode(qsizetype node);

    // The entry to select once the tree being built is shown.
    struct PendingEntry
    {
        QString managementFile;
        QString target;
    };
    std::optional<PendingEntry> m_pendingEntry;

    PageContext &m_context;
    DriveList *m_drive = nullptr;    // Drive1
    DirList *m_folder = nullptr;     // Dir1
    QTreeView *m_treeView = nullptr; // TreeView1
    IndexTreeModel *m_model = nullptr;
    QLabel *m_searchHeading = nullptr;   // Label12
    QLineEdit *m_searchText = nullptr;   // Text1
    QPushButton *m_searchDown = nullptr; // Command22
    QPushButton *m_searchUp = nullptr;   // Command25
    QLabel *m_resultHeading = nullptr;   // Label13
    QLineEdit *m_result = nullptr;       // Text6
    QPushButton *m_openResult = nullptr; // Command24
    WalkProgressPanel *m_progress = nullptr;
    BackgroundWalk *m_build = nullptr;
    int m_narrowestColumn = 0;  // the tree column's least width before any tree
    qsizetype m_foundNode = -1; // the node whose text the search put into Text6, in the tree shown
};

} // namespace kanameda
