#include "catalogue/management_file.h"

#include "catalogue/cp932.h"
#include "catalogue/file_replace.h"
#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <string.h>

namespace kanameda::management_file {

namespace {

const QChar openBracket(0x3010);
const QChar closeBracket(0x3011);

// A line of the file as a range of its bytes, without the line ending.
using LineSpan = FileLines::Span;

// Splits at LF; a CR just before the LF belongs to the ending. A last line without an ending
// counts as a line; an ending at the very end starts no further line.
QList<LineSpan> splitLines(QByteArrayView bytes)
{
    QList<LineSpan> lines;
    lines.reserve(bytes.size() / 24 + 1);
    const char *data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype begin = 0;
    while (begin < n) {
        const void *found = std::memchr(data + begin, '\n', static_cast<size_t>(n - begin));
        if (!found) {
            lines.append({begin, n - begin});
            break;
        }
        const qsizetype lf = static_cast<const char *>(found) - data;
        qsizetype end = lf;
        if (end > begin && data[end - 1] == '\r')
            --end;
        lines.append({begin, end - begin});
        begin = lf + 1;
    }
    return lines;
}

// The whole file, read in one go; nullopt when it cannot be read, with the reason in *error.
// Only an ordinary file is opened: opening a pipe of that name would wait for a writer.
std::optional<QByteArray> readFile(const QString &folder, QString *error = nullptr)
{
    const QString filePath = path(folder);
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile()) {
        if (error)
            *error = filePath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT));
        return std::nullopt;
    }
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = filePath + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    return bytes;
}

// Where the parse of a link line finds its target and summary (see parseLinkLine()).
struct LinkSpans
{
    qsizetype targetFrom = 0;
    qsizetype targetLength = 0;
    qsizetype summaryFrom = 0;
    qsizetype summaryLength = 0;
};

LinkSpans findLinkSpans(QStringView line)
{
    const qsizetype n = line.size();
    const qsizetype e = line.indexOf(QLatin1Char('=')); // -1 when missing: as if just before the line
    qsizetype g = line.indexOf(QLatin1Char('>'));
    if (g < 0)
        g = n; // as if just after the line
    qsizetype l = n > 1 ? line.indexOf(QLatin1Char('<'), 1) : -1;
    if (l < 0)
        l = n;
    LinkSpans spans;
    if (g > e) {
        spans.targetFrom = e + 1;
        spans.targetLength = g - e - 1;
    }
    if (g < n && l > g) {
        spans.summaryFrom = g + 1;
        spans.summaryLength = l - g - 1;
    }
    return spans;
}

QString displayOfLinkLine(QStringView line)
{
    const LinkSpans spans = findLinkSpans(line);
    QString display(spans.targetLength + spans.summaryLength + 2, Qt::Uninitialized);
    QChar *out = display.data();
    *out++ = openBracket;
    out = std::copy_n(line.data() + spans.targetFrom, spans.targetLength, out);
    *out++ = closeBracket;
    std::copy_n(line.data() + spans.summaryFrom, spans.summaryLength, out);
    return display;
}

qsizetype findBytes(QByteArrayView haystack, qsizetype from, const char *needle)
{
    const void *found = ::memmem(haystack.data() + from, static_cast<size_t>(haystack.size() - from), needle,
                                 std::strlen(needle));
    return found ? static_cast<const char *>(found) - haystack.data() : haystack.size();
}

// Calls f with the bytes (without ending) of every line that holds "REF" or "ref": all link lines
// and a few more. The letters are single bytes in code page 932, so no link line is missed; the
// caller tests each line again on its characters (the letters can also be second bytes). Lines
// without the letters are never looked at, which keeps reading large files cheap.
template <typename F> void forEachPossibleLinkLine(QByteArrayView bytes, F f)
{
    const char *data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    qsizetype upper = -1;
    qsizetype lower = -1;
    while (pos < n) {
        if (upper < pos)
            upper = findBytes(bytes, pos, "REF");
        if (lower < pos)
            lower = findBytes(bytes, pos, "ref");
        const qsizetype hit = std::min(upper, lower);
        if (hit >= n)
            break;
        const void *previousEnd = ::memrchr(data + pos, '\n', static_cast<size_t>(hit - pos));
        const qsizetype begin = previousEnd ? static_cast<const char *>(previousEnd) - data + 1 : pos;
        const void *ending = std::memchr(data + hit, '\n', static_cast<size_t>(n - hit));
        const qsizetype lf = ending ? static_cast<const char *>(ending) - data : n;
        qsizetype end = lf;
        if (ending && end > begin && data[end - 1] == '\r')
            --end;
        f(bytes.sliced(begin, end - begin));
        pos = lf + 1;
    }
}

