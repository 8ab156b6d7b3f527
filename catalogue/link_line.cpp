/*
 * Reads and writes the link line of an entry block in three forms: decoded text, undecoded code
 * page 932 bytes, and the bracketed display string. read, targetOf and displayStringOf all take
 * their spans from findSpans, which finds the link mark with linkMark and then the "=" and ">"
 * after it, so the three cut a line the same way. targetBytes repeats that search on raw bytes.
 * readForTree is a separate, stricter reading anchored on the exact "<A HREF=" and returns views
 * into the line, so the line must outlive the reading.
 */
#include "catalogue/link_line.h"

#include "catalogue/ascii_search.h"
#include "catalogue/cp932.h"

#include <QByteArrayView>

#include <algorithm>

namespace kanameda {

namespace {

const QChar openBracket(0x3010);  // 【
const QChar closeBracket(0x3011); // 】
constexpr QLatin1StringView opening("<A HREF=");
constexpr QLatin1StringView closing("</A>");
constexpr QLatin1StringView folderLinkName("f_index.htm");

// Where the first "HREF", "href" or "Href" begins; -1 when the line holds none.
qsizetype linkMark(QStringView line)
{
    const qsizetype n = line.size();
    // Stopping at i + 3 < n leaves four characters to compare. "Href" passes the second test with
    // c == 'H', while "hREF" fails both tests.
    for (qsizetype i = 0; i + 3 < n; ++i) {
        const char16_t c = line[i].unicode();
        if (c != u'H' && c != u'h')
            continue;
        const char16_t r = line[i + 1].unicode();
        const char16_t e = line[i + 2].unicode();
        const char16_t f = line[i + 3].unicode();
        if ((c == u'H' && r == u'R' && e == u'E' && f == u'F') || (r == u'r' && e == u'e' && f == u'f'))
            return i;
    }
    return -1;
}

// Where the standard reading finds the target and the summary in a line.
struct Spans
{
    qsizetype targetFrom = 0;
    qsizetype targetLength = 0;
    qsizetype summaryFrom = 0;
    qsizetype summaryLength = 0;
};

Spans findSpans(QStringView line)
{
    const qsizetype n = line.size();
    // When the line has no mark, linkMark's -1 is clamped to 0, so the search runs from the start
    // of the line.
    const qsizetype from = std::max<qsizetype>(0, linkMark(line));
    const qsizetype equals = line.indexOf(u'=', from);
    const qsizetype close = line.indexOf(u'>', equals < 0 ? from : equals + 1);
    Spans spans;
    if (equals >= 0) {
        spans.targetFrom = equals + 1;
        // For "<A HREF=a/b>sum</A>" the mark is at 3, "=" at 7 and ">" at 11, so the target is
        // "a/b" (from 8, length 3). The summary runs from 12 to the "<" at 15, giving "sum".
        spans.targetLength = (close < 0 ? n : close) - spans.targetFrom;
    }
    if (close >= 0) {
        qsizetype end = line.indexOf(u'<', close + 1);
        if (end < 0)
            end = n;
        spans.summaryFrom = close + 1;
        spans.summaryLength = end - spans.summaryFrom;
    }
    return spans;
}

// The index tree's path in `fromTarget` (a link line from its target on), where "f_index.htm"
// stands at folderName and the first ">" at close (-1 where either is missing): a folder link's
// target without its final "/" and "f_index.htm", any other up to the ">".
QStringView treePath(QStringView fromTarget, qsizetype folderName, qsizetype close)
{
    // folderName - 1 drops the "/" before "f_index.htm", so "dir/f_index.htm>x" gives "dir". The
    // max keeps the length from going negative when the name stands at 0.
    if (folderName >= 0)
        return fromTarget.first(std::max<qsizetype>(0, folderName - 1));
    return close < 0 ? fromTarget : fromTarget.first(close);
}

} // namespace

bool LinkLine::isLinkLine(QStringView line)
{
    return linkMark(line) >= 0;
}

QStringList LinkLine::linkMarks(QStringView text)
{
    QStringList marks;
    // Each spelling is tested on its own, so a text holding both "href" and "HREF" yields both.
    for (const QLatin1StringView mark :
         {QLatin1StringView("HREF"), QLatin1StringView("href"), QLatin1StringView("Href")}) {
        if (text.contains(mark))
            marks.append(mark);
    }
    return marks;
}

bool LinkLine::isLinkLine(QByteArrayView bytes)
{
    for (const char *mark : {"HREF", "href", "Href"}) {
        if (cp932::indexOfAscii(bytes, mark) >= 0)
            return true;
    }
    return false;
}

QByteArrayView LinkLine::targetBytes(QByteArrayView bytes)
{
    // While the bytes are ASCII each stands for itself: the mark mostly stands among them.
    const auto isMark = [&](qsizetype i) {
        const QByteArrayView at = bytes.sliced(i, 4);
        return at == "HREF" || at == "href" || at == "Href";
    };
    qsizetype from = -1;
    // The direct scan stops at the first byte of 0x80 or above, because after it a byte may be the
    // second byte of a character rather than itself.
    for (qsizetype i = 0; i + 3 < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80; ++i) {
        if (isMark(i)) {
            from = i;
            break;
        }
    }
    if (from < 0) {
        from = bytes.size();
        for (const char *mark : {"HREF", "href", "Href"}) {
            // The scan is narrowed to bytes.first(from) after each hit, so the earliest of the
            // three spellings wins.
            const qsizetype at = cp932::indexOfAscii(bytes.first(from), mark);
            if (at >= 0)
                from = at;
        }
        // With no mark anywhere, the search starts at 0, as findSpans does.
        if (from == bytes.size())
            from = 0;
    }
    const qsizetype equals = bytes.indexOf('=', from);
    if (equals < 0)
        return {};
    const qsizetype close = bytes.indexOf('>', equals + 1);
    return bytes.sliced(equals + 1, (close < 0 ? bytes.size() : close) - equals - 1);
}

LinkLine LinkLine::read(QStringView line)
{
    const Spans spans = findSpans(line);
    return {line.sliced(spans.targetFrom, spans.targetLength).toString(),
            line.sliced(spans.summaryFrom, spans.summaryLength).toString()};
}

QStringView LinkLine::targetOf(QStringView line)
{
    const Spans spans = findSpans(line);
    return line.sliced(spans.targetFrom, spans.targetLength);
}

QString LinkLine::text() const
{
    QString line;
    line.reserve(opening.size() + m_target.size() + 1 + m_summary.size() + closing.size());
    line.append(opening).append(m_target).append(u'>').append(m_summary).append(closing);
    return line;
}

QString LinkLine::displayString() const
{
    QString display;
    display.reserve(m_target.size() + m_summary.size() + 2);
    display.append(openBracket).append(m_target).append(closeBracket).append(m_summary);
    return display;
}

QString LinkLine::displayStringOf(QStringView line)
{
    const Spans spans = findSpans(line);
    // The size is exactly the two brackets plus the two spans, and the copies below fill every
    // character.
    QString display(spans.targetLength + spans.summaryLength + 2, Qt::Uninitialized);
    QChar *out = display.data();
    *out++ = openBracket;
    out = std::copy_n(line.data() + spans.targetFrom, spans.targetLength, out);
    *out++ = closeBracket;
    std::copy_n(line.data() + spans.summaryFrom, spans.summaryLength, out);
    return display;
}

LinkLine LinkLine::fromDisplayString(QStringView display)
{
    const qsizetype close = display.indexOf(closeBracket);
    // Without a "】", everything after the first character counts as the target.
    if (close < 0)
        return {display.mid(displayTargetFrom).toString(), QString()};
    return {display.mid(displayTargetFrom, close - displayTargetFrom).toString(),
            display.mid(close + 1).toString()};
}

QString LinkLine::unreadableCharacters() const
{
    QString found;
    const auto note = [&found](QChar c) {
        if (!found.contains(c))
            found += c;
    };
    for (const QChar c : m_target) {
        if (c == u'>' || c == u'<')
            note(c);
    }
    for (const QChar c : m_summary) {
        if (c == u'<')
            note(c);
    }
    return found;
}

bool LinkLine::rewritesWithoutLoss(QStringView line)
{
    const LinkLine parts = read(line);
    if (!parts.unreadableCharacters().isEmpty())
        return false;
    const qsizetype middle = parts.m_target.size() + 1 + parts.m_summary.size();
    // The length check comes first so that the slices below stay inside the line. Trailing text
    // fails here: "<A HREF=x>y</A> z" is 17 long against 15.
    if (line.size() != opening.size() + middle + closing.size())
        return false;
    if (!line.startsWith(opening, Qt::CaseInsensitive) || !line.endsWith(closing, Qt::CaseInsensitive))
        return false;
    const QStringView inner = line.sliced(opening.size(), middle);
    // Comparing both pieces catches text before the mark that read() passes over.
    return inner.first(parts.m_target.size()) == parts.m_target && inner[parts.m_target.size()] == u'>' &&
           inner.sliced(parts.m_target.size() + 1) == parts.m_summary;
}

bool LinkLine::hasStandardShape(QByteArrayView bytes)
{
    const QByteArrayView open = "<A HREF=";
    const QByteArrayView close = "</A>";
    // The line needs room for at least the ">" between opening and closing. With a ">" and no "<"
    // inside, read() splits the line just as text() joined it.
    if (bytes.size() < open.size() + 1 + close.size() || !bytes.startsWith(open) || !bytes.endsWith(close))
        return false;
    const QByteArrayView inner = bytes.sliced(open.size(), bytes.size() - open.size() - close.size());
    return inner.contains('>') && !inner.contains('<');
}

LinkLine::TreeReading LinkLine::readForTree(QStringView line)
{
    // Positions are taken from the "<A HREF=" that made it a link line, so a line written by this
    // program (which begins with it) reads exactly as intended, and a line that lacks ">" or
    // "</A>" still gives what it holds.
    const qsizetype at = line.startsWith(treeOpening) ? 0 : indexOfAscii(line, treeOpening, 0);
    // std::max turns a negative position into 0, so a line without the opening is read from its
    // ninth character.
    const qsizetype start = std::max<qsizetype>(0, at) + treeOpening.size();
    // A line shorter than the opening gives an empty reading.
    if (start > line.size())
        return {};
    const qsizetype folderName = indexOfAscii(line, folderLinkName, start);
    const qsizetype close = line.indexOf(u'>', start);
    const qsizetype end = indexOfAscii(line, closing, start);

    TreeReading reading;
    if (close >= 0) {
        const qsizetype from = close + 1;
        // The ">" found may be the one inside "</A>", as in "<A HREF=x</A>". Then end lies before
        // from, and the max gives an empty summary instead of a negative length.
        const qsizetype to = end < 0 ? line.size() : std::max(end, from);
        reading.summary = line.sliced(from, to - from);
    }
    // "</A>" holds a ">": where there is no ">" after the opening, there is no "</A>" either.
    reading.path = treePath(line.sliced(start), folderName < 0 ? -1 : folderName - start,
                            close < 0 ? -1 : close - start);
    if (folderName >= 0) {
        reading.isFolder = true;
        // Unlike path, pendingTarget keeps "/f_index.htm".
        reading.pendingTarget = line.sliced(start, folderName + folderLinkName.size() - start);
    }
    return reading;
}

QStringView LinkLine::treePathOf(QStringView target)
{
    // The positions are measured from the start of target, since there is no opening to skip.
    return treePath(target, indexOfAscii(target, folderLinkName, 0), target.indexOf(u'>'));
}

} // namespace kanameda
