// The tree is built off the window's thread: the window stays responsive, shows how far a long
// build has come, and a cancel or a newer build leaves the tree consistent.
#include "catalogue/file_replace.h"
#include "support/slow_management_files.h"
#include "tree_driver.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// fast/ links one document; slow/ links twenty folders of one document each.
struct Catalogue
{
    Catalogue()
    {
        tmp.write("fast/f_index.htm", fiveLineHeader() + entryBlock("/fast/a.txt", "a") + closingLine());
        writeSlowWeb(tmp, "x");
    }
    QString fast() const { return tmp.file("fast"); }
    QString slow() const { return tmp.file("slow"); }
    TempFolder tmp;
};

} // namespace

class TreeBuildInBackgroundTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aLongBuildShowsItsProgressAndACancelKeepsTheTreeAsItWas()
    {
        Catalogue c;
        SlowManagementFiles calls;
        const file_replace::ScopedSystemCalls seam(calls);
        QDir::setCurrent(c.fast());
        WindowHarness h;
        TreeDriver page(h);
        page.open();
        const QStringList before = page.shownTexts();
        QCOMPARE(before.size(), 2);

        calls.slow = true;
        QVERIFY(page.dir1()->setPath(c.slow()));
        QVERIFY(page.building());
        // Other pages wait for the build: their menu choices are off until it ends.
        for (const char *other : {"toroku_tree", "sakujyo", "change_list", "hojyo", "tenken"})
            QVERIFY(!h.find<QAction>(QString::fromLatin1(other))->isEnabled());
        QVERIFY(h.find<QAction>(QStringLiteral("tree"))->isEnabled());
        auto *panel = h.find<QWidget>(QStringLiteral("TreeProgress"));
        // The window answers meanwhile; the panel comes once the build has run half a second.
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
        QVERIFY(clock.elapsed() >= 300);
        QTRY_VERIFY(
            h.find<QLabel>(QStringLiteral("TreeProgressText"))->text().contains(QStringLiteral("/s")));
        QCOMPARE(page.shownTexts(), before);

        QTest::mouseClick(h.find<QPushButton>(QStringLiteral("TreeProgressCancel")), Qt::LeftButton);
        QVERIFY(!page.building());
        QVERIFY(h.find<QAction>(QStringLiteral("sakujyo"))->isEnabled());
        QVERIFY(!panel->isVisible());
        QTest::qWait(400); // the cancelled build ends on its own, and hands nothing over
        QCOMPARE(page.shownTexts(), before);
        QVERIFY(h.dialogs.verifyDone());
    }

    void escapeCancelsAndANewerBuildReplacesARunningOne()
    {
        Catalogue c;
        SlowManagementFiles calls;
        const file_replace::ScopedSystemCalls seam(calls);
        QDir::setCurrent(c.fast());
        WindowHarness h;
        TreeDriver page(h);
        page.open();
        const QStringList fastTree = page.shownTexts();

        calls.slow = true;
        QVERIFY(page.dir1()->setPath(c.slow()));
        QVERIFY(page.building());
        QTest::keyClick(page.view(), Qt::Key_Escape);
        QVERIFY(!page.building());

        // A build started while another runs: only the last one's tree is shown.
        h.trigger(QStringLiteral("tree"));
        QVERIFY(page.building());
        calls.slow = false;
        QVERIFY(page.chooseFolder(c.fast()));
        QTest::qWait(400);
        QCOMPARE(page.shownTexts(), fastTree);

        QVERIFY(page.chooseFolder(c.slow()));
        QCOMPARE(page.shownTexts().size(), 1 + 20 * 2);
        QVERIFY(h.dialogs.verifyDone());
    }

    void closingTheWindowDuringABuildEndsIt()
    {
        Catalogue c;
        SlowManagementFiles calls;
        calls.slow = true;
        const file_replace::ScopedSystemCalls seam(calls);
        QDir::setCurrent(c.slow());
        {
            WindowHarness h;
            h.trigger(QStringLiteral("tree"));
            QVERIFY(TreeDriver(h).building());
        } // the window goes while its build runs: the build is stopped and waited for
        QVERIFY(true);
    }
};

QTEST_MAIN(TreeBuildInBackgroundTest)
#include "test_tree_build_in_background.moc"
