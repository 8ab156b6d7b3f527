#include "cli_run.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// The built program, for what only a process shows: its exit status and its standard streams.
CliRun runExecutable(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KANAMEDA_CLI_EXECUTABLE), arguments);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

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

} // namespace
} // namespace kanameda::test
