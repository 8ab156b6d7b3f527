#include "pages/auxiliary/entry_correction.h"

#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kanameda;
using namespace kanameda::auxiliary;
using namespace kanameda::test;

namespace {

const QByteArray closing = "</TABLE></HTML>";

// Two entries, the first without its classification line, the second without its remarks line.
QByteArray fileWithShortBlocks()
{
    return fiveLineHeader() +
           crlfLines({"<TR><TD>", "<A HREF=/doc/a.txt>" + sjis::sekkei + "</A>", "</TD><TD>", "</TD><TD>",
                      sjis::bikou, "</TD></TR>"}) +
           crlfLines({"<TR><TD>", "<A HREF=/doc/b.txt>" + sjis::shiryo + "</A>", "</TD><TD>", sjis::bunrui,
                      "</TD><TD>", "</TD></TR>"}) +
           closingLine();
}

QString writeManagementFile(const TempFolder &tmp, const QByteArray &bytes)
{
    return tmp.write(QStringLiteral("f_index.htm"), bytes);
}

EntryTexts texts(const QString &link, const QString &classification, const QString &remarks)
{
    return EntryTexts{link, classification, remarks};
}

} // namespace

TEST(EntryList, ListsOneDisplayStringPerLinkLine)
{
    TempFolder tmp;
    writeManagementFile(tmp, fiveLineHeader() +
                                 entryBlock("/work/projA/f_index.htm", sjis::sekkei + sjis::shiryo) +
                                 entryBlock("/doc/a b.txt", "plan") + closingLine());
    const EntryListLoad load = loadEntryList(tmp.path());
    ASSERT_EQ(load.status, EntryListLoad::Status::Loaded);
    EXPECT_EQ(load.rows, QStringList({QStringLiteral("【/work/projA/f_index.htm】設計資料"),
                                      QStringLiteral("【/doc/a b.txt】plan")}));
}

TEST(EntryList, NameInCapitalsIsNoManagementFile)
{
    TempFolder tmp;
    tmp.write(QStringLiteral("F_INDEX.HTM"), fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine());
    EXPECT_EQ(loadEntryList(tmp.path()).status, EntryListLoad::Status::NoManagementFile);
}

TEST(EntryList, EmptyFileListsNothing)
{
    TempFolder tmp;
    writeManagementFile(tmp, {});
    const EntryListLoad load = loadEntryList(tmp.path());
    EXPECT_EQ(load.status, EntryListLoad::Status::Loaded);
    EXPECT_TRUE(load.rows.isEmpty());
}

TEST(ReadEntry, BlocksMissingALineShowTheRightTexts)
{
    TempFolder tmp;
    writeManagementFile(tmp, fileWithShortBlocks());
    EXPECT_EQ(readEntry(tmp.path(), 0, 2),
              texts(QStringLiteral("<A HREF=/doc/a.txt>設計</A>"), QString(), QStringLiteral("備考")));
    EXPECT_EQ(readEntry(tmp.path(), 1, 2),
              texts(QStringLiteral("<A HREF=/doc/b.txt>資料</A>"), QStringLiteral("分類"), QString()));
}

TEST(ReadEntry, RowOutsideTheListOrMissingFileGivesNothing)
{
    TempFolder tmp;
    writeManagementFile(tmp, fileWithShortBlocks());
    EXPECT_FALSE(readEntry(tmp.path(), -1, 2));
    EXPECT_FALSE(readEntry(tmp.path(), 2, 2));
    TempFolder empty;
    EXPECT_FALSE(readEntry(empty.path(), 0, 1));
}

TEST(Correction, ShortBlocksComeOutWithSevenLinesEach)
{
    TempFolder tmp;
    const QString file = writeManagementFile(tmp, fileWithShortBlocks());
    const CorrectionPlan plan = planCorrection(tmp.path(), 1,
                                               texts(QStringLiteral("<A HREF=/doc/b.txt>資料第2版</A>"),
                                                     QStringLiteral("分類"), QStringLiteral("表")),
                                               2);
    ASSERT_EQ(plan.status, CorrectionPlan::Status::Ready);
    ASSERT_TRUE(writeCorrection(tmp.path(), plan).ok());

    const QByteArray expected =
        fiveLineHeader() + entryBlock("/doc/a.txt", sjis::sekkei, {}, sjis::bikou) +
        entryBlock("/doc/b.txt", sjis::shiryo + sjis::dai2han, sjis::bunrui, sjis::hyo) + closingLine();
    EXPECT_EQ(readBytes(file), expected);
    EXPECT_EQ(readBytes(tmp.file(QStringLiteral("f_index.000"))), expected) << "the scratch copy stays";
}

