/*
 * Tests folder_listing against real files in a temporary folder. The pattern matcher is checked on
 * names alone, while the listing and holdsFile are checked with hidden files, folders, links and a
 * pipe to see which entries count as ordinary files.
 */
#include "catalogue/folder_listing.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kanameda {
namespace {

using namespace kanameda::test;

TEST(FolderListing, PatternsMatchLikeAFileList)
{
    struct Case
    {
        const char *name;
        const char *pattern;
        bool matches;
    };
    // Matching ignores case, "?" takes exactly one character, "*.*" and "plan.*" also match names
    // without a dot, ";" separates alternatives and an empty pattern matches everything.
    const Case cases[] = {
        {"PLAN.JWC", "*.jwc", true},      {"plan.jwc", "*.JWC", true}, {"plan.jwcx", "*.jwc", false},
        {"README", "*.*", true},          {"a.b.c", "*.*", true},      {"README", "*", true},
        {"a.txt", "?.txt", true},         {"ab.txt", "?.txt", false},  {"abc", "a*b*c", true},
        {"acb", "a*b*c", false},          {"aXbYc", "a*b*c", true},    {"x.doc", "*.txt;*.doc", true},
        {"x.pdf", "*.txt; *.doc", false}, {"plan", "plan.*", true},    {"f_index.htm", "", true},
        {"表.txt", "表*", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(folder_listing::matches(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " / " << c.pattern;
}

TEST(FolderListing, ListsOrdinaryVisibleFilesInNameOrder)
{
    TempFolder dir;
    // The files are written in mixed order and case, so the expected list also shows the sort
    // order.
    for (const char *name : {"b.txt", "A.txt", "a.txt", "c.JWC", ".hidden.txt", "Z"})
        dir.write(QString::fromUtf8(name), "x");
    dir.makeFolder("folder.txt");
    ASSERT_TRUE(QFile::link(dir.file("b.txt"), dir.file("link.txt")));
    ASSERT_TRUE(QFile::link(dir.file("nowhere"), dir.file("dangling.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("pipe.txt")).constData(), 0600), 0);

    // The expected list leaves out the hidden file, the folder, the dangling link and the pipe,
    // but keeps a link to an ordinary file. It is sorted without regard to case, with "A.txt"
    // before "a.txt".
    EXPECT_EQ(folder_listing::files(dir.path()),
              QStringList({"A.txt", "a.txt", "b.txt", "c.JWC", "link.txt", "Z"}));
    EXPECT_EQ(folder_listing::files(dir.path(), "*.jwc"), QStringList({"c.JWC"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(folder_listing::files(dir.file("missing")).isEmpty());
}

TEST(FolderListing, HoldsFileOnlyForAnOrdinaryFileOfExactlyThatName)
{
    TempFolder dir;
    dir.write("F_INDEX.HTM", "x");
    dir.makeFolder("sub/f_index.htm");
    // Case counts here: F_INDEX.HTM does not stand for f_index.htm, a folder of that name is not a
    // file, and a hidden file is not held.
    EXPECT_FALSE(folder_listing::holdsFile(dir.path(), "f_index.htm"));
    EXPECT_FALSE(folder_listing::holdsFile(dir.file("sub"), "f_index.htm"));
    EXPECT_TRUE(folder_listing::holdsFile(dir.path(), "F_INDEX.HTM"));
    dir.write(".hidden", "x");
    EXPECT_FALSE(folder_listing::holdsFile(dir.path(), ".hidden"));
    EXPECT_FALSE(folder_listing::holdsFile(dir.file("missing"), "x"));
}

} // namespace
} // namespace kanameda
