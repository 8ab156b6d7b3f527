/*
 * Checks how the management file f_index.htm is written through appendTo, rewrite, makeEmpty and
 * Snapshot::createEmpty, comparing exact bytes built by the fixtures. After a successful change,
 * the scratch copy f_index.000 holds the same bytes as the file; after makeEmpty it holds the
 * empty table instead. If any block would not read back as written, the whole call ends as
 * Unencodable and the file, the scratch copy and the folder stay as they were. Rewrites keep the
 * file's mode and owner, create a missing file, refuse a folder and clear some leftover
 * temporaries. Pipes, folders and unreadable files under the two names end in IoError or
 * AlreadyExists, without waiting and without writing through.
 */
#include "catalogue/file_replace.h"
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/readings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace kanameda {
namespace {

using namespace kanameda::test;
namespace mf = management_file;

// Files of the folder other than the management file and its scratch copy.
QStringList strayFiles(const TempFolder &dir)
{
    // Hidden entries are listed too, so a dot-named leftover cannot slip past the check; "." and
    // ".." are excluded.
    QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Once both expected names are removed, an empty list means the change left nothing else
    // behind.
    names.removeAll("f_index.htm");
    names.removeAll("f_index.000");
    return names;
}

// Whatever the last line holds, it is replaced by the new block and the closing line, and the
// typed text is expected as the fixture's code page 932 bytes for it.
TEST(ManagementFileAppend, CopiesEveryLineButTheLastByteForByte)
{
    // Hand-written, with a two-line header, NEC and IBM codes and a stray byte: all of it but the
    // last line must come through untouched.
    const QByteArray kept = twoLineHeader() +
                            entryBlock("/doc/" + sjis::hyo + ".txt", sjis::necCircled1 + sjis::ibmDuplicate,
                                       "\x80\xfd", sjis::bikou) +
                            crlfLines({"<!-- a comment -->"});
    // The name is printed with each failure, so a failing case can be told apart from the others
    // in the loop.
    struct Case
    {
        const char *name;
        QByteArray last;
    };
    // The three endings cover a proper closing line, one with no line end, and unrelated text.
    const Case cases[] = {
        {"closing line", closingLine()},
        {"closing line without ending", "</TABLE></HTML>"},
        {"anything else", crlfLines({"whatever"})},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        dir.write("f_index.htm", kept + c.last);
        // ASSERT stops the whole test at the first case whose append fails, since the byte checks
        // below would then be meaningless.
        ASSERT_TRUE(appendTo(dir.path(), {block("/b.txt", u(u"設計"), "k", "r")}).ok()) << c.name;
        const QByteArray expected = kept + entryBlock("/b.txt", sjis::sekkei, "k", "r") + closingLine();
        EXPECT_EQ(readBytes(dir.file("f_index.htm")), expected) << c.name;
        // On success the scratch copy is expected to hold byte for byte what the file holds.
        EXPECT_EQ(readBytes(dir.file("f_index.000")), expected) << c.name;
    }
}

// Only the final line is removed, so the cases vary what that line is and what stands before it.
TEST(ManagementFileAppend, DropsOnlyTheLastLine)
{
    struct Case
    {
        const char *name;
        QByteArray before;
        QByteArray after;
    };
    // The expected tail for every case: the appended block, then a fresh closing line.
    const QByteArray added = entryBlock("/b.txt", "b") + closingLine();
    // With a trailing "\r\n" the last line is empty, so it is the one dropped and the old closing
    // line stays in front of the new block; an empty file has no line to keep and gets the
    // five-line header.
    const Case cases[] = {
        {"an empty last line keeps the closing line", fiveLineHeader() + closingLine() + "\r\n",
         fiveLineHeader() + closingLine() + added},
        {"a single line is dropped, no header", crlfLines({"only"}), added},
        {"a single empty line is dropped", "\r\n", added},
        {"LF endings become CR LF", "<HTML>\n<TABLE BORDER>\n</TABLE></HTML>\n", twoLineHeader() + added},
        {"an empty file gets the five-line header", "", fiveLineHeader() + added},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        dir.write("f_index.htm", c.before);
        // block with only a target and summary matches entryBlock with the same two arguments, the
        // other two texts left empty.
        ASSERT_TRUE(appendTo(dir.path(), {block("/b.txt", "b")}).ok()) << c.name;
        EXPECT_EQ(readBytes(dir.file("f_index.htm")), c.after) << c.name;
    }
}

// Blocks are written in the order given, and a space in a target goes into the link line
// unchanged.
TEST(ManagementFileAppend, SeveralBlocksInOrderAndSpacesInTargets)
{
    TempFolder dir;
    dir.write("f_index.htm", "");
    ASSERT_TRUE(appendTo(dir.path(), {block("/my docs/a.txt", "a"), block("/b.txt", "b")}).ok());
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), fiveLineHeader() + entryBlock("/my docs/a.txt", "a") +
                                                      entryBlock("/b.txt", "b") + closingLine());
    // Reading back gives one display string per block, formed as 【target】summary.
    EXPECT_EQ(*readDisplayStrings(dir.path()), QStringList({u(u"【/my docs/a.txt】a"), u(u"【/b.txt】b")}));
}

