#pragma once

#include "catalogue/management_file.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Correcting one entry of a folder's management file in place: the entry list shown on the
// auxiliary page, the texts of one entry, and the rewrite that replaces them.
namespace kanameda::auxiliary {

inline const QString noManagementFileText =
    QStringLiteral("このフォルダにはインデックス・ファイルは存在しません");
inline const QString noManagementFileTitle = QStringLiteral("ファイルがありません");
inline const QString summaryRequiredText = QStringLiteral("概要は必須項目です。記入して下さい。");
inline const QString registerQuestionText = QStringLiteral("データを登録します。");
inline const QString registerQuestionTitle = QStringLiteral("データ登録");
// Said when a correction cannot go ahead without risking entries of the file.
inline const QString unreadableText = QStringLiteral("インデックス・ファイルを読み込めません。");
inline const QString notAnEntryText = QStringLiteral("この行は項目として読み取れないため修正できません。");
inline const QString lineBreakText = QStringLiteral("改行を含む文字は登録できません。");
inline const QString countMismatchText =
    QStringLiteral("インデックス・ファイルの項目数が一覧と一致しません。\n一覧を読み直します。");

// What loading the entry list found.
struct EntryListLoad
{
    enum class Status
    {
        Loaded,           // rows holds one display string per link line, in file order
        NoManagementFile, // the folder's listing holds no "f_index.htm"
        Unreadable,       // the file is listed but could not be read
    };
    Status status = Status::Loaded;
    QStringList rows;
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

// The texts of the entry at `row` (from 0) of a list of `rowCount` rows, read with the tolerant
// reading. A row past the entries read gives empty texts; nullopt when the file cannot be read
// or the row lies outside the list.
std::optional<EntryTexts> readEntry(const QString &folder, int row, int rowCount);

// The blocks a correction would write, or why it must not write.
struct CorrectionPlan
{
    enum class Status
    {
        Ready,         // blocks holds every entry of the file, the chosen one replaced
        Unreadable,    // the file (or its listing entry) is gone or could not be read whole
        CountMismatch, // the file holds another number of link lines than the list has rows
        NotAnEntry,    // the chosen row has no entry block of its own (see planCorrection)
        Unencodable,   // the corrected texts hold characters code page 932 cannot write
        LineBreak,     // a corrected text holds a line break, which would split its block
    };
    Status status = Status::Ready;
    QList<management_file::EntryBlock> blocks;
    QString unencodable; // with Unencodable: the characters, each once
};

// Reads the folder's entries and replaces those of `chosenRow` (-1: none, every entry kept as it
// is) by `texts`. The file must hold exactly `rowCount` link lines, as the list did when it was
// loaded: a correction never writes from a reading that does not match the list the user chose
// from. Row j stands for the j-th entry block of the tolerant reading; the blocks written are the
// entries read, every one of them, and nothing else.
CorrectionPlan planCorrection(const QString &folder, int chosenRow, const EntryTexts &texts, int rowCount);

// Rewrites the management file with the five-line header and the planned blocks. A plan that is
// not Ready writes nothing.
WriteResult writeCorrection(const QString &folder, const CorrectionPlan &plan);

} // namespace kanameda::auxiliary
