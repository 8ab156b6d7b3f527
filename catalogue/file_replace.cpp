#include "catalogue/file_replace.h"

#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanameda::file_replace {

int SystemCalls::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags | O_CLOEXEC, mode);
}

ssize_t SystemCalls::read(int fd, void *data, size_t size)
{
    return ::read(fd, data, size);
}

ssize_t SystemCalls::write(int fd, const void *data, size_t size)
{
    return ::write(fd, data, size);
}

int SystemCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int SystemCalls::close(int fd)
{
    return ::close(fd);
}

int SystemCalls::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int SystemCalls::access(const char *path, int mode)
{
    return ::access(path, mode);
}

int SystemCalls::unlink(const char *path)
{
    return ::unlink(path);
}

int SystemCalls::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int SystemCalls::fchown(int fd, uid_t owner, gid_t group)
{
    return ::fchown(fd, owner, group);
}

int SystemCalls::ftruncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int SystemCalls::flock(int fd, int operation)
{
    return ::flock(fd, operation);
}

int SystemCalls::fstat(int fd, struct stat *info)
{
    return ::fstat(fd, info);
}

int SystemCalls::stat(const char *path, struct stat *info)
{
    return ::stat(path, info);
}

int SystemCalls::lstat(const char *path, struct stat *info)
{
    return ::lstat(path, info);
}

int SystemCalls::fstatat(int folderFd, const char *name, struct stat *info, int flags)
{
    return ::fstatat(folderFd, name, info, flags);
}

DIR *SystemCalls::opendir(const char *path)
{
    return ::opendir(path);
}

dirent *SystemCalls::readdir(DIR *folder)
{
    return ::readdir(folder);
}

int SystemCalls::closedir(DIR *folder)
{
    return ::closedir(folder);
}

ssize_t SystemCalls::pread(int fd, void *data, size_t size, off_t offset)
{
    return ::pread(fd, data, size, offset);
}

ssize_t SystemCalls::pwrite(int fd, const void *data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, size, offset);
}

namespace {

constexpr mode_t newFileMode = 0666; // narrowed by the umask

const QString linkReason =
    QStringLiteral("リンクです。リンク先のファイルを書き換えないよう、書き込みを中止しました");

// A scratch copy that is left alone: nothing is written.
Outcome refusedScratch(const QString &path, const QString &reason)
{
    return Outcome::failure(Outcome::Status::IoError, path + QStringLiteral(": ") + reason);
}

// A management file that is a symbolic link: the catalogue is kept where the file really is.
Outcome refusedLink(const QString &path)
{
    return refusedScratch(path, linkReason + QStringLiteral("（リンク先：") +
                                    QFileInfo(path).symLinkTarget() + QStringLiteral("）"));
}

// The outcome of a step after the change is in place: a failure there leaves the change made.
Outcome confirmed(const Outcome &step)
{
    return step.ok() ? step : Outcome::failure(Outcome::Status::Unconfirmed, step.detail);
}

// One open file descriptor that is closed exactly once.
class Descriptor
{
public:
    Descriptor(SystemCalls &calls, int fd) : m_calls(calls), m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            m_calls.close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }
    // Takes fd in place of the one held, which is closed.
    void reset(int fd)
    {
        if (m_fd >= 0)
            m_calls.close(m_fd);
        m_fd = fd;
    }
    // Closes now and reports whether the close went well (a late write error can show here).
    bool close()
    {
        if (m_fd < 0)
            return true;
        const int fd = m_fd;
        m_fd = -1;
        return m_calls.close(fd) == 0;
    }

private:
    SystemCalls &m_calls;
    int m_fd;
};