// The summary "café", the classification and the remarks carry unwritable characters; the report
// lists each once in the order first met, so é from the summary comes before the emoji and the é
// in the remarks adds nothing.
TEST(ManagementFileAppend, UnwritableCharactersChangeNothing)
{
    TempFolder dir;
    const QByteArray old = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
    dir.write("f_index.htm", old);
    dir.write("f_index.000", "scratch");
    const Outcome r =
        appendTo(dir.path(), {block("/b.txt", u(u"caf\u00E9"), u(u"\U0001F600"), u(u"\u00E9"))});
    EXPECT_EQ(r.status, Outcome::Status::Unencodable);
    EXPECT_EQ(r.unencodable, u(u"\u00E9\U0001F600"));
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), old);
    // The scratch copy keeps its old bytes as well, so the refusal comes before anything is
    // written.
    EXPECT_EQ(readBytes(dir.file("f_index.000")), "scratch");
}

// The writer's own guarantee, whatever the caller checked: a block that would read back as
// anything but what was written is refused, and the file, its scratch copy and the folder stay as
// they were.
TEST(ManagementFileAppend, BlocksThatWouldNotReadBackAsWrittenChangeNothing)
{
    const QString yen = u(u"\u00A5");
    const QString overline = u(u"\u203E");
    const QString waveDash = u(u"\u301C");
    const QString strayLead = QString(QChar(0xDC82)); // 0x82 alone: half of a two-byte character
    struct Case
    {
        const char *name;
        mf::EntryBlock block;
        QString refused;
    };
    // The link line is set as text after the block is built, so the check must also cover a link
    // line edited directly and not only one made from target and summary.
    mf::EntryBlock editedLink = block("/a.txt", "a");
    editedLink.setLinkLineText("<A HREF=/a" + yen + ".txt>a</A>");
    const QList<Case> cases = {
        {"\">\" in the target: it would end the target early", block("/gt/a>b.txt", "s"), ">"},
        {"\"<\" in the target", block("/a<b.txt", "s"), "<"},
        {"\"<\" in the summary: it would end the summary early", block("/a.txt", "x<y"), "<"},
        {"yen sign in the target: it reads back as a backslash", block("/a" + yen + ".txt", "s"), yen},
        {"overline in the target: it reads back as a tilde", block("/a" + overline + ".txt", "s"), overline},
        {"yen sign in the summary", block("/a.txt", "100" + yen), yen},
        {"overline in the classification", block("/a.txt", "s", "x" + overline), overline},
        {"yen sign in the remarks", block("/a.txt", "s", "", yen), yen},
        {"wave dash in the target: it reads back as a full-width tilde", block("/a" + waveDash, "s"),
         waveDash},
        {"half a character at the end of the target", block("/a" + strayLead, "s"), strayLead},
        {"half a character at the end of the summary", block("/a.txt", "s" + strayLead), strayLead},
        {"a link mark in the classification", block("/a.txt", "s", "see href"), u(u"「href」")},
        {"a link mark in the remarks", block("/a.txt", "s", "", "HREF"), u(u"「HREF」")},
        {"half a character at the end of the remarks", block("/a.txt", "s", "", "r" + strayLead), strayLead},
        {"a separator as the classification", block("/a.txt", "s", "</TD><TD>"), u(u"「</TD><TD>」")},
        {"a block's end as the remarks", block("/a.txt", "s", "", "</TD></TR>"), u(u"「</TD></TR>」")},
        {"a line break", block("/a.txt", "s", "two\nlines"), "\n"},
        {"a character code page 932 lacks", block("/a.txt", u(u"caf\u00E9")), u(u"\u00E9")},
        {"a link line edited as text whose target would read back otherwise", editedLink, yen},
    };
    const QByteArray old = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
    for (const Case &c : cases) {
        TempFolder dir;
        dir.write("f_index.htm", old);
        dir.write("f_index.000", "scratch");
        // Each bad block follows a good one, so a single refused block must stop the whole append,
        // including the block that could be written.
        const Outcome r = appendTo(dir.path(), {block("/fine.txt", "fine"), c.block});
        EXPECT_EQ(r.status, Outcome::Status::Unencodable) << c.name;
        // contains is used rather than equality, and the full report is printed on failure.
        EXPECT_TRUE(r.unencodable.contains(c.refused)) << c.name << ": " << r.unencodable.toStdString();
        EXPECT_EQ(readBytes(dir.file("f_index.htm")), old) << c.name;
        EXPECT_EQ(readBytes(dir.file("f_index.000")), "scratch") << c.name;
        // No temporary file may be left in the folder after a refusal.
        EXPECT_TRUE(strayFiles(dir).isEmpty()) << c.name;
        // encodeFile on its own, with no file involved, must refuse the same block.
        EXPECT_FALSE(mf::encodeFile(mf::HeaderForm::FiveLines, {c.block}).ok()) << c.name;
    }
}

