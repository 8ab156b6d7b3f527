#pragma once

#include "catalogue/outcome.h"
#include "cli/record_writer.h"
#include "cli/text_output.h"

#include <QString>

namespace kanameda::cli {

struct Invocation;

enum class ExitStatus
{
    Done = 0,
    Refused = 1,  // a registration refused or not written, a search that found nothing
    Unusable = 2, // a usage error, or an input that cannot be read or written
};

// The exit status of a write's outcome: Done once the change is made (also when the system could
// not confirm it is on disk, which is said but must not make a script try again), Unusable when
// the files could not be written (a folder that cannot be locked, a read-only or linked management
// file, a full disk), Refused for anything refused before writing.
ExitStatus exitStatusOf(const Outcome &outcome);

// Standard output and standard error of one run.
struct Streams
{
    TextOutput &out;
    TextOutput &err;

    // A message on standard error, after the program's name.
    void tell(const QString &message) const;
};

// A path from the command line as a directory list gives it: absolute, cleaned, no trailing
// separator except at the root.
QString absolutePath(const QString &argument);

// The operand names an existing folder; otherwise says so.
bool isFolder(const QString &path, const Streams &streams);

// Lines, or JSON when --json was given.
Format formatOf(const Invocation &call);

} // namespace kanameda::cli
