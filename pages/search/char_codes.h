#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringView>

#include <atomic>
#include <memory>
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
//
// Several threads may encode at once (the files of a catalogue are coded where they are read):
// a character met by two of them gets one number. Which number depends on which thread met it
// first; the coded texts still hold the same characters. decode() and encodeKnown() must not run
// while another thread encodes.
class CharCodes
{
public:
    enum class Controls
    {
        AsSpace,
        Kept,
    };

    CharCodes();
    ~CharCodes();
    CharCodes(const CharCodes &) = delete;
    CharCodes &operator=(const CharCodes &) = delete;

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
    char32_t newNumber(char32_t character);

    // 0: not numbered yet. Read without a lock; written under m_numbering.
    std::unique_ptr<std::atomic<quint32>[]> m_basicPlane;
    mutable QMutex m_numbering; // guards what follows
    QHash<char32_t, char32_t> m_otherPlanes;
    std::vector<char32_t> m_characters; // by number - firstNumber
};

} // namespace kanameda::search
