#pragma once

#include <QList>

namespace kanameda {

class DriveList;
class DirList;
class ProgramLocation;

// Chains a drive list to the directory lists that follow it: a drive change moves each directory
// list, in order, to that drive's current folder. When a move fails (a drive with no medium), the
// drive list is set back to the drive of that directory list, silently; the lists already moved go
// back to where they were. Setting back fires driveChanged again, from within the failed change,
// and the chain does not act on it; a listener connected after the chain therefore hears the old
// drive before the failed one, so it should read drive() rather than trust the argument.
void chainDriveToDirs(DriveList &drive, const QList<DirList *> &dirs, ProgramLocation &location);

} // namespace kanameda
