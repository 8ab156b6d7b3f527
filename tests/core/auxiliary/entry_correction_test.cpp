/*
 * Tests, against management files written into temporary folders, how entries are listed, offered
 * for editing, planned as a correction and written back. They also test how correctEntry orders
 * its refusals and questions. Files are built with the fixture helpers for headers, entry blocks
 * and CRLF lines, then reloaded and compared byte for byte after each write. The cases cover short
 * blocks, header rewriting, texts that cannot be encoded or hold line breaks, and classifications
 * with link marks that add an extra list row. They also cover a file changed on disk between
 * reading and writing, and the scratch copy f_index.000 that remains only after a successful
 * write.
 */
#include "pages/auxiliary/entry_correction.h"

#include "fixtures/fixtures.h"
#include "fixtures/printers.h"
#include "fixtures/recorded_answers.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>

using namespace kanameda;
using namespace kanameda::auxiliary;
using namespace kanameda::test;

namespace {

const QByteArray closing = "</TABLE></HTML>";

// Two entries, the first without its classification line, the second without its remarks line.
QByteArray fileWithShortBlocks()
{
    // Each block has six lines instead of seven. The first leaves nothing between its two
    // "</TD><TD>" separators; the second leaves nothing between its last separator and
    // "</TD></TR>".
    return fiveLineHeader() +
           crlfLines({"<TR><TD>", "<A HREF=/doc/a.txt>" + sjis::sekkei + "</A>", "</TD><TD>", "</TD><TD>",
                      sjis::bikou, "</TD></TR>"}) +
           crlfLines({"<TR><TD>", "<A HREF=/doc/b.txt>" + sjis::shiryo + "</A>", "</TD><TD>", sjis::bunrui,
                      "</TD><TD>", "</TD></TR>"}) +
           closingLine();
}

QString writeManagementFile(const TempFolder &tmp, const QByteArray &bytes)
{
    // The name is written in lower case; a test below shows that the capitalised name is not
    // found.
    return tmp.write(QStringLiteral("f_index.htm"), bytes);
}

management_file::EntryList listOf(const TempFolder &tmp)
{
    // A failed load becomes an empty list, so tests of a missing file still have a list to pass
    // on.
    const Result<management_file::EntryList> loaded = loadEntryList(tmp.path());
    return loaded.ok() ? *loaded : management_file::EntryList();
}

// The texts of row as the boxes show them; nullopt when no entry is offered for editing.
std::optional<EntryTexts> readEntry(const management_file::EntryList &list, int row)
{
    const Result<EntryTexts> texts = entryToEdit(list, row);
    // Declined and refused rows both collapse to nullopt here; tests that need the status call
    // entryToEdit directly.
    return texts.ok() ? std::optional<EntryTexts>(*texts) : std::nullopt;
}

EntryTexts texts(const QString &link, const QString &classification, const QString &remarks)
{
    return EntryTexts{link, classification, remarks};
}

} // namespace

// One display string per link line, in the form 【target】summary, with the Shift-JIS summary bytes
// decoded; a target holding a space is kept whole.
TEST(EntryList, ListsOneDisplayStringPerLinkLine)
{
    TempFolder tmp;
    writeManagementFile(tmp, fiveLineHeader() +
                                 entryBlock("/work/projA/f_index.htm", sjis::sekkei + sjis::shiryo) +
                                 entryBlock("/doc/a b.txt", "plan") + closingLine());
    const Result<management_file::EntryList> load = loadEntryList(tmp.path());
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load->displayStrings(), QStringList({QStringLiteral("【/work/projA/f_index.htm】設計資料"),
                                                   QStringLiteral("【/doc/a b.txt】plan")}));
}

