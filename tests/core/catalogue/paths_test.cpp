/*
 * Checks the path rules of paths::join, linkTarget, resolveOnDrive, withoutTrailingSeparator and
 * isOnRoot on POSIX paths, where a drive root is a mount folder.
 */
#include "catalogue/paths.h"

#include <gtest/gtest.h>

namespace kanameda {
namespace {

TEST(Paths, JoinAddsOneSeparatorUnlessTheFolderEndsWithOne)
{
    EXPECT_EQ(paths::join("/work/projA", "f_index.htm"), "/work/projA/f_index.htm");
    EXPECT_EQ(paths::join("/", "f_index.htm"), "/f_index.htm");
    EXPECT_EQ(paths::join("/media/u/STICK/", "a.txt"), "/media/u/STICK/a.txt");
}

TEST(Paths, LinkTargetDropsTheDriveRoot)
{
    struct Case
    {
        const char *path;
        const char *root;
        const char *target;
    };
    // The STICK2 case shows that a root matches only up to a separator, so a folder whose name
    // merely begins with the root name keeps its whole path.
    const Case cases[] = {
        {"/work/projA/f_index.htm", "/", "/work/projA/f_index.htm"},
        {"/f_index.htm", "/", "/f_index.htm"},
        {"/media/u/STICK/doc/plan.txt", "/media/u/STICK", "/doc/plan.txt"},
        {"/media/u/STICK/doc/plan.txt", "/media/u/STICK/", "/doc/plan.txt"},
        {"/media/u/STICK/f_index.htm", "/media/u/STICK", "/f_index.htm"},
        {"/media/u/STICK", "/media/u/STICK", "/"},
        {"/media/u/STICK2/a.txt", "/media/u/STICK", "/media/u/STICK2/a.txt"}, // not on that drive
        {"/my docs/a\\b.txt", "/", "/my docs/a\\b.txt"},                      // "\" is part of a name here
    };
    for (const Case &c : cases)
        EXPECT_EQ(paths::linkTarget(c.path, c.root), c.target) << c.path << " on " << c.root;
}

TEST(Paths, DrivelessPathsResolveOnTheGivenDrive)
{
    EXPECT_EQ(paths::resolveOnDrive("/media/u/STICK", "/doc/plan.txt"), "/media/u/STICK/doc/plan.txt");
    EXPECT_EQ(paths::resolveOnDrive("/media/u/STICK/", "/doc/plan.txt"), "/media/u/STICK/doc/plan.txt");
    EXPECT_EQ(paths::resolveOnDrive("/", "/doc/plan.txt"), "/doc/plan.txt");
    // A path with no leading separator gets one added when it is joined to the root.
    EXPECT_EQ(paths::resolveOnDrive("/", "doc/plan.txt"), "/doc/plan.txt");
}

TEST(Paths, TrailingSeparatorsAndRoots)
{
    EXPECT_EQ(paths::withoutTrailingSeparator("/"), "/");
    EXPECT_EQ(paths::withoutTrailingSeparator("/work/"), "/work");
    EXPECT_EQ(paths::withoutTrailingSeparator("/work"), "/work");
    EXPECT_TRUE(paths::isOnRoot("/media/u/STICK", "/media/u/STICK"));
    EXPECT_TRUE(paths::isOnRoot("/media/u/STICK/x", "/media/u/STICK/"));
    // STICKY is not on STICK, and the next case shows that matching is case sensitive.
    EXPECT_FALSE(paths::isOnRoot("/media/u/STICKY/x", "/media/u/STICK"));
    EXPECT_TRUE(paths::isOnRoot("/anything", "/"));
    EXPECT_FALSE(paths::isOnRoot("/Media/u/STICK", "/media/u/STICK"));
}

} // namespace
} // namespace kanameda