struct Encoder
{
    QByteArray out;
    QString unencodable; // every character that cannot be written, each once
    QSet<char32_t> seen;

    void add(const TextLine &line)
    {
        if (line.hasSourceBytes())
            out += line.sourceBytes();
        else
            addText(line.text());
        out += "\r\n";
    }
    void add(const QString &text)
    {
        addText(text);
        out += "\r\n";
    }
    void addText(const QString &text)
    {
        QString missing;
        // A line break inside a text would split its line and shift every later line of the
        // block, so it cannot be written either.
        for (const QChar c : text) {
            if ((c == QLatin1Char('\n') || c == QLatin1Char('\r')) && !missing.contains(c))
                missing += c;
        }
        if (cp932::encodeAppend(text, out, &missing) && missing.isEmpty())
            return;
        // Merged by character; a lone surrogate (an escaped byte) counts as a character of its own.
        for (qsizetype i = 0; i < missing.size(); ++i) {
            const qsizetype length =
                missing[i].isHighSurrogate() && i + 1 < missing.size() && missing[i + 1].isLowSurrogate() ? 2
                                                                                                          : 1;
            const char32_t key =
                length == 2 ? QChar::surrogateToUcs4(missing[i], missing[i + 1]) : missing[i].unicode();
            if (!seen.contains(key)) {
                seen.insert(key);
                unencodable += QStringView(missing).sliced(i, length);
            }
            i += length - 1;
        }
    }
    void addBlocks(const QList<EntryBlock> &blocks)
    {
        for (const EntryBlock &block : blocks) {
            out += "<TR><TD>\r\n";
            add(block.linkLine);
            out += "</TD><TD>\r\n";
            add(block.classification);
            out += "</TD><TD>\r\n";
            add(block.remarks);
            out += "</TD></TR>\r\n";
        }
    }
};

WriteResult replace(const QString &folder, const QByteArray &bytes)
{
    return file_replace::replaceThroughScratch(folder, fileName, scratchFileName, bytes);
}

} // namespace

QStringList headerLines(HeaderForm form)
{
    if (form == HeaderForm::TwoLines)
        return {QStringLiteral("<HTML>"), QStringLiteral("<TABLE BORDER>")};
    return {QStringLiteral("<!--"), QStringLiteral("ritsuboe"), QStringLiteral("-->"),
            QStringLiteral("<HTML>"), QStringLiteral("<TABLE BORDER>")};
}

QString path(const QString &folder)
{
    return paths::join(folder, fileName);
}

QString scratchPath(const QString &folder)
{
    return paths::join(folder, scratchFileName);
}

bool exists(const QString &folder)
{
    return folder_listing::holdsFile(folder, fileName);
}

WriteResult createEmpty(const QString &folder)
{
    return file_replace::createEmptyFile(folder, fileName);
}

QString formatLinkLine(const QString &target, const QString &summary)
{
    return QStringLiteral("<A HREF=") + target + QLatin1Char('>') + summary + QStringLiteral("</A>");
}

bool isLinkLine(QStringView line)
{
    return line.contains(QLatin1String("HREF")) || line.contains(QLatin1String("href")) ||
           line.contains(QLatin1String("Href"));
}

LinkParts parseLinkLine(QStringView line)
{
    const LinkSpans spans = findLinkSpans(line);
    return {line.sliced(spans.targetFrom, spans.targetLength).toString(),
            line.sliced(spans.summaryFrom, spans.summaryLength).toString()};
}

QString displayString(const QString &target, const QString &summary)
{
    QString display;
    display.reserve(target.size() + summary.size() + 2);
    display += openBracket;
    display += target;
    display += closeBracket;
    display += summary;
    return display;
}

