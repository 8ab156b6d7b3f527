#include "catalogue/entry_removal.h"

#include "catalogue/cp932.h"
#include "catalogue/link_line.h"

#include <optional>

namespace kanameda::management_file {

namespace {

// The link line to write in place of a kept one, or nullopt to write it back as it stands: a link
// in the standard shape with its tags in another letter case is written in the standard shape;
// anything the standard shape would not hold whole stays as it was.
std::optional<QString> reformedLinkLine(QByteArrayView bytes)
{
    if (LinkLine::hasStandardShape(bytes))
        return std::nullopt;
    const QString line = cp932::decode(bytes);
    if (!LinkLine::rewritesWithoutLoss(line))
        return std::nullopt;
    QString reformed = LinkLine::read(line).text();
    if (!cp932::encode(reformed).ok())
        return std::nullopt;
    return reformed;
}

} // namespace

QByteArray keptContent(const Snapshot &snapshot, const QList<EntryLines> &entries, const QSet<int> &removed,
                       QList<qsizetype> *reshaped)
{
    FileContent content(HeaderForm::FiveLines);
    content.reserve(snapshot.bytes().size() + 256);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (removed.contains(int(i)))
            continue;
        const EntryLines &entry = entries.at(i);
        if (const std::optional<QString> reformed = reformedLinkLine(snapshot.lineBytes(entry.link))) {
            content.add(snapshot, entry, *reformed);
            if (reshaped)
                reshaped->append(i);
        } else
            content.add(snapshot, entry);
    }
    return content.finish();
}

bool keepsAny(const QList<EntryLines> &entries, const QSet<int> &removed)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!removed.contains(int(i)))
            return true;
    }
    return false;
}

Outcome removeEntries(const Snapshot &snapshot, const QList<EntryLines> &entries, const QSet<int> &removed)
{
    return keepsAny(entries, removed) ? snapshot.replace(keptContent(snapshot, entries, removed))
                                      : snapshot.makeEmpty();
}

} // namespace kanameda::management_file
