#include "catalogue/link_line.h"

#include "catalogue/cp932.h"
#include "fixtures/fixtures.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace kanameda {
namespace {

using namespace kanameda::test;

TEST(LinkLine, TestRecognisesOnlyThreeSpellings)
{
    EXPECT_TRUE(LinkLine::isLinkLine(u"<A HREF=/a>b</A>"));
    EXPECT_TRUE(LinkLine::isLinkLine(u"<a href=/a>b</a>"));
    EXPECT_TRUE(LinkLine::isLinkLine(u"<a Href=/a>b</a>"));
    EXPECT_TRUE(LinkLine::isLinkLine(u"a remark about href"));
    EXPECT_FALSE(LinkLine::isLinkLine(u"<a hRef=/a>b</a>"));
    EXPECT_FALSE(LinkLine::isLinkLine(u"<a HReF=/a>b</a>"));
    EXPECT_FALSE(LinkLine::isLinkLine(u"</TD><TD>"));
    EXPECT_FALSE(LinkLine::isLinkLine(u"HRE"));
}

TEST(LinkLine, TheTestOnBytesAgreesWithTheTestOnCharacters)
{
    const QByteArray lines[] = {
        "<A HREF=/a>b</A>",
        "\x83HREF",    // "H" is the second byte of a katakana: no link
        "\x85HREF",    // 85 48 is no character: 85 stands alone and "HREF" is text
        "\x83\x48REF", // the same as the first, spelt as bytes
        "x\x81",
        "\x81href",    // 81 68 is no character either
        "Hre\x81\x66", // "f" only as a second byte
        "",
    };
    for (const QByteArray &line : lines)
        EXPECT_EQ(LinkLine::isLinkLine(QByteArrayView(line)), LinkLine::isLinkLine(cp932::decode(line)))
            << line.toHex().toStdString();

    // Random lines made of the letters, lead bytes and odd bytes that matter.
    const char alphabet[] = {'H',    'R',    'E',    'F',    'h',    'r',    'e',    'f',    '\x81',
                             '\x83', '\x85', '\x9f', '\xe0', '\xfc', '\x40', '\x80', '\xa0', ' '};
    QRandomGenerator random(11);
    for (int i = 0; i < 20000; ++i) {
        QByteArray line;
        for (int n = random.bounded(12); n > 0; --n)
            line += alphabet[random.bounded(int(sizeof alphabet))];
        ASSERT_EQ(LinkLine::isLinkLine(QByteArrayView(line)), LinkLine::isLinkLine(cp932::decode(line)))
            << line.toHex().toStdString();
    }
}

TEST(LinkLine, ReadsTargetAndSummaryFromTheLinkMark)
{
    struct Case
    {
        QString line;
        QString target;
        QString summary;
    };
    const Case cases[] = {
        {LinkLine("/work/projA/f_index.htm", u(u"設計資料")).text(), "/work/projA/f_index.htm",
         u(u"設計資料")},
        {"<A HREF=/my docs/a.txt>space</A>", "/my docs/a.txt", "space"},
        {"<A HREF=/a.txt>a<b</A>", "/a.txt", "a"}, // a summary holding "<" reads back cut there
        {"<A HREF=/a.txt></A>", "/a.txt", ""},
        {"<A HREF=/a.txt>a>b</A>", "/a.txt", "a>b"},
        {u(u"<a href=/表/x.txt>表</a>"), u(u"/表/x.txt"), u(u"表")},
        // Text before the link mark is passed over.
        {"<TR><TD><A HREF=/d/8.txt>eight</A>", "/d/8.txt", "eight"},
        {"<A TARGET=_blank HREF=/a.txt>a</A>", "/a.txt", "a"},
        {"<A HREF=/a<b.txt>s</A>", "/a<b.txt", "s"},
        // Malformed lines still give texts.
        {"HREF /a.txt>sum</A>", "", "sum"},              // no "=": no target
        {"<A HREF=/a.txt", "/a.txt", ""},                // no ">": to the line's end
        {"<A HREF=/a.txt>summary", "/a.txt", "summary"}, // no later "<": to the line's end
        {"x>y HREF=z", "z", ""},
        {"href", "", ""},
    };
    for (const Case &c : cases) {
        const LinkLine link = LinkLine::read(c.line);
        EXPECT_EQ(link.target(), c.target) << c.line.toStdString();
        EXPECT_EQ(link.summary(), c.summary) << c.line.toStdString();
        EXPECT_EQ(LinkLine::displayStringOf(c.line), link.displayString()) << c.line.toStdString();
    }
}

TEST(LinkLine, DisplayStringAndBack)
{
    EXPECT_EQ(LinkLine("/work/projA/f_index.htm", u(u"設計資料")).displayString(),
              u(u"【/work/projA/f_index.htm】設計資料"));
    EXPECT_EQ(LinkLine("/a.txt", "").displayString(), u(u"【/a.txt】"));
    EXPECT_EQ(LinkLine::fromDisplayString(u(u"【/a】b】c")), LinkLine("/a", u(u"b】c")));
    EXPECT_EQ(LinkLine::fromDisplayString(u(u"【/a.txt】")), LinkLine("/a.txt", ""));

    // The target's place is known from the link, not searched for: a target may hold "】" itself.
    for (const LinkLine &link :
         {LinkLine("/a.txt", "a"), LinkLine("", "none"), LinkLine(u(u"/x】y.txt"), "b"),
          LinkLine(u(u"/資料/計画.txt"), u(u"【計画】"))}) {
        const LinkLine::Span target = link.targetInDisplayString();
        EXPECT_EQ(link.displayString().sliced(target.from, target.length), link.target())
            << link.target().toStdString();
    }
}

TEST(LinkLine, NamesTheCharactersThatWouldNotReadBack)
{
    const struct
    {
        LinkLine link;
        QString unreadable;
    } cases[] = {
        {LinkLine("/src/a.txt", "a.txt"), ""},
        {LinkLine("/src/a>b.txt", "a>b.txt"), ">"}, // ">" in a summary reads back whole
        {LinkLine("/src/a<b>c.txt", "x"), "<>"},
        {LinkLine("/src/a.txt", "a<b"), "<"},
        {LinkLine(u(u"/src/【a】.txt"), "x"), ""}, // reads back; only display strings are cut there
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.link.unreadableCharacters(), c.unreadable) << c.link.text().toStdString();
        // What has none of them reads back as written.
        if (c.unreadable.isEmpty()) {
            EXPECT_EQ(LinkLine::read(c.link.text()), c.link);
        }
    }
}

