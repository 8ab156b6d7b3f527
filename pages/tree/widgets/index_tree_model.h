#pragma once

#include "pages/tree/index_tree.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

namespace kanameda {

class TreeImages;

// Presents an index tree to a QTreeView without an item per node: rows are looked up in the
// tree's child runs, so a tree of a million nodes costs the view nothing until it is shown. Nodes
// have no tooltip of their own: the window's full-text tips show a node text the view cuts off.
class IndexTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit IndexTreeModel(const TreeImages &images, QObject *parent = nullptr);

    const tree::IndexTree &tree() const { return m_tree; }
    // Replaces the tree; every node with children starts expanded.
    void setTree(tree::IndexTree tree);
    void clear();

    QModelIndex indexOfNode(qsizetype node) const;
    // -1 for an invalid index.
    qsizetype nodeOf(const QModelIndex &index) const;

    // Which image a folder or root node shows; the view reports its expansions here.
    void setExpanded(const QModelIndex &index, bool expanded);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    tree::IndexTree m_tree;
    std::vector<bool> m_expanded;
    QIcon m_closed;
    QIcon m_open;
    QIcon m_leaf;
};

} // namespace kanameda
