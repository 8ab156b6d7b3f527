/*
 * Tests the registration page against real files in a temporary folder: accepting a folder or file
 * and prefilling its entry texts, deriving link targets relative to the drive root, naming
 * characters a box cannot hold, and checking and appending one entry or many to the folder's
 * f_index.htm. Most results are compared byte for byte against a header, blocks and closing line
 * built by the fixtures, with code page 932 constants from sjis. Questions are answered by
 * RecordedAnswers or AnswersInTurn; the callback of AnswersInTurn runs while a question is open,
 * so a test can change a file between the reading and the writing. askedExactly then checks that
 * just the expected questions were asked, and the memo tests check prompts() as well.
 */
#include "pages/registration/registration.h"

#include "catalogue/file_replace.h"
#include "catalogue/folder_listing.h"
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/no_new_files.h"
#include "fixtures/printers.h"
#include "fixtures/readings.h"
#include "fixtures/recorded_answers.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kanameda::registration {
namespace {

using test::appendTo;
using test::readDisplayStrings;

using kanameda::test::closingLine;
using kanameda::test::crlfLines;
using kanameda::test::entryBlock;
using kanameda::test::fiveLineHeader;
using kanameda::test::jwcDocument;
using kanameda::test::readBytes;
using kanameda::test::TempFolder;
namespace sjis = kanameda::test::sjis;

// Gives SCOPED_TRACE a std::string, since the traces here are built from QString names and paths.
std::string text(const QString &s)
{
    return s.toStdString();
}

// Accepted at once are a folder holding no files and a folder holding a file named exactly
// f_index.htm, even next to other files; a different letter case or a leading dot does not count,
// so "otherCase" and "hidden" are refused like "plain".
TEST(RegistrationFolderChoice, AcceptsAFolderWithoutFilesOrWithItsManagementFile)
{
    TempFolder tmp;
    tmp.makeFolder("onlyFolders/sub");
    tmp.write("managed/f_index.htm", {});
    tmp.write("managed/a.txt", "a");
    tmp.write("plain/a.txt", "a");
    tmp.write("otherCase/F_INDEX.HTM", {});
    tmp.write("hidden/.f_index.htm", {});
    tmp.write("hidden/b.txt", "b");

    EXPECT_TRUE(acceptsFolderAtOnce(tmp.file("onlyFolders")));
    EXPECT_TRUE(acceptsFolderAtOnce(tmp.file("managed")));
    EXPECT_FALSE(acceptsFolderAtOnce(tmp.file("plain")));
    EXPECT_FALSE(acceptsFolderAtOnce(tmp.file("otherCase")));
    EXPECT_FALSE(acceptsFolderAtOnce(tmp.file("hidden")));
}

// The classification is the last three characters of the name, kept in their case, followed by
// ファイル: "a.js" gives ".jsファイル" and "Makefile" gives "ileファイル". The summary and remarks are both
// the bare name, and the path joins the folder and the name with "/".
TEST(RegistrationFileChoice, PrefillsTheTextsOfAnOrdinaryFileFromItsName)
{
    TempFolder tmp;
    struct Case
    {
        QString name;
        QString classification;
    };
    const QList<Case> cases = {
        {"readme.TXT", "TXTファイル"}, {"a.js", ".jsファイル"},     {"plan.txt", "txtファイル"},
        {"Makefile", "ileファイル"},   {"設計.jwd", "jwdファイル"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.name));
        tmp.write(c.name, "x");
        const FileChoice choice = chooseFile(tmp.path(), c.name);
        EXPECT_FALSE(choice.isDocument);
        EXPECT_EQ(choice.texts, (EntryTexts{tmp.path() + "/" + c.name, c.name, c.classification, c.name}));
    }
}

// A name ending in .JWC in any letter case, trailing blanks included, is read as a document. Its
// summary is memo 1 followed by memo 2 and its remarks are memo 2, each falling back to the file
// name when empty; the classification is always "jwcファイル", whatever the case of the name.
TEST(RegistrationFileChoice, PrefillsADocumentFromItsMemos)
{
    TempFolder tmp;
    struct Case
    {
        QString name;
        QByteArray memo1;
        QByteArray memo2;
        QString summary;
        QString remarks;
    };
    const QList<Case> cases = {
        {"plan.JWC", sjis::sekkei, sjis::dai2han, "設計第2版", "第2版"},
        {"empty.JWC", {}, {}, "empty.JWC", "empty.JWC"},
        {"first.jwc", sjis::sekkei, {}, "設計", "first.jwc"},
        {"second.Jwc", {}, sjis::dai2han, "第2版", "第2版"},
        {"spaced.JWC  ", sjis::sekkei, {}, "設計", "spaced.JWC  "}, // trailing blanks do not hide the ending
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.name));
        tmp.write(c.name, jwcDocument(c.memo1, c.memo2));
        const FileChoice choice = chooseFile(tmp.path(), c.name);
        EXPECT_TRUE(choice.isDocument);
        EXPECT_EQ(choice.texts, (EntryTexts{tmp.path() + "/" + c.name, c.summary, "jwcファイル", c.remarks}));
    }
}

// A folder that already ends in "/" is joined to the name without adding another separator, so the
// result is "/notes.txt" and not "//notes.txt".
TEST(RegistrationFileChoice, JoinsTheNameToADriveRootWithoutDoublingTheSeparator)
{
    const FileChoice choice = chooseFile("/", "notes.txt");
    EXPECT_EQ(choice.texts.path, "/notes.txt");
}

// Only an existing regular file whose name ends in .JWC qualifies: a folder with that name, a
// missing file, a plain folder path and an empty path all do not.
TEST(RegistrationMemoDocument, OnlyAnExistingJwcFileQualifies)
{
    TempFolder tmp;
    tmp.write("plan.JWC", jwcDocument(sjis::sekkei, {}));
    tmp.write("plan.txt", "x");
    tmp.makeFolder("folder.JWC");

    EXPECT_TRUE(isMemoDocument(tmp.file("plan.JWC")));
    EXPECT_FALSE(isMemoDocument(tmp.file("plan.txt")));
    EXPECT_FALSE(isMemoDocument(tmp.file("folder.JWC")));
    EXPECT_FALSE(isMemoDocument(tmp.file("missing.JWC")));
    EXPECT_FALSE(isMemoDocument(tmp.path()));
    EXPECT_FALSE(isMemoDocument({}));
}

