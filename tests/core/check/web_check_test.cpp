/*
 * Tests the check of a web of management files: starting from a folder, the check reads each
 * f_index.htm, looks up what its entries name on the drive, lists the names beside it, and returns
 * an optional Report whose rows each carry a kind, a file, an entry and a target. shown() turns a
 * report into the four texts a user sees, expanded() builds expected rows from "@" templates of
 * the CheckWeb fixture, and checkFrom runs the check with "/" and the chosen options. OneFile
 * narrows the check to one management file, so entry problems can be matched by row. Failing
 * system calls are injected through FailingCall and ScopedSystemCalls to show that they are
 * reported and never read as missing.
 */
#include "fixtures/check_web.h"
#include "fixtures/failing_calls.h"
#include "pages/check/web_check.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <cstring>

#include <unistd.h>

namespace kanameda::test {
namespace {

using check::Kind;

// A problem as the page and the command line show it.
struct Shown
{
    QString kind;
    QString file;
    QString entry;
    QString target;
    // The defaulted equality compares all four fields, so whole lists of rows can be compared with
    // EXPECT_EQ; operator<< lets gtest print a differing row as the four fields joined by " | ".
    friend bool operator==(const Shown &, const Shown &) = default;
    friend std::ostream &operator<<(std::ostream &os, const Shown &s)
    {
        return os << s.kind.toStdString() << " | " << s.file.toStdString() << " | " << s.entry.toStdString()
                  << " | " << s.target.toStdString();
    }
};

// Each row is read through report.text with the three Fields and kindName, so the tests compare
// the texts the page and command line show rather than the raw row.
QList<Shown> shown(const check::Report &report)
{
    QList<Shown> out;
    for (qsizetype i = 0; i < report.size(); ++i)
        out.append({check::kindName(report.at(i).kind), report.text(i, check::Field::File),
                    report.text(i, check::Field::Entry), report.text(i, check::Field::Target)});
    return out;
}

// Each row lists kind, file, entry and target in that order, and every one of the four goes
// through web.expand, as all the templates here use "@" for the fixture's folder.
QList<Shown> expanded(const CheckWeb &web, std::initializer_list<std::array<const char16_t *, 4>> rows)
{
    QList<Shown> out;
    for (const auto &row : rows)
        out.append({web.expand(row[0]), web.expand(row[1]), web.expand(row[2]), web.expand(row[3])});
    return out;
}

// unlinked sets CheckOptions::findUnlinked and every other option keeps its default; the tests
// read an empty result as "no report", as for a cancelled check or a folder without a management
// file.
std::optional<check::Report> checkFrom(const QString &folder, bool unlinked = false)
{
    check::CheckOptions options;
    options.findUnlinked = unlinked;
    return check::checkWeb(folder, QStringLiteral("/"), options);
}

TEST(WebCheck, FindsOneOfEachProblemInWalkOrderAndWritesNothing)
{
    const CheckWeb web;
    // Every file below the fixture is taken before the check and compared again at the end, which
    // proves the check writes nothing.
    const QMap<QString, QByteArray> before = filesBelow(web.tmp.path());
    const std::optional<check::Report> report = checkFrom(web.index, true);
    ASSERT_TRUE(report);
    // The rows come in walk order: within each management file its entry problems come in row
    // order and then its unregistered names, index/f_index.htm comes before work's, and the single
    // unlinked-index row comes last.
    EXPECT_EQ(
        shown(*report),
        expanded(
            web,
            {
                {u"missing-target", u"@/index/f_index.htm", u"【@/index/gone.txt】gone", u"@/index/gone.txt"},
                {u"missing-index", u"@/index/f_index.htm", u"【@/index/bare/f_index.htm】bare",
                 u"@/index/bare/f_index.htm"},
                {u"duplicate", u"@/index/f_index.htm", u"【@/index/plan.txt】表again", u"@/index/plan.txt"},
                {u"unregistered", u"@/index/f_index.htm", u"", u"@/index/newdir"},
                {u"unregistered", u"@/index/f_index.htm", u"", u"@/index/stray.txt"},
                {u"missing-target", u"@/index/work/f_index.htm", u"【@/index/work/w-gone.txt】w-gone",
                 u"@/index/work/w-gone.txt"},
                {u"broken-block", u"@/index/work/f_index.htm", u"【@/index/work/notes.txt】notes",
                 u"@/index/work/notes.txt"},
                {u"unregistered", u"@/index/work/f_index.htm", u"", u"@/index/work/extra.txt"},
                {u"unreadable-index", u"@/index/locked/f_index.htm", u"通常のファイルではありません",
                 u"@/index/locked/f_index.htm"},
                {u"unlinked-index", u"@/index/old/f_index.htm", u"", u"@/index/old/f_index.htm"},
            }));
    // Rows 3 and 4 are the unregistered newdir and stray.txt, so isFolder is what tells a folder
    // name from a file name.
    EXPECT_TRUE(report->at(3).isFolder);
    EXPECT_FALSE(report->at(4).isFolder);
    EXPECT_EQ(filesBelow(web.tmp.path()), before);

    // Without being asked, management files nothing links to are not looked for.
    const std::optional<check::Report> linkedOnly = checkFrom(web.index);
    ASSERT_TRUE(linkedOnly);
    // Without findUnlinked the report is the same rows minus the last, so the option only appends
    // its row and reorders nothing.
    EXPECT_EQ(shown(*linkedOnly), shown(*report).mid(0, report->size() - 1));
}

TEST(WebCheck, ASystemCallThatFailsIsReportedNeverTakenForMissing)
{
    const CheckWeb web;
    // The reference report with every call working; the expected lists of each case below are
    // derived from it.
    const QList<Shown> whole = shown(*checkFrom(web.index));
    // Tells whether a row is about the given management file, comparing with the template after
    // expansion.
    const auto about = [&](const Shown &row, const char16_t *file) { return row.file == web.expand(file); };

    // The work file unreadable: its own problems give way to the reason, where they stood.
    QList<Shown> workUnreadable;
    // When the work file cannot be read, rows of other files stay, and each run of rows about
    // work/f_index.htm becomes one unreadable-index row where the first of them stood, with the
    // system's message for EIO as its entry; a row is added only when the last one appended is not
    // already about that file.
    for (const Shown &row : whole) {
        if (!about(row, u"@/index/work/f_index.htm"))
            workUnreadable.append(row);
        else if (workUnreadable.isEmpty() || !about(workUnreadable.constLast(), u"@/index/work/f_index.htm"))
            workUnreadable.append(
                {"unreadable-index", row.file, QString::fromLocal8Bit(std::strerror(EIO)), row.file});
    }
    // The work folder unlisted: its names cannot be looked for among its entries, but each entry is
    // still looked up on its own.
    QList<Shown> workUnlisted = whole;
    // When the work folder cannot be listed, only the unregistered rows of its file disappear; its
    // missing-target and broken-block rows remain, since each target is still looked up by itself.
    workUnlisted.removeIf([&](const Shown &row) {
        return row.kind == "unregistered" && about(row, u"@/index/work/f_index.htm");
    });
    // Makes sure both derived lists really differ from the reference, so that a case ending equal
    // to it proves something.
    ASSERT_NE(workUnreadable, whole);
    ASSERT_NE(workUnlisted, whole);

    struct Case
    {
        const char *call;
        const char *pathEnd;
        const QList<Shown> &expected;
    };
    // Each case fails one call on paths that end with pathEnd: read or fstat of the work file
    // makes it unreadable, stat of the management file that index's folder entry names leaves the
    // report unchanged, and opendir or readdir of the work folder lose only its listing.
    const Case cases[] = {
        {"read", "/index/work/f_index.htm", workUnreadable},
        {"fstat", "/index/work/f_index.htm", workUnreadable},
        // The look for the management file a folder entry names: not known missing, so not said.
        {"stat", "/index/work/f_index.htm", whole},
        {"opendir", "/index/work", workUnlisted},
        {"readdir", "/index/work", workUnlisted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.pathEnd);
        // The seam puts the failing call in place for this iteration only, so the later cases and
        // tests run with real calls again.
        FailingCall failing(c.call, c.pathEnd);
        const file_replace::ScopedSystemCalls seam(failing);
        const std::optional<check::Report> report = checkFrom(web.index);
        ASSERT_TRUE(report);
        // A positive failure count proves the chosen call was reached at all, so an unchanged
        // report in the stat case means the failure was tolerated rather than never met.
        EXPECT_GT(failing.failures(), 0);
        EXPECT_EQ(shown(*report), c.expected);
    }
}

TEST(WebCheck, ACleanWebHasNoProblemAndAFolderWithoutAManagementFileIsNoCheck)
{
    const CleanWeb clean;
    // Even with unlinked management files looked for, the clean web gives an empty report; on
    // failure value(0) prints the first row, or a default Shown when there is none.
    const std::optional<check::Report> report = checkFrom(clean.index, true);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isEmpty()) << shown(*report).value(0);