// The file name is matched by case, so F_INDEX.HTM gives the missing-file message and title rather
// than a list.
TEST(EntryList, NameInCapitalsIsNoManagementFile)
{
    TempFolder tmp;
    tmp.write(QStringLiteral("F_INDEX.HTM"), fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
    const Outcome missing = loadEntryList(tmp.path()).outcome();
    EXPECT_EQ(missing.message, messages::noManagementFile);
    EXPECT_EQ(missing.title, messages::noManagementFileTitle);
}

TEST(EntryList, EmptyFileListsNothing)
{
    TempFolder tmp;
    // A zero-byte file is a valid list with no rows, not an error.
    writeManagementFile(tmp, {});
    const Result<management_file::EntryList> load = loadEntryList(tmp.path());
    ASSERT_TRUE(load.ok());
    EXPECT_EQ(load->rowCount(), 0);
}

TEST(ReadEntry, BlocksMissingALineShowTheRightTexts)
{
    TempFolder tmp;
    writeManagementFile(tmp, fileWithShortBlocks());
    // The missing line comes out as an empty text in its own box, and the other boxes keep their
    // places.
    EXPECT_EQ(readEntry(listOf(tmp), 0),
              texts(QStringLiteral("<A HREF=/doc/a.txt>設計</A>"), QString(), QStringLiteral("備考")));
    EXPECT_EQ(readEntry(listOf(tmp), 1),
              texts(QStringLiteral("<A HREF=/doc/b.txt>資料</A>"), QStringLiteral("分類"), QString()));
}

TEST(ReadEntry, RowOutsideTheListOrMissingFileGivesNothing)
{
    TempFolder tmp;
    writeManagementFile(tmp, fileWithShortBlocks());
    // Row -1, row 2 (one past the last of two rows) and a folder without a management file all
    // offer nothing.
    EXPECT_FALSE(readEntry(listOf(tmp), -1));
    EXPECT_FALSE(readEntry(listOf(tmp), 2));
    TempFolder empty;
    EXPECT_FALSE(readEntry(listOf(empty), 0));
}

TEST(Correction, ShortBlocksComeOutWithSevenLinesEach)
{
    TempFolder tmp;
    const QString file = writeManagementFile(tmp, fileWithShortBlocks());
    const management_file::EntryList list = listOf(tmp);
    // Correcting row 1 rewrites both blocks in seven lines. The untouched first block gains an
    // empty classification line.
    const CorrectionPlan plan = planCorrection(list, 1,
                                               texts(QStringLiteral("<A HREF=/doc/b.txt>資料第2版</A>"),
                                                     QStringLiteral("分類"), QStringLiteral("表")));
    ASSERT_EQ(plan.outcome.status, Outcome::Status::Ok);
    ASSERT_TRUE(writeCorrection(list, plan).ok());

    const QByteArray expected =
        fiveLineHeader() + entryBlock("/doc/a.txt", sjis::sekkei, {}, sjis::bikou) +
        entryBlock("/doc/b.txt", sjis::shiryo + sjis::dai2han, sjis::bunrui, sjis::hyo) + closingLine();
    EXPECT_EQ(readBytes(file), expected);
    // The scratch copy is left behind holding the same bytes as the corrected file.
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("f_index.000"))), expected) << "the scratch copy stays";
}

TEST(Correction, TwoLineHeaderBecomesFive)
{
    TempFolder tmp;
    const QString file = writeManagementFile(tmp, twoLineHeader() + entryBlock("/a.txt", "a", "k", "r") +
                                                      entryBlock("/b.txt", "b") + closingLine());
    const management_file::EntryList list = listOf(tmp);
    // Even a correction that only changes the summary writes the file back with the five-line
    // header.
    const CorrectionPlan plan = planCorrection(
        list, 0, texts(QStringLiteral("<A HREF=/a.txt>A</A>"), QStringLiteral("k"), QStringLiteral("r")));
    ASSERT_EQ(plan.outcome.status, Outcome::Status::Ok);
    ASSERT_TRUE(writeCorrection(list, plan).ok());
    EXPECT_EQ(readBytes(file), fiveLineHeader() + entryBlock("/a.txt", "A", "k", "r") +
                                   entryBlock("/b.txt", "b") + closingLine());
}

