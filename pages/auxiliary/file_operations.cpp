/*
 * Carries out the auxiliary page's file work: deleting, copying and moving files, making and
 * removing folders, and telling which names are documents whose memos can be shown. Checks run
 * first (existence, read-only files, same file, a folder in the way) and return Refused or failed
 * outcomes; only then does the disk step run through the FileSteps object that currentFileSteps()
 * gives. The Asked functions put the user's question between the checks and the step. A step
 * failure comes back with an empty message and the system's reason, and the caller adds the page's
 * message with toldAs.
 */
#include "pages/auxiliary/file_operations.h"

#include "catalogue/document_memo.h"
#include "catalogue/file_replace.h"
#include "catalogue/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace kanameda::auxiliary {

namespace {

Outcome stepFailed(const QString &error)
{
    // The message is left empty for the caller to fill with toldAs; the system's reason stays as
    // the detail.
    return Outcome::failed(QString(), error);
}

// Writes all of chunk. A full disk (or the file-size limit) first shows as a write that takes
// fewer bytes without an error; writing the rest again fails with the system's reason, which
// errorString() then gives instead of "Unknown error".
bool writeWhole(QSaveFile &out, const QByteArray &chunk)
{
    qint64 done = 0;
    while (done < chunk.size()) {
        const qint64 written = out.write(chunk.constData() + done, chunk.size() - done);
        // Zero or fewer bytes taken means the system refused. A short positive write is retried
        // from where it stopped: 65536 bytes taken as 40000 goes on with the remaining 25536.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Checks both the folder and the file of a copy before anything is written.
Outcome checkCopy(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return Outcome::failed(messages::copyFailed, messages::noSuchFile + source);
    // Compared by device and inode, so a second path to the same file also counts as the same
    // file.
    if (isSameFile(source, target))
        return Outcome::refused(messages::sameFile);
    if (QFileInfo(target).isDir())
        return Outcome::failed(messages::copyFailed,
                               QStringLiteral("同じ名前のフォルダがあります：") + target);
    // Only an existing regular file without the owner's write permission stops the copy; a target
    // that does not exist yet passes.
    if (isReadOnlyFile(target))
        return Outcome::refused(messages::readOnlyNotReplaced + target);
    return Outcome::success();
}

} // namespace

bool isDocument(const QString &name)
{
    return document_memo::hasJwcEnding(name, {.withDot = true, .afterTrailingBlanks = true});
}

std::optional<document_memo::Memos> memosToShow(const QString &folder, const QString &name)
{
    // A name that is no document gives nullopt, so the page shows no memo fields.
    if (!isDocument(name))
        return std::nullopt;
    return document_memo::read(paths::join(folder, name));
}

Outcome FileSteps::copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return stepFailed(in.errorString());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a copy that
    // fails leaves any old target as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return stepFailed(out.errorString());
    // QSaveFile commits a short write on a full disk: every write and the flush are checked, and
    // the temporary file is dropped at the first shortfall.
    constexpr qint64 chunkSize = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(chunkSize);
        // An empty chunk with no error only means the end was reached; with an error, the read
        // failed.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return stepFailed(in.errorString());
        }
        if (!writeWhole(out, chunk)) {
            // Said before the cancel, which puts its own words in place of the system's.
            const Outcome failed = stepFailed(out.errorString());
            out.cancelWriting();
            return failed;
        }
    }
    // A read error that ended the loop early, or a failed flush, cancels before anything is
    // committed.
    if (in.error() != QFileDevice::NoError || !out.flush()) {
        const QString error = in.error() != QFileDevice::NoError ? in.errorString() : out.errorString();
        out.cancelWriting();
        return stepFailed(error);
    }
    // The copy keeps the source's modification time, as copies on the desktop do (best effort).
    out.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    if (!out.commit())
        return stepFailed(out.errorString());
    // Best effort: some volumes (vfat) refuse permission changes.
    QFile::setPermissions(target, QFileInfo(source).permissions());
    return Outcome::success();
}

Outcome FileSteps::remove(const QString &path)
{
    QFile file(path);
    if (file.remove())
        return Outcome::success();
    return stepFailed(file.errorString());
}

FileSteps &currentFileSteps()
{
    return Seam<FileSteps>::current();
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    // A missing path or a folder is never read-only here; only a file lacking the owner's write
    // bit.
    return info.isFile() && !(info.permissions() & QFileDevice::WriteOwner);
}

Outcome checkDeletable(const QString &folder, const QString &name)
{
    const QString path = paths::join(folder, name);
    return isReadOnlyFile(path) ? Outcome::refused(messages::readOnlyNotDeleted + path) : Outcome::success();
}