TEST(Correction, TwoLineHeaderBecomesFive)
{
    TempFolder tmp;
    const QString file = writeManagementFile(tmp, twoLineHeader() + entryBlock("/a.txt", "a", "k", "r") +
                                                      entryBlock("/b.txt", "b") + closingLine());
    const CorrectionPlan plan = planCorrection(
        tmp.path(), 0,
        texts(QStringLiteral("<A HREF=/a.txt>A</A>"), QStringLiteral("k"), QStringLiteral("r")), 2);
    ASSERT_EQ(plan.status, CorrectionPlan::Status::Ready);
    ASSERT_TRUE(writeCorrection(tmp.path(), plan).ok());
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
    const CorrectionPlan plan =
        planCorrection(tmp.path(), -1, texts(QStringLiteral("<A HREF=/x>old texts</A>"), {}, {}), 2);
    ASSERT_EQ(plan.status, CorrectionPlan::Status::Ready);
    ASSERT_TRUE(writeCorrection(tmp.path(), plan).ok());
    // Lines outside entry blocks are not kept; every entry is.
    EXPECT_EQ(readBytes(file), fiveLineHeader() + body + closingLine());
}

TEST(Correction, EditedTargetShowsInTheReloadedList)
{
    TempFolder tmp;
    writeManagementFile(tmp, fiveLineHeader() + entryBlock("/old.txt", "old") + closingLine());
    const CorrectionPlan plan =
        planCorrection(tmp.path(), 0, texts(QStringLiteral("<A HREF=/new/設計.txt>新</A>"), {}, {}), 1);
    ASSERT_TRUE(writeCorrection(tmp.path(), plan).ok());
    EXPECT_EQ(loadEntryList(tmp.path()).rows, QStringList{QStringLiteral("【/new/設計.txt】新")});
}

TEST(Correction, LinkLineWithoutHrefIsWrittenAsTypedAndDroppedByTheNextCorrection)
{
    TempFolder tmp;
    const QString file = writeManagementFile(tmp, fiveLineHeader() + entryBlock("/a.txt", "a") +
                                                      entryBlock("/b.txt", "b") + closingLine());
    const CorrectionPlan first = planCorrection(tmp.path(), 0, texts(QStringLiteral("just text"), {}, {}), 2);
    ASSERT_TRUE(writeCorrection(tmp.path(), first).ok());
    EXPECT_EQ(readBytes(file),
              fiveLineHeader() +
                  crlfLines({"<TR><TD>", "just text", "</TD><TD>", "", "</TD><TD>", "", "</TD></TR>"}) +
                  entryBlock("/b.txt", "b") + closingLine());
    const EntryListLoad reloaded = loadEntryList(tmp.path());
    ASSERT_EQ(reloaded.rows.size(), 1);

    const CorrectionPlan second = planCorrection(tmp.path(), -1, {}, 1);
    ASSERT_EQ(second.status, CorrectionPlan::Status::Ready);
    ASSERT_TRUE(writeCorrection(tmp.path(), second).ok());
    EXPECT_EQ(readBytes(file), fiveLineHeader() + entryBlock("/b.txt", "b") + closingLine());
}

TEST(Correction, RefusedWithoutWritingWhenTheFileDoesNotMatchTheList)
{
    struct Case
    {
        const char *name;
        int rowCount;
        CorrectionPlan::Status expected;
    };
    const Case cases[] = {
        {"file gained an entry", 1, CorrectionPlan::Status::CountMismatch},
        {"file lost an entry", 3, CorrectionPlan::Status::CountMismatch},
    };
    for (const Case &c : cases) {
        TempFolder tmp;
        const QByteArray bytes =
            twoLineHeader() + entryBlock("/a.txt", "a") + entryBlock("/b.txt", "b") + closingLine();
        const QString file = writeManagementFile(tmp, bytes);
        const CorrectionPlan plan =
            planCorrection(tmp.path(), 0, texts(QStringLiteral("<A HREF=/x>x</A>"), {}, {}), c.rowCount);
        EXPECT_EQ(plan.status, c.expected) << c.name;
        EXPECT_FALSE(writeCorrection(tmp.path(), plan).ok()) << c.name;
        EXPECT_EQ(readBytes(file), bytes) << c.name;
        EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("f_index.000")))) << c.name;
    }
}

