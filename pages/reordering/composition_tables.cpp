#include "pages/reordering/composition_tables.h"

#include "catalogue/management_file.h"

namespace kanameda::reordering {

bool hasIndex(const QString &folder)
{
    return management_file::exists(folder);
}

QStringList loadSourceList(const QString &folder)
{
    return management_file::readDisplayStrings(folder).value_or(QStringList());
}

bool acceptsRow(const QStringList &rows, const QString &text)
{
    return !text.isEmpty() && !rows.contains(text);
}

} // namespace kanameda::reordering
