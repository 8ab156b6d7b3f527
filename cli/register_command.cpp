#include "cli/register_command.h"

#include "catalogue/drives.h"
#include "cli/arguments.h"
#include "cli/command_answers.h"
#include "pages/registration/registration.h"

#include <QFileInfo>

namespace kanameda::cli {

using namespace registration;

namespace {

// The texts a registration of TARGET writes: those given, where the target is a .JWC document its
// memos filling an empty summary and remarks as the page fills its boxes.
EntryTexts textsFor(const Invocation &call, const QFileInfo &target, Kind kind)
{
    EntryTexts texts{target.filePath(), call.value(QStringLiteral("--summary")),
                     call.value(QStringLiteral("--classification")), call.value(QStringLiteral("--remarks"))};
    if (kind != Kind::File)
        return texts;
    const FileChoice choice = chooseFile(target.path(), target.fileName());
    if (!choice.isDocument)
        return texts;
    if (texts.summary.isEmpty())
        texts.summary = choice.texts.summary;
    if (texts.remarks.isEmpty())
        texts.remarks = choice.texts.remarks;
    return texts;
}

} // namespace

ExitStatus registerEntry(const Invocation &call, const Streams &streams)
{
    const QString managedFolder = absolutePath(call.operands.at(0));
    if (!isFolder(managedFolder, streams))
        return ExitStatus::Failed;
    const QFileInfo target(absolutePath(call.operands.at(1)));
    if (!target.isDir() && !target.isFile()) {
        streams.tell(QStringLiteral("登録するフォルダかファイルがありません：") + target.filePath());
        return ExitStatus::Failed;
    }

    // The page offers to create a missing management file; the command has no option for that and
    // takes the answer No.
    CommandAnswers answers;
    answers.decline(messages::offerToCreate);

    const Kind kind = target.isDir() ? Kind::Folder : Kind::File;
    if (kind == Kind::Folder) {
        if (const Result<FolderChoice> chosen = chooseFolder(target.filePath(), answers); !chosen.ok()) {
            streams.tell(chosen.outcome().message);
            return ExitStatus::Failed;
        }
    }
    const management_file::Snapshot managed = readManagedFile(managedFolder);
    if (const QString unreadable = management_file::unreadableMessage(managed); !unreadable.isEmpty()) {
        streams.tell(unreadable);
        return ExitStatus::Failed;
    }
    const Registration registration{ManagementState::Present, kind, textsFor(call, target, kind)};
    const Outcome registered = registerOne({managedFolder, managed}, registration,
                                           Drives().driveOf(registration.texts.path), answers);
    if (registered.ok())
        return ExitStatus::Done;
    streams.tell(registered.message);
    return exitStatusOf(registered);
}

} // namespace kanameda::cli
