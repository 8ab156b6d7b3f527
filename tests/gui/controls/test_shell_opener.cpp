// The production opener starts xdg-open from PATH, detached, with the path as its one argument.
#include "controls/xdg_shell_opener.h"
#include "fixtures/fixtures.h"

#include <QFile>
#include <QTest>

using namespace kanameda;
using namespace kanameda::test;

// Checks that XdgShellOpener starts the xdg-open found first on PATH, with the path as its only
// argument and the expected working folder, by putting a recording script of that name ahead of
// the rest of PATH.
class ShellOpenerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void startsXdgOpenWithPathAsOneArgument_data();
    void startsXdgOpenWithPathAsOneArgument();

private:
    // Holds the xdg-open script and the record file it writes; it lives for the whole test case,
    // so the folder added to PATH stays valid for every row.
    TempFolder m_bin;
    // PATH as it was before initTestCase changed it, put back by cleanupTestCase.
    QByteArray m_path;
};

void ShellOpenerTest::initTestCase()
{
    // A stand-in for xdg-open that writes down its arguments and where it was started.
    const QString script = m_bin.write(QStringLiteral("xdg-open"),
                                       "#!/bin/sh\n"
                                       "out=\"$(dirname \"$0\")/record\"\n"
                                       "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done; "
                                       "echo \"cwd=$PWD\"; } > \"$out.part\"\n"
                                       "mv \"$out.part\" \"$out\"\n");
    // Without the owner execute bit the script cannot be run, no record ever appears and each row
    // fails at its timeout.
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_path = qgetenv("PATH");
    // Putting m_bin first makes the PATH lookup find this xdg-open before any installed one.
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
}

void ShellOpenerTest::cleanupTestCase()
{
    qputenv("PATH", m_path);
}

void ShellOpenerTest::startsXdgOpenWithPathAsOneArgument_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("expectedFolder");
    QTest::newRow("plain") << QStringLiteral("/doc/plan.txt") << QStringLiteral("/") << QStringLiteral("/");
    // Semicolon, $(...), backticks and quotes would split the name or run commands if it passed
    // through a shell; argc=1 and an unchanged arg line show it arrived as a single argument.
    QTest::newRow("shell characters stay in the name")
        << QStringLiteral("/doc/計画 a;touch x $(id) `id` 'q'.txt") << QStringLiteral("/")
        << QStringLiteral("/");
    // This working folder does not exist, yet the record must show cwd=/, so the process still
    // starts and runs in the root folder.
    QTest::newRow("vanished working folder")
        << QStringLiteral("/doc/a.txt") << QStringLiteral("/media/u/GONE-xyz") << QStringLiteral("/");
    QTest::newRow("working folder given")
        << QStringLiteral("/doc/a.txt") << QStringLiteral("/tmp") << QStringLiteral("/tmp");
}

void ShellOpenerTest::startsXdgOpenWithPathAsOneArgument()
{
    QFETCH(QString, path);
    QFETCH(QString, workingFolder);
    QFETCH(QString, expectedFolder);
    const QString record = m_bin.file(QStringLiteral("record"));
    // Removes the record of an earlier row, so the wait below is only met by this row's run.
    QFile::remove(record);

    XdgShellOpener opener;
    opener.open(path, workingFolder);
    // Started detached: the record appears once the stand-in has run.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    const QString written = QString::fromUtf8(readBytes(record));
    // For the "plain" row this expects exactly "argc=1\narg=/doc/plan.txt\ncwd=/\n".
    QCOMPARE(written, QStringLiteral("argc=1\narg=%1\ncwd=%2\n").arg(path, expectedFolder));
}

QTEST_MAIN(ShellOpenerTest)
#include "test_shell_opener.moc"
