/*
 * Tests the find command: which entries its words and --fields select, the order they come in, its
 * line and JSON output, and its usage errors. Most cases use SmallWeb, whose expected paths are
 * written with @ and filled in by expand. One test builds its own small web of management files
 * and a JWC document. It then requires find to write exactly the hits that search::CatalogueIndex
 * gives for the same words and fields, in the same order, so the command and the Search page's
 * search cannot drift apart. The exit status is 0 when something is found, 1 when nothing is, and
 * 2 for a usage error.
 */
#include "cli_run.h"

#include "pages/search/catalogue_index.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// The summaries of the entries a run wrote, in order (the third field of each line).
QStringList summariesOf(const CliRun &run)
{
    QStringList summaries;
    // Empty parts are skipped, so the final newline adds no empty summary. section(u'\t', 2, 2)
    // takes the third tab-separated field and gives an empty string for a shorter line.
    for (const QString &line : QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts))
        summaries << line.section(u'\t', 2, 2);
    return summaries;
}

TEST(FindCommand, WritesTheEntriesWhoseChosenFieldsHoldEveryWordInWalkOrder)
{
    const SmallWeb web;
    struct Case
    {
        QStringList arguments; // after the folder
        QStringList summaries; // of the entries found, in order
    };
    // An entry is found only if it holds every word, though each word may sit in a different
    // field. remarks is in one entry and readme in another, so together they find nothing.
    // Summaries appear as the program escapes them: a tab as \t, a backslash as \\, and a byte
    // that is not a character as \x80.
    const QList<Case> cases = {
        {{"README"}, {"readme"}},            // letter case
        {{u(u"ＲＥＡＤＭＥ")}, {"readme"}},  // full-width letters
        {{"remarks", "ONLY"}, {"x"}},        // two words, each somewhere
        {{u(u"remarks　x")}, {"x"}},         // the ideographic space separates words
        {{"remarks", "readme"}, {}},         // the words of two entries
        {{u(u"備考")}, {u(u"表\\tA\\\\B")}}, // the remarks
        {{"txt", "--fields", "classification"}, {u(u"表\\tA\\\\B")}},
        {{"txt", "--fields", "target"}, {u(u"表\\tA\\\\B"), "x", "bad\\x80byte", "readme"}},
        {{"projA", "--fields=summary,remarks"}, {}}, // only in targets
        {{"projA", "--fields", "summary,target"}, {u(u"設計資料"), "sub", "readme"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = runCli(QStringList{"find", web.index} + c.arguments);
        // An empty expected list means nothing is found, which the command reports with status 1.
        EXPECT_EQ(run.status, c.summaries.isEmpty() ? 1 : 0);
        EXPECT_EQ(summariesOf(run), c.summaries);
    }
}

TEST(FindCommand, WritesTheManagementFileAndTheEntryAsLinesOrJson)
{
    const SmallWeb web;
    const CliRun plain = runCli({"find", web.index, "read"});
    EXPECT_EQ(plain.status, 0);
    // The fields are management file, target, summary, classification and remarks. The two empty
    // last fields explain the two tabs before the newline.
    EXPECT_EQ(plain.out, web.expand("@/work/projA/f_index.htm\t@/work/projA/readme.txt\treadme\t\t\n"));
    EXPECT_EQ(plain.err, QByteArray());

    // --json may come before the folder. These two words are in different entries, so the array is
    // written empty and the message goes to standard error.
    const CliRun json = runCli({"find", "--json", web.index, u(u"設計"), "readme"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, "[]\n");
    EXPECT_EQ(json.err, toldError(search::messages::nothingFound));

    const CliRun found = runCli({"find", "--json", web.index, u(u"設計")});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, web.expand("[\n"
                                    R"j({"file":"@/index/f_index.htm","target":"@/work/projA/f_index.htm",)j"
                                    R"j("summary":"設計資料","classification":"分類","remarks":""})j"
                                    "\n]\n"));
}

// find reads the web as it goes rather than through the Search page's index: it must find what the
// page's search finds, in the same order, whatever the fields and however the words are written.
TEST(FindCommand, FindsWhatTheSearchPageFinds)
{
    TempFolder tmp;
    const QByteArray t = QFile::encodeName(tmp.path());
    // The document's two memos can be searched only through the memo field or with all fields.
    tmp.write("docs/plan.JWC", jwcDocument("memo " + sjis::sekkei, "second " + sjis::dai2han));
    // These entries test half-width text against full-width words, a classification given in
    // bytes, and a summary holding a byte that is not a character. sub is reached through its
    // management file, which links back to index.
    tmp.write("index/f_index.htm",
              fiveLineHeader() + entryBlock(t + "/docs/plan.JWC", "plan", "jwc") +
                  entryBlock(t + "/docs/a.txt", "\xcc\xa7\xb2\xd9 A", "txt") +    // ﾌｧｲﾙ, half-width
                  entryBlock(t + "/sub/f_index.htm", "sub", "\x82\xa9\x82\xc8") + // かな
                  entryBlock(t + "/docs/bad.txt",
                             "bad\x80"
                             "byte",
                             {}, sjis::bikou) +
                  closingLine());
    tmp.write("sub/f_index.htm", fiveLineHeader() + entryBlock(t + "/docs/b.TXT", "FILE b", {}, "plan") +
                                     entryBlock(t + "/index/f_index.htm", "back") + closingLine());
    const QString index = tmp.file("index");
    const Result<search::CatalogueIndex> read = search::CatalogueIndex::read(index, "/");
    ASSERT_TRUE(read.ok());

    struct Case
    {
        QStringList words;
        QString fields; // empty: all
    };
    const QList<Case> cases = {
        {{u(u"ファイル")}, {}},
        {{u(u"カナ")}, {}},
        {{"plan"}, {}},
        {{"plan"}, "summary"},
        {{"plan"}, "remarks"},
        {{"txt"}, "target"},
        {{"txt", "a"}, {}},
        {{u(u"設計")}, "memo"},
        {{u(u"第２版")}, {}},
        {{"file", "b"}, {}},
        {{"byte"}, {}},
        {{u(u"備考"), "bad"}, {}},
        {{"docs"}, "classification,target"},
        {{"nowhere"}, {}},
    };
    qsizetype casesWithHits = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.words.join(' ') + " / " + c.fields).toStdString());
        search::Fields fields = search::Fields::all();
        // -e takes the joined words as one operand, so the folder can come after them. --jsonl
        // gives one object a line to parse below.
        QStringList arguments{"find", "--jsonl", "-e", c.words.join(' '), index};
        if (!c.fields.isEmpty()) {
            arguments << "--fields" << c.fields;
            fields = {};
            const QStringList names{"summary", "classification", "remarks", "target", "memo"};
            for (const QString &name : c.fields.split(','))
                fields.set(search::Field(names.indexOf(name)));
        }
        QByteArray expected;
        // Each hit is written as its management file link and its target. These are the two values
        // taken from each object of find's JSON output below.
        for (const search::Hit &hit : read->search(search::Query(c.words.join(' ')), fields))
            expected += read->fileLink(hit.file).toUtf8() + " " + read->texts(hit).target.toUtf8() + "\n";
        QByteArray found;
        for (const QByteArray &line : runCli(arguments).out.split('\n')) {
            if (line.isEmpty())
                continue;
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            found += object["file"].toString().toUtf8() + " " + object["target"].toString().toUtf8() + "\n";
        }
        EXPECT_EQ(found, expected);
        // Counts the cases with hits, so the test cannot pass merely because both sides found
        // nothing in most cases.
        casesWithHits += expected.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(casesWithHits, cases.size() - 1) << "every case but the last finds something";
}

TEST(FindCommand, FieldsItDoesNotKnowAndQueriesWithoutWordsAreUsageErrors)
{
    const SmallWeb web;
    struct Case
    {
        QStringList arguments;
        QString message;
    };
    // An unknown field name, a --fields that holds only a comma, and words made only of an
    // ideographic space are all usage errors. Each one exits with 2 and writes nothing to standard
    // output.
    const QList<Case> cases = {
        {{"find", web.index, "x", "--fields", "summary,size"}, u(u"知らない欄です：size")},
        {{"find", web.index, "x", "--fields", ","}, u(u"--fields に欄がありません。")},
        {{"find", web.index, u(u"　")}, u(u"検索する語がありません。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_EQ(run.err, toldError(c.message));
    }
}

} // namespace
} // namespace kanameda::test
