#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kanameda::cp932 {

// Code page 932 (Windows' Shift_JIS) at the file boundary.
//
// decode() never loses a byte: every byte that does not form a valid character is kept as one
// character in U+DC80..U+DCFF, and encode() writes such a character back as that raw byte. So
// encode(decode(bytes)) gives the same bytes for any input, except for the few hundred valid codes
// that have a preferred duplicate (NEC/IBM rows); callers that must keep those write the original
// bytes of an unedited line (see TextLine). (A stray lead byte just before such a code would join
// its preferred spelling; encode() refuses that text, naming the stray byte, rather than change it.)
QString decode(QByteArrayView bytes);

struct EncodeResult
{
    QByteArray bytes;
    // Every character that code page 932 cannot represent, each once, in order of first appearance.
    // Empty when the whole text was encoded.
    QString unencodable;
    bool ok() const { return unencodable.isEmpty(); }
};

// Encodes text. Characters that cannot be written are never replaced by a stand-in: they are left
// out of `bytes` and listed in `unencodable`, so a caller can refuse and write nothing. Marks that
// Linux input methods produce (U+301C, U+2016, U+2212, U+00A2, U+00A3, U+00AC, U+2014) are written
// as the code page 932 character a Windows user sees for them.
EncodeResult encode(QStringView text);

// decode() into `text`, replacing its content and reusing its storage: for readers that decode
// many lines one after another.
void decodeInto(QByteArrayView bytes, QString &text);

// decode() into the characters from `out` on, which must have room for one character per byte;
// returns the end of what it wrote. A piece of a text that begins and ends beside bytes below 0x40
// (which never join a neighbour into one character) decodes as it does within the whole text.
char16_t *decodeTo(QByteArrayView bytes, char16_t *out);
// encode() appending to `out`: returns whether every character was written; those that were not
// are added to *unencodable (when given), each once per call.
bool encodeAppend(QStringView text, QByteArray &out, QString *unencodable = nullptr);

// The characters of text that code page 932 cannot represent (each once, in order).
QString unencodableCharacters(QStringView text);

// The characters of text that encode() writes as bytes which decode() reads as another character
// (each once, in order): "¥" and "‾", written as "\" and "~", and the input-method marks, written
// as the character a Windows user sees in their place. A name on disk holding one of them is not
// found again under the name read back.
QString charactersReadBackAsOthers(QStringView text);

// Of those, the two that read back as ASCII, each once in order: "¥" (U+00A5), written as "\", and
// "‾" (U+203E), written as "~". Unlike the input-method marks, they read back as a character of
// another meaning; their full-width forms "￥" and "￣" stay as they are.
QString asciiLookalikes(QStringView text);

// Where the ASCII text `needle` first stands in `bytes` as characters of its own, as decode() splits
// the bytes into characters (so not where its letters are the second bytes of two-byte
// characters); -1 when it does not.
qsizetype indexOfAscii(QByteArrayView bytes, QByteArrayView needle);

// Whether c stands for a byte that decode() could not read as a character (U+DC80..U+DCFF).
constexpr bool isUndecodableByte(char16_t c)
{
    return c >= 0xDC80 && c <= 0xDCFF;
}

// The byte an undecodable-byte character stands for.
constexpr unsigned char undecodableByte(char16_t c)
{
    return static_cast<unsigned char>(c - 0xDC00);
}

// Whether `byte` begins a two-byte character (0x81..0x9F, 0xE0..0xFC).
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace kanameda::cp932
