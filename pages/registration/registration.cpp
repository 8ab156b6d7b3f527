/*
 * Decides what a registration writes: the texts prefilled for a chosen file, the offer of a
 * management file for a folder, the checks before one entry is appended, and the plan and question
 * of a bulk registration. Every write goes onto a Snapshot that readingOf picks: the one the user
 * saw when it belongs to the managed folder, otherwise a fresh reading. Questions are asked
 * through UserAnswers before any append, and No gives Declined.
 */
#include "pages/registration/registration.h"

#include "catalogue/document_memo.h"
#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"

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
    // Both tests look at the disk when called: an empty folder, sub-folders aside, or one already
    // managed needs no offer.
    return folder_listing::files(folder).isEmpty() || management_file::exists(folder);
}

FileChoice chooseFile(const QString &folder, const QString &name)
{
    FileChoice choice;
    choice.texts.path = paths::join(folder, name);
    // With afterTrailingBlanks set, blanks after the .jwc ending still let the path count as a
    // document.
    choice.isDocument = document_memo::hasJwcEnding(choice.texts.path, {.afterTrailingBlanks = true});
    if (!choice.isDocument) {
        choice.texts.summary = name;
        choice.texts.classification = bulk_entries::fileClassification(choice.texts.path);
        choice.texts.remarks = name;
        return choice;
    }
    document_memo::Memos memos = document_memo::readForEntry(choice.texts.path);
    // With both memos empty, memo1 takes the name, so the summary and the remarks both become the
    // name.
    if (memos.memo1.isEmpty() && memos.memo2.isEmpty())
        memos.memo1 = name;
    choice.texts.summary = memos.memo1 + memos.memo2;
    choice.texts.classification = documentClassification;
    // Memo1 "X" and memo2 "Y" give the summary "XY" and the remarks "Y".
    choice.texts.remarks = memos.memo2.isEmpty() ? name : memos.memo2;
    return choice;
}

bool isMemoDocument(const QString &path)
{
    // An empty path is refused without calling holdsMemos.
    return !path.isEmpty() && document_memo::holdsMemos(path);
}

QString linkTargetFor(Kind kind, const QString &path, const QString &driveRoot)
{
    // A folder's target is the management file inside it, joined onto the folder path.
    if (kind == Kind::Folder)
        return paths::linkTarget(paths::join(path, management_file::fileName), driveRoot);
    return paths::linkTarget(path, driveRoot);
}

Outcome offerManagementFile(const QString &folder, UserAnswers &answers, const QString &whenDeclined)
{
    // An existing file ends the offer at once with success, and no question is asked.
    if (management_file::exists(folder))
        return Outcome::success();
    if (!answers.agrees({messages::offerToCreate, messages::offerTitle}))
        return Outcome::incomplete(whenDeclined);
    // Creation goes through a new reading of the folder, so createEmpty can tell of a file that
    // appeared after the exists test.
    return management_file::Snapshot::read(folder).createEmpty();
}

Outcome chooseManagedFolder(const QString &folder, UserAnswers &answers)
{
    return offerManagementFile(folder, answers, messages::notManaged);
}

Result<FolderChoice> chooseFolder(const QString &folder, UserAnswers &answers)
{
    if (acceptsFolderAtOnce(folder))
        return FolderChoice{};
    // The flag is true whenever the offer ends Ok; otherwise the offer's Outcome is the result.
    return Result<FolderChoice>::ifOk(offerManagementFile(folder, answers, messages::folderNotRegistrable),
                                      FolderChoice{true});
}

Outcome unwritableRefusal(const QList<typed_text::Finding> &findings)
{
    return Outcome::refused(typed_text::refusalText(messages::unwritablePrefix, findings));
}

