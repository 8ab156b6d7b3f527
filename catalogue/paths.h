#pragma once

#include <QString>

// Paths and drives of this platform. A "drive" is a volume root ("/" or the mount point of a
// mounted volume, such as /media/u/STICK). Link targets in management files carry no drive: they
// are the path with its drive root removed, beginning with "/", so a catalogue on a removable disk
// keeps working wherever that disk is mounted.
namespace kanameda::paths {

// The platform's separator between folder and name.
inline constexpr QChar separator = QLatin1Char('/');

// folder + separator + name, without doubling the separator when folder already ends with one
// (as a drive root does).
QString join(const QString &folder, const QString &name);

// The path with its drive root removed, beginning with "/", native separators turned into "/".
// linkTarget("/work/projA/f_index.htm", "/") == "/work/projA/f_index.htm"
// linkTarget("/media/u/STICK/doc/plan.txt", "/media/u/STICK") == "/doc/plan.txt"
// A path that does not lie on driveRoot is returned with its separators turned only.
QString linkTarget(const QString &path, const QString &driveRoot);

// A drive-less path (beginning with "/", as read from a management file) made absolute on the
// given drive root. resolveOnDrive("/media/u/STICK", "/doc/plan.txt") == "/media/u/STICK/doc/plan.txt"
QString resolveOnDrive(const QString &driveRoot, const QString &drivelessPath);

// The folder path as a directory list shows it: no trailing separator except at a drive root.
QString withoutTrailingSeparator(const QString &folder);

// Whether `path` is `root` itself or lies below it (compared exactly).
bool isOnRoot(const QString &path, const QString &root);

} // namespace kanameda::paths
