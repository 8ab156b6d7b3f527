/*
 * Lists the entries of one or more folders' management files as records. listEntries resolves the
 * folders, then listFolder loads each through the Auxiliary page's entry list and writes its
 * target, summary, classification and remarks through one shared RecordWriter. A Tally gathers the
 * status of each folder, so a listing returns Failed once any folder failed and Done otherwise,
 * never NoneFound.
 */
#include "cli/list_command.h"

#include "cli/arguments.h"
#include "pages/auxiliary/entry_correction.h"

namespace kanameda::cli {

namespace {

// The entries of one folder's management file as records.
ExitStatus listFolder(const QString &folder, RecordWriter &records, const Streams &streams)
{
    if (!isFolder(folder, streams))
        return ExitStatus::Failed;
    // The entries as the Auxiliary page lists them for correction.
    const Result<management_file::EntryList> list = auxiliary::loadEntryList(folder);
    if (!list.ok()) {
        streams.tell(list.outcome().message);
        return ExitStatus::Failed;
    }
    // file refers into list, which lives until the function returns, so the loop below may use it.
    const management_file::Snapshot &file = list->snapshot();
    for (const management_file::EntryLines &entry : list->entries()) {
        const LinkLine link = file.link(entry.row);
        records.add({link.target(), link.summary(), file.lineText(entry.classification),
                     file.lineText(entry.remarks)});
    }
    return ExitStatus::Done;
}

} // namespace

ExitStatus listEntries(const Invocation &call, const Streams &streams)
{
    const std::optional<QStringList> folders = folderOperands(call, streams);
    if (!folders)
        return ExitStatus::Failed;
    RecordWriter records(streams.out, formatOf(call), {"target", "summary", "classification", "remarks"});
    Tally tally;
    for (const QString &folder : *folders)
        tally.add(listFolder(folder, records, streams));
    // The JSON array is closed only when some folder was read or none was named, so --json writes
    // nothing at all when every folder failed.
    if (tally.closesArray())
        records.finish();
    return tally.failed() ? ExitStatus::Failed : ExitStatus::Done;
}

} // namespace kanameda::cli
