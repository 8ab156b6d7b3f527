// An underscore in a file name shows as clearly as the text's strokes, in the rows of the pages'
// lists (the chosen row too) and in their line boxes, in every font installed, at one and at two
// device pixels to a pixel: inside its row or box and clear of the row's last pixel row, every pixel
// row of it as dark as the darkest stroke of the text before it.
#include "fixtures/fixtures.h"
#include "support/window_harness.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTest>

#include <array>
#include <cmath>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// Names with an underscore, each beside the same name without it (the part before the "_" of
// "f_index.htm" and of "年間計画書_令和六年度版"): what differs between the two is the underscore.
const QList<std::pair<QString, QString>> namePairs = {
    {QStringLiteral("f_"), QStringLiteral("f")},
    {QStringLiteral("年間計画書_"), QStringLiteral("年間計画書")},
};

const QList<qreal> pixelRatios = {1.0, 2.0};

QImage render(QWidget *widget, qreal pixelRatio)
{
    QImage image(widget->size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

QRect inDevicePixels(const QRect &rect, qreal pixelRatio)
{
    return {qRound(rect.x() * pixelRatio), qRound(rect.y() * pixelRatio), qRound(rect.width() * pixelRatio),
            qRound(rect.height() * pixelRatio)};
}

// What is wrong with the underscore: the pixels where `with` differs from `without`, judged within
// `area` (device pixels) against the strokes of `without` there; empty when nothing is.
QString underscoreFault(const QImage &with, const QImage &without, const QRect &area)
{
    std::array<int, 256> greys{};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++greys[size_t(qGray(without.pixel(x, y)))];
    }
    const int background = int(std::max_element(greys.begin(), greys.end()) - greys.begin());
    int stroke = 0; // the strongest stroke of the text, as a difference from the background
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            stroke = std::max(stroke, std::abs(qGray(without.pixel(x, y)) - background));
    }
    if (stroke < 64)
        return QStringLiteral("no text found (background %1, strokes %2)").arg(background).arg(stroke);

    QRect band;
    QMap<int, int> strongestInRow;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) * 12 <= stroke)
                continue;
            band |= QRect(x, y, 1, 1);
            strongestInRow[y] =
                std::max(strongestInRow.value(y), std::abs(qGray(with.pixel(x, y)) - background));
        }
    }
    if (band.isEmpty())
        return QStringLiteral("no underscore drawn");
    if (!area.adjusted(0, 0, 0, -1).contains(band))
        return QStringLiteral(
                   "underscore in pixel rows %1 to %2, the area's rows %3 to %4 (the last kept clear)")
            .arg(band.top())
            .arg(band.bottom())
            .arg(area.top())
            .arg(area.bottom());
    for (auto row = strongestInRow.cbegin(); row != strongestInRow.cend(); ++row) {
        if (row.value() * 5 < stroke * 4)
            return QStringLiteral("pixel row %1 of the underscore %2% as dark as the strokes")
                .arg(row.key())
                .arg(row.value() * 100 / stroke);
    }
    return {};
}

// Every family installed that writes Latin and has an underscore, and the application's own font.
QList<QFont> installedFonts()
{
    QList<QFont> fonts{QApplication::font()};
    for (const QString &family : QFontDatabase::families(QFontDatabase::Latin)) {
        QFont font(family, QApplication::font().pointSize());
        if (QFontMetrics(font).inFont(u'_'))
            fonts.append(font);
    }
    return fonts;
}

// The window opened in a folder with an empty management file and a file of its own, so that every
// page opens without a word and every list has rows to show.
struct OpenedWindow
{
    TempFolder folder;
    bool written = !folder.write(QStringLiteral("f_index.htm"), fiveLineHeader() + closingLine()).isEmpty() &&
                   !folder.write(QStringLiteral("a.txt"), "a").isEmpty() &&
                   !folder.makeFolder(QStringLiteral("sub")).isEmpty() && QDir::setCurrent(folder.path());
    WindowHarness h;
};

} // namespace

class UnderscoresTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { qputenv("QT_SCALE_FACTOR", "1"); }

