/*
 * Paints one 一致箇所 cell. The style draws the background, selection and focus with the text taken
 * out, and the text is then laid out as one unwrapped line, with the range from HitStartRole and
 * HitLengthRole in bold. The line is clipped to the style's text rectangle and, when wider, ends
 * with "…" at the last character that leaves room for it.
 */
#include "pages/search/widgets/hit_context_delegate.h"

#include "pages/search/search_results_model.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace kanameda {

void HitContextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    // Cleared so that drawControl paints everything but the text, which is drawn below.
    item.text.clear();
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    // The text is inset by the focus frame's margin plus one pixel on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                           .adjusted(margin, 0, -margin, 0);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const int hitStart = index.data(SearchResultsModel::HitStartRole).toInt();
    const int hitLength = index.data(SearchResultsModel::HitLengthRole).toInt();

    // A text layout takes the text as it is: no character of it is markup.
    QTextLayout layout(text, item.font);
    layout.setFormats({QTextLayout::FormatRange{hitStart, hitLength, bold}});
    QTextOption once;
    once.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(once);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(std::max(0, room.width()));
    layout.endLayout();
    if (!line.isValid())
        return;

    // Cut off, the text ends at the last character that leaves room for "…".
    const QString ellipsis = QStringLiteral("…");
    qreal shownWidth = line.naturalTextWidth();
    const bool cut = shownWidth > room.width();
    if (cut) {
        const qreal left = room.width() - item.fontMetrics.horizontalAdvance(ellipsis);
        // Example: room 100 and an ellipsis of 12 give left 88; a character spanning 84 to 96 is
        // the one at 88, so the shown width is 84 and "…" takes 84 to 96.
        shownWidth = line.cursorToX(line.xToCursor(std::max<qreal>(0, left), QTextLine::CursorOnCharacter));
    }
    // Centres the line vertically in the cell.
    const QPointF at(room.left(), room.top() + (room.height() - line.height()) / 2);

    painter->save();
    const QPalette::ColorGroup group =
        item.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(item.palette.color(
        group, item.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    // The clip hides the part of the line beyond the shown width, so no character is half drawn
    // under the ellipsis.
    painter->setClipRect(QRectF(room.left(), room.top(), shownWidth, room.height()));
    layout.draw(painter, at);
    if (cut) {
        painter->setClipRect(room);
        // drawText uses the painter's font, which may not be the cell's.
        painter->setFont(item.font);
        painter->drawText(QPointF(room.left() + shownWidth, at.y() + line.ascent()), ellipsis);
    }
    // Restores the pen, clip and font for whatever is painted next.
    painter->restore();
}

} // namespace kanameda
