#pragma once

#include "catalogue/entry_list.h"
#include "catalogue/entry_removal.h"
#include "catalogue/result.h"
#include "catalogue/user_answers.h"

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

// The entries of folder's management file as the page lists them: one row per entry of the fixed
// reading (see management_file::EntryList). NoManagementFile when the folder holds none; IoError
// when it cannot be read.
Result<management_file::EntryList> loadEntries(const QString &folder);

// Deletes the selected rows of the list: asks first, then rewrites the management file the list was
// read from without them, or empties it when none is left (see management_file::removeEntries).
// Nothing chosen is Incomplete; No is Declined. Writes nothing when the file no longer holds what
// the list was read from (ChangedOnDisk, told as the deletion's own message); a failed write leaves
// the file as it was.
Result<management_file::Removal> deleteEntries(const management_file::EntryList &list,
                                               const QSet<int> &selectedRows, UserAnswers &answers);

} // namespace kanameda::deletion
