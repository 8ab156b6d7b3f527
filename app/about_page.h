#pragma once

#include <QGroupBox>

namespace kanameda {

// The About page (Frame6), captioned "カナメダ": logo, name and version, release dates and an "O.K" button
// that hides the page. It keeps its design size and lies above a working page shown with it.
class AboutPage : public QGroupBox
{
    Q_OBJECT
public:
    explicit AboutPage(QWidget *parent = nullptr);

    static constexpr int widthTwips = 7035;
    static constexpr int heightTwips = 2715;

    // Places the children for the screen's DPI and sets the page's own size.
    void applyDesignSize();
};

} // namespace kanameda
