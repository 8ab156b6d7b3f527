#pragma once

#include <QHash>
#include <QProxyStyle>
#include <QRectF>

class QLineEdit;
class QStyleOptionViewItem;

namespace kanameda {

// The desktop's style with underscores that show. A file name's "_" is a thin stroke at the foot of
// the line: some fonts draw it a fraction of a pixel thick (IPA Gothic, the usual Japanese face, a
// third of a pixel at 9 points), so it comes out faint, and a list row is only as tall as the line,
// so it falls in the row's last pixel row, where the chosen row's frame and the next row are drawn
// over it. This style gives the rows of item views room below the underscore, and draws each
// underscore of their rows and of line boxes as a solid bar in the colour of the text, at least one
// device pixel thick, over the pixels the glyph touches: as dark as the text's strokes, whatever the
// font and the scale.
class UnderscoreStyle : public QProxyStyle
{
public:
    // Proxies the desktop's own style.
    UnderscoreStyle();
    ~UnderscoreStyle() override;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

private:
    void drawItemText(const QStyleOptionViewItem &item, QPainter *painter, const QWidget *widget) const;
    // What rows need of a font: where its underscore puts ink, from the baseline, and the height of a
    // line of a name in it (Latin letters and Japanese, whose face may stand taller than the font's
    // own) with room below the underscore, the same above.
    struct FontMeasure
    {
        QRectF underscoreInk;
        int textHeight = 0;
        int room = 0;
    };
    FontMeasure measure(const QFont &font) const;

    class BoxPainter;
    BoxPainter *m_boxes = nullptr;                  // paints the bars of line boxes; a child of the style
    mutable QHash<QString, FontMeasure> m_measures; // by font key
};

// Makes UnderscoreStyle the application's style, when it is not already.
void useUnderscoreStyle();

} // namespace kanameda
