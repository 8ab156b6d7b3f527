#pragma once

#include "catalogue/outcome.h"
#include "catalogue/seam.h"

#include <QByteArray>
#include <QString>

#include <chrono>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

// Durable, all-or-nothing replacement of a management file. The new bytes go first into the
// scratch copy (written, checked, fsynced), then into a temporary file in the same folder, which is
// fsynced and renamed over the target; the folder is fsynced last. The target is never written in
// place, so whatever fails it keeps either its old bytes or, once the rename has happened, the new
// ones. All system calls go through SystemCalls so that tests can fail any step.
namespace kanameda::file_replace {

// The system calls the replacement, the reading of a management file, the listing of folders and
// the memo write of a document make. Each returns what the POSIX call returns and leaves errno set
// on failure.
class SystemCalls
{
public:
    virtual ~SystemCalls() = default;
    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void *data, size_t size);
    virtual ssize_t write(int fd, const void *data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);
    virtual int access(const char *path, int mode);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fchown(int fd, uid_t owner, gid_t group);
    virtual int ftruncate(int fd, off_t length);
    virtual int flock(int fd, int operation);
    virtual int fstat(int fd, struct stat *info);
    virtual int stat(const char *path, struct stat *info);
    virtual int lstat(const char *path, struct stat *info);
    virtual int fstatat(int folderFd, const char *name, struct stat *info, int flags);
    virtual DIR *opendir(const char *path);
    // nullptr at the end of the folder (errno left as it was) or on failure (errno set).
    virtual dirent *readdir(DIR *folder);
    virtual int closedir(DIR *folder);
    virtual ssize_t pread(int fd, void *data, size_t size, off_t offset);
    virtual ssize_t pwrite(int fd, const void *data, size_t size, off_t offset);
};

// The calls used by the management file operations: the real ones unless a test has put others
// in place with ScopedSystemCalls.
SystemCalls &current();

// Puts `calls` in place of the real system calls for as long as it lives.
using ScopedSystemCalls = Seam<SystemCalls>::Scoped;

// Temporary files are named ".<target>.kanameda-XXXXXX" (hidden, so no file list shows them).
// The writer holds an flock on its temporary file until the rename, so that the clean-up of
// leftovers by another writer never takes a file in flight.
QString temporaryPrefix(const QString &targetName);

// An exclusive advisory lock (flock) on a folder, held while the object lives: writers of one folder,
// other instances of this program among them, take turns, so that the check that a management file
// is unchanged and its replacement are one step. It is taken on the folder itself, so no file
// appears in the user's folder. A folder that cannot be opened for the lock (one its mode lets the
// user write but not read), or whose lock fails for any other reason, is refused: nothing may be
// written there unguarded. Only a file system that offers no such locks at all (ENOLCK,
// EOPNOTSUPP: NFS may lack them for folders) leaves the lock untaken and lets the writer go on; the
// change check then still refuses a write over a changed file.
class FolderLock
{
public:
    static constexpr std::chrono::milliseconds defaultPatience{10000};

    // Waits up to `patience` for a writer that holds the folder.
    explicit FolderLock(const QString &folder, std::chrono::milliseconds patience = defaultPatience);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool held() const { return m_held; }
    // Another writer kept the folder for longer than the patience: nothing must be written now.
    bool busy() const { return m_busy; }
    // Nothing may be written: the folder is busy, or cannot be locked. Ok while the write may go on.
    const Outcome &refusal() const { return m_refusal; }
    // What a write that found the folder busy reports.
    static Outcome busyResult(const QString &folder);

private:
    int m_fd = -1;
    bool m_held = false;
    bool m_busy = false;
    Outcome m_refusal;
};

// Makes a write past the process's file-size limit (RLIMIT_FSIZE) fail with EFBIG, which the write
// reports, instead of ending the program with SIGXFSZ. Every executable calls it at start-up.
void ignoreFileSizeSignal();

// Writes `bytes` into folder/scratchName, then replaces folder/targetName with the same bytes as
// described above. A target that is read-only (its owner's write bit clear, whoever runs the
// program) or that the user may not write is refused before anything is written, naming it; so is
// a target that is a symbolic link (naming the file it points to), which a replacement would turn
// into an ordinary file that no longer follows the link. A step that fails once the new file is in
// place (the folder's sync) is Unconfirmed: the change is made, but not known to be on disk. The scratch copy
// is never written through a link: it is created anew, and an existing one that is not an ordinary file with
// a single name (a symbolic or hard link, a pipe) is left alone and the write refused. The target keeps its
// mode (and owner, where the file system allows); a target that does not exist yet is made with the usual
// mode for new files. Leftover temporary files of an earlier, interrupted replacement are removed first,
// except those a live writer holds. On failure: IoError with the system's message; no temporary file is left
// behind.
Outcome replaceThroughScratch(const QString &folder, const QString &targetName, const QString &scratchName,
                              const QByteArray &bytes);

// The same, with the scratch copy receiving scratchBytes while the target receives targetBytes:
// emptying a management file leaves the empty table in the scratch copy and 0 bytes in the target.
Outcome replaceThroughScratch(const QString &folder, const QString &targetName, const QString &scratchName,
                              const QByteArray &scratchBytes, const QByteArray &targetBytes);

// Creates folder/name with 0 bytes. Never opens anything already under that name: AlreadyExists.
Outcome createEmptyFile(const QString &folder, const QString &name);

} // namespace kanameda::file_replace
