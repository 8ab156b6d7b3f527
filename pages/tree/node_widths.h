#pragma once

#include "pages/tree/index_tree.h"

#include <QStringView>

#include <vector>

// Which node texts of an index tree a view must measure to be wide enough for all of them.
namespace kanameda::tree {

// The columns a text takes in a fixed-pitch reading: two for a wide character (ideographs, kana,
// full-width forms and the like, a character of another plane), one for any other (half-width
// katakana among them). A generous reckoning: ambiguous characters count as wide.
qsizetype textColumns(QStringView text);

// Nesting depth of every node (the root 0), in node order.
std::vector<qint32> nodeDepths(const IndexTree &tree);

// For each depth of the tree, the node whose text takes the most columns (the first of equals):
// the few nodes whose measured widths bound the widths of all, each node being shown at its depth's
// indentation.
std::vector<qsizetype> widestNodeOfEachDepth(const IndexTree &tree);

} // namespace kanameda::tree
