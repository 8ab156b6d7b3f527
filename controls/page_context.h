#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace kanameda {

class Dialogs;
class DirList;
class ShellOpener;
class Drives;
class ProgramLocation;
class RememberedPlaces;

// The node images of the index tree, under the keys "open", "closed" and "leaf".
class TreeImages
{
public:
    virtual ~TreeImages() = default;
    virtual QIcon image(const QString &key) const = 0;
};

// What every page is handed by the main window. Pages share no data with each other; what they
// share lives on disk and in the program's current location.
struct PageContext
{
    Dialogs &dialogs;
    ShellOpener &shell;
    const Drives &drives;
    ProgramLocation &location;
    const TreeImages &treeImages;
    RememberedPlaces &places;

    // A directory list named listName (its name is also the key it is remembered by), starting
    // where the user left it last time while that folder exists, else in the folder that was
    // current when the program started; each folder it moves to is remembered.
    DirList *makeDirList(const QString &listName, QWidget *parent) const;
};

} // namespace kanameda
