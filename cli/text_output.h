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
// backslash as \t \n \r \\), or as the inside of a JSON string.
enum class Escaping
{
    None,
    Field,
    JsonString,
};

// Text written as UTF-8 through a fixed buffer, so output of any length is streamed. A character
// that stands for a byte the code page 932 decoder could not read (U+DC80..U+DCFF), like any other
// lone surrogate, is written as U+FFFD: UTF-8 cannot carry it, and the byte itself means nothing
// outside its file.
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
    // Whether a byte that is not code page 932 has been shown as U+FFFD.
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
