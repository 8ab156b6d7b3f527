/*
 * Loads a folder's management file as an entry list, gives out one entry's texts for editing, and
 * rewrites the whole file with that entry replaced. planCorrection builds the new content from the
 * list's snapshot without touching the disk, and writeCorrection then replaces the file through
 * that same snapshot, so a file changed in between comes back as ChangedOnDisk. correctEntry
 * chains these with the user's answers: the required summary, the plan, an extra question when the
 * entry would leave the list, the register question, then the write. Every step reports through an
 * Outcome, so the page shows only what comes back.
 */
#include "pages/auxiliary/entry_correction.h"

#include "catalogue/link_line.h"

namespace kanameda::auxiliary {

namespace mf = management_file;

namespace {

// The file changed since the list was read: the correction stops and the list is read again.
Outcome changedOnDisk()
{
    // Used both when planning finds the snapshot stale and when the write reports a change, so the
    // user sees the same words either way.
    return Outcome::failure(Outcome::Status::ChangedOnDisk).toldAs(messages::changedOnDisk);
}

} // namespace

Result<mf::EntryList> loadEntryList(const QString &folder)
{
    // Checked before reading, so a folder without the file gets the page's own message and title
    // instead of the reader's.
    if (!mf::exists(folder))
        return Outcome::incomplete(messages::noManagementFile).titled(messages::noManagementFileTitle);
    return mf::EntryList::read(folder, mf::EntryList::Shape::TolerantRows);
}

Result<EntryTexts> entryToEdit(const mf::EntryList &list, int row)
{
    // Row -1, meaning nothing chosen, and rows past the end are both Declined.
    if (row < 0 || row >= list.rowCount())
        return Outcome::declined();
    EntryTexts texts{list.linkLine(row), list.classification(row), list.remarks(row)};
    // Each of the three texts must fit its box; a longer one would be cut when written back.
    for (const QString *text : {&texts.linkLine, &texts.classification, &texts.remarks}) {
        if (!typed_text::fitsEditBox(*text))
            return Outcome::refused(messages::tooLongToEdit);
    }
    return texts;
}

namespace {

// What the edited boxes hold that cannot be written as typed; boxes left as they were are not
// looked at, so an entry read from another machine's file is never refused for its own lines.
QList<typed_text::Finding> findingsIn(const EntryTexts &was, const EntryTexts &texts)
{
    using namespace typed_text;
    QList<Finding> findings;
    // Only a box whose text differs from the stored one is checked. The link line is checked as a
    // whole and again through the target that LinkLine::read finds in it; note files the joined
    // findings under the box's name.
    if (texts.linkLine != was.linkLine)
        note(findings, messages::linkLineBox,
             unwritable(texts.linkLine) + unfitForTarget(LinkLine::read(texts.linkLine).target()) +
                 readBackAsAscii(texts.linkLine));
    if (texts.classification != was.classification)
        note(findings, messages::classificationBox,
             unwritable(texts.classification) + unfitForEntryText(texts.classification));
    if (texts.remarks != was.remarks)
        note(findings, messages::remarksBox, unwritable(texts.remarks) + unfitForEntryText(texts.remarks));
    return findings;
}

} // namespace

CorrectionPlan planCorrection(const mf::EntryList &list, int chosenRow, const EntryTexts &texts)
{
    CorrectionPlan plan;
    if (!list.snapshot().isRead()) {
        plan.outcome = Outcome::failure(Outcome::Status::NoManagementFile).toldAs(messages::unreadable);
        return plan;
    }
    // entryAt maps a row to an index in list.entries(). Only a chosen row that maps to no entry is
    // refused; with chosenRow -1 nothing is replaced.
    const qsizetype chosen = list.entryAt(chosenRow);
    if (chosenRow >= 0 && chosen < 0) {
        plan.outcome = Outcome::refused(messages::notAnEntry);
        return plan;
    }
    if (chosen >= 0) {
        for (const QString *text : {&texts.linkLine, &texts.classification, &texts.remarks}) {
            // A CR or LF would write the text as two lines and split the entry's block.
            if (text->contains(QLatin1Char('\n')) || text->contains(QLatin1Char('\r'))) {
                plan.outcome = Outcome::refused(messages::lineBreak);
                return plan;
            }
        }
        // The texts as the file holds them now, so findingsIn looks only at the boxes the user
        // changed.
        const EntryTexts was{list.linkLine(chosenRow), list.classification(chosenRow),
                             list.remarks(chosenRow)};
        plan.findings = findingsIn(was, texts);
        if (!plan.findings.isEmpty()) {
            plan.outcome = typed_text::unwritableRefusal(messages::unwritablePrefix, plan.findings);
            return plan;
        }
    }

    const mf::Snapshot &snapshot = list.snapshot();
    // Checked after the text checks and before any content is built, so a stale list never gets a
    // plan.
    if (!snapshot.isCurrent()) {
        plan.outcome = changedOnDisk();
        return plan;
    }
    mf::FileContent content(mf::HeaderForm::FiveLines);
    // Room for the old file plus some for the edited texts, so adding the entries rarely has to
    // grow the buffer.
    content.reserve(snapshot.bytes().size() + 256);
    // Walks every entry in file order; every entry but the chosen one goes in through the snapshot
    // unchanged.
    for (qsizetype i = 0; i < list.entries().size(); ++i) {
        if (i != chosen) {
            content.add(snapshot, list.entries().at(i));
            continue;
        }
        // A line whose text is unchanged keeps its source bytes.
        mf::EntryBlock block = snapshot.block(list.entries().at(i));
        block.setLinkLineText(texts.linkLine);
        block.setClassification(texts.classification);
        block.setRemarks(texts.remarks);
        content.add(block);
    }
    Result<mf::CheckedContent> finished = content.finish();
    if (!finished.ok()) {
        // What the checks above let through and the writer refuses.
        plan.outcome = finished.outcome();
        return plan;
    }
    plan.content = std::move(*finished);
    // Asked about by correctEntry before anything is written.
    plan.entryLeavesList = chosen >= 0 && !LinkLine::isLinkLine(texts.linkLine);
    return plan;
}

Outcome writeCorrection(const mf::EntryList &list, const CorrectionPlan &plan)
{
    if (!plan.outcome.ok())
        return plan.outcome;
    const Outcome written = list.snapshot().replace(plan.content);
    // The snapshot's own ChangedOnDisk is swapped for the page's message; other outcomes pass
    // through as they are.
    return written.status == Outcome::Status::ChangedOnDisk ? changedOnDisk() : written;
}

Outcome correctEntry(const mf::EntryList &list, int chosenRow, const EntryTexts &texts, UserAnswers &answers)
{
    // Checked before the list and the plan, so an empty summary is reported even on an empty list.
    if (texts.linkLine.isEmpty())
        return Outcome::incomplete(messages::summaryRequired);
    if (list.rowCount() == 0)
        return Outcome::declined();
    const CorrectionPlan plan = planCorrection(list, chosenRow, texts);
    if (!plan.outcome.ok())
        return plan.outcome;
    // The leave-the-list question comes first; declining either question writes nothing.
    if (plan.entryLeavesList && !answers.agrees({messages::leavesList, messages::leavesListTitle}))
        return Outcome::declined();
    if (!answers.agrees({messages::registerQuestion, messages::registerQuestionTitle}))
        return Outcome::declined();
    return writeCorrection(list, plan);
}

} // namespace kanameda::auxiliary
