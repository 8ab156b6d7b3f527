/*
 * Lists the drives a user can choose from: the root folder first, then volumes mounted where
 * desktops put plugged-in or hand-mounted disks. SystemVolumeSource turns QStorageInfo's mounted
 * volumes into Volume records and keeps only those under the user mount points. Drives::list()
 * then drops system file systems, volumes that are invalid or not ready, roots already listed and
 * devices already seen. driveOf() and isReady() ask the source again on every call, so nothing is
 * cached between calls.
 */
#include "catalogue/drives.h"

#include "catalogue/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace kanameda {

namespace {

const QString rootFolder = QStringLiteral("/");

// File systems that are never a user's disk: memory, overlays, images and kernel views.
bool isSystemFileSystem(const QString &type)
{
    // Kept in lower case because the type is lowered before the lookup, so "TMPFS" is hidden too.
    static const QStringList hidden = {
        QStringLiteral("tmpfs"),   QStringLiteral("devtmpfs"), QStringLiteral("ramfs"),
        QStringLiteral("overlay"), QStringLiteral("squashfs"), QStringLiteral("proc"),
        QStringLiteral("sysfs"),   QStringLiteral("autofs"),
    };
    const QString lower = type.toLower();
    return hidden.contains(lower) || lower.startsWith(QStringLiteral("fuse.gvfs"));
}

QString normalisedRoot(const QString &root)
{
    QString cleaned = QDir::cleanPath(root);
    if (cleaned.isEmpty())
        return cleaned;
    // For example "/media/usb/" becomes "/media/usb", while "/" keeps its single slash because of
    // the size check.
    if (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}

// Where desktops mount the volumes a user plugs in or mounts by hand.
bool isUserMountPoint(const QString &root)
{
    // The prefixes end in a slash, so a folder such as "/mntdata" is not taken, and neither is
    // "/mnt" itself.
    return root == rootFolder || root.startsWith(QStringLiteral("/media/")) ||
           root.startsWith(QStringLiteral("/run/media/")) || root.startsWith(QStringLiteral("/mnt/"));
}

class SystemVolumeSource : public VolumeSource
{
public:
    QList<Volume> mountedVolumes() const override
    {
        QList<Volume> volumes;
        const QList<QStorageInfo> infos = QStorageInfo::mountedVolumes();
        for (const QStorageInfo &info : infos) {
            const QString root = normalisedRoot(info.rootPath());
            if (!isUserMountPoint(root))
                continue;
            Volume v;
            v.root = root;
            v.label = info.name();
            v.device = QString::fromLocal8Bit(info.device());
            v.fileSystemType = QString::fromLatin1(info.fileSystemType());
            v.valid = info.isValid();
            v.ready = info.isReady();
            volumes.append(v);
        }
        return volumes;
    }
};

} // namespace

std::unique_ptr<VolumeSource> makeSystemVolumeSource()
{
    return std::make_unique<SystemVolumeSource>();
}

Drives::Drives(std::unique_ptr<VolumeSource> source) : m_source(std::move(source)) {}

QList<Drive> Drives::list() const
{
    const QList<Volume> volumes = m_source->mountedVolumes();

    // The root folder is always the first drive, even when the source does not report it; its
    // label comes from a reported volume whose root is "/", the last such volume winning.
    Drive system{rootFolder, {}};
    for (const Volume &v : volumes) {
        if (normalisedRoot(v.root) == rootFolder)
            system.label = v.label;
    }
    QList<Drive> drives{system};

    // Seeded with "/" so that a reported root volume is not listed a second time.
    QSet<QString> roots{rootFolder};
    QSet<QString> devices;
    for (const Volume &v : volumes) {
        const QString root = normalisedRoot(v.root);
        if (root.isEmpty() || !root.startsWith(rootFolder) || roots.contains(root))
            continue;
        if (!v.valid || !v.ready || isSystemFileSystem(v.fileSystemType))
            continue;
        // A device mounted twice (a bind mount, a second mount point) is shown once.
        if (!v.device.isEmpty() && devices.contains(v.device))
            continue;
        roots.insert(root);
        if (!v.device.isEmpty())
            devices.insert(v.device);
        drives.append({root, v.label});
    }
    return drives;
}

QString Drives::driveOf(const QString &path) const
{
    const QString cleaned = QDir::cleanPath(path);
    // Starting at "/" means a path under no other drive belongs to the system drive; the longest
    // matching root wins, so a path under "/media/a/b" goes to "/media/a" rather than "/".
    QString best = rootFolder;
    for (const Drive &drive : list()) {
        if (drive.root.size() > best.size() && paths::isOnRoot(cleaned, drive.root))
            best = drive.root;
    }
    return best;
}

bool Drives::isReady(const QString &root) const
{
    const QString wanted = normalisedRoot(root);
    // The root folder counts as ready without asking the source.
    if (wanted == rootFolder)
        return true;
    const QList<Volume> volumes = m_source->mountedVolumes();
    const bool mounted = std::any_of(volumes.begin(), volumes.end(), [&](const Volume &v) {
        return normalisedRoot(v.root) == wanted && v.valid && v.ready;
    });
    if (!mounted)
        return false;
    // A volume can be listed as mounted yet still not be usable, so its folder must also be a
    // readable, enterable directory now.
    const QFileInfo info(wanted);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace kanameda
