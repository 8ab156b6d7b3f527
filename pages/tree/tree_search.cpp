#include "pages/tree/tree_search.h"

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
    while ((open = path.indexOf(u'(')) >= 0) {
        path = path.sliced(open + 1);
        if (!path.isEmpty())
            path.chop(1);
    }
    return {path.toString(), true};
}

ItemPath pathOfNode(const IndexTree &tree, qsizetype node)
{
    return {tree.path(node), tree.kind(node) != NodeKind::Root};
}

ItemPath pathOfResult(const IndexTree &tree, QStringView text)
{
    const qsizetype node = tree.findText(text);
    return node >= 0 ? pathOfNode(tree, node) : pathOfNodeText(text);
}

QString resolveItemPath(const ItemPath &item, const ProgramLocation &location)
{
    if (!item.driveless)
        return item.path;
    if (item.path.isEmpty())
        return location.currentDrive();
    return paths::resolveOnDrive(location.currentDrive(), item.path);
}

} // namespace kanameda::tree
