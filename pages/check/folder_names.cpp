#include "pages/check/folder_names.h"

#include "catalogue/cp932.h"
#include "catalogue/paths.h"
#include "pages/check/target_spelling.h"

#include <QFile>

#include <dirent.h>

#include <optional>

namespace kanameda::check {

namespace {

// The code page 932 bytes that decode to text exactly; nullopt when there are none.
std::optional<QByteArray> spelledExactly(const QString &text)
{
    cp932::EncodeResult written = cp932::encode(text);
    if (!written.ok() || cp932::decode(written.bytes) != text)
        return std::nullopt;
    return std::move(written.bytes);
}

} // namespace

FolderNames::FolderNames(const QString &folder, const folder_listing::Listing &listing,
                         const QString &driveRoot)
    : m_prefix(folder.endsWith(paths::separator) ? folder : folder + paths::separator),
      m_knowsEveryName(listing.complete && listing.exactNames)
{
    m_names.reserve(qsizetype(listing.names.size()));
    for (const folder_listing::Listing::Name &entry : listing.names)
        m_names.insert(entry.name, entry.type != DT_LNK && entry.type != DT_UNKNOWN);

    // A target names the path the system is given for the decoded target on the drive: the names
    // whose bytes are those the system would be given for a decodable text.
    const QString folderTarget = paths::linkTarget(m_prefix, driveRoot);
    if (paths::resolveOnDrive(driveRoot, folderTarget) != m_prefix)
        return;
    const std::optional<QByteArray> prefix = spelledExactly(folderTarget);
    if (!prefix)
        return;
    m_targetPrefix = *prefix;
    m_targetNames.reserve(qsizetype(listing.names.size()));
    for (auto name = m_names.cbegin(); name != m_names.cend(); ++name) {
        const QString decoded = QFile::decodeName(name.key());
        if (QFile::encodeName(decoded) != name.key())
            continue;
        if (const std::optional<QByteArray> spelt = spelledExactly(decoded))
            m_targetNames.insert(*spelt, name.value());
    }
}

FolderNames::Answer FolderNames::lookupTarget(QByteArrayView target) const
{
    if (m_targetPrefix.isEmpty() || !target.startsWith(m_targetPrefix))
        return Answer::AskTheSystem;
    const QByteArrayView rest = target.sliced(m_targetPrefix.size());
    // "/" is never the second byte of a character.
    const qsizetype separator = rest.indexOf('/');
    const QByteArrayView first = separator < 0 ? rest : rest.first(separator);
    if (first.isEmpty() || first == "." || first == "..")
        return Answer::AskTheSystem;
    QByteArray buffer;
    const TargetSpelling spelling = spellingOf(first, buffer);
    if (!spelling.decodesWhole)
        return Answer::AskTheSystem;
    const auto found = m_targetNames.constFind(
        QByteArray::fromRawData(spelling.bytes.data(), spelling.bytes.size())); // no copy
    if (found == m_targetNames.cend())
        return knowsEveryName() ? Answer::Missing : Answer::AskTheSystem;
    return separator < 0 && found.value() ? Answer::There : Answer::AskTheSystem;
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
