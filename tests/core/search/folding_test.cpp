#include "pages/search/folding.h"
#include "pages/search/query.h"

#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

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
    bool same; // whether a user reads the two as one word
};

} // namespace

// Each pair both ways: a search for one finds the other exactly when a user reads them as one word.
TEST(Folding, WhatAUserReadsAsOneWordFindsItselfBothWaysAndOtherWordsStayApart)
{
    const Pair pairs[] = {
        {u"ﾌｧｲﾙ", u"ファイル", "half-width katakana", true},
        {u"ｶﾞｲﾄﾞ", u"ガイド", "half-width katakana with voicing marks", true},
        {u"ﾊﾟｽ", u"パス", "half-width semi-voiced mark", true},
        {u"ＡＢＣ", u"ABC", "full-width letters", true},
        {u"ａｂｃ", u"ABC", "full-width small letters", true},
        {u"abc", u"ABC", "letter case", true},
        {u"１２３", u"123", "full-width digits", true},
        {u"①", u"1", "circled digit", true},
        {u"㈱", u"(株)", "parenthesised ideograph", true},
        {u"かな", u"カナ", "hiragana and katakana", true},
        {u"が", u"ガ", "voiced hiragana", true},
        {u"か\u3099", u"ガ", "kana with a combining voicing mark", true},
        {u"ゔ", u"ヴ", "hiragana vu", true},
        {u"ゝ", u"ヽ", "iteration marks", true},
        {u"〜", u"～", "wave dash, the two decodings of 0x8160", true},
        {u"～", u"~", "full-width tilde", true},
        {u"ー", u"－", "long-vowel mark and full-width hyphen-minus", true},
        {u"－", u"−", "the two decodings of 0x817C", true},
        {u"−", u"-", "minus sign", true},
        {u"ｰ", u"ー", "half-width long-vowel mark", true},
        {u"データ", u"デ−タ", "a long vowel written as a minus", true},
        {u"―", u"—", "the two decodings of 0x815C", true},
        {u"∥", u"‖", "the two decodings of 0x8161", true},
        {u"ΣΑ", u"σα", "Greek capitals", true},
        {u"Ｄｏｃｕｍｅｎｔ", u"dOCUMENT", "width and case together", true},
        {u"カ", u"ガ", "voicing", false},
        {u"ア", u"ァ", "small kana", false},
        {u"ー", u"一", "long-vowel mark and the ideograph one", false},
        {u"設計", u"計設", "order", false},
        {u"e", u"é", "accents", false},
        {u"ｶ", u"ｶﾞ", "a voiced kana is another kana", false},
    };
    for (const Pair &pair : pairs) {
        const QString a = u(pair.a);
        const QString b = u(pair.b);
        EXPECT_EQ(finds(a, b), pair.same)
            << pair.why << ": " << a.toStdString() << " finds " << b.toStdString();
        EXPECT_EQ(finds(b, a), pair.same)
            << pair.why << ": " << b.toStdString() << " finds " << a.toStdString();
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

// The fast ways to fold (ASCII alone, a table of single units, no copy where folding changes
// nothing) against the fold of the whole text: a combining mark at the end ("x" + U+0301, which
// nothing composes) makes fold() take the way of NFKC over the whole text.
TEST(Folding, FastWaysAgreeWithFoldingTheWholeText)
{
    const char16_t *texts[] = {
        u"",
        u"plain ascii 0-9",
        u"Mixed Case ASCII",
        u"tab\tand\x01control",
        u"設計資料 と 会議",
        u"ﾌｧｲﾙ ｶﾞｲﾄﾞ ﾊﾟｽ",
        u"ＡＢＣ ａｂｃ １２３",
        u"かなカナ ゔ ゝ",
        u"〜～ ー－− ―— ∥‖",
        u"①㈱ ㍻",
        u"Ⅰⅰ ¬￢ ∵ 纊褜",
        u"ΣΑ σα",
        u"𠮷野家",
        u"か\u3099",
    };
    for (const char16_t *raw : texts) {
        const QString text = QString::fromUtf16(raw);
        const QString general = search::fold(text + QStringLiteral("x\u0301")).chopped(2);
        QString buffer;
        const QStringView folded = search::fold(text, buffer);
        EXPECT_EQ(folded.toString(), general) << text.toStdString();
        EXPECT_EQ(search::fold(text), general) << text.toStdString();
        // No copy where folding changes nothing, except around characters NFKC takes whole (a pair
        // of surrogates): there the fold is written out.
        const bool takenWhole =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isHighSurrogate(); });
        if (general != text) {
            EXPECT_NE(folded.data(), text.data()) << text.toStdString();
        } else if (!takenWhole) {
            EXPECT_EQ(folded.data(), text.data()) << text.toStdString() << ": kept without a copy";
        }
    }
    // Undecodable bytes (lone low surrogates) are kept, alone or between other characters.
    const QString bytes = QStringLiteral("A") + QChar(0xDC81) + QStringLiteral("ｱ") + QChar(0xDCFF);
    QString buffer;
    EXPECT_EQ(search::fold(bytes, buffer).toString(),
              QStringLiteral("a") + QChar(0xDC81) + QStringLiteral("ア") + QChar(0xDCFF));
}
