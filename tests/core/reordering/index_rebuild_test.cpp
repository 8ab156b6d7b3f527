/*
 * Tests that rebuilding a folder's f_index.htm from a composition table of display strings copies
 * each chosen entry block, byte for byte, from the two folders' source lists in table order,
 * between a two-line header and a closing line. The fixture makes folders "one" and "two". first()
 * and second() read each folder's list again on every call, so a test that changes a file between
 * reading and rebuilding must hold its own lists, as the refusal cases do. Other tests check that
 * management_file::Snapshot finds the same rows and blocks as the fixture readers. They also check
 * that refusals and failed writes leave files as they were, and that rebuildFromTable asks its
 * question only after the table passes and writes only on yes.
 */
#include "pages/reordering/index_rebuild.h"

#include "catalogue/file_replace.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/readings.h"
#include "fixtures/recorded_answers.h"
#include "pages/reordering/composition_tables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace kanameda {
namespace {

using namespace test;
using Status = Outcome::Status;

const QString indexName = QStringLiteral("f_index.htm");
// After a successful rebuild this scratch file holds the same bytes as the new index. After any
// refused rebuild it must not exist in the target folder.
const QString scratchName = QStringLiteral("f_index.000");

// Writes each argument as one CRLF line, even an empty one, so tests can give link lines
// entryBlock does not make. For example, block(trailing, "ct", "") has a blank remarks line, which
// is the form a rebuild gives a block whose remarks line was missing.
QByteArray block(const QByteArray &linkLine, const QByteArray &classification, const QByteArray &remarks)
{
    return crlfLines({"<TR><TD>", linkLine, "</TD><TD>", classification, "</TD><TD>", remarks, "</TD></TR>"});
}

// Builds a row as loadSourceList shows it: the link target in 【】, then the summary. For example,
// display("/b.txt", "b") gives "【/b.txt】b".
QString display(const char *target, const QString &summary)
{
    return QStringLiteral("【") + QString::fromUtf8(target) + QStringLiteral("】") + summary;
}

class IndexRebuildTest : public ::testing::Test
{
public:
    QString one() const { return folders.file(QStringLiteral("one")); }
    QString two() const { return folders.file(QStringLiteral("two")); }
    void writeOne(const QByteArray &bytes) const { folders.write(QStringLiteral("one/f_index.htm"), bytes); }
    void writeTwo(const QByteArray &bytes) const { folders.write(QStringLiteral("two/f_index.htm"), bytes); }
    // Raw bytes are compared, so every check covers line endings, headers and encoding exactly.
    QByteArray indexOf(const QString &folder) const { return readBytes(folder + "/" + indexName); }

    // The source lists as the page holds them after reading both folders.
    reordering::SourceList first() const { return reordering::loadSourceList(one()); }
    reordering::SourceList second() const { return reordering::loadSourceList(two()); }

    // Both lists are read right before the rebuild, so this helper never sees a change made on
    // disk after reading. Tests for that case pass lists straight to reordering::rebuild.
    Outcome rebuild(const QString &target, const QStringList &table) const
    {
        return reordering::rebuild(target, table, first(), second());
    }

    // Only the folders are made. Each test writes the management files it needs, and
    // writeTwo(QByteArray()) leaves an empty file that is still present.
    void SetUp() override
    {
        folders.makeFolder(QStringLiteral("one"));
        folders.makeFolder(QStringLiteral("two"));
    }

