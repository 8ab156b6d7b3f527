#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace kanameda {

// One mounted volume as the system reports it.
struct Volume
{
    QString root;   // mount point
    QString label;  // shown beside the root; may be empty
    QString device; // the device behind it, to show each device once
    QString fileSystemType;
    bool valid = true;
    bool ready = true;
};

// Where the mounted volumes come from. The production source reads QStorageInfo; tests give
// a scripted list (a volume that vanishes, a drive with no medium).
class VolumeSource
{
public:
    virtual ~VolumeSource() = default;
    virtual QList<Volume> mountedVolumes() const = 0;
};

std::unique_ptr<VolumeSource> makeSystemVolumeSource();

struct Drive
{
    QString root;  // "/" or a mount point, no trailing separator except "/"
    QString label; // what a drive list shows beside the root
};

// The drives a user can pick: "/" first, then each valid, ready, user-visible volume under /media,
// /run/media or /mnt (no tmpfs, overlay, squashfs, bind duplicates …), one per device. The list is
// read anew on every call, since volumes come and go without notice.
class Drives
{
public:
    explicit Drives(std::unique_ptr<VolumeSource> source = makeSystemVolumeSource());

    QList<Drive> list() const;

    // The listed drive with the longest root that contains path, else "/".
    QString driveOf(const QString &path) const;

    // Whether the drive is still mounted and readable ("no medium" otherwise).
    bool isReady(const QString &root) const;

private:
    std::unique_ptr<VolumeSource> m_source;
};

} // namespace kanameda
