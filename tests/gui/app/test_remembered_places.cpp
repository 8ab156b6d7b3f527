#include "controls/dir_list.h"
#include "controls/remembered_places.h"
#include "fixtures/fixtures.h"
#include "support/window_harness.h"

#include <QDir>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

// The window opens where the user left it, and each directory list in the folder it showed; a place
// that has gone since (a folder removed, a screen unplugged) gives the usual start, without a word.
class RememberedPlacesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theWindowAndEveryFolderComeBackAtTheNextStart()
    {
        TempFolder tmp;
        const QString settings = tmp.file(QStringLiteral("settings/kanameda.conf"));
        const QString start = tmp.makeFolder(QStringLiteral("start"));
        const QString deletion = tmp.makeFolder(QStringLiteral("deletion"));
        const QString correction = tmp.makeFolder(QStringLiteral("correction"));
        const QString checked = tmp.makeFolder(QStringLiteral("checked"));
        const QString searched = tmp.makeFolder(QStringLiteral("searched"));
        for (const QString &folder : {deletion, correction})
            writeBytes(folder + QStringLiteral("/f_index.htm"), fiveLineHeader() + closingLine());
        QDir::setCurrent(start);
        const QRect place(30, 40, 520, 430);
        {
            WindowHarness h(workingPages(), settings);
            h.window().setGeometry(place);
            QVERIFY(h.find<DirList>(QStringLiteral("Dir4"))->setPath(deletion));
            QVERIFY(h.find<DirList>(QStringLiteral("Dir7"))->setPath(correction));
            QVERIFY(h.find<DirList>(QStringLiteral("Dir10"))->setPath(checked));
            QVERIFY(h.find<DirList>(QStringLiteral("Dir11"))->setPath(searched));
        }
        WindowHarness h(workingPages(), settings);
        QCOMPARE(h.window().geometry(), place);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir4"))->path(), deletion);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir7"))->path(), correction);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir10"))->path(), checked);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir11"))->path(), searched);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir1"))->path(), start);
        QVERIFY(h.dialogs.verifyDone());
    }

    // A run that never closes its window (a crash, a logout) still leaves its places behind: each
    // is written soon after it changes.
    void placesAreWrittenSoonAfterTheyChangeWithoutClosing()
    {
        TempFolder tmp;
        const QString settings = tmp.file(QStringLiteral("kanameda.conf"));
        const QString start = tmp.makeFolder(QStringLiteral("start"));
        const QString first = tmp.makeFolder(QStringLiteral("first"));
        const QString last = tmp.makeFolder(QStringLiteral("last"));
        for (const QString &folder : {first, last})
            writeBytes(folder + QStringLiteral("/f_index.htm"), fiveLineHeader() + closingLine());
        QDir::setCurrent(start);
        WindowHarness h(workingPages(), settings);
        auto *deletion = h.find<DirList>(QStringLiteral("Dir4"));
        QVERIFY(deletion->setPath(first));
        QVERIFY(deletion->setPath(last));
        const QRect moved(60, 70, 600, 500);
        h.window().setGeometry(moved);

        // What is on disk, read as bytes: another settings object of this process would also see
        // what was set and not yet written.
        const auto onDisk = [&settings] { return QString::fromUtf8(readBytes(settings)); };
        QTRY_VERIFY(onDisk().contains(QStringLiteral("Dir4=") + last));
        const QRect place = h.window().geometry();
        QTRY_VERIFY(onDisk().contains(QStringLiteral("@Rect(%1 %2 %3 %4)")
                                          .arg(place.x())
                                          .arg(place.y())
                                          .arg(place.width())
                                          .arg(place.height())));
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(RememberedPlacesTest)
#include "test_remembered_places.moc"
