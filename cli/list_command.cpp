#include "cli/list_command.h"

#include "cli/arguments.h"
#include "pages/auxiliary/entry_correction.h"

namespace kanameda::cli {

ExitStatus listEntries(const Invocation &call, const Streams &streams)
{
    const QString folder = absolutePath(call.operands.at(0));
    if (!isFolder(folder, streams))
        return ExitStatus::Unusable;
    // The entries as the Auxiliary page lists them for correction.
    const Result<management_file::EntryList> list = auxiliary::loadEntryList(folder);
    if (!list.ok()) {
        streams.tell(list.outcome().message);
        return ExitStatus::Unusable;
    }
    const management_file::Snapshot &file = list->snapshot();
    RecordWriter records(streams.out, formatOf(call), {"target", "summary", "classification", "remarks"});
    for (const management_file::EntryLines &entry : list->entries()) {
        const LinkLine link = file.link(entry.row);
        records.add({link.target(), link.summary(), file.lineText(entry.classification),
                     file.lineText(entry.remarks)});
    }
    records.finish();
    return ExitStatus::Done;
}

} // namespace kanameda::cli
