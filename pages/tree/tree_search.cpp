/*
 * Turns index-tree nodes and search-result texts into paths to open, and finds the node made for
 * an entry of a management file. pathOfResult uses the first node whose text equals the result and
 * parses the text only when no node has it. findEntryNode searches the children of the management
 * file's node first, then the whole tree. resolveItemPath places a drive-less path on the current
 * drive.
 */
#include "pages/tree/tree_search.h"

#include "catalogue/link_line.h"
#include "catalogue/paths.h"
#include "catalogue/program_location.h"
#include "pages/tree/index_tree.h"

namespace kanameda::tree {

ItemPath pathOfNodeText(QStringView text)
{
    if (!text.contains(u'('))
        return {text.toString(), false};
    QStringView path = text;
    qsizetype open;
    // Each round keeps what follows the first "(" and drops the last character: "a(b(c))" becomes
    // "b(c))", then "b(c)", then "c)", then "c".
    while ((open = path.indexOf(u'(')) >= 0) {
        path = path.sliced(open + 1);
        // A text ending in "(" leaves an empty view, and chop is skipped, so the result is an
        // empty drive-less path.
        if (!path.isEmpty())
            path.chop(1);
    }
    return {path.toString(), true};
}

ItemPath pathOfNode(const IndexTree &tree, qsizetype node)
{
    // Only the root node carries an absolute path; every other node's path is drive-less.
    return {tree.path(node), tree.kind(node) != NodeKind::Root};
}

ItemPath pathOfResult(const IndexTree &tree, QStringView text)
{
    const qsizetype node = tree.findText(text);
    return node >= 0 ? pathOfNode(tree, node) : pathOfNodeText(text);
}

namespace {

// The first node among count nodes from first whose path is path and that passes `accept`.
template <typename Accept>
qsizetype firstNodeWithPath(const IndexTree &tree, qsizetype first, qsizetype count, QStringView path,
                            Accept accept)
{
    // Callers pass first as 1 for a whole-tree search, so the root node is never a match there.
    for (qsizetype node = first; node < first + count; ++node) {
        if (accept(node) && tree.path(node) == path)
            return node;
    }
    return -1;
}

} // namespace

qsizetype findEntryNode(const IndexTree &tree, QStringView managementFile, QStringView target)
{
    if (tree.isEmpty())
        return -1;
    const QStringView path = LinkLine::treePathOf(target);
    const auto any = [](qsizetype) { return true; };
    qsizetype fileNode = 0;
    // When the walk visited this management file first, its node is the root (node 0). Otherwise
    // it is the first folder node with the file's tree path, or -1, which leaves only the
    // whole-tree search.
    if (tree.visited().value(0) != managementFile) {
        fileNode = firstNodeWithPath(tree, 1, tree.size() - 1, LinkLine::treePathOf(managementFile),
                                     [&](qsizetype node) { return tree.kind(node) == NodeKind::Folder; });
    }
    if (fileNode >= 0 && tree.childCount(fileNode) > 0) {
        const qsizetype child =
            firstNodeWithPath(tree, tree.firstChild(fileNode), tree.childCount(fileNode), path, any);
        if (child >= 0)
            return child;
    }
    return firstNodeWithPath(tree, 1, tree.size() - 1, path, any);
}

QString resolveItemPath(const ItemPath &item, const ProgramLocation &location)
{
    if (!item.driveless)
        return item.path;
    // An empty drive-less path stands for the drive root, so the drive alone is returned.
    if (item.path.isEmpty())
        return location.currentDrive();
    return paths::resolveOnDrive(location.currentDrive(), item.path);
}

} // namespace kanameda::tree