    TempFolder folders;
};

// The digit names the folder whose file holds the block. entryBlock takes the link target,
// summary, classification and remarks, so a1 shows as 【/a.txt】設計.
const QByteArray a1 = entryBlock("/a.txt", sjis::sekkei, sjis::bunrui, sjis::bikou);
const QByteArray b1 = entryBlock("/b.txt", "b", "", "");
const QByteArray c1 = entryBlock("/c/f_index.htm", sjis::hyo + sjis::necCircled1, sjis::ibmDuplicate, "r");
const QByteArray x2 = entryBlock("/x.txt", "x", "cx", "rx");
const QByteArray y2 = entryBlock("/y.txt", "y", "cy", "ry");

TEST_F(IndexRebuildTest, WritesTheTableInItsOrderFromBothSources)
{
    writeOne(fiveLineHeader() + a1 + b1 + c1 + closingLine());
    const QByteArray twoBefore = fiveLineHeader() + x2 + y2 + closingLine();
    writeTwo(twoBefore);

    // The table order c, y, a matches neither file's order and mixes both folders, so the written
    // order can only come from the table.
    const Outcome outcome =
        rebuild(one(), {display("/c/f_index.htm", QStringLiteral("表①")),
                        display("/y.txt", QStringLiteral("y")), display("/a.txt", QStringLiteral("設計"))});

    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    // b1 is gone; c1 keeps its bytes exactly; y2 is copied in and stays in its own file.
    const QByteArray expected = twoLineHeader() + c1 + y2 + a1 + closingLine();
    EXPECT_EQ(indexOf(one()), expected);
    // The scratch copy left beside the index matches it byte for byte.
    EXPECT_EQ(readBytes(one() + "/" + scratchName), expected);
    EXPECT_EQ(indexOf(two()), twoBefore);
}

TEST_F(IndexRebuildTest, ATextInBothListsIsTakenFromIndexOneForEitherTarget)
{
    writeOne(fiveLineHeader() + entryBlock("/same.txt", "s", "from one", "r1") + closingLine());
    writeTwo(fiveLineHeader() + entryBlock("/same.txt", "s", "from two", "r2") + closingLine());

    // Target two is rebuilt first, so folder one's copy wins even when the target is the folder
    // whose own copy was passed over.
    for (const QString &target : {two(), one()}) {
        ASSERT_TRUE(rebuild(target, {display("/same.txt", QStringLiteral("s"))}).ok());
        EXPECT_EQ(indexOf(target),
                  twoLineHeader() + entryBlock("/same.txt", "s", "from one", "r1") + closingLine());
    }
}

TEST_F(IndexRebuildTest, ATextStandingTwiceTakesTheUpperEntry)
{
    // Both /d.txt blocks have the same link and summary, so they give the same display string; the
    // first match in file order is copied.
    writeOne(fiveLineHeader() + entryBlock("/d.txt", "d", "upper", "u") + b1 +
             entryBlock("/d.txt", "d", "lower", "l") + closingLine());
    writeTwo(QByteArray());

    ASSERT_TRUE(rebuild(two(), {display("/d.txt", QStringLiteral("d"))}).ok());

    EXPECT_EQ(indexOf(two()), twoLineHeader() + entryBlock("/d.txt", "d", "upper", "u") + closingLine());
}

TEST_F(IndexRebuildTest, LinkLinesAreCopiedAsTheyStandAndShortBlocksAreCompleted)
{
    const QByteArray lower = "<a href=/l.txt>lower case</a>";
    const QByteArray trailing = "<A HREF=/t.txt>t</A> <!-- kept -->";
    writeOne(fiveLineHeader() +
             // standard block in lower case
             block(lower, "c", "r") +
             // classification line missing
             crlfLines({"<TR><TD>", "<A HREF=/m.txt>m</A>", "</TD><TD>", "</TD><TD>", "rm", "</TD></TR>"}) +
             // remarks line missing
             crlfLines({"<TR><TD>", trailing, "</TD><TD>", "ct", "</TD><TD>", "</TD></TR>"}) + closingLine());
    writeTwo(QByteArray());

    // The written order t, l, m follows the table. The trailing comment on the link line and the
    // lower-case tags survive the copy.
    ASSERT_TRUE(rebuild(two(), {display("/t.txt", QStringLiteral("t")),
                                display("/l.txt", QStringLiteral("lower case")),
                                display("/m.txt", QStringLiteral("m"))})
                    .ok());

    EXPECT_EQ(indexOf(two()), twoLineHeader() + block(trailing, "ct", "") + block(lower, "c", "r") +
                                  block("<A HREF=/m.txt>m</A>", "", "rm") + closingLine());
}

TEST_F(IndexRebuildTest, RowsAreFoundByTheLinkLinesCountedOverEveryLine)
{
    // The first block's classification names a link, so it is a row of the source list too; the
    // entry after it is the third link line of the file, not the second entry.
    writeOne(fiveLineHeader() + entryBlock("/a.txt", "a", "see href=q>w<", "ra") +
             entryBlock("/b.txt", "b", "cb", "rb") + closingLine());
    writeTwo(QByteArray());
    // Three rows: /a.txt, the q link named in its classification, and /b.txt.
    ASSERT_EQ(first().rows.size(), 3);

    ASSERT_TRUE(rebuild(two(), {display("/b.txt", QStringLiteral("b"))}).ok());

    EXPECT_EQ(indexOf(two()), twoLineHeader() + entryBlock("/b.txt", "b", "cb", "rb") + closingLine());
}

// Checks that each row's block, found through tolerantEntryAt, equals the block
// readTolerantEntries gives at the same index. Both text and source bytes are compared for the
// link, classification and remarks lines, over full blocks and both short forms.
TEST(SourceRows, TheBlockOfEachRowIsWhatTheTolerantReadingGives)
{
    TempFolder folder;
    folder.write(
        indexName,
        fiveLineHeader() + a1 +
            crlfLines({"<TR><TD>", "<A HREF=/m.txt>m</A>", "</TD><TD>", "</TD><TD>", "rm", "</TD></TR>"}) +
            crlfLines({"<TR><TD>", "<A HREF=/n.txt>n</A>", "</TD><TD>", "cn", "</TD><TD>", "</TD></TR>"}) +
            c1 + b1 + closingLine());
    const management_file::Snapshot source = management_file::Snapshot::read(folder.path());
    const std::optional<QList<management_file::EntryBlock>> tolerant = readTolerantEntries(folder.path());
    ASSERT_TRUE(source.isRead() && tolerant);

    // Counts must match before indexing, or tolerant->at(i) could run past the end.
    ASSERT_EQ(source.rowCount(), tolerant->size());
    for (qsizetype i = 0; i < source.rowCount(); ++i) {
        const management_file::EntryBlock found = source.block(source.tolerantEntryAt(i));
        const management_file::EntryBlock &expected = tolerant->at(i);
        for (const auto &[got, want] : {std::pair{found.linkLine(), expected.linkLine()},
                                        std::pair{found.classification(), expected.classification()},
                                        std::pair{found.remarks(), expected.remarks()}}) {
            EXPECT_EQ(got.text(), want.text());
            EXPECT_EQ(got.sourceBytes(), want.sourceBytes());
        }
    }
}

TEST(SourceRows, CountTheLinkLinesAsTheSourceListDoes)
{
    // A trail byte spelling "H" before "REF" is no link; nor is hRef; a classification naming a link
    // is one; line endings may be LF alone, and the last line may have none.
    const QByteArray cases[] = {
        fiveLineHeader() + a1 + crlfLines({"\x83HREF not a link", "<A hRef=/x>x</A>"}) + closingLine(),
        QByteArray("\x83\x48REF\r\n<a href=/a>a</a>\r\n"),
        fiveLineHeader() + entryBlock("/a", "a", "see href=/q>q<", "") + b1 + closingLine(),
        QByteArray("<A HREF=/a>a</A>\n</TD><TD>\nc\n</TD><TD>\nr\n</TD></TR>\n<A HREF=/b>b</A>"),
        QByteArray("\r\n\r\n\n"),
        QByteArray(),
    };
    // A fresh folder per case keeps one case's file from reaching the next.
    for (const QByteArray &bytes : cases) {
        TempFolder folder;
        folder.write(indexName, bytes);
        const std::optional<QStringList> rows = readDisplayStrings(folder.path());
        const management_file::Snapshot source = management_file::Snapshot::read(folder.path());
        ASSERT_TRUE(rows && source.isRead());
        ASSERT_EQ(source.rowCount(), rows->size()) << bytes.toStdString();
        for (qsizetype j = 0; j < source.rowCount(); ++j) {
            // Each snapshot row's link line, read through LinkLine, must give the same display
            // string readDisplayStrings puts at that index. For the blank and empty files, the
            // test rests on the counts compared above.
            const LinkLine parts = LinkLine::read(source.block(source.tolerantEntryAt(j)).linkLine().text());
            EXPECT_EQ(parts.displayString(), rows->at(j));
        }
    }
    // A folder that does not exist gives an unread snapshot, unlike an empty file, which is read.
    EXPECT_FALSE(management_file::Snapshot::read(QStringLiteral("/nonexistent/folder")).isRead());
}

TEST_F(IndexRebuildTest, AMissingTargetManagementFileIsCreated)
{
    writeTwo(fiveLineHeader() + x2 + y2 + closingLine());
    ASSERT_FALSE(QFileInfo::exists(one() + "/" + indexName));

    // The target has no file, so the rebuild creates one with the two-line header and the one
    // block taken from folder two.
    ASSERT_TRUE(rebuild(one(), {display("/x.txt", QStringLiteral("x"))}).ok());

    EXPECT_EQ(indexOf(one()), twoLineHeader() + x2 + closingLine());
}

TEST_F(IndexRebuildTest, RebuildingTwiceWritesTheSameFile)
{
    writeOne(fiveLineHeader() + a1 + b1 + closingLine());
    writeTwo(fiveLineHeader() + x2 + closingLine());
    const QStringList table = {display("/x.txt", QStringLiteral("x")),
                               display("/b.txt", QStringLiteral("b"))};

    // The second rebuild reads lists afresh from the file the first one wrote. /x.txt is then
    // found in both lists, and folder one's copy has the same bytes, so the output does not
    // change.
    ASSERT_TRUE(rebuild(one(), table).ok());
    const QByteArray once = indexOf(one());
    // The source lists are read again after each rebuild and still hold every row.
    ASSERT_TRUE(rebuild(one(), table).ok());

    EXPECT_EQ(once, twoLineHeader() + x2 + b1 + closingLine());
    EXPECT_EQ(indexOf(one()), once);
}

TEST_F(IndexRebuildTest, RefusedRebuildsNameTheRowAndWriteNothing)
{
    const QByteArray oneBefore = fiveLineHeader() + a1 + b1 + closingLine();
    const QByteArray twoBefore = fiveLineHeader() + x2 + closingLine();
    const QString a = display("/a.txt", QStringLiteral("設計"));
    const QString b = display("/b.txt", QStringLiteral("b"));
    const QString x = display("/x.txt", QStringLiteral("x"));
    const QString stray = display("/stray.txt", QStringLiteral("stray"));

    struct Case
    {
        const char *name;
        QStringList table;
        std::function<void(IndexRebuildTest &)> meanwhile; // what happens on disk after the lists were read
        Status status;
        QString row;
    };
    // In every case the lists are read before `meanwhile` runs, so each changed-on-disk case must
    // be caught by comparing the file with what the list was read from. The last case shows the
    // target's own file is checked even when no row comes from it.
    const Case cases[] = {
        {"empty table", {}, nullptr, Status::Incomplete, QString()},
        {"row in neither list", {a, stray}, nullptr, Status::Refused, stray},
        {"source file removed",
         {a, x},
         [](IndexRebuildTest &t) { QFile::remove(t.two() + "/f_index.htm"); },
         Status::ChangedOnDisk,
         x},
        {"source file shortened",
         {b, a},
         [](IndexRebuildTest &t) { t.writeOne(fiveLineHeader() + a1 + closingLine()); },
         Status::ChangedOnDisk,
         b},
        {"another entry in the row's place",
         {a, b},
         [](IndexRebuildTest &t) { t.writeOne(fiveLineHeader() + a1 + x2 + b1 + closingLine()); },
         Status::ChangedOnDisk,
         a},
        {"same entries, other remarks",
         {x, b},
         [](IndexRebuildTest &t) {
             // Only the remarks of /b.txt differ, so the check covers the whole block, not just
             // the link line that names the row.
             t.writeOne(fiveLineHeader() + a1 + entryBlock("/b.txt", "b", "", "changed") + closingLine());
         },
         Status::ChangedOnDisk,
         b},
        {"target changed, rows only from the other list",
         {x},
         [](IndexRebuildTest &t) { t.writeOne(fiveLineHeader() + a1 + closingLine()); },
         Status::ChangedOnDisk,
         QString()},
    };
    // Each case restores both files and removes the scratch file, so no case depends on the one
    // before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeOne(oneBefore);
        writeTwo(twoBefore);
        QFile::remove(one() + "/" + scratchName);
        const reordering::SourceList lists[] = {first(), second()};
        if (c.meanwhile)
            c.meanwhile(*this);
        // The target is read after `meanwhile`, so the check is that the rebuild itself wrote
        // nothing, not that the file still holds oneBefore.
        const QByteArray oneOnDisk = indexOf(one());

        const Outcome outcome = reordering::rebuild(one(), c.table, lists[0], lists[1]);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_FALSE(outcome.ok());
        // Where row is empty, the message is not tied to any row.
        EXPECT_TRUE(outcome.message.contains(c.row));
        EXPECT_EQ(indexOf(one()), oneOnDisk);
        EXPECT_FALSE(QFileInfo::exists(one() + "/" + scratchName));
    }
}

