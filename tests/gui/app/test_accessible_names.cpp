#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "fixtures/fixtures.h"
#include "support/window_harness.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

using namespace kanameda;
using namespace kanameda::test;

namespace {

QString accessibleText(QWidget *control, QAccessible::Text which)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(which).trimmed() : QString();
}

// What a screen reader announces a control by. A drop-down list's own name is its value on this
// platform: the reader says what labels it, through the label relation, with the value.
QString announcedName(QWidget *control)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return {};
    if (!qobject_cast<QComboBox *>(control))
        return accessible->text(QAccessible::Name).trimmed();
    const auto labels = accessible->relations(QAccessible::Label);
    QStringList names;
    for (const auto &label : labels)
        names.append(label.first->text(QAccessible::Name).trimmed());
    return names.join(QLatin1Char(' ')).trimmed();
}

bool isAnnounced(const QWidget *control)
{
    // A table announces its column headings as its own header cells.
    if (qobject_cast<const QHeaderView *>(control))
        return false;
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractItemView *>(control) ||
           qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QComboBox *>(control) ||
           qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control);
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

// The name every folder list (file list) has until its page names it: enough on a page with one,
// no help where the page has two.
template <typename List> QStringList genericallyNamedLists(const QWidget *page, const QString &genericName)
{
    QList<List *> lists = page->findChildren<List *>();
    lists.removeIf([](const List *list) { return !list->isVisible(); });
    QStringList generic;
    if (lists.size() < 2)
        return generic;
    for (List *list : std::as_const(lists)) {
        if (announcedName(list->focusProxy()) == genericName)
            generic.append(placeOf(list) + QStringLiteral(": ") + genericName);
    }
    return generic;
}

} // namespace

// Every text box, list, tree, drop-down and button a page shows is announced by a name of its own:
// not empty, not merely its value, not the generic name of a folder or file list where the page
// has more than one, and no two buttons of a page by the same one. A user who cannot see the page
// finds each control by what it is called.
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
        QTest::newRow("check") << "tenken"
                               << "Frame7";
        QTest::newRow("search") << "kensaku"
                                << "Frame8";
    }

    void everyShowingControlHasANameOfItsOwn()
    {
        QFETCH(QString, menu);
        QFETCH(QString, frame);
        TempFolder tmp;
        tmp.write(QStringLiteral("f_index.htm"),
                  fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
        tmp.write(QStringLiteral("a.txt"), "x");
        tmp.makeFolder(QStringLiteral("sub"));
        QDir::setCurrent(tmp.path());
        WindowHarness h;
        h.trigger(menu);
        auto *page = h.find<QFrame>(frame);
        QVERIFY(page->isVisible());

        QSet<QString> buttonNames;
        QStringList faults;
        int checked = 0;
        const QList<QWidget *> controls = page->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            if (!control->isVisible() || !isAnnounced(control))
                continue;
            ++checked;
            const QString name = announcedName(control);
            // A box's value is what it holds; a list's or a button's is no more than its name.
            const bool holdsAValue = qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control);
            const QString value = holdsAValue ? accessibleText(control, QAccessible::Value) : QString();
            if (name.isEmpty())
                faults.append(placeOf(control) + QStringLiteral(": no name"));
            else if (name == value)
                faults.append(placeOf(control) + QStringLiteral(": named only by its value ") + value);
            if (!qobject_cast<QAbstractButton *>(control))
                continue;
            if (buttonNames.contains(name))
                faults.append(placeOf(control) + QStringLiteral(": a second button named ") + name);
            buttonNames.insert(name);
        }
        faults += genericallyNamedLists<DirList>(page, QStringLiteral("フォルダ一覧"));
        faults += genericallyNamedLists<FileList>(page, QStringLiteral("ファイル一覧"));
        QVERIFY(checked > 3);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "test_accessible_names.moc"
