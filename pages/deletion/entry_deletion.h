#pragma once

#include "catalogue/outcome.h"
#include "catalogue/snapshot.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Removing entries from one folder's management file: the entry list shown on the deletion page,
// and the rewrite without the selected rows.
namespace kanameda::deletion {

namespace messages {
inline const QString noSelection = QStringLiteral("削除されるデータが選択されていません。");
inline const QString confirm = QStringLiteral("データを削除します。");
inline const QString confirmTitle = QStringLiteral("データ削除");
inline const QString changedOnDisk =
    QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています。\n"
                   "削除を中止して、一覧を読み込み直します。");
} // namespace messages

// The entries of a management file as the page shows them, row i belonging to the i-th entry of
// the fixed reading: every link line, the second line after it as classification and the fourth as
// remarks (those four lines are not tested for links); a block cut short by the end of the file
// gives empty texts. The reading it was made from stays with it, so a deletion writes the kept
// entries from the very bytes the user saw and can tell whether the file has changed since. The
// texts of a row are made from those bytes when asked for: a list of a million entries holds no
// million strings of its own.
struct EntryList
{
    management_file::Snapshot snapshot;
    QList<management_file::EntryLines> entries;

    qsizetype size() const { return entries.size(); }
    QString displayString(qsizetype row) const { return snapshot.displayString(entries.at(row).row); }
    // Every row's display string, for a list box to show.
    QStringList displayStrings() const;
    QString classification(qsizetype row) const { return snapshot.lineText(entries.at(row).classification); }
    QString remarks(qsizetype row) const { return snapshot.lineText(entries.at(row).remarks); }
};

// Reads the entry list of folder. A folder without a readable management file gives an empty list;
// its snapshot says why.
EntryList loadEntries(const QString &folder);

// Rewrites the management file the list was read from without the selected rows, or empties it when
// none is left (see management_file::removeEntries). Writes nothing when the file no longer holds
// what the list was read from (ChangedOnDisk, told as the deletion's own message); a failed write
// leaves the file as it was. The caller asks first and reloads afterwards.
Outcome deleteEntries(const EntryList &entries, const QSet<int> &selectedRows);

} // namespace kanameda::deletion