// A folder links to its f_index.htm and a file to itself, and the drive root is cut from the front
// so every target starts with "/": "/media/u/STICK/my docs/a.txt" on the root "/media/u/STICK"
// gives "/my docs/a.txt", spaces kept, and a folder equal to the root gives "/f_index.htm".
TEST(RegistrationLinkTarget, AFolderLinksThroughItsManagementFileAFileToItself)
{
    struct Case
    {
        Kind kind;
        QString path;
        QString driveRoot;
        QString target;
    };
    const QList<Case> cases = {
        {Kind::Folder, "/work/projA", "/", "/work/projA/f_index.htm"},
        {Kind::Folder, "/", "/", "/f_index.htm"},
        {Kind::Folder, "/media/u/STICK", "/media/u/STICK", "/f_index.htm"},
        {Kind::File, "/doc/plan.txt", "/", "/doc/plan.txt"},
        {Kind::File, "/media/u/STICK/my docs/a.txt", "/media/u/STICK", "/my docs/a.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.path));
        EXPECT_EQ(linkTargetFor(c.kind, c.path, c.driveRoot), c.target);
    }
}

// findingsFor lists, box by box in the order path, summary, classification, remarks, the
// characters each box cannot hold, each once; an empty list means everything can be written. The
// wave dash passes in the three text boxes but not in a path, while the yen sign and the overline
// fail everywhere. Line breaks are reported as "改行", not as their characters. "<" fails in the
// path and summary, and ">" only in the path. "href" fails in classification and remarks only as
// HREF, Href or href, each spelling quoted once, while "hRef" and "HRef" pass, and the summary and
// path may hold it.
TEST(RegistrationUnwritable, NamesWhatEachBoxCannotHoldAsTyped)
{
    using typed_text::Finding;
    struct Case
    {
        const char *name;
        LinkLine link;
        QString classification;
        QString remarks;
        QList<Finding> findings;
    };
    const QString wave = QString::fromUtf16(u"\u301C"); // the wave dash of Linux input methods
    const QString yen = QString::fromUtf16(u"\u00A5");
    const QString overline = QString::fromUtf16(u"\u203E");
    const Case cases[] = {
        {"plain texts", {"/a.txt", "a"}, "c", "r", {}},
        {"marks in texts are written as Windows shows them",
         {"/a.txt", "設計" + wave + "第2版"},
         wave,
         wave,
         {}},
        {"yen sign and overline would read back as a backslash and a tilde, in every box",
         {"/a.txt", "設計" + wave + "第2版" + yen + overline},
         wave + yen,
         overline,
         {{boxes::summary, {yen, overline}}, {boxes::classification, {yen}}, {boxes::remarks, {overline}}}},
        {"marks in a path would name another file",
         {"/a" + wave + "b/" + yen + overline + ".txt", "s"},
         "",
         "",
         {{boxes::path, {wave, yen, overline}}}},
        {"characters no line can hold, in every box",
         {"/ü.txt", QString::fromUtf8("x😀y")},
         "café",
         "a\nb\r\n",
         {{boxes::path, {"ü"}},
          {boxes::summary, {QString::fromUtf8("😀")}},
          {boxes::classification, {"é"}},
          {boxes::remarks, {"改行"}}}},
        {"tags that would end the target or the summary",
         {"/a<b>c.txt", "x<y>z"},
         "",
         "",
         {{boxes::path, {"<", ">"}}, {boxes::summary, {"<"}}}},
        {"link marks in classification and remarks",
         {"/href/a.txt", "see href"},
         "HREF and Href",
         "a href",
         {{boxes::classification, {"「HREF」", "「Href」"}}, {boxes::remarks, {"「href」"}}}},
        {"other letter cases are no link mark", {"/a.txt", "a"}, "hRef", "HRef", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findingsFor(c.link, c.classification, c.remarks), c.findings) << c.name;

    // The refusal message is the prefix followed by one line per box, holding the box's label, a
    // full-width colon and its characters separated by spaces.
    const Outcome refusal = unwritableRefusal(
        {{boxes::summary, {"é", QString::fromUtf8("😀"), "改行"}}, {boxes::remarks, {"「href」"}}});
    EXPECT_EQ(refusal.status, Outcome::Status::Refused); // shown with a stop icon
    EXPECT_EQ(refusal.message,
              messages::unwritablePrefix + QString::fromUtf8("\n概要：é 😀 改行\n備考：「href」"));
}

// Each test gets "index" holding an empty f_index.htm, which is the managed folder, and
// "work/projA" to register; tmp.path() serves as the drive root, so projA's target starts with
// "/work/projA".
class RegisterOne : public ::testing::Test
{
protected:
    void SetUp() override
    {
        managed = tmp.makeFolder("index");
        kanameda::test::writeBytes(tmp.file("index/f_index.htm"), {});
        projA = tmp.makeFolder("work/projA");
    }

    TempFolder tmp;
    QString managed;
    QString projA;
};

// Each case trips one check. Absent refuses even a folder that holds a management file, while
// Present and Unset both need f_index.htm in the folder. A blank summary counts as filled. ">" is
// refused in a path but passes in a summary.
TEST_F(RegisterOne, RefusesInTheOrderTheUserMeetsTheChecks)
{
    const QString unmanaged = tmp.makeFolder("unmanaged");
    // Empty classification and remarks are allowed; only the summary must be filled.
    const EntryTexts filled{projA, "設計資料", "", ""};
    struct Case
    {
        const char *name;
        ManagementState state;
        Kind kind;
        QString folder;
        EntryTexts texts;
        Outcome refusal;
    };
    const QList<Case> cases = {
        {"declined folder", ManagementState::Absent, Kind::Folder, managed, filled,
         Outcome::incomplete(messages::cannotRegister)},
        {"no management file though present", ManagementState::Present, Kind::Folder, unmanaged, filled,
         Outcome::incomplete(messages::cannotRegister)},
        {"no management file while unset", ManagementState::Unset, Kind::Folder, unmanaged, filled,
         Outcome::incomplete(messages::cannotRegister)},
        {"no summary",
         ManagementState::Present,
         Kind::Folder,
         managed,
         {projA, "", "a", "b"},
         Outcome::incomplete(messages::summaryMissing)},
        {"kind unset", ManagementState::Present, Kind::Unset, managed, filled,
         Outcome::incomplete(messages::kindUnset)},
        {"unwritable remarks",
         ManagementState::Present,
         Kind::File,
         managed,
         {projA, "s", "c", "café"},
         unwritableRefusal({{boxes::remarks, {"é"}}})},
        {"unwritable path",
         ManagementState::Present,
         Kind::File,
         managed,
         {projA + "/ü.txt", "s", "", ""},
         unwritableRefusal({{boxes::path, {"ü"}}})},
        {"\">\" in the path",
         ManagementState::Present,
         Kind::File,
         managed,
         {projA + "/a>b.txt", "s", "", ""},
         unwritableRefusal({{boxes::path, {">"}}})},
        {"\"<\" and \">\" in the path",
         ManagementState::Present,
         Kind::File,
         managed,
         {projA + "/a<b>c.txt", "s", "", ""},
         unwritableRefusal({{boxes::path, {"<", ">"}}})},
        {"\"<\" in the summary",
         ManagementState::Present,
         Kind::File,
         managed,
         {projA + "/a.txt", "x<y", "", ""},
         unwritableRefusal({{boxes::summary, {"<"}}})},
        {"\">\" in the summary reads back",
         ManagementState::Present,
         Kind::File,
         managed,
         {projA + "/a.txt", "x>y", "", ""},
         Outcome::success()},
        {"blank summary counts as filled",
         ManagementState::Present,
         Kind::Folder,
         managed,
         {projA, " ", "", ""},
         Outcome::success()},
        {"unset state counts as present", ManagementState::Unset, Kind::Folder, managed, filled,
         Outcome::success()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkOne(c.state, c.kind, c.folder, c.texts, tmp.path()), c.refusal);
    }
}

// The empty management file comes out as 5 header lines, 7 lines of the one entry and 1 closing
// line, 13 in all, and the entry lists read the folder as its f_index.htm target.
TEST_F(RegisterOne, AFolderRegisteredIntoAnEmptyManagementFileGivesThirteenLines)
{
    const EntryTexts texts{projA, "設計資料", "分類", ""};
    ASSERT_TRUE(checkOne(ManagementState::Present, Kind::Folder, managed, texts, tmp.path()).ok());
    ASSERT_TRUE(appendTo(managed, {entryFor(Kind::Folder, texts, tmp.path())}).ok());

    EXPECT_EQ(readBytes(tmp.file("index/f_index.htm")),
              fiveLineHeader() +
                  entryBlock("/work/projA/f_index.htm", sjis::sekkei + sjis::shiryo, sjis::bunrui) +
                  closingLine());
    const auto rows = readDisplayStrings(managed);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, QStringList{"【/work/projA/f_index.htm】設計資料"});
}

// entryFor and appendTo make no duplicate check: the same entry appended twice gives two identical
// blocks.
TEST_F(RegisterOne, RegisteringTwiceAppendsTheSameEntryTwice)
{
    const EntryTexts texts{projA + "/a.txt", "a.txt", "txtファイル", "a.txt"};
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(appendTo(managed, {entryFor(Kind::File, texts, tmp.path())}).ok());

    // These are the same eight bytes as fileWord below, the ending of a registered file's
    // classification.
    const QByteArray block = entryBlock("/work/projA/a.txt", "a.txt",
                                        "txt" + QByteArray("\x83\x74\x83\x40\x83\x43\x83\x8b"), "a.txt");
    EXPECT_EQ(readBytes(tmp.file("index/f_index.htm")), fiveLineHeader() + block + block + closingLine());
}

class RegisterAll : public ::testing::Test
{
protected:
    // Gives an empty list when the management file cannot be read, so a comparison fails on the
    // contents and not on a missing value.
    QStringList entryList() const { return readDisplayStrings(managed).value_or(QStringList{}); }
    // Reads the file again on each call, so the targets include whatever was appended since the
    // last call.
    QStringList registered() const { return registeredTargets(management_file::Snapshot::read(managed)); }

    TempFolder tmp;
    // Initialized from tmp, which works only because tmp is declared first and so is built first.
    QString managed = tmp.makeFolder("index");
};

// The duplicate test keeps only hashes of the rows' targets: it finds exactly the targets the rows
// read as, whatever their spelling in the file.
TEST_F(RegisterAll, TheRegisteredTargetsAreExactlyThoseTheRowsReadAs)
{
    // Nine link lines with no surrounding cells; each reads as a row, including the one with no
    // target, which reads as an empty target, and the repeated /a.txt.
    kanameda::test::writeBytes(tmp.file("index/f_index.htm"),
                               fiveLineHeader() +
                                   test::crlfLines({
                                       "<A HREF=/a.txt>a</A>",
                                       "<a href=/b.txt>b</a>",
                                       "<TR><TD><A HREF=/c>c</A>", // text before the mark
                                       "<A HREF>no target</A>",
                                       "<A HREF=/\x88\x9f.txt>kanji</A>",
                                       "<A HREF=/\xfa\x40>IBM</A>", // the same character as
                                       "<A HREF=/\xee\xef>NEC</A>", // this NEC spelling
                                       "<A HREF=/\x85\x40x>undecodable</A>",
                                       "<A HREF=/a.txt>again</A>",
                                   }) +
                                   closingLine());
    const management_file::Snapshot reading = management_file::Snapshot::read(managed);
    const QStringList targets = registeredTargets(reading);
    // The repeated target is counted again, so both the list and the set report 9 rather than the
    // 8 distinct targets.
    ASSERT_EQ(targets.size(), 9);
    const RegisteredTargets fromReading(reading);
    const RegisteredTargets fromText(targets);
    EXPECT_EQ(fromReading.size(), 9);

    // Near misses of real targets: another letter case, a trailing blank, the "c" line's text read
    // past its ">", the bare "/" and a missing leading slash. Each must be found exactly when the
    // plain list holds it, whether the set was built from the reading or from the list.
    QStringList probes = targets;
    probes << "/a.TXT"
           << "/b.txt "
           << "/c>c"
           << "/"
           << "a.txt" << QString::fromUtf8("/亜") << QStringLiteral("/ⅰ") << QStringLiteral("/ⅱ")
           << QStringLiteral("/x");
    for (const QString &probe : probes) {
        EXPECT_EQ(fromReading.contains(probe), targets.contains(probe)) << probe.toStdString();
        EXPECT_EQ(fromText.contains(probe), targets.contains(probe)) << probe.toStdString();
    }
    // The row with no target gives an empty target, so the empty string counts as registered; a
    // set built from nothing holds not even that.
    EXPECT_TRUE(fromReading.contains(QString()));
    EXPECT_TRUE(fromReading.contains(QString::fromUtf8("/亜.txt")));
    EXPECT_FALSE(RegisteredTargets().contains(QString()));
}

// The second plan is made from the targets read after the first append, so it finds both files
// registered, and appending its empty list rewrites the same bytes.
TEST_F(RegisterAll, ASecondRunOverTheSameFilesAppendsNothing)
{
    kanameda::test::writeBytes(tmp.file("index/f_index.htm"), {});
    const QString folder = tmp.makeFolder("docs");
    tmp.write("docs/a.txt", "a");
    tmp.write("docs/b.dat", "b");

    const BulkPlan first = planBulk(folder, {"a.txt", "b.dat"}, registered(), tmp.path());
    // Each display string is 【target】summary, with the file name as the summary.
    EXPECT_EQ(first.displayStrings, (QStringList{"【/docs/a.txt】a.txt", "【/docs/b.dat】b.dat"}));
    ASSERT_TRUE(appendTo(managed, first.blocks).ok());
    const QByteArray afterFirst = readBytes(tmp.file("index/f_index.htm"));
    EXPECT_EQ(afterFirst,
              fiveLineHeader() +
                  entryBlock("/docs/a.txt", "a.txt", "txt\x83\x74\x83\x40\x83\x43\x83\x8b", "a.txt") +
                  entryBlock("/docs/b.dat", "b.dat", "dat\x83\x74\x83\x40\x83\x43\x83\x8b", "b.dat") +
                  closingLine());

    const BulkPlan second = planBulk(folder, {"a.txt", "b.dat"}, registered(), tmp.path());
    EXPECT_TRUE(second.blocks.isEmpty());
    ASSERT_TRUE(appendTo(managed, second.blocks).ok());
    EXPECT_EQ(readBytes(tmp.file("index/f_index.htm")), afterFirst);
}

TEST_F(RegisterAll, NewEntriesFollowTheOldOnesAndOnlyAnExactTargetCountsAsRegistered)
{
    // Written elsewhere: one entry for a.txt, one whose summary holds "】".
    kanameda::test::writeBytes(tmp.file("index/f_index.htm"),
                               fiveLineHeader() + entryBlock("/docs/a.txt", "old") +
                                   entryBlock("/docs/c.txt", "x" + sjis::closeBracket + "y") + closingLine());
    const QString folder = tmp.makeFolder("docs");

    // "A.txt" is planned although "/docs/a.txt" exists, because only an exact target, letter case
    // included, counts as registered. "c.txt" is skipped although its summary holds "】", so the
    // target comes from the link line and not from cutting the display string at the bracket. New
    // blocks keep the order the names were given.
    const BulkPlan plan = planBulk(folder, {"A.txt", "a.txt", "b.txt", "c.txt"}, registered(), tmp.path());
    EXPECT_EQ(plan.displayStrings, (QStringList{"【/docs/A.txt】A.txt", "【/docs/b.txt】b.txt"}));
    ASSERT_TRUE(appendTo(managed, plan.blocks).ok());
    EXPECT_EQ(entryList(), (QStringList{"【/docs/a.txt】old", "【/docs/c.txt】x】y", "【/docs/A.txt】A.txt",
                                        "【/docs/b.txt】b.txt"}));
}

TEST_F(RegisterAll, TheManagedFolderItselfRegistersItsOwnManagementFiles)
{
    kanameda::test::writeBytes(tmp.file("index/f_index.htm"), {});
    kanameda::test::writeBytes(tmp.file("index/f_index.000"), {});

    // The listing is sorted by name, so f_index.000 comes before f_index.htm.
    const QStringList listed = folder_listing::files(managed, "*.*");
    ASSERT_EQ(listed, (QStringList{"f_index.000", "f_index.htm"}));
    // Nothing keeps the management file out of a bulk plan: both files are registered, their
    // targets under "/index" and their classifications made from their last three characters.
    const BulkPlan plan = planBulk(managed, listed, registered(), tmp.path());
    ASSERT_EQ(plan.blocks.size(), 2);
    EXPECT_EQ(plan.blocks[0].linkLine().text(), "<A HREF=/index/f_index.000>f_index.000</A>");
    EXPECT_EQ(plan.blocks[0].classification().text(), "000ファイル");
    EXPECT_EQ(plan.blocks[1].linkLine().text(), "<A HREF=/index/f_index.htm>f_index.htm</A>");
    EXPECT_EQ(plan.blocks[1].classification().text(), "htmファイル");
    EXPECT_EQ(plan.blocks[1].remarks().text(), "f_index.htm");
}

// Even an empty plan writes the file: an empty f_index.htm becomes the header followed by the
// closing line.
TEST_F(RegisterAll, NoFilesStillRewritesTheManagementFile)
{
    kanameda::test::writeBytes(tmp.file("index/f_index.htm"), {});
    const BulkPlan plan = planBulk(tmp.makeFolder("none"), {}, registered(), tmp.path());
    ASSERT_TRUE(plan.blocks.isEmpty());
    ASSERT_TRUE(appendTo(managed, plan.blocks).ok());
    EXPECT_EQ(readBytes(tmp.file("index/f_index.htm")), fiveLineHeader() + closingLine());

    // A file another machine wrote keeps its entries, byte for byte (an NEC character included).
    const QByteArray written =
        fiveLineHeader() + entryBlock("/a.txt", sjis::necCircled1 + sjis::hyo, sjis::bunrui) + closingLine();
    kanameda::test::writeBytes(tmp.file("index/f_index.htm"), written);
    // Same folder "none" as above; the second append must keep every byte of the entries another
    // machine wrote.
    ASSERT_TRUE(appendTo(managed, planBulk(tmp.path() + "/none", {}, registered(), tmp.path()).blocks).ok());
    EXPECT_EQ(readBytes(tmp.file("index/f_index.htm")), written);
}

TEST_F(RegisterAll, DocumentsTakeTheirMemosAsSummaryAndKeepTheCaseOfTheirName)
{
    const QString folder = tmp.makeFolder("docs");
    tmp.write("docs/PLAN.JWC", jwcDocument(sjis::sekkei, sjis::dai2han));
    tmp.write("docs/blank.jwc", jwcDocument({}, {}));

    // No targets are passed in as registered, so both documents are planned.
    const BulkPlan plan = planBulk(folder, {"PLAN.JWC", "blank.jwc"}, {}, tmp.path());
    ASSERT_EQ(plan.blocks.size(), 2);
    // Unlike chooseFile, the bulk plan keeps the name's case in the classification ("JWC") and
    // puts the file name, not memo 2, in the remarks.
    EXPECT_EQ(plan.blocks[0].linkLine().text(), "<A HREF=/docs/PLAN.JWC>設計第2版</A>");
    EXPECT_EQ(plan.blocks[0].classification().text(), "JWCファイル");
    EXPECT_EQ(plan.blocks[0].remarks().text(), "PLAN.JWC");
    EXPECT_EQ(plan.blocks[1].linkLine().text(), "<A HREF=/docs/blank.jwc>blank.jwc</A>");
    EXPECT_EQ(plan.blocks[1].classification().text(), "jwcファイル");
}

TEST_F(RegisterAll, LeavesOutNamesThatCannotBeWrittenAndNamesThemInTheQuestion)
{
    const QString folder = tmp.makeFolder("docs");
    const QString wave = QString::fromUtf16(u"a\u301Cb.txt");
    const QString yen = QString::fromUtf16(u"\u00A5100.txt");
    const QStringList names = {"café.txt",   "naïve.txt", "ok.txt", "a>b.txt", "x<y.txt",
                               "résumé.txt", wave,        yen,      "href.txt"};
    // Here the wave dash is refused because it would sit in the path.
    const BulkPlan plan = planBulk(folder, names, {}, tmp.path());
    EXPECT_EQ(plan.displayStrings, QStringList{"【/docs/ok.txt】ok.txt"});
    // A name holding a mark would link to another name than the file's; one holding a link mark
    // would make its remarks line read as one more entry.
    EXPECT_EQ(plan.leftOut, (QList<LeftOut>{{"café.txt", {"é"}},
                                            {"naïve.txt", {"ï"}},
                                            {"a>b.txt", {">"}},
                                            {"x<y.txt", {"<"}},
                                            {"résumé.txt", {"é"}},
                                            {wave, {QString::fromUtf16(u"\u301C")}},
                                            {yen, {QString::fromUtf16(u"\u00A5")}},
                                            {"href.txt", {"「href」"}}}));
    // The question lists each name left out with its characters in full-width parentheses, one per
    // line, then a blank line and the confirmation.
    EXPECT_EQ(bulkConfirmation(plan),
              messages::leftOutHeading +
                  "\ncafé.txt（é）\nnaïve.txt（ï）\na>b.txt（>）\nx<y.txt（<）\nrésumé.txt（é）\n" + wave +
                  "（" + QString::fromUtf16(u"\u301C") + "）\n" + yen + "（" + QString::fromUtf16(u"\u00A5") +
                  "）\nhref.txt（「href」）\n\n" + messages::confirmRegister);

    // Names already registered are skipped before they are checked, so none is left out and the
    // question is the bare confirmation.
    const BulkPlan known = planBulk(folder, names,
                                    {"/docs/café.txt", "/docs/naïve.txt", "/docs/résumé.txt", "/docs/a>b.txt",
                                     "/docs/x<y.txt", "/docs/" + wave, "/docs/" + yen, "/docs/href.txt"},
                                    tmp.path());
    EXPECT_TRUE(known.leftOut.isEmpty());
    EXPECT_EQ(known.displayStrings, QStringList{"【/docs/ok.txt】ok.txt"});
    EXPECT_EQ(bulkConfirmation(known), messages::confirmRegister);
}

// Twenty-three names "é00.txt" to "é22.txt": the first twenty, up to é19, are named and the other
// 23 − 20 = 3 are counted as ほか3件.
TEST_F(RegisterAll, TheQuestionNamesTwentyFilesLeftOutAndCountsTheRest)
{
    QStringList names;
    for (int i = 0; i < 23; ++i)
        names << QStringLiteral("é%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    const QString question = bulkConfirmation(planBulk(tmp.makeFolder("docs"), names, {}, tmp.path()));
    EXPECT_TRUE(question.contains("é19.txt（é）"));
    EXPECT_FALSE(question.contains("é20.txt"));
    EXPECT_TRUE(question.contains("ほか3件"));
}

// The questions of the registration page, answered by the tests.

using kanameda::test::AnswersInTurn;
using kanameda::test::askedExactly;
using kanameda::test::RecordedAnswers;
using kanameda::test::writeBytes;

// "ファイル" in code page 932, as the classification of a registered file ends.
const QByteArray fileWord = "\x83\x74\x83\x40\x83\x43\x83\x8b";

// The question asked before an empty management file is made.
Question offerQuestion()
{
    return {messages::offerToCreate, messages::offerTitle, Question::Kind::BeforeChange};
}

// The question asked before entries are appended, the same for one entry as for many when nothing
// is left out.
Question registrationQuestion()
{
    return {messages::confirmRegister, messages::confirmTitle, Question::Kind::BeforeChange};
}

// Lists hidden and system entries too, so any extra file a run leaves in the folder, such as a
// dotted one, makes the comparison fail.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What each file of a folder holds before the folder is chosen.
QByteArray contentOf(const QString &name)
{
    // Each file gets bytes of its own, so the test can show that choosing the folder rewrote none
    // of them.
    return name == management_file::fileName ? fiveLineHeader() + closingLine() : name.toUtf8();
}

// chooseManagedFolder offers a management file whenever the folder has none, even when it is
// empty; chooseFolder offers one only when the folder holds files without one. Yes makes an empty
// f_index.htm, and a folder already named f_index.htm makes the attempt fail with AlreadyExists.
// No gives notManaged or folderNotRegistrable depending on the caller, so the message is compared
// as well as the status.
TEST(RegistrationFolderChoice, AManagementFileIsOfferedWhereThereIsNoneAndMadeOnYesOnly)
{
    const Outcome ok = Outcome::success();
    const Outcome alreadyThere = Outcome::failure(Outcome::Status::AlreadyExists);
    const Outcome notManaged = Outcome::incomplete(messages::notManaged);
    const Outcome notRegistrable = Outcome::incomplete(messages::folderNotRegistrable);
    const QStringList a = {"a.txt"};
    const QStringList managedFiles = {"a.txt", "f_index.htm"};
    const QStringList indexFolder = {"f_index.htm"};
    struct Case
    {
        const char *name;
        bool toRegister; // chooseFolder(); otherwise chooseManagedFolder()
        QStringList files;
        QStringList folders;
        bool agree;
        Outcome expected;
        bool asked;
        bool created; // an empty f_index.htm was made
    };
    const Case cases[] = {
        {"managed folder", false, managedFiles, {}, false, ok, false, false},
        {"unmanaged folder, No", false, a, {}, false, notManaged, true, false},
        {"unmanaged folder, Yes", false, a, {}, true, ok, true, true},
        {"empty folder, Yes", false, {}, {}, true, ok, true, true},
        {"a folder named f_index.htm, Yes", false, {}, indexFolder, true, alreadyThere, true, false},
        {"to register: only folders", true, {}, {"sub"}, false, ok, false, false},
        {"to register: its management file", true, managedFiles, {}, false, ok, false, false},
        {"to register: files, No", true, a, {}, false, notRegistrable, true, false},
        {"to register: files, Yes", true, a, {}, true, ok, true, true},
        {"to register: a folder f_index.htm, Yes", true, a, indexFolder, true, alreadyThere, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString folder = tmp.makeFolder("chosen");
        for (const QString &name : c.files)
            tmp.write("chosen/" + name, contentOf(name));
        for (const QString &name : c.folders)
            tmp.makeFolder("chosen/" + name);

        RecordedAnswers answers(c.agree);
        Outcome outcome;
        if (c.toRegister) {
            const Result<FolderChoice> choice = chooseFolder(folder, answers);
            outcome = choice.outcome();
            // createdManagementFile is read only when the choice succeeded.
            EXPECT_EQ(choice.ok() && choice->createdManagementFile, c.created);
        } else {
            outcome = chooseManagedFolder(folder, answers);
        }

        EXPECT_EQ(outcome.status, c.expected.status);
        EXPECT_EQ(outcome.message, c.expected.message);
        EXPECT_TRUE(askedExactly(answers, c.asked ? QList<Question>{offerQuestion()} : QList<Question>{}));
        // Expected: exactly the files and folders made above, plus f_index.htm when it was
        // created.
        QStringList expectedEntries = c.files + c.folders;
        if (c.created)
            expectedEntries << management_file::fileName;
        expectedEntries.sort();
        EXPECT_EQ(entriesOf(folder), expectedEntries);
        for (const QString &name : c.files)
            EXPECT_EQ(readBytes(tmp.file("chosen/" + name)), contentOf(name));
        for (const QString &name : c.folders)
            EXPECT_TRUE(QFileInfo(tmp.file("chosen/" + name)).isDir());
        if (c.created) {
            EXPECT_EQ(readBytes(tmp.file("chosen/f_index.htm")), QByteArray());
        }
    }
}

TEST(RegistrationFolderChoice, AManagementFileWrittenWhileTheOfferIsAskedIsLeftAsItIs)
{
    TempFolder tmp;
    const QString folder = tmp.makeFolder("chosen");
    tmp.write("chosen/a.txt", "a");
    const QByteArray written = fiveLineHeader() + entryBlock("/x.txt", "x") + closingLine();
    // The callback writes the management file while the offer is being answered, after the folder
    // was found to have none.
    AnswersInTurn yes({true}, [&] { tmp.write("chosen/f_index.htm", written); });

    // Creation does not write over a file that appeared meanwhile: the offer reports AlreadyExists
    // and the written entries stay.
    EXPECT_EQ(offerManagementFile(folder, yes, messages::notManaged).status, Outcome::Status::AlreadyExists);
    EXPECT_TRUE(askedExactly(yes, {offerQuestion()}));
    EXPECT_EQ(readBytes(tmp.file("chosen/f_index.htm")), written);
    EXPECT_EQ(entriesOf(folder), (QStringList{"a.txt", "f_index.htm"}));
}

// After No, the outcome carries the message the caller passed in. When creation fails, detail
// holds the file's path and the system's text for EACCES, and no file is left behind.
TEST(RegistrationFolderChoice, TheOfferSaysWhyTheFileWasNotMade)
{
    TempFolder tmp;
    const QString folder = tmp.makeFolder("chosen");

    RecordedAnswers no(false);
    EXPECT_EQ(offerManagementFile(folder, no, "told after No"), Outcome::incomplete("told after No"));

    kanameda::test::NoNewFiles readOnly;
    // While seam is alive, the file system calls go through NoNewFiles until the end of the test.
    const file_replace::ScopedSystemCalls seam(readOnly);
    RecordedAnswers yes;
    const Outcome failed = offerManagementFile(folder, yes, messages::notManaged);
    EXPECT_EQ(failed.status, Outcome::Status::IoError);
    EXPECT_EQ(failed.detail,
              tmp.file("chosen/f_index.htm") + ": " + QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_TRUE(entriesOf(folder).isEmpty());
}

// Each refusal must equal checkOne's outcome and come before any question, with the file
// untouched. A valid registration then asks exactly the registration question: No leaves the bytes
// and makes no f_index.000, and Yes appends after the old entry.
TEST_F(RegisterOne, ChecksComeBeforeTheQuestionAndOnlyYesAppends)
{
    const QString file = tmp.file("index/f_index.htm");
    const QByteArray before = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
    writeBytes(file, before);
    const EntryTexts texts{projA, "設計資料", "分類", ""};

    // Each refusal is checkOne()'s, told before anything is asked.
    const std::pair<const char *, Registration> refused[] = {
        {"management file declined", {ManagementState::Absent, Kind::Folder, texts}},
        {"no summary", {ManagementState::Present, Kind::Folder, {projA, "", "分類", ""}}},
        {"kind unset", {ManagementState::Present, Kind::Unset, texts}},
        {"unwritable remarks", {ManagementState::Present, Kind::Folder, {projA, "設計資料", "", "café"}}},
    };
    for (const auto &[name, registration] : refused) {
        SCOPED_TRACE(name);
        RecordedAnswers yes;
        const Outcome outcome =
            registerOne({managed, readManagedFile(managed)}, registration, tmp.path(), yes);
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome,
                  checkOne(registration.state, registration.kind, managed, registration.texts, tmp.path()));
        EXPECT_TRUE(yes.asked().isEmpty());
        EXPECT_EQ(readBytes(file), before);
    }

    const Registration valid{ManagementState::Present, Kind::Folder, texts};
    RecordedAnswers no(false);
    EXPECT_EQ(registerOne({managed, readManagedFile(managed)}, valid, tmp.path(), no).status,
              Outcome::Status::Declined);
    EXPECT_TRUE(askedExactly(no, {registrationQuestion()}));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("index/f_index.000")));

    RecordedAnswers yes;
    ASSERT_TRUE(registerOne({managed, readManagedFile(managed)}, valid, tmp.path(), yes).ok());
    EXPECT_TRUE(askedExactly(yes, {registrationQuestion()}));
    EXPECT_EQ(readBytes(file),
              fiveLineHeader() + entryBlock("/old.txt", "old") +
                  entryBlock("/work/projA/f_index.htm", sjis::sekkei + sjis::shiryo, sjis::bunrui) +
                  closingLine());
}

// Whether the shown snapshot is of another folder or is empty, registerOne reads the managed
// folder's file again and appends there, leaving the other folder's file unchanged.
TEST_F(RegisterOne, AManagementFileShownForAnotherFolderIsReadAfresh)
{
    const QString file = tmp.file("index/f_index.htm");
    const QByteArray before = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
    const QString other = tmp.makeFolder("other");
    const QByteArray otherBytes = fiveLineHeader() + entryBlock("/x.txt", "x") + closingLine();
    writeBytes(tmp.file("other/f_index.htm"), otherBytes);
    const Registration registration{ManagementState::Present, Kind::File, {projA + "/a.txt", "a", "", ""}};

    // The page showed the other folder's file, or none yet.
    for (const management_file::Snapshot &shown : {readManagedFile(other), management_file::Snapshot()}) {
        SCOPED_TRACE(text(shown.folder()));
        writeBytes(file, before);
        RecordedAnswers yes;
        ASSERT_TRUE(registerOne({managed, shown}, registration, tmp.path(), yes).ok());
        EXPECT_EQ(readBytes(file), fiveLineHeader() + entryBlock("/old.txt", "old") +
                                       entryBlock("/work/projA/a.txt", "a") + closingLine());
        EXPECT_EQ(readBytes(tmp.file("other/f_index.htm")), otherBytes);
    }
}

// The change is made either before registerOne is called or while its question is open, so the
// file is compared with what was shown after the answer too. Both times the outcome is
// ChangedOnDisk, the other writer's entry stays, and no f_index.000 appears.
TEST_F(RegisterOne, AManagementFileChangedSinceItWasShownIsRefusedAndKeepsTheChange)
{
    const QString file = tmp.file("index/f_index.htm");
    const QByteArray shownBytes = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
    const QByteArray changed = fiveLineHeader() + entryBlock("/old.txt", "old") +
                               entryBlock("/new.txt", "written elsewhere") + closingLine();
    const Registration registration{ManagementState::Present, Kind::File, {projA + "/a.txt", "a", "", ""}};

    for (const bool whileAsked : {false, true}) {
        SCOPED_TRACE(whileAsked ? "changed while the question was asked" : "changed before");
        writeBytes(file, shownBytes);
        const ManagedFile shown{managed, readManagedFile(managed)};
        if (!whileAsked)
            writeBytes(file, changed);
        AnswersInTurn yes({true}, [&] {
            if (whileAsked)
                writeBytes(file, changed);
        });
        EXPECT_EQ(registerOne(shown, registration, tmp.path(), yes).status, Outcome::Status::ChangedOnDisk);
        EXPECT_EQ(readBytes(file), changed);
        EXPECT_FALSE(QFileInfo::exists(tmp.file("index/f_index.000")));
    }
}

// a.txt is already registered and so is skipped, café.txt is left out and named in the question,
// and only b.txt is appended on Yes.
TEST_F(RegisterAll, TheQuestionNamesTheFilesLeftOutAndOnlyYesAppendsTheUnregisteredOnes)
{
    const QString file = tmp.file("index/f_index.htm");
    const QByteArray before = fiveLineHeader() + entryBlock("/docs/a.txt", "old") + closingLine();
    writeBytes(file, before);
    const QString docs = tmp.makeFolder("docs");
    const QStringList names = {"a.txt", "b.txt", "café.txt"};
    for (const QString &name : names)
        tmp.write("docs/" + name, "x");
    const Question question{messages::leftOutHeading + "\ncafé.txt（é）\n\n" + messages::confirmRegister,
                            messages::confirmTitle, Question::Kind::BeforeChange};

    RecordedAnswers no(false);
    EXPECT_EQ(registerAll({managed, readManagedFile(managed)}, docs, names, tmp.path(), no).status,
              Outcome::Status::Declined);
    EXPECT_TRUE(askedExactly(no, {question}));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("index/f_index.000")));

    RecordedAnswers yes;
    ASSERT_TRUE(registerAll({managed, readManagedFile(managed)}, docs, names, tmp.path(), yes).ok());
    EXPECT_TRUE(askedExactly(yes, {question}));
    EXPECT_EQ(readBytes(file), fiveLineHeader() + entryBlock("/docs/a.txt", "old") +
                                   entryBlock("/docs/b.txt", "b.txt", "txt" + fileWord, "b.txt") +
                                   closingLine());
}