LinkParts splitDisplayString(const QString &display)
{
    const qsizetype close = display.indexOf(closeBracket);
    if (close < 0)
        return {display.mid(1), QString()};
    return {display.mid(1, close - 1), display.mid(close + 1)};
}

std::optional<QByteArray> readBytes(const QString &folder)
{
    return readFile(folder);
}

FileLines::FileLines(QByteArray bytes) : m_bytes(std::move(bytes)), m_lines(splitLines(m_bytes)) {}

QByteArrayView FileLines::bytes(qsizetype i) const
{
    return i < count() ? QByteArrayView(m_bytes).sliced(m_lines[i].begin, m_lines[i].length)
                       : QByteArrayView();
}

QString FileLines::text(qsizetype i) const
{
    return cp932::decode(bytes(i));
}

TextLine FileLines::line(qsizetype i) const
{
    return i < count() ? TextLine::fromBytes(bytes(i).toByteArray()) : TextLine();
}

QList<qsizetype> FileLines::possibleLinkLines() const
{
    QList<qsizetype> found;
    qsizetype i = 0;
    forEachPossibleLinkLine(m_bytes, [&](QByteArrayView line) {
        const qsizetype begin = line.data() - m_bytes.constData();
        while (m_lines[i].begin < begin)
            ++i;
        found.append(i);
    });
    return found;
}

QList<qsizetype> FileLines::linkLines() const
{
    QList<qsizetype> found;
    for (const qsizetype i : possibleLinkLines()) {
        if (isLinkLine(text(i)))
            found.append(i);
    }
    return found;
}

EntryBlock FileLines::tolerantBlock(qsizetype i, qsizetype *next) const
{
    // The separators are plain ASCII, so comparing bytes is comparing texts.
    const QByteArrayView separator = "</TD><TD>";
    const QByteArrayView blockEnd = "</TD></TR>";
    EntryBlock entry;
    entry.linkLine = line(i);
    qsizetype at = i + 2;
    if (at < count() && bytes(at) == separator) {
        ++at; // no classification line: this was the second separator
    } else {
        entry.classification = line(at);
        at += 2; // the classification, then the second separator
    }
    if (at < count() && bytes(at) != blockEnd)
        entry.remarks = line(at);
    if (next)
        *next = at + 1;
    return entry;
}

std::optional<QList<TextLine>> readLines(const QString &folder)
{
    std::optional<QByteArray> bytes = readFile(folder);
    if (!bytes)
        return std::nullopt;
    const FileLines file(std::move(*bytes));
    QList<TextLine> lines;
    lines.reserve(file.count());
    for (qsizetype i = 0; i < file.count(); ++i)
        lines.append(file.line(i));
    return lines;
}

std::optional<QStringList> readDisplayStrings(const QString &folder)
{
    std::optional<QByteArray> bytes = readFile(folder);
    if (!bytes)
        return std::nullopt;
    QStringList displays;
    QString line;
    forEachPossibleLinkLine(*bytes, [&](QByteArrayView lineBytes) {
        cp932::decodeInto(lineBytes, line);
        if (isLinkLine(line))
            displays.append(displayOfLinkLine(line));
    });
    return displays;
}

std::optional<FixedEntries> readFixedEntries(const QString &folder)
{
    std::optional<QByteArray> bytes = readFile(folder);
    if (!bytes)
        return std::nullopt;
    const FileLines file(std::move(*bytes));
    FixedEntries entries;
    qsizetype next = 0; // lines before this one belong to a block already read
    for (const qsizetype i : file.possibleLinkLines()) {
        if (i < next)
            continue;
        const QString line = file.text(i);
        if (!isLinkLine(line))
            continue;
        entries.displayStrings.append(displayOfLinkLine(line));
        entries.classifications.append(file.text(i + 2));
        entries.remarks.append(file.text(i + 4));
        next = i + 5;
    }
    return entries;
}