Outcome checkOne(ManagementState state, Kind kind, const QString &managedFolder, const EntryTexts &texts,
                 const QString &driveRoot)
{
    // Absent from the last folder test, or a file gone since then, both refuse; Unset passes on to
    // the disk test.
    if (state == ManagementState::Absent || !management_file::exists(managedFolder))
        return Outcome::incomplete(messages::cannotRegister);
    if (texts.summary.isEmpty())
        return Outcome::incomplete(messages::summaryMissing);
    if (kind == Kind::Unset)
        return Outcome::incomplete(messages::kindUnset);
    const LinkLine link(linkTargetFor(kind, texts.path, driveRoot), texts.summary);
    // The texts are tested as they would be written, as link line, classification and remarks, so
    // characters the file cannot hold stop the registration before any question.
    const QList<typed_text::Finding> findings = findingsFor(link, texts.classification, texts.remarks);
    if (!findings.isEmpty())
        return unwritableRefusal(findings);
    return Outcome::success();
}

management_file::EntryBlock entryFor(Kind kind, const EntryTexts &texts, const QString &driveRoot)
{
    return {LinkLine(linkTargetFor(kind, texts.path, driveRoot), texts.summary), texts.classification,
            texts.remarks};
}

Outcome checkManagedFolder(const QString &folder)
{
    return management_file::exists(folder) ? Outcome::success()
                                           : Outcome::incomplete(messages::noManagementFile);
}

management_file::Snapshot readManagedFile(const QString &folder)
{
    return management_file::Snapshot::read(folder);
}

namespace {

// The reading a registration rests on: the one the user saw, or the file as it is now when the
// page showed another folder.
management_file::Snapshot readingOf(const ManagedFile &managed)
{
    // Only the folder is compared here; whether the chosen reading still matches the disk is found
    // by append.
    return managed.shown.folder() == managed.folder ? managed.shown
                                                    : management_file::Snapshot::read(managed.folder);
}

bool confirmed(UserAnswers &answers, const QString &question)
{
    return answers.agrees({question, messages::confirmTitle});
}

} // namespace

Outcome registerOne(const ManagedFile &managed, const Registration &registration, const QString &driveRoot,
                    UserAnswers &answers)
{
    const Outcome checked =
        checkOne(registration.state, registration.kind, managed.folder, registration.texts, driveRoot);
    if (!checked.ok())
        return checked;
    // The question comes only after every check has passed, so a refused registration asks
    // nothing.
    if (!confirmed(answers, messages::confirmRegister))
        return Outcome::declined();
    return readingOf(managed).append({entryFor(registration.kind, registration.texts, driveRoot)});
}

Outcome registerAll(const ManagedFile &managed, const QString &sourceFolder, const QStringList &names,
                    const QString &driveRoot, UserAnswers &answers)
{
    if (!management_file::exists(managed.folder))
        return Outcome::incomplete(messages::cannotRegister);
    const management_file::Snapshot reading = readingOf(managed);
    // The plan skips targets this reading already holds, and the same reading is then appended to,
    // so the plan and the write rest on one view of the file.
    const BulkPlan plan = planBulk(sourceFolder, names, RegisteredTargets(reading), driveRoot);
    if (!confirmed(answers, bulkConfirmation(plan)))
        return Outcome::declined();
    return reading.append(plan.blocks);
}

Result<memo_change::MemoChange> changeMemo(const QString &document, UserAnswers &answers)
{
    if (!isMemoDocument(document))
        return Outcome::incomplete(messages::notADocument);
    return memo_change::changeMemos(document, answers);
}

QString bulkConfirmation(const BulkPlan &plan)
{
    if (plan.leftOut.isEmpty())
        return messages::confirmRegister;
    // With 25 files left out, the first 20 are named and a final "ほか5件" counts the other five.
    constexpr qsizetype named = 20;
    QStringList lines{messages::leftOutHeading};
    for (qsizetype i = 0; i < plan.leftOut.size() && i < named; ++i) {
        lines << bulk_entries::describe(plan.leftOut.at(i));
    }
    if (plan.leftOut.size() > named)
        lines << QStringLiteral("ほか%1件").arg(plan.leftOut.size() - named);
    // An empty line separates the list of files from the usual question.
    lines << QString() << messages::confirmRegister;
    return lines.join(QLatin1Char('\n'));
}

} // namespace kanameda::registration
