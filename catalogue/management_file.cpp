#include "catalogue/management_file.h"

#include "catalogue/cp932.h"
#include "catalogue/file_replace.h"
#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"
#include "catalogue/snapshot.h"
#include "catalogue/typed_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kanameda::management_file {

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

EntryBlock::EntryBlock(const LinkLine &link, const QString &classification, const QString &remarks)
    : m_linkLine(link.text()), m_classification(classification), m_remarks(remarks), m_link(link)
{
}

void EntryBlock::setLinkLineText(const QString &text)
{
    if (text == m_linkLine.text())
        return;
    m_linkLine.setText(text);
    m_link.reset();
}

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The bytes that form no character and stand right before markup ("<", ">") or at the end of the
// line, each once: another program may take what follows as their second byte.
QString leadBytesBeforeMarkup(QStringView line)
{
    QString found;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (!cp932::isUndecodableByte(c) || !cp932::isLeadByte(cp932::undecodableByte(c)))
            continue;
        if ((i + 1 == line.size() || line[i + 1] == u'<' || line[i + 1] == u'>') && !found.contains(line[i]))
            found += line[i];
    }
    return found;
}

} // namespace

FileContent::FileContent(HeaderForm header)
{
    for (const QString &line : headerLines(header))
        addText(line);
}

void FileContent::add(const EntryBlock &block)
{
    addBytes(markup::blockOpening);
    addLinkLine(block.linkLine(), block.link());
    addBytes(markup::blockSeparator);
    addEntryText(block.classification());
    addBytes(markup::blockSeparator);
    addEntryText(block.remarks());
    addBytes(markup::blockClosing);
}

void FileContent::add(const Snapshot &snapshot, const EntryLines &entry)
{
    addLines({markup::blockOpening, snapshot.lineBytes(entry.link), markup::blockSeparator,
              snapshot.lineBytes(entry.classification), markup::blockSeparator,
              snapshot.lineBytes(entry.remarks), markup::blockClosing});
}

void FileContent::add(const Snapshot &snapshot, const EntryLines &entry, const LinkLine &link)
{
    addBytes(markup::blockOpening);
    addLinkLine(TextLine(link.text()), link);
    addBytes(markup::blockSeparator);
    addBytes(snapshot.lineBytes(entry.classification));
    addBytes(markup::blockSeparator);
    addBytes(snapshot.lineBytes(entry.remarks));
    addBytes(markup::blockClosing);
}

Result<CheckedContent> FileContent::finish()
{
    addText(closingLine);
    if (!isWritable())
        return Outcome::cannotEncode(m_unwritable);
    return CheckedContent(std::exchange(m_bytes, {}));
}

void FileContent::addBytes(QByteArrayView line)
{
    addLines({line});
}

void FileContent::addLines(std::initializer_list<QByteArrayView> lines)
{
    // One growth and plain copies for the whole block: appending line by line costs a call into
    // the library per piece, which made up most of copying entries from a reading.
    qsizetype size = 0;
    for (const QByteArrayView line : lines)
        size += line.size() + 2;
    const qsizetype at = m_bytes.size();
    if (m_bytes.capacity() < at + size)
        m_bytes.reserve(std::max(at + size, 2 * m_bytes.capacity()));
    m_bytes.resize(at + size);
    char *out = m_bytes.data() + at;
    for (const QByteArrayView line : lines) {
        if (!line.isEmpty())
            std::memcpy(out, line.data(), size_t(line.size()));
        out += line.size();
        *out++ = '\r';
        *out++ = '\n';
    }
}

void FileContent::addLinkLine(const TextLine &line, const std::optional<LinkLine> &link)
{
    if (line.hasSourceBytes()) {
        addBytes(line.sourceBytes());
        return;
    }
    const QString &text = line.text();
    const qsizetype start = addText(text);
    // What another program will read: the bytes as written, decoded.
    const QByteArrayView written = QByteArrayView(m_bytes).sliced(start, m_bytes.size() - 2 - start);
    const LinkLine readBack = LinkLine::read(cp932::decode(written));
    const LinkLine intended = link ? *link : LinkLine::read(text);
    bool readsBack = readBack.target() == intended.target();
    refuse(typed_text::unfitForTarget(intended.target()));
    if (link) {
        refuse(typed_text::unfitForSummary(link->summary()));
        // In a summary the input-method marks count as written: they read back as the character a
        // Windows user sees for them.
        readsBack = readsBack && readBack.summary() == cp932::decode(cp932::encode(link->summary()).bytes);
    } else {
        refuse(typed_text::readBackAsAscii(text));
    }
    refuse(leadBytesBeforeMarkup(text));
    // Whatever else made it read back otherwise, the line is not written.
    if (!readsBack && isWritable())
        refuse(QStringLiteral("「") + intended.target() + QStringLiteral("」"));
}

void FileContent::addEntryText(const TextLine &line)
{
    if (line.hasSourceBytes()) {
        addBytes(line.sourceBytes());
        return;
    }
    const QString &text = line.text();
    addText(text);
    refuse(typed_text::unfitForEntryText(text));
    refuse(leadBytesBeforeMarkup(text));
}

qsizetype FileContent::addText(const QString &text)
{
    const qsizetype start = m_bytes.size();
    // A line break inside a text would split its line and shift every later line of the block.
    for (const QChar c : text) {
        if (isLineBreak(c))
            refuse(QStringView(&c, 1));
    }
    QString missing;
    if (!cp932::encodeAppend(text, m_bytes, &missing))
        refuse(missing);
    m_bytes += "\r\n";
    return start;
}

void FileContent::refuse(const QStringList &items)
{
    for (const QString &item : items)
        refuse(QStringView(item));
}

void FileContent::refuse(QStringView items)
{
    // Character by character (a surrogate pair as one), or a word in brackets whole.
    if (items.startsWith(u'「')) {
        if (!m_unwritable.contains(items))
            m_unwritable += items;
        return;
    }
    for (qsizetype i = 0; i < items.size();) {
        const qsizetype length =
            items[i].isHighSurrogate() && i + 1 < items.size() && items[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = items.sliced(i, length);
        if (!m_unwritable.contains(character))
            m_unwritable += character;
        i += length;
    }
}

Result<CheckedContent> encodeFile(HeaderForm header, const QList<EntryBlock> &blocks)
{
    FileContent content(header);
    for (const EntryBlock &block : blocks)
        content.add(block);
    return content.finish();
}

} // namespace kanameda::management_file
