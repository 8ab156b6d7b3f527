/*
 * Tests how a folder's management file is loaded into the entry list the deletion page shows, and
 * how selected rows are deleted from that list. Each test writes f_index.htm into a fresh
 * temporary folder and reads the list through listOf. It deletes through deleteRows or deleteFrom,
 * both of which answer the confirmation with Yes. Results are checked on the bytes of f_index.htm
 * and of the scratch file f_index.000. Any refusal (a declined question, a file changed or removed
 * since the list was read, a failing rename) must leave the index as it was.
 */
#include "pages/deletion/entry_deletion.h"

#include "catalogue/file_replace.h"
#include "catalogue/link_line.h"
#include "catalogue/management_file.h"
#include "fixtures/fixtures.h"
#include "fixtures/readings.h"
#include "fixtures/recorded_answers.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cerrno>

namespace kanameda {
namespace {

using namespace test;

const QString indexName = QStringLiteral("f_index.htm");
// After a successful deletion this file holds the rewritten content; a deletion refused for a
// changed file must not create it.
const QString scratchName = QStringLiteral("f_index.000");

// One entry block as raw lines, for blocks that are not in the standard layout.
QByteArray block(const QByteArray &linkLine, const QByteArray &classification, const QByteArray &remarks)
{
    // Eight CRLF lines: the row and cell tags, with the link line, the classification and the
    // remarks each on a line of its own. This lets a test place a link line that entryBlock would
    // not produce.
    return crlfLines({"<TR><TD>", linkLine, "</TD><TD>", classification, "</TD><TD>", remarks, "</TD></TR>"});
}

// The list the page shows; an empty one when the folder's file cannot be listed.
management_file::EntryList listOf(const QString &folder)
{
    // A failed load becomes zero rows, so a listing read after a write cannot tell an emptied file
    // from an unreadable one. Tests that need the reason call loadEntries directly.
    const Result<management_file::EntryList> loaded = deletion::loadEntries(folder);
    return loaded.ok() ? *loaded : management_file::EntryList();
}

QStringList classifications(const management_file::EntryList &entries)
{
    // One text per row, in row order, so these lists line up index by index with displayStrings.
    QStringList texts;
    for (qsizetype row = 0; row < entries.rowCount(); ++row)
        texts.append(entries.classification(row));
    return texts;
}

QStringList remarks(const management_file::EntryList &entries)
{
    QStringList texts;
    for (qsizetype row = 0; row < entries.rowCount(); ++row)
        texts.append(entries.remarks(row));
    return texts;
}

// Each test gets its own TempFolder, so an index written by one test never reaches another.
class EntryDeletionTest : public ::testing::Test
{
protected:
    QString writeIndex(const QByteArray &bytes) const { return folder.write(indexName, bytes); }
    QByteArray index() const { return readBytes(folder.file(indexName)); }
    QByteArray scratch() const { return readBytes(folder.file(scratchName)); }

    // The list is read afresh just before deleting, so the deletion works from the file's current
    // bytes. Tests that need a list read earlier call deleteFrom themselves.
    Outcome deleteRows(const QSet<int> &rows) const { return deleteFrom(listOf(folder.path()), rows); }

    // The deletion of rows from list, answered Yes.
    static Outcome deleteFrom(const management_file::EntryList &list, const QSet<int> &rows)
    {
        // Built without an argument, the recorder answers Yes; RecordedAnswers no(false) elsewhere
        // answers No.
        RecordedAnswers yes;
        return deletion::deleteEntries(list, rows, yes).outcome();
    }

