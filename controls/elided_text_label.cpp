#include "controls/elided_text_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>

namespace kanameda {

ElidedTextLabel::ElidedTextLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedTextLabel::setElideMode(Qt::TextElideMode mode)
{
    m_mode = mode;
    showFitted();
}

void ElidedTextLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setAccessibleDescription(text);
    showFitted();
}

void ElidedTextLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitted();
}

void ElidedTextLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showFitted();
}

// The width the text may take: the contents less the margin on both sides and the indent, which a
// label puts on the side it aligns to (and, when it is -1, makes half an "x" wide on a framed label).
int ElidedTextLabel::textRoom() const
{
    int indentation = indent();
    if (indentation < 0)
        indentation = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin() : 0;
    return contentsRect().width() - 2 * margin() - std::max(indentation, 0);
}

void ElidedTextLabel::showFitted()
{
    const QString shown = fontMetrics().elidedText(m_fullText, m_mode, std::max(textRoom(), 0));
    setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}

} // namespace kanameda
