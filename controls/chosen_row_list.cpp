#include "controls/chosen_row_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <utility>

namespace kanameda {

ChosenRowList::ChosenRowList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ChosenRowList::rowAt(const QPoint &at) const
{
    const QModelIndex index = indexAt(at);
    return index.isValid() ? index.row() : -1;
}

void ChosenRowList::notePress(const QPoint &at)
{
    m_rowBeforePress = currentRow();
    m_pressedRow = rowAt(at);
}

void ChosenRowList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        notePress(event->position().toPoint());
    QListWidget::mousePressEvent(event);
}

// The second press of a double click comes here instead of to mousePressEvent; it is a click too.
void ChosenRowList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        notePress(event->position().toPoint());
    QListWidget::mouseDoubleClickEvent(event);
}

void ChosenRowList::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = std::exchange(m_pressedRow, -1);
    if (pressed >= 0 && rowAt(event->position().toPoint()) == pressed) {
        Q_EMIT rowChosen(pressed);
        return;
    }
    // Pressed on one row and let go over another (or off the rows): nothing was chosen, so the list
    // shows the choice it had before the press.
    const QSignalBlocker blocker(this);
    setCurrentRow(m_rowBeforePress);
    if (m_rowBeforePress < 0)
        clearSelection();
}

void ChosenRowList::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() >= 0 && currentRow() != before)
        Q_EMIT rowChosen(currentRow());
}

// Qt makes the first row current when the list gains the focus with none chosen; the user chose
// nothing, so it is undone, and the first arrow key then chooses the first row.
void ChosenRowList::focusInEvent(QFocusEvent *event)
{
    const QSignalBlocker blocker(this);
    const int before = currentRow();
    QListWidget::focusInEvent(event);
    if (currentRow() != before)
        setCurrentRow(before);
}

} // namespace kanameda
