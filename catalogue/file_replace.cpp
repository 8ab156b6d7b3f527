#include "catalogue/file_replace.h"

#include "catalogue/paths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kanameda::file_replace {

int SystemCalls::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags | O_CLOEXEC, mode);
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

namespace {

SystemCalls &realCalls()
{
    static SystemCalls calls;
    return calls;
}

SystemCalls *g_current = nullptr;

constexpr mode_t newFileMode = 0666; // narrowed by the umask

WriteResult ioError(const QString &what, int error)
{
    return WriteResult::systemError(what, error);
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
WriteResult fillAndClose(SystemCalls &calls, Descriptor &file, const QString &path, const QByteArray &bytes,
                         const struct stat *keep)
{
    if (keep) {
        // Best effort: volumes such as vfat refuse both with EPERM.
        calls.fchown(file.fd(), keep->st_uid, keep->st_gid);
        calls.fchmod(file.fd(), keep->st_mode & 07777);
    }
    if (!writeAll(calls, file.fd(), bytes))
        return ioError(path, errno);
    if (calls.fsync(file.fd()) != 0)
        return ioError(path, errno);
    if (!file.close())
        return ioError(path, errno);
    return WriteResult::success();
}

void removeLeftovers(SystemCalls &calls, const QString &folder, const QString &targetName)
{
    const QString prefix = temporaryPrefix(targetName);
    const QStringList names = QDir(folder).entryList({prefix + QLatin1Char('*')},
                                                     QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (name.startsWith(prefix) && name.size() == prefix.size() + 6)
            calls.unlink(QFile::encodeName(paths::join(folder, name)).constData());
    }
}

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return suffix;
}

WriteResult syncFolder(SystemCalls &calls, const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    Descriptor dir(calls, calls.open(native.constData(), O_RDONLY | O_DIRECTORY, 0));
    if (dir.fd() < 0)
        return ioError(folder, errno);
    // Some file systems cannot sync a folder at all; that is no failure of ours.
    if (calls.fsync(dir.fd()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return ioError(folder, errno);
    dir.close();
    return WriteResult::success();
}

} // namespace

SystemCalls &current()
{
    return g_current ? *g_current : realCalls();
}

ScopedSystemCalls::ScopedSystemCalls(SystemCalls &calls) : m_previous(g_current)
{
    g_current = &calls;
}

ScopedSystemCalls::~ScopedSystemCalls()
{
    g_current = m_previous;
}

QString temporaryPrefix(const QString &targetName)
{
    return QLatin1Char('.') + targetName + QStringLiteral(".kanameda-");
}

WriteResult replaceThroughScratch(const QString &folder, const QString &targetName,
                                  const QString &scratchName, const QByteArray &bytes)
{
    return replaceThroughScratch(folder, targetName, scratchName, bytes, bytes);
}

WriteResult replaceThroughScratch(const QString &folder, const QString &targetName,
                                  const QString &scratchName, const QByteArray &scratchBytes,
                                  const QByteArray &targetBytes)
{
    SystemCalls &calls = current();
    const QString target = paths::join(folder, targetName);

    struct stat old;
    const bool hadTarget = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (hadTarget && !S_ISREG(old.st_mode))
        return ioError(target, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // A file the user has made read-only is not replaced behind their back.
    if (hadTarget && calls.access(QFile::encodeName(target).constData(), W_OK) != 0)
        return ioError(target, errno);

    const QString scratchPath = paths::join(folder, scratchName);
    {
        // O_NONBLOCK: a pipe of that name fails at once instead of waiting for a reader.
        Descriptor scratch(calls, calls.open(QFile::encodeName(scratchPath).constData(),
                                             O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, newFileMode));
        if (scratch.fd() < 0)
            return ioError(scratchPath, errno);
        struct stat info;
        if (::fstat(scratch.fd(), &info) != 0 || !S_ISREG(info.st_mode))
            return ioError(scratchPath, EINVAL);
        const WriteResult written = fillAndClose(calls, scratch, scratchPath, scratchBytes, nullptr);
        if (!written.ok())
            return written;
    }

    removeLeftovers(calls, folder, targetName);

    // A new name that nothing else uses: O_EXCL never opens an existing file.
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = paths::join(folder, temporaryPrefix(targetName) + randomSuffix());
        fd = calls.open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL,
                        hadTarget ? (old.st_mode & 0777) : newFileMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return ioError(folder, errno);
    const QByteArray nativeTemporary = QFile::encodeName(temporary);
    {
        Descriptor file(calls, fd);
        const WriteResult written =
            fillAndClose(calls, file, target, targetBytes, hadTarget ? &old : nullptr);
        if (!written.ok()) {
            file.close();
            calls.unlink(nativeTemporary.constData());
            return written;
        }
    }

    if (calls.rename(nativeTemporary.constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        calls.unlink(nativeTemporary.constData());
        return ioError(target, error);
    }

    // The new bytes are in place; a failure here means they may not survive a crash, which the
    // caller is told rather than left to believe all is done.
    return syncFolder(calls, folder);
}

WriteResult createEmptyFile(const QString &folder, const QString &name)
{
    SystemCalls &calls = current();
    const QString path = paths::join(folder, name);
    const QByteArray native = QFile::encodeName(path);
    Descriptor file(calls, calls.open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, newFileMode));
    if (file.fd() < 0) {
        if (errno == EEXIST)
            return WriteResult::failure(WriteResult::Status::AlreadyExists);
        return ioError(path, errno);
    }
    if (calls.fsync(file.fd()) != 0 || !file.close()) {
        const int error = errno;
        calls.unlink(native.constData());
        return ioError(path, error);
    }
    return syncFolder(calls, folder);
}

} // namespace kanameda::file_replace
