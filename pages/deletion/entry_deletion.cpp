#include "pages/deletion/entry_deletion.h"

#include <QFile>

namespace kanameda::deletion {

namespace mf = management_file;

namespace {

// The management file's bytes as they stand, to tell later whether it has changed.
std::optional<QByteArray> currentBytes(const QString &folder)
{
    QFile file(mf::path(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

TextLine lineAt(const QList<TextLine> &lines, qsizetype index)
{
    return index < lines.size() ? lines.at(index) : TextLine();
}

bool hasStandardForm(QStringView line)
{
    static const QString opening = QStringLiteral("<A HREF=");
    static const QString closing = QStringLiteral("</A>");
    if (!line.startsWith(opening) || !line.endsWith(closing))
        return false;
    const qsizetype endOfTarget = line.indexOf(QLatin1Char('>'), opening.size());
    return endOfTarget >= 0 && endOfTarget < line.size() - closing.size();
}

} // namespace

EntryList loadEntries(const QString &folder)
{
    EntryList entries;
    // The bytes before and after the reading must agree, or the list may come from a file that
    // was being replaced; such a list is shown but cannot be written back.
    const std::optional<QByteArray> before = currentBytes(folder);
    const std::optional<QList<TextLine>> lines = mf::readLines(folder);
    if (!lines)
        return entries;
    const std::optional<QByteArray> after = currentBytes(folder);
    if (before && after && *before == *after)
        entries.loadedBytes = after;

    // The four lines after a link line belong to its block and are not tested for links.
    qsizetype i = 0;
    while (i < lines->size()) {
        const TextLine &line = lines->at(i);
        if (!mf::isLinkLine(line.text())) {
            ++i;
            continue;
        }
        const mf::LinkParts parts = mf::parseLinkLine(line.text());
        const TextLine classification = lineAt(*lines, i + 2);
        const TextLine remarks = lineAt(*lines, i + 4);
        entries.displayStrings.append(mf::displayString(parts.target, parts.summary));
        entries.classifications.append(classification.text());
        entries.remarks.append(remarks.text());
        entries.blocks.append({line, classification, remarks});
        i += 5;
    }
    return entries;
}

TextLine linkLineToKeep(const TextLine &linkLine)
{
    if (hasStandardForm(linkLine.text()))
        return linkLine;
    const mf::LinkParts parts = mf::parseLinkLine(linkLine.text());
    return TextLine(mf::formatLinkLine(parts.target, parts.summary));
}

QList<mf::EntryBlock> keptBlocks(const EntryList &entries, const QSet<int> &selectedRows)
{
    QList<mf::EntryBlock> kept;
    kept.reserve(entries.blocks.size());
    for (qsizetype row = 0; row < entries.blocks.size(); ++row) {
        if (selectedRows.contains(int(row)))
            continue;
        const mf::EntryBlock &block = entries.blocks.at(row);
        kept.append({linkLineToKeep(block.linkLine), block.classification, block.remarks});
    }
    return kept;
}

bool stillHolds(const QString &folder, const EntryList &entries)
{
    if (!entries.loadedBytes)
        return false;
    const std::optional<QByteArray> bytes = currentBytes(folder);
    return bytes && *bytes == *entries.loadedBytes;
}

QString Outcome::message() const
{
    switch (status) {
    case Status::Deleted:
    case Status::Emptied:
        return {};
    case Status::ChangedOnDisk:
        return changedOnDiskMessage;
    case Status::WriteFailed:
        return write.userMessage();
    }
    return {};
}

Outcome deleteEntries(const QString &folder, const EntryList &entries, const QSet<int> &selectedRows)
{
    if (!stillHolds(folder, entries))
        return {Outcome::Status::ChangedOnDisk, {}};

    const QList<mf::EntryBlock> kept = keptBlocks(entries, selectedRows);
    if (kept.isEmpty()) {
        // Nothing left: the file is emptied, so the next registration starts it afresh with a header.
        const WriteResult emptied = mf::makeEmpty(folder);
        if (!emptied.ok())
            return {Outcome::Status::WriteFailed, emptied};
        return {Outcome::Status::Emptied, emptied};
    }
    const WriteResult written = mf::rewrite(folder, mf::HeaderForm::FiveLines, kept);
    if (!written.ok())
        return {Outcome::Status::WriteFailed, written};
    return {Outcome::Status::Deleted, written};
}

} // namespace kanameda::deletion
