/*
 * Encodes UTF-16 text as UTF-8 into a 64 KiB buffer, escaped as the chosen Escaping asks, and
 * hands each full buffer to a ByteSink such as a file descriptor. Text is cut into slices small
 * enough that their worst case, six bytes a unit, fits the room asked for, so encode never checks
 * for space. Characters that cp932 marks as undecodable bytes become \xNN, the byte itself or
 * U+FFFD, as the escaping allows. Once a sink write fails, later data is dropped and flush keeps
 * reporting the failure.
 */
#include "cli/text_output.h"

#include "catalogue/cp932.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace kanameda::cli {

namespace {

constexpr qsizetype bufferBytes = qsizetype(1) << 16;
// The most bytes one UTF-16 unit can become: a control character as the JSON escape \u00XX.
constexpr qsizetype mostBytesPerUnit = 6;
// 65536 / 6 gives 10922 units a slice, whose worst case of 65532 bytes fits the buffer.
constexpr qsizetype unitsPerSlice = bufferBytes / mostBytesPerUnit;

char *putReplacement(char *out)
{
    *out++ = char(0xEF);
    *out++ = char(0xBF);
    *out++ = char(0xBD);
    return out;
}

char *putEscape(char *out, char letter)
{
    *out++ = '\\';
    *out++ = letter;
    return out;
}

// Which ASCII characters a field or a JSON string holds as they are.
using PlainAscii = std::array<bool, 0x80>;

// Evaluated at compile time into three tables; None and RawBytes share one, since both keep every
// ASCII character as it is.
constexpr PlainAscii plainAsciiOf(Escaping escaping)
{
    PlainAscii plain{};
    for (char16_t c = 0; c < 0x80; ++c) {
        switch (escaping) {
        case Escaping::None:
        case Escaping::RawBytes:
            plain[c] = true;
            break;
        case Escaping::Field:
            plain[c] = c != u'\t' && c != u'\n' && c != u'\r' && c != u'\\';
            break;
        case Escaping::JsonString:
            plain[c] = c >= 0x20 && c != u'"' && c != u'\\';
            break;
        }
    }
    return plain;
}

constexpr PlainAscii plainInNone = plainAsciiOf(Escaping::None);
constexpr PlainAscii plainInField = plainAsciiOf(Escaping::Field);
constexpr PlainAscii plainInJson = plainAsciiOf(Escaping::JsonString);

const PlainAscii &plainAscii(Escaping escaping)
{
    switch (escaping) {
    case Escaping::Field:
        return plainInField;
    case Escaping::JsonString:
        return plainInJson;
    case Escaping::None:
    case Escaping::RawBytes:
        break;
    }
    return plainInNone;
}

// An ASCII character that the escaping does not hold as it is.
char *putEscaped(char *out, char16_t c)
{
    switch (c) {
    case u'\t':
        return putEscape(out, 't');
    case u'\n':
        return putEscape(out, 'n');
    case u'\r':
        return putEscape(out, 'r');
    case u'\b':
        return putEscape(out, 'b');
    case u'\f':
        return putEscape(out, 'f');
    case u'\\':
    case u'"':
        return putEscape(out, char(c));
    default: {
        static constexpr char hex[] = "0123456789abcdef";
        std::memcpy(out, "\\u00", 4);
        out[4] = hex[c >> 4];
        out[5] = hex[c & 0xF];
        return out + 6;
    }
    }
}

char *putHexEscape(char *out, unsigned char byte)
{
    static constexpr char hex[] = "0123456789abcdef";
    *out++ = '\\';
    *out++ = 'x';
    *out++ = hex[byte >> 4];
    *out++ = hex[byte & 0xF];
    return out;
}

} // namespace

// Rebuilds the original bytes: each run of ordinary characters as UTF-8, then each
// undecodable-byte character as its one byte. The extra pass at i == size writes the last run, so
// text with no such character is simply its UTF-8.
QByteArray bytesOf(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !cp932::isUndecodableByte(text[i].unicode()))
            continue;
        bytes += text.sliced(from, i - from).toUtf8();
        if (i < text.size())
            bytes += char(cp932::undecodableByte(text[i].unicode()));
        from = i + 1;
    }
    return bytes;
}

bool holdsRawBytes(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return cp932::isUndecodableByte(c.unicode()); });
}

// Loops because write may take fewer bytes than given or be interrupted by a signal; EINTR is
// retried, and any other error returns false with the rest unwritten.
bool DescriptorSink::write(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

TextOutput::TextOutput(ByteSink &sink) : m_sink(sink), m_buffer(bufferBytes, Qt::Uninitialized) {}

TextOutput::~TextOutput()
{
    flush();
}

bool TextOutput::flush()
{
    // m_used is reset even after a failure, so a failed output keeps taking writes and discarding
    // them without growing.
    if (m_used > 0 && !m_failed)
        m_failed = !m_sink.write(QByteArrayView(m_buffer.constData(), m_used));
    m_used = 0;
    return !m_failed;
}

// Flushes when the request does not fit; callers ask for at most the buffer's size, so after a
// flush it always fits.
char *TextOutput::room(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size())
        flush();
    return m_buffer.data() + m_used;
}

void TextOutput::writeAscii(QByteArrayView ascii)
{
    if (ascii.size() > m_buffer.size()) {
        flush();
        m_failed = m_failed || !m_sink.write(ascii);
        return;
    }
    std::memcpy(room(ascii.size()), ascii.data(), size_t(ascii.size()));
    m_used += ascii.size();
}

void TextOutput::write(QStringView text, Escaping escaping)
{
    const char16_t *from = text.utf16();
    const char16_t *const end = from + text.size();
    while (from < end) {
        const char16_t *to = end - from > unitsPerSlice ? from + unitsPerSlice : end;
        // encode joins a surrogate pair only when both halves lie in the same slice.
        if (to < end && QChar::isHighSurrogate(to[-1]))
            --to; // keep a surrogate pair in one slice
        char *const start = room((to - from) * mostBytesPerUnit);
        m_used += encode(from, to, start, escaping) - start;
        from = to;
    }
}

char *TextOutput::encode(const char16_t *from, const char16_t *to, char *out, Escaping escaping)
{
    const PlainAscii &plain = plainAscii(escaping);
    while (from < to) {
        // Most of a catalogue is ASCII that needs no escape: copied in a tight run.
        while (from < to && *from < 0x80 && plain[*from])
            *out++ = char(*from++);
        if (from == to)
            break;
        const char16_t c = *from++;
        if (c < 0x80) {
            out = putEscaped(out, c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && from < to && QChar::isLowSurrogate(*from)) {
            // A high surrogate followed by a low one is one code point of four UTF-8 bytes, e.g.
            // U+1F600 as F0 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(c, *from++);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (cp932::isUndecodableByte(c) && escaping == Escaping::Field) {
            out = putHexEscape(out, cp932::undecodableByte(c));
        } else if (cp932::isUndecodableByte(c) && escaping == Escaping::RawBytes) {
            *out++ = char(cp932::undecodableByte(c));
        } else {
            // A lone surrogate, or an undecodable byte under None or JsonString, becomes U+FFFD;
            // m_showedUndecodable is set only in the second case.
            m_showedUndecodable = m_showedUndecodable || cp932::isUndecodableByte(c);
            out = putReplacement(out);
        }
    }
    return out;
}

} // namespace kanameda::cli
