#pragma once

#include <QSize>

namespace kanameda::test {

// Gives the offscreen platform one screen of `size` (96 dpi, one device pixel to a pixel), for the
// tests of how the window fits its screen. Call it before the application object is made: from
// the test class's static initMain().
void useOffscreenScreen(QSize size);

} // namespace kanameda::test
