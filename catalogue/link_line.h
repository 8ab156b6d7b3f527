#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kanameda {

// The link line of an entry block, "<A HREF=" + target + ">" + summary + "</A>", and every rule
// about it: which lines are link lines, how one is read and written, the display string
// "【target】summary" that the entry lists show, and the stricter reading of the index tree.
class LinkLine
{
public:
    LinkLine() = default;
    LinkLine(QString target, QString summary) : m_target(std::move(target)), m_summary(std::move(summary)) {}

    // "HREF", "href" or "Href" anywhere in the line. Other letter cases ("hRef") do not count.
    static bool isLinkLine(QStringView line);
    // The same test on a line's code page 932 bytes, without decoding them.
    static bool isLinkLine(QByteArrayView bytes);

    // The spellings of the link mark that text holds ("HREF", "href", "Href", each once, in that
    // order): a classification or remarks line holding one reads as one more link line.
    static QStringList linkMarks(QStringView text);

    // The standard reading. The target runs from the "=" after the link mark ("HREF", "href" or
    // "Href") to the first ">" after it; the summary from that ">" to the next "<". On a line
    // this program writes those are the "=" of "HREF=", the ">" ending the target and the "<" of
    // "</A>", so a summary holding "<" reads back cut there. Text before the link mark (a
    // hand-edited "<TR><TD>" in front) is passed over. A line without its marks still reads: no
    // "=" gives an empty target, no ">" or "<" runs the text to the end of the line.
    static LinkLine read(QStringView line);
    // The target of the standard reading in a line's code page 932 bytes, without decoding them:
    // cp932::decode() of it is read(cp932::decode(bytes)).target(). "=" and ">" are never the
    // second byte of a character, so the target is cut on the bytes alone.
    static QByteArrayView targetBytes(QByteArrayView bytes);
    // read(line).target(), as a view into line: for readers that compare many targets.
    static QStringView targetOf(QStringView line);

    const QString &target() const { return m_target; }
    const QString &summary() const { return m_summary; }

    // The line as this program writes it.
    QString text() const;

    // "【" + target + "】" + summary.
    QString displayString() const;
    // Where the target stands in displayString(): its first character there and its length.
    struct Span
    {
        qsizetype from = 0;
        qsizetype length = 0;
    };
    Span targetInDisplayString() const { return {displayTargetFrom, m_target.size()}; }
    // read(line).displayString(), made in one piece.
    static QString displayStringOf(QStringView line);
    // A display string taken apart: the target from its second character up to the character
    // before the first "】", the summary after it.
    static LinkLine fromDisplayString(QStringView display);

    // The characters that would make the written line read back as another target or summary:
    // ">" and "<" in the target, "<" in the summary (each once, in order of appearance).
    QString unreadableCharacters() const;

    // Whether writing read(line).text() in place of line keeps everything the line holds: the line
    // is a link in the standard shape, its tags in any letter case and nothing around them.
    static bool rewritesWithoutLoss(QStringView line);

    // Whether the code page 932 bytes of a line are exactly in the shape text() writes, so that
    // writing the line anew would give the same line. "<" and ">" are never the second byte of a
    // character, so this is decided on the bytes alone.
    static bool hasStandardShape(QByteArrayView bytes);

    // The index tree's reading. Only lines holding "<A HREF=" exactly count (treeOpening); the
    // target starts right after that opening.
    struct TreeReading
    {
        QStringView summary;       // after the first ">" up to the first "</A>"
        QStringView path;          // folder links: the target without "/f_index.htm"; else the target
        QStringView pendingTarget; // folder links: the target up to and including "f_index.htm"
        bool isFolder = false;     // the line holds "f_index.htm" after the opening
    };
    static constexpr QLatin1StringView treeOpening{"<A HREF="};
    static TreeReading readForTree(QStringView line);
    // The path the index tree gives the node of a link to target: readForTree(line).path for the
    // line text() writes for it (a folder link's target without "/f_index.htm", any other target
    // up to a ">" it holds). A view into target.
    static QStringView treePathOf(QStringView target);
    // readForTree() of each line of `lines` (as Snapshot::treeLinkLines() gives them, each ended by
    // a line feed), in order; the readings are views into `lines`.
    template <typename Visit> static void forEachTreeReading(QStringView lines, Visit visit)
    {
        while (!lines.isEmpty()) {
            const qsizetype end = lines.indexOf(u'\n');
            visit(readForTree(lines.first(end)));
            lines = lines.sliced(end + 1);
        }
    }

    friend bool operator==(const LinkLine &, const LinkLine &) = default;

private:
    static constexpr qsizetype displayTargetFrom = 1; // after the "【"

    QString m_target;
    QString m_summary;
};

} // namespace kanameda
