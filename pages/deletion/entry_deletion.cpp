#include "pages/deletion/entry_deletion.h"

#include "catalogue/entry_removal.h"

namespace kanameda::deletion {

namespace mf = management_file;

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

Outcome deleteEntries(const EntryList &list, const QSet<int> &selectedRows)
{
    const Outcome removal = mf::removeEntries(list.snapshot, list.entries, selectedRows);
    if (removal.status == Outcome::Status::ChangedOnDisk)
        return removal.toldAs(messages::changedOnDisk);
    return removal;
}

} // namespace kanameda::deletion
