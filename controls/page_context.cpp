/*
 * Builds a named DirList that starts in the folder remembered under its name and stores each new
 * path under that name.
 */
#include "controls/page_context.h"

#include "catalogue/program_location.h"
#include "controls/dir_list.h"
#include "controls/named_widget.h"
#include "controls/remembered_places.h"

namespace kanameda {

DirList *PageContext::makeDirList(const QString &listName, QWidget *parent) const
{
    auto *list = makeNamed<DirList>(listName, parent, places.folder(listName, location.startFolder()));
    // The lambda keeps a reference to places, which therefore has to outlive the list.
    RememberedPlaces &kept = places;
    QObject::connect(list, &DirList::pathChanged, list,
                     [&kept, listName](const QString &path) { kept.setFolder(listName, path); });
    return list;
}

} // namespace kanameda