TEST(Correction, NoRowChosenWritesEveryEntryUnchangedByteForByte)
{
    TempFolder tmp;
    // Codes that do not survive a decode/encode round trip must still come back as written.
    const QByteArray body = entryBlock("/doc/" + sjis::hyo + ".txt", sjis::necCircled1 + sjis::ibmDuplicate,
                                       sjis::bunrui, sjis::ibmDuplicate) +
                            entryBlock("/b.txt", "b", "k", "r");
    const QString file =
        writeManagementFile(tmp, fiveLineHeader() + crlfLines({"<!-- a comment -->"}) + body + closingLine());
    const management_file::EntryList list = listOf(tmp);
    // Row -1 writes every entry unchanged and ignores the texts; the comment line outside any
    // entry block is dropped.
    const CorrectionPlan plan =
        planCorrection(list, -1, texts(QStringLiteral("<A HREF=/x>old texts</A>"), {}, {}));
    ASSERT_EQ(plan.outcome.status, Outcome::Status::Ok);
    ASSERT_TRUE(writeCorrection(list, plan).ok());
    // Lines outside entry blocks are not kept; every entry is.
    EXPECT_EQ(readBytes(file), fiveLineHeader() + body + closingLine());
}

TEST(Correction, EditedTargetShowsInTheReloadedList)
{
    TempFolder tmp;
    writeManagementFile(tmp, fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine());
    const management_file::EntryList list = listOf(tmp);
    const CorrectionPlan plan =
        planCorrection(list, 0, texts(QStringLiteral("<A HREF=/new/設計.txt>新</A>"), {}, {}));
    ASSERT_TRUE(writeCorrection(list, plan).ok());
    EXPECT_EQ(listOf(tmp).displayStrings(), QStringList{QStringLiteral("【/new/設計.txt】新")});
}

TEST(Correction, LinkLineWithoutHrefIsWrittenAsTypedAndDroppedByTheNextCorrection)
{
    TempFolder tmp;
    const QString file = writeManagementFile(tmp, fiveLineHeader() + entryBlock("/a.txt", "a") +
                                                      entryBlock("/b.txt", "b") + closingLine());
    const management_file::EntryList before = listOf(tmp);
    // A link line without HREF is written exactly as typed. The reloaded list then has one row,
    // because that block yields no link.
    const CorrectionPlan first = planCorrection(before, 0, texts(QStringLiteral("just text"), {}, {}));
    ASSERT_TRUE(writeCorrection(before, first).ok());
    EXPECT_EQ(readBytes(file),
              fiveLineHeader() +
                  crlfLines({"<TR><TD>", "just text", "</TD><TD>", "", "</TD><TD>", "", "</TD></TR>"}) +
                  entryBlock("/b.txt", "b") + closingLine());
    const management_file::EntryList reloaded = listOf(tmp);
    ASSERT_EQ(reloaded.rowCount(), 1);

    // Row -1 with empty texts is still Ok, and rewriting drops the block that no longer forms an
    // entry.
    const CorrectionPlan second = planCorrection(reloaded, -1, {});
    ASSERT_EQ(second.outcome.status, Outcome::Status::Ok);
    ASSERT_TRUE(writeCorrection(reloaded, second).ok());
    EXPECT_EQ(readBytes(file), fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine());
}

