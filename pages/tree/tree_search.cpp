#include "pages/tree/tree_search.h"

#include "catalogue/paths.h"
#include "catalogue/program_location.h"
#include "pages/tree/index_tree.h"

#include <QStringMatcher>

namespace kanameda::tree {

qsizetype searchDown(const QStringList &texts, qsizetype selected, const QString &needle)
{
    const qsizetype from = selected < 0 ? 0 : selected + 1;
    if (needle.isEmpty())
        return from < texts.size() ? from : -1;
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    for (qsizetype i = from; i < texts.size(); ++i) {
        if (matcher.indexIn(texts.at(i)) >= 0)
            return i;
    }
    return -1;
}

qsizetype searchUp(const QStringList &texts, qsizetype selected, const QString &needle)
{
    const qsizetype from = selected < 0 ? texts.size() - 1 : selected - 1;
    if (needle.isEmpty())
        return from;
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    for (qsizetype i = from; i >= 0; --i) {
        if (matcher.indexIn(texts.at(i)) >= 0)
            return i;
    }
    return -1;
}

ItemPath pathOfNodeText(const QString &text)
{
    if (!text.contains(u'('))
        return {text, false};
    QString path = text;
    qsizetype open;
    while ((open = path.indexOf(u'(')) >= 0) {
        path = path.sliced(open + 1);
        path.chop(1);
    }
    return {path, true};
}

ItemPath pathOfNode(const IndexTree &tree, qsizetype node)
{
    return {tree.path(node), tree.kind(node) != NodeKind::Root};
}

ItemPath pathOfResult(const IndexTree &tree, const QString &text)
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
