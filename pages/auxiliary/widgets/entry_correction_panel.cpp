/*
 * Shows the entries of the management file in the chosen folder and corrects the three texts of
 * one of them. Loading the page or choosing a folder reads the list through
 * auxiliary::loadEntryList; fillEntryList keeps that reading in m_loaded and makes the List10 rows
 * from it. Choosing a row fills the three boxes from m_loaded through entryToEdit, and the correct
 * button hands m_loaded, the current row and the boxes' texts to auxiliary::correctEntry. Every
 * change of the rows goes through fillEntryList, so m_loaded always matches what is shown and no
 * row stays chosen.
 */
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
    // The drive list starts on the drive of the folder list's starting path, so the two agree
    // before connectControls chains them.
    m_drive->setDrive(m_context.drives.driveOf(m_folder->path()));
    m_entries = makeNamed<ChosenRowList>(QStringLiteral("List10"), this);
    m_linkLine = makeLineBox(QStringLiteral("Text11"), this);
    m_classification = makeLineBox(QStringLiteral("Text12"), this);
    m_remarks = makeLineBox(QStringLiteral("Text13"), this);
    m_correct = makeNamed<QPushButton>(QStringLiteral("Command19"), this, QStringLiteral("項目修正"));

    auto *pickers = new QVBoxLayout;
    pickers->addLayout(m_drive->withHeading());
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
    // Rows 0 to 2 each pair a heading, whose buddy is its box, with that box; the button then
    // takes row 3 in the box column, right-aligned.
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
    // A folder change passes false, so a folder without a readable management file empties the
    // list instead of keeping the old folder's rows.
    connect(m_folder, &DirList::pathChanged, this, [this] { loadEntries(false); });
    connect(m_entries, &ChosenRowList::rowChosen, this, &EntryCorrectionPanel::showEntry);
    connect(m_correct, &QPushButton::clicked, this, &EntryCorrectionPanel::correctEntry);
}

void EntryCorrectionPanel::load()
{
    loadEntries(true);
}

// Every failed reading is reported. The rows are kept only when keepListWithoutManagementFile is
// true and the failure is Incomplete: load() with an Incomplete reading keeps the old rows and
// m_loaded, while a folder change with the same reading, or any other failure, empties both.
void EntryCorrectionPanel::loadEntries(bool keepListWithoutManagementFile)
{
    const Result<management_file::EntryList> loaded = auxiliary::loadEntryList(m_folder->path());
    if (loaded.ok()) {
        fillEntryList(*loaded);
        return;
    }
    m_context.dialogs.report(loaded.outcome());
    // A list that no longer matches a file that is there must not be corrected from.
    if (!keepListWithoutManagementFile || loaded.outcome().status != Outcome::Status::Incomplete)
        fillEntryList({});
}

// After a correction was tried: the list shows the file as it is now, without further boxes.
void EntryCorrectionPanel::reloadEntriesQuietly()
{
    // A failure here gives an empty list without a box of its own; the outcome of the correction
    // has already been reported.
    const Result<management_file::EntryList> loaded = auxiliary::loadEntryList(m_folder->path());
    fillEntryList(loaded.ok() ? *loaded : management_file::EntryList());
}

void EntryCorrectionPanel::fillEntryList(const management_file::EntryList &list)
{
    // m_loaded is replaced before the rows are rebuilt, so the row numbers handed to entryToEdit
    // and correctEntry refer to this reading.
    m_loaded = list;
    m_entries->clear();
    m_entries->addItems(list.displayStrings());
    clearChoice();
}

void EntryCorrectionPanel::clearChoice()
{
    // Both the current row and the selection are cleared, so correctEntry sees row -1 until the
    // user chooses a row again.
    m_entries->setCurrentRow(-1);
    m_entries->clearSelection();
}

void EntryCorrectionPanel::showEntry(int row)
{
    // The row is looked up in m_loaded, the reading the rows came from, not in the file as it is
    // now.
    const Result<auxiliary::EntryTexts> texts = auxiliary::entryToEdit(m_loaded, row);
    if (!texts.ok()) {
        // No row stays chosen for the texts the boxes still hold.
        m_context.dialogs.report(texts.outcome());
        // Only a Declined outcome leaves the row chosen; any other failure drops the choice, as
        // the boxes keep texts that no longer belong to it.
        if (texts.outcome().status != Outcome::Status::Declined)
            clearChoice();
        return;
    }
    // Each box shows the start of its text, where a link line names its target.
    const std::pair<QLineEdit *, const QString &> filled[] = {{m_linkLine, texts->linkLine},
                                                              {m_classification, texts->classification},
                                                              {m_remarks, texts->remarks}};
    for (const auto &[box, text] : filled) {
        // Setting the cursor to 0 after the text scrolls each box back to its start.
        box->setText(text);
        box->setCursorPosition(0);
    }
}

void EntryCorrectionPanel::correctEntry()
{
    // The texts are taken from the boxes as they stand, including whatever the user has typed
    // since the row was chosen.
    const auxiliary::EntryTexts texts{m_linkLine->text(), m_classification->text(), m_remarks->text()};
    const Outcome corrected =
        auxiliary::correctEntry(m_loaded, m_entries->currentRow(), texts, m_context.dialogs);
    m_context.dialogs.report(corrected);
    // A list that no longer stands for the file is read again.
    if (corrected.reachedTheDisk())
        reloadEntriesQuietly();
}

} // namespace kanameda
