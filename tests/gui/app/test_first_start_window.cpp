// The window's first place, with no place remembered, on a screen with room to spare: every column
// of the pages' tables shows, and the place is kept for the next start as it was.
#include "support/offscreen_screen.h"
#include "support/window_harness.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

namespace {

int px(int twips, int dpi)
{
    return twips * dpi / 1440;
}

// The columns of the table that do not show whole, or are narrower than their heading needs.
QStringList columnsCut(const QTableView &table)
{
    QStringList cut;
    const QHeaderView *header = table.horizontalHeader();
    const int shown = table.viewport()->width();
    for (int column = 0; column < header->count(); ++column) {
        const int left = header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        if (left < 0 || left + width > shown || width < header->sectionSizeHint(column))
            cut << QStringLiteral("%1 (%2 + %3 of %4, heading %5)")
                       .arg(table.model()->headerData(column, Qt::Horizontal).toString())
                       .arg(left)
                       .arg(width)
                       .arg(shown)
                       .arg(header->sectionSizeHint(column));
    }
    return cut;
}

} // namespace

class FirstStartWindowTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { useOffscreenScreen(QSize(1920, 1080)); }

private Q_SLOTS:
    void everyColumnOfTheTablesShows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("table");
        QTest::newRow("check") << QStringLiteral("tenken") << QStringLiteral("ListView1");
        QTest::newRow("search") << QStringLiteral("kensaku") << QStringLiteral("Table1");
    }

    void everyColumnOfTheTablesShows()
    {
        QFETCH(QString, action);
        QFETCH(QString, table);
        WindowHarness h;
        MainWindow &w = h.window();
        const QRect available = w.screen()->availableGeometry();
        QVERIFY(available.contains(w.frameGeometry()));
        QVERIFY(w.width() > px(7410, w.logicalDpiX()));
        QCOMPARE(w.height(), px(7425, w.logicalDpiY()));
        const QPoint offCentre = w.frameGeometry().center() - available.center();
        QVERIFY(offCentre.manhattanLength() <= 4);

        h.trigger(action);
        auto *view = h.find<QTableView>(table);
        QVERIFY(view->isVisible());
        QCOMPARE(columnsCut(*view).join(QStringLiteral("; ")), QString());
        // Still so once the rows fill the table and its scroll bar takes its room.
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QCOMPARE(columnsCut(*view).join(QStringLiteral("; ")), QString());
        QVERIFY(h.dialogs.verifyDone());
    }

    void theFirstPlaceIsKeptAsItWas()
    {
        QTemporaryDir folder;
        const QString settings = folder.filePath(QStringLiteral("kanameda.conf"));
        QRect first;
        {
            WindowHarness h(workingPages(), settings);
            first = h.window().geometry();
        }
        WindowHarness h(workingPages(), settings);
        QCOMPARE(h.window().geometry(), first);
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(FirstStartWindowTest)
#include "test_first_start_window.moc"
