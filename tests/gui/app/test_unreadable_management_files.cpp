// Every page meeting a management file it cannot read: a pipe or a folder under the name, or a file
// the system refuses to open. No page waits, each says so, and nothing is written.
#include "catalogue/snapshot.h"
#include "fixtures/fixtures.h"
#include "fixtures/unreadable_files.h"
#include "pages/auxiliary/entry_correction.h"
#include "pages/registration/registration.h"
#include "pages/reordering/composition_tables.h"
#include "pages/tree/tree_search.h"
#include "support/window_harness.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include <sys/stat.h>

using namespace kanameda;
using namespace kanameda::test;

namespace {

struct Expected
{
    const char *menu;
    QString text;
    Dialogs::Style style;
};

} // namespace

class UnreadableManagementFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPipeOrFolderUnderTheNameIsNoManagementFileAndNeverWaitedFor_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("pipe") << true;
        QTest::newRow("folder") << false;
    }

    void aPipeOrFolderUnderTheNameIsNoManagementFileAndNeverWaitedFor()
    {
        QFETCH(bool, pipe);
        TempFolder tmp;
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(tmp.file("f_index.htm")).constData(), 0644), 0);
        else
            tmp.makeFolder("f_index.htm");
        QDir::setCurrent(tmp.path());
        const QString notAFile =
            management_file::unreadableMessage(management_file::Snapshot::read(tmp.path()));
        QVERIFY(!notAFile.isEmpty());

        WindowHarness h;
        const Expected boxes[] = {
            {"tree", tree::messages::noManagementFile, Dialogs::Style::Ok},
            {"toroku_tree", registration::messages::noManagementFile, Dialogs::Style::Ok},
            {"sakujyo", notAFile, Dialogs::Style::OkStop},
            {"change_list", reordering::messages::missingIndex, Dialogs::Style::Ok},
            {"hojyo", auxiliary::messages::noManagementFile, Dialogs::Style::Ok},
        };
        for (const Expected &box : boxes) {
            h.dialogs.expectMessage(box.text, box.style);
            h.trigger(QString::fromLatin1(box.menu));
            // The tree page builds in the background: its box comes when the build ends.
            QTRY_VERIFY_WITH_TIMEOUT(!h.dialogs.hasPending(), 10000);
            QVERIFY2(h.dialogs.verifyDone(), box.menu);
        }
        QVERIFY(!QFile::exists(tmp.file("f_index.000")));
    }

    void aFileTheSystemRefusesIsSaidToBeUnreadableOnEveryPage()
    {
        TempFolder tmp;
        const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
        tmp.write("f_index.htm", bytes);
        QDir::setCurrent(tmp.path());
        UnreadableManagementFiles calls;
        const file_replace::ScopedSystemCalls seam(calls);
        const QString unreadable =
            management_file::unreadableMessage(management_file::Snapshot::read(tmp.path()));
        QVERIFY(unreadable.contains(tmp.file("f_index.htm")));

        WindowHarness h;
        for (const char *menu : {"tree", "toroku_tree", "sakujyo", "hojyo"}) {
            h.dialogs.expectMessage(unreadable, Dialogs::Style::OkStop);
            h.trigger(QString::fromLatin1(menu));
            QTRY_VERIFY_WITH_TIMEOUT(!h.dialogs.hasPending(), 10000);
            QVERIFY2(h.dialogs.verifyDone(), menu);
        }
        // Both source lists of the reordering page show this folder at first.
        h.dialogs.expectMessage(unreadable, Dialogs::Style::OkStop)
            .expectMessage(unreadable, Dialogs::Style::OkStop);
        h.trigger(QStringLiteral("change_list"));
        QVERIFY(h.dialogs.verifyDone());

        // No list pretends the file is empty and nothing could be chosen to write from.
        for (const char *list : {"List4", "List5", "List6", "List7", "List10"})
            QCOMPARE(h.find<QListWidget>(QString::fromLatin1(list))->count(), 0);
        QCOMPARE(readBytes(tmp.file("f_index.htm")), bytes);
        QVERIFY(!QFile::exists(tmp.file("f_index.000")));
    }
};

QTEST_MAIN(UnreadableManagementFilesTest)
#include "test_unreadable_management_files.moc"
