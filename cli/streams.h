#pragma once

#include "catalogue/outcome.h"
#include "cli/record_writer.h"
#include "cli/text_output.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kanameda::cli {

struct Invocation;

// As grep has them.
enum class ExitStatus
{
    Done = 0,      // done, found
    NoneFound = 1, // a search that found nothing, a check that found problems
    Failed = 2,    // a usage error, an input that cannot be read, a refusal, a write that failed
};

// The exit status of a write's outcome: Done once the change is made (also when the system could
// not confirm it is on disk, which is said but must not make a script try again), Failed for a
// refusal or when the files could not be written.
ExitStatus exitStatusOf(const Outcome &outcome);

// Standard input read to its end; nullopt when it cannot be read.
using InputReader = std::function<std::optional<QByteArray>()>;

// Standard output, standard error and standard input of one run.
struct Streams
{
    TextOutput &out;
    TextOutput &err;
    InputReader input = {}; // none: standard input is empty

    // A message on standard error, after the program's name.
    void tell(const QString &message) const;
};

// A path from the command line as a directory list gives it: absolute, cleaned, no trailing
// separator except at the root.
QString absolutePath(const QString &argument);

// The operand names an existing folder; otherwise says what it names instead.
bool isFolder(const QString &path, const Streams &streams);

// The folders named by the operands, absolute, in order: each "-" stands for the names read from
// standard input, one a line (a carriage return before the line feed dropped, empty lines
// skipped), or each ended by a NUL with --null-input. nullopt, said, when standard input cannot be
// read.
std::optional<QStringList> foldersOf(const QStringList &operands, const Invocation &call,
                                     const Streams &streams);

// The folders of a command whose operands are all folders, or, without --query, whose first
// operand is the folder and the rest its text (search, find).
std::optional<QStringList> folderOperands(const Invocation &call, const Streams &streams);

// How records are written: lines, JSON, JSON lines or NUL-ended paths, from the options.
Format formatOf(const Invocation &call);

// The outcomes of a command run over several folders, as one exit status: Failed once any
// folder failed, else Done once any found something, else NoneFound.
class Tally
{
public:
    void add(ExitStatus status)
    {
        m_failed = m_failed || status == ExitStatus::Failed;
        m_found = m_found || status == ExitStatus::Done;
        m_read = m_read || status != ExitStatus::Failed;
        ++m_count;
    }
    // Whether any folder was read, or none was named (an empty list from standard input): a JSON
    // array is closed only then, so that a run that could read nothing writes nothing.
    bool closesArray() const { return m_read || m_count == 0; }
    bool failed() const { return m_failed; }
    ExitStatus status() const
    {
        return m_failed ? ExitStatus::Failed : m_found ? ExitStatus::Done : ExitStatus::NoneFound;
    }

private:
    bool m_failed = false;
    bool m_found = false;
    bool m_read = false;
    qsizetype m_count = 0;
};

} // namespace kanameda::cli
