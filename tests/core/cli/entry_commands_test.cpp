/*
 * Tests the register --new, unregister and correct commands by running them in process against a
 * management file the fixture writes first, and comparing the whole file byte for byte afterwards.
 * Every expectation is put together from the fixture's pieces: the five-line header, blocks a, b
 * and sub, a second a, and the closing line. Because a appears twice, the tests can check that a
 * command handles a target registered more than once. Loops rewrite the file from before at the
 * start of each case, since a case that succeeds changes it. A refusal exits with status 2 and
 * must leave the file exactly as it was.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// These bytes follow the extension in the classification of every block that a bulk registration
// writes; see bulkBlock.
const QByteArray fairu = "\x83\x74\x83\x40\x83\x43\x83\x8b"; // ファイル

// A managed folder "index" whose management file another machine wrote: docs/a.txt twice, docs/b.txt
// with classification and remarks, and the folder sub through its management file. docs holds a.txt,
// b.txt, c.txt, d.TXT and e.dat.
class EntryCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary path as bytes, the form entryBlock takes. Expected targets are built from
        // it, so they match byte for byte.
        t = QFile::encodeName(tmp.path());
        managed = tmp.makeFolder("index");
        for (const char *name : {"a.txt", "b.txt", "c.txt", "d.TXT", "e.dat"})
            tmp.write(QStringLiteral("docs/") + name, "x");
        // An empty management file for sub, so the block that links to sub/f_index.htm stands for
        // the folder sub.
        tmp.write("sub/f_index.htm", {});
        a = entryBlock(t + "/docs/a.txt", "a");
        b = entryBlock(t + "/docs/b.txt", sjis::sekkei, sjis::bunrui, sjis::bikou);
        sub = entryBlock(t + "/sub/f_index.htm", "sub");
        // a is registered twice, once before sub and once after it. Commands must therefore deal
        // with several blocks that link to one file.
        before = fiveLineHeader() + a + b + sub + a + closingLine();
        tmp.write("index/f_index.htm", before);
    }

    QByteArray managementFile() const { return readBytes(tmp.file("index/f_index.htm")); }
    // The block a bulk registration writes for a file of docs.
    QByteArray bulkBlock(const QByteArray &name, const QByteArray &ending) const
    {
        // Summary and remarks are both the file name, and the classification keeps the extension's
        // letter case. For example, bulkBlock("d.TXT", "TXT") links t/docs/d.TXT with the
        // classification TXT followed by fairu.
        return entryBlock(t + "/docs/" + name, name, ending + fairu, name);
    }

    TempFolder tmp;
    QByteArray t;
    QString managed;
    QByteArray a, b, sub, before;
};

TEST_F(EntryCommands, RegisterNewAddsOnlyTheMatchingFilesNotYetRegistered)
{
    // The expectation shows that *.txt also picks d.TXT, so the pattern ignores letter case. e.dat
    // is left out, and a.txt and b.txt are skipped because they are already registered.
    const CliRun run = runCli({"register", "--new", managed, tmp.file("docs"), "--pattern", "*.txt"});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out + run.err, QByteArray());
    // The new blocks go after every existing block and just before the closing line, c before d.
    const QByteArray added = bulkBlock("c.txt", "txt") + bulkBlock("d.TXT", "TXT");
    EXPECT_EQ(managementFile(), fiveLineHeader() + a + b + sub + a + added + closingLine());

    // With no --pattern every file is a candidate, but only e.dat is still unregistered at this
    // point.
    const CliRun again = runCli({"register", "--new", managed, tmp.file("docs")});
    EXPECT_EQ(again.status, 0) << again.err.constData();
    EXPECT_EQ(managementFile(),
              fiveLineHeader() + a + b + sub + a + added + bulkBlock("e.dat", "dat") + closingLine())
        << "only e.dat was new";
}

TEST_F(EntryCommands, RegisterNewIsRefusedWithTwoAndWritesNothing)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
    };
    // In the first case docs serves as the managed folder, and it has no management file. In the
    // second, a summary is given, which --new does not take. In the third, the source is a single
    // file instead of a folder.
    const QList<Case> cases = {
        {"no management file", {"register", "--new", tmp.file("docs"), tmp.file("docs")}},
        {"texts with --new", {"register", "--new", managed, tmp.file("docs"), "--summary", "s"}},
        {"a file for the source", {"register", "--new", managed, tmp.file("docs/a.txt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_EQ(managementFile(), before);
    }
}

TEST_F(EntryCommands, UnregisterRemovesEveryEntryLinkingToTheTargets)
{
    struct Case
    {
        const char *name;
        QStringList targets;
        int status;
        QByteArray after;
    };
    // a is removed in both of its blocks. The second case names sub by its folder and names b by
    // the byte path the file records. A target that is missing from disk, or that was never
    // registered, exits with 1 and a message and changes nothing.
    const QList<Case> cases = {
        {"a file registered twice", {tmp.file("docs/a.txt")}, 0, fiveLineHeader() + b + sub + closingLine()},
        {"a folder, through its management file, and a target as written",
         {tmp.file("sub"), QString::fromUtf8(t + "/docs/b.txt")},
         0,
         fiveLineHeader() + a + a + closingLine()},
        {"a file gone from disk", {tmp.file("docs/gone.txt")}, 1, before},
        {"a file never registered", {tmp.file("docs/c.txt")}, 1, before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Restored before each case, because a successful case has already rewritten the file.
        tmp.write("index/f_index.htm", before);
        const CliRun run = runCli(QStringList{"unregister", managed} + c.targets);
        EXPECT_EQ(run.status, c.status) << run.err.constData();
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_EQ(run.err.isEmpty(), c.status == 0);
        EXPECT_EQ(managementFile(), c.after);
    }
    tmp.write("index/f_index.htm", before);
    EXPECT_EQ(runCli({"unregister", managed, tmp.file("docs/a.txt"), tmp.file("docs/b.txt"), tmp.file("sub")})
                  .status,
              0);
    // Once the last entry is removed, the file is left with no bytes at all, not even the header
    // and closing line.
    EXPECT_EQ(managementFile(), QByteArray()) << "no entry left: the file is emptied";
}

TEST_F(EntryCommands, CorrectReplacesTheTextsGivenAndKeepsEveryOtherByte)
{
    struct Case
    {
        const char *name;
        QStringList arguments; // after the folder and target
        int status;
        QByteArray corrected; // the block of b.txt afterwards
    };
    // --remarks= with nothing after the equals sign empties the field, as --classification ""
    // does. entryBlock with only a summary stands for b with those two fields empty. An empty
    // summary, or a character outside code page 932, exits with 2 and leaves b's block unchanged.
    const QList<Case> cases = {
        {"the summary",
         {"--summary", "plan"},
         0,
         entryBlock(t + "/docs/b.txt", "plan", sjis::bunrui, sjis::bikou)},
        {"classification and remarks emptied",
         {"--classification", "", "--remarks="},
         0,
         entryBlock(t + "/docs/b.txt", sjis::sekkei)},
        {"nothing given", {}, 0, b},
        {"an empty summary", {"--summary", ""}, 2, b},
        {"a character code page 932 lacks", {"--remarks", "café"}, 2, b},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tmp.write("index/f_index.htm", before);
        const CliRun run = runCli(QStringList{"correct", managed, tmp.file("docs/b.txt")} + c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err.constData();
        EXPECT_EQ(run.err.isEmpty(), c.status == 0) << run.err.constData();
        // The blocks around b are compared as well, so a correction may rewrite only b's block.
        EXPECT_EQ(managementFile(), fiveLineHeader() + a + c.corrected + sub + a + closingLine());
    }
    tmp.write("index/f_index.htm", before);
    // a.txt has two blocks, so which one to correct is unclear and the command is refused with 2.
    // c.txt has no block and gives 1. Neither run changes the file.
    const CliRun several = runCli({"correct", managed, tmp.file("docs/a.txt"), "--summary", "x"});
    EXPECT_EQ(several.status, 2);
    const CliRun none = runCli({"correct", managed, tmp.file("docs/c.txt"), "--summary", "x"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(managementFile(), before);
}

} // namespace
} // namespace kanameda::test
