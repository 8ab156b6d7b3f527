#include "controls/picker_chain.h"

#include "catalogue/drives.h"
#include "catalogue/program_location.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"

#include <QPointer>

#include <memory>

namespace kanameda {

namespace {

// Moves every directory list to the drive's current folder, in order. When one cannot go there,
// the lists already moved go back to where they were, so all of them stay on one drive.
bool moveAll(const QList<QPointer<DirList>> &dirs, const QString &root, const ProgramLocation &location)
{
    if (!location.drives().isReady(root))
        return false;
    const QString target = location.currentFolderOn(root);
    QList<QPair<DirList *, QString>> moved;
    for (DirList *dir : dirs) {
        if (!dir)
            continue;
        const QString before = dir->path();
        if (!dir->setPath(target)) {
            for (const auto &[list, path] : moved)
                list->setPath(path);
            return false;
        }
        moved.append({dir, before});
    }
    return true;
}

} // namespace

void chainDriveToDirs(DriveList &drive, const QList<DirList *> &dirs, ProgramLocation &location)
{
    QList<QPointer<DirList>> guarded;
    for (DirList *dir : dirs)
        guarded.append(dir);
    // Setting the drive list back fires its change again; that change must not move the lists.
    auto settingBack = std::make_shared<bool>(false);

    QObject::connect(&drive, &DriveList::driveChanged, &drive,
                     [&drive, guarded, &location, settingBack](const QString &root) {
                         if (*settingBack)
                             return;
                         if (moveAll(guarded, root, location))
                             return;
                         *settingBack = true;
                         for (DirList *dir : guarded) {
                             if (dir)
                                 drive.setDrive(location.drives().driveOf(dir->path()));
                         }
                         *settingBack = false;
                     });
}

} // namespace kanameda