    TempFolder bare;
    // A folder with no management file gives no report at all, rather than an empty one.
    EXPECT_FALSE(checkFrom(bare.path()));
}

TEST(WebCheck, ACancelledCheckGivesNoReport)
{
    const CheckWeb web;
    web::WalkProgress progress;
    // The progress is cancelled before the check starts, and the check sees it through
    // options.walk.progress; a cancelled walk gives no report, not a partial one.
    progress.cancel();
    check::CheckOptions options;
    options.walk.progress = &progress;
    EXPECT_FALSE(check::checkWeb(web.index, QStringLiteral("/"), options));
}

// The management file of tmp/index alone, and what a check from it finds.
struct OneFile
{
    // Writes the file: the header, `blocks` with every "@" replaced by the test folder's path, the
    // closing line.
    void write(QByteArray blocks) const
    {
        tmp.write("index/f_index.htm",
                  fiveLineHeader() + blocks.replace("@", QFile::encodeName(tmp.path())) + closingLine());
    }
    // The check starts from the folder index below the test folder, where write puts the
    // management file.
    std::optional<check::Report> report() const { return checkFrom(tmp.file("index")); }
    // The rows and kinds of the problems found with entries, in order.
    QList<std::pair<qint32, Kind>> entryProblems() const
    {
        QList<std::pair<qint32, Kind>> out;
        const std::optional<check::Report> found = report();
        for (qsizetype i = 0; found && i < found->size(); ++i) {
            // A negative row marks a problem that belongs to no entry block, so only problems with
            // a row of zero or more are kept.
            if (found->at(i).row >= 0)
                out.append({found->at(i).row, found->at(i).kind});
        }
        return out;
    }
    // The unregistered names, as paths below the test folder.
    QStringList unregistered() const
    {
        QStringList out;
        const std::optional<check::Report> found = report();
        for (qsizetype i = 0; found && i < found->size(); ++i) {
            if (found->at(i).kind == Kind::Unregistered)
                out.append(found->targetPath(i).remove(0, tmp.path().size()));
        }
        return out;
    }
    TempFolder tmp;
};

TEST(WebCheck, WhatAnEntryNamesIsLookedForOnTheDrive)
{
    struct Case
    {
        const char *name;
        const char *target; // "@" stands for the test folder
        std::optional<Kind> found;
    };
    // Names beside the management file are answered from its folder's listing, so letter case must
    // match exactly, a trailing slash after a file counts as missing, and a link counts as there
    // only when it leads to something; web and mail addresses are not looked up.
    const QList<Case> cases = {
        {"a file that is there", "@/index/a.txt", std::nullopt},
        {"a folder linked through its management file", "@/sub/f_index.htm", std::nullopt},
        {"a folder linked as itself", "@/sub", std::nullopt},
        {"a folder link with a fragment", "@/sub/f_index.htm#top", std::nullopt},
        {"a web address", "http://example.com/a.txt", std::nullopt},
        {"a mail address", "mailto:someone@example.com", std::nullopt},
        {"no target at all", "", Kind::MissingTarget},
        {"a file that is gone", "@/index/gone.txt", Kind::MissingTarget},
        {"a file in a folder that is gone", "@/gone/a.txt", Kind::MissingTarget},
        {"a folder that is gone", "@/gone/f_index.htm", Kind::MissingTarget},
        {"a file where the folder should be", "@/index/a.txt/f_index.htm", Kind::MissingTarget},
        {"a name that merely ends like a management file", "@/sub/xf_index.htm", Kind::MissingTarget},
        {"a folder without its management file", "@/bare/f_index.htm", Kind::MissingIndex},
        // Names beside the management file, which the check answers from one listing of its folder.
        {"a hidden file beside", "@/index/.hidden", std::nullopt},
        {"a name beside written in other letter case", "@/index/A.TXT", Kind::MissingTarget},
        {"a symbolic link beside leading to a file", "@/index/link", std::nullopt},
        {"a symbolic link beside leading nowhere", "@/index/dangling", Kind::MissingTarget},
        {"a file beside written as a folder", "@/index/a.txt/", Kind::MissingTarget},
        {"a path through a name beside that is gone", "@/index/gone/b.txt", Kind::MissingTarget},
        {"a folder beside linked through its management file", "@/index/inner/f_index.htm", std::nullopt},
        {"a folder beside without its management file", "@/index/bareinner/f_index.htm", Kind::MissingIndex},
        {"a folder beside that is gone", "@/index/goneinner/f_index.htm", Kind::MissingTarget},
        {"the folder itself through a step back", "@/index/../index/a.txt", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes one entry into a fresh folder, so an expected problem always has row 0.
        OneFile one;
        one.write(entryBlock(c.target, "x"));
        // The same tree for every case: a.txt and .hidden beside the management file, sub and
        // index/inner with a management file, bare and index/bareinner without one, and two
        // symbolic links, one to a.txt and one to a name that does not exist.
        one.tmp.write("index/a.txt", "a");
        one.tmp.write("sub/f_index.htm", {});
        one.tmp.makeFolder("bare");
        one.tmp.write("index/.hidden", "h");
        ASSERT_TRUE(QFile::link(one.tmp.file("index/a.txt"), one.tmp.file("index/link")));
        ASSERT_TRUE(QFile::link(one.tmp.file("index/nowhere"), one.tmp.file("index/dangling")));
        one.tmp.write("index/inner/f_index.htm", {});
        one.tmp.makeFolder("index/bareinner");
        QList<std::pair<qint32, Kind>> expected;
        // A case with nullopt expects no problem at all from its entry.
        if (c.found)
            expected.append({0, *c.found});
        EXPECT_EQ(one.entryProblems(), expected);
    }
}

TEST(WebCheck, ABlockIsBrokenWhenItsSevenLinesAreNotWhole)
{
    const QByteArray link = "<A HREF=/a.txt>a</A>";
    struct Case
    {
        const char *name;
        QByteArray blocks;
        QList<qint32> broken;
    };
    // A whole block here runs from "<TR><TD>" through the link, a separator, classification, a
    // separator and remarks to "</TD></TR>", with separators in capitals; the opening may share
    // the link line, and a line holding href elsewhere is not a link line.
    const QList<Case> cases = {
        {"a whole block", entryBlock("/a.txt", "a", "c", "r"), {}},
        {"the opening on the link line, as hand-edited files have it",
         crlfLines({"<TR><TD>" + link, "</TD><TD>", "c", "</TD><TD>", "r", "</TD></TR>"}),
         {}},
        {"no classification line",
         crlfLines({"<TR><TD>", link, "</TD><TD>", "</TD><TD>", "r", "</TD></TR>"}),
         {0}},
        {"no remarks line", crlfLines({"<TR><TD>", link, "</TD><TD>", "c", "</TD><TD>", "</TD></TR>"}), {0}},
        {"separators in small letters",
         crlfLines({"<TR><TD>", link, "</td><td>", "c", "</td><td>", "r", "</td></tr>"}),
         {0}},
        {"no closing line of the block",
         crlfLines({"<TR><TD>", link, "</TD><TD>", "c", "</TD><TD>", "r"}),
         {0}},
        {"a block whose end swallows the next link line",
         crlfLines({"<TR><TD>", link, "</TD></TR>"}) + entryBlock("/b.txt", "b"),
         {0}},
        {"a classification that holds href is no link line",
         entryBlock("/a.txt", "a", "see href=x", "r"),
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        tmp.write("f_index.htm", fiveLineHeader() + c.blocks + closingLine());
        // brokenRows works on a Snapshot read straight from the folder, without the walk, and
        // gives the set of broken rows.
        const QSet<qint32> broken = check::brokenRows(management_file::Snapshot::read(tmp.path()));
        EXPECT_EQ(broken, QSet<qint32>(c.broken.cbegin(), c.broken.cend()));
    }

    // The end of the file inside a block: both readings run out of lines.
    TempFolder cut;
    // The file stops after four block lines, with no closing line.
    cut.write("f_index.htm", fiveLineHeader() + crlfLines({"<TR><TD>", link, "</TD><TD>", "c"}));
    EXPECT_EQ(check::brokenRows(management_file::Snapshot::read(cut.path())), QSet<qint32>{0});
}

TEST(WebCheck, EveryLaterEntryWithTheSameTargetIsADuplicate)
{
    OneFile one;
    // The first a.txt entry stands and rows 2 and 4 repeat it; the entry between does not break
    // the count, and A.txt differs in case, so it names another file.
    one.write(entryBlock("@/a.txt", "first") + entryBlock("@/b.txt", "b") + entryBlock("@/a.txt", "second") +
              entryBlock("@/A.txt", "other case") + entryBlock("@/a.txt", "third"));
    for (const char *name : {"a.txt", "b.txt", "A.txt"})
        one.tmp.write(name, "x");
    EXPECT_EQ(one.entryProblems(),
              (QList<std::pair<qint32, Kind>>{{2, Kind::Duplicate}, {4, Kind::Duplicate}}));
}

// Code page 932 spells some characters twice (the NEC and IBM rows); both spellings decode to one
// name, so they name one file: found beside the management file under it (as its folder is
// listed), and the later one a duplicate. Letters of
// another width or kind, or bytes that decode to no character, are other names.
TEST(WebCheck, TwoSpellingsOfOneCharacterNameOneFile)
{
    OneFile one;
    // Rows 1 and 3 give the character of rows 0 and 2 in another spelling, rows 4 to 6 are other
    // letters, rows 7 and 8 hold the same bytes with a stray lead byte, and row 9 repeats row 0
    // byte for byte.
    one.write(entryBlock("@/index/\x87\x54.txt", "NEC") +          // Ⅰ in the NEC row
              entryBlock("@/index/\xFA\x4A.txt", "IBM") +          // Ⅰ in the IBM row
              entryBlock("@/index/\xED\x41.txt", "NEC-selected") + // 褜
              entryBlock("@/index/\xFA\x5D.txt", "IBM") +          // 褜
              entryBlock("@/index/\x82\xA0.txt", "hiragana") +     // あ
              entryBlock("@/index/\x83\x41.txt", "katakana") +     // ア
              entryBlock("@/index/\xB1.txt", "half-width") +       // ｱ
              entryBlock("@/index/\x81\x20x.txt", "stray lead byte") +
              entryBlock("@/index/\x81\x20x.txt", "again") + entryBlock("@/index/\x87\x54.txt", "NEC again"));
    // The files are created under their Unicode names, so an entry can match one only by decoding
    // its bytes; the stray lead byte entries match none of them and so are missing, and row 8 is
    // also a duplicate of row 7.
    for (const char16_t *name : {u"Ⅰ.txt", u"褜.txt", u"あ.txt", u"ア.txt", u"ｱ.txt"})
        one.tmp.write(QStringLiteral("index/") + QString::fromUtf16(name), "x");
    EXPECT_EQ(one.entryProblems(), (QList<std::pair<qint32, Kind>>{{1, Kind::Duplicate},
                                                                   {3, Kind::Duplicate},
                                                                   {7, Kind::MissingTarget},
                                                                   {8, Kind::MissingTarget},
                                                                   {8, Kind::Duplicate},
                                                                   {9, Kind::Duplicate}}));
}

TEST(WebCheck, ANameCountsAsRegisteredWhenAnyLinkLineNamesIt)
{
    OneFile one;
    // Four entries: a folder through its management file, a folder named as itself, a link line
    // written in small letters, and case.txt.
    one.write(entryBlock("@/index/sub/f_index.htm", "sub") + entryBlock("@/index/plain", "plain") +
              crlfLines({"<TR><TD>", "<a href=@/index/lower.txt>lower</a>", "</TD><TD>", "", "</TD><TD>", "",
                         "</TD></TR>"}) +
              entryBlock("@/index/case.txt", "case"));
    one.tmp.makeFolder("index/sub");
    one.tmp.makeFolder("index/plain");
    one.tmp.write("index/lower.txt", "x");
    one.tmp.write("index/Case.txt", "x");
    one.tmp.write("index/f_index.000", "x");
    one.tmp.write("index/.hidden", "x");
    one.tmp.makeFolder("index/.hiddenFolder");
    one.tmp.write("index/unlisted", "x");
    // A symbolic link to a registered file, and another to a name that does not exist.
    ASSERT_EQ(::symlink(QFile::encodeName(one.tmp.file("index/lower.txt")).constData(),
                        QFile::encodeName(one.tmp.file("index/link.txt")).constData()),
              0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(one.tmp.file("index/dangling")).constData()), 0);
    // Case.txt differs in case from the case.txt entry and link.txt is its own name, so both are
    // unregistered, as is unlisted; f_index.000, the hidden names and the dangling link are not
    // reported.
    EXPECT_EQ(one.unregistered(), (QStringList{"/index/Case.txt", "/index/link.txt", "/index/unlisted"}));
}

} // namespace
} // namespace kanameda::test
