#pragma once

#include <QByteArray>
#include <QString>

namespace kanameda {

// One line of a management file as text, remembering the bytes it was read from. A line that
// nobody edited is written back from those bytes, so codes that do not survive a decode/encode
// round trip (NEC and IBM duplicates) stay exactly as another machine wrote them.
class TextLine
{
public:
    TextLine() = default;
    // A line typed or composed in the program: it has no source bytes and is encoded when written.
    TextLine(const QString &text) : m_text(text) {}

    // A line read from a file: decoded losslessly, its bytes kept for writing back.
    static TextLine fromBytes(const QByteArray &bytes);

    const QString &text() const { return m_text; }
    bool hasSourceBytes() const { return m_hasSource; }
    const QByteArray &sourceBytes() const { return m_source; }

    // Replaces the text; the source bytes are forgotten unless the text is unchanged.
    void setText(const QString &text);

    friend bool operator==(const TextLine &a, const TextLine &b) { return a.m_text == b.m_text; }

private:
    QString m_text;
    QByteArray m_source;
    bool m_hasSource = false;
};

} // namespace kanameda
