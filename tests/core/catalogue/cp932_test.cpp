#include "catalogue/cp932.h"
#include "fixtures/fixtures.h"
#include "fixtures/printers.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <iconv.h>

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

// Over every character: the only ones written as bytes that read back as another character are
// the yen sign and the overline (written as "\\" and "~") and the seven input-method marks.
TEST(Cp932Encode, NamesExactlyTheCharactersThatReadBackAsOthers)
{
    QString every;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF)
            every += QChar(char16_t(c));
    }
    EXPECT_EQ(cp932::charactersReadBackAsOthers(every),
              u(u"\u00A2\u00A3\u00A5\u00AC\u2014\u2016\u203E\u2212\u301C"));
    EXPECT_EQ(cp932::encode(u(u"\u00A5\u203E")).bytes, QByteArray("\\~"));
    EXPECT_EQ(cp932::charactersReadBackAsOthers(u(u"a\u301Cb\u301C\\~\uFF5E")), u(u"\u301C"));
    // Escaped bytes are written back raw and read back as the same escapes.
    EXPECT_TRUE(cp932::charactersReadBackAsOthers(cp932::decode("\x80\xa0\xfd")).isEmpty());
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

namespace kanameda {
namespace {

using namespace kanameda::test;

// Code page 932 read the plain way, a byte at a time, asking iconv about each character: a byte
// below 80 is ASCII; a lead byte and the next byte are one character when iconv reads them as one;
// any other byte is read alone, and kept as U+DC00 + byte when iconv cannot read it alone.
QString referenceDecode(const QByteArray &bytes)
{
    struct Converter
    {
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        ~Converter() { iconv_close(cd); }
        int read(const char *bytes, size_t length) const
        {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char *in = const_cast<char *>(bytes);
            char16_t out[4];
            char *o = reinterpret_cast<char *>(out);
            size_t outLeft = sizeof out;
            if (iconv(cd, &in, &length, &o, &outLeft) == static_cast<size_t>(-1) || length != 0 ||
                outLeft != sizeof out - sizeof(char16_t))
                return -1;
            return out[0];
        }
    };
    static const Converter converter;

    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text += QChar(b);
            ++i;
            continue;
        }
        if (cp932::isLeadByte(b) && i + 1 < bytes.size()) {
            if (const int c = converter.read(bytes.constData() + i, 2); c >= 0) {
                text += QChar(c);
                i += 2;
                continue;
            }
        }
        const int c = converter.read(bytes.constData() + i, 1);
        text += QChar(c >= 0 ? c : 0xDC00 + b);
        ++i;
    }
    return text;
}

// Both ways of decoding, the second into a text that held something longer.
void expectLikeReference(const QByteArray &bytes)
{
    const QString expected = referenceDecode(bytes);
    ASSERT_EQ(cp932::decode(bytes), expected) << bytes.toHex(' ').constData();
    QString reused(bytes.size() + 40, QLatin1Char('x'));
    cp932::decodeInto(bytes, reused);
    ASSERT_EQ(reused, expected) << bytes.toHex(' ').constData();
}

TEST(Cp932Decode, AsciiRunsOfEveryLengthEndLikeAPlainReading)
{
    // ASCII is widened in blocks: every run length around the block sizes, at a few starting
    // points, ending in each kind of non-ASCII byte, at the end of the input and before more ASCII.
    // The run holds 00 and 7F, the ends of ASCII.
    const QByteArray starts[] = {
        QByteArray(), sjis::sekkei, "\xb1",
        "\x95", // a lead byte that takes the run's first byte as its second
    };
    const QByteArray ends[] = {
        QByteArray(), // the run reaches the end of the input (or the input is empty)
        sjis::hyo,    // a pair whose second byte is ASCII "\"
        "\x95",       // a lead byte, at the very end when nothing follows
        "\x85\x40",   // an unassigned pair: the lead byte alone, then "@"
        "\x81\x7f",   // 7F is no second byte
        "\x95\r\n",   // a lead byte before a line ending
        "\xb1\xdf",   // half-width katakana
        "\x80\xa0\xfd\xff",
        "\x81\x81\x40", // a lead byte as the second byte of a pair
    };
    const QByteArray pattern("A\x7f\x00~\\\r\n z", 9);
    for (const QByteArray &start : starts) {
        for (int length = 0; length <= 40; ++length) {
            QByteArray run;
            for (int k = 0; k < length; ++k)
                run += pattern[k % pattern.size()];
            for (const QByteArray &end : ends) {
                expectLikeReference(start + run + end);
                expectLikeReference(start + run + end + run);
            }
        }
    }
}

TEST(Cp932Decode, EveryByteValueReadsLikeAPlainReading)
{
    QByteArray ascending;
    QByteArray descending;
    QByteArray doubled;
    for (int b = 0; b < 256; ++b) {
        ascending += char(b);
        descending += char(255 - b);
        doubled += QByteArray(2, char(b));
    }
    for (const QByteArray &bytes : {ascending, descending, doubled})
        expectLikeReference(bytes);
}

TEST(Cp932Decode, RandomMixesReadLikeAPlainReading)
{
    // ASCII runs of any length among pairs, lead bytes, katakana and stray bytes.
    const QByteArray pieces[] = {sjis::hyo,  sjis::sekkei, sjis::necCircled1,
                                 "\xfa\x54", "\x95",       "\x85\x40",
                                 "\x81\x7f", "\xb1",       "\x80",
                                 "\xfc",     "\r\n"};
    QRandomGenerator random(9320);
    for (int run = 0; run < 3000; ++run) {
        QByteArray bytes;
        const int count = random.bounded(1, 16);
        for (int i = 0; i < count; ++i) {
            if (random.bounded(2) == 0)
                bytes += QByteArray(random.bounded(1, 40), char(random.bounded(0x20, 0x7f)));
            else
                bytes += pieces[random.bounded(int(std::size(pieces)))];
        }
        expectLikeReference(bytes);
    }
}

TEST(Cp932, DecodeIntoLeavesACopyOfTheOldTextAlone)
{
    QString text = cp932::decode(sjis::sekkei + "0123456789abcdef0123456789");
    const QString copy = text;
    cp932::decodeInto(sjis::hyo + "x", text);
    EXPECT_EQ(text, u(u"表x"));
    EXPECT_EQ(copy, u(u"設計0123456789abcdef0123456789"));
}

} // namespace
} // namespace kanameda