TEST(ManagementFileAppend, WhatReadsBackAsWrittenGoesThrough)
{
    // The input-method marks are written as the character a Windows user sees for them, and read
    // back as that character: in a summary, a classification or remarks they count as written.
    // A byte that forms no character and takes nothing after it stays.
    TempFolder dir;
    // Starting from a header and a closing line only, the two blocks are expected between them.
    dir.write("f_index.htm", fiveLineHeader() + closingLine());
    // The lone character is placed at the end of the remarks in the first block and between two
    // letters in the second block, and the expected bytes show it as a single byte both times.
    const QString lone = QString(QChar(0xDC80));
    ASSERT_TRUE(appendTo(dir.path(), {block("/a.txt", u(u"a\u301Cb\u2212"), u(u"\u2016"), "r" + lone),
                                      block("/b.txt", "x" + lone + "y", "kind", "ok")})
                    .ok());
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), fiveLineHeader() +
                                                      entryBlock("/a.txt",
                                                                 "a\x81\x60"
                                                                 "b\x81\x7c",
                                                                 "\x81\x61", "r\x80") +
                                                      entryBlock("/b.txt", "x\x80y", "kind", "ok") +
                                                      closingLine());
}

// A rewrite drops the old entries completely and writes the given header form, the blocks in order
// and the closing line.
TEST(ManagementFileRewrite, WritesHeaderBlocksAndClosingLine)
{
    TempFolder dir;
    dir.write("f_index.htm", fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine());
    const QList<mf::EntryBlock> blocks = {block("/b.txt", "b", "k"), block("/a.txt", "a", "", "r")};
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::TwoLines, blocks).ok());
    const QByteArray twoLines =
        twoLineHeader() + entryBlock("/b.txt", "b", "k") + entryBlock("/a.txt", "a", "", "r") + closingLine();
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), twoLines);
    EXPECT_EQ(readBytes(dir.file("f_index.000")), twoLines);
    // encodeFile with the same arguments is expected to give the very bytes that rewrite put on
    // disk.
    EXPECT_EQ(mf::encodeFile(mf::HeaderForm::TwoLines, blocks)->bytes(), twoLines);

    // An empty block list still yields a valid file: the header, then the closing line.
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, {}).ok());
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), fiveLineHeader() + closingLine());
    EXPECT_TRUE(strayFiles(dir).isEmpty());
}

