#include "pages/search/folding.h"
#include "pages/search/query.h"

#include "core/tree/qt_printers.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

using namespace kanameda;
using namespace kanameda::test;

namespace {

// Whether a search for `query` finds a text reading `text`: every word of the query in it, both
// folded.
bool finds(const QString &query, const QString &text)
{
    const search::Query words(query);
    const QString folded = search::fold(text);
    return !words.isEmpty() && std::all_of(words.words().begin(), words.words().end(),
                                           [&](const QString &word) { return folded.contains(word); });
}

struct Pair
{
    const char16_t *a;
    const char16_t *b;
    const char *why;
};

} // namespace

TEST(Folding, WhatAUserReadsAsOneWordFindsItselfBothWays)
{
    const Pair same[] = {
        {u"ﾌｧｲﾙ", u"ファイル", "half-width katakana"},
        {u"ｶﾞｲﾄﾞ", u"ガイド", "half-width katakana with voicing marks"},
        {u"ﾊﾟｽ", u"パス", "half-width semi-voiced mark"},
        {u"ＡＢＣ", u"ABC", "full-width letters"},
        {u"ａｂｃ", u"ABC", "full-width small letters"},
        {u"abc", u"ABC", "letter case"},
        {u"１２３", u"123", "full-width digits"},
        {u"①", u"1", "circled digit"},
        {u"㈱", u"(株)", "parenthesised ideograph"},
        {u"かな", u"カナ", "hiragana and katakana"},
        {u"が", u"ガ", "voiced hiragana"},
        {u"か\u3099", u"ガ", "kana with a combining voicing mark"},
        {u"ゔ", u"ヴ", "hiragana vu"},
        {u"ゝ", u"ヽ", "iteration marks"},
        {u"〜", u"～", "wave dash, the two decodings of 0x8160"},
        {u"～", u"~", "full-width tilde"},
        {u"ー", u"－", "long-vowel mark and full-width hyphen-minus"},
        {u"－", u"−", "the two decodings of 0x817C"},
        {u"−", u"-", "minus sign"},
        {u"ｰ", u"ー", "half-width long-vowel mark"},
        {u"データ", u"デ−タ", "a long vowel written as a minus"},
        {u"―", u"—", "the two decodings of 0x815C"},
        {u"∥", u"‖", "the two decodings of 0x8161"},
        {u"ΣΑ", u"σα", "Greek capitals"},
        {u"Ｄｏｃｕｍｅｎｔ", u"dOCUMENT", "width and case together"},
    };
    for (const Pair &pair : same) {
        const QString a = u(pair.a);
        const QString b = u(pair.b);
        EXPECT_TRUE(finds(a, b)) << pair.why << ": " << a.toStdString() << " finds " << b.toStdString();
        EXPECT_TRUE(finds(b, a)) << pair.why << ": " << b.toStdString() << " finds " << a.toStdString();
    }
}

TEST(Folding, DifferentWordsStayApart)
{
    const Pair apart[] = {
        {u"カ", u"ガ", "voicing"},
        {u"ア", u"ァ", "small kana"},
        {u"ー", u"一", "long-vowel mark and the ideograph one"},
        {u"設計", u"計設", "order"},
        {u"e", u"é", "accents"},
        {u"ｶ", u"ｶﾞ", "a voiced kana is another kana"},
    };
    for (const Pair &pair : apart) {
        const QString a = u(pair.a);
        const QString b = u(pair.b);
        EXPECT_FALSE(finds(a, b)) << pair.why;
        EXPECT_FALSE(finds(b, a)) << pair.why;
    }
}

// Folding is NFKC and more: folding a text or its NFKC form gives the same. Every character on its
// own (most are folded through a table of single characters), and half-width kana with each
// voicing mark (which NFKC joins into one character).
TEST(Folding, AgreesWithNfkcForEveryCharacter)
{
    int differing = 0;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text = QChar(char16_t(c));
        if (search::fold(text) != search::fold(text.normalized(QString::NormalizationForm_KC)))
            ++differing;
    }
    EXPECT_EQ(differing, 0);
    for (char16_t kana = 0xFF66; kana <= 0xFF9D; ++kana) {
        for (const char16_t mark : {u'\uFF9E', u'\uFF9F', u'\u3099', u'\u309A'}) {
            const QString text = QString(QChar(kana)) + QChar(mark) + QStringLiteral("x");
            EXPECT_EQ(search::fold(text), search::fold(text.normalized(QString::NormalizationForm_KC)))
                << int(kana) << " " << int(mark);
        }
    }
}

TEST(Folding, ABytePastDecodingIsKept)
{
    // A byte code page 932 could not decode stands as a lone surrogate (see cp932::decode).
    const QString text = QStringLiteral("a") + QChar(0xDC80) + QStringLiteral("B");
    EXPECT_EQ(search::fold(text), QStringLiteral("a") + QChar(0xDC80) + QStringLiteral("b"));
}

TEST(Query, WordsAreSeparatedByAnyBlank)
{
    struct Case
    {
        const char16_t *text;
        QStringList words;
    };
    const Case cases[] = {
        {u"設計 資料", {u(u"設計"), u(u"資料")}},
        {u"設計　資料", {u(u"設計"), u(u"資料")}},
        {u"  ＡＢＣ\tかな\n", {"abc", u(u"カナ")}},
        {u"", {}},
        {u"　 ", {}},
    };
    for (const Case &c : cases) {
        const search::Query query(u(c.text));
        EXPECT_EQ(query.words(), c.words) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(query.isEmpty(), c.words.isEmpty());
    }
}
