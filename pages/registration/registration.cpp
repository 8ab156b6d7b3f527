#include "pages/registration/registration.h"

#include "catalogue/cp932.h"
#include "catalogue/document_memo.h"
#include "catalogue/folder_listing.h"
#include "catalogue/paths.h"

#include <QFileInfo>
#include <QSet>

namespace kanameda::registration {

namespace {

const QString fileSuffix = QStringLiteral("ファイル");
const QString documentClassification = QStringLiteral("jwcファイル");

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The characters of text, a surrogate pair counting as one.
QStringList splitCharacters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        out.append(text.mid(i, length));
        i += length;
    }
    return out;
}

// Adds the characters of `more` that `into` does not hold yet.
void mergeCharacters(QString &into, const QString &more)
{
    for (const QString &character : splitCharacters(more)) {
        if (!into.contains(character))
            into += character;
    }
}

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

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
    choice.isDocument = withoutTrailingBlanks(choice.texts.path)
                            .right(3)
                            .compare(QStringLiteral("JWC"), Qt::CaseInsensitive) == 0;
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

QString unwritableCharacters(const QString &text)
{
    bool plainAscii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80 || isLineBreak(c)) {
            plainAscii = false;
            break;
        }
    }
    if (plainAscii)
        return {};

    QString found = cp932::unencodableCharacters(text);
    for (QChar c : text) {
        if (isLineBreak(c) && !found.contains(c))
            found += c;
    }
    return found;
}

QString unwritableCharacters(const management_file::EntryBlock &block, const LinkLine &link)
{
    QString found = link.unreadableCharacters();
    mergeCharacters(found, unwritableCharacters(block.linkLine.text() + block.classification.text() +
                                                block.remarks.text()));
    return found;
}

QString namedCharacters(const QString &characters)
{
    QStringList named;
    for (const QString &character : splitCharacters(characters))
        named << (character.size() == 1 && isLineBreak(character.at(0)) ? QStringLiteral("改行") : character);
    return named.join(QStringLiteral(" "));
}

Outcome unwritableRefusal(const QString &unwritable)
{
    return Outcome::refused(messages::unwritablePrefix + namedCharacters(unwritable));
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
    const QString unwritable = unwritableCharacters(entryFor(kind, texts, driveRoot), link);
    if (!unwritable.isEmpty())
        return unwritableRefusal(unwritable);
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
        management_file::EntryBlock block{TextLine(link.text()), TextLine(classification), TextLine(name)};
        if (const QString unwritable = unwritableCharacters(block, link); !unwritable.isEmpty()) {
            plan.leftOut.append({name, unwritable});
            continue;
        }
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
        lines << file.name + QStringLiteral("（") + namedCharacters(file.characters) + QStringLiteral("）");
    }
    if (plan.leftOut.size() > named)
        lines << QStringLiteral("ほか%1件").arg(plan.leftOut.size() - named);
    lines << QString() << messages::confirmRegister;
    return lines.join(QLatin1Char('\n'));
}

} // namespace kanameda::registration
