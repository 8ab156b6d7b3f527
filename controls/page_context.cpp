#include "controls/page_context.h"

#include "catalogue/program_location.h"
#include "controls/dir_list.h"
#include "controls/named_widget.h"
#include "controls/remembered_places.h"

namespace kanameda {

DirList *PageContext::makeDirList(const QString &listName, QWidget *parent) const
{
    return makeNamed<DirList>(listName, parent, places.folder(listName, location.startFolder()));
}

} // namespace kanameda
