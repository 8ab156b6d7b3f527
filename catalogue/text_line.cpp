/*
 * Keeps a line's decoded text beside the bytes it came from; setting different text drops those
 * bytes, while setting equal text keeps them.
 */
#include "catalogue/text_line.h"

#include "catalogue/cp932.h"

namespace kanameda {

TextLine TextLine::fromBytes(const QByteArray &bytes)
{
    TextLine line;
    line.m_text = cp932::decode(bytes);
    line.m_source = bytes;
    line.m_hasSource = true;
    return line;
}

void TextLine::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_source.clear();
    m_hasSource = false;
}

} // namespace kanameda
