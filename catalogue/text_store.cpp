#include "catalogue/text_store.h"

#include <algorithm>

namespace kanameda {

bool TextStore::makeRoom(qsizetype length)
{
    // A new block when the text does not fit, or when its offset would not fit in a place (a block
    // made for a long text may have room beyond the offsets a place can hold).
    if (m_blocks.empty() || m_blocks.back().size() + length > m_blocks.back().capacity() ||
        m_blocks.back().size() >= blockSize) {
        if (m_blocks.size() >= (size_t(1) << (32 - offsetBits)))
            return false;
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(blockSize, length));
    }
    return true;
}

quint32 TextStore::add(QStringView a, QStringView b)
{
    if (!makeRoom(a.size() + b.size()))
        return 0; // beyond what places can tell apart: the text is not kept
    QString &block = m_blocks.back();
    const quint32 start = quint32((m_blocks.size() - 1) << offsetBits) | quint32(block.size());
    block.append(a).append(b);
    return start;
}

std::optional<quint32> TextStore::addRun(QStringView run)
{
    // Every text of the run must begin at an offset a place can hold.
    if (!m_blocks.empty() && m_blocks.back().size() + run.size() > blockSize) {
        if (run.size() > blockSize)
            return std::nullopt;
        if (m_blocks.size() >= (size_t(1) << (32 - offsetBits)))
            return std::nullopt;
        m_blocks.back().squeeze(); // full for runs: what it does not use goes back
        m_blocks.emplace_back();
        m_blocks.back().reserve(blockSize);
    }
    if (!makeRoom(run.size()))
        return std::nullopt;
    QString &block = m_blocks.back();
    const quint32 start = quint32((m_blocks.size() - 1) << offsetBits) | quint32(block.size());
    block.append(run);
    return start;
}

void TextStore::squeeze()
{
    if (!m_blocks.empty())
        m_blocks.back().squeeze();
}

} // namespace kanameda
