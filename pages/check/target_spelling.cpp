/*
 * Gives a link target's code page 932 bytes one spelling per character, so byte-equal spellings
 * mean equal text. A table built once maps every byte pair that decodes to one character onto the
 * two bytes that re-encoding that character yields, and records which high bytes decode alone.
 * spellingOf walks the target with that table, copying into the caller's buffer only from the
 * first pair that changes.
 */
#include "pages/check/target_spelling.h"

#include "catalogue/cp932.h"

#include <array>
#include <memory>

namespace kanameda::check {

namespace {

// What decoding makes of every byte alone and of every pair of bytes.
class SpellingTable
{
public:
    SpellingTable()
    {
        // Only bytes from 0x80 up are ever looked up, so lower entries stay false and pairs are
        // indexed from lead minus 0x80.
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = char(b);
            const QString alone = cp932::decode(QByteArrayView(&byte, 1));
            m_decodesAlone[size_t(b)] = !cp932::isUndecodableByte(alone.at(0).unicode());
            if (!cp932::isLeadByte(static_cast<unsigned char>(b)))
                continue;
            for (int t = 0; t < 0x100; ++t) {
                const char pair[2] = {byte, char(t)};
                const QString c = cp932::decode(QByteArrayView(pair, 2));
                if (c.size() != 1 || cp932::isUndecodableByte(c.at(0).unicode()))
                    continue; // no character: the lead byte stands alone
                const cp932::EncodeResult written = cp932::encode(c);
                const bool writesTwo =
                    written.ok() && written.bytes.size() == 2 && cp932::decode(written.bytes) == c;
                // A pair whose character re-encodes to another pair gets that pair; otherwise it
                // keeps itself. Pairs making no character stay 0, and a stored pair is never 0
                // because its lead is at least 0x80.
                m_pairs[size_t(b - 0x80) * 256 + size_t(t)] =
                    writesTwo ? quint16((static_cast<unsigned char>(written.bytes[0]) << 8) |
                                        static_cast<unsigned char>(written.bytes[1]))
                              : quint16((b << 8) | t);
            }
        }
    }

    bool decodesAlone(unsigned char byte) const { return m_decodesAlone[byte]; }
    // The spelling of the character that lead and trail make; 0 when they make none.
    quint16 pair(unsigned char lead, unsigned char trail) const
    {
        return m_pairs[size_t(lead - 0x80) * 256 + trail];
    }

private:
    std::array<bool, 256> m_decodesAlone{};
    std::array<quint16, 128 * 256> m_pairs{};
};

const SpellingTable &spellingTable()
{
    // Built on the first call only; the language makes this initialization happen once even when
    // reader threads call it together.
    static const auto table = std::make_unique<SpellingTable>();
    return *table;
}

} // namespace

TargetSpelling spellingOf(QByteArrayView target, QByteArray &buffer)
{
    const auto *const bytes = reinterpret_cast<const unsigned char *>(target.data());
    const qsizetype size = target.size();
    // The OR has its top bit set exactly when some byte is 0x80 or above.
    unsigned char any = 0;
    for (qsizetype i = 0; i < size; ++i)
        any |= bytes[i];
    if (any < 0x80)
        return {target, true}; // ASCII: one spelling each

    const SpellingTable &table = spellingTable();
    TargetSpelling spelling{target, true};
    bool copying = false;
    for (qsizetype i = 0; i < size;) {
        const unsigned char b = bytes[i];
        // A last byte has no trail, so it is always taken alone.
        const quint16 pair = b >= 0x80 && i + 1 < size ? table.pair(b, bytes[i + 1]) : 0;
        if (pair == 0) {
            if (b >= 0x80 && !table.decodesAlone(b))
                spelling.decodesWhole = false;
            if (copying)
                buffer.append(char(b));
            ++i;
            continue;
        }
        const char spelt[2] = {char(pair >> 8), char(pair & 0xFF)};
        // At the first changed pair the buffer takes the unchanged prefix; a target with no
        // changed pair is returned as its own view with no copy.
        if (!copying && (spelt[0] != char(b) || spelt[1] != char(bytes[i + 1]))) {
            buffer.resize(0);
            buffer.append(target.first(i));
            copying = true;
        }
        if (copying)
            buffer.append(spelt, 2);
        i += 2;
    }
    // The result then views the buffer, so the caller must keep it unchanged while the spelling is
    // used.
    if (copying)
        spelling.bytes = buffer;
    return spelling;
}

} // namespace kanameda::check