    TempFolder folder;
};

TEST_F(EntryDeletionTest, ReadsTheTwoLinesAfterEachLinkWithoutTestingThem)
{
    // Three blocks: Shift_JIS texts, an empty classification and empty remarks, and a
    // classification containing HREF. The reader must keep that last one as text and not take it
    // for the next link line.
    writeIndex(fiveLineHeader() + entryBlock("/a.txt", sjis::sekkei, sjis::bunrui, sjis::bikou) +
               entryBlock("/b.txt", "b", "", "") +
               // A classification naming a link is still this block's classification.
               entryBlock("/c.txt", "c", "see HREF here", "x") + closingLine());

    const management_file::EntryList entries = listOf(folder.path());

    EXPECT_EQ(entries.displayStrings(),
              QStringList({QStringLiteral("【/a.txt】設計"), QStringLiteral("【/b.txt】b"),
                           QStringLiteral("【/c.txt】c")}));
    EXPECT_EQ(classifications(entries),
              QStringList({QStringLiteral("分類"), QString(), QStringLiteral("see HREF here")}));
    EXPECT_EQ(remarks(entries), QStringList({QStringLiteral("備考"), QString(), QStringLiteral("x")}));

    // A second reading, done by the fixtures, must agree with the list on all three columns.
    const std::optional<FixedTexts> fixed = readFixedEntries(folder.path());
    ASSERT_TRUE(fixed);
    EXPECT_EQ(entries.displayStrings(), fixed->displayStrings);
    EXPECT_EQ(classifications(entries), fixed->classifications);
    EXPECT_EQ(remarks(entries), fixed->remarks);
}

TEST_F(EntryDeletionTest, ABlockCutShortReadsAsEmptyTexts)
{
    // The block stops after the classification line, with no remarks line and no closing line; the
    // entry is still listed, with empty remarks.
    writeIndex(fiveLineHeader() + crlfLines({"<TR><TD>", "<A HREF=/a.txt>a</A>", "</TD><TD>", "cls"}));

    const management_file::EntryList entries = listOf(folder.path());

    ASSERT_EQ(entries.rowCount(), 1);
    EXPECT_EQ(entries.classification(0), QStringLiteral("cls"));
    EXPECT_EQ(entries.remarks(0), QString());
}

TEST_F(EntryDeletionTest, AFolderWithoutManagementFileListsNothingAndSaysWhy)
{
    EXPECT_EQ(deletion::loadEntries(folder.path()).outcome().status, Outcome::Status::NoManagementFile);
    // A directory with the management file's name cannot be read as a file, so the load fails with
    // IoError and its message names that path.
    folder.makeFolder(indexName);
    const Outcome unreadable = deletion::loadEntries(folder.path()).outcome();
    EXPECT_EQ(unreadable.status, Outcome::Status::IoError);
    EXPECT_TRUE(unreadable.message.contains(folder.file(indexName))) << unreadable.message.toStdString();
}

TEST_F(EntryDeletionTest, AsksFirstAndTellsAnEmptiedFileFromOneThatKeepsEntries)
{
    const QByteArray before =
        fiveLineHeader() + entryBlock("/a", "a") + entryBlock("/b", "b") + closingLine();
    writeIndex(before);

    RecordedAnswers no(false);
    // An empty selection returns before any question is put, which is why the recorder stays
    // empty.
    EXPECT_EQ(deletion::deleteEntries(listOf(folder.path()), {}, no).outcome(),
              Outcome::incomplete(deletion::messages::noSelection));
    EXPECT_TRUE(no.asked().isEmpty()) << "nothing chosen: nothing to ask";
    // The declined deletion must leave the bytes untouched; this is checked against before a few
    // lines down.
    EXPECT_EQ(deletion::deleteEntries(listOf(folder.path()), {0}, no).outcome().status,
              Outcome::Status::Declined);
    ASSERT_EQ(no.asked().size(), 1);
    EXPECT_EQ(no.asked().front().text, deletion::messages::confirm);
    EXPECT_EQ(no.asked().front().title, deletion::messages::confirmTitle);
    EXPECT_EQ(no.asked().front().kind, Question::Kind::BeforeChange);
    EXPECT_EQ(index(), before);

    RecordedAnswers yes;
    // Deleting one of two rows leaves one entry (EntriesRemoved). Deleting the one that is left
    // gives FileEmptied and a zero-byte index.
    const Result<management_file::Removal> one = deletion::deleteEntries(listOf(folder.path()), {0}, yes);
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(*one, management_file::Removal::EntriesRemoved);
    const Result<management_file::Removal> last = deletion::deleteEntries(listOf(folder.path()), {0}, yes);
    ASSERT_TRUE(last.ok());
    EXPECT_EQ(*last, management_file::Removal::FileEmptied);
    EXPECT_EQ(index(), QByteArray());
}

TEST_F(EntryDeletionTest, KeptEntriesComeBackByteForByteUnderTheFiveLineHeader)
{
    // A file rebuilt with the two-line header; texts whose bytes must survive untouched, among
    // them a second byte equal to "\" and NEC/IBM codes that a re-encoding would change.
    const QByteArray kept1 = entryBlock("/" + sjis::hyo + "/a.txt", sjis::sekkei + sjis::hyo,
                                        sjis::necCircled1, sjis::ibmDuplicate);
    const QByteArray gone = entryBlock("/gone.txt", "gone", "x", "y");
    const QByteArray kept2 = entryBlock("/b.txt", sjis::shiryo, "", "");
    // The file is written with the two-line header. After the middle row is deleted it comes back
    // with the five-line header and both kept blocks unchanged.
    writeIndex(twoLineHeader() + kept1 + gone + kept2 + closingLine());

    const Outcome outcome = deleteRows({1});

    EXPECT_EQ(outcome.status, Outcome::Status::Ok);
    EXPECT_TRUE(outcome.message.isEmpty());
    const QByteArray expected = fiveLineHeader() + kept1 + kept2 + closingLine();
    EXPECT_EQ(index(), expected);
    // The scratch file holds exactly the bytes of the new index.
    EXPECT_EQ(scratch(), expected);
}

TEST_F(EntryDeletionTest, KeptOrderIsFileOrderWhateverRowsAreSelected)
{
    QByteArray body;
    for (const char *name : {"a", "b", "c", "d", "e"})
        body += entryBlock(QByteArray("/") + name, name, name, name);
    writeIndex(fiveLineHeader() + body + closingLine());

    // The order of the selection does not matter: rows 3 and 0 (d and a) go, and b, c and e stay
    // in their file order.
    deleteRows({3, 0});

    EXPECT_EQ(listOf(folder.path()).displayStrings(),
              QStringList({QStringLiteral("【/b】b"), QStringLiteral("【/c】c"), QStringLiteral("【/e】e")}));
}

TEST_F(EntryDeletionTest, DeletingEveryRowLeavesAZeroByteFile)
{
    writeIndex(fiveLineHeader() + entryBlock("/a", "a") + entryBlock("/b", "b") + closingLine());

    // With every row selected, the index is kept as a zero-byte file and not removed. The scratch
    // file still holds the header and the closing line with no blocks between them.
    const Outcome outcome = deleteRows({0, 1});

    EXPECT_EQ(outcome.status, Outcome::Status::Ok);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder.file(indexName)));
    EXPECT_EQ(index(), QByteArray());
    EXPECT_EQ(scratch(), fiveLineHeader() + closingLine());
    EXPECT_EQ(listOf(folder.path()).rowCount(), 0);
}

