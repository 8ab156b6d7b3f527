#include "cli_run.h"

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

TEST(Executable, WritesWhatTheCommandsWriteAndExitsWithTheirStatus)
{
    const SmallWeb web;
    for (const QStringList &arguments :
         {QStringList{"--version"}, QStringList{"tree", web.index, "--json"}, QStringList{"list", web.index},
          QStringList{"search", web.index, u(u"見つからない")}, QStringList{"check", web.index, "--json"},
          QStringList{"list"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliRun inProcess = runCli(arguments);
        const CliRun process = runExecutable(arguments);
        EXPECT_EQ(process.status, inProcess.status);
        EXPECT_EQ(process.out, inProcess.out);
        EXPECT_EQ(process.err, inProcess.err);
    }
}

// A write past the process's file-size limit fails with its error and is reported; the program is
// not ended by the signal, and the management file stays as it was.
TEST(Executable, AWritePastTheFileSizeLimitIsReportedAndChangesNothing)
{
    TempFolder tmp;
    const QString managed = tmp.makeFolder("index");
    QByteArray blocks;
    for (int i = 0; i < 200; ++i)
        blocks += entryBlock("/docs/file" + QByteArray::number(i) + ".txt", "summary");
    const QByteArray before = fiveLineHeader() + blocks + closingLine();
    tmp.write("index/f_index.htm", before);
    tmp.write("index/new.txt", "new");

    const CliRun run = runExecutable({"register", managed, tmp.file("index/new.txt"), "--summary", "s"}, {},
                                     rlim_t(before.size() / 2));

    EXPECT_NE(run.status, -1) << "ended by a signal";
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_EQ(readBytes(tmp.file("index/f_index.htm")), before);
}

} // namespace
} // namespace kanameda::test
