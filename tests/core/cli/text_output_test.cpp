#include "cli/record_writer.h"
#include "cli/text_output.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

namespace kanameda::cli {
namespace {

using test::u;

QByteArray written(const QString &text, Escaping escaping, bool *showedUndecodable = nullptr)
{
    CapturedBytes bytes;
    {
        TextOutput out(bytes);
        out.write(text, escaping);
        if (showedUndecodable)
            *showedUndecodable = out.showedUndecodableBytes();
    }
    return bytes.bytes();
}

TEST(TextOutput, EscapesFieldsAndJsonStrings)
{
    struct Case
    {
        QString text;
        QByteArray field;
        QByteArray json;
    };
    const QList<Case> cases = {
        {"plain", "plain", "plain"},
        {"a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e", "a\\tb\\nc\\rd\\\\e"},
        {"\"quoted\" /", "\"quoted\" /", "\\\"quoted\\\" /"},
        {QString(QChar(1)) + "\b\f" + QChar(0x1F) + QChar(0x7F), "\x01\b\f\x1f\x7f",
         "\\u0001\\b\\f\\u001f\x7f"},
        {u(u"表¢€"), "\xe8\xa1\xa8\xc2\xa2\xe2\x82\xac", "\xe8\xa1\xa8\xc2\xa2\xe2\x82\xac"},
        {QString::fromUtf8("\xf0\xa0\xae\x9f"), "\xf0\xa0\xae\x9f", "\xf0\xa0\xae\x9f"}, // a surrogate pair
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(written(c.text, Escaping::Field), c.field);
        EXPECT_EQ(written(c.text, Escaping::JsonString), c.json);
    }
    EXPECT_EQ(written("a\tb\\", Escaping::None), "a\tb\\");
}

// A byte that is no character is written so that it can be had again where the output can hold
// it (\xNN in a field, the byte in a path), and as the replacement character in a JSON string;
// any other lone surrogate is the replacement character everywhere.
TEST(TextOutput, ShowsBytesThatAreNotCodePage932SoThatTheyCanBeHadAgain)
{
    const QByteArray replacement = "\xef\xbf\xbd";
    const QString bytes = QString("a") + QChar(0xDC80) + "\\" + QChar(0xDCFF);
    struct Case
    {
        QString text;
        Escaping escaping;
        QByteArray bytes;
        bool undecodable; // shown as the replacement character
    };
    const QList<Case> cases = {
        {bytes, Escaping::Field, "a\\x80\\\\\\xff", false},
        {bytes, Escaping::RawBytes, "a\x80\\\xff", false},
        {bytes, Escaping::JsonString, "a" + replacement + "\\\\" + replacement, true},
        {bytes, Escaping::None, "a" + replacement + "\\" + replacement, true},
        {QString(QChar(0xD800)) + "x", Escaping::Field, replacement + "x", false}, // a lone high surrogate
        {QString(QChar(0xDC7F)), Escaping::RawBytes, replacement, false}, // a low surrogate no decoder makes
        {"fine", Escaping::Field, "fine", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        bool undecodable = false;
        EXPECT_EQ(written(c.text, c.escaping, &undecodable), c.bytes);
        EXPECT_EQ(undecodable, c.undecodable);
    }
    EXPECT_EQ(cli::bytesOf(bytes), "a\x80\\\xff");
    EXPECT_TRUE(cli::holdsRawBytes(bytes));
    EXPECT_FALSE(cli::holdsRawBytes(u(u"表")));
}

TEST(TextOutput, StreamsTextsLongerThanItsBufferWithoutSplittingACharacter)
{
    // Slices of the buffer end anywhere: a surrogate pair and escapes straddle some of them.
    QString text;
    QByteArray expected;
    for (int i = 0; i < 40000; ++i) {
        text += QString::fromUtf8("\xf0\xa0\xae\x9f") + "\t" + QChar(0x3042);
        expected += "\xf0\xa0\xae\x9f\\t\xe3\x81\x82";
    }
    EXPECT_EQ(written(text, Escaping::Field), expected);
    EXPECT_EQ(written(QString(200000, 'a'), Escaping::None), QByteArray(200000, 'a'));
}

TEST(RecordWriter, WritesLinesOrOneJsonArray)
{
    struct Case
    {
        Format format;
        int records;
        QByteArray out;
    };
    const QList<Case> cases = {
        {Format::Lines, 0, ""},
        {Format::Lines, 2, "0\t\tx\n1\t\tx\n"},
        {Format::Json, 0, "[]\n"},
        {Format::Json, 1, "[\n{\"a\":\"0\",\"b\":\"\",\"c\":\"x\"}\n]\n"},
        {Format::Json, 2,
         "[\n{\"a\":\"0\",\"b\":\"\",\"c\":\"x\"},\n{\"a\":\"1\",\"b\":\"\",\"c\":\"x\"}\n]\n"},
    };
    for (const Case &c : cases) {
        CapturedBytes bytes;
        {
            TextOutput out(bytes);
            RecordWriter records(out, c.format, {"a", "b", "c"});
            for (int i = 0; i < c.records; ++i)
                records.add({QString::number(i), QString(), u"x"});
            records.finish();
            EXPECT_EQ(records.count(), c.records);
        }
        EXPECT_EQ(bytes.bytes(), c.out);
    }
}

} // namespace
} // namespace kanameda::cli
