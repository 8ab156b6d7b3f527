#include "pages/check/folder_names.h"

#include "catalogue/paths.h"

#include <dirent.h>

namespace kanameda::check {

FolderNames::FolderNames(const QString &folder, const folder_listing::Listing &listing)
    : m_prefix(folder.endsWith(paths::separator) ? folder : folder + paths::separator),
      m_knowsEveryName(listing.complete && listing.exactNames)
{
    m_names.reserve(qsizetype(listing.names.size()));
    for (const folder_listing::Listing::Name &entry : listing.names)
        m_names.insert(entry.name, entry.type != DT_LNK && entry.type != DT_UNKNOWN);
}

FolderNames::Answer FolderNames::lookup(QStringView path) const
{
    if (!path.startsWith(m_prefix))
        return Answer::AskTheSystem;
    const QStringView rest = path.sliced(m_prefix.size());
    const qsizetype separator = rest.indexOf(paths::separator);
    const QStringView first = separator < 0 ? rest : rest.first(separator);
    if (first.isEmpty() || first == u"." || first == u"..")
        return Answer::AskTheSystem;
    // The bytes the system would be asked for (as QFile::encodeName makes them), so that a name is
    // found exactly when the system would find it.
    const auto found = m_names.constFind(first.toLocal8Bit());
    if (found == m_names.cend())
        return knowsEveryName() ? Answer::Missing : Answer::AskTheSystem;
    return separator < 0 && found.value() ? Answer::There : Answer::AskTheSystem;
}

} // namespace kanameda::check
