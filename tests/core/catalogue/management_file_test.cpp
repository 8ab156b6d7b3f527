#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "printers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

TEST(ManagementFilePaths, NamesAndExistence)
{
    TempFolder dir;
    EXPECT_EQ(mf::path("/work/projA"), "/work/projA/f_index.htm");
    EXPECT_EQ(mf::scratchPath("/"), "/f_index.000");
    EXPECT_FALSE(mf::exists(dir.path()));
    dir.write("F_INDEX.HTM", "x");
    EXPECT_FALSE(mf::exists(dir.path()));
    dir.write("f_index.htm", "");
    EXPECT_TRUE(mf::exists(dir.path()));
}

TEST(LinkLine, TestRecognisesOnlyThreeSpellings)
{
    EXPECT_TRUE(mf::isLinkLine(u"<A HREF=/a>b</A>"));
    EXPECT_TRUE(mf::isLinkLine(u"<a href=/a>b</a>"));
    EXPECT_TRUE(mf::isLinkLine(u"<a Href=/a>b</a>"));
    EXPECT_TRUE(mf::isLinkLine(u"a remark about href"));
    EXPECT_FALSE(mf::isLinkLine(u"<a hRef=/a>b</a>"));
    EXPECT_FALSE(mf::isLinkLine(u"<a HReF=/a>b</a>"));
    EXPECT_FALSE(mf::isLinkLine(u"</TD><TD>"));
}

TEST(LinkLine, ParseCutsAtEqualsGreaterAndTheNextLess)
{
    struct Case
    {
        QString line;
        QString target;
        QString summary;
    };
    const Case cases[] = {
        {mf::formatLinkLine("/work/projA/f_index.htm", u(u"設計資料")), "/work/projA/f_index.htm",
         u(u"設計資料")},
        {"<A HREF=/my docs/a.txt>space</A>", "/my docs/a.txt", "space"},
        {"<A HREF=/a.txt>a<b</A>", "/a.txt", "a"},
        {"<A HREF=/a.txt></A>", "/a.txt", ""},
        {u(u"<a href=/表/x.txt>表</a>"), u(u"/表/x.txt"), u(u"表")},
        // Malformed lines still give texts.
        {"HREF /a.txt>sum</A>", "HREF /a.txt", "sum"},   // no "=": from the line's start
        {"<A HREF=/a.txt", "/a.txt", ""},                // no ">": to the line's end
        {"<A HREF=/a.txt>summary", "/a.txt", "summary"}, // no later "<": to the line's end
        {"x>y HREF=z", "", "y HREF=z"},                  // ">" before "=": empty target
        {"href", "href", ""},
    };
    for (const Case &c : cases) {
        const mf::LinkParts parts = mf::parseLinkLine(c.line);
        EXPECT_EQ(parts.target, c.target) << c.line.toStdString();
        EXPECT_EQ(parts.summary, c.summary) << c.line.toStdString();
    }
}

TEST(DisplayString, MakesAndSplits)
{
    EXPECT_EQ(mf::displayString("/work/projA/f_index.htm", u(u"設計資料")),
              u(u"【/work/projA/f_index.htm】設計資料"));
    EXPECT_EQ(mf::displayString("/a.txt", ""), u(u"【/a.txt】"));
    const mf::LinkParts parts = mf::splitDisplayString(u(u"【/a】b】c"));
    EXPECT_EQ(parts.target, "/a");
    EXPECT_EQ(parts.summary, u(u"b】c"));
    EXPECT_EQ(mf::splitDisplayString(u(u"【/a.txt】")).summary, "");
}

TEST(ManagementFileAppend, IntoAnEmptyFileWritesHeaderBlockAndClosingLine)
{
    TempFolder dir;
    dir.write("f_index.htm", "");
    ASSERT_TRUE(mf::append(dir.path(), {block("/work/projA/f_index.htm", u(u"設計資料"))}).ok());
    const QByteArray expected =
        fiveLineHeader() + entryBlock("/work/projA/f_index.htm", sjis::sekkei + sjis::shiryo) + closingLine();
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), expected);
    EXPECT_EQ(readBytes(dir.file("f_index.000")), expected);
    EXPECT_EQ(expected.count("\r\n"), 13);
}

TEST(ManagementFileAppend, RefusesWithoutAManagementFile)
{
    TempFolder dir;
    const WriteResult r = mf::append(dir.path(), {block("/a.txt", "a")});
    EXPECT_EQ(r.status, WriteResult::Status::NoManagementFile);
    EXPECT_FALSE(QFile::exists(dir.file("f_index.htm")));
    EXPECT_FALSE(QFile::exists(dir.file("f_index.000")));
}

TEST(ManagementFileRead, DisplayStringsOfAFileWrittenElsewhere)
{
    TempFolder dir;
    dir.write("f_index.htm", fiveLineHeader() + entryBlock("/work/projA/f_index.htm", sjis::sekkei) +
                                 entryBlock("/doc/" + sjis::hyo + ".txt", sjis::hyo) + closingLine());
    const auto displays = mf::readDisplayStrings(dir.path());
    ASSERT_TRUE(displays);
    EXPECT_EQ(*displays, QStringList({u(u"【/work/projA/f_index.htm】設計"), u(u"【/doc/表.txt】表")}));
    EXPECT_FALSE(mf::readDisplayStrings(dir.file("missing")));
}

} // namespace
} // namespace kanameda
