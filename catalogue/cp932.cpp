#include "catalogue/cp932.h"

#include <QSet>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kanameda::cp932 {

namespace {

constexpr char16_t escapeBase = 0xDC00; // an undecodable byte b is kept as U+DC00 + b (b >= 0x80)
constexpr char16_t noCharacter = 0xFFFF;
constexpr quint16 noBytes = 0xFFFF; // never a valid code: FF is no lead byte

// Rows of the table of two-byte codes: one per lead byte (81..9F, then E0..FC), and a last row in
// which nothing is valid, for every other byte.
constexpr int leadRows = 31 + 29;
constexpr int invalidRow = leadRows;

constexpr int leadRow(unsigned char lead)
{
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
}

// Decode and encode tables, built once from glibc's "CP932" converter, which agrees with Windows on
// every valid code. Lookups in tables make reading large files cheap.
struct Tables
{
    // byte -> character when the byte stands alone: ASCII, half-width katakana, and the escape of
    // every other byte (a lead byte is alone when no valid second byte follows it).
    std::array<char16_t, 256> single{};
    // byte -> start of its row in `pair`: the byte's lead row, or the invalid row.
    std::array<quint16, 256> rowStart{};
    // row * 256 + second byte -> character, noCharacter when the two bytes make none. About 30 KB
    // rather than 128 KB for every lead<<8|trail, so the rows a text uses stay in the nearest cache.
    std::array<char16_t, (leadRows + 1) * 256> pair{};
    std::vector<quint16> encode = std::vector<quint16>(65536, noBytes); // character -> bytes

    char16_t pairAt(unsigned char lead, unsigned char trail) const { return pair[rowStart[lead] + trail]; }

    Tables()
    {
        iconv_t toUnicode = iconv_open("UTF-16LE", "CP932");
        iconv_t fromUnicode = iconv_open("CP932", "UTF-16LE");
        if (toUnicode == reinterpret_cast<iconv_t>(-1) || fromUnicode == reinterpret_cast<iconv_t>(-1))
            qFatal("the CP932 converter of the C library is not available");

        pair.fill(noCharacter);
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            const char16_t escape = static_cast<char16_t>(escapeBase + b);
            if (b < 0x80) {
                // Bytes below 80 are ASCII (5C the backslash, 7E the tilde, as Windows reads
                // them); decodeInto() widens runs of them without looking them up.
                single[b] = static_cast<char16_t>(b);
                rowStart[b] = invalidRow * 256;
            } else if (isLeadByte(byte)) {
                single[b] = escape;
                rowStart[b] = static_cast<quint16>(leadRow(byte) * 256);
                for (int t = 0; t < 256; ++t) {
                    const char in[2] = {static_cast<char>(b), static_cast<char>(t)};
                    pair[rowStart[b] + t] = decodeOne(toUnicode, in, 2);
                }
            } else {
                const char in[1] = {static_cast<char>(b)};
                const char16_t c = decodeOne(toUnicode, in, 1);
                single[b] = c != noCharacter ? c : escape;
                rowStart[b] = invalidRow * 256;
            }
        }

        for (int c = 0; c < 65536; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            encode[c] = encodeOne(fromUnicode, static_cast<char16_t>(c));
        }
        // What Linux input methods type for these marks, written as the character a Windows user
        // sees in their place.
        const std::pair<char16_t, quint16> marks[] = {
            {0x301C, 0x8160}, {0x2016, 0x8161}, {0x2212, 0x817C}, {0x00A2, 0x8191},
            {0x00A3, 0x8192}, {0x00AC, 0x81CA}, {0x2014, 0x815C},
        };
        for (const auto &[character, bytes] : marks)
            encode[character] = bytes;

        iconv_close(toUnicode);
        iconv_close(fromUnicode);
    }

    static char16_t decodeOne(iconv_t cd, const char *bytes, size_t length)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(bytes);
        size_t inLeft = length;
        char16_t out[4] = {};
        char *outPtr = reinterpret_cast<char *>(out);
        size_t outLeft = sizeof out;
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return noCharacter;
        if (sizeof out - outLeft != sizeof(char16_t))
            return noCharacter;
        return out[0];
    }

    static quint16 encodeOne(iconv_t cd, char16_t character)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const unsigned char in16[2] = {static_cast<unsigned char>(character & 0xFF),
                                       static_cast<unsigned char>(character >> 8)};
        char *in = reinterpret_cast<char *>(const_cast<unsigned char *>(in16));
        size_t inLeft = 2;
        unsigned char out[4] = {};
        char *outPtr = reinterpret_cast<char *>(out);
        size_t outLeft = sizeof out;
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return noBytes;
        const size_t written = sizeof out - outLeft;
        if (written == 1)
            return out[0];
        if (written == 2 && isLeadByte(out[0]))
            return static_cast<quint16>((out[0] << 8) | out[1]);
        return noBytes;
    }
};

const Tables &tables()
{
    static const Tables instance;
    return instance;
}

// Copies the run of bytes below 80 that starts at `in` (one at least) to `out` as characters and
// returns its length. It works on whole blocks and so may write characters past the run, but never
// past out + (end - in): the caller's output has room for one character per byte left.
inline qsizetype widenAscii(const unsigned char *in, const unsigned char *end, char16_t *out)
{
    const unsigned char *p = in;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, zero));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (high != 0)
            return (p - in) + std::countr_zero(high);
        p += 16;
        out += 16;
    }
