#pragma once

#include <QString>
#include <QStringView>

#include <optional>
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
    // Stores a run of texts side by side in one block, with one copy: the text at offset k of
    // run then begins at the returned place + k. Empty when the run is longer than a block holds
    // (or no further block can be told apart): its texts are then to be added one by one.
    std::optional<quint32> addRun(QStringView run);
    QStringView view(quint32 start, qsizetype length) const
    {
        const QString &block = m_blocks[size_t(start >> offsetBits)];
        return QStringView(block).sliced(start & ((1u << offsetBits) - 1), length);
    }
    // Gives back what the last block does not use.
    void squeeze();

private:
    static constexpr qsizetype blockSize = qsizetype(1) << offsetBits;
    // Makes a new block when the last one has no room for `length` more characters or its
    // offsets are used up; false when places can tell no further block apart.
    bool makeRoom(qsizetype length);

    std::vector<QString> m_blocks;
};

} // namespace kanameda
