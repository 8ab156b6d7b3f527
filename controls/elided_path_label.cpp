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

void ElidedPathLabel::showFitted()
{
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, std::max(room, 0)));
}

} // namespace kanameda