// The first block is hand-written with no classification line, and the second block's remarks use
// an NEC code.
TEST(ManagementFileRewrite, UneditedLinesKeepTheirBytesEditedOnesAreEncoded)
{
    // The link line holds 表 (second byte "\") and an IBM duplicate, the remarks a stray byte:
    // read and written back unchanged, they keep every byte.
    TempFolder dir;
    const QByteArray link = "<a href=/" + sjis::hyo + "/x.txt>" + sjis::ibmDuplicate + "</a>";
    dir.write("f_index.htm",
              fiveLineHeader() +
                  crlfLines({"<TR><TD>", link, "</TD><TD>", "</TD><TD>", "bad \x81\x7f byte", "</TD></TR>"}) +
                  entryBlock("/c.txt", "c", sjis::bunrui, sjis::necCircled1) + closingLine());
    // The tolerant reading accepts the hand-written block, so both blocks come back as entries.
    auto entries = readTolerantEntries(dir.path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2);
    (*entries)[1].setClassification(u(u"分類\u301C"));
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, *entries).ok());
    // The first block gains an empty line between its two separators, where its missing
    // classification is written as empty text.
    EXPECT_EQ(
        readBytes(dir.file("f_index.htm")),
        fiveLineHeader() +
            crlfLines({"<TR><TD>", link, "</TD><TD>", "", "</TD><TD>", "bad \x81\x7f byte", "</TD></TR>"}) +
            entryBlock("/c.txt", "c", sjis::bunrui + "\x81\x60", sjis::necCircled1) + closingLine());
}

// The rewrite fails before the scratch copy is created, and encodeFile reports the same refused
// text.
TEST(ManagementFileRewrite, UnwritableCharactersChangeNothing)
{
    TempFolder dir;
    const QByteArray old = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
    dir.write("f_index.htm", old);
    const Outcome r = rewrite(dir.path(), mf::HeaderForm::FiveLines, {block("/a.txt", u(u"\u00E9"))});
    EXPECT_EQ(r.status, Outcome::Status::Unencodable);
    EXPECT_EQ(r.unencodable, u(u"\u00E9"));
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), old);
    EXPECT_FALSE(QFile::exists(dir.file("f_index.000")));
    const auto encoded = mf::encodeFile(mf::HeaderForm::FiveLines, {block("/a.txt", u(u"\u00E9"))});
    EXPECT_FALSE(encoded.ok());
    EXPECT_EQ(encoded.outcome().unencodable, u(u"\u00E9"));
}

// The classification holds "\n" and the remarks "\r\n", so the report "\n\r" lists each break
// character once, in the order first met.
TEST(ManagementFileRewrite, ALineBreakInATextIsRefused)
{
    TempFolder dir;
    const QByteArray old = fiveLineHeader() + closingLine();
    dir.write("f_index.htm", old);
    const Outcome r =
        rewrite(dir.path(), mf::HeaderForm::FiveLines, {block("/a.txt", "a", "two\nlines", "x\r\ny")});
    EXPECT_EQ(r.status, Outcome::Status::Unencodable);
    EXPECT_EQ(r.unencodable, "\n\r");
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), old);
    // A line break in a summary given to appendTo is refused the same way.
    EXPECT_EQ(appendTo(dir.path(), {block("/a.txt", "a\n")}).status, Outcome::Status::Unencodable);
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), old);
}

// The classification is a lone lead byte; with "@" typed after it, the two would read back as one
// character, so the edit is refused.
TEST(ManagementFileRewrite, EditedTextWhoseStrayLeadByteWouldJoinIsRefused)
{
    TempFolder dir;
    const QByteArray old = fiveLineHeader() + entryBlock("/a.txt", "a", "\x81") + closingLine();
    dir.write("f_index.htm", old);
    auto entries = readTolerantEntries(dir.path());
    ASSERT_TRUE(entries);
    (*entries)[0].setClassification((*entries)[0].classification().text() + "@");
    const Outcome r = rewrite(dir.path(), mf::HeaderForm::FiveLines, *entries);
    EXPECT_EQ(r.status, Outcome::Status::Unencodable);
    // The report names the character the reading gave for the stray byte.
    EXPECT_EQ(r.unencodable, QString(QChar(0xDC81)));
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), old);
}

