#include "cli_run.h"

#include "pages/search/catalogue_index.h"

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

// The summaries of the entries a run wrote, in order (the third field of each line).
QStringList summariesOf(const CliRun &run)
{
    QStringList summaries;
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
        EXPECT_EQ(run.status, c.summaries.isEmpty() ? 1 : 0);
        EXPECT_EQ(summariesOf(run), c.summaries);
    }
}

TEST(FindCommand, WritesTheManagementFileAndTheEntryAsLinesOrJson)
{
    const SmallWeb web;
    const CliRun plain = runCli({"find", web.index, "read"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, web.expand("@/work/projA/f_index.htm\t@/work/projA/readme.txt\treadme\t\t\n"));
    EXPECT_EQ(plain.err, QByteArray());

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

TEST(FindCommand, FieldsItDoesNotKnowAndQueriesWithoutWordsAreUsageErrors)
{
    const SmallWeb web;
    struct Case
    {
        QStringList arguments;
        QString message;
    };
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
