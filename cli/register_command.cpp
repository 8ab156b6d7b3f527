#include "cli/register_command.h"

#include "catalogue/drives.h"
#include "catalogue/snapshot.h"
#include "cli/arguments.h"
#include "pages/registration/registration.h"

#include <QFileInfo>

namespace kanameda::cli {

using namespace registration;

namespace {

const QString undecodablePrefix = QStringLiteral("文字として読めないバイトを含むため登録出来ません：");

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

// A memo may hold bytes that are not code page 932, kept as U+DC80..U+DCFF. Writing them would
// carry bytes nobody can read into the management file, so the registration is refused instead.
bool holdsUndecodableBytes(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            return true;
    }
    return false;
}

// The name of the first text that holds such bytes; empty when none does.
QString textWithUndecodableBytes(const EntryTexts &texts)
{
    if (holdsUndecodableBytes(texts.summary))
        return QStringLiteral("概要");
    if (holdsUndecodableBytes(texts.remarks))
        return QStringLiteral("備考");
    return {};
}

} // namespace

ExitStatus registerEntry(const Invocation &call, const Streams &streams)
{
    const QString managedFolder = absolutePath(call.operands.at(0));
    if (!isFolder(managedFolder, streams))
        return ExitStatus::Unusable;
    const QFileInfo target(absolutePath(call.operands.at(1)));
    if (!target.isDir() && !target.isFile()) {
        streams.tell(QStringLiteral("登録するフォルダかファイルがありません：") + target.filePath());
        return ExitStatus::Unusable;
    }

    const Kind kind = target.isDir() ? Kind::Folder : Kind::File;
    // The page asks whether to create the management file of such a folder; never asking, this
    // takes the answer No.
    if (kind == Kind::Folder && !acceptsFolderAtOnce(target.filePath())) {
        streams.tell(messages::folderNotRegistrable);
        return ExitStatus::Refused;
    }
    const EntryTexts texts = textsFor(call, target, kind);
    const QString driveRoot = Drives().driveOf(texts.path);
    if (const Outcome checked = checkOne(ManagementState::Present, kind, managedFolder, texts, driveRoot);
        !checked.ok()) {
        streams.tell(checked.message);
        return ExitStatus::Refused;
    }
    if (const QString field = textWithUndecodableBytes(texts); !field.isEmpty()) {
        streams.tell(undecodablePrefix + field);
        return ExitStatus::Refused;
    }

    const management_file::Snapshot managed = management_file::Snapshot::read(managedFolder);
    if (!managed.isRead() && managed.status() != management_file::ReadStatus::Missing) {
        streams.tell(management_file::unreadableMessage(managed));
        return ExitStatus::Unusable;
    }
    // A file gone since the check is refused by the append itself.
    const WriteResult written = managed.append({entryFor(kind, texts, driveRoot)});
    if (!written.ok()) {
        streams.tell(written.message);
        return ExitStatus::Refused;
    }
    return ExitStatus::Done;
}

} // namespace kanameda::cli
