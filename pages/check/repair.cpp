/*
 * Plans and carries out two repairs of management files from the problems chosen in a check
 * report: removing entries whose target is missing or duplicated, and registering names nothing
 * registers. Each plan groups the chosen problems by file, reads each file again, refuses one
 * whose bytes changed since the check, and builds that file's new content with the lines its
 * preview shows. repairChosen refuses, stops or asks the user before applyRepair writes.
 * applyRepair checks every stamp once more and writes nothing while any refusal stands; a write
 * that fails is noted and the remaining files are still written.
 */
#include "pages/check/repair.h"

#include "catalogue/entry_removal.h"
#include "catalogue/paths.h"
#include "pages/check/web_check.h"

#include <QMap>

#include <optional>

namespace kanameda::check {

namespace mf = management_file;

namespace {

// The chosen problems of the given kinds, by file, each file's in report order.
QMap<qint32, QList<qsizetype>> chosenByFile(const Report &report, const QList<qsizetype> &chosen,
                                            std::initializer_list<Kind> kinds)
{
    // Sorting makes each file's list follow report order whatever order the selection came in; the
    // QMap then keeps the files in index order.
    QList<qsizetype> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    QMap<qint32, QList<qsizetype>> byFile;
    for (const qsizetype i : std::as_const(sorted)) {
        // An index outside the report is passed over.
        if (i < 0 || i >= report.size())
            continue;
        if (std::find(kinds.begin(), kinds.end(), report.at(i).kind) != kinds.end())
            byFile[report.at(i).file].append(i);
    }
    return byFile;
}

// The file read again when it still holds the bytes the check read; otherwise nullopt, and the
// refusal is noted. The stamp is asked after the reading: a file changed back and forth in between
// leaves a reading that its own write then finds changed, so nothing is written over it.
std::optional<mf::Snapshot> readUnchanged(const Report::File &file, RepairPlan &plan)
{
    mf::Snapshot snapshot = mf::Snapshot::readFile(file.path);
    mf::FileStamp checked = file.stamp;
    if (snapshot.isRead() && checked.isCurrent())
        return snapshot;
    // A file whose snapshot could not be read is refused with the same reason as one that changed.
    plan.refused.append({file.path, changedSinceCheck});
    return std::nullopt;
}

QString nameOf(QStringView target)
{
    // lastIndexOf gives -1 when there is no separator, so the whole target is the name; "a/b.txt"
    // gives "b.txt".
    return target.sliced(target.lastIndexOf(paths::separator) + 1).toString();
}

bool writesAnything(const RepairPlan &plan, const FileRepair &file)
{
    // A removal writes when it removes an entry and a registration when it appends a block; a file
    // that does neither stays in the plan only for its preview lines.
    return plan.kind == RepairKind::Removal ? !file.removed.isEmpty() : !file.blocks.isEmpty();
}

// Writes the content the plan made (and the preview showed); a file that keeps no entry is emptied
// to 0 bytes, as the deletion page leaves it.
Outcome writeRemoval(const FileRepair &file)
{
    return mf::keepsAny(file.entries, file.removed) ? file.snapshot.replace(file.content)
                                                    : file.snapshot.makeEmpty();
}

QString refusalLines(const QList<Refusal> &refused)
{
    QStringList lines;
    for (const Refusal &r : refused)
        lines << r.file + QStringLiteral("：") + r.reason;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

qsizetype RepairPlan::entryCount() const
{
    qsizetype count = 0;
    for (const FileRepair &file : files)
        count += kind == RepairKind::Removal ? file.removed.size() : file.blocks.size();
    return count;
}

RepairPlan planRemoval(const Report &report, const QList<qsizetype> &chosen)
{
    RepairPlan plan;
    plan.kind = RepairKind::Removal;
    // Only missing targets and duplicates are removed; any other chosen kind is dropped here.
    const auto byFile = chosenByFile(report, chosen, {Kind::MissingTarget, Kind::Duplicate});
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        const Report::File &file = report.files()[size_t(it.key())];
        std::optional<mf::Snapshot> snapshot = readUnchanged(file, plan);
        if (!snapshot)
            continue;
        // A file holding any broken block is refused as a whole instead of being rewritten around
        // it.
        if (!brokenRows(*snapshot).isEmpty()) {
            plan.refused.append({file.path, hasBrokenBlocks});
            continue;
        }
        QSet<qint32> rows;
        // Entries are matched to problems by row, the entry's link line among the file's link
        // lines, as the report stores it.
        for (const qsizetype i : it.value())
            rows.insert(report.at(i).row);

        FileRepair repair;
        repair.entries = snapshot->fixedEntries();
        // removed holds positions in entries, not rows, and shownEntries follows the file's order.
        for (qsizetype e = 0; e < repair.entries.size(); ++e) {
            if (!rows.contains(repair.entries.at(e).row))
                continue;
            repair.removed.insert(int(e));
            repair.shownEntries.append(snapshot->displayString(repair.entries.at(e).row));
        }
        // When no entry is kept there is no content to compute; writeRemoval empties the file
        // instead.
        if (mf::keepsAny(repair.entries, repair.removed)) {
            Result<mf::KeptContent> kept = mf::keptContent(*snapshot, repair.entries, repair.removed);
            if (!kept.ok()) {
                plan.refused.append({file.path, kept.outcome().message});
                continue;
            }
            repair.content = std::move(kept->content);
            // The kept entries listed in reshaped get their own preview lines, which tell that
            // their link is rewritten in the standard form.
            for (const qsizetype e : std::as_const(kept->reshaped))
                repair.reshapedEntries.append(snapshot->displayString(repair.entries.at(e).row));
        }
        // The snapshot moves into the plan, so applyRepair writes through the same reading and can
        // ask again whether it is still current.
        repair.snapshot = std::move(*snapshot);
        plan.files.append(std::move(repair));
    }
    return plan;
}

RepairPlan planRegistration(const Report &report, const QList<qsizetype> &chosen)
{
    RepairPlan plan;
    plan.kind = RepairKind::Registration;
    const auto byFile = chosenByFile(report, chosen, {Kind::Unregistered});
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        const Report::File &file = report.files()[size_t(it.key())];
        std::optional<mf::Snapshot> snapshot = readUnchanged(file, plan);
        if (!snapshot)
            continue;
        const QString &folder = snapshot->folder();
        QList<bulk_entries::Item> items;
        for (const qsizetype i : it.value())
            items.append({nameOf(report.target(i)), report.at(i).isFolder});
        // planItems is given the targets already registered; a name it cannot write goes to
        // leftOut instead of blocks.
        const bulk_entries::BulkPlan bulk = bulk_entries::planItems(
            folder, items, bulk_entries::registeredTargets(*snapshot), report.driveRoot());

        FileRepair repair;
        repair.blocks = bulk.blocks;
        repair.leftOut = bulk.leftOut;
        for (qsizetype b = 0; b < bulk.blocks.size(); ++b) {
            const mf::EntryBlock &block = bulk.blocks.at(b);
            repair.shownEntries.append(bulk.displayStrings.at(b) + QStringLiteral("　分類：") +
                                       block.classification().text() + QStringLiteral("　備考：") +
                                       block.remarks().text());
        }
        // A folder to be registered that has no management file is listed, so the preview can send
        // the user to the registration page; a left-out folder is not registered and is therefore
        // not listed.
        for (const bulk_entries::Item &item : std::as_const(items)) {
            const QString path = paths::join(folder, item.name);
            const bool leftOut =
                std::any_of(bulk.leftOut.cbegin(), bulk.leftOut.cend(),
                            [&](const bulk_entries::LeftOut &l) { return l.name == item.name; });
            if (item.isFolder && !leftOut && !mf::exists(path))
                repair.foldersWithoutIndex.append(path);
        }
        // When every item was left out nothing is appended, and the file stays in the plan for its
        // left-out lines.
        if (!repair.blocks.isEmpty()) {
            Result<mf::CheckedContent> content = snapshot->appendedContent(repair.blocks);
            if (!content.ok()) {
                plan.refused.append({file.path, content.outcome().message});
                continue;
            }
            repair.content = std::move(*content);
        }
        repair.snapshot = std::move(*snapshot);
        plan.files.append(std::move(repair));
    }
    return plan;
}

QString repairQuestion(const RepairPlan &plan)
{
    qsizetype files = 0;
    for (const FileRepair &file : plan.files)
        files += writesAnything(plan, file) ? 1 : 0;
    const QString text = plan.kind == RepairKind::Removal
                             ? QStringLiteral("%1件の項目を%2個の管理ファイルから削除します。")
                             : QStringLiteral("%1件を%2個の管理ファイルに登録します。");
    // %1 is the count of entries, %2 the count of files written.
    return text.arg(plan.entryCount()).arg(files);
}

QString repairPreview(const RepairPlan &plan)
{
    QStringList lines;
    for (const FileRepair &file : plan.files) {
        if (!lines.isEmpty())
            lines << QString();
        const QString &path = file.snapshot.filePath();
        if (plan.kind == RepairKind::Removal) {
            lines << path + QStringLiteral(" から削除する項目：");
            lines << file.shownEntries;
            if (!mf::keepsAny(file.entries, file.removed))
                lines << QStringLiteral("（項目が残らないため、この管理ファイルは空になります）");
            if (!file.reshapedEntries.isEmpty()) {
                lines << QStringLiteral("リンクの書き方を標準の形（大文字のタグ）に揃える項目：");
                lines << file.reshapedEntries;
            }
            continue;
        }
        if (!file.blocks.isEmpty()) {
            lines << path + QStringLiteral(" に登録する項目：");
            lines << file.shownEntries;
        }
        if (!file.leftOut.isEmpty()) {
            lines << path + QStringLiteral(" に書けない文字を含むため、登録しないもの：");
            for (const bulk_entries::LeftOut &l : file.leftOut)
                lines << bulk_entries::describe(l);
        }
        if (!file.foldersWithoutIndex.isEmpty()) {
            lines << QStringLiteral("管理ファイルのないフォルダ（登録画面で作成できます）：");
            lines << file.foldersWithoutIndex;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString refusalMessage(const QList<Refusal> &refused)
{
    return QStringLiteral("次の管理ファイルは書き換えられないため、何も書き換えません。\n") +
           refusalLines(refused);
}

QString RepairOutcome::message() const
{
    if (!refused.isEmpty())
        return refusalMessage(refused);
    if (!failed.isEmpty())
        return QStringLiteral("次の管理ファイルは書き換えられませんでした。\n") + refusalLines(failed);
    return {};
}

Outcome RepairOutcome::outcome() const
{
    if (!refused.isEmpty())
        return Outcome::failure(Outcome::Status::ChangedOnDisk).toldAs(message());
    if (!failed.isEmpty())
        return Outcome::failed(message());
    return Outcome::success();
}

RepairOutcome applyRepair(const RepairPlan &plan)
{
    RepairOutcome outcome;
    // Refusals from planning carry over; each file to be written is checked again, since the disk
    // may have changed while the preview was read.
    outcome.refused = plan.refused;
    for (const FileRepair &file : plan.files) {
        if (writesAnything(plan, file) && !file.snapshot.isCurrent())
            outcome.refused.append({file.snapshot.filePath(), changedSinceCheck});
    }
    // Any refusal stops before the first write, so no file is written.
    if (!outcome.refused.isEmpty())
        return outcome;
    for (const FileRepair &file : plan.files) {
        if (!writesAnything(plan, file))
            continue;
        const Outcome written =
            plan.kind == RepairKind::Removal ? writeRemoval(file) : file.snapshot.replace(file.content);
        // A failed write does not end the loop: files written before it stay written and later
        // ones are still tried.
        if (written.ok())
            outcome.written.append(file.snapshot.filePath());
        else
            outcome.failed.append({file.snapshot.filePath(), written.status == Outcome::Status::ChangedOnDisk
                                                                 ? changedSinceCheck
                                                                 : written.message});
    }
    return outcome;
}

Result<RepairOutcome> repairChosen(const RepairPlan &plan, UserAnswers &answers)
{
    const bool removal = plan.kind == RepairKind::Removal;
    const QString &title = removal ? removalTitle : registrationTitle;
    // The checks run in this order: a refusal comes before an empty choice, which comes before a
    // plan that writes nothing; only after them is the user asked, with the preview as details.
    if (!plan.refused.isEmpty())
        return Outcome::refused(refusalMessage(plan.refused));
    if (plan.files.isEmpty())
        return Outcome::incomplete(removal ? nothingChosenForRemoval : nothingChosenForRegistration);
    // Files were chosen but none has an entry to write, for instance when every name to register
    // was left out; the preview still tells why.
    if (plan.entryCount() == 0)
        return Outcome::incomplete(nothingToWrite).titled(title).withDetails(repairPreview(plan));
    if (!answers.agrees({repairQuestion(plan), title, Question::Kind::BeforeChange, repairPreview(plan)}))
        return Outcome::declined();
    return applyRepair(plan);
}

} // namespace kanameda::check
