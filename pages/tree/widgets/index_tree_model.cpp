/*
 * Serves an IndexTree to Qt item views without an item per node. Each index stores its node number
 * as its internal id. A parent's rows are offsets into its run of children starting at firstChild,
 * and the single top-level row is node 0. setTree resets the model and rebuilds one expansion flag
 * per node. The view's expand and collapse reports reach setExpanded, and data() reads those flags
 * to pick the open or closed image.
 */
#include "pages/tree/widgets/index_tree_model.h"

#include "controls/page_context.h"

namespace kanameda {

IndexTreeModel::IndexTreeModel(const TreeImages &images, QObject *parent)
    : QAbstractItemModel(parent), m_closed(images.image(tree::closedImage)),
      m_open(images.image(tree::openImage)), m_leaf(images.image(tree::leafImage))
{
}

void IndexTreeModel::setTree(tree::IndexTree tree)
{
    beginResetModel();
    m_tree = std::move(tree);
    // The flags are sized to the node count before they are filled. They start true exactly for
    // nodes with children, matching the page expanding those nodes after the reset.
    m_expanded.assign(size_t(m_tree.size()), false);
    for (qsizetype node = 0; node < m_tree.size(); ++node)
        m_expanded[size_t(node)] = m_tree.childCount(node) > 0;
    endResetModel();
}

void IndexTreeModel::clear()
{
    setTree({});
}

QModelIndex IndexTreeModel::indexOfNode(qsizetype node) const
{
    if (node < 0 || node >= m_tree.size())
        return {};
    // The row comes from the tree's own row of the node under its parent, and the node number
    // rides along as the internal id.
    return createIndex(int(m_tree.row(node)), 0, quintptr(node));
}

qsizetype IndexTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? qsizetype(index.internalId()) : -1;
}

void IndexTreeModel::setExpanded(const QModelIndex &index, bool expanded)
{
    const qsizetype node = nodeOf(index);
    // An unchanged flag emits nothing, so the view does not repaint for a repeated report.
    if (node < 0 || m_expanded[size_t(node)] == expanded)
        return;
    m_expanded[size_t(node)] = expanded;
    Q_EMIT dataChanged(index, index, {Qt::DecorationRole});
}

QModelIndex IndexTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && !m_tree.isEmpty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
    const qsizetype node = nodeOf(parent);
    if (row >= m_tree.childCount(node))
        return {};
    // Children lie in one run, so row 2 under a parent whose firstChild is 40 is node 42.
    return createIndex(row, 0, quintptr(m_tree.firstChild(node) + row));
}

QModelIndex IndexTreeModel::parent(const QModelIndex &child) const
{
    const qsizetype node = nodeOf(child);
    if (node < 0)
        return {};
    // A parent number outside 0 to size()-1 gives the invalid index, which Qt reads as the top
    // level.
    return indexOfNode(m_tree.parent(node));
}

int IndexTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_tree.isEmpty() ? 0 : 1;
    if (parent.column() != 0)
        return 0;
    return int(m_tree.childCount(nodeOf(parent)));
}

int IndexTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool IndexTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant IndexTreeModel::data(const QModelIndex &index, int role) const
{
    const qsizetype node = nodeOf(index);
    if (node < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_tree.text(node);
    case Qt::DecorationRole:
        // Document nodes show the leaf image whatever their expansion flag says.
        if (m_tree.kind(node) == tree::NodeKind::Document)
            return m_leaf;
        return m_expanded[size_t(node)] ? m_open : m_closed;
    default:
        return {};
    }
}

} // namespace kanameda
