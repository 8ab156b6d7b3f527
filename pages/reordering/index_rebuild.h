#pragma once

#include "catalogue/outcome.h"
#include "catalogue/user_answers.h"
#include "pages/reordering/composition_tables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Rebuilding a folder's management file from a composition table: each row's entry is found again
// in the reading of the management file whose source list holds the row, and copied from there.
namespace kanameda::reordering {

namespace messages {
inline const QString emptyTable = QStringLiteral("削除は削除ページで行って下さい。");
inline const QString confirmRebuild = QStringLiteral("データを登録します。");
inline const QString confirmRebuildTitle = QStringLiteral("データ登録");
// The row that stands in neither source list.
QString notInSources(const QString &row);
// The row whose source list was not read from a file.
QString unreadableRow(const QString &row);
// A source file or the target changed since its list was read; the row is the first that list
// gives (none when the target alone changed).
QString changedOnDisk(const QString &row);
} // namespace messages

// Where a table row's entry comes from: the first source list that holds the text (source list 1
// first) and the first row there that does.
struct RowSource
{
    int list = -1; // 0: source list 1, 1: source list 2, -1: neither
    qsizetype row = -1;
};

// Finds the source of every row, looking each text up in a hash of each list's first rows.
QList<RowSource> findSources(const QStringList &table, const SourceList &first, const SourceList &second);

// The checks that need no file: an empty table (Incomplete: single entries are removed on the
// deletion page), a row in neither source list (Refused, naming the row).
Outcome checkTable(const QStringList &table, const SourceList &first, const SourceList &second);

struct Gathered
{
    Outcome outcome; // Refused, naming the first row concerned, when a row cannot be gathered
    management_file::CheckedContent
        content; // the new file: the two-line header, one block per row, the closing line
};

// Makes the new file from the entries behind the rows, each copied byte for byte from the reading
// its source list was made from (the link line as it stands, the classification and remarks of the
// tolerant reading). Refuses (with the first row concerned) when a row stands in neither list;
// ChangedOnDisk (unreadableRow) when its list was not read from a file.
Gathered gather(const QStringList &table, const SourceList &first, const SourceList &second);

// Gathers the rows and replaces targetFolder's management file (creating it when there is none).
// Nothing is written when a source file that gives rows no longer holds what its list was read
// from, or when the target's file is no longer what the source list of that folder was read from
// (or, for a folder no list was read from, when a file has appeared there): ChangedOnDisk, naming
// the first row the changed list gives.
Outcome rebuild(const QString &targetFolder, const QStringList &table, const SourceList &first,
                const SourceList &second);

// The rebuild as the page asks it: checkTable() first, then the question confirmRebuild (No is
// Declined), then rebuild().
Outcome rebuildFromTable(const QString &targetFolder, const QStringList &table, const SourceList &first,
                         const SourceList &second, UserAnswers &answers);

} // namespace kanameda::reordering
