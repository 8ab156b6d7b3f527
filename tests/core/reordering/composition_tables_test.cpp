#include "pages/reordering/composition_tables.h"

#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace test;

TEST(SourceList, HoldsOneDisplayStringPerLineThatNamesALink)
{
    TempFolder folder;
    // Every line is tested, so a classification naming "href" gives a row of its own.
    folder.write(
        QStringLiteral("f_index.htm"),
        fiveLineHeader() + entryBlock("/a.txt", sjis::sekkei) + entryBlock("/b.txt", "b", "see href=x>y<z") +
            crlfLines({"<a href=/c.txt>lower</a>", "<A hRef=/d.txt>not a link</A>"}) + closingLine());

    EXPECT_EQ(reordering::loadSourceList(folder.path()).rows,
              QStringList({QStringLiteral("【/a.txt】設計"), QStringLiteral("【/b.txt】b"),
                           QStringLiteral("【x】y"), QStringLiteral("【/c.txt】lower")}));
}

TEST(SourceList, AFolderWithoutManagementFileGivesNoRowsAndCountsAsMissing)
{
    TempFolder folder;
    EXPECT_EQ(reordering::checkIndex(folder.path()), Outcome::incomplete(reordering::messages::missingIndex)
                                                         .titled(reordering::messages::missingIndexTitle));
    EXPECT_TRUE(reordering::loadSourceList(folder.path()).rows.isEmpty());

    // Only the exact name counts.
    folder.write(QStringLiteral("F_INDEX.HTM"), fiveLineHeader() + closingLine());
    EXPECT_FALSE(reordering::checkIndex(folder.path()).ok());

    folder.write(QStringLiteral("f_index.htm"), QByteArray());
    EXPECT_TRUE(reordering::checkIndex(folder.path()).ok());
    EXPECT_TRUE(reordering::loadSourceList(folder.path()).rows.isEmpty());
}

// A list is kept after a write only while it shows its folder's file exactly as it stands.
TEST(SourceList, ShowsTheFileAsItStandsOnlyWhileTheFileHoldsWhatItWasReadFrom)
{
    TempFolder folder;
    const QString one = folder.makeFolder(QStringLiteral("one"));
    const QString none = folder.makeFolder(QStringLiteral("none"));
    const QByteArray bytes = fiveLineHeader() + entryBlock("/a.txt", "a") + closingLine();
    folder.write(QStringLiteral("one/f_index.htm"), bytes);
    const reordering::SourceList shown = reordering::loadSourceList(one);
    const reordering::SourceList nothing = reordering::loadSourceList(none);

    EXPECT_TRUE(reordering::showsFileAsItStands(shown, one));
    EXPECT_FALSE(reordering::showsFileAsItStands(shown, none)); // the list belongs to another folder
    EXPECT_FALSE(reordering::showsFileAsItStands(reordering::SourceList(), one));
    EXPECT_FALSE(reordering::showsFileAsItStands(reordering::SourceList(), QString()));
    EXPECT_TRUE(reordering::showsFileAsItStands(nothing, none)); // still no file there

    folder.write(QStringLiteral("none/f_index.htm"), QByteArray());
    EXPECT_FALSE(reordering::showsFileAsItStands(nothing, none));
    // The same size, one letter changed: only the bytes tell.
    folder.write(QStringLiteral("one/f_index.htm"),
                 fiveLineHeader() + entryBlock("/b.txt", "a") + closingLine());
    EXPECT_FALSE(reordering::showsFileAsItStands(shown, one));
    folder.write(QStringLiteral("one/f_index.htm"), bytes);
    EXPECT_TRUE(reordering::showsFileAsItStands(shown, one));
}

TEST(CompositionTable, TakesEachChosenTextOnce)
{
    const QStringList table = {QStringLiteral("【/a】a"), QStringLiteral("【/b】b")};
    const struct
    {
        QString text;
        bool accepted;
    } cases[] = {
        {QString(), false},                 // nothing chosen in the source list
        {QStringLiteral("【/a】a"), false}, // already in the table
        {QStringLiteral("【/c】c"), true},
        {QStringLiteral("【/A】a"), true},  // letter case counts
        {QStringLiteral("【／a】a"), true}, // so does width
    };
    for (const auto &c : cases)
        EXPECT_EQ(reordering::acceptsRow(table, c.text), c.accepted) << c.text.toStdString();
    EXPECT_TRUE(reordering::acceptsRow({}, QStringLiteral("【/a】a")));
}

} // namespace
} // namespace kanameda
