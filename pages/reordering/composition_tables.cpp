#include "pages/reordering/composition_tables.h"

namespace kanameda::reordering {

bool hasIndex(const QString &folder)
{
    return management_file::exists(folder);
}

SourceList loadSourceList(const QString &folder)
{
    SourceList list;
    list.snapshot = management_file::Snapshot::read(folder);
    list.rows = list.snapshot.displayStrings();
    return list;
}

bool acceptsRow(const QStringList &rows, const QString &text)
{
    return !text.isEmpty() && !rows.contains(text);
}

} // namespace kanameda::reordering