TEST(LinkLine, TellsTheLinesThatCanBeWrittenAnewWithoutLoss)
{
    const struct
    {
        QByteArray bytes;
        bool standardShape;
        bool rewritesWithoutLoss;
    } cases[] = {
        {"<A HREF=/a.txt>a</A>", true, true},
        {"<A HREF=/a.txt></A>", true, true},
        {"<a href=/a.txt>a</a>", false, true},
        {"<A Href=/a.txt>a</a>", false, true},
        {"<TR><TD><A HREF=/d/8.txt>eight</A>", false, false},
        {"<A HREF=/a.txt>a<b</A>", false, false},
        {"<A HREF=/a.txt>a</A> ", false, false},
        {"<A HREF=/a.txt", false, false},
        {"<A HREF=/a<b.txt>s</A>", false, false},
        {"x HREF=/a.txt>a</A>", false, false},
        // The second byte of 表 is "\", never "<" or ">": bytes tell the shape.
        {"<A HREF=/" + sjis::hyo + ">" + sjis::hyo + "</A>", true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LinkLine::hasStandardShape(c.bytes), c.standardShape) << c.bytes.toStdString();
        const QString line = QString::fromLatin1(c.bytes);
        if (!c.bytes.contains(sjis::hyo)) {
            EXPECT_EQ(LinkLine::rewritesWithoutLoss(line), c.rewritesWithoutLoss) << c.bytes.toStdString();
        }
    }
}

TEST(LinkLine, TreeReadingStartsAtTheExactOpening)
{
    const LinkLine::TreeReading folder = LinkLine::readForTree(u"<A HREF=/work/projA/f_index.htm>設計</A>");
    EXPECT_TRUE(folder.isFolder);
    EXPECT_EQ(folder.summary, u"設計");
    EXPECT_EQ(folder.path, u"/work/projA");
    EXPECT_EQ(folder.pendingTarget, u"/work/projA/f_index.htm");

    const LinkLine::TreeReading document = LinkLine::readForTree(u"<TR><TD><A HREF=/d/8.txt>eight</A>");
    EXPECT_FALSE(document.isFolder);
    EXPECT_EQ(document.summary, u"eight");
    EXPECT_EQ(document.path, u"/d/8.txt");
}

TEST(LinkLine, TheTreePathOfATargetIsThatOfItsWrittenLine)
{
    struct Case
    {
        const char16_t *target;
        const char16_t *path;
    };
    const Case cases[] = {
        {u"/work/projA/f_index.htm", u"/work/projA"},
        {u"/work/projA/f_index.htm#top", u"/work/projA"},
        {u"/d/8.txt", u"/d/8.txt"},
        {u"f_index.htm", u""},
        {u"/a>b.txt", u"/a"},
        {u"", u""},
    };
    for (const Case &c : cases) {
        const QString target = u(c.target);
        EXPECT_EQ(LinkLine::treePathOf(target), u(c.path)) << target.toStdString();
        EXPECT_EQ(LinkLine::treePathOf(target), LinkLine::readForTree(LinkLine(target, "s").text()).path)
            << target.toStdString();
    }
}

} // namespace
} // namespace kanameda
