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
QStringList characters(const QString &text)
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
    for (const QString &character : characters(more)) {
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

// The link target of an entry list row: from its second character up to the character before the
// first "】" (as the display string is taken apart, without making its summary).
QStringView targetOfRow(QStringView row)
{
    const qsizetype close = row.indexOf(QChar(0x3011));
    return close < 0 ? row.mid(1) : row.mid(1, close - 1);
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

Refusal unwritableRefusal(const QString &unwritable)
{
    QStringList named;
    for (const QString &character : characters(unwritable))
        named << (character.size() == 1 && isLineBreak(character.at(0)) ? QStringLiteral("改行") : character);
    return {messages::unwritablePrefix + named.join(QStringLiteral(" ")), true};
}

std::optional<Refusal> checkOne(ManagementState state, Kind kind, const QString &managedFolder,
                                const EntryTexts &texts, const QString &driveRoot)
{
    if (state == ManagementState::Absent || !management_file::exists(managedFolder))
        return Refusal{messages::cannotRegister};
    if (texts.summary.isEmpty())
        return Refusal{messages::summaryMissing};
    if (kind == Kind::Unset)
        return Refusal{messages::kindUnset};
    const QString linkLine =
        management_file::formatLinkLine(linkTargetFor(kind, texts.path, driveRoot), texts.summary);
    const QString unwritable = unwritableCharacters(linkLine + texts.classification + texts.remarks);
    if (!unwritable.isEmpty())
        return unwritableRefusal(unwritable);
    return std::nullopt;
}

management_file::EntryBlock entryFor(Kind kind, const EntryTexts &texts, const QString &driveRoot)
{
    const QString target = linkTargetFor(kind, texts.path, driveRoot);
    return {TextLine(management_file::formatLinkLine(target, texts.summary)), TextLine(texts.classification),
            TextLine(texts.remarks)};
}

BulkPlan planBulk(const QString &folder, const QStringList &names, const QStringList &entryList,
                  const QString &driveRoot)
{
    // Views into the rows and into `targets`, which never grows past its reserve, so every view
    // stays valid; the set holds no copies of its own.
    QStringList targets;
    targets.reserve(names.size());
    QSet<QStringView> registered;
    registered.reserve(entryList.size() + names.size());
    for (const QString &row : entryList)
        registered.insert(targetOfRow(row));

    BulkPlan plan;
    plan.blocks.reserve(names.size());
    plan.displayStrings.reserve(names.size());
    for (const QString &name : names) {
        const QString path = paths::join(folder, name);
        QString target = paths::linkTarget(path, driveRoot);
        if (registered.contains(target))
            continue;
        targets.append(std::move(target));
        const QString &kept = targets.constLast();
        registered.insert(kept);

        const QString summary = bulkSummary(path, name);
        const QString classification = kept.right(3) + fileSuffix;
        const QString linkLine = management_file::formatLinkLine(kept, summary);
        mergeCharacters(plan.unwritable, unwritableCharacters(linkLine + classification + name));
        plan.displayStrings.append(management_file::displayString(kept, summary));
        plan.blocks.append({TextLine(linkLine), TextLine(classification), TextLine(name)});
    }
    return plan;
}

} // namespace kanameda::registration
