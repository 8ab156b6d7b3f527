#include "pages/tree/node_widths.h"

namespace kanameda::tree {

qsizetype textColumns(QStringView text)
{
    qsizetype columns = 0;
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (unit.isLowSurrogate())
            continue; // counted with its high surrogate
        const bool halfWidthForm = c >= 0xFF61 && c <= 0xFFDC;
        columns += (c >= 0x1100 && !halfWidthForm) || unit.isHighSurrogate() ? 2 : 1;
    }
    return columns;
}

std::vector<qint32> nodeDepths(const IndexTree &tree)
{
    // A node is created after its parent (the children of a node come from the management file
    // its link leads to, read after it was made).
    std::vector<qint32> depths(size_t(tree.size()), 0);
    for (qsizetype node = 1; node < tree.size(); ++node)
        depths[size_t(node)] = depths[size_t(tree.parent(node))] + 1;
    return depths;
}

std::vector<qsizetype> widestNodeOfEachDepth(const IndexTree &tree)
{
    const std::vector<qint32> depths = nodeDepths(tree);
    std::vector<qsizetype> widest;
    std::vector<qsizetype> columns;
    const IndexTree::Texts texts = tree.texts();
    for (qsizetype node = 0; node < tree.size(); ++node) {
        const size_t depth = size_t(depths[size_t(node)]);
        if (depth >= widest.size()) {
            widest.resize(depth + 1, -1);
            columns.resize(depth + 1, -1);
        }
        const qsizetype nodeColumns = textColumns(texts.at(node));
        if (nodeColumns > columns[depth]) {
            columns[depth] = nodeColumns;
            widest[depth] = node;
        }
    }
    return widest;
}

} // namespace kanameda::tree