std::optional<FixedBlocks> readFixedBlocks(const QString &folder)
{
    std::optional<QByteArray> bytes = readFile(folder);
    if (!bytes)
        return std::nullopt;
    FixedBlocks read;
    read.fileBytes = *bytes;
    const FileLines file(std::move(*bytes));
    qsizetype next = 0; // lines before this one belong to a block already read
    for (const qsizetype i : file.possibleLinkLines()) {
        if (i < next)
            continue;
        TextLine link = file.line(i);
        if (!isLinkLine(link.text()))
            continue;
        TextLine classification = file.line(i + 2);
        TextLine remarks = file.line(i + 4);
        read.entries.displayStrings.append(displayOfLinkLine(link.text()));
        read.entries.classifications.append(classification.text());
        read.entries.remarks.append(remarks.text());
        read.blocks.append({std::move(link), std::move(classification), std::move(remarks)});
        next = i + 5;
    }
    return read;
}

std::optional<QList<EntryBlock>> readTolerantEntries(const QString &folder)
{
    std::optional<QByteArray> bytes = readFile(folder);
    if (!bytes)
        return std::nullopt;
    const FileLines file(std::move(*bytes));
    const QList<qsizetype> candidates = file.possibleLinkLines();
    QList<EntryBlock> entries;
    entries.reserve(candidates.size());
    qsizetype next = 0; // lines before this one belong to a block already read
    for (const qsizetype i : candidates) {
        if (i < next || !isLinkLine(file.text(i)))
            continue;
        entries.append(file.tolerantBlock(i, &next));
    }
    return entries;
}

std::optional<QByteArray> encodeFile(HeaderForm header, const QList<EntryBlock> &blocks, QString *unencodable)
{
    Encoder encoder;
    encoder.out.reserve(blocks.size() * 160 + 128);
    for (const QString &line : headerLines(header))
        encoder.add(line);
    encoder.addBlocks(blocks);
    encoder.add(closingLine);
    if (!encoder.unencodable.isEmpty()) {
        if (unencodable)
            *unencodable = encoder.unencodable;
        return std::nullopt;
    }
    return encoder.out;
}

WriteResult append(const QString &folder, const QList<EntryBlock> &blocks)
{
    if (!exists(folder))
        return WriteResult::failure(WriteResult::Status::NoManagementFile);

    // The new lines are encoded before anything is read or written, so a text that cannot be
    // written stops the append with nothing changed.
    Encoder added;
    added.addBlocks(blocks);
    added.add(closingLine);
    if (!added.unencodable.isEmpty())
        return WriteResult::cannotEncode(added.unencodable);

    QString error;
    std::optional<QByteArray> old = readFile(folder, &error);
    if (!old)
        return WriteResult::failure(WriteResult::Status::IoError, error);

    QByteArray content;
    if (old->isEmpty()) {
        Encoder header;
        for (const QString &line : headerLines(HeaderForm::FiveLines))
            header.add(line);
        content = header.out + added.out;
    } else {
        // Every line but the last, byte for byte; only line endings become CR LF.
        const QList<LineSpan> lines = splitLines(*old);
        const qsizetype kept = lines.size() - 1;
        content.reserve(old->size() + added.out.size());
        bool allCrLf = true;
        for (qsizetype i = 0; i < kept && allCrLf; ++i) {
            const qsizetype end = lines[i].begin + lines[i].length;
            allCrLf = end + 1 < old->size() && old->at(end) == '\r';
        }
        if (allCrLf) {
            content.append(old->constData(), kept > 0 ? lines[kept].begin : 0);
        } else {
            for (qsizetype i = 0; i < kept; ++i) {
                content.append(old->constData() + lines[i].begin, lines[i].length);
                content.append("\r\n");
            }
        }
        content += added.out;
    }
    return replace(folder, content);
}

WriteResult rewrite(const QString &folder, HeaderForm header, const QList<EntryBlock> &blocks)
{
    QString unencodable;
    const std::optional<QByteArray> bytes = encodeFile(header, blocks, &unencodable);
    if (!bytes)
        return WriteResult::cannotEncode(unencodable);
    return replace(folder, *bytes);
}

WriteResult makeEmpty(const QString &folder)
{
    // The scratch copy keeps what the emptying rewrite wrote: the header and the closing line.
    const QByteArray emptyTable = *encodeFile(HeaderForm::FiveLines, {});
    return file_replace::replaceThroughScratch(folder, fileName, scratchFileName, emptyTable, QByteArray());
}

} // namespace kanameda::management_file
