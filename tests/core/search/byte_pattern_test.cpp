#include "pages/search/byte_pattern.h"
#include "pages/search/char_codes.h"

#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <algorithm>

using namespace kanameda;
using namespace kanameda::search;

namespace {

// The first place of pattern in text from `from` by plain comparison.
qsizetype reference(const QByteArray &text, const QByteArray &pattern, qsizetype from)
{
    const auto found = std::search(text.begin() + from, text.end(), pattern.begin(), pattern.end());
    return found - text.begin();
}

} // namespace

// Every place of patterns of 1 to 40 bytes in texts of few byte values (so that candidates abound),
// from every start, and up to the text's very end, with and without byte counts to choose the
// probes: as std::search finds them.
TEST(BytePattern, FindsWhatAPlainSearchFinds)
{
    QRandomGenerator random(17);
    for (int round = 0; round < 200; ++round) {
        QByteArray text;
        const int length = int(random.bounded(1, 300));
        for (int i = 0; i < length; ++i)
            text.append(char('a' + random.bounded(3)));
        ByteCounts counts{};
        for (const char byte : text)
            ++counts[static_cast<unsigned char>(byte)];
        const qsizetype patternLength = random.bounded(1, 41);
        const qsizetype at = random.bounded(qsizetype(0), text.size());
        QByteArray pattern = text.mid(at, patternLength);
        if (round % 5 == 0)
            pattern.append('z'); // found nowhere
        QByteArray padded = text;
        padded.append(BytePattern::padding, 'a'); // padding that would complete a match if read
        const ByteCounts *noCounts = nullptr;
        for (const ByteCounts *withCounts : {noCounts, static_cast<const ByteCounts *>(&counts)}) {
            const BytePattern bytes(pattern, withCounts);
            const char *begin = padded.constData();
            const char *end = begin + text.size();
            for (qsizetype from = 0; from <= text.size(); ++from)
                ASSERT_EQ(bytes.find(begin + from, end) - begin, reference(text, pattern, from))
                    << "text " << text.toStdString() << " pattern " << pattern.toStdString() << " from "
                    << from;
        }
    }
}

TEST(CharCodes, TextsComeBackAsTheyWentAndWordsMatchOnlyWholeCharacters)
{
    CharCodes codes;
    const QString text = test::u(u"ASCII 設計と資料 ｶﾅ 𠮷") + QChar(0xDC81) + QStringLiteral("\t.");
    QByteArray coded;
    codes.encode(text, coded, CharCodes::Controls::Kept);
    QString back;
    codes.decode(coded, back);
    EXPECT_EQ(back, text);

    QByteArray spaced;
    codes.encode(QStringLiteral("a\tb"), spaced);
    EXPECT_EQ(spaced, "a b");

    QByteArray known;
    EXPECT_TRUE(codes.encodeKnown(test::u(u"資料"), known));
    EXPECT_TRUE(coded.contains(known));
    EXPECT_FALSE(codes.encodeKnown(test::u(u"猫"), known)) << "never met: no text holds it";

    // Numbers enough for characters of two, three and four bytes: each found only where it stands.
    CharCodes many;
    QByteArray all;
    QList<QByteArray> each;
    for (char32_t c = 0x4E00; c < 0x4E00 + 3000; ++c) {
        const QString character = QString::fromUcs4(&c, 1);
        QByteArray one;
        many.encode(character, one);
        each.append(one);
        all += one;
    }
    EXPECT_EQ(each.first().size(), 2);
    EXPECT_EQ(each.last().size(), 3);
    const qsizetype padding = all.size();
    all.append(BytePattern::padding, '\0');
    qsizetype at = 0;
    for (const QByteArray &one : each) {
        const BytePattern pattern(one);
        EXPECT_EQ(pattern.find(all.constData(), all.constData() + padding) - all.constData(), at);
        at += one.size();
    }
}

// Readers code their files side by side: a character met by several at once gets one number, and
// every text decodes to what was coded.
TEST(CharCodes, ThreadsCodingAtOnceShareTheNumbers)
{
    CharCodes codes;
    QStringList texts;
    for (char32_t c = 0x4E00; c < 0x4E00 + 4000; c += 7)
        texts << QString::fromUcs4(&c, 1) + QStringLiteral("ab") + QChar(0xDC80 + int(c % 128));
    std::vector<QByteArray> coded(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < coded.size(); ++t) {
        threads.emplace_back([&, t] {
            for (qsizetype i = 0; i < texts.size(); ++i)
                codes.encode(texts.at((i + qsizetype(t) * 97) % texts.size()), coded[t],
                             CharCodes::Controls::Kept);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (size_t t = 0; t < coded.size(); ++t) {
        QString back;
        codes.decode(coded[t], back);
        QString expected;
        for (qsizetype i = 0; i < texts.size(); ++i)
            expected += texts.at((i + qsizetype(t) * 97) % texts.size());
        EXPECT_EQ(back, expected) << t;
    }
    for (const QString &text : std::as_const(texts)) {
        QByteArray again;
        codes.encode(text, again, CharCodes::Controls::Kept);
        QByteArray known;
        ASSERT_TRUE(codes.encodeKnown(text.first(3), known));
        EXPECT_TRUE(again.startsWith(known)) << "one number for each character";
    }
}
