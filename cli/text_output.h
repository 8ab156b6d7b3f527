#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace kanameda::cli {

// Where finished output bytes go: a file descriptor, or a buffer in tests.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // False when the bytes could not all be written.
    virtual bool write(QByteArrayView bytes) = 0;
};

// Standard output or standard error: every byte written, short writes and interruptions retried.
class DescriptorSink : public ByteSink
{
public:
    explicit DescriptorSink(int fd) : m_fd(fd) {}
    bool write(QByteArrayView bytes) override;

private:
    int m_fd;
};

// Keeps everything written.
class CapturedBytes : public ByteSink
{
public:
    bool write(QByteArrayView bytes) override
    {
        m_bytes += bytes;
        return true;
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// How a text is written: as it is, as a tab-separated field (tab, line feed, carriage return and
// backslash as \t \n \r \\, and a byte that is no character as \xNN), as the inside of a JSON
// string, or as the bytes of a path (a byte that is no character as that byte).
enum class Escaping
{
    None,
    Field,
    JsonString,
    RawBytes,
};

// The bytes a text stands for: UTF-8, and the byte itself for each character that stands for a
// byte that is no character (U+DC80..U+DCFF); any other lone surrogate as U+FFFD.
QByteArray bytesOf(QStringView text);

// Whether text holds a character that stands for a byte that is no character.
bool holdsRawBytes(QStringView text);

class TextOutput
{
public:
    explicit TextOutput(ByteSink &sink);
    ~TextOutput();
    TextOutput(const TextOutput &) = delete;
    TextOutput &operator=(const TextOutput &) = delete;

    void write(QStringView text, Escaping escaping = Escaping::None);
    // ASCII bytes as they are.
    void writeAscii(QByteArrayView ascii);

    // Hands what is buffered to the sink; false once any write has failed.
    bool flush();
    // Whether a byte that is no character has been shown as U+FFFD.
    bool showedUndecodableBytes() const { return m_showedUndecodable; }

private:
    char *room(qsizetype bytes);
    char *encode(const char16_t *from, const char16_t *to, char *out, Escaping escaping);

    ByteSink &m_sink;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    bool m_failed = false;
    bool m_showedUndecodable = false;
};

} // namespace kanameda::cli
