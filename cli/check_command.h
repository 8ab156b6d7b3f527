#pragma once

#include "cli/streams.h"

namespace kanameda::check {
class Report;
}

namespace kanameda::cli {

// check FOLDER [--json] [--unlinked]: every problem the Check page finds in the web of FOLDER's
// management file, in the order found: kind, management file, entry, target. Refused (1) when any
// problem was found.
ExitStatus checkWeb(const Invocation &call, const Streams &streams);

// Every problem of report as a record, in the order found.
void writeProblems(const check::Report &report, TextOutput &out, Format format);

} // namespace kanameda::cli
