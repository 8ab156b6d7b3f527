/*
 * Builds the About page as a grey group box whose children are found again by object name: the
 * constructor creates each child under a fixed name, then applyDesignSize() looks each one up with
 * findChild and places it in twips turned into pixels. Every named child must therefore exist
 * before applyDesignSize() runs.
 */
#include "app/about_page.h"

#include "app/resources_init.h"
#include "controls/named_widget.h"

#include "app/twips.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace kanameda {

AboutPage::AboutPage(QWidget *parent) : QGroupBox(QStringLiteral("カナメダ"), parent)
{
    ensureResources();
    setObjectName(QStringLiteral("Frame6"));
    // The palette's Window colour is only painted because auto-fill is turned on below; without it
    // the box would show its parent's background.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    auto *logo = makeNamed<QLabel>(QStringLiteral("Picture2"), this);
    logo->setPixmap(QPixmap(QStringLiteral(":/images/logo.png")));
    logo->setAccessibleName(QStringLiteral("カナメダのロゴ"));

    QLabel *name = makePlainLabel(QStringLiteral("カナメダ version 0.99"), this, QStringLiteral("Label38"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    name->setFont(big);
    makePlainLabel(QStringLiteral("初版　2001年 4月 1日"), this, QStringLiteral("Label28"));
    makePlainLabel(QStringLiteral("改訂　2002年 9月 1日"), this, QStringLiteral("Label10"));

    auto *line = makeNamed<QFrame>(QStringLiteral("Line1"), this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(3);

    auto *ok = makeNamed<QPushButton>(QStringLiteral("Command20"), this, QStringLiteral("O.K"));
    // Hiding rather than closing keeps the page alive, so the About menu choice can simply show it
    // again.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    // This comes last because it finds the children made above by their names.
    applyDesignSize();
}

void AboutPage::applyDesignSize()
{
    // At 96 DPI the 7035 by 2715 twip design gives 7035*96/1440 = 469 by 2715*96/1440 = 181
    // pixels.
    setFixedSize(twipsToPixels(widthTwips, heightTwips, *this));

    auto *logo = findChild<QLabel *>(QStringLiteral("Picture2"));
    // A missing picture gives a null pixmap and so an empty size, which leaves the logo taking no
    // room.
    const QSize logoSize = logo->pixmap().isNull() ? QSize() : logo->pixmap().size();
    logo->setGeometry(QRect(QPoint(twipsToPixelsX(240, *this), twipsToPixelsY(400, *this)), logoSize));

    const int textLeft = twipsToPixelsX(2040, *this);
    const int textWidth = twipsToPixelsX(4800, *this);
    // Every text row shares one left edge and width; at 96 DPI these are 136 and 320 pixels, and
    // only the top and height vary.
    auto place = [&](const QString &name, int topTwips, int heightTwips) {
        QWidget *w = findChild<QWidget *>(name);
        w->setGeometry(textLeft, twipsToPixelsY(topTwips, *this), textWidth,
                       twipsToPixelsY(heightTwips, *this));
    };
    place(QStringLiteral("Label38"), 420, 480);
    place(QStringLiteral("Label28"), 1020, 300);
    place(QStringLiteral("Label10"), 1380, 300);
    place(QStringLiteral("Line1"), 1800, 60);

    QWidget *ok = findChild<QWidget *>(QStringLiteral("Command20"));
    // At 96 DPI the button lands at 376,140 and is 73 by 29 pixels.
    ok->setGeometry(twipsToPixels(5640, 2100, 1095, 435, *this));
}

} // namespace kanameda
