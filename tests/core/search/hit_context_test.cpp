/*
 * Checks three search helpers against tables of cases. locateHit takes a folded query and a set of
 * chosen fields, and returns the place of a hit in the text as written. hitContext cuts an excerpt
 * of bounded width around a known hit. foldTracked folds a text and maps each folded unit back to
 * the written characters it came from. The locate cases check the returned place and also the
 * characters it slices, so a wrong mapping from folded text back to written text fails even when
 * the counts look plausible.
 */
#include "pages/search/hit_context.h"

#include "pages/search/folding.h"

#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <gtest/gtest.h>

using namespace kanameda;
using namespace kanameda::test;
using search::Field;
using search::Fields;
using search::HitPlace;

namespace kanameda::search {
// GoogleTest finds this overload by argument-dependent lookup, so it must sit in HitPlace's
// namespace. Failure messages then show the field as its integer value, followed by start and
// length.
void PrintTo(const HitPlace &place, std::ostream *out)
{
    *out << "field " << int(place.field) << " at " << place.start << " length " << place.length;
}
} // namespace kanameda::search

namespace {

// An entry's texts, each field named.
struct Texts
{
    // Every field defaults to empty, so a case's brace list fills only the leading fields it
    // needs, in this order.
    const char16_t *summary = u"";
    const char16_t *classification = u"";
    const char16_t *remarks = u"";
    const char16_t *target = u"";
    const char16_t *memos = u"";

    // EntryTexts takes the target first, so the members are reordered here rather than passed in
    // declaration order; memos go in separately.
    search::FieldTexts fields() const
    {
        return search::fieldTexts(search::EntryTexts{u(target), u(summary), u(classification), u(remarks)},
                                  u(memos));
    }
};

// The characters of the hit as written, or "(none)".
QString hitText(const search::FieldTexts &fields, const std::optional<HitPlace> &place)
{
    // A missing hit becomes a fixed text so it compares like any other expected string.
    if (!place)
        return QStringLiteral("(none)");
    // start and length count UTF-16 units of the written field; remarks "会議の議事録" at 3, 2 gives 議事.
    return fields[size_t(place->field)].sliced(place->start, place->length);
}

} // namespace

