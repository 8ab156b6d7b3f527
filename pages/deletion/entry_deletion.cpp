#include "pages/deletion/entry_deletion.h"

#include "catalogue/cp932.h"

#include <optional>

namespace kanameda::deletion {

namespace mf = management_file;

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

EntryList loadEntries(const QString &folder)
{
    EntryList list;
    list.snapshot = mf::Snapshot::read(folder);
    list.entries = list.snapshot.fixedEntries();
    return list;
}

QStringList EntryList::displayStrings() const
{
    QStringList displays;
    displays.reserve(entries.size());
    for (qsizetype row = 0; row < entries.size(); ++row)
        displays.append(displayString(row));
    return displays;
}

QByteArray keptContent(const EntryList &list, const QSet<int> &selectedRows)
{
    const mf::Snapshot &snapshot = list.snapshot;
    mf::FileContent content(mf::HeaderForm::FiveLines);
    content.reserve(snapshot.bytes().size() + 256);
    for (qsizetype row = 0; row < list.entries.size(); ++row) {
        if (selectedRows.contains(int(row)))
            continue;
        const mf::EntryLines &entry = list.entries.at(row);
        if (const std::optional<QString> reformed = reformedLinkLine(snapshot.lineBytes(entry.link)))
            content.add(snapshot, entry, *reformed);
        else
            content.add(snapshot, entry);
    }
    return content.finish();
}

Outcome deleteEntries(const EntryList &list, const QSet<int> &selectedRows)
{
    bool anyKept = false;
    for (qsizetype row = 0; row < list.entries.size() && !anyKept; ++row)
        anyKept = !selectedRows.contains(int(row));

    // Nothing left: the file is emptied, so the next registration starts it afresh with a header.
    const Outcome written =
        anyKept ? list.snapshot.replace(keptContent(list, selectedRows)) : list.snapshot.makeEmpty();
    if (written.status == Outcome::Status::ChangedOnDisk)
        return written.toldAs(messages::changedOnDisk);
    return written;
}

} // namespace kanameda::deletion