TEST(Correction, RefusedWithoutWritingWhenTheFileChangedSinceTheListWasRead)
{
    // The list is always read from before; each case then overwrites the file with its after
    // bytes.
    const QByteArray before =
        twoLineHeader() + entryBlock("/a.txt", "a") + entryBlock("/b.txt", "b") + closingLine();
    const struct
    {
        const char *name;
        QByteArray after; // what another program left in the file meanwhile
    } cases[] = {
        {"gained an entry", twoLineHeader() + entryBlock("/a.txt", "a") + entryBlock("/b.txt", "b") +
                                entryBlock("/c.txt", "c") + closingLine()},
        {"lost an entry", twoLineHeader() + entryBlock("/a.txt", "a") + closingLine()},
        // The same number of entries: one deleted, one added.
        {"same count, other entries",
         twoLineHeader() + entryBlock("/a.txt", "a") + entryBlock("/c.txt", "c") + closingLine()},
    };
    for (const auto &c : cases) {
        TempFolder tmp;
        const QString file = writeManagementFile(tmp, before);
        const management_file::EntryList list = listOf(tmp);
        // While the file still matches the list, the same plan is Ok.
        const CorrectionPlan plan =
            planCorrection(list, 0, texts(QStringLiteral("<A HREF=/x>x</A>"), {}, {}));
        ASSERT_EQ(plan.outcome.status, Outcome::Status::Ok) << c.name;

        // Another program's write, made after the plan was made.
        writeBytes(file, c.after);
        EXPECT_EQ(planCorrection(list, 0, texts(QStringLiteral("<A HREF=/x>x</A>"), {}, {})).outcome.status,
                  Outcome::Status::ChangedOnDisk)
            << c.name;
        // Both planning and writing compare the file with the list again. The file keeps the other
        // program's bytes, and no scratch copy is made.
        EXPECT_EQ(writeCorrection(list, plan).status, Outcome::Status::ChangedOnDisk) << c.name;
        EXPECT_EQ(readBytes(file), c.after) << c.name;
        EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("f_index.000")))) << c.name;
    }
}

TEST(Correction, RefusedWhenTheManagementFileIsGone)
{
    TempFolder tmp;
    // An empty folder gives an empty list, the plan reports the file unreadable, and writing
    // creates no management file.
    const CorrectionPlan plan =
        planCorrection(listOf(tmp), 0, texts(QStringLiteral("<A HREF=/x>x</A>"), {}, {}));
    EXPECT_EQ(plan.outcome.message, messages::unreadable);
    EXPECT_FALSE(writeCorrection(listOf(tmp), plan).ok());
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("f_index.htm"))));
}