// Writes all of bytes, going on after a partial write; a write that fails or makes no progress
// stops with errno set.
bool writeAll(SystemCalls &calls, int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Gives the open file the kept mode and owner, writes bytes into it, fsyncs and closes it.
Outcome fillAndClose(SystemCalls &calls, Descriptor &file, const QString &path, const QByteArray &bytes,
                     const struct stat *keep)
{
    if (keep) {
        // Best effort: volumes such as vfat refuse both with EPERM.
        calls.fchown(file.fd(), keep->st_uid, keep->st_gid);
        calls.fchmod(file.fd(), keep->st_mode & 07777);
    }
    if (!writeAll(calls, file.fd(), bytes))
        return Outcome::systemError(path, errno);
    if (calls.fsync(file.fd()) != 0)
        return Outcome::systemError(path, errno);
    if (!file.close())
        return Outcome::systemError(path, errno);
    return Outcome::success();
}

// Whether path still names the file open as fd.
bool namesSameFile(SystemCalls &calls, const QByteArray &path, int fd)
{
    struct stat named;
    struct stat open;
    return calls.lstat(path.constData(), &named) == 0 && calls.fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Takes the lock on fd without waiting: EWOULDBLOCK when another holds it.
bool lockAtOnce(SystemCalls &calls, int fd)
{
    int result;
    do {
        result = calls.flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Holds a duplicate of a locked descriptor, and so its flock, for as long as it lives.
class LockKeeper
{
public:
    explicit LockKeeper(int fd) : m_fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) {}
    ~LockKeeper()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockKeeper(const LockKeeper &) = delete;
    LockKeeper &operator=(const LockKeeper &) = delete;

private:
    int m_fd;
};

// Locks a temporary file just made. False when another writer's clean-up took it in the moment
// between its making and the lock (that writer holds it, or has removed it): a new one is needed.
// A file system without locks gives no lock, and the file is used all the same.
bool holdsAsItsOwn(SystemCalls &calls, int fd, const QByteArray &path)
{
    if (!lockAtOnce(calls, fd))
        return errno != EWOULDBLOCK;
    return namesSameFile(calls, path, fd);
}

// Removes the temporary files an interrupted replacement left behind. A file whose lock cannot be
// taken belongs to a writer still at work (or lies on a file system that cannot tell) and is left.
void removeLeftovers(SystemCalls &calls, const QString &folder, const QString &targetName)
{
    const QString prefix = temporaryPrefix(targetName);
    QStringList names;
    {
        folder_listing::FolderReader reader(folder);
        while (const dirent *entry = reader.next()) {
            // Hidden, as every temporary file is; never a folder.
            if (entry->d_name[0] == '.' && entry->d_type != DT_DIR)
                names.append(QFile::decodeName(entry->d_name));
        }
    }
    for (const QString &name : std::as_const(names)) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QByteArray path = QFile::encodeName(paths::join(folder, name));
        Descriptor leftover(calls, calls.open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0));
        if (leftover.fd() < 0 || !lockAtOnce(calls, leftover.fd()))
            continue;
        // The name may have been renamed away and taken again since it was opened.
        if (namesSameFile(calls, path, leftover.fd()))
            calls.unlink(path.constData());
    }
}

// Whether a failed flock says the file system has no locks at all, rather than that this folder
// cannot be locked.
bool offersNoLocks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

Outcome unlockable(const QString &folder, int error)
{
    return Outcome::failure(Outcome::Status::IoError,
                            folder +
                                QStringLiteral(": このフォルダに鍵を掛けられないため、書き込みません（") +
                                QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral("）"));
}

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return suffix;
}

Outcome syncFolder(SystemCalls &calls, const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    Descriptor dir(calls, calls.open(native.constData(), O_RDONLY | O_DIRECTORY, 0));
    if (dir.fd() < 0)
        return Outcome::systemError(folder, errno);
    // Some file systems cannot sync a folder at all; that is no failure of ours.
    if (calls.fsync(dir.fd()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return Outcome::systemError(folder, errno);
    dir.close();
    return Outcome::success();
}

// Opens the scratch copy for writing, empty. It is created anew when it is not there; an existing
// one is opened without following a symbolic link and emptied only once it is known to be an
// ordinary file with a single name, so that the write never reaches a file the name links to.
Outcome openScratch(SystemCalls &calls, const QString &path, Descriptor &scratch)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: a pipe of that name fails at once instead of waiting for a reader.
    const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK;
    scratch.reset(calls.open(native.constData(), flags | O_CREAT | O_EXCL, newFileMode));
    if (scratch.fd() >= 0)
        return Outcome::success();
    if (errno != EEXIST)
        return Outcome::systemError(path, errno);
    scratch.reset(calls.open(native.constData(), flags, 0));
    if (scratch.fd() < 0)
        return errno == ELOOP ? refusedScratch(path, linkReason) : Outcome::systemError(path, errno);
    struct stat info;
    if (calls.fstat(scratch.fd(), &info) != 0)
        return Outcome::systemError(path, errno);
    if (!S_ISREG(info.st_mode))
        return refusedScratch(path, QStringLiteral("通常のファイルではありません"));
    if (info.st_nlink != 1)
        return refusedScratch(path, linkReason);
    if (calls.ftruncate(scratch.fd(), 0) != 0)
        return Outcome::systemError(path, errno);
    return Outcome::success();
}

} // namespace

SystemCalls &current()
{
    return Seam<SystemCalls>::current();
}

QString temporaryPrefix(const QString &targetName)
{
    return QLatin1Char('.') + targetName + QStringLiteral(".kanameda-");
}

