#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

// Works a list box or a table with the mouse the way a user does: on the rows' places in its
// viewport.
namespace kanameda::test {

// The texts of the rows, top to bottom.
inline QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

inline QPoint rowCentre(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

inline void clickRow(QListWidget *list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rowCentre(list, row));
}

// Clicks, then double-clicks, the centre of the cell at index, as a hand does.
inline void doubleClickCell(QAbstractItemView *view, const QModelIndex &index)
{
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Presses on row `from`, lets the pointer wander with the button held and lets go over row `to`;
// on the same row the pointer ends a couple of pixels from where it was pressed, as a hand does.
inline void pressMoveRelease(QListWidget *list, int from, int to)
{
    QWidget *viewport = list->viewport();
    const QPoint start = rowCentre(list, from);
    const QPoint end = from == to ? start + QPoint(2, 1) : rowCentre(list, to);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, start + QPoint(1, 0));
    QTest::mouseMove(viewport, (start + end) / 2);
    QTest::mouseMove(viewport, end);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
}

// The tooltip the pointer resting at `at` in the view's viewport brings up, as the user reads it
// (any markup rendered); empty when none shows. A tip shown before is hidden first.
inline QString tipShownAt(QAbstractItemView *view, QPoint at)
{
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("(the tip shown before stays)");
    }
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    if (!QToolTip::isVisible())
        return {};
    // What the tip's label does with the text: markup where it looks like markup.
    QTextDocument shown;
    if (Qt::mightBeRichText(QToolTip::text()))
        shown.setHtml(QToolTip::text());
    else
        shown.setPlainText(QToolTip::text());
    return shown.toPlainText();
}

inline QString tipShownOver(QAbstractItemView *view, const QModelIndex &index)
{
    return tipShownAt(view, view->visualRect(index).center());
}

} // namespace kanameda::test
