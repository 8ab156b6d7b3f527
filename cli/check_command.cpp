/*
 * Runs the check command: for each folder operand it checks the web of management files and writes
 * each problem as one record through a single RecordWriter, so all folders share one output. A
 * missing folder or management file is told on standard error and the next folder is still tried.
 */
#include "cli/check_command.h"

#include "catalogue/drives.h"
#include "cli/arguments.h"
#include "pages/check/web_check.h"

namespace kanameda::cli {

RecordWriter problemWriter(TextOutput &out, Format format)
{
    // The 3 is the zero-based index of "target" in the field list.
    return RecordWriter(out, format, {"kind", "file", "entry", "target"}, 3);
}

void writeProblems(const check::Report &report, RecordWriter &records)
{
    QString kind;
    for (qsizetype i = 0; i < report.size(); ++i) {
        kind = check::kindName(report.at(i).kind);
        records.add({kind, report.fileOf(i).path, report.entry(i), report.targetPath(i)});
    }
}

ExitStatus checkWeb(const Invocation &call, const Streams &streams)
{
    const std::optional<QStringList> folders = folderOperands(call, streams);
    if (!folders)
        return ExitStatus::Failed;
    check::CheckOptions options;
    options.findUnlinked = call.has(QStringLiteral("--unlinked"));
    RecordWriter records = problemWriter(streams.out, formatOf(call));
    bool failed = false;
    bool read = false;
    bool problems = false;
    for (const QString &folder : *folders) {
        if (!isFolder(folder, streams)) {
            failed = true;
            continue;
        }
        const std::optional<check::Report> report =
            check::checkWeb(folder, Drives().driveOf(folder), options);
        if (!report) {
            streams.tell(check::noManagementFileMessage);
            failed = true;
            continue;
        }
        writeProblems(*report, records);
        read = true;
        problems = problems || !report->isEmpty();
    }
    // Finishing is skipped when no report was read, unless there were no folders at all.
    if (read || folders->isEmpty())
        records.finish();
    // A failure outranks problems found: one unreadable folder makes the status 2 even if others
    // had problems.
    if (failed)
        return ExitStatus::Failed;
    return problems ? ExitStatus::NoneFound : ExitStatus::Done;
}

} // namespace kanameda::cli
