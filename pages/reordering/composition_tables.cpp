/*
 * Builds and checks the reordering page's source lists. Each list is read from a folder's
 * management file as one display string per link line, keeps that reading, and maps each text to
 * its first row. showsFileAsItStands lets the page keep a list instead of reading it again, and
 * acceptsRow filters what enters a table.
 */
#include "pages/reordering/composition_tables.h"

namespace kanameda::reordering {

SourceList::SourceList(management_file::Snapshot reading, QStringList texts)
    : snapshot(std::move(reading)), rows(std::move(texts))
{
    m_firstRows.reserve(rows.size());
    // Only the first row holding a text is stored: with the same text at rows 2 and 5, it maps to
    // 2.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!m_firstRows.contains(rows.at(i)))
            m_firstRows.insert(rows.at(i), i);
}

Outcome checkIndex(const QString &folder)
{
    if (management_file::exists(folder))
        return Outcome::success();
    return Outcome::incomplete(messages::missingIndex).titled(messages::missingIndexTitle);
}

SourceList loadSourceList(const QString &folder)
{
    management_file::Snapshot snapshot = management_file::Snapshot::read(folder);
    QStringList rows = snapshot.displayStrings();
    return SourceList(std::move(snapshot), std::move(rows));
}

// An empty folder never matches, so a list for no folder is always read again.
bool showsFileAsItStands(const SourceList &list, const QString &folder)
{
    // A file that could not be read is never current: it is read again and says why again.
    return !folder.isEmpty() && list.folder() == folder && list.snapshot.isCurrent();
}

bool acceptsRow(const QStringList &rows, const QString &text)
{
    return !text.isEmpty() && !rows.contains(text);
}

} // namespace kanameda::reordering
