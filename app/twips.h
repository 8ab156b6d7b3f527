#pragma once

#include <QPaintDevice>
#include <QRect>
#include <QSize>

namespace kanameda {

// Window sizes and positions are designed in twips, 1/1440 inch; the screen's logical DPI turns
// them into pixels, so a page keeps its proportions under any font scaling.
inline constexpr int twipsPerInch = 1440;

inline int twipsToPixelsX(int twips, const QPaintDevice &device)
{
    return twips * device.logicalDpiX() / twipsPerInch;
}

inline int twipsToPixelsY(int twips, const QPaintDevice &device)
{
    return twips * device.logicalDpiY() / twipsPerInch;
}

inline QSize twipsToPixels(int widthTwips, int heightTwips, const QPaintDevice &device)
{
    return {twipsToPixelsX(widthTwips, device), twipsToPixelsY(heightTwips, device)};
}

inline QRect twipsToPixels(int left, int top, int width, int height, const QPaintDevice &device)
{
    return {twipsToPixelsX(left, device), twipsToPixelsY(top, device), twipsToPixelsX(width, device),
            twipsToPixelsY(height, device)};
}

} // namespace kanameda