TEST(LocateHit, FindsTheFirstWordOfTheFirstFieldHoldingOneAsWritten)
{
    struct Case
    {
        const char *why;
        Texts texts;
        const char16_t *query;
        Fields fields;
        // nullopt when no chosen field holds any word of the query.
        std::optional<HitPlace> place;
        const char16_t *written; // the characters of the hit
    };
    const Fields all = Fields::all();
    const Case cases[] = {
        {"a word in the remarks",
         {u"plan", u"", u"会議の議事録"},
         u"議事",
         all,
         HitPlace{Field::Remarks, 3, 2},
         u"議事"},
        {"in the classification",
         {u"plan", u"設計資料"},
         u"資料",
         all,
         HitPlace{Field::Classification, 2, 2},
         u"資料"},
        {"in the target",
         {u"x", u"", u"", u"/doc/Plan.txt"},
         u"plan",
         all,
         HitPlace{Field::Target, 5, 4},
         u"Plan"},
        {"in the memos",
         {u"x", u"", u"", u"/a.jwc", u"設計 ｱｲｳ"},
         u"あいう",
         all,
         HitPlace{Field::Memo, 3, 3},
         u"ｱｲｳ"},
        {"letter case", {u"Minutes of the BOARD"}, u"board", all, HitPlace{Field::Summary, 15, 5}, u"BOARD"},
        {"full width",
         {u"x", u"", u"第２版ＤＲＡＦＴ"},
         u"draft",
         all,
         HitPlace{Field::Remarks, 3, 5},
         u"ＤＲＡＦＴ"},
        // NFKC joins a half-width kana with its voicing mark: the folded ガ is two characters written.
        {"half-width kana with voicing marks",
         {u"新しいｶﾞｲﾄﾞ本"},
         u"がいど",
         all,
         HitPlace{Field::Summary, 3, 5},
         u"ｶﾞｲﾄﾞ"},
        {"a kana with a combining voicing mark",
         {u"か\u3099すと"},
         u"ガス",
         all,
         HitPlace{Field::Summary, 0, 3},
         u"か\u3099す"},
        // ㈱ folds to three characters: a word in them is the one character written.
        {"a character folding to several",
         {u"㈱カナメダ"},
         u"カナメダ",
         all,
         HitPlace{Field::Summary, 1, 4},
         u"カナメダ"},
        {"inside such a character", {u"㈱カナメダ"}, u"株", all, HitPlace{Field::Summary, 0, 1}, u"㈱"},
        {"past a character of another plane",
         {u"𠀋の記録"},
         u"記録",
         all,
         HitPlace{Field::Summary, 3, 2},
         u"記録"},
        // Several words: the first field holding any, there the word that begins first.
        {"words in two fields",
         {u"plan", u"", u"first draft"},
         u"draft plan",
         all,
         HitPlace{Field::Summary, 0, 4},
         u"plan"},
        {"the word that begins first",
         {u"x", u"", u"会議の議事録"},
         u"議事 会議",
         all,
         HitPlace{Field::Remarks, 0, 2},
         u"会議"},
        {"the longer of two words at one place",
         {u"design notes"},
         u"de design",
         all,
         HitPlace{Field::Summary, 0, 6},
         u"design"},
        // Only the fields chosen.
        {"a field not chosen",
         {u"plan", u"", u"plan B"},
         u"plan",
         Fields().set(Field::Remarks),
         HitPlace{Field::Remarks, 0, 4},
         u"plan"},
        {"memos not chosen",
         {u"x", u"", u"", u"/a.jwc", u"word"},
         u"word",
         Fields::all().set(Field::Memo, false),
         std::nullopt,
         u"(none)"},
        {"no field holds a word", {u"plan"}, u"xyz", all, std::nullopt, u"(none)"},
    };
    // Places count written units: in "𠀋の記録" the first character takes two units, so 記録 starts at
    // 3; "ｶﾞｲﾄﾞ" folds to three characters yet spans five units.
    for (const Case &c : cases) {
        const search::FieldTexts fields = c.texts.fields();
        const std::optional<HitPlace> place = search::locateHit(fields, search::Query(u(c.query)), c.fields);
        EXPECT_EQ(place, c.place) << c.why;
        EXPECT_EQ(hitText(fields, place), u(c.written)) << c.why;
    }

    // A byte that code page 932 could not decode stands as a lone surrogate (see cp932::decode).
    search::FieldTexts undecodable;
    // The lone surrogate is at index 3, so "Zone" starts at 4; the hit is still found past it,
    // with its written case.
    undecodable[size_t(Field::Remarks)] = QStringLiteral("bad") + QChar(0xDC80) + QStringLiteral("Zone");
    EXPECT_EQ(search::locateHit(undecodable, search::Query(QStringLiteral("zone")), Fields::all()),
              (HitPlace{Field::Remarks, 4, 4}));
}

