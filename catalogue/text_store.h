#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace kanameda {

// Texts in blocks that never move once made: adding a text copies only that text, however large
// the store has grown, so a million texts make no million allocations and no copy of what is
// stored already. A place is the block's number in the high bits and the offset in the low ones;
// a text longer than a block gets a block of its own.
class TextStore
{
public:
    static constexpr int offsetBits = 16;

    // Stores a followed by b, side by side in one block; returns where they begin.
    quint32 add(QStringView a, QStringView b = {});
    QStringView view(quint32 start, qsizetype length) const
    {
        const QString &block = m_blocks[size_t(start >> offsetBits)];
        return QStringView(block).sliced(start & ((1u << offsetBits) - 1), length);
    }
    // Gives back what the last block does not use.
    void squeeze();

private:
    std::vector<QString> m_blocks;
};

} // namespace kanameda
