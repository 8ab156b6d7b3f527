#include "pages/registration/registration.h"

#include "catalogue/document_memo.h"
#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"

#include <QFileInfo>

namespace kanameda::registration {

namespace {

const QString documentClassification = QStringLiteral("jwcファイル");

} // namespace

QStringList filePatterns()
{
    return {QStringLiteral("*.*"),   QStringLiteral("*.txt"), QStringLiteral("*.exe"),
            QStringLiteral("*.gif"), QStringLiteral("*.jpg"), QStringLiteral("*.htm"),
            QStringLiteral("*.dat"), QStringLiteral("*.doc"), QStringLiteral("*.jwc")};
}

bool acceptsFolderAtOnce(const QString &folder)
{
    return folder_listing::files(folder).isEmpty() || management_file::exists(folder);
}

FileChoice chooseFile(const QString &folder, const QString &name)
{
    FileChoice choice;
    choice.texts.path = paths::join(folder, name);
    choice.isDocument = document_memo::hasJwcEnding(choice.texts.path, {.afterTrailingBlanks = true});
    if (!choice.isDocument) {
        choice.texts.summary = name;
        choice.texts.classification = bulk_entries::fileClassification(choice.texts.path);
        choice.texts.remarks = name;
        return choice;
    }
    document_memo::Memos memos = document_memo::read(choice.texts.path);
    if (memos.memo1.isEmpty() && memos.memo2.isEmpty())
        memos.memo1 = name;
    choice.texts.summary = memos.memo1 + memos.memo2;
    choice.texts.classification = documentClassification;
    choice.texts.remarks = memos.memo2.isEmpty() ? name : memos.memo2;
    return choice;
}

bool isMemoDocument(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && document_memo::hasJwcEnding(info.fileName());
}

QString linkTargetFor(Kind kind, const QString &path, const QString &driveRoot)
{
    if (kind == Kind::Folder)
        return paths::linkTarget(paths::join(path, management_file::fileName), driveRoot);
    return paths::linkTarget(path, driveRoot);
}

Outcome unwritableRefusal(const QList<typed_text::Finding> &findings)
{
    return Outcome::refused(typed_text::refusalText(messages::unwritablePrefix, findings));
}

Outcome checkOne(ManagementState state, Kind kind, const QString &managedFolder, const EntryTexts &texts,
                 const QString &driveRoot)
{
    if (state == ManagementState::Absent || !management_file::exists(managedFolder))
        return Outcome::incomplete(messages::cannotRegister);
    if (texts.summary.isEmpty())
        return Outcome::incomplete(messages::summaryMissing);
    if (kind == Kind::Unset)
        return Outcome::incomplete(messages::kindUnset);
    const LinkLine link(linkTargetFor(kind, texts.path, driveRoot), texts.summary);
    const QList<typed_text::Finding> findings = findingsFor(link, texts.classification, texts.remarks);
    if (!findings.isEmpty())
        return unwritableRefusal(findings);
    return Outcome::success();
}

management_file::EntryBlock entryFor(Kind kind, const EntryTexts &texts, const QString &driveRoot)
{
    const LinkLine link(linkTargetFor(kind, texts.path, driveRoot), texts.summary);
    return {TextLine(link.text()), TextLine(texts.classification), TextLine(texts.remarks)};
}

QString bulkConfirmation(const BulkPlan &plan)
{
    if (plan.leftOut.isEmpty())
        return messages::confirmRegister;
    constexpr qsizetype named = 20;
    QStringList lines{messages::leftOutHeading};
    for (qsizetype i = 0; i < plan.leftOut.size() && i < named; ++i) {
        lines << bulk_entries::describe(plan.leftOut.at(i));
    }
    if (plan.leftOut.size() > named)
        lines << QStringLiteral("ほか%1件").arg(plan.leftOut.size() - named);
    lines << QString() << messages::confirmRegister;
    return lines.join(QLatin1Char('\n'));
}

} // namespace kanameda::registration
