#pragma once

#include "cli/streams.h"

namespace kanameda::check {
class Report;
}

namespace kanameda::cli {

// check FOLDER… [--unlinked]: every problem the Check page finds in the web of each FOLDER's
// management file, in the order found: kind, management file, entry, target. NoneFound (1) when
// any problem was found.
ExitStatus checkWeb(const Invocation &call, const Streams &streams);

// What writes problems: kind, management file, entry and target (the target for -0).
RecordWriter problemWriter(TextOutput &out, Format format);

// Every problem of report as a record, in the order found.
void writeProblems(const check::Report &report, RecordWriter &records);

} // namespace kanameda::cli
