#include "catalogue/management_file.h"

#include "catalogue/cp932.h"
#include "catalogue/file_replace.h"
#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"
#include "catalogue/snapshot.h"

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

WriteResult createEmpty(const QString &folder)
{
    return file_replace::createEmptyFile(folder, fileName);
}

FileContent::FileContent(HeaderForm header)
{
    for (const QString &line : headerLines(header))
        addLine(TextLine(line));
}

void FileContent::add(const EntryBlock &block)
{
    addBytes(markup::blockOpening);
    addLine(block.linkLine);
    addBytes(markup::blockSeparator);
    addLine(block.classification);
    addBytes(markup::blockSeparator);
    addLine(block.remarks);
    addBytes(markup::blockClosing);
}

void FileContent::add(const Snapshot &snapshot, const EntryLines &entry)
{
    addBytes(markup::blockOpening);
    addBytes(snapshot.lineBytes(entry.link));
    addBytes(markup::blockSeparator);
    addBytes(snapshot.lineBytes(entry.classification));
    addBytes(markup::blockSeparator);
    addBytes(snapshot.lineBytes(entry.remarks));
    addBytes(markup::blockClosing);
}

void FileContent::add(const Snapshot &snapshot, const EntryLines &entry, const QString &linkLine)
{
    addBytes(markup::blockOpening);
    addText(linkLine);
    m_bytes += "\r\n";
    addBytes(markup::blockSeparator);
    addBytes(snapshot.lineBytes(entry.classification));
    addBytes(markup::blockSeparator);
    addBytes(snapshot.lineBytes(entry.remarks));
    addBytes(markup::blockClosing);
}

QByteArray FileContent::finish()
{
    addLine(TextLine(closingLine));
    return std::exchange(m_bytes, {});
}

void FileContent::addBytes(QByteArrayView line)
{
    m_bytes += line;
    m_bytes += "\r\n";
}

void FileContent::addLine(const TextLine &line)
{
    if (line.hasSourceBytes())
        m_bytes += line.sourceBytes();
    else
        addText(line.text());
    m_bytes += "\r\n";
}

void FileContent::addText(const QString &text)
{
    QString missing;
    // A line break inside a text would split its line and shift every later line of the block, so
    // it cannot be written either.
    for (const QChar c : text) {
        if ((c == QLatin1Char('\n') || c == QLatin1Char('\r')) && !missing.contains(c))
            missing += c;
    }
    if (cp932::encodeAppend(text, m_bytes, &missing) && missing.isEmpty())
        return;
    // Merged by character; a lone surrogate (an escaped byte) counts as a character of its own.
    for (qsizetype i = 0; i < missing.size(); ++i) {
        const qsizetype length =
            missing[i].isHighSurrogate() && i + 1 < missing.size() && missing[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = QStringView(missing).sliced(i, length);
        if (!m_unwritable.contains(character))
            m_unwritable += character;
        i += length - 1;
    }
}

std::optional<QByteArray> encodeFile(HeaderForm header, const QList<EntryBlock> &blocks, QString *unwritable)
{
    FileContent content(header);
    for (const EntryBlock &block : blocks)
        content.add(block);
    if (!content.isWritable()) {
        if (unwritable)
            *unwritable = content.unwritable();
        return std::nullopt;
    }
    return content.finish();
}

} // namespace kanameda::management_file
