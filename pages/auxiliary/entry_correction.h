#pragma once

#include "catalogue/entry_list.h"
#include "catalogue/outcome.h"
#include "catalogue/result.h"
#include "catalogue/typed_text.h"
#include "catalogue/user_answers.h"

#include <QList>
#include <QString>
#include <QStringList>

// Correcting one entry of a folder's management file in place: the entry list shown on the
// auxiliary page, the texts of one entry, and the rewrite that replaces them.
namespace kanameda::auxiliary {

namespace messages {
inline const QString noManagementFile =
    QStringLiteral("このフォルダにはインデックス・ファイルは存在しません");
inline const QString noManagementFileTitle = QStringLiteral("ファイルがありません");
inline const QString summaryRequired = QStringLiteral("概要は必須項目です。記入して下さい。");
inline const QString registerQuestion = QStringLiteral("データを登録します。");
inline const QString registerQuestionTitle = QStringLiteral("データ登録");
// Said when a correction cannot go ahead without risking entries of the file.
inline const QString unreadable = QStringLiteral("インデックス・ファイルを読み込めません。");
inline const QString notAnEntry = QStringLiteral("この行は項目として読み取れないため修正できません。");
inline const QString leavesList =
    QStringLiteral("リンク行に HREF がないため、この項目は一覧に表示されなくなり、\n"
                   "次の修正でインデックス・ファイルから削除されます。修正しますか？");
inline const QString leavesListTitle = QStringLiteral("リンク行の確認");
inline const QString tooLongToEdit = QStringLiteral("この項目の行は長すぎるため、ここでは修正できません。");
inline const QString lineBreak = QStringLiteral("改行を含む文字は登録できません。");
// Followed by one line per box: the box and what in it cannot be written.
inline const QString unwritablePrefix = QStringLiteral("次の文字は保存できません：");
// The boxes of the three texts, as refusals name them.
inline const QString linkLineBox = QStringLiteral("リンク・概要");
inline const QString classificationBox = QStringLiteral("分類");
inline const QString remarksBox = QStringLiteral("備考");
inline const QString changedOnDisk =
    QStringLiteral("インデックス・ファイルが読み込んだ後に変更されています。\n"
                   "修正を中止して、一覧を読み込み直します。");
} // namespace messages

// The entries of folder's management file as the page shows and corrects them: one row per link
// line, every line tested, standing for the blocks of the tolerant reading (see
// management_file::EntryList). NoManagementFile, with the page's own message and title, when the
// folder's listing holds no "f_index.htm"; IoError when it is listed but cannot be read.
Result<management_file::EntryList> loadEntryList(const QString &folder);

// The three texts of one entry as the edit boxes show them.
struct EntryTexts
{
    QString linkLine;
    QString classification;
    QString remarks;
    friend bool operator==(const EntryTexts &, const EntryTexts &) = default;
};

// The texts of the entry that `row` (from 0) stands for, to be edited: its link line whole, its
// classification and its remarks. A row that is no entry of its own gives empty texts. Declined for
// a row outside the list; Refused (tooLongToEdit) when a line is longer than a box holds, since a
// correction would write it back cut.
Result<EntryTexts> entryToEdit(const management_file::EntryList &list, int row);

// The file a correction would write, or why it must not write. The outcome is Ok when content holds
// every entry of the file, the chosen one replaced; otherwise it is one of
// - NoManagementFile: the list was not read from a file;
// - ChangedOnDisk: the file no longer holds what the list was read from;
// - Refused: the chosen row stands for no entry block of its own, or a corrected text holds a line
//   break, which would split its block;
// - Unencodable: an edited text holds what cannot be written as typed (see findings).
struct CorrectionPlan
{
    Outcome outcome;
    management_file::CheckedContent content;
    QList<typed_text::Finding> findings; // with Unencodable: what each box holds that cannot be written
    // The corrected link line holds none of "HREF", "href", "Href": the entry's lines stay in the
    // file, but the lists no longer show it and the next correction of the file drops it.
    bool entryLeavesList = false;
};

// The five-line header, every entry of the tolerant reading in file order, the closing line; the
// entry that `chosenRow` stands for (-1: none, every entry kept as it is) written with `texts`.
// Entries that are not corrected keep their bytes; so do the corrected entry's lines whose text is
// unchanged. A file that has changed since the list was read is not planned for. An edited text is
// refused when it cannot be written as typed: characters code page 932 lacks, in the link line's
// target characters that would read back as others (the path must stay the path on disk), and in
// the classification and remarks a link mark, which would make the line read as one more entry.
// A text left as it was is written back as it stands.
CorrectionPlan planCorrection(const management_file::EntryList &list, int chosenRow, const EntryTexts &texts);

// Writes a plan that is Ok over the file the list was read from: ChangedOnDisk, with nothing
// written, when the file no longer holds what the list was read from. Any other plan writes nothing
// and gives its own outcome.
Outcome writeCorrection(const management_file::EntryList &list, const CorrectionPlan &plan);

// Corrects the entry that chosenRow stands for with texts: the summary is required (Incomplete),
// an empty list changes nothing (Declined), the plan must be Ok (see planCorrection), a corrected
// link line that leaves the list is asked about first, then the usual question; No is Declined;
// then writeCorrection().
Outcome correctEntry(const management_file::EntryList &list, int chosenRow, const EntryTexts &texts,
                     UserAnswers &answers);

} // namespace kanameda::auxiliary
