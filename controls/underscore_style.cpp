#include "controls/underscore_style.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <cmath>
#include <functional>
#include <optional>

namespace kanameda {

namespace {

constexpr qreal nearlyNothing = 1.0 / 64;

// Draws each underscore of `line` (laid out from `text` and drawn at `origin`) again as a solid bar
// over the device pixels its glyph touches, at least one device pixel thick. Glyphs are drawn on a
// whole device pixel's baseline, so the bar is measured from there; a painter that rotates or
// shears gets no bars.
void drawUnderscoreBars(QPainter &painter, const QTextLine &line, const QPointF &origin, const QString &text,
                        const std::function<QColor(qsizetype)> &colourAt)
{
    const QTransform toDevice = painter.deviceTransform();
    if (!text.contains(u'_') || toDevice.type() > QTransform::TxScale)
        return;
    const QTransform fromDevice = toDevice.inverted();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (qsizetype at = text.indexOf(u'_'); at >= 0; at = text.indexOf(u'_', at + 1)) {
        for (const QGlyphRun &run : line.glyphRuns(int(at), 1)) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g) {
                const QRectF ink = font.pathForGlyph(glyphs[g]).boundingRect();
                if (ink.isEmpty())
                    continue;
                const QPointF glyphOrigin = toDevice.map(origin + positions[g]);
                const qreal baseline = std::round(glyphOrigin.y());
                const qreal top = std::floor(baseline + ink.top() * toDevice.m22() + nearlyNothing);
                const qreal bottom =
                    std::max(top + 1, std::ceil(baseline + ink.bottom() * toDevice.m22() - nearlyNothing));
                const qreal left = std::round(glyphOrigin.x() + ink.left() * toDevice.m11());
                const qreal right =
                    std::max(left + 1, std::round(glyphOrigin.x() + ink.right() * toDevice.m11()));
                painter.fillRect(fromDevice.mapRect(QRectF(left, top, right - left, bottom - top)),
                                 colourAt(at));
            }
        }
    }
    painter.restore();
}

// One line laid out as a box or a row lays it out: no wrapping, trailing spaces kept.
QTextLine layOutLine(QTextLayout &layout, const QTextOption &option, qreal width)
{
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        if (width >= 0)
            line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}

bool isOneLine(const QString &text)
{
    return !text.contains(u'\n') && !text.contains(QChar::LineSeparator) &&
           !text.contains(QChar::ParagraphSeparator);
}

} // namespace

// Draws the bars of every line box that shows an underscore, after the box has drawn itself. The
// box tells where its text lies by public means only: the top of its text cursor's rectangle is the
// top of its line, and the character under a point of the box places the line across.
class UnderscoreStyle::BoxPainter : public QObject
{
public:
    explicit BoxPainter(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (event->type() != QEvent::Paint || !box || box->echoMode() != QLineEdit::Normal ||
            !box->displayText().contains(u'_') || box->displayText().isRightToLeft())
            return false;
        // The box paints itself first; QObject::event is public where QLineEdit's is not.
        static_cast<QObject *>(box)->event(event);
        paintBars(*box);
        return true;
    }

private:
    static void paintBars(QLineEdit &box)
    {
        const QString text = box.displayText();
        QTextLayout layout(text, box.font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        const QTextLine line = layOutLine(layout, option, -1);
        const QRectF cursor = box.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        if (!line.isValid() || !cursor.isValid())
            return;
        const std::optional<int> across = lineOffset(box, line, int(text.indexOf(u'_')));
        if (!across)
            return;

        QPainter painter(&box);
        QRect textArea = box.rect().marginsRemoved(box.textMargins());
        if (box.hasFrame()) {
            const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
            textArea.adjust(frame, frame, -frame, -frame);
        }
        QRegion clip(textArea);
        for (const QWidget *child : box.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                clip -= child->geometry(); // the clear button and other actions
        }
        painter.setClipRegion(clip);
        const qsizetype selectedFrom = box.hasSelectedText() ? box.selectionStart() : -1;
        const qsizetype selectedTo = selectedFrom + box.selectionLength();
        const QPalette palette = box.palette();
        // The top of the box's cursor is the top of its line as drawn.
        const QPointF origin(*across, cursor.top());
        drawUnderscoreBars(painter, line, origin, text, [&](qsizetype at) {
            return palette.color(at >= selectedFrom && at < selectedTo ? QPalette::HighlightedText
                                                                       : QPalette::Text);
        });
    }

    // How far right of the box's left edge the box draws its line: the box and the line answer the
    // same question (which character boundary lies nearest a point) for the same whole-pixel x, so
    // the first x past the middle of the character `at` tells the offset.
    static std::optional<int> lineOffset(QLineEdit &box, const QTextLine &line, int at)
    {
        const int widest = int(std::ceil(line.naturalTextWidth())) + box.width() + 1;
        const auto firstPast = [at, widest](const std::function<int(int)> &boundaryAt) -> std::optional<int> {
            int low = -widest; // boundary at or before `at`
            int high = widest; // boundary past `at`
            if (boundaryAt(low) > at || boundaryAt(high) <= at)
                return std::nullopt;
            while (high - low > 1) {
                const int middle = low + (high - low) / 2;
                (boundaryAt(middle) > at ? high : low) = middle;
            }
            return high;
        };
        const std::optional<int> inBox =
            firstPast([&box](int x) { return box.cursorPositionAt(QPoint(x, box.height() / 2)); });
        const std::optional<int> inLine = firstPast([&line](int x) { return line.xToCursor(x); });
        if (!inBox || !inLine)
            return std::nullopt;
        return *inBox - *inLine;
    }
};

UnderscoreStyle::UnderscoreStyle()
    : QProxyStyle(QApplication::style() ? QApplication::style()->name() : QString()),
      m_boxes(new BoxPainter(this))
{
}

UnderscoreStyle::~UnderscoreStyle() = default;

// Rows of item views are as tall as their text's line and the room below it on either side: the
// underscore's bar ends a pixel or more above the row's foot.
QSize UnderscoreStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                        const QSize &contentsSize, const QWidget *widget) const
{
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (type == CT_ItemViewItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            item && item->features.testFlag(QStyleOptionViewItem::HasDisplay)) {
            const FontMeasure font = measure(item->font);
            size.setHeight(std::max(size.height(), font.textHeight) + 2 * font.room);
        }
    }
    return size;
}

void UnderscoreStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (element != CE_ItemViewItem || !item || item->text.isEmpty() || !isOneLine(item->text) ||
        item->features.testFlag(QStyleOptionViewItem::WrapText) || item->state.testFlag(State_Editing)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The row without its text (background, check, icon, focus frame), then the text as the
    // desktop's style places it, with its underscores' bars.
    QStyleOptionViewItem withoutText(*item);
    withoutText.text.clear();
    QProxyStyle::drawControl(element, &withoutText, painter, widget);
    drawItemText(*item, painter, widget);
}

void UnderscoreStyle::drawItemText(const QStyleOptionViewItem &item, QPainter *painter,
                                   const QWidget *widget) const
{
    const QRect area = proxy()->subElementRect(SE_ItemViewItemText, &item, widget);
    const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = area.adjusted(margin, 0, -margin, 0);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(item.direction);
    option.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
    const QString shown = QFontMetrics(item.font).elidedText(item.text, item.textElideMode, textRect.width());
    QTextLayout layout(shown, item.font);
    const QTextLine line = layOutLine(layout, option, textRect.width());
    if (!line.isValid())
        return;
    const QRect lineRect = QStyle::alignedRect(item.direction, item.displayAlignment,
                                               QSize(textRect.width(), int(line.height())), textRect);
    QPointF origin(textRect.x(), lineRect.top());
    // Where the rounding of the baseline would bring an underscore's bar into the row's last device
    // pixel row, the text goes up as far as it must and the row allows; as this is measured on the
    // font's underscore, not on the row's text, rows in one font stay alike.
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() <= QTransform::TxScale) {
        const qreal baseline = std::round(toDevice.map(QPointF(0, origin.y() + line.ascent())).y());
        const qreal barFoot =
            std::ceil(baseline + measure(item.font).underscoreInk.bottom() * toDevice.m22() - nearlyNothing);
        const qreal lastRow = std::ceil(toDevice.map(QPointF(0, item.rect.y() + item.rect.height())).y()) - 1;
        const qreal headroom = std::floor((origin.y() - item.rect.y()) * toDevice.m22());
        const qreal rise = std::min(barFoot - lastRow, headroom); // device pixels
        if (rise > 0)
            origin.ry() -= rise / toDevice.m22();
    }

    QPalette::ColorGroup group = item.state.testFlag(State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !item.state.testFlag(State_Active))
        group = QPalette::Inactive;
    const QColor colour = item.palette.color(
        group, item.state.testFlag(State_Selected) ? QPalette::HighlightedText : QPalette::Text);

    painter->save();
    painter->setClipRect(item.rect, Qt::IntersectClip);
    painter->setPen(colour);
    layout.draw(painter, origin);
    drawUnderscoreBars(*painter, line, origin, shown, [&colour](qsizetype) { return colour; });
    painter->restore();
}

UnderscoreStyle::FontMeasure UnderscoreStyle::measure(const QFont &font) const
{
    const QString key = font.key();
    if (const auto known = m_measures.constFind(key); known != m_measures.constEnd())
        return *known;
    FontMeasure measure;
    QTextLayout underscore(QStringLiteral("_"), font);
    for (const QGlyphRun &run : layOutLine(underscore, QTextOption(), -1).glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes())
            measure.underscoreInk |= run.rawFont().pathForGlyph(glyph).boundingRect();
    }
    QTextLayout name(QStringLiteral("f_年"), font);
    const QTextLine line = layOutLine(name, QTextOption(), -1);
    measure.textHeight = int(std::ceil(line.height()));
    // The pixels below the line's descent the underscore reaches into, and one more.
    measure.room =
        std::max(0, int(std::ceil(measure.underscoreInk.bottom() - line.descent() - nearlyNothing))) + 1;
    m_measures.insert(key, measure);
    return measure;
}

void UnderscoreStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QLineEdit *>(widget))
        widget->installEventFilter(m_boxes);
}

void UnderscoreStyle::unpolish(QWidget *widget)
{
    if (qobject_cast<QLineEdit *>(widget))
        widget->removeEventFilter(m_boxes);
    QProxyStyle::unpolish(widget);
}

void useUnderscoreStyle()
{
    if (!dynamic_cast<UnderscoreStyle *>(QApplication::style()))
        QApplication::setStyle(new UnderscoreStyle);
}

} // namespace kanameda