TEST(HitContext, ShowsTheHitWithTheWordsAroundItWithinTheWidth)
{
    struct Case
    {
        const char *why;
        const char16_t *text;
        qsizetype start;
        qsizetype length;
        qsizetype width;
        const char16_t *excerpt;
        qsizetype hitStart; // in the excerpt
    };
    const Case cases[] = {
        {"a text shorter than the width, whole", u"会議の議事録", 3, 2, 10, u"会議の議事録", 3},
        {"as long as the width, whole", u"0123456789", 4, 2, 10, u"0123456789", 4},
        {"a third of the room before, the rest after", u"0123456789ABCDEFGHIJ", 10, 2, 8, u"…89ABCDEF…", 3},
        {"at the start, all the room after", u"0123456789ABCDEFGHIJ", 0, 2, 8, u"01234567…", 0},
        {"near the start", u"0123456789ABCDEFGHIJ", 3, 2, 8, u"…12345678…", 3},
        {"at the end, all the room before", u"0123456789ABCDEFGHIJ", 18, 2, 8, u"…CDEFGHIJ", 7},
        {"a hit wider than the width, whole", u"0123456789ABCDEFGHIJ", 5, 12, 8, u"…56789ABCDEFG…", 1},
        {"control characters as spaces", u"a\tb\r\nc", 2, 1, 10, u"a b  c", 2},
        {"never half a character of another plane", u"0𠀋23456789ABCDEF", 4, 2, 8, u"…2345678…", 2},
    };
    // Traced example: 20 characters, hit at 10 of length 2, width 8. That leaves 6 units of room:
    // a third (2, "89") goes before and 4 ("CDEF") after, giving "…89ABCDEF…" with the hit at 3.
    // In the supplementary-plane case, a start at 2 would be the low surrogate, so the excerpt
    // begins at 3 and holds only seven characters.
    for (const Case &c : cases) {
        const search::HitContext context =
            search::hitContext(u(c.text), HitPlace{Field::Remarks, c.start, c.length}, c.width);
        EXPECT_EQ(context.field, Field::Remarks) << c.why;
        EXPECT_EQ(context.excerpt, u(c.excerpt)) << c.why;
        EXPECT_EQ(context.hitStart, c.hitStart) << c.why;
        EXPECT_EQ(context.hitLength, c.length) << c.why;
        // The excerpt turns control characters into spaces; replacing tabs alone is enough here
        // because no case's hit holds a CR or LF.
        EXPECT_EQ(context.excerpt.sliced(context.hitStart, context.hitLength),
                  QStringView(u(c.text)).sliced(c.start, c.length).toString().replace(u'\t', u' '))
            << c.why;
    }
}

// The fold that tracks where its characters came from is the fold the search compares: a word it
// finds is a word the search finds.
TEST(FoldTracked, IsTheFoldOfTheWholeTextAndPointsBackAtTheCharactersWritten)
{
    QStringList texts;
    for (const char16_t *text :
         {u"ﾌｧｲﾙ", u"ｶﾞｲﾄﾞ", u"ﾊﾟｽ", u"ＡＢＣ", u"Document", u"か\u3099", u"㈱", u"①②", u"〜～ー－−",
          u"e\u0301\u0323x", u"\u1100\u1161\u11A8", u"𠀋x", u"a\u0301", u"", u"ｶﾞ\uFF9Fx", u"\u0301start"})
        texts << u(text);
    texts << QStringLiteral("a") + QChar(0xDC80) + QStringLiteral("B"); // an undecodable byte
    for (const QString &written : texts) {
        const search::TrackedFold folded = search::foldTracked(written);
        EXPECT_EQ(folded.text, search::fold(written)) << written.toStdString();
        // Exactly one source range for each folded unit.
        ASSERT_EQ(folded.from.size(), size_t(folded.text.size())) << written.toStdString();
        qsizetype previousEnd = 0;
        // Each range is a half-open span of written units.
        for (const auto &[start, end] : folded.from) {
            EXPECT_LT(start, end) << written.toStdString();
            // The next piece, or one more unit of the same piece.
            EXPECT_TRUE(start == previousEnd || end == previousEnd) << written.toStdString();
            previousEnd = end;
        }
        // The ranges must reach the written text's end; an empty text has no ranges and ends at 0.
        EXPECT_EQ(previousEnd, written.size()) << written.toStdString();
    }
    const search::TrackedFold guide = search::foldTracked(u(u"ｶﾞｲﾄﾞ"));
    EXPECT_EQ(guide.text, u(u"ガイド"));
    // Folded unit 0 (ガ) came from written units 0 to 2, ｶ with its voicing mark; イ came from unit
    // 2 alone.
    EXPECT_EQ(guide.original(0, 1), (std::pair<qsizetype, qsizetype>(0, 2)));
    EXPECT_EQ(guide.original(1, 2), (std::pair<qsizetype, qsizetype>(2, 3)));
}