// With no file present, rewrite creates one; when a folder holds the name, it fails with a reason
// and leaves the folder and its contents in place.
TEST(ManagementFileRewrite, CreatesAMissingFileButNeverReplacesAFolder)
{
    TempFolder dir;
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::TwoLines, {block("/a.txt", "a")}).ok());
    EXPECT_EQ(readBytes(dir.file("f_index.htm")),
              twoLineHeader() + entryBlock("/a.txt", "a") + closingLine());

    TempFolder other;
    other.makeFolder("f_index.htm/inside");
    const Outcome r = rewrite(other.path(), mf::HeaderForm::TwoLines, {block("/a.txt", "a")});
    EXPECT_EQ(r.status, Outcome::Status::IoError);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_TRUE(QFileInfo(other.file("f_index.htm/inside")).isDir());
    EXPECT_TRUE(strayFiles(other).isEmpty());
}

// The old file was set to 0640 and the rewritten one must have the same mode; the mask 07777
// compares only the permission and special bits.
TEST(ManagementFileRewrite, KeepsTheModeOfTheFile)
{
    TempFolder dir;
    const QString path = dir.write("f_index.htm", fiveLineHeader() + closingLine());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, {block("/a.txt", "a")}).ok());
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Only the effective superuser can give the file to arbitrary user and group ids, so the test runs
// only as that user.
TEST(ManagementFileRewrite, KeepsTheOwnerWhereAllowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another owner";
    TempFolder dir;
    const QString path = dir.write("f_index.htm", fiveLineHeader() + closingLine());
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chown(native.constData(), 12345, 23456), 0);
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, {}).ok());
    struct stat info;
    ASSERT_EQ(::stat(native.constData(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
}

// Two leftovers share the temporary prefix: the first is removed and the second kept, so the
// prefix alone does not decide; the user's own file is never touched.
TEST(ManagementFileRewrite, RemovesTemporaryFilesLeftByAnInterruptedChange)
{
    TempFolder dir;
    dir.write("f_index.htm", "");
    const QString prefix = file_replace::temporaryPrefix("f_index.htm");
    dir.write(prefix + "Ab3xYz", "half");
    dir.write(prefix + "keep-me-longer", "not ours");
    dir.write("notes.txt", "user file");
    ASSERT_TRUE(rewrite(dir.path(), mf::HeaderForm::FiveLines, {}).ok());
    EXPECT_EQ(strayFiles(dir), QStringList({prefix + "keep-me-longer", "notes.txt"}));
}

// makeEmpty leaves a zero-byte file, which still counts as existing, while the scratch copy holds
// the empty table.
TEST(ManagementFileMakeEmpty, LeavesZeroBytesAndTheEmptyTableInTheScratchCopy)
{
    TempFolder dir;
    dir.write("f_index.htm", fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
    ASSERT_TRUE(makeEmpty(dir.path()).ok());
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), QByteArray());
    EXPECT_EQ(readBytes(dir.file("f_index.000")), fiveLineHeader() + closingLine());
    EXPECT_TRUE(mf::exists(dir.path()));
}

// A fresh folder gets a zero-byte file; afterwards each kind of entry already under the name must
// give AlreadyExists.
TEST(ManagementFileCreate, MakesAnEmptyFileAndNeverTouchesWhatIsThere)
{
    TempFolder dir;
    ASSERT_TRUE(mf::Snapshot::read(dir.path()).createEmpty().ok());
    EXPECT_TRUE(mf::exists(dir.path()));
    EXPECT_EQ(QFileInfo(dir.file("f_index.htm")).size(), 0);

    struct Case
    {
        const char *name;
        std::function<void(const TempFolder &)> prepare;
    };
    const Case cases[] = {
        {"an existing file", [](const TempFolder &d) { d.write("f_index.htm", "keep"); }},
        {"a folder", [](const TempFolder &d) { d.makeFolder("f_index.htm"); }},
        {"a dangling link",
         [](const TempFolder &d) { QFile::link(d.file("target.htm"), d.file("f_index.htm")); }},
    };
    for (const Case &c : cases) {
        TempFolder other;
        c.prepare(other);
        EXPECT_EQ(mf::Snapshot::read(other.path()).createEmpty().status, Outcome::Status::AlreadyExists)
            << c.name;
        // A dangling link must not be followed to create its target.
        EXPECT_FALSE(QFile::exists(other.file("target.htm"))) << c.name;
    }
    TempFolder kept;
    kept.write("f_index.htm", "keep");
    // The outcome is ignored here; only the kept bytes matter.
    mf::Snapshot::read(kept.path()).createEmpty();
    EXPECT_EQ(readBytes(kept.file("f_index.htm")), "keep");
}

// A folder that does not exist cannot hold the new file, so the result is IoError with a reason.
TEST(ManagementFileCreate, InAMissingFolderIsAnError)
{
    TempFolder dir;
    const Outcome r = mf::Snapshot::read(dir.file("missing")).createEmpty();
    EXPECT_EQ(r.status, Outcome::Status::IoError);
    EXPECT_FALSE(r.detail.isEmpty());
}

} // namespace
} // namespace kanameda

