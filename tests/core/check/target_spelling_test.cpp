#include "catalogue/cp932.h"
#include "pages/check/target_spelling.h"

#include "fixtures/printers.h"

#include <QHash>

#include <algorithm>

#include <gtest/gtest.h>

namespace kanameda::test {
namespace {

using check::spellingOf;

QByteArray spelt(const QByteArray &target)
{
    QByteArray buffer;
    return spellingOf(target, buffer).bytes.toByteArray();
}

// Every character that two-byte codes make: each of its codes spells it alike, and the spelling
// decodes to it.
TEST(TargetSpelling, EveryCodeOfACharacterIsSpeltAlike)
{
    QHash<QString, QByteArray> spellingOfText;
    int spelledTwice = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            const QByteArray code(pair, 2);
            const QString text = cp932::decode(code);
            if (text.size() != 1 || cp932::isUndecodableByte(text.at(0).unicode()))
                continue;
            const QByteArray spelling = spelt(code);
            ASSERT_EQ(cp932::decode(spelling), text) << std::hex << lead << " " << trail;
            const auto known = spellingOfText.constFind(text);
            if (known == spellingOfText.cend()) {
                spellingOfText.insert(text, spelling);
                continue;
            }
            EXPECT_EQ(*known, spelling) << std::hex << lead << " " << trail;
            ++spelledTwice;
        }
    }
    EXPECT_GT(spelledTwice, 300) << "the NEC and IBM rows";
}

// Two targets are spelt alike exactly when they decode to the same text; ASCII and targets without
// a second spelling are kept as they are, without a copy.
TEST(TargetSpelling, TargetsAreSpeltAlikeExactlyWhenTheyDecodeAlike)
{
    const QByteArray targets[] = {
        "/doc/a.txt",
        "/doc/A.txt",
        "/doc/\x87\x54.txt",           // Ⅰ, NEC row
        "/doc/\xFA\x4A.txt",           // Ⅰ, IBM row
        "/doc/\xFA\x40.txt",           // ⅰ, IBM row
        "/doc/\xEE\xEF.txt",           // ⅰ, NEC-selected IBM row
        "/\x81\xCA/\xEE\xF9/\xFA\x54", // ￢ three times
        "/\x81\xCA/\x81\xCA/\x81\xCA",
        "/\x82\xA0",         // あ
        "/\x83\x41",         // ア
        "/\xB1",             // ｱ, half-width
        "/\x81\x20\x87\x54", // a stray lead byte, then Ⅰ
        "/\x81\x20\xFA\x4A",
        "/\x81",        // a lead byte at the end
        "/\x80\xFD",    // bytes that decode to no character alone
        "\x87\x54\x87", // a code spelt anew, then a lone lead byte
        "\xFA\x4A\x87",
    };
    for (const QByteArray &a : targets) {
        for (const QByteArray &b : targets) {
            EXPECT_EQ(spelt(a) == spelt(b), cp932::decode(a) == cp932::decode(b))
                << a.toHex().toStdString() << " " << b.toHex().toStdString();
        }
    }
    for (const QByteArray &plain : {QByteArray("/doc/a.txt"), QByteArray("/\x82\xA0\xB1")}) {
        QByteArray buffer;
        EXPECT_EQ(spellingOf(plain, buffer).bytes.data(), plain.constData()) << "kept without a copy";
    }
}

TEST(TargetSpelling, SaysWhetherEveryByteDecodes)
{
    struct Case
    {
        QByteArray target;
        bool whole;
    };
    const Case cases[] = {
        {"/a.txt", true}, {"/\x82\xA0\xB1", true}, {"/\xFA\x4A", true},      {"/\x81\x20", false},
        {"/\x81", false}, {"/\x80", false},        {"/\xFA\x4A\xFF", false},
    };
    for (const Case &c : cases) {
        QByteArray buffer;
        const QString decoded = cp932::decode(c.target);
        const bool whole = std::none_of(decoded.begin(), decoded.end(),
                                        [](QChar ch) { return cp932::isUndecodableByte(ch.unicode()); });
        EXPECT_EQ(whole, c.whole) << c.target.toHex().toStdString();
        EXPECT_EQ(spellingOf(c.target, buffer).decodesWhole, c.whole) << c.target.toHex().toStdString();
    }
}

} // namespace
} // namespace kanameda::test
