#include "pages/check/folder_names.h"

#include "catalogue/paths.h"

#include <QFile>

#include <cerrno>

#include <dirent.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

namespace kanameda::check {

namespace {

std::optional<int> folderFlagsOf(int folderFd)
{
    int flags = 0;
    if (::ioctl(folderFd, FS_IOC_GETFLAGS, &flags) != 0)
        return std::nullopt;
    return flags;
}

bool exactNames(int folderFd)
{
    struct statfs volume;
    if (::fstatfs(folderFd, &volume) != 0)
        return false;
    return namesAreExact((unsigned long)volume.f_type, folderFlagsOf(folderFd));
}

} // namespace

bool namesAreExact(unsigned long volumeType, std::optional<int> folderFlags)
{
    // ext4, tmpfs and overlays of them fold case only in folders made so, which their flags say
    // (ext4 and overlays always give their flags; a tmpfs that cannot give them is too old to
    // fold). btrfs never folds, nor does xfs unless made with the long-deprecated ASCII-only
    // option. Any other volume, vfat and exFAT above all, may fold.
    const bool folds = folderFlags && (*folderFlags & FS_CASEFOLD_FL);
    switch (volumeType) {
    case EXT4_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
        return folderFlags && !folds;
    case TMPFS_MAGIC:
        return !folds;
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

FolderNames FolderNames::read(const QString &folder)
{
    FolderNames names;
    names.m_prefix = folder.endsWith(paths::separator) ? folder : folder + paths::separator;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    names.m_exact = exactNames(::dirfd(dir));
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            // A listing cut short by an error says nothing of the names it did not reach.
            names.m_listed = errno == 0;
            break;
        }
        const bool sure = entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN;
        names.m_names.insert(QByteArray(entry->d_name), sure);
    }
    ::closedir(dir);
    return names;
}

FolderNames::Answer FolderNames::lookup(QStringView path) const
{
    if (!path.startsWith(m_prefix))
        return Answer::AskTheSystem;
    const QStringView rest = path.sliced(m_prefix.size());
    const qsizetype separator = rest.indexOf(paths::separator);
    const QStringView first = separator < 0 ? rest : rest.first(separator);
    if (first.isEmpty() || first == u"." || first == u"..")
        return Answer::AskTheSystem;
    // The bytes the system would be asked for (as QFile::encodeName makes them), so that a name is
    // found exactly when the system would find it.
    const auto found = m_names.constFind(first.toLocal8Bit());
    if (found == m_names.cend())
        return knowsEveryName() ? Answer::Missing : Answer::AskTheSystem;
    return separator < 0 && found.value() ? Answer::There : Answer::AskTheSystem;
}

} // namespace kanameda::check