// With no f_index.htm in the managed folder, registerAll refuses before asking and creates
// nothing. A snapshot shown for another folder makes it read the file as it is now. A snapshot
// that no longer matches the file stops the write with ChangedOnDisk.
TEST_F(RegisterAll, WritesOverTheManagementFileAsTheUserSawIt)
{
    const QString file = tmp.file("index/f_index.htm");
    const QString docs = tmp.makeFolder("docs");
    tmp.write("docs/a.txt", "a");

    RecordedAnswers yes;
    EXPECT_EQ(registerAll({managed, readManagedFile(managed)}, docs, {"a.txt"}, tmp.path(), yes),
              Outcome::incomplete(messages::cannotRegister));
    EXPECT_TRUE(yes.asked().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));

    // Shown for another folder: read as it is now.
    const QByteArray before = fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine();
    writeBytes(file, before);
    ASSERT_TRUE(registerAll({managed, readManagedFile(docs)}, docs, {"a.txt"}, tmp.path(), yes).ok());
    const QByteArray registered = fiveLineHeader() + entryBlock("/old.txt", "old") +
                                  entryBlock("/docs/a.txt", "a.txt", "txt" + fileWord, "a.txt") +
                                  closingLine();
    EXPECT_EQ(readBytes(file), registered);

    // Changed since it was shown: nothing written.
    const ManagedFile shown{managed, readManagedFile(managed)};
    writeBytes(file, before);
    tmp.write("docs/b.txt", "b");
    EXPECT_EQ(registerAll(shown, docs, {"a.txt", "b.txt"}, tmp.path(), yes).status,
              Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(readBytes(file), before);
}