TEST(Correction, EditedTextsThatWouldNotReadBackAreNamedWithTheirBoxAndNothingIsWritten)
{
    using typed_text::Finding;
    TempFolder tmp;
    // The file's own classification holds a link mark: left as it is, it is written back.
    const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a", "see href", "r") + closingLine();
    const QString file = writeManagementFile(tmp, bytes);
    // A wave dash and a yen sign: depending on the box, they are flagged, or allowed in the
    // summary.
    const QString wave = QStringLiteral("\u301C");
    const QString yen = QStringLiteral("\u00A5");
    struct Case
    {
        const char *name;
        EntryTexts texts;
        QList<Finding> findings; // none: the correction may go ahead
    };
    // The cases check characters outside code page 932 in any box, a wave dash or yen sign in the
    // target, and a wave dash in the summary, which is allowed. They also check a yen sign
    // anywhere, and HREF in any letter case added to classification or remarks. The file's own
    // "see href" classification left unchanged passes.
    const Case cases[] = {
        {"characters code page 932 lacks",
         texts(QStringLiteral("<A HREF=/a.txt>caf\u00e9</A>"), QStringLiteral("\U0001F600"), "r"),
         {{messages::linkLineBox, {QStringLiteral("\u00e9")}},
          {messages::classificationBox, {QStringLiteral("\U0001F600")}}}},
        {"marks in the target would name another file",
         texts("<A HREF=/a" + wave + yen + ".txt>a</A>", "see href", "r"),
         {{messages::linkLineBox, {wave, yen}}}},
        {"marks in the summary are written as Windows shows them",
         texts("<A HREF=/a.txt>a" + wave + "</A>", "see href", "r"),
         {}},
        {"a yen sign anywhere would read back as a backslash",
         texts("<A HREF=/a.txt>a" + yen + "</A>", "see href", "r" + yen),
         {{messages::linkLineBox, {yen}}, {messages::remarksBox, {yen}}}},
        {"link marks in edited classification and remarks",
         texts(QStringLiteral("<A HREF=/a.txt>a</A>"), "see HREF", "Href"),
         {{messages::classificationBox, {QStringLiteral("「HREF」")}},
          {messages::remarksBox, {QStringLiteral("「Href」")}}}},
        {"the file's own link mark left as it is",
         texts(QStringLiteral("<A HREF=/a.txt>b</A>"), "see href", "r2"),
         {}},
    };
    for (const Case &c : cases) {
        const management_file::EntryList list = listOf(tmp);
        const CorrectionPlan plan = planCorrection(list, 0, c.texts);
        // Findings are listed per box, each with the offending characters, in box order.
        EXPECT_EQ(plan.findings, c.findings) << c.name;
        if (c.findings.isEmpty()) {
            EXPECT_EQ(plan.outcome.status, Outcome::Status::Ok) << c.name;
            continue;
        }
        ASSERT_EQ(plan.outcome.status, Outcome::Status::Unencodable) << c.name;
        // The refusal message is the prefix followed by the findings as refusalText lays them out.
        EXPECT_EQ(plan.outcome.message, typed_text::refusalText(messages::unwritablePrefix, c.findings))
            << c.name;
        EXPECT_EQ(writeCorrection(list, plan).status, Outcome::Status::Unencodable) << c.name;
        EXPECT_EQ(readBytes(file), bytes) << c.name;
    }
    // describe writes each box as its name, "：" and its characters separated by spaces, one box
    // per line.
    EXPECT_EQ(typed_text::describe({{messages::linkLineBox, {"a", "b"}}, {messages::remarksBox, {"c"}}}),
              QStringLiteral("リンク・概要：a b\n備考：c"));
}

TEST(Correction, LineBreaksInACorrectedTextAreRefused)
{
    TempFolder tmp;
    const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
    const QString file = writeManagementFile(tmp, bytes);
    // A bare \n in the link line, \r\n in the classification and a lone \r in the remarks are each
    // refused.
    const EntryTexts pasted[] = {
        texts(QStringLiteral("<A HREF=/a.txt>a\n</A>"), {}, {}),
        texts(QStringLiteral("<A HREF=/a.txt>a</A>"), QStringLiteral("one\r\ntwo"), {}),
        texts(QStringLiteral("<A HREF=/a.txt>a</A>"), {}, QStringLiteral("</TD></TR>\r")),
    };
    for (const EntryTexts &t : pasted) {
        const management_file::EntryList list = listOf(tmp);
        const CorrectionPlan plan = planCorrection(list, 0, t);
        // The same refusal comes for every box, and the file stays byte for byte as written.
        EXPECT_EQ(plan.outcome, Outcome::refused(messages::lineBreak));
        EXPECT_FALSE(writeCorrection(list, plan).ok());
    }
    EXPECT_EQ(readBytes(file), bytes);
}

