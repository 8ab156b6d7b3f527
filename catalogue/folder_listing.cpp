#include "catalogue/folder_listing.h"

#include "catalogue/paths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

} // namespace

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
    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    names.removeIf([&](const QString &name) { return isHidden(name) || !matches(name, pattern); });
    std::sort(names.begin(), names.end(), comesBefore);
    return names;
}

QList<Item> filesAndFolders(const QString &folder)
{
    QList<Item> items;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR *dir = ::opendir(encoded.constData());
    if (!dir)
        return items;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue; // hidden, and "." and ".."
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type != DT_DIR && entry->d_type != DT_REG) {
            struct stat info;
            if (::fstatat(dirFd, entry->d_name, &info, 0) != 0 ||
                (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)))
                continue;
            isFolder = S_ISDIR(info.st_mode);
        }
        items.append({QFile::decodeName(entry->d_name), isFolder});
    }
    ::closedir(dir);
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
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // A volume that ignores letter case finds "F_INDEX.HTM" under "f_index.htm" too: the name
    // must stand in the folder exactly.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    const QByteArray wanted = QFile::encodeName(name);
    bool found = false;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, wanted.constData()) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace kanameda::folder_listing
