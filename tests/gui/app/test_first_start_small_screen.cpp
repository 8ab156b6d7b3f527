// The window's first place on a screen smaller than the window would like, even smaller than its
// design size: it fits the screen, frame and all, and takes all the width the tables can use.
#include "support/offscreen_screen.h"
#include "support/window_harness.h"

#include <QScreen>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

class FirstStartSmallScreenTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useOffscreenScreen(QSize(640, 480)); }

private Q_SLOTS:
    void theWindowFitsTheScreen()
    {
        WindowHarness h;
        MainWindow &w = h.window();
        const QRect available = w.screen()->availableGeometry();
        QVERIFY2(available.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(w.frameGeometry().x())
                                                                       .arg(w.frameGeometry().y())
                                                                       .arg(w.frameGeometry().width())
                                                                       .arg(w.frameGeometry().height())));
        QCOMPARE(w.frameGeometry().width(), available.width());
        QCOMPARE(w.frameGeometry().height(), available.height());
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(FirstStartSmallScreenTest)
#include "test_first_start_small_screen.moc"
