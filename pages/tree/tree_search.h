#pragma once

#include "pages/tree/index_tree.h"

#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <QStringView>

namespace kanameda {
class ProgramLocation;
}

// Stepping through the node texts of an index tree, and what a node text opens.
namespace kanameda::tree {

namespace messages {
inline const QString searchFinished = QStringLiteral("最後まで検索が完了しました。");
inline const QString nothingFoundYet = QStringLiteral("ﾌｧｲﾙが検索されてません。");
} // namespace messages

// The first node after `selected` (from the first node when selected is -1) whose text contains
// needle, compared exactly; -1 when none does. The selected node itself is never tested.
// Texts: anything with size() and at(i) giving the i-th node text (a QStringList, IndexTree::Texts).
template <typename Texts> qsizetype searchDown(const Texts &texts, qsizetype selected, const QString &needle)
{
    const qsizetype from = selected < 0 ? 0 : selected + 1;
    if (needle.isEmpty())
        return from < texts.size() ? from : -1;
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    for (qsizetype i = from; i < texts.size(); ++i) {
        if (matcher.indexIn(QStringView(texts.at(i))) >= 0)
            return i;
    }
    return -1;
}

// The nearest node before `selected` (from the last node when selected is -1) whose text contains
// needle; -1 when none does.
template <typename Texts> qsizetype searchUp(const Texts &texts, qsizetype selected, const QString &needle)
{
    const qsizetype from = selected < 0 ? texts.size() - 1 : selected - 1;
    if (needle.isEmpty())
        return from;
    const QStringMatcher matcher(needle, Qt::CaseSensitive);
    for (qsizetype i = from; i >= 0; --i) {
        if (matcher.indexIn(QStringView(texts.at(i))) >= 0)
            return i;
    }
    return -1;
}

// A path to open: absolute (the root folder, or a text without "(") or drive-less (a link's path,
// empty for the root folder of a drive).
struct ItemPath
{
    QString path;
    bool driveless = false;
    friend bool operator==(const ItemPath &, const ItemPath &) = default;
};

// The path in a node text by the text alone: a text without "(" is itself the (absolute) path;
// otherwise, while the text holds "(", it is replaced by what follows its first "(" less its last
// character, which gives the path of "summary(path)" when neither part holds "(".
ItemPath pathOfNodeText(QStringView text);

// The path of a result text: the node's own path when the text is that of a node of tree (the
// first such node), so that a summary or path holding "(" still opens the right item; otherwise
// the path by the text alone.
ItemPath pathOfResult(const IndexTree &tree, QStringView text);
ItemPath pathOfNode(const IndexTree &tree, qsizetype node);

// The node made for an entry of a management file the tree read: its link's node among the
// children of the node that led to that file (the root for the first file), or else the first node
// of that link anywhere; -1 when there is none. managementFile is the file as the walk names it
// (IndexTree::visited()), target the entry's link target.
qsizetype findEntryNode(const IndexTree &tree, QStringView managementFile, QStringView target);

// The path handed to the shell: a drive-less path lies on the current drive (an empty one is the
// drive root itself). A backslash is an ordinary character of a file name here and is kept.
QString resolveItemPath(const ItemPath &item, const ProgramLocation &location);

} // namespace kanameda::tree