TEST_F(EntryDeletionTest, ATargetWithTheClosingBracketAndASummaryWithLessThanSurvive)
{
    // The display strings of these entries cannot give their link lines back; the lines can.
    const QByteArray bracketTarget = entryBlock("/a" + sjis::closeBracket + "b.txt", "sum", "c1", "r1");
    const QByteArray lessThanSummary = entryBlock("/c.txt", "x<y", "c2", "r2");
    writeIndex(fiveLineHeader() + bracketTarget + entryBlock("/gone", "gone") + lessThanSummary +
               closingLine());

    // Row 1 is the /gone block that sits between the two kept blocks.
    deleteRows({1});

    EXPECT_EQ(index(), fiveLineHeader() + bracketTarget + lessThanSummary + closingLine());
}

TEST_F(EntryDeletionTest, KeptLinkLinesAreWrittenInTheStandardShapeOnlyWhenNothingIsLost)
{
    const struct
    {
        QByteArray line;
        QByteArray written;
    } cases[] = {
        {"<A HREF=/a.txt>sum</A>", "<A HREF=/a.txt>sum</A>"},
        {"<A HREF=/a>x<b>y</b></A>", "<A HREF=/a>x<b>y</b></A>"},
        {"<A HREF=/my docs/a.txt>s</A>", "<A HREF=/my docs/a.txt>s</A>"},
        {"<A HREF=/a.txt></A>", "<A HREF=/a.txt></A>"},
        // Lower or mixed case tags: the standard shape holds the whole line.
        {"<a href=/a.txt>sum</a>", "<A HREF=/a.txt>sum</A>"},
        {"<A Href=/a.txt>sum</A>", "<A HREF=/a.txt>sum</A>"},
        // Anything the standard shape would not hold whole stays byte for byte.
        {"<A HREF=/a.txt>sum</A> <!-- note -->", "<A HREF=/a.txt>sum</A> <!-- note -->"},
        {"<TR><TD><A HREF=/d/8.txt>eight</A>", "<TR><TD><A HREF=/d/8.txt>eight</A>"},
        {"<a href=/a<b.txt>s</a>", "<a href=/a<b.txt>s</a>"},
        {"<A HREF /a.txt>no equals</A>", "<A HREF /a.txt>no equals</A>"},
        {"<A HREF=/a.txt no closing", "<A HREF=/a.txt no closing"},
    };
    for (const auto &c : cases) {
        // Each round rewrites the index from the start, so no case builds on the one before. The
        // block under test is row 0 and /gone is row 1.
        writeIndex(fiveLineHeader() + block(c.line, "c", "r") + entryBlock("/gone", "gone") + closingLine());
        deleteRows({1});
        EXPECT_EQ(index(), fiveLineHeader() + block(c.written, "c", "r") + closingLine())
            << c.line.toStdString();
    }
}

