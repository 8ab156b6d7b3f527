#include "pages/auxiliary/entry_correction.h"

namespace kanameda::auxiliary {

namespace mf = management_file;

EntryListLoad loadEntryList(const QString &folder)
{
    EntryListLoad load;
    if (!mf::exists(folder)) {
        load.status = EntryListLoad::Status::NoManagementFile;
        return load;
    }
    const std::optional<QStringList> rows = mf::readDisplayStrings(folder);
    if (!rows) {
        load.status = EntryListLoad::Status::Unreadable;
        return load;
    }
    load.rows = *rows;
    return load;
}

std::optional<EntryTexts> readEntry(const QString &folder, int row, int rowCount)
{
    if (row < 0 || row >= rowCount)
        return std::nullopt;
    const std::optional<QList<mf::EntryBlock>> entries = mf::readTolerantEntries(folder);
    if (!entries)
        return std::nullopt;
    if (row >= entries->size())
        return EntryTexts{};
    const mf::EntryBlock &entry = entries->at(row);
    return EntryTexts{entry.linkLine.text(), entry.classification.text(), entry.remarks.text()};
}

CorrectionPlan planCorrection(const QString &folder, int chosenRow, const EntryTexts &texts, int rowCount)
{
    CorrectionPlan plan;
    // The listing test first: a file that vanished or was renamed is not read through a stale path.
    std::optional<QStringList> rows;
    std::optional<QList<mf::EntryBlock>> entries;
    if (mf::exists(folder)) {
        rows = mf::readDisplayStrings(folder);
        entries = mf::readTolerantEntries(folder);
    }
    if (!rows || !entries) {
        plan.status = CorrectionPlan::Status::Unreadable;
        return plan;
    }
    // The list was made from the link lines: another count means the file changed since.
    if (rows->size() != rowCount) {
        plan.status = CorrectionPlan::Status::CountMismatch;
        return plan;
    }
    // A link line inside a block's classification or remarks is a row of the list but no entry of
    // its own, so the list can have rows past the last entry; such a row cannot be corrected.
    if (chosenRow >= entries->size()) {
        plan.status = CorrectionPlan::Status::NotAnEntry;
        return plan;
    }

    if (chosenRow >= 0 && chosenRow < entries->size()) {
        for (const QString *text : {&texts.linkLine, &texts.classification, &texts.remarks}) {
            if (text->contains(QLatin1Char('\n')) || text->contains(QLatin1Char('\r'))) {
                plan.status = CorrectionPlan::Status::LineBreak;
                return plan;
            }
        }
        // setText keeps a line's source bytes when its text is unchanged.
        mf::EntryBlock &entry = (*entries)[chosenRow];
        entry.linkLine.setText(texts.linkLine);
        entry.classification.setText(texts.classification);
        entry.remarks.setText(texts.remarks);
    }

    QString unencodable;
    if (!mf::encodeFile(mf::HeaderForm::FiveLines, *entries, &unencodable)) {
        plan.status = CorrectionPlan::Status::Unencodable;
        plan.unencodable = unencodable;
        return plan;
    }
    plan.blocks = *entries;
    return plan;
}

WriteResult writeCorrection(const QString &folder, const CorrectionPlan &plan)
{
    if (plan.status == CorrectionPlan::Status::Unencodable)
        return WriteResult::cannotEncode(plan.unencodable);
    if (plan.status != CorrectionPlan::Status::Ready)
        return WriteResult::failure(WriteResult::Status::IoError, QStringLiteral("nothing to write"));
    return mf::rewrite(folder, mf::HeaderForm::FiveLines, plan.blocks);
}

} // namespace kanameda::auxiliary
