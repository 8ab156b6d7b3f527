#include "catalogue/cp932.h"

#include <QSet>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace kanameda::cp932 {

namespace {

constexpr char16_t escapeBase = 0xDC00; // an undecodable byte b is kept as U+DC00 + b (b >= 0x80)
constexpr char16_t noCharacter = 0xFFFF;
constexpr quint16 noBytes = 0xFFFF; // never a valid code: FF is no lead byte

bool isEscape(char16_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

// Decode and encode tables, built once from glibc's "CP932" converter, which agrees with Windows on
// every valid code. Lookups in tables make reading large files cheap.
struct Tables
{
    std::array<char16_t, 256> single{}; // byte -> character, noCharacter when invalid
    std::vector<char16_t> pair = std::vector<char16_t>(65536, noCharacter); // lead<<8|trail
    std::vector<quint16> encode = std::vector<quint16>(65536, noBytes);     // character -> bytes

    Tables()
    {
        iconv_t toUnicode = iconv_open("UTF-16LE", "CP932");
        iconv_t fromUnicode = iconv_open("CP932", "UTF-16LE");
        if (toUnicode == reinterpret_cast<iconv_t>(-1) || fromUnicode == reinterpret_cast<iconv_t>(-1))
            qFatal("the CP932 converter of the C library is not available");

        for (int b = 0; b < 256; ++b) {
            if (isLeadByte(static_cast<unsigned char>(b))) {
                single[b] = noCharacter;
                for (int t = 0; t < 256; ++t) {
                    const char in[2] = {static_cast<char>(b), static_cast<char>(t)};
                    pair[(b << 8) | t] = decodeOne(toUnicode, in, 2);
                }
            } else {
                const char in[1] = {static_cast<char>(b)};
                single[b] = decodeOne(toUnicode, in, 1);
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

} // namespace

void decodeInto(QByteArrayView bytes, QString &text)
{
    const Tables &t = tables();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    text.resize(n);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype o = 0;
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = in[i];
        if (b < 0x80) {
            out[o++] = b;
            ++i;
            continue;
        }
        if (isLeadByte(b) && i + 1 < n) {
            const char16_t c = t.pair[(b << 8) | in[i + 1]];
            if (c != noCharacter) {
                out[o++] = c;
                i += 2;
                continue;
            }
        }
        const char16_t c = t.single[b];
        out[o++] = c != noCharacter ? c : static_cast<char16_t>(escapeBase + b);
        ++i;
    }
    text.truncate(o);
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
        } else if (isEscape(c)) {
            o[used++] = static_cast<unsigned char>(c - escapeBase);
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
        if (pendingLead == before && t.pair[(o[before - 1] << 8) | o[before]] != noCharacter)
            refuse(QStringView(&pendingEscape, 1), pendingEscape);
        pendingLead = -1;
        if (isEscape(c) && isLeadByte(static_cast<unsigned char>(c - escapeBase))) {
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

} // namespace kanameda::cp932
