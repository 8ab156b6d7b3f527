#include "pages/reordering/composition_tables.h"

namespace kanameda::reordering {

SourceList::SourceList(management_file::Snapshot reading, QStringList texts)
    : snapshot(std::move(reading)), rows(std::move(texts))
{
    auto first = std::make_shared<QHash<QString, qsizetype>>();
    first->reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!first->contains(rows.at(i)))
            first->insert(rows.at(i), i);
    m_firstRows = std::move(first);
}

bool hasIndex(const QString &folder)
{
    return management_file::exists(folder);
}

SourceList loadSourceList(const QString &folder)
{
    management_file::Snapshot snapshot = management_file::Snapshot::read(folder);
    QStringList rows = snapshot.displayStrings();
    return SourceList(std::move(snapshot), std::move(rows));
}

bool acceptsRow(const QStringList &rows, const QString &text)
{
    return !text.isEmpty() && !rows.contains(text);
}

} // namespace kanameda::reordering
