/*
 * Tests list, tree and search: what they read from a management file and write as tab-separated
 * lines or a JSON array, and how a folder whose management file cannot be read is reported.
 * Expected output is written with @ for the temporary folder, which SmallWeb's expand fills in. In
 * lines, a tab in a text is written \t, a backslash \\, and a byte that is not a character \x80.
 * In JSON, such a byte becomes U+FFFD, and an extra field such as summary_bytes or text_bytes
 * carries the original bytes in base64. Every problem with reading a folder exits with 2 and
 * writes only to standard error.
 */
#include "cli_run.h"

#include "pages/auxiliary/entry_correction.h"
#include "pages/tree/tree_search.h"

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// Bytes as a test expects them on standard output.
QByteArray lines(std::initializer_list<const char *> texts)
{
    // Joins the pieces as given, and each piece carries its own newline, so several expected lines
    // can be written one per argument.
    QByteArray out;
    for (const char *text : texts)
        out += text;
    return out;
}

// The note that JSON output writes on standard error when it replaced a byte it could not read as
// code page 932. Plain output escapes the byte and writes no note.
const QByteArray undecodableNote = toldError(u(u"コード932 として読めないバイトを U+FFFD で示しました。"));

TEST(ListCommand, WritesEveryEntryBlockInFileOrderAsTabSeparatedLines)
{
    const SmallWeb web;
    const CliRun run = runCli({"list", web.index});
    EXPECT_EQ(run.status, 0);
    // Each line holds target, summary, classification and remarks, in the order the blocks appear
    // in the file.
    EXPECT_EQ(run.out, web.expand(lines({
                           "@/work/projA/f_index.htm\t設計資料\t分類\t\n",
                           "@/docs/plan.txt\t表\\tA\\\\B\ttxt\t備考\n",
                           "@/docs/x.txt\tx\t\tremarks only\n",
                           "@/docs/bad.txt\tbad\\x80byte\t\t\n",
                       })));
    EXPECT_EQ(run.err, QByteArray()) << "\\x80 stands for the byte, as it was read";
}

TEST(ListCommand, WritesAJsonArrayOfObjects)
{
    const SmallWeb web;
    const CliRun run = runCli({"list", "--json", web.index});
    EXPECT_EQ(run.status, 0);
    // In the bad.txt object, EF BF BD is the UTF-8 form of U+FFFD and stands in the text for the
    // byte. summary_bytes holds the summary's bytes as read, in base64. The other objects have no
    // such field.
    EXPECT_EQ(
        run.out,
        web.expand(lines({
            "[\n",
            R"j({"target":"@/work/projA/f_index.htm","summary":"設計資料","classification":"分類","remarks":""},)j"
            "\n",
            R"j({"target":"@/docs/plan.txt","summary":"表\tA\\B","classification":"txt","remarks":"備考"},)j"
            "\n",
            R"j({"target":"@/docs/x.txt","summary":"x","classification":"","remarks":"remarks only"},)j"
            "\n",
            R"j({"target":"@/docs/bad.txt","summary":"bad)j"
            "\xef\xbf\xbd"
            R"j(byte","classification":"","remarks":"","summary_bytes":")j" +
                QByteArray("bad\x80"
                           "byte")
                    .toBase64() +
                "\"}\n]\n",
        })));
    EXPECT_EQ(run.err, undecodableNote);
}

