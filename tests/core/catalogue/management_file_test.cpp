/*
 * Checks where the management file and its scratch copy live, and when a folder counts as having a
 * management file. It also checks what a first append writes and what reading a file written
 * elsewhere gives.
 */
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/readings.h"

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
    // Only the lower-case name counts, and an empty file counts as present.
    dir.write("F_INDEX.HTM", "x");
    EXPECT_FALSE(mf::exists(dir.path()));
    dir.write("f_index.htm", "");
    EXPECT_TRUE(mf::exists(dir.path()));
}

TEST(ManagementFileAppend, IntoAnEmptyFileWritesHeaderBlockAndClosingLine)
{
    TempFolder dir;
    dir.write("f_index.htm", "");
    ASSERT_TRUE(appendTo(dir.path(), {block("/work/projA/f_index.htm", u(u"設計資料"))}).ok());
    const QByteArray expected =
        fiveLineHeader() + entryBlock("/work/projA/f_index.htm", sjis::sekkei + sjis::shiryo) + closingLine();
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), expected);
    EXPECT_EQ(readBytes(dir.file("f_index.000")), expected);
    // The count of 13 line endings pins the header, the block and the closing line together, so a
    // dropped or extra line would show.
    EXPECT_EQ(expected.count("\r\n"), 13);
}

TEST(ManagementFileAppend, RefusesWithoutAManagementFile)
{
    TempFolder dir;
    // Without f_index.htm the append refuses rather than creating one, and it leaves no scratch
    // copy behind.
    const Outcome r = appendTo(dir.path(), {block("/a.txt", "a")});
    EXPECT_EQ(r.status, Outcome::Status::NoManagementFile);
    EXPECT_FALSE(QFile::exists(dir.file("f_index.htm")));
    EXPECT_FALSE(QFile::exists(dir.file("f_index.000")));
}

TEST(ManagementFileRead, DisplayStringsOfAFileWrittenElsewhere)
{
    TempFolder dir;
    dir.write("f_index.htm", fiveLineHeader() + entryBlock("/work/projA/f_index.htm", sjis::sekkei) +
                                 entryBlock("/doc/" + sjis::hyo + ".txt", sjis::hyo) + closingLine());
    const auto displays = readDisplayStrings(dir.path());
    ASSERT_TRUE(displays);
    EXPECT_EQ(*displays, QStringList({u(u"【/work/projA/f_index.htm】設計"), u(u"【/doc/表.txt】表")}));
    // A folder that does not exist gives an empty optional rather than an empty list.
    EXPECT_FALSE(readDisplayStrings(dir.file("missing")));
}

} // namespace
} // namespace kanameda
