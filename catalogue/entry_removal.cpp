#include "catalogue/entry_removal.h"

#include "catalogue/cp932.h"
#include "catalogue/link_line.h"

#include <optional>

namespace kanameda::management_file {

namespace {

// The link line to write in place of a kept one, or nullopt to write it back as it stands: a link
// in the standard shape with its tags in another letter case is written in the standard shape;
// anything the standard shape would not hold whole stays as it was.
std::optional<LinkLine> reformedLink(QByteArrayView bytes)
{
    if (LinkLine::hasStandardShape(bytes))
        return std::nullopt;
    const QString line = cp932::decode(bytes);
    if (!LinkLine::rewritesWithoutLoss(line))
        return std::nullopt;
    LinkLine reformed = LinkLine::read(line);
    if (!cp932::encode(reformed.text()).ok())
        return std::nullopt;
    return reformed;
}

} // namespace

Result<KeptContent> keptContent(const Snapshot &snapshot, const QList<EntryLines> &entries,
                                const QSet<int> &removed)
{
    FileContent content(HeaderForm::FiveLines);
    content.reserve(snapshot.bytes().size() + 256);
    QList<qsizetype> reshaped;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (removed.contains(int(i)))
            continue;
        const EntryLines &entry = entries.at(i);
        if (const std::optional<LinkLine> reformed = reformedLink(snapshot.lineBytes(entry.link))) {
            content.add(snapshot, entry, *reformed);
            reshaped.append(i);
        } else
            content.add(snapshot, entry);
    }
    Result<CheckedContent> finished = content.finish();
    if (!finished.ok())
        return finished.outcome();
    return KeptContent{std::move(*finished), std::move(reshaped)};
}

bool keepsAny(const QList<EntryLines> &entries, const QSet<int> &removed)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!removed.contains(int(i)))
            return true;
    }
    return false;
}

Result<Removal> removeEntries(const Snapshot &snapshot, const QList<EntryLines> &entries,
                              const QSet<int> &removed)
{
    if (!keepsAny(entries, removed))
        return Result<Removal>::ifOk(snapshot.makeEmpty(), Removal::FileEmptied);
    const Result<KeptContent> kept = keptContent(snapshot, entries, removed);
    if (!kept.ok())
        return kept.outcome();
    return Result<Removal>::ifOk(snapshot.replace(kept->content), Removal::EntriesRemoved);
}

} // namespace kanameda::management_file
