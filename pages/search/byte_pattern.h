#pragma once

#include <QByteArray>

#include <array>

namespace kanameda::search {

// How often each byte value occurs in a body of text: tells which bytes of a pattern are rare.
using ByteCounts = std::array<quint64, 256>;

// A run of bytes to find in a large text, many times over. Candidates are the places where two
// bytes of the pattern (the rarest two, when the text's byte counts are given) stand at their
// offsets; they are found for 32 or 16 places at a time with vector instructions, and only they
// are compared whole. A single byte is found with memchr.
//
// The vector instructions read past the end of the range searched: every text searched must be
// followed by `padding` readable bytes (they are never taken for part of a match).
class BytePattern
{
public:
    static constexpr qsizetype padding = 32;

    BytePattern() = default;
    explicit BytePattern(const QByteArray &bytes, const ByteCounts *counts = nullptr);

    // The first place in [from, end) where the pattern begins; end when there is none.
    const char *find(const char *from, const char *end) const;

    qsizetype size() const { return m_size; }
    // How often the rarest byte of the pattern occurs in the counted text: the fewer, the fewer
    // places can hold the pattern.
    quint64 rarity() const { return m_rarity; }

private:
    QByteArray m_bytes; // followed by 8 zero bytes, so that short patterns compare as one word
    qsizetype m_size = 0;
    int m_probe1 = 0; // offsets of the two bytes that candidates must hold, m_probe1 < m_probe2
    int m_probe2 = 0;
    quint64 m_rarity = 0;
};

} // namespace kanameda::search