// The memo change of path, which is no document: notADocument, with nothing asked.
void expectNoDocument(const QString &path)
{
    SCOPED_TRACE(text(path));
    RecordedAnswers answers(true, {"a", "b"});
    // The answers would agree and give "a" and "b", so any prompt or question would be recorded;
    // both lists must stay empty.
    const Outcome outcome = changeMemo(path, answers).outcome();
    EXPECT_EQ(outcome.status, Outcome::Status::Incomplete);
    EXPECT_EQ(outcome.message, messages::notADocument);
    EXPECT_TRUE(answers.prompts().isEmpty());
    EXPECT_TRUE(answers.asked().isEmpty());
}

TEST(RegistrationMemoChange, NothingIsAskedOfWhatIsNoDocument)
{
    TempFolder tmp;
    const QByteArray bytes = jwcDocument(sjis::sekkei, sjis::shiryo);
    const QString text = tmp.write("plan.txt", bytes);
    tmp.makeFolder("folder.JWC");
    for (const QString &path : {text, tmp.file("folder.JWC"), tmp.file("missing.JWC"), QString()})
        expectNoDocument(path);
    EXPECT_EQ(readBytes(text), bytes);
    EXPECT_FALSE(QFileInfo::exists(tmp.file("missing.JWC")));

    // A document is asked for both memos; No leaves it as it was.
    const QString document = tmp.write("plan.JWC", bytes);
    RecordedAnswers no(false, {"a", "b"});
    const Result<memo_change::MemoChange> declined = changeMemo(document, no);
    ASSERT_TRUE(declined.ok());
    EXPECT_FALSE(declined->confirmed);
    EXPECT_EQ(declined->write.status, Outcome::Status::Declined);
    EXPECT_EQ(no.prompts(),
              (QStringList{memo_change::messages::memo1Prompt, memo_change::messages::memo2Prompt}));
    EXPECT_EQ(no.asked().size(), 1);
    EXPECT_EQ(readBytes(document), bytes);
}

