#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace kanameda {

// Texts in blocks that never move once made: adding a text copies only that text, however large
// the store has grown, so a million texts make no million allocations and no copy of what is
// stored already. A place is the block's number in the high bits and the offset in the low ones;
// a text longer than a block gets a block of its own.
//
// The blocks are cut from regions mapped from the system. Once the store has outgrown its first
// region, each further one is aligned to, and asks for, the system's huge pages where it offers
// them: a store of a hundred megabytes is then made present in a few dozen steps rather than some
// twenty-five thousand page faults. Pages never written take no memory.
class TextStore
{
public:
    static constexpr int offsetBits = 16;

    TextStore() = default;
    TextStore(const TextStore &other);
    TextStore &operator=(const TextStore &other);
    TextStore(TextStore &&other) noexcept { swap(other); }
    TextStore &operator=(TextStore &&other) noexcept
    {
        TextStore gone(std::move(*this)); // what this held goes when `gone` does
        swap(other);
        return *this;
    }
    ~TextStore() = default;

    // Stores a followed by b, side by side in one block; returns where they begin.
    quint32 add(QStringView a, QStringView b = {});
    // Stores a run of texts side by side in one block, with one copy: the text at offset k of
    // run then begins at the returned place + k. Empty when the run is longer than a block holds
    // (or no further block can be told apart): its texts are then to be added one by one.
    std::optional<quint32> addRun(QStringView run);
    QStringView view(quint32 start, qsizetype length) const
    {
        const Block &block = m_blocks[size_t(start >> offsetBits)];
        return QStringView(block.data + (start & ((1u << offsetBits) - 1)), length);
    }
    // Nothing to give back: what the blocks do not use was never written, so it takes no memory.
    void squeeze() {}

private:
    static constexpr qsizetype blockSize = qsizetype(1) << offsetBits;

    struct Block
    {
        char16_t *data = nullptr;
        qsizetype size = 0;
        qsizetype capacity = 0;
    };
    // Memory mapped from the system, given back when it goes.
    class Region
    {
    public:
        Region(void *data, size_t bytes) : m_data(data), m_bytes(bytes) {}
        Region(Region &&other) noexcept : m_data(std::exchange(other.m_data, nullptr)), m_bytes(other.m_bytes)
        {
        }
        Region &operator=(Region &&other) noexcept
        {
            std::swap(m_data, other.m_data);
            std::swap(m_bytes, other.m_bytes);
            return *this;
        }
        ~Region();

    private:
        void *m_data;
        size_t m_bytes;
    };

    // Makes a new block when the last one has no room for `length` more characters or its
    // offsets are used up; false when places can tell no further block apart.
    bool makeRoom(qsizetype length);
    // A new block of at least `capacity` characters at the end; false when none can be made.
    bool newBlock(qsizetype capacity);
    quint32 append(QStringView a, QStringView b);
    void swap(TextStore &other) noexcept
    {
        m_blocks.swap(other.m_blocks);
        m_regions.swap(other.m_regions);
        std::swap(m_free, other.m_free);
        std::swap(m_freeLeft, other.m_freeLeft);
    }

    std::vector<Block> m_blocks;
    std::vector<Region> m_regions;
    char16_t *m_free = nullptr; // the rest of the last region
    qsizetype m_freeLeft = 0;   // characters
};

} // namespace kanameda
