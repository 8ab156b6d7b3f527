#include "catalogue/cp932.h"
#include "fixtures/fixtures.h"
#include "printers.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;

TEST(Cp932Decode, ReadsWindowsMeaningsOfSingleBytesAndPairs)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"\x5c\x7e", u(u"\\~")},
        {sjis::hyo, u(u"表")},
        {sjis::sekkei + sjis::shiryo, u(u"設計資料")},
        {sjis::dai2han, u(u"第2版")},
        {"\x81\x60", u(u"\uFF5E")},
        {"\x81\x61\x81\x7c", u(u"\u2225\uFF0D")},
        {sjis::necCircled1, u(u"\u2460")},
        {"\xfa\x40", u(u"\u2170")},
        {"\xf0\x40", u(u"\uE000")},
        {"\xb1\xdf", u(u"\uFF71\uFF9F")},
        {QByteArray("\x1a\x1c\x7f", 3), u(u"\x1a\x1c\x7f")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp932::decode(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(Cp932Decode, KeepsEveryUndecodableByteAsAnEscape)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"\x80\xa0\xfd\xfe\xff", u(u"\xDC80\xDCA0\xDCFD\xDCFE\xDCFF")},
        {"\x85\x40", u(u"\xDC85@")},      // unassigned pair: only the lead byte is stray
        {"\x95", u(u"\xDC95")},           // lead byte at the end
        {"\x95\r\n", u(u"\xDC95\r\n")},   // lead byte before a line ending
        {"a\x81\x7f", u(u"a\xDC81\x7f")}, // 7F is no second byte
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp932::decode(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(Cp932Encode, WritesInputMethodMarksAsWindowsSeesThem)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u(u"\u301C"), "\x81\x60"}, {u(u"\uFF5E"), "\x81\x60"}, {u(u"\u2016"), "\x81\x61"},
        {u(u"\u2212"), "\x81\x7c"}, {u(u"\u00A2"), "\x81\x91"}, {u(u"\u00A3"), "\x81\x92"},
        {u(u"\u00AC"), "\x81\xca"}, {u(u"\u2014"), "\x81\x5c"}, {u(u"表\\"), sjis::hyo + "\x5c"},
    };
    for (const Case &c : cases) {
        const cp932::EncodeResult r = cp932::encode(c.text);
        EXPECT_TRUE(r.ok()) << c.text.toStdString();
        EXPECT_EQ(r.bytes, c.bytes) << c.text.toStdString();
    }
}

TEST(Cp932Encode, ListsCharactersItCannotWriteEachOnceAndNeverSubstitutes)
{
    const cp932::EncodeResult r = cp932::encode(u(u"a\u00E9b\U0001F600c\u00E9\U0001F600\u20AC"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.unencodable, u(u"\u00E9\U0001F600\u20AC"));
    EXPECT_EQ(r.bytes, QByteArray("abc"));
    EXPECT_FALSE(r.bytes.contains('?'));
    EXPECT_EQ(cp932::unencodableCharacters(u(u"設計\u00E9")), u(u"\u00E9"));
    EXPECT_TRUE(cp932::unencodableCharacters(u(u"設計資料")).isEmpty());
}

TEST(Cp932Encode, LoneSurrogatesOutsideTheEscapeRangeCannotBeWritten)
{
    const QString high = QString(QChar(0xD83D)) + QLatin1Char('x');
    EXPECT_EQ(cp932::encode(high).unencodable, QString(QChar(0xD83D)));
    const QString low = QString(QChar(0xDC10)) + QLatin1Char('x');
    EXPECT_EQ(cp932::encode(low).unencodable, QString(QChar(0xDC10)));
}

TEST(Cp932RoundTrip, EveryOneAndTwoByteSequenceComesBackByteExact)
{
    // Decoding then encoding loses nothing, apart from the valid codes that have a preferred
    // duplicate (they come back as their preferred spelling and read as the same character).
    int changed = 0;
    for (int first = 0; first < 256; ++first) {
        const QByteArray one(1, char(first));
        ASSERT_EQ(cp932::encode(cp932::decode(one)).bytes, one) << first;
        for (int second = 0; second < 256; ++second) {
            const QByteArray two = QByteArray(1, char(first)) + char(second);
            const QString text = cp932::decode(two);
            const cp932::EncodeResult back = cp932::encode(text);
            ASSERT_TRUE(back.ok()) << two.toHex().constData();
            if (back.bytes != two) {
                ++changed;
                EXPECT_EQ(cp932::decode(back.bytes), text) << two.toHex().constData();
                EXPECT_EQ(text.size(), 1) << two.toHex().constData();
            }
        }
    }
    EXPECT_EQ(changed, 398);
}

TEST(Cp932Encode, RefusesAnEscapedLeadByteThatWouldJoinItsNeighbour)
{
    // 81 read alone, then "@" typed after it: written raw, 81 40 would read back as "　".
    const QString edited = cp932::decode("\x81") + QLatin1Char('@');
    const cp932::EncodeResult r = cp932::encode(edited);
    EXPECT_EQ(r.unencodable, QString(QChar(0xDC81)));

    // Before a character that cannot be a second byte it stays as it was read.
    const QByteArray fine("\x81\x0d");
    EXPECT_EQ(cp932::encode(cp932::decode(fine)).bytes, fine);
    EXPECT_TRUE(cp932::encode(cp932::decode("\x81") + QLatin1Char(' ')).ok());
}

} // namespace
} // namespace kanameda

