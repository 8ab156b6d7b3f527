#pragma once

#include "catalogue/management_file.h"
#include "catalogue/write_result.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Removing entries from one folder's management file: the entry list shown on the deletion page,
// and the rewrite without the selected rows.
namespace kanameda::deletion {

inline const QString noSelectionMessage = QStringLiteral("削除されるデータが選択されていません。");
inline const QString confirmMessage = QStringLiteral("データを削除します。");
inline const QString confirmTitle = QStringLiteral("データ削除");
inline const QString changedOnDiskMessage =
    QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています。\n"
                   "削除を中止して、一覧を読み込み直します。");

// The entries of a management file as the page shows them, row i belonging to the i-th link line
// of the file. Besides the three texts shown, each row keeps the lines it will be written back
// from, and the list remembers what the file held, so a deletion can tell whether the file has
// been changed since.
struct EntryList
{
    QStringList displayStrings;
    QStringList classifications;
    QStringList remarks;
    QList<management_file::EntryBlock> blocks;
    // The bytes of the file the list was read from; nullopt when the file could not be read.
    std::optional<QByteArray> loadedBytes;

    qsizetype size() const { return displayStrings.size(); }
};

// Reads the entry list of folder: every link line, the second line after it as classification
// and the fourth as remarks (those four lines are not tested for links); a block cut short by the
// end of the file gives empty texts. A folder without a readable management file gives an empty
// list.
EntryList loadEntries(const QString &folder);

// The link line to write for an entry that stays. A line in the standard form
// "<A HREF=" target ">" summary "</A>" is kept exactly as it stands, so a target holding "】" or
// a summary holding "<" survive; any other link line is re-formed from the target and summary
// read from it.
TextLine linkLineToKeep(const TextLine &linkLine);

// The blocks of the rows not in selectedRows, in file order.
QList<management_file::EntryBlock> keptBlocks(const EntryList &entries, const QSet<int> &selectedRows);

// Whether folder's management file still holds what entries was read from.
bool stillHolds(const QString &folder, const EntryList &entries);

struct Outcome
{
    enum class Status
    {
        Deleted,       // the kept entries were written
        Emptied,       // nothing was left: the management file is now 0 bytes
        ChangedOnDisk, // the file changed since the list was read: nothing written
        WriteFailed,   // the write failed: the management file is as it was
    };
    Status status = Status::Deleted;
    WriteResult write;

    // The message to show the user afterwards; empty when all went well.
    QString message() const;
};

// Rewrites folder's management file with the five-line header and every row of entries that is
// not selected, through the scratch copy. When no row is left, the file is emptied to 0 bytes
// instead, in one replacement. Writes nothing when the file no longer
// holds what entries was read from. The caller asks first and reloads afterwards.
Outcome deleteEntries(const QString &folder, const EntryList &entries, const QSet<int> &selectedRows);

} // namespace kanameda::deletion
