#include "pages/search/char_codes.h"

namespace kanameda::search {

namespace {

void appendNumber(QByteArray &out, char32_t n)
{
    if (n < 0x80) {
        out.append(char(n));
    } else if (n < 0x800) {
        out.append(char(0xC0 | (n >> 6)));
        out.append(char(0x80 | (n & 0x3F)));
    } else if (n < 0x10000) {
        out.append(char(0xE0 | (n >> 12)));
        out.append(char(0x80 | ((n >> 6) & 0x3F)));
        out.append(char(0x80 | (n & 0x3F)));
    } else {
        out.append(char(0xF0 | (n >> 18)));
        out.append(char(0x80 | ((n >> 12) & 0x3F)));
        out.append(char(0x80 | ((n >> 6) & 0x3F)));
        out.append(char(0x80 | (n & 0x3F)));
    }
}

// Calls f with each character of text: a surrogate pair as one, a surrogate without its partner
// (an undecodable byte) as itself.
template <typename F> bool forEachCharacter(QStringView text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!f(c))
            return false;
    }
    return true;
}

} // namespace

char32_t CharCodes::numberOf(char32_t character, Controls controls)
{
    const char32_t known = knownNumberOf(character, controls);
    if (known != 0)
        return known;
    const char32_t number = firstNumber + char32_t(m_characters.size());
    m_characters.push_back(character);
    if (character < 0x10000)
        m_basicPlane[character] = number;
    else
        m_otherPlanes.insert(character, number);
    return number;
}

char32_t CharCodes::knownNumberOf(char32_t character, Controls controls) const
{
    if (character < 0x20 && controls == Controls::AsSpace)
        return u' ';
    if (character >= 0x20 && character < 0x80)
        return character;
    if (character < 0x10000)
        return m_basicPlane[character];
    return m_otherPlanes.value(character, 0);
}

void CharCodes::encode(QStringView text, QByteArray &out, Controls controls)
{
    forEachCharacter(text, [&](char32_t c) {
        appendNumber(out, numberOf(c, controls));
        return true;
    });
}

bool CharCodes::encodeKnown(QStringView text, QByteArray &out) const
{
    return forEachCharacter(text, [&](char32_t c) {
        const char32_t number = knownNumberOf(c, Controls::AsSpace);
        if (number == 0)
            return false;
        appendNumber(out, number);
        return true;
    });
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
