/*
 * Builds the entries a bulk registration adds. planItems walks the items in order and works out
 * each one's link target. It drops targets already seen among the items or found in a
 * RegisteredTargets, then checks the rest with findingsFor before making an entry block and its
 * display string. RegisteredTargets keeps only sorted hashes of the targets, taken from a list or
 * from a management file's rows, and decodes a row again only to confirm a hash match.
 */
#include "catalogue/bulk_entries.h"

#include "catalogue/cp932.h"
#include "catalogue/document_memo.h"
#include "catalogue/paths.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kanameda::bulk_entries {

namespace {

const QString fileSuffix = QStringLiteral("ファイル");

// The summary of a bulk entry for a file: a document's memos, else the file's name.
QString fileSummary(const QString &path, const QString &name)
{
    // Only a .JWC document has memos to read; any other file keeps its name as summary.
    if (!document_memo::hasJwcEnding(name))
        return name;
    const document_memo::Memos memos = document_memo::readForEntry(path);
    const QString summary = memos.memo1 + memos.memo2;
    return summary.isEmpty() ? name : summary;
}

} // namespace

QString fileClassification(const QString &path)
{
    // right(3) gives the whole string when it is shorter, so "ab" gives "abファイル".
    return path.right(3) + fileSuffix;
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

QString describe(const LeftOut &leftOut)
{
    return leftOut.name + QStringLiteral("（") + leftOut.items.join(QLatin1Char(' ')) + QStringLiteral("）");
}

QStringList registeredTargets(const management_file::Snapshot &managed)
{
    QStringList targets;
    targets.reserve(managed.rowCount());
    for (qsizetype row = 0; row < managed.rowCount(); ++row)
        targets.append(managed.link(row).target());
    return targets;
}

namespace {

size_t targetHash(QStringView target)
{
    // Qt hashes with the processor's AES instructions only under a seed other than 0.
    return qHash(target, size_t(0x6b616e616d656461));
}

} // namespace

RegisteredTargets::RegisteredTargets(management_file::Snapshot managed)
    : m_fromReading(true), m_managed(std::move(managed))
{
    const qsizetype rows = m_managed.rowCount();
    m_hashes.reserve(size_t(rows));
    QString line;
    for (qsizetype row = 0; row < rows; ++row)
        m_hashes.emplace_back(targetHash(targetAt(row, line)), row);
    // Sorting the pairs groups equal hashes together, rows ascending, which contains() relies on.
    std::sort(m_hashes.begin(), m_hashes.end());
}

RegisteredTargets::RegisteredTargets(QStringList targets) : m_targets(std::move(targets))
{
    m_hashes.reserve(size_t(m_targets.size()));
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        m_hashes.emplace_back(targetHash(m_targets.at(i)), i);
    std::sort(m_hashes.begin(), m_hashes.end());
}

QStringView RegisteredTargets::targetAt(qsizetype index, QString &line) const
{
    if (!m_fromReading)
        return m_targets.at(index);
    // As Snapshot::link(row).target() reads it.
    cp932::decodeInto(m_managed.lineBytes(m_managed.rowLine(index)), line);
    // The view points into line, so it holds only until the next call with the same buffer.
    return LinkLine::targetOf(line);
}

bool RegisteredTargets::contains(const QString &target) const
{
    const size_t hash = targetHash(target);
    QString line;
    // A row or index is never negative, so pairing the hash with -1 lands lower_bound on the first
    // pair with that hash. Every pair sharing it is then compared as text, since different targets
    // can hash alike.
    for (auto it = std::lower_bound(m_hashes.cbegin(), m_hashes.cend(), std::pair{hash, qsizetype(-1)});
         it != m_hashes.cend() && it->first == hash; ++it) {
        if (targetAt(it->second, line) == target)
            return true;
    }
    return false;
}

BulkPlan planItems(const QString &folder, const QList<Item> &items, const RegisteredTargets &registered,
                   const QString &driveRoot)
{
    // The targets of the items themselves: an item is passed over when an earlier one links there.
    QSet<QString> seen;
    seen.reserve(items.size());

    BulkPlan plan;
    plan.blocks.reserve(items.size());
    plan.displayStrings.reserve(items.size());
    for (const Item &item : items) {
        const QString path = paths::join(folder, item.name);
        QString target =
            paths::linkTarget(item.isFolder ? paths::join(path, management_file::fileName) : path, driveRoot);
        // The target joins seen before the findings check, so an item left out still keeps a later
        // item with the same target out.
        if (seen.contains(target) || registered.contains(target))
            continue;
        seen.insert(target);

        // A file's classification is taken from its link target, not its path on disk.
        const QString classification = item.isFolder ? folderClassification : fileClassification(target);
        const LinkLine link(std::move(target), item.isFolder ? item.name : fileSummary(path, item.name));
        if (const auto findings = findingsFor(link, classification, item.name); !findings.isEmpty()) {
            plan.leftOut.append({item.name, typed_text::allItems(findings)});
            continue;
        }
        // The display string and the block are appended together, keeping one display string per
        // block.
        plan.displayStrings.append(link.displayString());
        plan.blocks.append(management_file::EntryBlock(link, classification, item.name));
    }
    return plan;
}

BulkPlan planBulk(const QString &folder, const QStringList &names, const RegisteredTargets &registered,
                  const QString &driveRoot)
{
    QList<Item> items;
    items.reserve(names.size());
    for (const QString &name : names)
        items.append({name, false});
    return planItems(folder, items, registered, driveRoot);
}

} // namespace kanameda::bulk_entries
