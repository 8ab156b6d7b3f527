#include "pages/auxiliary/entry_correction.h"

#include "catalogue/link_line.h"

namespace kanameda::auxiliary {

namespace mf = management_file;

namespace {

// The file changed since the list was read: the correction stops and the list is read again.
Outcome changedOnDisk()
{
    return Outcome::failure(Outcome::Status::ChangedOnDisk).toldAs(messages::changedOnDisk);
}

} // namespace

EntryListLoad loadEntryList(const QString &folder)
{
    EntryListLoad load;
    if (!mf::exists(folder)) {
        load.status = EntryListLoad::Status::NoManagementFile;
        return load;
    }
    EntryList &list = load.list;
    list.snapshot = mf::Snapshot::read(folder);
    if (!list.snapshot.isRead()) {
        load.status = EntryListLoad::Status::Unreadable;
        return load;
    }
    list.rows = list.snapshot.displayStrings();
    list.entries = list.snapshot.tolerantEntries();
    list.entryOfRow.fill(-1, list.rows.size());
    for (qsizetype i = 0; i < list.entries.size(); ++i)
        list.entryOfRow[list.entries.at(i).row] = qint32(i);
    return load;
}

std::optional<EntryTexts> readEntry(const EntryList &list, int row)
{
    if (row < 0 || row >= list.rows.size())
        return std::nullopt;
    const qsizetype index = list.entryAt(row);
    if (index < 0)
        return EntryTexts{};
    const mf::EntryLines &entry = list.entries.at(index);
    const mf::Snapshot &snapshot = list.snapshot;
    return EntryTexts{snapshot.lineText(entry.link), snapshot.lineText(entry.classification),
                      snapshot.lineText(entry.remarks)};
}

namespace {

// What the edited boxes hold that cannot be written as typed; boxes left as they were are not
// looked at, so an entry read from another machine's file is never refused for its own lines.
QList<typed_text::Finding> findingsIn(const EntryTexts &was, const EntryTexts &texts)
{
    using namespace typed_text;
    QList<Finding> findings;
    if (texts.linkLine != was.linkLine)
        note(findings, messages::linkLineBox,
             unwritable(texts.linkLine) + unfitForTarget(LinkLine::read(texts.linkLine).target()));
    if (texts.classification != was.classification)
        note(findings, messages::classificationBox,
             unwritable(texts.classification) + unfitForEntryText(texts.classification));
    if (texts.remarks != was.remarks)
        note(findings, messages::remarksBox, unwritable(texts.remarks) + unfitForEntryText(texts.remarks));
    return findings;
}

} // namespace

QString CorrectionPlan::unwritableMessage() const
{
    return typed_text::refusalText(messages::unwritablePrefix, findings);
}

CorrectionPlan planCorrection(const EntryList &list, int chosenRow, const EntryTexts &texts)
{
    CorrectionPlan plan;
    if (!list.snapshot.isRead()) {
        plan.outcome = Outcome::failure(Outcome::Status::NoManagementFile).toldAs(messages::unreadable);
        return plan;
    }
    const qsizetype chosen = list.entryAt(chosenRow);
    if (chosenRow >= 0 && chosen < 0) {
        plan.outcome = Outcome::refused(messages::notAnEntry);
        return plan;
    }
    if (chosen >= 0) {
        for (const QString *text : {&texts.linkLine, &texts.classification, &texts.remarks}) {
            if (text->contains(QLatin1Char('\n')) || text->contains(QLatin1Char('\r'))) {
                plan.outcome = Outcome::refused(messages::lineBreak);
                return plan;
            }
        }
        plan.findings = findingsIn(*readEntry(list, chosenRow), texts);
        if (!plan.findings.isEmpty()) {
            plan.outcome = typed_text::unwritableRefusal(messages::unwritablePrefix, plan.findings);
            return plan;
        }
    }

    const mf::Snapshot &snapshot = list.snapshot;
    if (!snapshot.isCurrent()) {
        plan.outcome = changedOnDisk();
        return plan;
    }
    mf::FileContent content(mf::HeaderForm::FiveLines);
    content.reserve(snapshot.bytes().size() + 256);
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        if (i != chosen) {
            content.add(snapshot, list.entries.at(i));
            continue;
        }
        // setText keeps a line's source bytes when its text is unchanged.
        mf::EntryBlock block = snapshot.block(list.entries.at(i));
        block.linkLine.setText(texts.linkLine);
        block.classification.setText(texts.classification);
        block.remarks.setText(texts.remarks);
        content.add(block);
    }
    if (!content.isWritable()) {
        typed_text::note(plan.findings, messages::linkLineBox, typed_text::unwritable(content.unwritable()));
        plan.outcome = typed_text::unwritableRefusal(messages::unwritablePrefix, plan.findings);
        return plan;
    }
    plan.content = content.finish();
    plan.entryLeavesList = chosen >= 0 && !LinkLine::isLinkLine(texts.linkLine);
    return plan;
}

Outcome writeCorrection(const EntryList &list, const CorrectionPlan &plan)
{
    if (!plan.outcome.ok())
        return plan.outcome;
    const Outcome written = list.snapshot.replace(plan.content);
    return written.status == Outcome::Status::ChangedOnDisk ? changedOnDisk() : written;
}

} // namespace kanameda::auxiliary