namespace kanameda {
namespace {

// Random runs of lead bytes, second bytes, stray bytes and line endings.
QByteArray randomBytes(QRandomGenerator &random, const QByteArray &pool)
{
    QByteArray bytes;
    const int length = random.bounded(1, 12);
    for (int i = 0; i < length; ++i)
        bytes += pool[random.bounded(int(pool.size()))];
    return bytes;
}

TEST(Cp932RoundTrip, LongerSequencesComeBackByteExact)
{
    // No lead byte of a row with duplicates (87, ED, EE, FA): every sequence must come back whole.
    const QByteArray pool("\x81\x82\x95\x9f\xe0\xfc\x40\x5c\x7e\x7f\x80\xa0\xa1\xdf\xfd\xff\x0d\x0a\x00\x41",
                          20);
    QRandomGenerator random(932);
    for (int run = 0; run < 20000; ++run) {
        const QByteArray bytes = randomBytes(random, pool);
        const cp932::EncodeResult back = cp932::encode(cp932::decode(bytes));
        ASSERT_TRUE(back.ok()) << bytes.toHex().constData();
        ASSERT_EQ(back.bytes, bytes);
    }
}

TEST(Cp932RoundTrip, SequencesWithDuplicateCodesReadBackAsTheSameText)
{
    const QByteArray pool("\x87\x90\xed\xee\xfa\x54\x4a\x40\x5c\x80\x0d\x0a", 12);
    QRandomGenerator random(31);
    for (int run = 0; run < 20000; ++run) {
        const QByteArray bytes = randomBytes(random, pool);
        const QString text = cp932::decode(bytes);
        const cp932::EncodeResult back = cp932::encode(text);
        if (back.ok()) {
            ASSERT_EQ(cp932::decode(back.bytes), text) << bytes.toHex().constData();
        } else {
            // A stray lead byte before a duplicate code (EE, then ED40 written as FA..) would join
            // the preferred spelling: such a text is refused, naming the stray byte, never changed.
            for (const QChar c : back.unencodable)
                ASSERT_TRUE(c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) << bytes.toHex().constData();
        }
    }
}

TEST(Cp932, DecodeIntoReplacesAndEncodeAppendAppends)
{
    QString text = QStringLiteral("old content that is longer");
    cp932::decodeInto(sjis::sekkei, text);
    EXPECT_EQ(text, QString::fromUtf16(u"設計"));

    QByteArray out = "head ";
    QString missing;
    EXPECT_TRUE(cp932::encodeAppend(QString::fromUtf16(u"表"), out, &missing));
    EXPECT_EQ(out, "head " + sjis::hyo);
    EXPECT_FALSE(cp932::encodeAppend(QString::fromUtf16(u"a\u00E9b"), out, &missing));
    EXPECT_EQ(out, "head " + sjis::hyo + "ab");
    EXPECT_EQ(missing, QString::fromUtf16(u"\u00E9"));
    EXPECT_FALSE(cp932::encodeAppend(QString::fromUtf16(u"\u00E9"), out));
}

} // namespace
} // namespace kanameda
