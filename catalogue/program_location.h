#pragma once

#include <QHash>
#include <QString>

namespace kanameda {

class Drives;

// The program's current drive and current folder (the working directory), which a tree build
// sets and which drive-less paths from management files resolve on. Each drive also remembers its
// own current folder, where a directory list moved to that drive goes.
class ProgramLocation
{
public:
    // startFolder: the folder that was current when the program started; every directory list
    // starts there.
    ProgramLocation(const Drives &drives, const QString &startFolder);

    QString startFolder() const { return m_startFolder; }
    QString currentDrive() const { return m_currentDrive; }
    QString currentFolder() const { return m_currentFolder; }

    // Makes drive the current drive and folder the current folder (and the working directory
    // when the folder exists); folder becomes that drive's current folder too.
    void setCurrent(const QString &drive, const QString &folder);

    // The folder a directory list goes to when moved to drive: the drive's own current folder,
    // the start folder when it lies on that drive, else the drive root.
    QString currentFolderOn(const QString &drive) const;

    // A drive-less path ("/doc/a.txt") made absolute on the current drive.
    QString resolve(const QString &drivelessPath) const;

    const Drives &drives() const { return m_drives; }

private:
    const Drives &m_drives;
    QString m_startFolder;
    QString m_currentDrive;
    QString m_currentFolder;
    QHash<QString, QString> m_folderOfDrive;
};

} // namespace kanameda
