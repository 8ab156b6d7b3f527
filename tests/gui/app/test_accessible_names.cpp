#include "fixtures/fixtures.h"
#include "support/window_harness.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// What a screen reader announces for control: its accessible name, its heading's text, or a
// button's caption.
QString announcedName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

bool isAnnounced(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractItemView *>(control) ||
           qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QComboBox *>(control);
}

// Where a control stands, for the failure message.
QString placeOf(const QWidget *control)
{
    QStringList names;
    for (const QWidget *w = control; w && !w->inherits("kanameda::WorkingPage"); w = w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return names.join(QLatin1Char('/'));
}

} // namespace

// Every text box, list, tree and button a page shows is announced by a name, and no two buttons of a
// page by the same one: a user who cannot see the page finds each control by what it is called.
class AccessibleNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyShowingControlHasANameOfItsOwn_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("frame");
        QTest::newRow("tree") << "tree"
                              << "Frame1";
        QTest::newRow("registration") << "toroku_tree"
                                      << "Frame2";
        QTest::newRow("deletion") << "sakujyo"
                                  << "Frame3";
        QTest::newRow("reordering") << "change_list"
                                    << "Frame4";
        QTest::newRow("auxiliary") << "hojyo"
                                   << "Frame5";
    }

    void everyShowingControlHasANameOfItsOwn()
    {
        QFETCH(QString, menu);
        QFETCH(QString, frame);
        TempFolder tmp;
        tmp.write(QStringLiteral("f_index.htm"),
                  fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
        tmp.write(QStringLiteral("a.txt"), "x");
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        h.trigger(menu);
        auto *page = h.find<QFrame>(frame);
        QVERIFY(page->isVisible());

        QSet<QString> buttonNames;
        QStringList unnamed;
        QStringList sharedButtonNames;
        int checked = 0;
        const QList<QWidget *> controls = page->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            if (!control->isVisible() || !isAnnounced(control))
                continue;
            ++checked;
            const QString name = announcedName(control);
            if (name.trimmed().isEmpty())
                unnamed.append(placeOf(control));
            if (!qobject_cast<QAbstractButton *>(control))
                continue;
            if (buttonNames.contains(name))
                sharedButtonNames.append(placeOf(control) + QStringLiteral(": ") + name);
            buttonNames.insert(name);
        }
        QVERIFY(checked > 3);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QVERIFY2(sharedButtonNames.isEmpty(), qPrintable(sharedButtonNames.join(QStringLiteral(", "))));
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
