/*
 * Reads management files in the shapes a hand or another tool leaves them and checks what three
 * readings make of them. The display-string reading gives one entry for every line holding a link
 * mark. The fixed reading takes the second and fourth line after each link as classification and
 * remarks, whatever those lines hold. The tolerant reading fills in only the lines a block really
 * has. Each test writes its file into a fresh temporary folder and reads it through the fixture
 * helpers, so no test depends on another.
 */
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/readings.h"

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

// A file edited by hand on another machine: two-line header, lower-case and mixed-case links,
// a block without its classification line, one without its remarks line, a 表 (second byte "\")
// in a path, and a stray byte.
QByteArray handWrittenFile()
{
    // Block two lacks its classification line and block three its remarks line, so the fixed and
    // tolerant readings part ways on exactly these two blocks; the first block's link is lower
    // case and its path holds 表, whose second byte is a backslash.
    return twoLineHeader() +
           crlfLines({"<tr><td>", "<a href=/doc/" + sjis::hyo + "/plan.txt>" + sjis::sekkei + "</a>",
                      "</td><td>", sjis::bunrui, "</td><td>", sjis::bikou, "</td></tr>"}) +
           crlfLines({"<TR><TD>", "<A Href=/no/classification.txt>nc</A>", "</TD><TD>", "</TD><TD>",
                      "remark \x80 stray", "</TD></TR>"}) +
           crlfLines({"<TR><TD>", "<A HREF=/no/remarks.txt>nr</A>", "</TD><TD>", "cls", "</TD><TD>",
                      "</TD></TR>"}) +
           closingLine();
}

TEST(ManagementFileRead, HandWrittenFileGivesItsDisplayStrings)
{
    TempFolder dir;
    dir.write("f_index.htm", handWrittenFile());
    EXPECT_EQ(*readDisplayStrings(dir.path()),
              QStringList({u(u"【/doc/表/plan.txt】設計"), u(u"【/no/classification.txt】nc"),
                           u(u"【/no/remarks.txt】nr")}));
}

TEST(ManagementFileRead, TolerantReadingAllowsForMissingLines)
{
    TempFolder dir;
    dir.write("f_index.htm", handWrittenFile());
    const auto entries = readTolerantEntries(dir.path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3);
    // The link line keeps the bytes it was read from, lower case included.
    EXPECT_EQ((*entries)[0].linkLine().sourceBytes(),
              "<a href=/doc/" + sjis::hyo + "/plan.txt>" + sjis::sekkei + "</a>");
    EXPECT_EQ((*entries)[0].classification().text(), u(u"分類"));
    EXPECT_EQ((*entries)[0].remarks().text(), u(u"備考"));
    EXPECT_EQ((*entries)[1].classification().text(), "");
    // The stray byte 0x80 comes back as U+DC80, a lone surrogate standing for that byte, so the
    // text keeps it rather than dropping it.
    EXPECT_EQ((*entries)[1].remarks().text(), u(u"remark \xDC80 stray"));
    EXPECT_EQ((*entries)[2].classification().text(), "cls");
    EXPECT_EQ((*entries)[2].remarks().text(), "");
}

TEST(ManagementFileRead, FixedReadingTakesTheSecondAndFourthLineAfterTheLink)
{
    TempFolder dir;
    dir.write("f_index.htm", handWrittenFile());
    const auto fixed = readFixedEntries(dir.path());
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->displayStrings.size(), 3);
    // For block two the lines after the link are </TD><TD>, </TD><TD>, the remark, </TD></TR>, so
    // the second is markup and the fourth is the row's end, both taken as text; block three gives
    // cls and again </TD></TR>.
    EXPECT_EQ(fixed->classifications, QStringList({u(u"分類"), "</TD><TD>", "cls"}));
    EXPECT_EQ(fixed->remarks, QStringList({u(u"備考"), "</TD></TR>", "</TD></TR>"}));
}

TEST(ManagementFileRead, CompleteBlocksReadTheSameBothWays)
{
    TempFolder dir;
    dir.write("f_index.htm", fiveLineHeader() + entryBlock("/a.txt", "a", sjis::bunrui, sjis::bikou) +
                                 entryBlock("/b.txt", "b", "", "r") + entryBlock("/c.txt", "c", "k", "") +
                                 entryBlock("/d.txt", "d") + closingLine());
    const auto fixed = readFixedEntries(dir.path());
    const auto tolerant = readTolerantEntries(dir.path());
    ASSERT_TRUE(fixed && tolerant);
    // With every block complete, the two readings must agree one for one, down to the empty
    // classification and remarks.
    ASSERT_EQ(tolerant->size(), fixed->displayStrings.size());
    for (qsizetype i = 0; i < tolerant->size(); ++i) {
        const LinkLine parts = LinkLine::read((*tolerant)[i].linkLine().text());
        EXPECT_EQ(parts.displayString(), fixed->displayStrings[i]);
        EXPECT_EQ((*tolerant)[i].classification().text(), fixed->classifications[i]);
        EXPECT_EQ((*tolerant)[i].remarks().text(), fixed->remarks[i]);
    }
}

