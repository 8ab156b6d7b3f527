#include "catalogue/text_store.h"

#include <algorithm>

namespace kanameda {

quint32 TextStore::add(QStringView a, QStringView b)
{
    constexpr qsizetype blockSize = qsizetype(1) << offsetBits;
    const qsizetype length = a.size() + b.size();
    // A new block when the text does not fit, or when its offset would not fit in a place (a block
    // made for a long text may have room beyond the offsets a place can hold).
    if (m_blocks.empty() || m_blocks.back().size() + length > m_blocks.back().capacity() ||
        m_blocks.back().size() >= blockSize) {
        if (m_blocks.size() >= (size_t(1) << (32 - offsetBits)))
            return 0; // beyond what places can tell apart: the text is not kept
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(blockSize, length));
    }
    QString &block = m_blocks.back();
    const quint32 start = quint32((m_blocks.size() - 1) << offsetBits) | quint32(block.size());
    block.append(a).append(b);
    return start;
}

void TextStore::squeeze()
{
    if (!m_blocks.empty())
        m_blocks.back().squeeze();
}

} // namespace kanameda
