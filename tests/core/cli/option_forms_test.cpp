/*
 * Runs the built program over each form of the command line a script may use, and compares what it
 * writes with what a plainer form writes in process. --jsonl is defined by --json's array, -0 and
 * --null by the plain lines, and several folders, or folders read from standard input with "-", by
 * one run per folder placed one after another. jsonLinesOf and nulPathsOf reshape plain output
 * into what the other form should give. Help and version forms are compared with the texts from
 * cli::programHelp, cli::commandHelp and cli::versionText.
 */
#include "cli_run.h"

#include "cli/command_definitions.h"

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// The JSON lines of the objects of a --json array as the program writes it: one object a line.
QByteArray jsonLinesOf(QByteArray array)
{
    // An empty array has no objects and so gives no lines.
    if (array == "[]\n")
        return {};
    // Drops the "[\n" at the front and the "\n]\n" at the end, then removes the comma between
    // objects. For example, "[\n{a},\n{b}\n]\n" becomes "{a}\n{b}\n".
    array = array.sliced(2).chopped(3); // "[\n" … "\n]\n"
    return array.replace("},\n{", "}\n{") + "\n";
}

// The last field of each tab-separated line, each ended by a NUL.
QByteArray nulPathsOf(const QByteArray &lines, int field)
{
    QByteArray paths;
    for (const QByteArray &line : lines.split('\n')) {
        // Empty lines, such as the one after the last newline, are skipped. field counts from 0,
        // so 3 is a tree line's path, 0 a list line's target and 1 a find line's target.
        if (!line.isEmpty())
            paths += line.split('\t').at(field) + '\0';
    }
    return paths;
}

QByteArray helpOf(const char *command)
{
    // findCommand's result is dereferenced without a check, so command must be a known command
    // name.
    return cli::commandHelp(*cli::findCommand(command)).toUtf8();
}

// Every form of the command line a script uses, run through the built program: what it writes on
// standard output and the exit status (0 done or found, 1 nothing or problems found, 2 an error).
TEST(OptionForms, EachFormWritesWhatItsPlainFormWouldAndExitsAsGrepDoes)
{
    const SmallWeb web;
    const QString projA = web.tmp.file("work/projA");
    const QString missing = web.tmp.file("missing");
    const QString aFile = web.tmp.write("aFile", "x");
    const auto out = [](const QStringList &arguments) { return runCli(arguments).out; };
    // Standard input carries bytes, so the folder is encoded with the file system's encoding.
    const QByteArray index = QFile::encodeName(web.index);
    // Two folders give their outputs one after the other, in the order they are named.
    const QByteArray bothTrees = out({"tree", web.index}) + out({"tree", projA});

    struct Case
    {
        const char *name;
        QStringList arguments;
        QByteArray input; // standard input
        int status;
        QByteArray out;
    };
    // -h or --help is honoured before, after or among operands, and with a command name it gives
    // that command's help. -V gives the version even after a command. "-" reads one folder per
    // line, and the test shows that a CRLF ending and an empty line are accepted. An empty
    // standard input gives an empty array.
    const QList<Case> cases = {
        {"help", {"help"}, {}, 0, cli::programHelp().toUtf8()},
        {"-h", {"-h"}, {}, 0, cli::programHelp().toUtf8()},
        {"--help", {"--help"}, {}, 0, cli::programHelp().toUtf8()},
        {"help CMD", {"help", "list"}, {}, 0, helpOf("list")},
        {"--help CMD", {"--help", "find"}, {}, 0, helpOf("find")},
        {"-h CMD", {"-h", "tree"}, {}, 0, helpOf("tree")},
        {"CMD -h", {"check", "-h"}, {}, 0, helpOf("check")},
        {"CMD --help", {"search", "x", "--help"}, {}, 0, helpOf("search")},
        {"-V", {"-V"}, {}, 0, cli::versionText().toUtf8()},
        {"CMD -V", {"list", "-V"}, {}, 0, cli::versionText().toUtf8()},

        {"--jsonl", {"list", web.index, "--jsonl"}, {}, 0, jsonLinesOf(out({"list", web.index, "--json"}))},
        {"tree --jsonl",
         {"tree", "--jsonl", web.index},
         {},
         0,
         jsonLinesOf(out({"tree", web.index, "--json"}))},
        {"find --jsonl",
         {"find", web.index, "readme", "--jsonl"},
         {},
         0,
         jsonLinesOf(out({"find", web.index, "readme", "--json"}))},
        {"-0 (tree paths)", {"tree", web.index, "-0"}, {}, 0, nulPathsOf(out({"tree", web.index}), 3)},
        {"--null (list targets)",
         {"list", "--null", web.index},
         {},
         0,
         nulPathsOf(out({"list", web.index}), 0)},
        {"-0 (find targets)",
         {"find", web.index, "readme", "-0"},
         {},
         0,
         nulPathsOf(out({"find", web.index, "readme"}), 1)},

        {"several folders", {"tree", web.index, projA}, {}, 0, bothTrees},
        {"several folders, one JSON array",
         {"list", web.index, projA, "--json"},
         {},
         0,
         out({"list", web.index, "--json"}).chopped(3) + ",\n" + out({"list", projA, "--json"}).sliced(2)},
        {"- reads lines", {"tree", "-"}, index + "\r\n\n", 0, out({"tree", web.index})},
        {"- among folders", {"tree", web.index, "-"}, QFile::encodeName(projA) + "\n", 0, bothTrees},
        {"--null-input",
         {"tree", "--null-input", "-"},
         index + '\0' + QFile::encodeName(projA) + '\0',
         0,
         bothTrees},
        {"-e: every operand a folder",
         {"find", "-e", "readme", projA, web.index},
         {},
         0,
         out({"find", projA, "readme"}) + out({"find", web.index, "readme"})},

        {"found in one folder of two",
         {"search", "-e", "readme", web.index, projA},
         {},
         0,
         out({"search", web.index, "readme"}) + out({"search", projA, "readme"})},
        {"search, nothing found", {"search", web.index, "nowhere"}, {}, 1, {}},
        {"find, nothing found in any folder", {"find", "-e", "nowhere", web.index, projA}, {}, 1, {}},
        {"found, but a folder is missing",
         {"find", "-e", "readme", web.index, missing},
         {},
         2,
         out({"find", web.index, "readme"})},
        {"a file for a folder", {"list", aFile}, {}, 2, {}},
        {"nothing on standard input", {"list", "-", "--json"}, {}, 0, "[]\n"},
        {"a usage error", {"list", web.index, "--jsonl", "--json"}, {}, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the built program with the case's bytes on its standard input.
        const CliRun run = runExecutable(c.arguments, c.input);
        // A missing folder gives 2 even though the other folder's hits are still written. A usage
        // error, such as --jsonl with --json, writes nothing.
        EXPECT_EQ(run.status, c.status) << run.err.constData();
        EXPECT_EQ(run.out, c.out);
    }
}

} // namespace
} // namespace kanameda::test
