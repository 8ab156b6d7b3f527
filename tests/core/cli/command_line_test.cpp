/*
 * Tests the command line as a whole: help and version for the program and for each command from
 * commandDefinitions, usage errors, and a standard output that refuses its bytes. Help and version
 * exit with 0 and write only to standard output. Each usage error exits with 2, writes nothing to
 * standard output, and puts the message and then the usage of the command concerned on standard
 * error. RefusingSink stands behind a TextOutput to show that a failed write ends the run with
 * status 2 and a message.
 */
#include "cli_run.h"

#include "cli/command_definitions.h"

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

TEST(CommandLine, HelpAndVersionForTheProgramAndEachCommand)
{
    // The version line must match exactly, for the program and for every command.
    const QByteArray version = "kanameda-cli 0.99\n";
    EXPECT_EQ(runCli({"--version"}).out, version);
    EXPECT_TRUE(runCli({"--help"}).out.startsWith(u(u"使い方：kanameda-cli コマンド").toUtf8()));
    for (const cli::CommandDefinition &command : cli::commandDefinitions()) {
        SCOPED_TRACE(command.name.toStdString());
        // The expected usage is built from each command's synopsis, so help stays tied to the
        // definitions.
        const QByteArray usage = (u(u"使い方：kanameda-cli ") + command.synopsis + "\n").toUtf8();
        // Help wins over anything else on the line, even a line that would not run.
        for (const QStringList &arguments :
             {QStringList{command.name, "--help"}, QStringList{command.name, "x", "--unknown", "--help"}}) {
            const CliRun help = runCli(arguments);
            EXPECT_EQ(help.status, 0);
            EXPECT_TRUE(help.out.startsWith(usage)) << help.out.constData();
            EXPECT_TRUE(help.out.contains("--version"));
            EXPECT_EQ(help.err, QByteArray());
        }
        const CliRun versionRun = runCli({command.name, "--version"});
        EXPECT_EQ(versionRun.status, 0);
        EXPECT_EQ(versionRun.out, version);
    }
    // After "--" an argument is an operand, even one spelled like an option.
    const CliRun operand = runCli({"list", "--", "--help"});
    EXPECT_EQ(operand.status, 2);
    EXPECT_TRUE(operand.err.contains(u(u"フォルダがありません").toUtf8()));
}

TEST(CommandLine, UsageErrorsSayWhatIsWrongAndExitWithTwo)
{
    struct Case
    {
        QStringList arguments;
        QString message;
        QString usage; // the synopsis shown, without the program name
    };
    const QString program = u(u"コマンド [オプション] 引数…");
    const QString list = "list FOLDER… [--json | --jsonl | -0] [--null-input]";
    // Errors met before a command is known, and errors in help's own arguments, show the program's
    // usage; all other errors show the usage of their command, whose synopsis is given in full.
    const QList<Case> cases = {
        {{}, u(u"コマンドがありません。"), program},
        {{"lsit", "x"}, u(u"知らないコマンドです：lsit"), program},
        {{"--verbose"}, u(u"知らないオプションです：--verbose"), program},
        {{"list"}, u(u"引数の数が違います。"), list},
        {{"list", "a", "--json", "-0"}, u(u"--json、--jsonl、--null は一つだけ選べます。"), list},
        {{"help", "lsit"}, u(u"知らないコマンドです：lsit"), program},
        {{"help", "list", "tree"}, u(u"引数の数が違います。"), program},
        {{"list", "a", "--summary", "s"}, u(u"知らないオプションです：--summary"), list},
        {{"list", "a", "--json=yes"}, u(u"知らないオプションです：--json=yes"), list},
        {{"search", "a", "--json"},
         u(u"引数の数が違います。"),
         "search FOLDER TEXT | -e TEXT FOLDER… [--json | --jsonl | -0] [--null-input]"},
        {{"search", "-e", "x"},
         u(u"引数の数が違います。"),
         "search FOLDER TEXT | -e TEXT FOLDER… [--json | --jsonl | -0] [--null-input]"},
        {{"find", "a", "--json"},
         u(u"引数の数が違います。"),
         u(u"find FOLDER WORDS… | -e WORDS FOLDER… [--fields summary,classification,remarks,target,memo] "
           u"[--json | --jsonl | -0] [--null-input]")},
        {{"register", "a", "b", "--summary"},
         u(u"オプション --summary には値が要ります。"),
         u(u"register FOLDER TARGET [--summary 概要] [--classification 分類] [--remarks 備考]")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QByteArray());
        const QString err = QString::fromUtf8(run.err);
        // The message must be the first line of standard error, while the usage may come anywhere
        // after it.
        EXPECT_TRUE(err.startsWith("kanameda-cli: " + c.message + "\n")) << run.err.constData();
        EXPECT_TRUE(err.contains(u(u"使い方：kanameda-cli ") + c.usage + "\n")) << run.err.constData();
    }
}

// Standard output that cannot take the bytes (a full disk behind a redirection).
class RefusingSink : public cli::ByteSink
{
public:
    // Refuses every write, however many bytes it is given.
    bool write(QByteArrayView) override { return false; }
};

TEST(CommandLine, OutputThatCannotBeWrittenIsSaidAndIsNotDone)
{
    const SmallWeb web;
    RefusingSink refusing;
    cli::CapturedBytes errBytes;
    int status = 0;
    {
        cli::TextOutput out(refusing);
        cli::TextOutput err(errBytes);
        // No input function is passed here, unlike in runCli.
        status = cli::run({"tree", web.index}, out, err);
    }
    EXPECT_EQ(status, 2);
    // Only the end of standard error is checked, so the message about standard output must be the
    // last thing written.
    EXPECT_TRUE(errBytes.bytes().endsWith(toldError(u(u"標準出力に書けません。"))));
}

} // namespace
} // namespace kanameda::test
