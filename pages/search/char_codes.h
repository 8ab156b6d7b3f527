#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

namespace kanameda::search {

// The compact form in which the search keeps its texts: each character as a number, written as
// UTF-8 writes code points. ASCII characters are their own numbers; every other character gets the
// next free number when it is first met, so the characters of a catalogue, however many the
// character set holds, mostly take two bytes (the first 1,920 met) and ASCII one.
//
// Like UTF-8 the form is self-synchronising: one coded text occurs in another only where its
// characters occur, never across a character's bytes. The bytes 0x00 to 0x1F are left free to end
// and separate texts: control characters are coded as a space in texts to search, where they
// separate words, and numbered like any other in texts to show.
class CharCodes
{
public:
    enum class Controls
    {
        AsSpace,
        Kept,
    };

    // Appends the code of text to out, numbering new characters.
    void encode(QStringView text, QByteArray &out, Controls controls = Controls::AsSpace);
    // Appends the code of text to out with the numbers given so far (control characters as
    // spaces); false when text holds a character never met (no coded text can then hold it).
    bool encodeKnown(QStringView text, QByteArray &out) const;
    // Appends the text of coded bytes to out.
    void decode(QByteArrayView bytes, QString &out) const;

private:
    static constexpr char32_t firstNumber = 0x80;
    char32_t numberOf(char32_t character, Controls controls);
    char32_t knownNumberOf(char32_t character, Controls controls) const;

    std::vector<quint32> m_basicPlane = std::vector<quint32>(0x10000, 0); // 0: not numbered yet
    QHash<char32_t, char32_t> m_otherPlanes;
    std::vector<char32_t> m_characters; // by number - firstNumber
};

} // namespace kanameda::search
