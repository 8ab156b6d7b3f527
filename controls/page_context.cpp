#include "controls/page_context.h"

#include "catalogue/program_location.h"
#include "controls/remembered_places.h"

namespace kanameda {

QString PageContext::startFolderOf(const QString &listName) const
{
    return places.folder(listName, location.startFolder());
}

} // namespace kanameda
