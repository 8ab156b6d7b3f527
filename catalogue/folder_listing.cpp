#include "catalogue/folder_listing.h"

#include "catalogue/file_replace.h"
#include "catalogue/paths.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <cerrno>

#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace kanameda::folder_listing {

namespace {

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Wildcard match with * and ?, letter case ignored. Backtracks only to the last "*", so the work
// stays linear in practice.
bool wildcardMatch(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0;
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool matchesOne(QStringView name, QStringView pattern)
{
    if (pattern.isEmpty())
        return true;
    if (wildcardMatch(name, pattern))
        return true;
    // As on the system the catalogues come from, "x.*" also takes names without an extension,
    // so "*.*" lists every file.
    if (pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')))
        return wildcardMatch(name, pattern.chopped(2));
    return false;
}

// Name order of a file list: letter case ignored first, exact order between names equal but for it.
bool comesBefore(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return a < b;
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Every name of the folder being read; whether all of it was read.
bool readNames(FolderReader &reader, std::vector<Listing::Name> &names)
{
    while (const dirent *entry = reader.next())
        names.push_back({QByteArray(entry->d_name), entry->d_type});
    return reader.error() == 0;
}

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

FolderReader::FolderReader(const QString &folder)
    : m_calls(file_replace::current()), m_folder(m_calls.opendir(QFile::encodeName(folder).constData()))
{
    if (!m_folder)
        m_error = errno;
}

FolderReader::~FolderReader()
{
    if (m_folder)
        m_calls.closedir(m_folder);
}

const dirent *FolderReader::next()
{
    if (!m_folder || m_error != 0)
        return nullptr;
    for (;;) {
        errno = 0;
        const dirent *entry = m_calls.readdir(m_folder);
        if (!entry) {
            m_error = errno;
            return nullptr;
        }
        if (!isDotOrDotDot(entry->d_name))
            return entry;
    }
}

int FolderReader::fd() const
{
    return m_folder ? ::dirfd(m_folder) : -1;
}

int FolderReader::statAt(const char *name, struct stat *info, int flags) const
{
    return m_calls.fstatat(fd(), name, info, flags);
}

bool matches(const QString &name, const QString &pattern)
{
    // Several patterns may be given separated by ";", as in "*.txt;*.doc".
    for (QStringView part : QStringView(pattern).split(QLatin1Char(';'))) {
        if (matchesOne(name, part.trimmed()))
            return true;
    }
    return false;
}

QStringList files(const QString &folder, const QString &pattern)
{
    Listing listing;
    FolderReader reader(folder);
    readNames(reader, listing.names);
    QStringList names;
    for (const Item &item : filesAndFolders(folder, listing)) {
        if (!item.isFolder && matches(item.name, pattern))
            names.append(item.name);
    }
    return names;
}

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

Listing readListing(const QString &folder)
{
    Listing listing;
    FolderReader reader(folder);
    if (reader.fd() < 0)
        return listing;
    listing.exactNames = exactNames(reader.fd());
    listing.complete = readNames(reader, listing.names);
    return listing;
}

QList<Item> filesAndFolders(const QString &folder, const Listing &listing)
{
    file_replace::SystemCalls &calls = file_replace::current();
    QList<Item> items;
    for (const Listing::Name &entry : listing.names) {
        if (entry.name.startsWith('.'))
            continue; // hidden
        bool isFolder = entry.type == DT_DIR;
        if (entry.type != DT_DIR && entry.type != DT_REG) {
            // A link counts as what it leads to.
            struct stat info;
            QByteArray path = QFile::encodeName(folder);
            if (!path.endsWith('/'))
                path += '/';
            path += entry.name;
            if (calls.stat(path.constData(), &info) != 0 ||
                (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)))
                continue;
            isFolder = S_ISDIR(info.st_mode);
        }
        items.append({QFile::decodeName(entry.name), isFolder});
    }
    std::sort(items.begin(), items.end(),
              [](const Item &a, const Item &b) { return comesBefore(a.name, b.name); });
    return items;
}

bool holdsFile(const QString &folder, const QString &name)
{
    if (name.isEmpty() || isHidden(name) || name.contains(paths::separator))
        return false;
    const QByteArray path = QFile::encodeName(paths::join(folder, name));
    struct stat info;
    if (file_replace::current().stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // A volume that ignores letter case finds "F_INDEX.HTM" under "f_index.htm" too: the name
    // must stand in the folder exactly.
    FolderReader reader(folder);
    const QByteArray wanted = QFile::encodeName(name);
    while (const dirent *entry = reader.next()) {
        if (std::strcmp(entry->d_name, wanted.constData()) == 0)
            return true;
    }
    return false;
}

} // namespace kanameda::folder_listing