TEST_F(EntryDeletionTest, ALowerCaseLinkIsWrittenInTheStandardForm)
{
    writeIndex(fiveLineHeader() + block("<a href=/a.txt>" + sjis::sekkei + "</a>", "c", "r") +
               entryBlock("/b", "b") + closingLine());

    deleteRows({1});

    // The rewritten block equals entryBlock's output, Shift_JIS summary included, so the
    // lower-case tags come back in entryBlock's upper-case shape.
    EXPECT_EQ(index(), fiveLineHeader() + entryBlock("/a.txt", sjis::sekkei, "c", "r") + closingLine());
}

TEST_F(EntryDeletionTest, AFileChangedSinceTheListWasReadIsNotWritten)
{
    writeIndex(fiveLineHeader() + entryBlock("/a", "a") + entryBlock("/b", "b") + closingLine());
    // The list is read here, before the file changes, so the deletion below works from a stale
    // list.
    const management_file::EntryList entries = listOf(folder.path());

    const QByteArray changed = fiveLineHeader() + entryBlock("/a", "a") + entryBlock("/b", "b") +
                               entryBlock("/new", "added meanwhile") + closingLine();
    writeIndex(changed);
    // The added third entry makes the file differ from the list. The deletion must refuse, keep
    // the new bytes and create no scratch file.
    const Outcome outcome = deleteFrom(entries, {0});

    EXPECT_EQ(outcome.status, Outcome::Status::ChangedOnDisk);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_EQ(index(), changed);
    EXPECT_FALSE(QFileInfo::exists(folder.file(scratchName)));
}

TEST_F(EntryDeletionTest, AFileRemovedSinceTheListWasReadIsNotRecreated)
{
    writeIndex(fiveLineHeader() + entryBlock("/a", "a") + entryBlock("/b", "b") + closingLine());
    const management_file::EntryList entries = listOf(folder.path());
    // The file is removed after the list was read. The deletion must report ChangedOnDisk rather
    // than write a new file.
    QFile::remove(folder.file(indexName));

    const Outcome outcome = deleteFrom(entries, {0});

    EXPECT_EQ(outcome.status, Outcome::Status::ChangedOnDisk);
    EXPECT_FALSE(QFileInfo::exists(folder.file(indexName)));
}

// Fails every rename, as a folder that refuses the replacement would.
class RefusingRename : public file_replace::SystemCalls
{
public:
    // Every rename fails with EACCES, so any step that replaces the file through rename fails at
    // that point.
    int rename(const char *, const char *) override
    {
        errno = EACCES;
        return -1;
    }
};

TEST_F(EntryDeletionTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas)
{
    // A partial deletion and one that would empty the file must both fail the same way when the
    // rename is refused.
    for (const QSet<int> &rows : {QSet<int>{0}, QSet<int>{0, 1}}) {
        const QByteArray before =
            fiveLineHeader() + entryBlock("/a", "a") + entryBlock("/b", "b") + closingLine();
        writeIndex(before);
        const management_file::EntryList entries = listOf(folder.path());

        RefusingRename calls;
        // The seam is installed only after the file is written and the list read, and it ends with
        // each iteration. Each round's setup therefore runs with ordinary calls.
        const file_replace::ScopedSystemCalls seam(calls);
        const Outcome outcome = deleteFrom(entries, rows);

        EXPECT_EQ(outcome.status, Outcome::Status::IoError);
        EXPECT_FALSE(outcome.ok());
        EXPECT_FALSE(outcome.message.isEmpty());
        // The index keeps its old bytes although the rename was refused.
        EXPECT_EQ(index(), before);
    }
}

} // namespace
} // namespace kanameda
