#include "cli/list_command.h"

#include "catalogue/snapshot.h"
#include "cli/arguments.h"
#include "pages/auxiliary/entry_correction.h"

namespace kanameda::cli {

ExitStatus listEntries(const Invocation &call, const Streams &streams)
{
    const QString folder = absolutePath(call.operands.at(0));
    if (!isFolder(folder, streams))
        return ExitStatus::Unusable;
    if (!management_file::exists(folder)) {
        streams.tell(auxiliary::messages::noManagementFile);
        return ExitStatus::Unusable;
    }
    const management_file::Snapshot file = management_file::Snapshot::read(folder);
    if (!file.isRead()) {
        streams.tell(management_file::unreadableMessage(file));
        return ExitStatus::Unusable;
    }

    RecordWriter records(streams.out, formatOf(call), {"target", "summary", "classification", "remarks"});
    for (const management_file::EntryLines &entry : file.tolerantEntries()) {
        const LinkLine link = file.link(entry.row);
        records.add({link.target(), link.summary(), file.lineText(entry.classification),
                     file.lineText(entry.remarks)});
    }
    records.finish();
    return ExitStatus::Done;
}

} // namespace kanameda::cli
