#include "pages/search/char_codes.h"

#include <QMutexLocker>

namespace kanameda::search {

namespace {

// The most bytes one UTF-16 unit of a text can take coded: a character of the basic plane takes
// up to three (four once more than 63,000 characters are numbered); a pair of surrogates, four.
constexpr qsizetype mostBytesPerUnit = 4;

inline char *writeNumber(char *out, char32_t n)
{
    if (n < 0x80) {
        *out++ = char(n);
    } else if (n < 0x800) {
        *out++ = char(0xC0 | (n >> 6));
        *out++ = char(0x80 | (n & 0x3F));
    } else if (n < 0x10000) {
        *out++ = char(0xE0 | (n >> 12));
        *out++ = char(0x80 | ((n >> 6) & 0x3F));
        *out++ = char(0x80 | (n & 0x3F));
    } else {
        *out++ = char(0xF0 | (n >> 18));
        *out++ = char(0x80 | ((n >> 12) & 0x3F));
        *out++ = char(0x80 | ((n >> 6) & 0x3F));
        *out++ = char(0x80 | (n & 0x3F));
    }
    return out;
}

// Room for the code of a text of `units` UTF-16 units at the end of out: where to write.
char *makeRoom(QByteArray &out, qsizetype units)
{
    const qsizetype size = out.size();
    out.resize(size + units * mostBytesPerUnit);
    return out.data() + size;
}

// Cuts out back to what was written, up to `end`.
void keepWritten(QByteArray &out, const char *end)
{
    out.resize(end - out.constData());
}

// Calls number(c) for each character of text and writes the number it gives, a surrogate pair as
// one character, a surrogate without its partner (an undecodable byte) as itself; stops at a
// character numbered 0. Returns where writing ended, nullptr when it stopped.
template <typename Number> inline char *writeText(QStringView text, char *out, Number number)
{
    const QChar *at = text.begin();
    const QChar *const end = text.end();
    while (at != end) {
        char32_t c = at->unicode();
        if (c >= 0x20 && c < 0x80) { // ASCII is its own number
            *out++ = char(c);
            ++at;
            continue;
        }
        ++at;
        if (QChar::isHighSurrogate(c) && at != end && at->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), at->unicode());
            ++at;
        }
        const char32_t n = number(c);
        if (n == 0)
            return nullptr;
        out = writeNumber(out, n);
    }
    return out;
}

} // namespace

CharCodes::CharCodes() : m_basicPlane(std::make_unique<std::atomic<quint32>[]>(0x10000)) {}

CharCodes::~CharCodes() = default;

char32_t CharCodes::newNumber(char32_t character)
{
    const QMutexLocker lock(&m_numbering);
    if (character < 0x10000) {
        // Another thread may have numbered it since it was looked up.
        if (const char32_t known = m_basicPlane[character].load(std::memory_order_relaxed))
            return known;
    } else if (const auto found = m_otherPlanes.constFind(character); found != m_otherPlanes.cend()) {
        return *found;
    }
    const char32_t number = firstNumber + char32_t(m_characters.size());
    m_characters.push_back(character);
    if (character < 0x10000)
        m_basicPlane[character].store(number, std::memory_order_relaxed);
    else
        m_otherPlanes.insert(character, number);
    return number;
}

char32_t CharCodes::numberOf(char32_t character, Controls controls)
{
    const char32_t known = knownNumberOf(character, controls);
    return known != 0 ? known : newNumber(character);
}

char32_t CharCodes::knownNumberOf(char32_t character, Controls controls) const
{
    if (character < 0x20 && controls == Controls::AsSpace)
        return u' ';
    if (character >= 0x20 && character < 0x80)
        return character;
    if (character < 0x10000)
        return m_basicPlane[character].load(std::memory_order_relaxed);
    const QMutexLocker lock(&m_numbering);
    return m_otherPlanes.value(character, 0);
}

void CharCodes::encode(QStringView text, QByteArray &out, Controls controls)
{
    char *const start = makeRoom(out, text.size());
    const std::atomic<quint32> *const basicPlane = m_basicPlane.get();
    keepWritten(out, writeText(text, start, [&](char32_t c) {
                    if (c >= 0x20 && c < 0x10000) {
                        if (const char32_t known = basicPlane[c].load(std::memory_order_relaxed))
                            return known;
                    }
                    return numberOf(c, controls);
                }));
}

bool CharCodes::encodeKnown(QStringView text, QByteArray &out) const
{
    const qsizetype size = out.size();
    char *const end = writeText(text, makeRoom(out, text.size()),
                                [&](char32_t c) { return knownNumberOf(c, Controls::AsSpace); });
    if (!end) {
        out.resize(size);
        return false;
    }
    keepWritten(out, end);
    return true;
}

void CharCodes::decode(QByteArrayView bytes, QString &out) const
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t n = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k < length && i + k < bytes.size(); ++k)
            n = (n << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += length;
        const char32_t c = n < firstNumber ? n : m_characters[n - firstNumber];
        out.append(QStringView(QChar::fromUcs4(c)));
    }
}

} // namespace kanameda::search
