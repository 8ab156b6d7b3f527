#pragma once

#include "catalogue/management_file.h"
#include "catalogue/write_result.h"

#include <QList>
#include <QString>
#include <QStringList>

// Rebuilding a folder's management file from a composition table: each row's entry is found again
// in the management file of the folder whose source list holds the row, and copied from there.
namespace kanameda::reordering {

inline const QString emptyTableMessage = QStringLiteral("削除は削除ページで行って下さい。");
inline const QString confirmRebuildMessage = QStringLiteral("データを登録します。");
inline const QString confirmRebuildTitle = QStringLiteral("データ登録");

// A source list with the folder it was read from.
struct SourceList
{
    QString folder;
    QStringList rows;
};

// Where a table row's entry comes from: the first source list that holds the text (source list 1
// first) and the first row there that does.
struct RowSource
{
    int list = -1; // 0: source list 1, 1: source list 2, -1: neither
    qsizetype row = -1;
};

// What stops a rebuild, and the row concerned.
struct RebuildProblem
{
    enum class Kind
    {
        None,
        EmptyTable,    // nothing to write: single entries are removed on the deletion page
        NotInSources,  // the row stands in neither source list
        Unreadable,    // the row's entry can no longer be read from its source file
        ChangedOnDisk, // the source file now holds another entry where the row's was
    };
    Kind kind = Kind::None;
    QString row;

    bool any() const { return kind != Kind::None; }
    // The message for the user, naming the row where one is concerned.
    QString message() const;
    // Whether the source lists should be read again (they no longer match the files).
    bool needsReload() const { return kind == Kind::Unreadable || kind == Kind::ChangedOnDisk; }
};

// Finds the source of every row, looking each text up in a hash of each list's first rows.
QList<RowSource> findSources(const QStringList &table, const SourceList &first, const SourceList &second);

// The checks that need no file: an empty table, a row in neither source list.
RebuildProblem checkTable(const QStringList &table, const SourceList &first, const SourceList &second);

struct Gathered
{
    RebuildProblem problem;
    QList<management_file::EntryBlock> blocks; // one per table row, in table order
};

// Gathers the entry of every row, reading each source file that is needed once. Refuses (with the
// first row concerned) when a row stands in neither list, when its source file or its entry can no
// longer be read, or when the link line found there no longer gives the row's text.
Gathered gather(const QStringList &table, const SourceList &first, const SourceList &second);

struct RebuildOutcome
{
    RebuildProblem problem; // the rebuild was refused: nothing written
    WriteResult write;      // the outcome of the write when it was attempted

    bool ok() const { return !problem.any() && write.ok(); }
    QString message() const;
};

// Gathers the rows and replaces targetFolder's management file (creating it when there is none)
// with the two-line header and the gathered blocks in table order, through the scratch copy.
RebuildOutcome rebuild(const QString &targetFolder, const QStringList &table, const SourceList &first,
                       const SourceList &second);

} // namespace kanameda::reordering
