#pragma once

#include "cli/command_line.h"
#include "fixtures/fixtures.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

namespace kanameda::test {

// One run of the command line in this process: its exit status and what it wrote.
struct CliRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// input: what standard input holds.
inline CliRun runCli(const QStringList &arguments, const QByteArray &input = {})
{
    cli::CapturedBytes outBytes;
    cli::CapturedBytes errBytes;
    CliRun run;
    {
        cli::TextOutput out(outBytes);
        cli::TextOutput err(errBytes);
        run.status = cli::run(arguments, out, err, [&] { return std::optional<QByteArray>(input); });
    }
    run.out = outBytes.bytes();
    run.err = errBytes.bytes();
    return run;
}

// The built program, for what only a process shows: its exit status and its standard streams.
// input: what its standard input holds.
inline CliRun runExecutable(const QStringList &arguments, const QByteArray &input = {},
                            rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess process;
    if (fileSizeLimit != RLIM_INFINITY) {
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QStringLiteral(KANAMEDA_CLI_EXECUTABLE), arguments);
    process.write(input);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A message on standard error as the program writes it.
inline QByteArray toldError(const QString &message)
{
    return ("kanameda-cli: " + message + "\n").toUtf8();
}

// A small web of management files, written as bytes as another machine would have left them:
//   index/f_index.htm        a folder link to work/projA; a document whose summary holds 表 (its
//                            second byte that of "\"), a tab and a backslash; a block without its
//                            classification line; a summary with a byte that is not code page 932
//   work/projA/f_index.htm   a folder link to a folder without a management file, one back to
//                            index (a cycle), and a document
// Every link target is drive-less on the root drive: the test folder's path, then the rest.
struct SmallWeb
{
    SmallWeb()
    {
        const QByteArray t = QFile::encodeName(tmp.path());
        index = tmp.path() + "/index";
        tmp.write("index/f_index.htm",
                  fiveLineHeader() +
                      entryBlock(t + "/work/projA/f_index.htm", sjis::sekkei + sjis::shiryo, sjis::bunrui) +
                      entryBlock(t + "/docs/plan.txt", sjis::hyo + "\tA\\B", "txt", sjis::bikou) +
                      crlfLines({"<TR><TD>", "<A HREF=" + t + "/docs/x.txt>x</A>", "</TD><TD>", "</TD><TD>",
                                 "remarks only", "</TD></TR>"}) +
                      entryBlock(t + "/docs/bad.txt", "bad\x80"
                                                      "byte") +
                      closingLine());
        tmp.write("work/projA/f_index.htm",
                  fiveLineHeader() + entryBlock(t + "/work/projA/sub/f_index.htm", "sub") +
                      entryBlock(t + "/index/f_index.htm", "back") +
                      entryBlock(t + "/work/projA/readme.txt", "readme") + closingLine());
        tmp.makeFolder("work/projA/sub");
    }

    // The text with every "@" replaced by the test folder's path.
    QByteArray expand(const char *text) const
    {
        return QByteArray(text).replace("@", QFile::encodeName(tmp.path()));
    }

    TempFolder tmp;
    QString index;
};

} // namespace kanameda::test