TEST_F(IndexRebuildTest, TheChecksBeforeAskingNeedNoFile)
{
    // The snapshots name folders that do not exist, and the rows are given directly, so checkTable
    // is shown to work on the lists alone.
    const reordering::SourceList first = {management_file::Snapshot::missing(QStringLiteral("/nowhere/one")),
                                          {QStringLiteral("【/a】a")}};
    const reordering::SourceList second = {management_file::Snapshot::missing(QStringLiteral("/nowhere/two")),
                                           {QStringLiteral("【/b】b")}};

    EXPECT_EQ(reordering::checkTable({}, first, second).status, Status::Incomplete);
    EXPECT_EQ(reordering::checkTable({}, first, second).message,
              QStringLiteral("削除は削除ページで行って下さい。"));
    EXPECT_TRUE(
        reordering::checkTable({QStringLiteral("【/b】b"), QStringLiteral("【/a】a")}, first, second).ok());
    const Outcome stray =
        reordering::checkTable({QStringLiteral("【/a】a"), QStringLiteral("【/c】c")}, first, second);
    EXPECT_EQ(stray.status, Status::Refused);
    EXPECT_EQ(stray.message, reordering::messages::notInSources(QStringLiteral("【/c】c")));
}

TEST_F(IndexRebuildTest, DefaultMadeSourceListsAreEmptyAndARebuildFromThemWritesNothing)
{
    const QByteArray oneBefore = fiveLineHeader() + a1 + b1 + closingLine();
    writeOne(oneBefore);
    const QString a = display("/a.txt", QStringLiteral("設計"));
    const reordering::SourceList none;

    EXPECT_TRUE(none.firstRows().isEmpty());
    // A default list yields list -1 and row -1 for each table entry, the same entry twice
    // included.
    const QList<reordering::RowSource> sources = reordering::findSources({a, a}, none, none);
    ASSERT_EQ(sources.size(), 2);
    for (const reordering::RowSource &source : sources) {
        EXPECT_EQ(source.list, -1);
        EXPECT_EQ(source.row, -1);
    }
    EXPECT_EQ(reordering::checkTable({}, none, none).status, Status::Incomplete);
    EXPECT_EQ(reordering::checkTable({a}, none, none).message, reordering::messages::notInSources(a));
    const reordering::Gathered gathered = reordering::gather({a}, none, none);
    EXPECT_EQ(gathered.outcome.status, Status::Refused);
    EXPECT_EQ(gathered.outcome.message, reordering::messages::notInSources(a));
    // A refused gather builds no content at all.
    EXPECT_TRUE(gathered.content.bytes().isEmpty());

    struct Case
    {
        const char *name;
        QString target;
        QStringList table;
        Status status;
        QString message;
    };
    const Case cases[] = {
        {"empty table", one(), {}, Status::Incomplete, reordering::messages::emptyTable},
        {"a row", one(), {a}, Status::Refused, reordering::messages::notInSources(a)},
        {"a row, target without management file",
         two(),
         {a},
         Status::Refused,
         reordering::messages::notInSources(a)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // With both lists empty, a non-empty table is refused before the target is touched. No
        // index is created in two, and no scratch file is made in either folder.
        const Outcome outcome = reordering::rebuild(c.target, c.table, none, none);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(indexOf(one()), oneBefore);
        EXPECT_FALSE(QFileInfo::exists(two() + "/" + indexName));
        EXPECT_FALSE(QFileInfo::exists(c.target + "/" + scratchName));
    }

    // Beside a list read from a file, a default-made one (a folder not chosen yet) holds nothing
    // back: the rows come from the list that was read, whichever of the two it is.
    const QByteArray expected = twoLineHeader() + a1 + closingLine();
    ASSERT_TRUE(reordering::rebuild(one(), {a}, first(), none).ok());
    EXPECT_EQ(indexOf(one()), expected);
    writeOne(oneBefore);
    ASSERT_TRUE(reordering::rebuild(one(), {a}, none, first()).ok());
    EXPECT_EQ(indexOf(one()), expected);
}

// Every rename made through the seam fails with EACCES, so the write step of the rebuild fails
// after the content is built.
class RefusingRename : public file_replace::SystemCalls
{
public:
    int rename(const char *, const char *) override
    {
        errno = EACCES;
        return -1;
    }
};

TEST_F(IndexRebuildTest, AFailedWriteIsReportedAndLeavesTheTargetAsItWas)
{
    const QByteArray before = fiveLineHeader() + a1 + b1 + closingLine();
    writeOne(before);
    writeTwo(QByteArray());

    RefusingRename calls;
    // The seam must stay alive across the rebuild call so that the rebuild's system calls go to
    // `calls`.
    const file_replace::ScopedSystemCalls seam(calls);
    const Outcome outcome = rebuild(one(), {display("/b.txt", QStringLiteral("b"))});

    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.status, Status::IoError);
    EXPECT_FALSE(outcome.message.isEmpty());
    // A failed rename leaves the target's old bytes in place.
    EXPECT_EQ(indexOf(one()), before);
}

