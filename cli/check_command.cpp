#include "cli/check_command.h"

#include "catalogue/drives.h"
#include "cli/arguments.h"
#include "pages/check/web_check.h"

namespace kanameda::cli {

void writeProblems(const check::Report &report, TextOutput &out, Format format)
{
    RecordWriter records(out, format, {"kind", "file", "entry", "target"});
    QString kind;
    for (qsizetype i = 0; i < report.size(); ++i) {
        kind = check::kindName(report.at(i).kind);
        records.add({kind, report.fileOf(i).path, report.entry(i), report.targetPath(i)});
    }
    records.finish();
}

ExitStatus checkWeb(const Invocation &call, const Streams &streams)
{
    const QString folder = absolutePath(call.operands.at(0));
    if (!isFolder(folder, streams))
        return ExitStatus::Unusable;
    check::CheckOptions options;
    options.findUnlinked = call.has(QStringLiteral("--unlinked"));
    const std::optional<check::Report> report = check::checkWeb(folder, Drives().driveOf(folder), options);
    if (!report) {
        streams.tell(check::noManagementFileMessage);
        return ExitStatus::Unusable;
    }
    writeProblems(*report, streams.out, formatOf(call));
    return report->isEmpty() ? ExitStatus::Done : ExitStatus::Refused;
}

} // namespace kanameda::cli
