#pragma once

#include "catalogue/document_memo.h"
#include "catalogue/outcome.h"
#include "catalogue/seam.h"
#include "catalogue/user_answers.h"

#include <QString>

#include <optional>

// The small file manager of the auxiliary page: deleting, copying and moving one file of the work
// folder, and making and removing folders. Nothing here touches a management file.
namespace kanameda::auxiliary {

// Texts of the page's boxes.
namespace messages {
inline const QString chooseFileToDelete = QStringLiteral("消去するファイルを選択して下さい。");
inline const QString deleteQuestion = QStringLiteral("ファイルを消去します。よろしいですね。");
inline const QString deleteQuestionTitle = QStringLiteral("FILE消去");
inline const QString chooseFileToMove = QStringLiteral("移動するファイルを選択して下さい。");
inline const QString chooseFileToCopy = QStringLiteral("複写ファイルを選択して下さい");
inline const QString chooseFileForMemo = QStringLiteral("メモを変更するファイルを選択して下さい。");
inline const QString moveDecisionCaption = QStringLiteral("移動決定");
inline const QString copyDecisionCaption = QStringLiteral("複写決定");
inline const QString memoDecisionCaption = QStringLiteral("メモ変更");
inline const QString newFolderTitle = QStringLiteral("新規フォルダ");
inline const QString newFolderPrompt =
    QStringLiteral("新規フォルダを作成します。\nフォルダー名を入力して下さい。");
inline const QString removeFolderTitle = QStringLiteral("フォルダ削除");
inline const QString folderNotEmpty = QStringLiteral("フォルダまたはファイルが存在します。\n削除できません");
inline const QString removeFolderQuestionPrefix = QStringLiteral("フォルダを削除します。\n削除フォルダ名：");

// Reports of operations that did not happen, so nobody believes they did.
inline const QString deleteFailed = QStringLiteral("ファイルを消去できませんでした。");
inline const QString copyFailed = QStringLiteral("ファイルを複写できませんでした。");
inline const QString moveFailed =
    QStringLiteral("ファイルを移動できませんでした。元のファイルはそのまま残っています。");
inline const QString moveSourceKept =
    QStringLiteral("ファイルを複写しましたが、元のファイルを消去できませんでした。");
inline const QString noSuchFile = QStringLiteral("ファイルがありません：");
inline const QString sameFile = QStringLiteral("元のファイルと同じファイルには複写・移動できません。");
inline const QString folderNameRefused =
    QStringLiteral("そのフォルダ名は使えません。\n区切り記号、「.」「..」、空白だけの名前は指定できません。");
// A file whose owner may not write it is read-only, and protected: it is never replaced or deleted.
inline const QString readOnlyNotDeleted =
    QStringLiteral("読み取り専用のファイルは消去できません。\nファイル名：");
inline const QString readOnlyNotMoved =
    QStringLiteral("読み取り専用のファイルは移動できません。\nファイル名：");
inline const QString readOnlyNotReplaced =
    QStringLiteral("複写・移動先の読み取り専用のファイルは置き換えられません。\nファイル名：");
inline const QString makeFolderFailed = QStringLiteral("フォルダを作成できませんでした。");
inline const QString removeFolderFailed = QStringLiteral("フォルダを削除できませんでした。");
} // namespace messages

// Whether name, with trailing blanks removed, ends in ".JWC" in any letter case.
bool isDocument(const QString &name);

// The memos the page shows for the file `name` of folder when it is chosen: those of a .JWC
// document; nullopt for any other file.
std::optional<document_memo::Memos> memosToShow(const QString &folder, const QString &name);

// The file system steps a deletion, copy or move is made of. Each returns IoError, with what the
// system said as its detail and no message of its own, when it did not happen.
class FileSteps
{
public:
    virtual ~FileSteps() = default;
    // Copies source to target through a temporary file in the target's folder renamed over target,
    // so a failed copy never leaves target half written; a different existing file is replaced.
    // The copy takes the source's permissions and modification time.
    virtual Outcome copyReplacing(const QString &source, const QString &target);
    virtual Outcome remove(const QString &path);
};

// The steps the operations below take: the real ones unless a test has put others in place with
// ScopedFileSteps.
FileSteps &currentFileSteps();

// Puts `steps` in place of the real ones for as long as it lives.
using ScopedFileSteps = Seam<FileSteps>::Scoped;

// Whether path is a file whose mode gives its owner no write permission. Decided on the mode bits,
// not on whether this process may write it: root may write anything, and must not all the same.
bool isReadOnlyFile(const QString &path);

// Refused, naming the file, when folder/name is a read-only file; Ok otherwise. Nothing is touched.
Outcome checkDeletable(const QString &folder, const QString &name);

// Whether both paths name one existing file (the same device and inode, whatever the path).
bool isSameFile(const QString &a, const QString &b);

// Deletes folder/name; a read-only file is refused (checkDeletable).
Outcome deleteFile(const QString &folder, const QString &name);

// Copies folder/name into targetFolder under the same name; a different file of that name there
// is replaced without a question, unless it is read-only. Copying a file onto itself is refused.
Outcome copyFile(const QString &folder, const QString &targetFolder, const QString &name);

// Copies as copyFile, then deletes the source, and only when the copy succeeded. A read-only source
// is refused before anything is copied.
Outcome moveFile(const QString &folder, const QString &targetFolder, const QString &name);

// Whether name can only make a folder directly inside the work folder: no separator, not "." or
// "..", not blank.
bool isAcceptableFolderName(const QString &name);

Outcome makeFolder(const QString &folder, const QString &name);

// Whether folder holds nothing at all, hidden files and subfolders counted.
bool isEmptyFolder(const QString &folder);

// Removes folder when it is empty; never removes anything inside a folder.
Outcome removeEmptyFolder(const QString &folder);

// The operations as the page asks them.

// Deletes folder/name after asking (deleteQuestion, with a warning): no name (nothing chosen) is
// Incomplete; a read-only file is refused before the question, which it could never answer; No is
// Declined.
Outcome deleteFileAsked(const QString &folder, const QString &name, UserAnswers &answers);

enum class Transfer
{
    Copy,
    Move,
};

// What the user is asked to do before a transfer can start: choose the file.
QString chooseFileFirst(Transfer transfer);

// Copies or moves folder/name into targetFolder (copyFile, moveFile); no name (nothing chosen) is
// Incomplete.
Outcome transferFile(Transfer transfer, const QString &folder, const QString &targetFolder,
                     const QString &name);

// Makes a folder inside folder under the name the user types (newFolderPrompt); nothing typed is
// Declined.
Outcome makeFolderAsked(const QString &folder, UserAnswers &answers);

// Removes folder after asking (the question names it; OK or Cancel): a folder that holds anything
// is refused under removeFolderTitle before the question; one that has filled meanwhile fails with
// the same words; Cancel is Declined.
Outcome removeFolderAsked(const QString &folder, UserAnswers &answers);

} // namespace kanameda::auxiliary
