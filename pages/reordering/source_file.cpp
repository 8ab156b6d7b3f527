#include "pages/reordering/source_file.h"

#include "catalogue/cp932.h"

#include <QFile>

#include <cstring>

namespace kanameda::reordering {

namespace mf = management_file;

namespace {

// Every code page 932 character below 0x80 is that single byte, so a line whose bytes are exactly
// these reads exactly as this text, and a line naming a link holds one of these byte sequences.
constexpr QByteArrayView separatorBytes("</TD><TD>");
constexpr QByteArrayView blockEndBytes("</TD></TR>");
constexpr QByteArrayView linkMarks[] = {"HREF", "href", "Href"};

bool mayNameALink(QByteArrayView bytes)
{
    for (QByteArrayView mark : linkMarks) {
        if (bytes.indexOf(mark) >= 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<SourceFile> SourceFile::read(const QString &folder)
{
    QFile file(mf::path(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return fromBytes(std::move(bytes));
}

SourceFile SourceFile::fromBytes(QByteArray bytes)
{
    SourceFile source;
    source.m_bytes = std::move(bytes);
    const char *data = source.m_bytes.constData();
    const qsizetype size = source.m_bytes.size();
    source.m_lines.reserve(size / 16 + 1);
    qsizetype begin = 0;
    while (begin < size) {
        const void *found = std::memchr(data + begin, '\n', size_t(size - begin));
        const qsizetype lineFeed = found ? static_cast<const char *>(found) - data : size;
        qsizetype end = lineFeed;
        if (found && end > begin && data[end - 1] == '\r')
            --end;
        source.m_lines.append({begin, end - begin});
        begin = lineFeed + 1;
    }
    // The byte search may also hit across a two-byte character; the decoded test decides.
    for (qsizetype i = 0; i < source.m_lines.size(); ++i) {
        const QByteArrayView bytesOfLine = source.lineBytes(i);
        if (mayNameALink(bytesOfLine) && mf::isLinkLine(cp932::decode(bytesOfLine)))
            source.m_links.append(i);
    }
    return source;
}

QByteArrayView SourceFile::lineBytes(qsizetype i) const
{
    const Span span = m_lines.at(i);
    return QByteArrayView(m_bytes).sliced(span.begin, span.length);
}

TextLine SourceFile::line(qsizetype i) const
{
    return TextLine::fromBytes(lineBytes(i).toByteArray());
}

mf::EntryBlock SourceFile::blockOfLink(qsizetype j) const
{
    const qsizetype linkLine = m_links.at(j);
    const qsizetype count = m_lines.size();
    mf::EntryBlock block;
    block.linkLine = line(linkLine);
    // linkLine + 1 is the separator after the link line.
    qsizetype next = linkLine + 2;
    if (next < count && lineBytes(next) != separatorBytes) {
        block.classification = line(next);
        next += 2; // past the classification and the separator behind it
    } else {
        next += 1; // that line was the separator: the classification is empty
    }
    if (next < count && lineBytes(next) != blockEndBytes)
        block.remarks = line(next);
    return block;
}

} // namespace kanameda::reordering