private Q_SLOTS:
    void listRowsShowIt_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QFont>("font");
        const QList<std::tuple<const char *, const char *, const char *, bool>> lists = {
            {"deletion entries", "sakujyo", "List5", false},
            {"registration entries", "toroku_tree", "List4", false},
            {"correction entries, chosen", "hojyo", "List10", true},
            {"file names", "hojyo", "File8/fileNames", false},
            {"folders, chosen", "hojyo", "Dir7/dirFolders", true},
        };
        for (const QFont &font : installedFonts()) {
            for (const auto &[name, action, list, chosen] : lists)
                QTest::addRow("%s, %s", name, qPrintable(font.family()))
                    << QString::fromLatin1(action) << QString::fromLatin1(list) << chosen << font;
        }
    }

    void listRowsShowIt()
    {
        QFETCH(QString, action);
        QFETCH(QString, list);
        QFETCH(bool, chosen);
        QFETCH(QFont, font);
        OpenedWindow opened;
        WindowHarness &h = opened.h;
        h.trigger(action);
        const QStringList path = list.split(u'/');
        auto *view = path.size() == 1 ? h.find<QAbstractItemView>(list)
                                      : h.find<QWidget>(path[0])->findChild<QAbstractItemView *>(path[1]);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        view->setFont(font);
        if (auto *rows = qobject_cast<QListWidget *>(view); rows && rows->count() == 0)
            rows->addItem(QStringLiteral("x"));
        const QModelIndex first = view->model()->index(0, 0);
        QVERIFY(first.isValid());
        if (chosen) {
            h.window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&h.window()));
            view->setFocus();
            view->setCurrentIndex(first);
            QVERIFY(view->hasFocus());
        }
        for (const auto &[name, withoutIt] : namePairs) {
            for (const qreal ratio : pixelRatios) {
                QVERIFY(view->model()->setData(first, name));
                QCoreApplication::processEvents(); // the rows laid out again
                const QImage with = render(view->viewport(), ratio);
                QVERIFY(view->model()->setData(first, withoutIt));
                QCoreApplication::processEvents();
                const QImage without = render(view->viewport(), ratio);
                const QString fault =
                    underscoreFault(with, without, inDevicePixels(view->visualRect(first), ratio));
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QStringLiteral("%1 at %2: %3").arg(name).arg(ratio).arg(fault)));
            }
        }
        QVERIFY(h.dialogs.verifyDone());
    }

    void boxesShowIt_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QFont>("font");
        for (const QFont &font : installedFonts()) {
            QTest::addRow("file name, %s", qPrintable(font.family())) << QStringLiteral("Text8") << font;
            QTest::addRow("link line, %s", qPrintable(font.family())) << QStringLiteral("Text11") << font;
        }
    }

    void boxesShowIt()
    {
        QFETCH(QString, box);
        QFETCH(QFont, font);
        OpenedWindow opened;
        WindowHarness &h = opened.h;
        h.trigger(QStringLiteral("hojyo"));
        auto *edit = h.find<QLineEdit>(box);
        edit->setFont(font);
        // A box centres its line by the ink of its text, which an underscore may lengthen by a
        // pixel; set at the top, the line stays where it is and the underscore alone differs.
        edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        edit->setEnabled(true);
        edit->show();
        QVERIFY(edit->isVisible());
        QRect textArea = edit->rect().marginsRemoved(edit->textMargins());
        if (edit->hasFrame()) {
            const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
            textArea.adjust(frame, frame, -frame, -frame);
        }
        for (const auto &[name, withoutIt] : namePairs) {
            for (const qreal ratio : pixelRatios) {
                edit->setText(name);
                const QImage with = render(edit, ratio);
                edit->setText(withoutIt);
                const QImage without = render(edit, ratio);
                const QString fault = underscoreFault(with, without, inDevicePixels(textArea, ratio));
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QStringLiteral("%1 at %2: %3").arg(name).arg(ratio).arg(fault)));
            }
        }
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(UnderscoresTest)
#include "test_underscores.moc"
