/*
 * Tests the check's folder listing against the real file system. It covers which volumes let a
 * name absent from the listing be answered Missing, and that every definite lookup agrees with
 * stat. Target bytes must be answered as the path they decode to, and a folder that cannot be
 * listed must answer nothing itself. AskTheSystem is the answer the listing leaves to stat; the
 * tests check only There and Missing against it.
 */
#include "catalogue/cp932.h"
#include "fixtures/fixtures.h"
#include "pages/check/folder_names.h"

#include <QFile>

#include <gtest/gtest.h>

#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/stat.h>

namespace kanameda::test {
namespace {

using check::FolderNames;
using Answer = check::FolderNames::Answer;

// From the table: ext4 and overlay are exact only when flags come back without FS_CASEFOLD_FL,
// while tmpfs stays exact even with no flags. The case-folding flag always makes a volume inexact.
// vfat, exFAT and the unrecognised volume are never exact.
TEST(FolderNames, OnlyVolumesThatNeverFoldCaseAnswerForAbsentNames)
{
    struct Case
    {
        const char *name;
        unsigned long volume;
        // nullopt stands for a volume that gave no flags for the folder.
        std::optional<int> flags;
        bool exact;
    };
    const Case cases[] = {
        {"ext4", EXT4_SUPER_MAGIC, 0, true},
        {"ext4, a case-folding folder", EXT4_SUPER_MAGIC, FS_CASEFOLD_FL, false},
        {"ext4 that gives no flags", EXT4_SUPER_MAGIC, std::nullopt, false},
        {"an overlay", OVERLAYFS_SUPER_MAGIC, 0, true},
        {"an overlay over a case-folding folder", OVERLAYFS_SUPER_MAGIC, FS_CASEFOLD_FL, false},
        {"tmpfs too old to give flags", TMPFS_MAGIC, std::nullopt, true},
        {"tmpfs, a case-folding folder", TMPFS_MAGIC, FS_CASEFOLD_FL, false},
        {"btrfs", BTRFS_SUPER_MAGIC, 0, true},
        {"xfs", XFS_SUPER_MAGIC, std::nullopt, true},
        {"vfat", MSDOS_SUPER_MAGIC, std::nullopt, false},
        {"exFAT", EXFAT_SUPER_MAGIC, std::nullopt, false},
        {"a network share", 0xFF534D42UL, std::nullopt, false},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE names the case in any failure from this iteration.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folder_listing::namesAreExact(c.volume, c.flags), c.exact);
    }
}

// Whatever the listing answers, the system agrees: There where stat finds the path, Missing where
// it finds nothing there. On a volume that never folds case, absent names are answered without it.
TEST(FolderNames, AnswersAgreeWithTheSystem)
{
    TempFolder tmp;
    tmp.write("f/a.txt", "a");
    tmp.write("f/.hidden", "h");
    tmp.write("f/sub/f_index.htm", {});
    // Both links are expected to be left to the system, including the dangling one that stat
    // cannot find.
    ASSERT_TRUE(QFile::link(tmp.file("f/a.txt"), tmp.file("f/link")));
    ASSERT_TRUE(QFile::link(tmp.file("f/nowhere"), tmp.file("f/dangling")));
    const FolderNames names(tmp.file("f"), folder_listing::readListing(tmp.file("f")));

    struct Case
    {
        const char *path; // below the test folder
        Answer answer;    // on a volume that never folds case
    };
    // Names absent from the listing, a different case of a present name, and names inside an
    // absent folder are Missing. Links, names below subfolders, paths with a trailing slash, a dot
    // segment, a double slash, the folder itself, or anything outside it are left to the system.
    const Case cases[] = {
        {"f/a.txt", Answer::There},
        {"f/.hidden", Answer::There},
        {"f/sub", Answer::There},
        {"f/gone.txt", Answer::Missing},
        {"f/A.TXT", Answer::Missing},
        {"f/gone/f_index.htm", Answer::Missing},
        {"f/link", Answer::AskTheSystem},
        {"f/dangling", Answer::AskTheSystem},
        {"f/sub/f_index.htm", Answer::AskTheSystem},
        {"f/a.txt/", Answer::AskTheSystem},
        {"f/./a.txt", Answer::AskTheSystem},
        {"f/../f/a.txt", Answer::AskTheSystem},
        {"f//a.txt", Answer::AskTheSystem},
        {"f", Answer::AskTheSystem},
        {"g/a.txt", Answer::AskTheSystem},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = tmp.file(QString::fromLatin1(c.path));
        const Answer answer = names.lookup(path);
        struct stat info;
        const bool found = ::stat(QFile::encodeName(path).constData(), &info) == 0;
        // Only definite answers are compared with stat.
        if (answer != Answer::AskTheSystem) {
            EXPECT_EQ(found, answer == Answer::There);
        }
        // Missing is expected only when the listing knows every name; otherwise an absent name
        // falls back to AskTheSystem. There and AskTheSystem are expected whatever the volume.
        const bool answeredAlone = c.answer != Answer::Missing || names.knowsEveryName();
        EXPECT_EQ(answer, answeredAlone ? c.answer : Answer::AskTheSystem);
    }
}

// A target's bytes are answered as the path they decode to on the drive: the same answer wherever
// the bytes answer at all, and never one the system would contradict.
TEST(FolderNames, TargetsAreAnsweredAsThePathsTheyName)
{
    TempFolder tmp;
    for (const char16_t *name : {u"f/a.txt", u"f/資料.txt", u"f/Ⅰ.txt", u"f/café.txt", u"f/ｱ.txt"})
        tmp.write(QString::fromUtf16(name), "x");
    tmp.makeFolder("f/sub");
    const FolderNames names(tmp.file("f"), folder_listing::readListing(tmp.file("f")), tmp.path());

    // Besides plain names, the list holds a case variant, two byte forms of one character, two
    // kana forms, and names in a subfolder or an absent folder. It also has a dot segment, the
    // folder itself, a path outside it, and a target with no leading slash.
    const QByteArray targets[] = {
        "/f/a.txt",           "/f/A.TXT",        "/f/\x8E\x91\x97\xBF.txt", // 資料
        "/f/\x87\x54.txt",    "/f/\xFA\x4A.txt",                            // Ⅰ, NEC and IBM rows
        "/f/\xB1.txt",        "/f/\x83\x41.txt",                            // ｱ, ア
        "/f/caf\x81\x20.txt", "/f/sub",          "/f/sub/f_index.htm",      "/f/gone/x", "/f/./a.txt", "/f",
        "/g/a.txt",           "f/a.txt",
    };
    int answered = 0;
    for (const QByteArray &target : targets) {
        SCOPED_TRACE(target.toHex().toStdString());
        const Answer byBytes = names.lookupTarget(target);
        const QString path = tmp.path() + cp932::decode(target);
        // Targets left to the system are skipped; every other answer must match the path lookup
        // and stat.
        if (byBytes == Answer::AskTheSystem)
            continue;
        ++answered;
        EXPECT_EQ(byBytes, names.lookup(path));
        struct stat info;
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info) == 0, byBytes == Answer::There);
    }
    // A floor on definite answers: more are required when absent names can be answered too.
    EXPECT_GE(answered, names.knowsEveryName() ? 9 : 5);
}

TEST(FolderNames, AFolderThatCannotBeListedKnowsNoName)
{
    TempFolder tmp;
    // The folder does not exist, so the listing fails: knowsEveryName is false and every lookup is
    // left to the system.
    const FolderNames names(tmp.file("gone"), folder_listing::readListing(tmp.file("gone")));
    EXPECT_FALSE(names.knowsEveryName());
    EXPECT_EQ(names.lookup(tmp.file("gone/a.txt")), Answer::AskTheSystem);
}

} // namespace
} // namespace kanameda::test