TEST(Correction, EachRowCorrectsTheEntryItShowsAndTheExtraRowOfAnHrefClassificationIsRefused)
{
    TempFolder tmp;
    // The classification "see href=x>y<z" makes the list show an extra row 【x】y right after this
    // entry.
    const QByteArray first = entryBlock("/a.txt", "a", "see href=x>y<z", "r");
    const QByteArray third = entryBlock("/c.txt", "c", "k", "r");
    const QString file = writeManagementFile(tmp, fiveLineHeader() + first + entryBlock("/b.txt", "b") +
                                                      third + closingLine());
    const management_file::EntryList list = listOf(tmp);
    ASSERT_EQ(list.displayStrings(),
              QStringList({QStringLiteral("【/a.txt】a"), QStringLiteral("【x】y"),
                           QStringLiteral("【/b.txt】b"), QStringLiteral("【/c.txt】c")}));

    // Every row shows the entry it names; the extra row shows nothing and cannot be corrected.
    EXPECT_EQ(readEntry(list, 0)->linkLine, QStringLiteral("<A HREF=/a.txt>a</A>"));
    // The extra row yields empty texts rather than nothing, but correcting it is refused as not an
    // entry.
    EXPECT_EQ(readEntry(list, 1), EntryTexts{});
    EXPECT_EQ(readEntry(list, 2)->linkLine, QStringLiteral("<A HREF=/b.txt>b</A>"));
    EXPECT_EQ(readEntry(list, 3)->linkLine, QStringLiteral("<A HREF=/c.txt>c</A>"));
    EXPECT_EQ(planCorrection(list, 1, texts(QStringLiteral("<A HREF=/z>z</A>"), {}, {})).outcome,
              Outcome::refused(messages::notAnEntry));

    // Row 2 corrects the second block; no empty block is added for the extra row.
    const CorrectionPlan plan =
        planCorrection(list, 2, texts(QStringLiteral("<A HREF=/b.txt>B</A>"), {}, QStringLiteral("r")));
    ASSERT_EQ(plan.outcome.status, Outcome::Status::Ok);
    ASSERT_TRUE(writeCorrection(list, plan).ok());
    EXPECT_EQ(readBytes(file),
              fiveLineHeader() + first + entryBlock("/b.txt", "B", {}, "r") + third + closingLine());

    // The last row is the last entry, not a refusal.
    const management_file::EntryList reloaded = listOf(tmp);
    // List row 3 is the third block, the last one in the file.
    const CorrectionPlan last =
        planCorrection(reloaded, 3, texts(QStringLiteral("<A HREF=/c.txt>C</A>"), "k", "r"));
    ASSERT_EQ(last.outcome.status, Outcome::Status::Ok);
    ASSERT_TRUE(writeCorrection(reloaded, last).ok());
    EXPECT_EQ(readBytes(file), fiveLineHeader() + first + entryBlock("/b.txt", "B", {}, "r") +
                                   entryBlock("/c.txt", "C", "k", "r") + closingLine());
}

namespace {

// The scratch copy's name; it must exist only after a correction that was written.
const QString scratchName = QStringLiteral("f_index.000");

// The question asked before every write, as the recorded answers should see it.
Question registerQuestion()
{
    return {messages::registerQuestion, messages::registerQuestionTitle, Question::Kind::BeforeChange};
}

// The question asked first when the corrected link line would drop out of the list.
Question leavesListQuestion()
{
    return {messages::leavesList, messages::leavesListTitle, Question::Kind::BeforeChange};
}

// An entry whose classification names a link, so that its list shows an extra row (row 1) standing
// for no entry, then an ordinary entry (row 2).
QByteArray fileWithAnExtraRow()
{
    // The list rows are 0 for /a.txt, 1 for the extra row and 2 for /b.txt.
    return fiveLineHeader() + entryBlock("/a.txt", "a", "see href=x>y<z", "r") + entryBlock("/b.txt", "b") +
           closingLine();
}

} // namespace

