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
        for (const QString &folder : {deletion, correction})
            writeBytes(folder + QStringLiteral("/f_index.htm"), fiveLineHeader() + closingLine());
        QDir::setCurrent(start);
        const QRect place(30, 40, 520, 430);
        {
            WindowHarness h(workingPages(), settings);
            h.window().setGeometry(place);
            QVERIFY(h.find<DirList>(QStringLiteral("Dir4"))->setPath(deletion));
            QVERIFY(h.find<DirList>(QStringLiteral("Dir7"))->setPath(correction));
        }
        WindowHarness h(workingPages(), settings);
        QCOMPARE(h.window().geometry(), place);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir4"))->path(), deletion);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir7"))->path(), correction);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir1"))->path(), start);
        QVERIFY(h.dialogs.verifyDone());
    }

    void placesThatAreGoneGiveTheDesignSizeAndTheStartFolder()
    {
        TempFolder tmp;
        const QString settings = tmp.file(QStringLiteral("kanameda.conf"));
        const QString start = tmp.makeFolder(QStringLiteral("start"));
        QDir::setCurrent(start);
        QSize designSize;
        {
            WindowHarness fresh;
            designSize = fresh.window().size();
        }
        {
            RememberedPlaces places(settings);
            places.setWindowPlace(QRect(50'000, 50'000, 520, 430));
            places.setFolder(QStringLiteral("Dir4"), tmp.file(QStringLiteral("removed")));
        }
        WindowHarness h(workingPages(), settings);
        QCOMPARE(h.window().size(), designSize);
        QCOMPARE(h.find<DirList>(QStringLiteral("Dir4"))->path(), start);
        QVERIFY(h.dialogs.verifyDone());
    }
};

QTEST_MAIN(RememberedPlacesTest)
#include "test_remembered_places.moc"
