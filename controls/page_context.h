#pragma once

#include <QIcon>
#include <QString>

namespace kanameda {

class Dialogs;
class ShellOpener;
class Drives;
class ProgramLocation;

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
};

} // namespace kanameda
