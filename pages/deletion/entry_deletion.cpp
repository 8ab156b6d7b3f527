#include "pages/deletion/entry_deletion.h"

namespace kanameda::deletion {

namespace mf = management_file;

namespace {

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
    // One reading of the file's bytes gives both the list and what the file held when it was made.
    std::optional<mf::FixedBlocks> read = mf::readFixedBlocks(folder);
    if (!read)
        return entries;
    entries.displayStrings = std::move(read->entries.displayStrings);
    entries.classifications = std::move(read->entries.classifications);
    entries.remarks = std::move(read->entries.remarks);
    entries.blocks = std::move(read->blocks);
    entries.loadedBytes = std::move(read->fileBytes);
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
    const std::optional<QByteArray> bytes = mf::readBytes(folder);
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