FolderLock::FolderLock(const QString &folder, std::chrono::milliseconds patience)
{
    SystemCalls &calls = current();
    m_fd = calls.open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY, 0);
    if (m_fd < 0) {
        m_refusal = unlockable(folder, errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (lockAtOnce(calls, m_fd)) {
            m_held = true;
            return;
        }
        if (offersNoLocks(errno))
            return; // the change check alone guards the write
        if (errno != EWOULDBLOCK) {
            m_refusal = unlockable(folder, errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_busy = true;
            m_refusal = busyResult(folder);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock()
{
    // Closing the folder releases the lock.
    if (m_fd >= 0)
        current().close(m_fd);
}

Outcome FolderLock::busyResult(const QString &folder)
{
    return Outcome::failure(Outcome::Status::IoError,
                            folder + QStringLiteral(": 他のカナメダがこのフォルダに書き込み中です。"
                                                    "しばらくしてからやり直して下さい。"));
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

Outcome replaceThroughScratch(const QString &folder, const QString &targetName, const QString &scratchName,
                              const QByteArray &bytes)
{
    return replaceThroughScratch(folder, targetName, scratchName, bytes, bytes);
}

Outcome replaceThroughScratch(const QString &folder, const QString &targetName, const QString &scratchName,
                              const QByteArray &scratchBytes, const QByteArray &targetBytes)
{
    SystemCalls &calls = current();
    const QString target = paths::join(folder, targetName);

    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat old;
    const bool hadTarget = calls.lstat(nativeTarget.constData(), &old) == 0;
    if (!hadTarget && errno != ENOENT)
        return Outcome::systemError(target, errno);
    if (hadTarget && S_ISLNK(old.st_mode))
        return refusedLink(target);
    if (hadTarget && !S_ISREG(old.st_mode))
        return Outcome::systemError(target, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // A file the user has made read-only is not replaced behind their back, whoever runs the program.
    if (hadTarget && (!(old.st_mode & S_IWUSR) || calls.access(nativeTarget.constData(), W_OK) != 0))
        return Outcome::failure(Outcome::Status::IoError,
                                target + QStringLiteral(": 読み取り専用のファイルです。書き換えません"));

    const QString scratchPath = paths::join(folder, scratchName);
    {
        Descriptor scratch(calls, -1);
        if (const Outcome opened = openScratch(calls, scratchPath, scratch); !opened.ok())
            return opened;
        const Outcome written = fillAndClose(calls, scratch, scratchPath, scratchBytes, nullptr);
        if (!written.ok())
            return written;
    }

    removeLeftovers(calls, folder, targetName);

    // A new name that nothing else uses: O_EXCL never opens an existing file. The writer's lock on it
    // keeps other writers' clean-up away until the rename.
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = paths::join(folder, temporaryPrefix(targetName) + randomSuffix());
        const QByteArray native = QFile::encodeName(temporary);
        fd = calls.open(native.constData(), O_WRONLY | O_CREAT | O_EXCL,
                        hadTarget ? (old.st_mode & 0777) : newFileMode);
        if (fd < 0 && errno != EEXIST)
            break;
        if (fd >= 0 && !holdsAsItsOwn(calls, fd, native)) {
            calls.close(fd);
            fd = -1;
            errno = EEXIST;
        }
    }
    if (fd < 0)
        return Outcome::systemError(folder, errno);
    // A second descriptor keeps the lock after the file is closed and until it has been renamed.
    const LockKeeper keeper(fd);
    const QByteArray nativeTemporary = QFile::encodeName(temporary);
    {
        Descriptor file(calls, fd);
        const Outcome written = fillAndClose(calls, file, target, targetBytes, hadTarget ? &old : nullptr);
        if (!written.ok()) {
            file.close();
            calls.unlink(nativeTemporary.constData());
            return written;
        }
    }

    if (calls.rename(nativeTemporary.constData(), nativeTarget.constData()) != 0) {
        const int error = errno;
        calls.unlink(nativeTemporary.constData());
        return Outcome::systemError(target, error);
    }

    // The new bytes are in place; a failure here means they may not survive a crash, which the
    // caller is told rather than left to believe either that all is done or that nothing changed.
    return confirmed(syncFolder(calls, folder));
}

Outcome createEmptyFile(const QString &folder, const QString &name)
{
    SystemCalls &calls = current();
    const QString path = paths::join(folder, name);
    const QByteArray native = QFile::encodeName(path);
    Descriptor file(calls, calls.open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, newFileMode));
    if (file.fd() < 0) {
        if (errno == EEXIST)
            return Outcome::failure(Outcome::Status::AlreadyExists);
        return Outcome::systemError(path, errno);
    }
    if (calls.fsync(file.fd()) != 0 || !file.close()) {
        const int error = errno;
        calls.unlink(native.constData());
        return Outcome::systemError(path, error);
    }
    return confirmed(syncFolder(calls, folder));
}

} // namespace kanameda::file_replace