TEST(CorrectEntry, EverythingThatStopsACorrectionStopsItBeforeAnyQuestion)
{
    using Status = Outcome::Status;
    const QByteArray extraRow = fileWithAnExtraRow();
    // Only /b.txt remains, so the file no longer matches a list read from the extra-row file.
    const QByteArray changed = fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine();
    const QString linkLine = QStringLiteral("<A HREF=/b.txt>B</A>");
    const EntryTexts valid = texts(linkLine, {}, {});
    const EntryTexts noLinkLine = texts({}, QStringLiteral("k"), QStringLiteral("r"));
    const EntryTexts lineBreak = texts(linkLine, {}, QStringLiteral("x\ny"));
    const EntryTexts unwritable = texts(linkLine, QStringLiteral("caf\u00e9"), {});
    // The expected refusal: the prefix, a new line, then the classification box with é.
    const QString unwritableMessage = messages::unwritablePrefix + QStringLiteral("\n分類：\u00e9");
    struct Case
    {
        const char *name;
        QByteArray file;
        int row;
        EntryTexts texts;
        std::optional<QByteArray> meanwhile; // what another program writes after the list was read
        Status status;
        QString message;
    };
    // The cases follow the order in which correctEntry checks. A missing link line comes first,
    // even in an empty list. An empty list with valid texts is declined with no message. Then come
    // the extra row, line breaks, unencodable characters and a change on disk.
    const Case cases[] = {
        {"no link line", extraRow, 2, noLinkLine, {}, Status::Incomplete, messages::summaryRequired},
        {"no link line in an empty list", {}, 0, {}, {}, Status::Incomplete, messages::summaryRequired},
        {"an empty list", {}, 0, valid, {}, Status::Declined, {}},
        {"a row that stands for no entry", extraRow, 1, valid, {}, Status::Refused, messages::notAnEntry},
        {"a line break", extraRow, 2, lineBreak, {}, Status::Refused, messages::lineBreak},
        {"an unwritable character", extraRow, 2, unwritable, {}, Status::Unencodable, unwritableMessage},
        {"the file changed since the list was read", extraRow, 2, valid, changed, Status::ChangedOnDisk,
         messages::changedOnDisk},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString file = writeManagementFile(tmp, c.file);
        const management_file::EntryList list = listOf(tmp);
        if (c.meanwhile)
            writeBytes(file, *c.meanwhile);
        // Records each question asked; every case expects none.
        RecordedAnswers yes;

        const Outcome outcome = correctEntry(list, c.row, c.texts, yes);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(yes.asked().isEmpty());
        // The file keeps its written bytes, or the other program's bytes when it changed
        // meanwhile.
        EXPECT_EQ(readBytes(file), c.meanwhile.value_or(c.file));
        EXPECT_FALSE(QFile::exists(tmp.file(scratchName)));
    }
}

TEST(CorrectEntry, ALinkLineLeavingTheListIsAskedAboutBeforeTheUsualQuestion)
{
    using Status = Outcome::Status;
    const QByteArray before =
        fiveLineHeader() + entryBlock("/a.txt", "a") + entryBlock("/b.txt", "b") + closingLine();
    const QByteArray corrected =
        fiveLineHeader() + entryBlock("/a.txt", "A") + entryBlock("/b.txt", "b") + closingLine();
    const QByteArray withoutLink =
        fiveLineHeader() +
        crlfLines({"<TR><TD>", "just text", "</TD><TD>", "", "</TD><TD>", "", "</TD></TR>"}) +
        entryBlock("/b.txt", "b") + closingLine();
    const QString linkLine = QStringLiteral("<A HREF=/a.txt>A</A>");
    const QString noLink = QStringLiteral("just text");
    const Question usual = registerQuestion();
    const Question leaves = leavesListQuestion();
    struct Case
    {
        const char *name;
        QString linkLine;
        QList<bool> answers;
        QList<Question> asked;
        Status status;
        QByteArray after;
    };
    // A link line without HREF asks the leaving question before the usual one. A No to either
    // question declines the correction and leaves the file as it was.
    const Case cases[] = {
        {"Yes", linkLine, {true}, {usual}, Status::Ok, corrected},
        {"No", linkLine, {false}, {usual}, Status::Declined, before},
        {"leaving the list, Yes to both", noLink, {true, true}, {leaves, usual}, Status::Ok, withoutLink},
        {"leaving the list, No at first", noLink, {false}, {leaves}, Status::Declined, before},
        {"leaving the list, No after", noLink, {true, false}, {leaves, usual}, Status::Declined, before},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString file = writeManagementFile(tmp, before);
        AnswersInTurn answers(c.answers);

        const Outcome outcome = correctEntry(listOf(tmp), 0, texts(c.linkLine, {}, {}), answers);

        EXPECT_EQ(outcome.status, c.status);
        EXPECT_TRUE(askedExactly(answers, c.asked));
        EXPECT_EQ(readBytes(file), c.after);
        // The scratch copy exists exactly when the correction was written.
        EXPECT_EQ(QFile::exists(tmp.file(scratchName)), outcome.ok());
    }
}

