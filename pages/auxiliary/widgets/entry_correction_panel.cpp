#include "pages/auxiliary/widgets/entry_correction_panel.h"

#include "catalogue/drives.h"
#include "catalogue/outcome.h"
#include "controls/chosen_row_list.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/line_box.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kanameda {

EntryCorrectionPanel::EntryCorrectionPanel(PageContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    buildControls();
    connectControls();
}

void EntryCorrectionPanel::buildControls()
{
    m_drive = makeNamed<DriveList>(QStringLiteral("Drive6"), this, m_context.drives);
    m_folder = m_context.makeDirList(QStringLiteral("Dir7"), this);
    m_drive->setDrive(m_context.drives.driveOf(m_folder->path()));
    m_entries = makeNamed<ChosenRowList>(QStringLiteral("List10"), this);
    m_linkLine = makeLineBox(QStringLiteral("Text11"), this);
    m_classification = makeLineBox(QStringLiteral("Text12"), this);
    m_remarks = makeLineBox(QStringLiteral("Text13"), this);
    m_correct = makeNamed<QPushButton>(QStringLiteral("Command19"), this, QStringLiteral("項目修正"));

    auto *pickers = new QVBoxLayout;
    pickers->addWidget(m_drive);
    pickers->addWidget(m_folder, 1);

    // The folder and the list have no heading of their own: they are named for screen readers.
    m_folder->setAccessibleName(QStringLiteral("修正フォルダ"));
    m_entries->setAccessibleName(QStringLiteral("登録項目一覧"));

    auto *boxes = new QGridLayout;
    const QList<std::pair<QString, QLineEdit *>> headedBoxes = {
        {QStringLiteral("リンク・概要"), m_linkLine},
        {QStringLiteral("分類"), m_classification},
        {QStringLiteral("備考"), m_remarks},
    };
    for (int row = 0; row < headedBoxes.size(); ++row) {
        QLabel *heading = makePlainLabel(headedBoxes[row].first, this);
        heading->setBuddy(headedBoxes[row].second);
        boxes->addWidget(heading, row, 0);
        boxes->addWidget(headedBoxes[row].second, row, 1);
    }
    boxes->addWidget(m_correct, 3, 1, Qt::AlignRight);

    auto *right = new QVBoxLayout;
    right->addWidget(m_entries, 1);
    right->addLayout(boxes);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pickers, 1);
    layout->addLayout(right, 2);
}

void EntryCorrectionPanel::connectControls()
{
    chainDriveToDirs(*m_drive, {m_folder}, m_context.location);
    connect(m_folder, &DirList::pathChanged, this, [this] { loadEntries(false); });
    connect(m_entries, &ChosenRowList::rowChosen, this, &EntryCorrectionPanel::showEntry);
    connect(m_correct, &QPushButton::clicked, this, &EntryCorrectionPanel::correctEntry);
}

void EntryCorrectionPanel::load()
{
    loadEntries(true);
}

void EntryCorrectionPanel::loadEntries(bool keepListWithoutManagementFile)
{
    const auxiliary::EntryListLoad loaded = auxiliary::loadEntryList(m_folder->path());
    switch (loaded.status) {
    case auxiliary::EntryListLoad::Status::NoManagementFile:
        m_context.dialogs.messageBox(auxiliary::messages::noManagementFile, Dialogs::Style::Ok,
                                     auxiliary::messages::noManagementFileTitle);
        if (!keepListWithoutManagementFile)
            fillEntryList({});
        return;
    case auxiliary::EntryListLoad::Status::Unreadable:
        // A list that no longer matches the file must not be corrected from.
        m_context.dialogs.messageBox(management_file::unreadableMessage(loaded.list.snapshot),
                                     Dialogs::Style::OkStop);
        fillEntryList({});
        return;
    case auxiliary::EntryListLoad::Status::Loaded:
        fillEntryList(loaded.list);
        return;
    }
}

// After a refused or failed correction: the list shows the file as it is now, without further boxes.
void EntryCorrectionPanel::reloadEntriesQuietly()
{
    const auxiliary::EntryListLoad loaded = auxiliary::loadEntryList(m_folder->path());
    fillEntryList(loaded.status == auxiliary::EntryListLoad::Status::Loaded ? loaded.list
                                                                            : auxiliary::EntryList());
}

void EntryCorrectionPanel::fillEntryList(const auxiliary::EntryList &list)
{
    m_loaded = list;
    m_entries->clear();
    m_entries->addItems(list.rows);
    clearChoice();
}

void EntryCorrectionPanel::clearChoice()
{
    m_entries->setCurrentRow(-1);
    m_entries->clearSelection();
}

void EntryCorrectionPanel::showEntry(int row)
{
    if (m_entries->count() == 0 || row < 0)
        return;
    const std::optional<auxiliary::EntryTexts> texts = auxiliary::readEntry(m_loaded, row);
    if (!texts)
        return;
    if (!fitsLineBox(texts->linkLine) || !fitsLineBox(texts->classification) ||
        !fitsLineBox(texts->remarks)) {
        // A box would cut the line, and a correction would write it back cut: the entry is not
        // offered for correction, and no row stays chosen for the texts the boxes still hold.
        m_context.dialogs.messageBox(auxiliary::messages::tooLongToEdit, Dialogs::Style::OkStop);
        clearChoice();
        return;
    }
    m_linkLine->setText(texts->linkLine);
    m_classification->setText(texts->classification);
    m_remarks->setText(texts->remarks);
}

void EntryCorrectionPanel::correctEntry()
{
    if (m_linkLine->text().isEmpty()) {
        m_context.dialogs.messageBox(auxiliary::messages::summaryRequired, Dialogs::Style::Ok);
        return;
    }
    if (m_entries->count() == 0)
        return;

    const auxiliary::EntryTexts texts{m_linkLine->text(), m_classification->text(), m_remarks->text()};
    const auxiliary::CorrectionPlan plan =
        auxiliary::planCorrection(m_loaded, m_entries->currentRow(), texts);
    if (!plan.outcome.ok()) {
        refuseCorrection(plan.outcome);
        return;
    }
    if (plan.entryLeavesList &&
        !m_context.dialogs.confirm(auxiliary::messages::leavesList, auxiliary::messages::leavesListTitle))
        return;
    if (!m_context.dialogs.confirm(auxiliary::messages::registerQuestion,
                                   auxiliary::messages::registerQuestionTitle))
        return;
    // The write itself makes sure the file still holds what the list was read from.
    m_context.dialogs.report(auxiliary::writeCorrection(m_loaded, plan));
    reloadEntriesQuietly();
}

// Tells why a correction cannot be written; a list that no longer stands for the file is read again.
void EntryCorrectionPanel::refuseCorrection(const Outcome &refusal)
{
    m_context.dialogs.report(refusal);
    if (refusal.status == Outcome::Status::ChangedOnDisk ||
        refusal.status == Outcome::Status::NoManagementFile)
        reloadEntriesQuietly();
}

} // namespace kanameda
