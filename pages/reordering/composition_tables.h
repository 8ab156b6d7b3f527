#pragma once

#include "catalogue/outcome.h"
#include "catalogue/snapshot.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The two source lists and the two composition tables of the reordering page.
namespace kanameda::reordering {

namespace messages {
inline const QString missingIndex = QStringLiteral("このフォルダにはインデックス・ファイルは存在しません");
inline const QString missingIndexTitle = QStringLiteral("ファイルがありません");
} // namespace messages

// A source list with the reading of the management file it was made from: row j belongs to the
// (j+1)-th line of that file that passes the link-line test (every line is tested). A default-made
// list is empty, made from no file (a snapshot of nothing read).
struct SourceList
{
    SourceList() = default;
    SourceList(management_file::Snapshot snapshot, QStringList rows);

    management_file::Snapshot snapshot;
    QStringList rows;

    const QString &folder() const { return snapshot.folder(); }
    // Each text of the list mapped to the first row that holds it, made once with the list: a
    // rebuild looks every row of its table up there. Copies of the list share it.
    const QHash<QString, qsizetype> &firstRows() const { return m_firstRows; }

private:
    QHash<QString, qsizetype> m_firstRows;
};

// Whether folder holds a management file to list: Incomplete (missingIndex, under its title) when
// not.
Outcome checkIndex(const QString &folder);

// One display string per line of folder's management file that passes the link-line test, in file
// order. No rows when the folder has no readable management file; the snapshot tells why.
SourceList loadSourceList(const QString &folder);

// Whether `list` still shows folder's management file as it stands: it was read from folder and
// the file still holds what it was read from (still nothing, when there was none). A page whose
// list passes keeps it after a write elsewhere instead of reading and decoding the file again; a
// list that does not pass is read again with loadSourceList().
bool showsFileAsItStands(const SourceList &list, const QString &folder);

// Whether text may be appended to a table holding rows: not empty (nothing chosen) and not
// already there (exact comparison).
bool acceptsRow(const QStringList &rows, const QString &text);

} // namespace kanameda::reordering