#else
    while (end - p >= 8) {
        quint64 block;
        std::memcpy(&block, p, sizeof block);
        for (int k = 0; k < 8; ++k)
            out[k] = p[k];
        const quint64 high = block & 0x8080808080808080u;
        if (high != 0) {
            const int bit =
                std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high);
            return (p - in) + bit / 8;
        }
        p += 8;
        out += 8;
    }
#endif
    while (p < end && *p < 0x80)
        *out++ = *p++;
    return p - in;
}

} // namespace

char16_t *decodeTo(QByteArrayView bytes, char16_t *out)
{
    const Tables &t = tables();
    char16_t *o = out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    // Every byte before `last` has a next byte to pair with.
    const auto *const last = p < end ? end - 1 : end;
    while (p < last) {
        const unsigned char b = *p;
        if (b < 0x80) {
            const qsizetype run = widenAscii(p, end, o);
            p += run;
            o += run;
            continue;
        }
        const char16_t c = t.pair[t.rowStart[b] + p[1]];
        if (c != noCharacter) {
            *o++ = c;
            p += 2;
        } else {
            *o++ = t.single[b];
            ++p;
        }
    }
    if (p < end)
        *o++ = t.single[*p];
    return o;
}

void decodeInto(QByteArrayView bytes, QString &text)
{
    const qsizetype n = bytes.size();
    // Room for one character per byte, the most a byte gives. A text too small or shared gets a
    // fresh buffer of exactly that size: resize() would copy the old content and round the size up,
    // which for a file of tens of megabytes means freshly mapped memory on every call.
    if (text.capacity() < n || !text.isDetached())
        text = QString(n, Qt::Uninitialized);
    else
        text.resize(n);
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    text.truncate(decodeTo(bytes, begin) - begin);
}

qsizetype indexOfAscii(QByteArrayView bytes, QByteArrayView needle)
{
    const Tables &t = tables();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = in[i];
        if (b < 0x80) {
            if (bytes.sliced(i).startsWith(needle))
                return i;
            ++i;
        } else if (i + 1 < n && t.pairAt(b, in[i + 1]) != noCharacter) {
            i += 2;
        } else {
            ++i;
        }
    }
    return needle.isEmpty() ? 0 : -1;
}

QString decode(QByteArrayView bytes)
{
    QString text;
    decodeInto(bytes, text);
    return text;
}

bool encodeAppend(QStringView text, QByteArray &out, QString *unencodable)
{
    const Tables &t = tables();
    bool complete = true;
    QSet<char32_t> seen;
    auto refuse = [&](QStringView characters, char32_t key) {
        complete = false;
        if (unencodable && !seen.contains(key)) {
            seen.insert(key);
            *unencodable += characters;
        }
    };

    const qsizetype start = out.size();
    const qsizetype needed = start + text.size() * 2;
    if (out.capacity() < needed)
        out.reserve(std::max(needed, out.capacity() * 2));
    out.resize(needed);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    qsizetype used = start;
    // Position just after an escaped lead byte that was written raw: the next byte must not make
    // a character with it, or the text would read back differently.
    qsizetype pendingLead = -1;
    char16_t pendingEscape = 0;

    const auto *in = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        const qsizetype before = used;
        if (c < 0x80) {
            o[used++] = static_cast<unsigned char>(c);
            if (pendingLead < 0)
                continue;
        } else if (isUndecodableByte(c)) {
            o[used++] = undecodableByte(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            refuse(text.sliced(i, 2), QChar::surrogateToUcs4(c, in[i + 1]));
            ++i;
            continue;
        } else {
            const quint16 bytes = t.encode[c];
            if (bytes == noBytes) {
                refuse(text.sliced(i, 1), c);
                continue;
            }
            if (bytes > 0xFF)
                o[used++] = static_cast<unsigned char>(bytes >> 8);
            o[used++] = static_cast<unsigned char>(bytes & 0xFF);
        }
        if (pendingLead == before && t.pairAt(o[before - 1], o[before]) != noCharacter)
            refuse(QStringView(&pendingEscape, 1), pendingEscape);
        pendingLead = -1;
        if (isUndecodableByte(c) && isLeadByte(undecodableByte(c))) {
            pendingLead = used;
            pendingEscape = c;
        }
    }
    out.truncate(used);
    return complete;
}

EncodeResult encode(QStringView text)
{
    EncodeResult result;
    encodeAppend(text, result.bytes, &result.unencodable);
    return result;
}

QString unencodableCharacters(QStringView text)
{
    return encode(text).unencodable;
}

QString charactersReadBackAsOthers(QStringView text)
{
    const Tables &t = tables();
    QString found;
    for (const QChar c : text) {
        const char16_t character = c.unicode();
        if (character < 0x80 || isUndecodableByte(character) || found.contains(c))
            continue;
        const quint16 bytes = t.encode[character];
        if (bytes == noBytes)
            continue;
        const char16_t readBack = bytes > 0xFF ? t.pairAt(static_cast<unsigned char>(bytes >> 8),
                                                          static_cast<unsigned char>(bytes & 0xFF))
                                               : t.single[bytes];
        if (readBack != character)
            found += c;
    }
    return found;
}

QString asciiLookalikes(QStringView text)
{
    QString found;
    for (const QChar c : text) {
        if ((c == u'\u00A5' || c == u'\u203E') && !found.contains(c))
            found += c;
    }
    return found;
}

} // namespace kanameda::cp932
