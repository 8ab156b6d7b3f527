#include "auxiliary_driver.h"

#include <QDir>
#include <QSet>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

// A screen reader announces each box and list of the page by a name of its own, so the user can
// tell the correction folder from the work folder and the link box from the memo boxes.
class AccessibleNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyBoxAndListIsAnnouncedByItsOwnName()
    {
        TempFolder tmp;
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        AuxiliaryDriver page(h);

        // The three correction boxes are announced by the headings beside them.
        const struct
        {
            int text;
            QString heading;
        } headed[] = {
            {11, QStringLiteral("リンク・概要")},
            {12, QStringLiteral("分類")},
            {13, QStringLiteral("備考")},
        };
        for (const auto &box : headed)
            QCOMPARE(page.text(box.text)->accessibleName(), box.heading);

        // What takes the focus is what is announced: the inner list of a folder or file list.
        QList<QWidget *> announced;
        for (int number : {7, 8, 9})
            announced.append(page.dir(number)->focusProxy());
        announced.append(page.file8()->focusProxy());
        announced.append(page.list10());
        for (int number : {8, 9, 10, 11, 12, 13})
            announced.append(page.text(number));

        QSet<QString> names;
        for (QWidget *control : std::as_const(announced)) {
            QVERIFY(control);
            const QString name = control->accessibleName();
            const QString which = control->objectName().isEmpty() ? control->parentWidget()->objectName()
                                                                  : control->objectName();
            QVERIFY2(!name.isEmpty(), qPrintable(which));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
