#pragma once

#include "catalogue/management_file.h"
#include "catalogue/result.h"
#include "catalogue/snapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kanameda::management_file {

// The entries of a management file as a page lists them, with the reading they were made from, so
// that a change writes from the very bytes the user saw and can tell whether the file has changed
// since. The texts of a row are made from those bytes when asked for: a list of a million entries
// holds no million strings of its own.
class EntryList
{
public:
    // Which blocks are entries, and what the list shows.
    enum class Shape
    {
        // The fixed reading (every link line, the second line after it as classification and the
        // fourth as remarks; those four lines are not tested for links), one row per entry.
        FixedEntries,
        // One row per link line, every line tested; the entries are those of the tolerant reading.
        // A link line that the tolerant reading takes as an entry's classification or remarks is a
        // row that stands for no entry.
        TolerantRows,
    };

    // An empty list, read from nothing: a change through it is refused.
    EntryList() = default;
    EntryList(Snapshot snapshot, Shape shape);

    // The list of folder's management file: NoManagementFile when there is none, and IoError
    // with unreadableMessage() when it cannot be read.
    static Result<EntryList> read(const QString &folder, Shape shape);

    const Snapshot &snapshot() const { return m_snapshot; }
    const QList<EntryLines> &entries() const { return m_entries; }

    qsizetype rowCount() const;
    QString displayString(qsizetype row) const;
    // Every row's display string, for a list box to show.
    QStringList displayStrings() const;
    // The entry that row stands for (its place in entries()); -1 when it stands for none or lies
    // outside the list.
    qsizetype entryAt(qsizetype row) const;
    // The texts of the entry that row stands for; empty for a row that is no entry (and for a
    // block cut short by the end of the file).
    QString linkLine(qsizetype row) const;
    QString classification(qsizetype row) const;
    QString remarks(qsizetype row) const;

private:
    QString lineOfEntry(qsizetype row, LineStart EntryLines::*line) const;

    Snapshot m_snapshot;
    Shape m_shape = Shape::FixedEntries;
    QList<EntryLines> m_entries;
    QList<qint32> m_entryOfRow; // TolerantRows: per row, its place in m_entries or -1
};

} // namespace kanameda::management_file
