/*
 * Holds a source folder's management file as lines, plus the positions of its link lines found
 * once at construction. blockOfLink(j) reads the block at the j-th of those lines.
 */
#include "pages/reordering/source_file.h"

namespace kanameda::reordering {

namespace mf = management_file;

std::optional<SourceFile> SourceFile::read(const QString &folder)
{
    std::optional<QByteArray> bytes = mf::readBytes(folder);
    if (!bytes)
        return std::nullopt;
    return SourceFile(std::move(*bytes));
}

SourceFile SourceFile::fromBytes(QByteArray bytes)
{
    return SourceFile(std::move(bytes));
}

// m_file is declared before m_links, so it is built first and linkLines() reads a finished file.
SourceFile::SourceFile(QByteArray bytes) : m_file(std::move(bytes)), m_links(m_file.linkLines()) {}

mf::EntryBlock SourceFile::blockOfLink(qsizetype j) const
{
    // j must be below linkCount().
    return m_file.tolerantBlock(m_links.at(j));
}

} // namespace kanameda::reordering