namespace kanameda {
namespace {

// Pipes and devices under the names the catalogue uses must neither hang nor be written through.
TEST(ManagementFileOddEntries, PipesAreNeitherReadNorWrittenThrough)
{
    // A pipe under the file's name must not block: reads report failure, writes end in IoError,
    // and creation sees it as taken.
    TempFolder dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("f_index.htm")).constData(), 0644), 0);
    EXPECT_FALSE(mf::exists(dir.path()));
    EXPECT_FALSE(readLines(dir.path()));
    EXPECT_FALSE(readDisplayStrings(dir.path()));
    EXPECT_EQ(appendTo(dir.path(), {block("/a.txt", "a")}).status, Outcome::Status::IoError);
    EXPECT_EQ(rewrite(dir.path(), mf::HeaderForm::FiveLines, {}).status, Outcome::Status::IoError);
    EXPECT_EQ(mf::Snapshot::read(dir.path()).createEmpty().status, Outcome::Status::AlreadyExists);

    TempFolder scratchPipe;
    const QByteArray old = fiveLineHeader() + closingLine();
    scratchPipe.write("f_index.htm", old);
    // A pipe under the scratch copy's name stops a rewrite too, and the file keeps its bytes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(scratchPipe.file("f_index.000")).constData(), 0644), 0);
    EXPECT_EQ(rewrite(scratchPipe.path(), mf::HeaderForm::FiveLines, {}).status, Outcome::Status::IoError);
    EXPECT_EQ(readBytes(scratchPipe.file("f_index.htm")), old);
}

// A folder under the scratch copy's name gives IoError, and the reason names f_index.000.
TEST(ManagementFileOddEntries, AScratchCopyThatIsAFolderStopsTheChange)
{
    TempFolder dir;
    const QByteArray old = fiveLineHeader() + closingLine();
    dir.write("f_index.htm", old);
    dir.makeFolder("f_index.000");
    const Outcome r = appendTo(dir.path(), {block("/a.txt", "a")});
    EXPECT_EQ(r.status, Outcome::Status::IoError);
    EXPECT_TRUE(r.detail.contains("f_index.000"));
    EXPECT_EQ(readBytes(dir.file("f_index.htm")), old);
}

// The superuser can read any file, so the test is skipped for that user; mode 0200 leaves the file
// write-only.
TEST(ManagementFileOddEntries, AnUnreadableFileIsReportedOnAppend)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    TempFolder dir;
    const QString path = dir.write("f_index.htm", "x\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    const Outcome r = appendTo(dir.path(), {block("/a.txt", "a")});
    EXPECT_EQ(r.status, Outcome::Status::IoError);
    EXPECT_FALSE(r.detail.isEmpty());
}

} // namespace
} // namespace kanameda
