/*
 * Runs the check command in this process through runCli on the CheckWeb and CleanWeb fixtures and
 * compares what it writes with expected text. Each problem is one line of kind, file, entry and
 * target separated by tabs, in report order, and --json writes an array of objects with the same
 * four fields. The exit status is 1 when any problem was found, 0 when none was, and 2 when the
 * folder cannot be checked.
 */
#include "cli_run.h"

#include "fixtures/check_web.h"
#include "pages/check/web_check.h"

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// The expected output, "@" standing for the test folder's path, as UTF-8.
QByteArray expected(const CheckWeb &web, std::initializer_list<const char16_t *> lines)
{
    QString out;
    // The lines are joined as they stand, so each template carries its own newline.
    for (const char16_t *line : lines)
        out += web.expand(line);
    return out.toUtf8();
}

TEST(CheckCommand, WritesOneProblemALineAndExitsWithOneWhenAnyWasFound)
{
    const CheckWeb web;
    // Without --unlinked the unlinked-index row is left out, the nine rows matching the report of
    // the check itself.
    const CliRun run = runCli({"check", web.index});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        expected(web,
                 {
                     u"missing-target\t@/index/f_index.htm\t【@/index/gone.txt】gone\t@/index/gone.txt\n",
                     u"missing-index\t@/index/f_index.htm\t【@/index/bare/f_index.htm】bare\t"
                     u"@/index/bare/f_index.htm\n",
                     u"duplicate\t@/index/f_index.htm\t【@/index/plan.txt】表again\t@/index/plan.txt\n",
                     u"unregistered\t@/index/f_index.htm\t\t@/index/newdir\n",
                     u"unregistered\t@/index/f_index.htm\t\t@/index/stray.txt\n",
                     u"missing-target\t@/index/work/f_index.htm\t【@/index/work/w-gone.txt】w-gone\t"
                     u"@/index/work/w-gone.txt\n",
                     u"broken-block\t@/index/work/f_index.htm\t【@/index/work/notes.txt】notes\t"
                     u"@/index/work/notes.txt\n",
                     u"unregistered\t@/index/work/f_index.htm\t\t@/index/work/extra.txt\n",
                     u"unreadable-index\t@/index/locked/f_index.htm\t通常のファイルではありません\t"
                     u"@/index/locked/f_index.htm\n",
                 }));
    EXPECT_EQ(run.err, QByteArray());

    const CliRun unlinked = runCli({"check", "--unlinked", web.index});
    EXPECT_EQ(unlinked.status, 1);
    // --unlinked only adds that one line after the same output.
    EXPECT_EQ(unlinked.out,
              run.out +
                  expected(web, {u"unlinked-index\t@/index/old/f_index.htm\t\t@/index/old/f_index.htm\n"}));
}

TEST(CheckCommand, WritesAJsonArrayOfObjectsWithTheSameFourFields)
{
    const CheckWeb web;
    // The options come after the folder operand here, in another order than in the other runs.
    const CliRun run = runCli({"check", web.index, "--json", "--unlinked"});
    EXPECT_EQ(run.status, 1);
    const QByteArray out = run.out;
    // Only the first and last objects are spelled out, one object to a line with ",\n" between
    // them; counting the kind keys checks that all ten problems are there.
    EXPECT_TRUE(out.startsWith(expected(web, {u"[\n{\"kind\":\"missing-target\",\"file\":\"@/index/"
                                              u"f_index.htm\",\"entry\":\"【@/index/gone.txt】gone\","
                                              u"\"target\":\"@/index/gone.txt\"},\n"})))
        << out.constData();
    EXPECT_TRUE(
        out.endsWith(expected(web, {u",\n{\"kind\":\"unlinked-index\",\"file\":\"@/index/old/f_index.htm\","
                                    u"\"entry\":\"\",\"target\":\"@/index/old/f_index.htm\"}\n]\n"})))
        << out.constData();
    EXPECT_EQ(out.count("\"kind\":"), 10);
}

TEST(CheckCommand, ACleanWebWritesNothingAndExitsWithZero)
{
    const CleanWeb clean;
    const CliRun lines = runCli({"check", clean.index, "--unlinked"});
    EXPECT_EQ(lines.status, 0);
    EXPECT_EQ(lines.out, QByteArray());
    EXPECT_EQ(lines.err, QByteArray());
    const CliRun json = runCli({"check", clean.index, "--json"});
    EXPECT_EQ(json.status, 0);
    // With --json an empty report is still written as an empty array, where the line output writes
    // nothing.
    EXPECT_EQ(json.out, "[]\n");
}

TEST(CheckCommand, AFolderWithoutAManagementFileCannotBeChecked)
{
    TempFolder tmp;
    const CliRun run = runCli({"check", tmp.path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err, toldError(check::noManagementFileMessage));
    // A folder that does not exist gets its own message, naming the path given.
    EXPECT_EQ(runCli({"check", tmp.file("missing")}).err,
              toldError(u(u"フォルダがありません：") + tmp.file("missing")));
}

} // namespace
} // namespace kanameda::test
