#pragma once

#include "catalogue/outcome.h"
#include "catalogue/snapshot.h"
#include "catalogue/typed_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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

// The entries of a management file as the page shows and corrects them. The list shows one display
// string per link line, every line tested (rows); a correction writes the blocks of the tolerant
// reading (entries). The two differ where a classification or remarks line holds "href": that line
// is a row of the list but no entry of its own, so each row knows the entry it stands for.
struct EntryList
{
    management_file::Snapshot snapshot;
    QStringList rows;
    QList<management_file::EntryLines> entries;
    QList<qint32> entryOfRow; // per row: its place in entries, -1 for a row that is no entry

    // The entry that row stands for; -1 when it stands for none or lies outside the list.
    qsizetype entryAt(int row) const { return row >= 0 && row < entryOfRow.size() ? entryOfRow.at(row) : -1; }
};

// What loading the entry list found.
struct EntryListLoad
{
    enum class Status
    {
        Loaded,           // the list holds the file's rows and entries
        NoManagementFile, // the folder's listing holds no "f_index.htm"
        Unreadable,       // the file is listed but could not be read
    };
    Status status = Status::Loaded;
    EntryList list;
};

EntryListLoad loadEntryList(const QString &folder);

// The three texts of one entry as the edit boxes show them.
struct EntryTexts
{
    QString linkLine;
    QString classification;
    QString remarks;
    friend bool operator==(const EntryTexts &, const EntryTexts &) = default;
};

// The texts of the entry that `row` (from 0) stands for: its link line whole, its classification
// and its remarks. A row that is no entry of its own gives empty texts; nullopt for a row outside
// the list.
std::optional<EntryTexts> readEntry(const EntryList &list, int row);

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
    QByteArray content;
    QList<typed_text::Finding> findings; // with Unencodable: what each box holds that cannot be written

    // The message naming, box by box, what cannot be written (with Unencodable).
    QString unwritableMessage() const;
};

// The five-line header, every entry of the tolerant reading in file order, the closing line; the
// entry that `chosenRow` stands for (-1: none, every entry kept as it is) written with `texts`.
// Entries that are not corrected keep their bytes; so do the corrected entry's lines whose text is
// unchanged. A file that has changed since the list was read is not planned for. An edited text is
// refused when it cannot be written as typed: characters code page 932 lacks, in the link line's
// target characters that would read back as others (the path must stay the path on disk), and in
// the classification and remarks a link mark, which would make the line read as one more entry.
// A text left as it was is written back as it stands.
CorrectionPlan planCorrection(const EntryList &list, int chosenRow, const EntryTexts &texts);

// Writes a plan that is Ok over the file the list was read from: ChangedOnDisk, with nothing
// written, when the file no longer holds what the list was read from. Any other plan writes nothing
// and gives its own outcome.
Outcome writeCorrection(const EntryList &list, const CorrectionPlan &plan);

} // namespace kanameda::auxiliary
