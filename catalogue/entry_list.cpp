/*
 * Lists a management file's entries for a page, keeping the Snapshot they were read from and
 * building each row's texts from it only when asked. The constructor picks the entries by Shape:
 * FixedEntries gives one row per entry of the fixed reading, while TolerantRows gives one row per
 * snapshot row and builds m_entryOfRow to map each row to an entry. entryAt() turns a list row
 * into an entry index, and the line accessors read that entry's lines from the snapshot.
 */
#include "catalogue/entry_list.h"

namespace kanameda::management_file {

EntryList::EntryList(Snapshot snapshot, Shape shape) : m_snapshot(std::move(snapshot)), m_shape(shape)
{
    if (shape == Shape::FixedEntries) {
        m_entries = m_snapshot.fixedEntries();
        return;
    }
    m_entries = m_snapshot.tolerantEntries();
    // Every snapshot row starts as standing for no entry, and then each entry marks its own row:
    // three rows with entries at rows 0 and 2 give [0, -1, 1].
    m_entryOfRow.fill(-1, m_snapshot.rowCount());
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_entryOfRow[m_entries.at(i).row] = qint32(i);
}

Result<EntryList> EntryList::read(const QString &folder, Shape shape)
{
    Snapshot snapshot = Snapshot::read(folder);
    switch (snapshot.status()) {
    case ReadStatus::Read:
        return EntryList(std::move(snapshot), shape);
    case ReadStatus::Missing:
        return Outcome::failure(Outcome::Status::NoManagementFile);
    case ReadStatus::NotAFile:
    case ReadStatus::TooLarge:
    case ReadStatus::Unreadable:
        break;
    }
    return Outcome::failed(unreadableMessage(snapshot), unreadableReason(snapshot));
}

qsizetype EntryList::rowCount() const
{
    return m_shape == Shape::FixedEntries ? m_entries.size() : m_entryOfRow.size();
}

QString EntryList::displayString(qsizetype row) const
{
    // In FixedEntries a list row is an entry index, so it is mapped to that entry's snapshot row;
    // in TolerantRows the list row and the snapshot row are the same.
    return m_snapshot.displayString(m_shape == Shape::FixedEntries ? m_entries.at(row).row : row);
}

QStringList EntryList::displayStrings() const
{
    if (m_shape == Shape::TolerantRows)
        return m_snapshot.displayStrings();
    QStringList displays;
    displays.reserve(m_entries.size());
    for (qsizetype row = 0; row < m_entries.size(); ++row)
        displays.append(displayString(row));
    return displays;
}

qsizetype EntryList::entryAt(qsizetype row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return m_shape == Shape::FixedEntries ? row : m_entryOfRow.at(row);
}

QString EntryList::lineOfEntry(qsizetype row, LineStart EntryLines::*line) const
{
    const qsizetype entry = entryAt(row);
    return entry < 0 ? QString() : m_snapshot.lineText(m_entries.at(entry).*line);
}

QString EntryList::linkLine(qsizetype row) const
{
    return lineOfEntry(row, &EntryLines::link);
}

QString EntryList::classification(qsizetype row) const
{
    return lineOfEntry(row, &EntryLines::classification);
}

QString EntryList::remarks(qsizetype row) const
{
    return lineOfEntry(row, &EntryLines::remarks);
}

} // namespace kanameda::management_file