TEST_F(IndexRebuildTest, TheTableIsCheckedBeforeTheQuestionAndOnlyYesWrites)
{
    const QByteArray oneBefore = fiveLineHeader() + a1 + b1 + closingLine();
    const QString a = display("/a.txt", QStringLiteral("設計"));
    const QString b = display("/b.txt", QStringLiteral("b"));
    const QString stray = display("/stray.txt", QStringLiteral("stray"));
    const QString strayRow = reordering::messages::notInSources(stray);
    // The one question a rebuild asks, of kind BeforeChange, that askedExactly looks for.
    const Question question{reordering::messages::confirmRebuild, reordering::messages::confirmRebuildTitle,
                            Question::Kind::BeforeChange};
    struct Case
    {
        const char *name;
        bool toTwo; // the target is the folder without a management file
        QStringList table;
        bool agree;
        Status status;
        QString message;
        bool asked;
        std::optional<QByteArray> written; // the target's new file
    };
    const Case cases[] = {
        {"empty table", false, {}, true, Status::Incomplete, reordering::messages::emptyTable, false, {}},
        {"a row in neither list", false, {b, stray}, true, Status::Refused, strayRow, false, {}},
        {"No", false, {b, a}, false, Status::Declined, {}, true, {}},
        {"No to a new file", true, {a}, false, Status::Declined, {}, true, {}},
        {"Yes", false, {b, a}, true, Status::Ok, {}, true, twoLineHeader() + b1 + a1 + closingLine()},
        {"Yes to a new file", true, {a}, true, Status::Ok, {}, true, twoLineHeader() + a1 + closingLine()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets folder one and removes folder two's index. second() then reads an empty
        // list, so every row comes from folder one, and the toTwo cases create a new file.
        writeOne(oneBefore);
        QFile::remove(one() + "/" + scratchName);
        QFile::remove(two() + "/" + indexName);
        QFile::remove(two() + "/" + scratchName);
        // Gives c.agree to every question and records each one asked, so the test can check
        // whether the question came before a refusal.
        RecordedAnswers answers(c.agree);

        const Outcome outcome =
            reordering::rebuildFromTable(c.toTwo ? two() : one(), c.table, first(), second(), answers);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, c.message);
        // Refused tables are never asked about, while declined and accepted ones are asked exactly
        // once.
        EXPECT_TRUE(askedExactly(answers, c.asked ? QList<Question>{question} : QList<Question>{}));
        // `written` is the expected new file of whichever folder is the target; the other folder
        // must keep its state.
        EXPECT_EQ(indexOf(one()), c.written && !c.toTwo ? *c.written : oneBefore);
        EXPECT_EQ(QFileInfo::exists(two() + "/" + indexName), c.written && c.toTwo);
        if (c.written && c.toTwo) {
            EXPECT_EQ(indexOf(two()), *c.written);
        }
        if (!c.written) {
            EXPECT_FALSE(QFileInfo::exists(one() + "/" + scratchName));
            EXPECT_FALSE(QFileInfo::exists(two() + "/" + scratchName));
        }
    }
}

} // namespace
} // namespace kanameda