TEST(ManagementFileRead, BlocksCutShortByTheEndOfTheFileReadAsEmptyTexts)
{
    struct Case
    {
        QByteArray tail;
        QString classification;
        QString remarks;
    };
    // Each tail stops one line later than the one before; whatever the file ends before reads as
    // empty, and the last case shows a final line with no ending still read as the remarks.
    const Case cases[] = {
        {crlfLines({"<A HREF=/a>a</A>"}), "", ""},
        {crlfLines({"<A HREF=/a>a</A>", "</TD><TD>"}), "", ""},
        {crlfLines({"<A HREF=/a>a</A>", "</TD><TD>", "k"}), "k", ""},
        {crlfLines({"<A HREF=/a>a</A>", "</TD><TD>", "k", "</TD><TD>"}), "k", ""},
        {QByteArray("<A HREF=/a>a</A>\r\n</TD><TD>\r\nk\r\n</TD><TD>\r\nr"), "k", "r"},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        dir.write("f_index.htm", fiveLineHeader() + "<TR><TD>\r\n" + c.tail);
        const auto fixed = readFixedEntries(dir.path());
        const auto tolerant = readTolerantEntries(dir.path());
        ASSERT_TRUE(fixed && tolerant);
        ASSERT_EQ(fixed->displayStrings, QStringList({u(u"【/a】a")})) << c.tail.constData();
        EXPECT_EQ(fixed->classifications, QStringList({c.classification})) << c.tail.constData();
        EXPECT_EQ(fixed->remarks, QStringList({c.remarks})) << c.tail.constData();
        ASSERT_EQ(tolerant->size(), 1);
        EXPECT_EQ(tolerant->front().classification().text(), c.classification) << c.tail.constData();
        EXPECT_EQ(tolerant->front().remarks().text(), c.remarks) << c.tail.constData();
    }
}

TEST(ManagementFileRead, HrefInARemarkIsAnEntryOnlyForTheDisplayStrings)
{
    TempFolder dir;
    dir.write("f_index.htm", fiveLineHeader() + entryBlock("/a.txt", "a", "", "see href notes") +
                                 entryBlock("/b.txt", "b") + closingLine());
    // The remark holds "href", so the display strings count three entries, while the fixed and
    // tolerant readings take it as the remark of /a.txt and give two.
    EXPECT_EQ(readDisplayStrings(dir.path())->size(), 3);
    EXPECT_EQ(readFixedEntries(dir.path())->remarks, QStringList({"see href notes", ""}));
    EXPECT_EQ(readTolerantEntries(dir.path())->size(), 2);
}

TEST(ManagementFileRead, MalformedLinkLinesNeverStopTheReading)
{
    TempFolder dir;
    // There is no header, no block line and no closing line, yet each line holding the mark still
    // gives a display string, with a missing target or summary left empty.
    dir.write("f_index.htm", crlfLines({"HREF", "<A HREF=/x.txt", "x>y href", "<A HREF=/ok.txt>ok</A>"}));
    EXPECT_EQ(*readDisplayStrings(dir.path()),
              QStringList({u(u"【】"), u(u"【/x.txt】"), u(u"【】"), u(u"【/ok.txt】ok")}));
}

TEST(ManagementFileRead, AcceptsEveryLineEnding)
{
    // CRLF alone, LF alone, a mix of the two, and a last line with no ending all split into the
    // same three lines.
    const QByteArray files[] = {
        "<A HREF=/a>a</A>\r\nk\r\n<A HREF=/b>b</A>\r\n",
        "<A HREF=/a>a</A>\nk\n<A HREF=/b>b</A>\n",
        "<A HREF=/a>a</A>\r\nk\n<A HREF=/b>b</A>",
    };
    for (const QByteArray &bytes : files) {
        TempFolder dir;
        dir.write("f_index.htm", bytes);
        EXPECT_EQ(*readDisplayStrings(dir.path()), QStringList({u(u"【/a】a"), u(u"【/b】b")}));
        const auto lines = readLines(dir.path());
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 3) << bytes.constData();
        // A line's bytes leave out its ending, whichever ending it had.
        EXPECT_EQ((*lines)[1].sourceBytes(), "k");
    }
}

TEST(ManagementFileRead, LinesKeepTheirBytesAndEmptyLinesCount)
{
    TempFolder dir;
    // The trailing empty string makes a fourth, empty line before the final CRLF, so empty lines
    // count wherever they fall.
    dir.write("f_index.htm", crlfLines({"", sjis::necCircled1 + "\x80", sjis::hyo, ""}));
    const auto lines = readLines(dir.path());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4);
    EXPECT_EQ((*lines)[0].text(), "");
    EXPECT_EQ((*lines)[1].text(), u(u"\u2460\xDC80"));
    EXPECT_EQ((*lines)[1].sourceBytes(), sjis::necCircled1 + "\x80");
    EXPECT_EQ((*lines)[2].text(), u(u"表"));
    // A folder without a management file gives no value at all, while an empty file gives an empty
    // list, so the two cases stay apart.
    EXPECT_TRUE(readLines(dir.path() + "/none").has_value() == false);
    dir.write("empty/f_index.htm", "");
    EXPECT_TRUE(readLines(dir.file("empty"))->isEmpty());
}

} // namespace
} // namespace kanameda
