#pragma once

#include "catalogue/management_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace kanameda::reordering {

// A source folder's management file read once for a rebuild. Only the lines that may name a link
// and the lines a rebuild copies are decoded; the rest stay bytes.
class SourceFile
{
public:
    // nullopt when the folder's management file cannot be read.
    static std::optional<SourceFile> read(const QString &folder);
    static SourceFile fromBytes(QByteArray bytes);

    // How many lines pass the link-line test (every line is tested).
    qsizetype linkCount() const { return m_links.size(); }

    // The block of the (j+1)-th line that passes the link-line test: that line unchanged; after the
    // separator, the classification unless the line is the next separator itself (then it is
    // empty); then the remarks unless the line is the block's closing "</TD></TR>". Lines missing
    // at the end of the file read as empty texts.
    management_file::EntryBlock blockOfLink(qsizetype j) const;

private:
    explicit SourceFile(QByteArray bytes);

    management_file::FileLines m_file;
    QList<qsizetype> m_links;
};

} // namespace kanameda::reordering
