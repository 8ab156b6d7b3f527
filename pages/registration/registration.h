#pragma once

#include "catalogue/bulk_entries.h"
#include "catalogue/management_file.h"
#include "catalogue/memo_change.h"
#include "catalogue/outcome.h"
#include "catalogue/result.h"
#include "catalogue/snapshot.h"
#include "catalogue/typed_text.h"
#include "catalogue/user_answers.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the registration page decides and writes, apart from its window: the choice of a folder or a
// file to register, the texts prefilled for it, the checks before one entry is appended, and the
// entries a bulk registration of a folder adds.
namespace kanameda::registration {

// How the path in the registration box becomes a link target: a folder links through its own
// management file, a file links to itself. Unset until the user picks a folder or a file.
enum class Kind
{
    Unset,
    Folder,
    File
};

// What the last test of the managed folder found. Unset until the first folder change; it counts
// as present wherever it is read.
enum class ManagementState
{
    Unset,
    Present,
    Absent
};

// The page's own texts.
namespace messages {
inline const QString noManagementFile = QStringLiteral("管理ファイルが存在しません");
inline const QString offerToCreate =
    QStringLiteral("このディレクトリーには管理ファイルがありません\n管理ファイルを作成しますか？");
inline const QString offerTitle = QStringLiteral("管理ファイルがありません");
inline const QString notManaged = QStringLiteral("登録対象と出来ません。");
inline const QString folderNotRegistrable = QStringLiteral("フォルダ登録の対象と出来ません。");
inline const QString cannotRegister = QStringLiteral("管理ファイルが存在しません。登録出来ません");
inline const QString summaryMissing =
    QStringLiteral("概要の項目が未記入です。必須項目ですので入力して下さい");
inline const QString confirmRegister = QStringLiteral("データを登録します。");
inline const QString confirmTitle = QStringLiteral("データ登録");
inline const QString kindUnset =
    QStringLiteral("登録の種類が未選択です。フォルダ登録かファイル登録を押して下さい");
inline const QString noFileSelected = QStringLiteral("ファイルが未選択です。ファイルを選択して下さい");
inline const QString notADocument = QStringLiteral("メモ変更の対象はJWCファイルのみです。メモ変更出来ません");
// Followed by one line per box: the box and what in it cannot be written.
inline const QString unwritablePrefix =
    QStringLiteral("次の文字は管理ファイルに書けません。登録出来ません：");
// Heads the list of files a bulk registration leaves out, each followed by its characters.
inline const QString leftOutHeading =
    QStringLiteral("次のファイルは管理ファイルに書けない文字を含むため、登録しません：");
} // namespace messages

// The boxes of the registration texts, as refusals name them.
namespace boxes = bulk_entries::boxes;

// The registration texts: the path to register, summary, classification and remarks.
struct EntryTexts
{
    QString path;
    QString summary;
    QString classification;
    QString remarks;
    friend bool operator==(const EntryTexts &, const EntryTexts &) = default;
};

// The nine patterns of the file pattern box, "*.*" first.
QStringList filePatterns();

// Whether `folder` can be taken as a folder to register without asking: it holds no files at all
// (sub-folders do not count), or it holds its management file.
bool acceptsFolderAtOnce(const QString &folder);

// The texts prefilled for the file `name` of `folder`. A .JWC document gives its memos as summary
// (its own name when both are empty), "jwcファイル" and memo 2 (or its name) as remarks; any other
// file its name, the last three characters of its path + "ファイル", and its name.
struct FileChoice
{
    EntryTexts texts;
    bool isDocument = false;
};
FileChoice chooseFile(const QString &folder, const QString &name);

// Whether `path` names an existing .JWC document whose memos may be rewritten (one too short to
// hold them is none).
bool isMemoDocument(const QString &path);

// The link target of what the registration box names: for a folder, its management file.
QString linkTargetFor(Kind kind, const QString &path, const QString &driveRoot);

// The entries of a bulk registration, and what keeps an entry from being written, are the
// catalogue's (the same entries are made wherever files are registered in bulk).
using bulk_entries::BulkPlan;
using bulk_entries::findingsFor;
using bulk_entries::LeftOut;
using bulk_entries::planBulk;
using bulk_entries::registeredTargets;
using bulk_entries::RegisteredTargets;

// The refusal naming what each box holds that cannot be written.
Outcome unwritableRefusal(const QList<typed_text::Finding> &findings);

// Makes sure folder holds a management file. When it holds none, offers to create an empty one
// (offerToCreate); Ok once there is one. After No the user is told whenDeclined (Incomplete); a
// creation that fails says why, and so does a file that has appeared meanwhile.
Outcome offerManagementFile(const QString &folder, UserAnswers &answers, const QString &whenDeclined);

// The managed folder the user has chosen: Ok when it holds a management file, offered one when it
// holds none (notManaged after No).
Outcome chooseManagedFolder(const QString &folder, UserAnswers &answers);

// A folder chosen to register. One that holds files but no management file is offered one first
// (folderNotRegistrable after No): a folder links through its management file.
struct FolderChoice
{
    bool createdManagementFile = false;
};
Result<FolderChoice> chooseFolder(const QString &folder, UserAnswers &answers);

// Checks one registration in the order the user meets them, before anything is asked or written:
// Ok when it may go ahead.
Outcome checkOne(ManagementState state, Kind kind, const QString &managedFolder, const EntryTexts &texts,
                 const QString &driveRoot);

// The entry block one registration appends.
management_file::EntryBlock entryFor(Kind kind, const EntryTexts &texts, const QString &driveRoot);

// The question asked before a bulk registration: the usual one, preceded by the files left out
// (the first twenty by name, then how many more).
QString bulkConfirmation(const BulkPlan &plan);

// Whether folder holds a management file to register into: Incomplete (noManagementFile) when not.
Outcome checkManagedFolder(const QString &folder);

// The managed folder's management file as the page lists it. One that cannot be read gives no
// rows, and its reading says why (management_file::unreadableMessage).
management_file::Snapshot readManagedFile(const QString &folder);

// Where a registration writes: the managed folder's management file as the page shows it
// (`shown`, the reading the user saw), read afresh when it belongs to another folder.
struct ManagedFile
{
    QString folder;
    management_file::Snapshot shown;
};

// One registration, as the page and the command line make it.
struct Registration
{
    ManagementState state = ManagementState::Unset;
    Kind kind = Kind::Unset;
    EntryTexts texts;
};

// Registers one entry: checkOne(), the question confirmRegister (No is Declined), then the append.
// The file must still hold what the user saw: ChangedOnDisk, with nothing written, when it does
// not. driveRoot is the drive the registered path lies on.
Outcome registerOne(const ManagedFile &managed, const Registration &registration, const QString &driveRoot,
                    UserAnswers &answers);

// Registers the files `names` of sourceFolder in bulk: the managed folder must hold its management
// file; files already registered are passed over, those that cannot be written left out and named
// in the question (bulkConfirmation); No is Declined.
Outcome registerAll(const ManagedFile &managed, const QString &sourceFolder, const QStringList &names,
                    const QString &driveRoot, UserAnswers &answers);

// The memo change of the document in the registration box: notADocument (Incomplete) when the box
// names no .JWC document.
Result<memo_change::MemoChange> changeMemo(const QString &document, UserAnswers &answers);

} // namespace kanameda::registration