TEST(RegistrationMemoChange, AJwcFileTooShortToHoldMemosIsAskedNothing)
{
    TempFolder tmp;
    // Only the first 60 bytes of a document are kept, too few to hold its memos, so the file
    // counts as no document and nothing is asked.
    const QByteArray bytes = jwcDocument(sjis::sekkei, {}).left(60);
    const QString shortFile = tmp.write("short.JWC", bytes);
    expectNoDocument(shortFile);
    EXPECT_EQ(readBytes(shortFile), bytes);
}

TEST(RegistrationFileChoice, BytesOfADocumentThatFormNoCharacterAreLeftOutOfItsTexts)
{
    TempFolder tmp;
    // Fifteen two-byte characters, "x" and the first half of a sixteenth: the whole 32 bytes.
    const QByteArray cutAtTheEnd = sjis::sekkei.repeated(7) + sjis::hyo + "x\x90";
    // The expected text is everything in cutAtTheEnd but the lone last byte.
    const QString keptOfIt = QString("設計").repeated(7) + "表x";
    struct Case
    {
        QString name;
        QByteArray memo1;
        QByteArray memo2;
        QString summary;
        QString remarks;
    };
    // Bytes that form no character are dropped and the rest kept: the stray bytes around "a" and
    // "b" go, "\x85@" keeps only "@", and a memo left with nothing falls back to the file name.
    // The document's own bytes stay unchanged.
    const Case cases[] = {
        {"cut.JWC", cutAtTheEnd, sjis::dai2han, keptOfIt + "第2版", "第2版"},
        {"beforeNul.jwc", sjis::sekkei, "ab\x81", "設計ab", "ab"},
        {"stray.JWC",
         "a\x80"
         "b\xa0",
         "\xfd"
         "c\xff",
         "abc", "c"},
        {"noPair.JWC", "\x85@", {}, "@", "noPair.JWC"},
        {"memo2Stray.JWC", sjis::sekkei, "\xff", "設計", "memo2Stray.JWC"},
        {"onlyStray.JWC", "\x80\xa0", "\x90", "onlyStray.JWC", "onlyStray.JWC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.name));
        const QByteArray bytes = jwcDocument(c.memo1, c.memo2);
        const QString path = tmp.write(c.name, bytes);
        const FileChoice choice = chooseFile(tmp.path(), c.name);
        EXPECT_TRUE(choice.isDocument);
        EXPECT_EQ(choice.texts, (EntryTexts{path, c.summary, "jwcファイル", c.remarks}));
        EXPECT_EQ(readBytes(path), bytes);
    }
}

// The bulk plan drops the half character just as chooseFile does, and the summary is written as
// exactly the kept bytes. memo 2, a lone byte, yields nothing, and the remarks hold the file name.
TEST_F(RegisterAll, ADocumentCutInHalfACharacterIsRegisteredWithoutTheHalf)
{
    writeBytes(tmp.file("index/f_index.htm"), {});
    const QString folder = tmp.makeFolder("docs");
    const QByteArray kept = sjis::sekkei.repeated(7) + sjis::hyo + "x";
    const QByteArray document = jwcDocument(kept + "\x90", "\x81");
    tmp.write("docs/cut.JWC", document);

    const BulkPlan plan = planBulk(folder, {"cut.JWC"}, registered(), tmp.path());
    EXPECT_TRUE(plan.leftOut.isEmpty());
    EXPECT_EQ(plan.displayStrings, QStringList{"【/docs/cut.JWC】" + QString("設計").repeated(7) + "表x"});
    ASSERT_TRUE(appendTo(managed, plan.blocks).ok());
    // No stray lead byte stands before the markup that ends the summary.
    EXPECT_EQ(readBytes(tmp.file("index/f_index.htm")),
              fiveLineHeader() + entryBlock("/docs/cut.JWC", kept, "JWC" + fileWord, "cut.JWC") +
                  closingLine());
    EXPECT_EQ(readBytes(tmp.file("docs/cut.JWC")), document);
}

} // namespace
} // namespace kanameda::registration