TEST(ListCommand, AnEmptyManagementFileHasNoEntries)
{
    TempFolder tmp;
    tmp.write("f_index.htm", {});
    // An empty management file is no error: there are no lines, and --json gives an empty array
    // with status 0 and no note.
    EXPECT_EQ(runCli({"list", tmp.path()}).out, QByteArray());
    const CliRun json = runCli({"list", tmp.path(), "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "[]\n");
    EXPECT_EQ(json.err, QByteArray());
}

TEST(ReadingCommands, AFolderWithoutAReadableManagementFileIsAnInputThatCannotBeRead)
{
    TempFolder tmp;
    tmp.makeFolder("bare");
    // A folder named like the management file stands where the file should be, and it must be
    // reported like a missing management file.
    tmp.makeFolder("folderInItsPlace/f_index.htm");
    tmp.write("aFile", "x");
    struct Case
    {
        const char *name;
        QStringList arguments;
        QByteArray err;
    };
    const QString bare = tmp.file("bare");
    const QByteArray noFolder = toldError(u(u"フォルダがありません：") + tmp.file("missing"));
    // list takes its message from auxiliary, while tree and search take theirs from tree. A
    // missing folder, a file given as a folder, and an empty folder name each get their own
    // message. The empty name gives the missing-folder message with nothing after it.
    const QList<Case> cases = {
        {"list, no management file", {"list", bare}, toldError(auxiliary::messages::noManagementFile)},
        {"tree, no management file", {"tree", bare}, toldError(tree::messages::noManagementFile)},
        {"search, no management file", {"search", bare, "x"}, toldError(tree::messages::noManagementFile)},
        {"list, a folder in its place",
         {"list", tmp.file("folderInItsPlace")},
         toldError(auxiliary::messages::noManagementFile)},
        {"list, no folder", {"list", tmp.file("missing")}, noFolder},
        {"tree, no folder", {"tree", tmp.file("missing"), "--json"}, noFolder},
        {"list, a file for a folder",
         {"list", tmp.file("aFile")},
         toldError(u(u"フォルダではありません（ファイルです）：") + tmp.file("aFile"))},
        {"list, an empty folder name", {"list", ""}, toldError(u(u"フォルダがありません："))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(TreeCommand, WritesTheNodesInCreationOrder)
{
    const SmallWeb web;
    const CliRun run = runCli({"tree", web.index});
    EXPECT_EQ(run.status, 0);
    // The columns are key, parent key, text and path. Folder nodes get the keys AA, AB and AC in
    // creation order, file nodes have an empty key, and the root's key is its own path. back links
    // to index again and appears as node AC with nothing listed under it.
    EXPECT_EQ(run.out, web.expand(lines({
                           "@/index\t\t@/index\t@/index\n",
                           "AA\t@/index\t設計資料(@/work/projA)\t@/work/projA\n",
                           "\t@/index\t表\\tA\\\\B(@/docs/plan.txt)\t@/docs/plan.txt\n",
                           "\t@/index\tx(@/docs/x.txt)\t@/docs/x.txt\n",
                           "\t@/index\tbad\\x80byte(@/docs/bad.txt)\t@/docs/bad.txt\n",
                           "AB\tAA\tsub(@/work/projA/sub)\t@/work/projA/sub\n",
                           "AC\tAA\tback(@/index)\t@/index\n",
                           "\tAA\treadme(@/work/projA/readme.txt)\t@/work/projA/readme.txt\n",
                       })));
    EXPECT_EQ(run.err, QByteArray());
}

TEST(TreeCommand, WritesAJsonArrayOfNodes)
{
    const SmallWeb web;
    const CliRun run = runCli({"tree", web.index + "/", "--json"}); // a trailing separator changes nothing
    EXPECT_EQ(run.status, 0);
    // text_bytes holds the whole node text in base64, the path part included. It is computed after
    // expand because the path changes with the temporary folder.
    EXPECT_EQ(
        run.out,
        web
            .expand(lines({
                "[\n",
                R"j({"key":"@/index","parent":"","text":"@/index","path":"@/index"},)j"
                "\n",
                R"j({"key":"AA","parent":"@/index","text":"設計資料(@/work/projA)","path":"@/work/projA"},)j"
                "\n",
                R"j({"key":"","parent":"@/index","text":"表\tA\\B(@/docs/plan.txt)","path":"@/docs/plan.txt"},)j"
                "\n",
                R"j({"key":"","parent":"@/index","text":"x(@/docs/x.txt)","path":"@/docs/x.txt"},)j"
                "\n",
                R"j({"key":"","parent":"@/index","text":"bad)j"
                "\xef\xbf\xbd"
                R"j(byte(@/docs/bad.txt)","path":"@/docs/bad.txt","text_bytes":"BASE64"},)j"
                "\n",
                R"j({"key":"AB","parent":"AA","text":"sub(@/work/projA/sub)","path":"@/work/projA/sub"},)j"
                "\n",
                R"j({"key":"AC","parent":"AA","text":"back(@/index)","path":"@/index"},)j"
                "\n",
                R"j({"key":"","parent":"AA","text":"readme(@/work/projA/readme.txt)","path":"@/work/projA/readme.txt"})j"
                "\n]\n",
            }))
            .replace("BASE64", web.expand("bad\x80"
                                          "byte(@/docs/bad.txt)")
                                   .toBase64()));
}

TEST(SearchCommand, WritesTheNodesWhoseTextHoldsTheTextInCreationOrder)
{
    const SmallWeb web;
    struct Case
    {
        QString text;
        QList<const char *> keys; // of the nodes found, in order
    };
    // search looks through the whole node text, the path part included. A key of "" stands for a
    // file node.
    const QList<Case> cases = {
        {"projA", {"AA", "AB", ""}},                         // in the path part too
        {u(u"設計"), {"AA"}},                                // in the summary
        {"\t", {""}},                                        // a tab in a summary
        {"", {"@/index", "AA", "", "", "", "AB", "AC", ""}}, // the empty text holds in every node
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CliRun run = runCli({"search", web.index, c.text});
        EXPECT_EQ(run.status, 0);
        QByteArray keys;
        // Only the key, the first field of each line, is kept. Each key ends in ";", so an empty
        // key still counts once.
        for (const QByteArray &line : run.out.split('\n')) {
            if (!line.isEmpty())
                keys += line.left(line.indexOf('\t')) + ";";
        }
        QByteArray expected;
        // expand turns the root's key @/index into the real path it has in the output.
        for (const char *key : c.keys)
            expected += web.expand(key) + ";";
        EXPECT_EQ(keys, expected);
    }
}

TEST(SearchCommand, ComparesExactlyAndSaysWhenNothingIsFound)
{
    const SmallWeb web;
    const CliRun json = runCli({"search", web.index, "--json", "README"}); // the file says readme
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, "[]\n");
    EXPECT_EQ(json.err, toldError(tree::messages::searchFinished));

    // Unlike find, search folds neither letter case nor full-width letters.
    const CliRun plain = runCli({"search", web.index, "ｐｒｏｊＡ"}); // full-width letters
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, QByteArray());

    const CliRun found = runCli({"search", web.index, "--json", "readme"});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(
        found.out,
        web.expand(
            "[\n"
            R"j({"key":"","parent":"AA","text":"readme(@/work/projA/readme.txt)","path":"@/work/projA/readme.txt"})j"
            "\n]\n"));
    EXPECT_EQ(found.err, QByteArray());
}

} // namespace
} // namespace kanameda::test