bool isSameFile(const QString &a, const QString &b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    // stat goes through file_replace's current SystemCalls. If either stat fails (for example a
    // copy target that does not exist yet), the paths count as different files.
    file_replace::SystemCalls &calls = file_replace::current();
    if (calls.stat(QFile::encodeName(a).constData(), &first) != 0)
        return false;
    if (calls.stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

Outcome deleteFile(const QString &folder, const QString &name)
{
    const QString path = paths::join(folder, name);
    // An empty name, or a path that is no regular file, fails with noSuchFile before FileSteps is
    // asked.
    if (name.isEmpty() || !QFileInfo(path).isFile())
        return Outcome::failed(messages::deleteFailed, messages::noSuchFile + path);
    if (Outcome deletable = checkDeletable(folder, name); !deletable.ok())
        return deletable;
    const Outcome removed = currentFileSteps().remove(path);
    // A failure keeps the system's reason and gains the page's deleteFailed message.
    return removed.ok() ? removed : removed.toldAs(messages::deleteFailed);
}

Outcome copyFile(const QString &folder, const QString &targetFolder, const QString &name)
{
    const QString source = paths::join(folder, name);
    const QString target = paths::join(targetFolder, name);
    if (name.isEmpty())
        return Outcome::failed(messages::copyFailed);
    if (Outcome check = checkCopy(source, target); !check.ok())
        return check;
    const Outcome copied = currentFileSteps().copyReplacing(source, target);
    return copied.ok() ? copied : copied.toldAs(messages::copyFailed);
}

Outcome moveFile(const QString &folder, const QString &targetFolder, const QString &name)
{
    // Refused before any copying, with the move's own message, so a read-only source is neither
    // copied nor removed.
    if (const QString source = paths::join(folder, name); isReadOnlyFile(source))
        return Outcome::refused(messages::readOnlyNotMoved + source);
    const Outcome copied = copyFile(folder, targetFolder, name);
    // Only an I/O failure of the copy is renamed moveFailed; refusals such as the same file or a
    // read-only target keep their own words.
    if (copied.status == Outcome::Status::IoError)
        return copied.toldAs(messages::moveFailed);
    if (!copied.ok())
        return copied;
    // The source is removed only after a complete copy; if that removal fails, the copy stays and
    // the outcome carries moveSourceKept.
    const Outcome removed = currentFileSteps().remove(paths::join(folder, name));
    return removed.ok() ? removed : removed.toldAs(messages::moveSourceKept);
}

bool isAcceptableFolderName(const QString &name)
{
    // A name made only of blanks is refused, but a name with text inside blanks is kept as typed,
    // blanks and all.
    if (name.trimmed().isEmpty())
        return false;
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    // "\" is refused too: a name typed the Windows way must not become one odd folder name.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar());
}

Outcome makeFolder(const QString &folder, const QString &name)
{
    if (!isAcceptableFolderName(name))
        return Outcome::refused(messages::folderNameRefused);
    if (!QDir(folder).mkdir(name))
        return Outcome::failed(messages::makeFolderFailed, paths::join(folder, name));
    return Outcome::success();
}

bool isEmptyFolder(const QString &folder)
{
    // Hidden and system entries count, so a folder holding only dot-files is not empty.
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

Outcome removeEmptyFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // A symbolic link is refused even when it points to a folder.
    if (!info.isDir() || info.isSymLink())
        return Outcome::failed(messages::removeFolderFailed, QStringLiteral("not a folder: ") + folder);
    if (!isEmptyFolder(folder))
        return Outcome::refused(messages::folderNotEmpty);
    // rmdir removes an empty folder only, whatever happens to appear in it meanwhile.
    if (!QDir().rmdir(folder))
        return Outcome::failed(messages::removeFolderFailed, folder);
    return Outcome::success();
}

Outcome deleteFileAsked(const QString &folder, const QString &name, UserAnswers &answers)
{
    if (name.isEmpty())
        return Outcome::incomplete(messages::chooseFileToDelete);
    // The read-only check runs before the question, so the user is never asked about a file that
    // cannot be deleted.
    if (Outcome deletable = checkDeletable(folder, name); !deletable.ok())
        return deletable;
    if (!answers.agrees({messages::deleteQuestion, messages::deleteQuestionTitle, Question::Kind::Risky}))
        return Outcome::declined();
    return deleteFile(folder, name);
}

QString chooseFileFirst(Transfer transfer)
{
    return transfer == Transfer::Move ? messages::chooseFileToMove : messages::chooseFileToCopy;
}

Outcome transferFile(Transfer transfer, const QString &folder, const QString &targetFolder,
                     const QString &name)
{
    if (name.isEmpty())
        return Outcome::incomplete(chooseFileFirst(transfer));
    // An empty name was already reported above in the move or copy wording that chooseFileFirst
    // picks.
    return transfer == Transfer::Move ? moveFile(folder, targetFolder, name)
                                      : copyFile(folder, targetFolder, name);
}

Outcome makeFolderAsked(const QString &folder, UserAnswers &answers)
{
    const QString name = answers.typed(messages::newFolderPrompt, messages::newFolderTitle);
    // An empty typed name is Declined rather than refused as a bad name.
    if (name.isEmpty())
        return Outcome::declined();
    return makeFolder(folder, name);
}

Outcome removeFolderAsked(const QString &folder, UserAnswers &answers)
{
    // Built once with the removal title, so the check before the question and a refusal after it
    // show the same message and title.
    const Outcome notEmpty = Outcome::refused(messages::folderNotEmpty).titled(messages::removeFolderTitle);
    if (!isEmptyFolder(folder))
        return notEmpty;
    if (!answers.agrees({messages::removeFolderQuestionPrefix + folder, messages::removeFolderTitle,
                         Question::Kind::Destructive}))
        return Outcome::declined();
    // A folder that has filled since it was looked at is kept, and said so as before the question.
    const Outcome removed = removeEmptyFolder(folder);
    return removed.status == Outcome::Status::Refused
               ? Outcome::failed(notEmpty.message).titled(notEmpty.title)
               : removed;
}

} // namespace kanameda::auxiliary