TEST(Correction, RefusedWhenTheManagementFileIsGone)
{
    TempFolder tmp;
    const CorrectionPlan plan =
        planCorrection(tmp.path(), 0, texts(QStringLiteral("<A HREF=/x>x</A>"), {}, {}), 1);
    EXPECT_EQ(plan.status, CorrectionPlan::Status::Unreadable);
    EXPECT_FALSE(writeCorrection(tmp.path(), plan).ok());
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("f_index.htm"))));
}

TEST(Correction, TextsCodePage932CannotWriteAreNamedAndNothingIsWritten)
{
    TempFolder tmp;
    const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
    const QString file = writeManagementFile(tmp, bytes);
    const CorrectionPlan plan = planCorrection(
        tmp.path(), 0,
        texts(QStringLiteral("<A HREF=/a.txt>caf\u00e9</A>"), QStringLiteral("\U0001F600"), {}), 1);
    ASSERT_EQ(plan.status, CorrectionPlan::Status::Unencodable);
    EXPECT_TRUE(plan.unencodable.contains(QChar(0x00e9)));
    EXPECT_TRUE(plan.unencodable.contains(QStringLiteral("\U0001F600")));
    EXPECT_EQ(writeCorrection(tmp.path(), plan).status, WriteResult::Status::Unencodable);
    EXPECT_EQ(readBytes(file), bytes);
}

TEST(Correction, LineBreaksInACorrectedTextAreRefused)
{
    TempFolder tmp;
    const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
    const QString file = writeManagementFile(tmp, bytes);
    const EntryTexts pasted[] = {
        texts(QStringLiteral("<A HREF=/a.txt>a\n</A>"), {}, {}),
        texts(QStringLiteral("<A HREF=/a.txt>a</A>"), QStringLiteral("one\r\ntwo"), {}),
        texts(QStringLiteral("<A HREF=/a.txt>a</A>"), {}, QStringLiteral("</TD></TR>\r")),
    };
    for (const EntryTexts &t : pasted) {
        const CorrectionPlan plan = planCorrection(tmp.path(), 0, t, 1);
        EXPECT_EQ(plan.status, CorrectionPlan::Status::LineBreak);
        EXPECT_FALSE(writeCorrection(tmp.path(), plan).ok());
    }
    EXPECT_EQ(readBytes(file), bytes);
}

TEST(Correction, ClassificationHoldingHrefIsARowOfTheListButNoEntryOfItsOwn)
{
    TempFolder tmp;
    const QByteArray first = entryBlock("/a.txt", "a", "see href=x>y<z", "r");
    const QString file =
        writeManagementFile(tmp, fiveLineHeader() + first + entryBlock("/b.txt", "b") + closingLine());
    const int rows = int(loadEntryList(tmp.path()).rows.size());
    ASSERT_EQ(rows, 3);

    EXPECT_EQ(planCorrection(tmp.path(), 2, texts(QStringLiteral("<A HREF=/c>c</A>"), {}, {}), rows).status,
              CorrectionPlan::Status::NotAnEntry);
    EXPECT_EQ(planCorrection(tmp.path(), 1, texts(QStringLiteral("<A HREF=/c>c</A>"), {}, {}), 2).status,
              CorrectionPlan::Status::CountMismatch);

    // The second entry is the second block, and no empty block is added for the extra row.
    const CorrectionPlan plan = planCorrection(
        tmp.path(), 1, texts(QStringLiteral("<A HREF=/b.txt>B</A>"), {}, QStringLiteral("r")), rows);
    ASSERT_EQ(plan.status, CorrectionPlan::Status::Ready);
    ASSERT_TRUE(writeCorrection(tmp.path(), plan).ok());
    EXPECT_EQ(readBytes(file), fiveLineHeader() + first + entryBlock("/b.txt", "B", {}, "r") + closingLine());
}
