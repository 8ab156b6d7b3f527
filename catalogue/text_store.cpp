#include "catalogue/text_store.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace kanameda {

namespace {

constexpr size_t hugePage = size_t(2) << 20;
constexpr size_t firstRegionBytes = size_t(256) << 10;

// `bytes` of fresh memory, aligned to a huge page and asking for them when `huge`; null when the
// system gives none.
void *mapRegion(size_t bytes, bool huge, size_t *mapped)
{
    if (!huge) {
        void *data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *mapped = bytes;
        return data == MAP_FAILED ? nullptr : data;
    }
    // Mapped with a huge page to spare, the ends cut away so that the region starts on one.
    const size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    void *wide =
        ::mmap(nullptr, rounded + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (wide == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(wide);
    const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
    if (aligned > start)
        ::munmap(wide, aligned - start);
    if (const size_t after = hugePage - (aligned - start); after > 0)
        ::munmap(reinterpret_cast<void *>(aligned + rounded), after);
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void *>(aligned), rounded, MADV_HUGEPAGE);
#endif
    *mapped = rounded;
    return reinterpret_cast<void *>(aligned);
}

} // namespace

TextStore::Region::~Region()
{
    if (m_data)
        ::munmap(m_data, m_bytes);
}

TextStore::TextStore(const TextStore &other)
{
    *this = other;
}

TextStore &TextStore::operator=(const TextStore &other)
{
    if (this == &other)
        return *this;
    TextStore copy;
    for (const Block &block : other.m_blocks) {
        // Each block again under its own number, with what it holds.
        if (!copy.newBlock(std::max<qsizetype>(block.size, 1)))
            throw std::bad_alloc();
        Block &made = copy.m_blocks.back();
        std::memcpy(made.data, block.data, size_t(block.size) * sizeof(char16_t));
        made.size = block.size;
        made.capacity = block.size; // nothing is added to a copied block
    }
    *this = std::move(copy);
    return *this;
}

bool TextStore::newBlock(qsizetype capacity)
{
    if (m_blocks.size() >= (size_t(1) << (32 - offsetBits)))
        return false;
    if (capacity > m_freeLeft) {
        const size_t bytes = size_t(std::max(capacity, blockSize)) * sizeof(char16_t);
        const bool huge = !m_regions.empty();
        size_t mapped = 0;
        void *data = mapRegion(std::max(bytes, huge ? hugePage : firstRegionBytes), huge, &mapped);
        if (!data)
            throw std::bad_alloc();
        m_regions.emplace_back(data, mapped);
        m_free = static_cast<char16_t *>(data);
        m_freeLeft = qsizetype(mapped / sizeof(char16_t));
    }
    // A block takes what it asks and no more; a text longer than a block gets exactly its length.
    m_blocks.push_back({m_free, 0, capacity});
    m_free += capacity;
    m_freeLeft -= capacity;
    return true;
}

bool TextStore::makeRoom(qsizetype length)
{
    // A new block when the text does not fit, or when its offset would not fit in a place.
    if (!m_blocks.empty() && m_blocks.back().size + length <= m_blocks.back().capacity &&
        m_blocks.back().size < blockSize)
        return true;
    return newBlock(std::max(blockSize, length));
}

quint32 TextStore::append(QStringView a, QStringView b)
{
    Block &block = m_blocks.back();
    const quint32 start = quint32((m_blocks.size() - 1) << offsetBits) | quint32(block.size);
    // An empty view may hold no data at all, which memcpy must never be given.
    if (!a.isEmpty())
        std::memcpy(block.data + block.size, a.data(), size_t(a.size()) * sizeof(char16_t));
    block.size += a.size();
    if (!b.isEmpty())
        std::memcpy(block.data + block.size, b.data(), size_t(b.size()) * sizeof(char16_t));
    block.size += b.size();
    return start;
}

quint32 TextStore::add(QStringView a, QStringView b)
{
    if (!makeRoom(a.size() + b.size()))
        return 0; // beyond what places can tell apart: the text is not kept
    return append(a, b);
}

std::optional<quint32> TextStore::addRun(QStringView run)
{
    // Every text of the run must begin at an offset a place can hold.
    if (run.size() > blockSize || !makeRoom(run.size()))
        return std::nullopt;
    return append(run, {});
}

} // namespace kanameda
