#include "pages/registration/registration.h"

#include "catalogue/document_memo.h"
#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"

#include <QFileInfo>
#include <QSet>

namespace kanameda::registration {

namespace {

const QString fileSuffix = QStringLiteral("ファイル");
const QString documentClassification = QStringLiteral("jwcファイル");

// The summary of a bulk entry: a document's memos, else the file's name.
QString bulkSummary(const QString &path, const QString &name)
{
    if (!document_memo::hasJwcEnding(name))
        return name;
    const document_memo::Memos memos = document_memo::read(path);
    const QString summary = memos.memo1 + memos.memo2;
    return summary.isEmpty() ? name : summary;
}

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
        choice.texts.classification = choice.texts.path.right(3) + fileSuffix;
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

QList<typed_text::Finding> findingsFor(const LinkLine &link, const QString &classification,
                                       const QString &remarks)
{
    using namespace typed_text;
    QList<Finding> findings;
    note(findings, boxes::path, unwritable(link.target()) + unfitForTarget(link.target()));
    note(findings, boxes::summary, unwritable(link.summary()) + unfitForSummary(link.summary()));
    note(findings, boxes::classification, unwritable(classification) + unfitForEntryText(classification));
    note(findings, boxes::remarks, unwritable(remarks) + unfitForEntryText(remarks));
    return findings;
}

Outcome unwritableRefusal(const QList<typed_text::Finding> &findings)
{
    return Outcome::refused(messages::unwritablePrefix + QLatin1Char('\n') + typed_text::describe(findings));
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

QStringList registeredTargets(const management_file::Snapshot &managed)
{
    QStringList targets;
    targets.reserve(managed.rowCount());
    for (qsizetype row = 0; row < managed.rowCount(); ++row)
        targets.append(managed.link(row).target());
    return targets;
}

BulkPlan planBulk(const QString &folder, const QStringList &names, const QStringList &registered,
                  const QString &driveRoot)
{
    QSet<QString> seen(registered.cbegin(), registered.cend());
    seen.reserve(registered.size() + names.size());

    BulkPlan plan;
    plan.blocks.reserve(names.size());
    plan.displayStrings.reserve(names.size());
    for (const QString &name : names) {
        const QString path = paths::join(folder, name);
        QString target = paths::linkTarget(path, driveRoot);
        if (seen.contains(target))
            continue;
        seen.insert(target);

        const QString classification = target.right(3) + fileSuffix;
        const LinkLine link(std::move(target), bulkSummary(path, name));
        if (const auto findings = findingsFor(link, classification, name); !findings.isEmpty()) {
            plan.leftOut.append({name, typed_text::allItems(findings)});
            continue;
        }
        management_file::EntryBlock block{TextLine(link.text()), TextLine(classification), TextLine(name)};
        plan.displayStrings.append(link.displayString());
        plan.blocks.append(std::move(block));
    }
    return plan;
}

QString bulkConfirmation(const BulkPlan &plan)
{
    if (plan.leftOut.isEmpty())
        return messages::confirmRegister;
    constexpr qsizetype named = 20;
    QStringList lines{messages::leftOutHeading};
    for (qsizetype i = 0; i < plan.leftOut.size() && i < named; ++i) {
        const LeftOut &file = plan.leftOut.at(i);
        lines << file.name + QStringLiteral("（") + file.items.join(QLatin1Char(' ')) + QStringLiteral("）");
    }
    if (plan.leftOut.size() > named)
        lines << QStringLiteral("ほか%1件").arg(plan.leftOut.size() - named);
    lines << QString() << messages::confirmRegister;
    return lines.join(QLatin1Char('\n'));
}

} // namespace kanameda::registration
