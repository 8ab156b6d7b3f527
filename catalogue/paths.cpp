/*
 * Works on paths as plain strings with "/" as the separator and never touches the file system. It
 * covers joining, trimming trailing separators, testing whether a path lies on a drive root, and
 * converting between absolute paths and drive-less link targets.
 */
#include "catalogue/paths.h"

namespace kanameda::paths {

QString join(const QString &folder, const QString &name)
{
    if (folder.endsWith(separator))
        return folder + name;
    return folder + separator + name;
}

QString withoutTrailingSeparator(const QString &folder)
{
    qsizetype end = folder.size();
    // The test end > 1 keeps a lone "/" as the root, while "/a//" becomes "/a".
    while (end > 1 && folder.at(end - 1) == separator)
        --end;
    return folder.left(end);
}

bool isOnRoot(const QString &path, const QString &root)
{
    const QString base = withoutTrailingSeparator(root);
    if (base.isEmpty())
        return false;
    if (base == QString(separator))
        return path.startsWith(separator);
    if (!path.startsWith(base))
        return false;
    // Checking the character after base keeps "/media/u/STICK2" from counting as lying on
    // "/media/u/STICK".
    return path.size() == base.size() || path.at(base.size()) == separator;
}

// On this platform the native separator already is "/", so turning separators changes nothing; a
// backslash is an ordinary character of a file name here and is kept.
QString linkTarget(const QString &path, const QString &driveRoot)
{
    if (!isOnRoot(path, driveRoot))
        return path;
    const QString base = withoutTrailingSeparator(driveRoot);
    if (base == QString(separator))
        return path;
    const QString rest = path.mid(base.size());
    // A path equal to the root leaves nothing, so it yields "/" and the target still begins with a
    // separator.
    return rest.isEmpty() ? QString(separator) : rest;
}

QString resolveOnDrive(const QString &driveRoot, const QString &drivelessPath)
{
    const QString base = withoutTrailingSeparator(driveRoot);
    // An empty or "/" root adds nothing, so "doc/a" becomes "/doc/a".
    if (base.isEmpty() || base == QString(separator)) {
        if (drivelessPath.startsWith(separator))
            return drivelessPath;
        return QString(separator) + drivelessPath;
    }
    if (drivelessPath.startsWith(separator))
        return base + drivelessPath;
    return base + separator + drivelessPath;
}

} // namespace kanameda::paths
