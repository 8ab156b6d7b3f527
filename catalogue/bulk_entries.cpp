#include "catalogue/bulk_entries.h"

#include "catalogue/cp932.h"
#include "catalogue/document_memo.h"
#include "catalogue/paths.h"

#include <QSet>

namespace kanameda::bulk_entries {

namespace {

const QString fileSuffix = QStringLiteral("ファイル");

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

// The summary of a bulk entry for a file: a document's memos, else the file's name.
QString fileSummary(const QString &path, const QString &name)
{
    if (!document_memo::hasJwcEnding(name))
        return name;
    const document_memo::Memos memos = document_memo::read(path);
    const QString summary = memos.memo1 + memos.memo2;
    return summary.isEmpty() ? name : summary;
}

} // namespace

QString fileClassification(const QString &path)
{
    return path.right(3) + fileSuffix;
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

QStringList registeredTargets(const management_file::Snapshot &managed)
{
    QStringList targets;
    targets.reserve(managed.rowCount());
    for (qsizetype row = 0; row < managed.rowCount(); ++row)
        targets.append(managed.link(row).target());
    return targets;
}

BulkPlan planItems(const QString &folder, const QList<Item> &items, const QStringList &registered,
                   const QString &driveRoot)
{
    QSet<QString> seen(registered.cbegin(), registered.cend());
    seen.reserve(registered.size() + items.size());

    BulkPlan plan;
    plan.blocks.reserve(items.size());
    plan.displayStrings.reserve(items.size());
    for (const Item &item : items) {
        const QString path = paths::join(folder, item.name);
        QString target =
            paths::linkTarget(item.isFolder ? paths::join(path, management_file::fileName) : path, driveRoot);
        if (seen.contains(target))
            continue;
        seen.insert(target);

        const QString classification = item.isFolder ? folderClassification : fileClassification(target);
        const LinkLine link(std::move(target), item.isFolder ? item.name : fileSummary(path, item.name));
        management_file::EntryBlock block{TextLine(link.text()), TextLine(classification),
                                          TextLine(item.name)};
        if (const QString unwritable = unwritableCharacters(block, link); !unwritable.isEmpty()) {
            plan.leftOut.append({item.name, unwritable});
            continue;
        }
        plan.displayStrings.append(link.displayString());
        plan.blocks.append(std::move(block));
    }
    return plan;
}

BulkPlan planBulk(const QString &folder, const QStringList &names, const QStringList &registered,
                  const QString &driveRoot)
{
    QList<Item> items;
    items.reserve(names.size());
    for (const QString &name : names)
        items.append({name, false});
    return planItems(folder, items, registered, driveRoot);
}

} // namespace kanameda::bulk_entries