TEST(CorrectEntry, AFileChangedWhileTheQuestionIsAskedIsKept)
{
    TempFolder tmp;
    const QString file =
        writeManagementFile(tmp, fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
    const QByteArray changed =
        fiveLineHeader() + entryBlock("/a.txt", "a") + entryBlock("/new.txt", "new") + closingLine();
    // The callback writes the changed file while the question is being answered, after the checks
    // made before it.
    AnswersInTurn yes({true}, [&] { writeBytes(file, changed); });

    const Outcome outcome =
        correctEntry(listOf(tmp), 0, texts(QStringLiteral("<A HREF=/a.txt>A</A>"), {}, {}), yes);

    // The change is caught after the Yes, and the other program's bytes are kept.
    EXPECT_EQ(outcome.status, Outcome::Status::ChangedOnDisk);
    EXPECT_EQ(outcome.message, messages::changedOnDisk);
    EXPECT_EQ(readBytes(file), changed);
}

TEST(ReadEntry, RowsOutsideTheListAreDeclinedAndLinesTooLongForABoxRefused)
{
    TempFolder tmp;
    writeManagementFile(tmp, fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
    // Row -1, row 1 (one past the single row) and row 1000 are all declined, not refused.
    for (const int row : {-1, 1, 1000}) {
        const Result<EntryTexts> outside = entryToEdit(listOf(tmp), row);
        EXPECT_EQ(outside.outcome().status, Outcome::Status::Declined) << row;
    }

    const qsizetype longest = typed_text::longestEditableText;
    const QByteArray markup = "<A HREF=/a.txt></A>";
    // Builds a link line of exactly length bytes: the markup takes 19, so a length of 40 gets 21
    // x's between the tags.
    const auto linkLineOf = [&](qsizetype length) {
        return "<A HREF=/a.txt>" + QByteArray(length - markup.size(), 'x') + "</A>";
    };
    struct Case
    {
        const char *name;
        QByteArray linkLine;
        QByteArray classification;
        QByteArray remarks;
        bool fits;
    };
    const Case cases[] = {
        {"link line as long as a box holds", linkLineOf(longest), "c", "r", true},
        {"link line one longer", linkLineOf(longest + 1), "c", "r", false},
        {"classification as long as a box holds", "<A HREF=/a.txt>a</A>", QByteArray(longest, 'c'), "r",
         true},
        {"classification one longer", "<A HREF=/a.txt>a</A>", QByteArray(longest + 1, 'c'), "r", false},
        {"remarks one longer", "<A HREF=/a.txt>a</A>", "c", QByteArray(longest + 1, 'r'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same management file is overwritten for each case, so each case reads only its own
        // block.
        writeManagementFile(tmp, fiveLineHeader() +
                                     crlfLines({"<TR><TD>", c.linkLine, "</TD><TD>", c.classification,
                                                "</TD><TD>", c.remarks, "</TD></TR>"}) +
                                     closingLine());
        const Result<EntryTexts> edited = entryToEdit(listOf(tmp), 0);
        if (c.fits) {
            ASSERT_TRUE(edited.ok());
            EXPECT_EQ(*edited, texts(QString::fromLatin1(c.linkLine), QString::fromLatin1(c.classification),
                                     QString::fromLatin1(c.remarks)));
        } else {
            // A line longer than longestEditableText in any box refuses the whole entry for
            // editing.
            EXPECT_EQ(edited.outcome(), Outcome::refused(messages::tooLongToEdit));
        }
    }
}
