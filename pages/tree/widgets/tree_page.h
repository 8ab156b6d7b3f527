#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace kanameda {

struct PageContext;
class DirList;
class DriveList;
class IndexTreeModel;

// The tree page (Frame1): the catalogue reachable from one folder's management file as a tree,
// searched downwards and upwards, with the item found or a clicked document opened by the shell.
class TreePage : public QFrame
{
    Q_OBJECT
public:
    explicit TreePage(PageContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown).
    void load();

private:
    void buildTree();
    void expandNodesWithChildren();
    void searchDown();
    void searchUp();
    void showFound(qsizetype node);
    void openResult();
    void openClickedNode(const QModelIndex &index);
    void openItem(const QString &path);
    qsizetype selectedNode() const;

    PageContext &m_context;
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
};

} // namespace kanameda
