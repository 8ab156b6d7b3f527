/*
 * Keeps the current drive and folder, plus a memory of the last folder set on each drive. All of
 * them are stored in QDir::cleanPath form, so lookups by drive match however the caller wrote the
 * path. setCurrent is the only method that changes the process working directory, and it does so
 * only when the folder exists. Drives is held by reference, so that object must outlive this one.
 */
#include "catalogue/program_location.h"

#include "catalogue/drives.h"
#include "catalogue/paths.h"

#include <QDir>
#include <QFileInfo>

namespace kanameda {

namespace {

QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(folder);
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

ProgramLocation::ProgramLocation(const Drives &drives, const QString &startFolder)
    : m_drives(drives), m_startFolder(cleanFolder(startFolder)),
      m_currentDrive(drives.driveOf(m_startFolder)), m_currentFolder(m_startFolder)
{
    // Seeds the start drive's memory, so currentFolderOn returns the start folder there before any
    // setCurrent.
    m_folderOfDrive.insert(m_currentDrive, m_currentFolder);
}

void ProgramLocation::setCurrent(const QString &drive, const QString &folder)
{
    m_currentDrive = cleanFolder(drive);
    m_currentFolder = cleanFolder(folder);
    m_folderOfDrive.insert(m_currentDrive, m_currentFolder);
    if (isFolder(m_currentFolder))
        QDir::setCurrent(m_currentFolder);
}

QString ProgramLocation::currentFolderOn(const QString &drive) const
{
    const QString root = cleanFolder(drive);
    // A remembered folder that has since been removed is passed over rather than leaving the
    // directory list nowhere to go.
    const QString remembered = m_folderOfDrive.value(root);
    // isOnRoot also rejects a remembered folder that does not lie below root, so only a folder on
    // the requested drive is returned.
    if (isFolder(remembered) && paths::isOnRoot(remembered, root))
        return remembered;
    if (paths::isOnRoot(m_startFolder, root) && isFolder(m_startFolder))
        return m_startFolder;
    return root;
}

QString ProgramLocation::resolve(const QString &drivelessPath) const
{
    return paths::resolveOnDrive(m_currentDrive, drivelessPath);
}

} // namespace kanameda
