#pragma once

#include "pages/tree/index_tree.h"

#include <QFrame>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kanameda {

struct AppContext;
class DirList;
class DriveList;
class IndexTreeModel;
class BackgroundWalk;
class WalkProgressPanel;

// The tree page (Frame1): the catalogue reachable from one folder's management file as a tree,
// searched downwards and upwards, with the item found or a clicked document opened by the shell.
class TreePage : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool building READ isBuilding NOTIFY buildingChanged)
public:
    explicit TreePage(AppContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown).
    void load();

    // Whether a tree is being built in the background.
    bool isBuilding() const;

    // Builds the tree of folder and selects the node of one entry of a management file it reads
    // (see tree::findEntryNode()).
    void showEntry(const QString &folder, const QString &managementFile, const QString &target);

Q_SIGNALS:
    void buildingChanged(bool building);

private:
    void buildTree();
    void showBuiltTree(const QString &folder, const QString &drive, std::optional<tree::IndexTree> built,
                       const QString &unreadable);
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

    AppContext &m_context;
    DriveList *m_drive1 = nullptr;
    DirList *m_dir1 = nullptr;
    QTreeView *m_treeView1 = nullptr;
    IndexTreeModel *m_model = nullptr;
    QLabel *m_label12 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QPushButton *m_command22 = nullptr;
    QPushButton *m_command25 = nullptr;
    QLabel *m_label13 = nullptr;
    QLineEdit *m_text6 = nullptr;
    QPushButton *m_command24 = nullptr;
    WalkProgressPanel *m_progress = nullptr;
    BackgroundWalk *m_build = nullptr;
};

} // namespace kanameda
