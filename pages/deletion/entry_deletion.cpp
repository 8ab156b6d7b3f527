/*
 * Reads a folder's management file in its fixed-entries shape and removes chosen rows from it,
 * asking first and refusing an empty selection before anything is written.
 */
#include "pages/deletion/entry_deletion.h"

namespace kanameda::deletion {

namespace mf = management_file;

Result<mf::EntryList> loadEntries(const QString &folder)
{
    return mf::EntryList::read(folder, mf::EntryList::Shape::FixedEntries);
}

Result<mf::Removal> deleteEntries(const mf::EntryList &list, const QSet<int> &selectedRows,
                                  UserAnswers &answers)
{
    if (selectedRows.isEmpty())
        return Outcome::incomplete(messages::noSelection);
    if (!answers.agrees({messages::confirm, messages::confirmTitle}))
        return Outcome::declined();
    Result<mf::Removal> removal = mf::removeEntries(list.snapshot(), list.entries(), selectedRows);
    // A file changed since it was read is told with the deletion's own message rather than the
    // general one.
    if (removal.outcome().status == Outcome::Status::ChangedOnDisk)
        return removal.outcome().toldAs(messages::changedOnDisk);
    return removal;
}

} // namespace kanameda::deletion
