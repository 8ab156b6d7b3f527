#include "controls/elided_path_label.h"

#include <QResizeEvent>

namespace kanameda {

ElidedPathLabel::ElidedPathLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The label takes the width the layout gives it rather than asking for the whole path's.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedPathLabel::setPath(const QString &path)
{
    m_path = path;
    setToolTip(path);
    setAccessibleDescription(path);
    showFitted();
}

void ElidedPathLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitted();
}

// The room QLabel leaves its text: the contents (inside the frame) less the margin on both sides
// and the indent on the side the text is aligned to. An indent of -1 means half an "x" once the
// label has a frame. One pixel more is kept free: glyphs are placed at fractions of a pixel.
int ElidedPathLabel::textRoom() const
{
    int indentWidth = indent();
    if (indentWidth < 0)
        indentWidth = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin() : 0;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    const int indentSides = (horizontal & (Qt::AlignLeft | Qt::AlignRight)) ? 1 : 0;
    return contentsRect().width() - 2 * margin() - indentSides * std::max(indentWidth, 0) - 1;
}

void ElidedPathLabel::showFitted()
{
    setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, std::max(textRoom(), 0)));
}

} // namespace kanameda
