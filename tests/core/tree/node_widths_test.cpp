/*
 * Checks how node texts are measured in display columns and how, for each depth of a built tree,
 * that measure picks the widest node. textColumns gives a text's width, and widestNodeOfEachDepth
 * compares those widths, not character counts.
 */
#include "pages/tree/node_widths.h"

#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <gtest/gtest.h>

using namespace kanameda;
using namespace kanameda::test;

TEST(NodeWidths, WideCharactersTakeTwoColumnsAndHalfWidthKanaOne)
{
    struct Case
    {
        const char16_t *text;
        qsizetype columns;
    };
    // Worked widths: "資料(/doc/D1.txt)" is two wide ideographs (4) plus thirteen narrow characters
    // (13), so 17. "ｶﾞ" is two half-width characters, so 2. "𠀋" is two UTF-16 units but counts as
    // one wide character, 2.
    const Case cases[] = {
        {u"", 0},   {u"abc(/a.txt)", 11},       {u"設計", 4},  {u"ｱｲｳ", 3}, {u"ＡＢ", 4}, {u"𠀋", 2},
        {u"ｶﾞ", 2}, {u"資料(/doc/D1.txt)", 17}, {u"한글ﾡ", 5}, // Hangul syllables are wide, their half-width
                                                               // letters not
    };
    for (const Case &c : cases)
        EXPECT_EQ(tree::textColumns(u(c.text)), c.columns) << u(c.text).toStdString();
}

TEST(NodeWidths, TheWidestNodeOfEachDepthIsCountedInColumnsNotCharacters)
{
    TempFolder drive;
    drive.write("idx/f_index.htm", fiveLineHeader() + entryBlock("/a/f_index.htm", "A") +
                                       entryBlock("/short.txt", "short") + closingLine());
    // Ten half-width kana against six ideographs: fewer characters, more columns.
    drive.write("a/f_index.htm", fiveLineHeader() +
                                     entryBlock("/a/x.txt", "\xb1\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba") +
                                     entryBlock("/a/y.txt", sjis::sekkei + sjis::shiryo + sjis::bunrui) +
                                     entryBlock("/a/z.txt", "z") + closingLine());
    const auto built = tree::buildIndexTree(drive.path() + "/idx", drive.path());
    ASSERT_TRUE(built.ok());
    const tree::IndexTree &t = *built;
    // idx; A, short; then A's x, y, z.
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(tree::nodeDepths(t), (std::vector<qint32>{0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(t.text(4), u(u"設計資料分類(/a/y.txt)"));
    // The results are node indices. At depth 2, x has 20 characters in 20 columns, while y has 16
    // characters in 12 + 10 = 22 columns, so node 4 wins. An empty tree has no depths.
    EXPECT_EQ(tree::widestNodeOfEachDepth(t), (std::vector<qsizetype>{0, 2, 4}));

    EXPECT_EQ(tree::widestNodeOfEachDepth(tree::IndexTree()), std::vector<qsizetype>());
}
