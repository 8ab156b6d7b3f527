/*
 * Shows the entries of one folder's management file in a multi-select list and deletes the
 * selected rows. The drive list feeds the folder list, and each folder change reloads the entries.
 * After a deletion that reached the disk, the entries are reloaded so the rows match the file.
 * m_entries is the list the rows were built from, and the selected row numbers are handed to the
 * deletion together with it.
 */
#include "pages/deletion/widgets/deletion_page.h"

#include "catalogue/drives.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

namespace kanameda {

DeletionPage::DeletionPage(PageContext &context, QWidget *parent) : WorkingPage(parent), m_context(context)
{
    buildControls();
    connectControls();
}

void DeletionPage::buildControls()
{
    m_drive = makeNamed<DriveList>(QStringLiteral("Drive2"), this, m_context.drives);
    m_folder = m_context.makeDirList(QStringLiteral("Dir4"), this);
    m_entryList = makeNamed<QListWidget>(QStringLiteral("List5"), this);
    // Extended selection lets several rows go in one deletion.
    m_entryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_delete = makeNamed<QPushButton>(QStringLiteral("Command2"), this, QStringLiteral("削除"));

    auto *folderHeading = makeNamed<QLabel>(QStringLiteral("Label36"), this, QStringLiteral("フォルダ選択"));
    folderHeading->setBuddy(m_folder);
    auto *listHint = makeNamed<QLabel>(QStringLiteral("Label8"), this, QStringLiteral("削除項目を左ｸﾘｯｸ"));
    listHint->setBuddy(m_entryList);

    auto *layout = new QGridLayout(this);
    layout->addWidget(folderHeading, 0, 0);
    layout->addLayout(m_drive->withHeading(), 1, 0);
    layout->addWidget(m_folder, 2, 0);
    layout->addWidget(listHint, 3, 0);
    layout->addWidget(m_entryList, 4, 0);
    layout->addWidget(m_delete, 5, 0, Qt::AlignLeft);
    // Of the spare height, the folder list takes one share and the entry list two.
    layout->setRowStretch(2, 1);
    layout->setRowStretch(4, 2);
    // The drive list starts on the drive of the folder list's first path.
    m_drive->setDrive(m_context.drives.driveOf(m_folder->path()));
}

void DeletionPage::connectControls()
{
    chainDriveToDirs(*m_drive, {m_folder}, m_context.location);
    connect(m_folder, &DirList::pathChanged, this, &DeletionPage::loadEntries);
    connect(m_delete, &QPushButton::clicked, this, &DeletionPage::deleteSelected);
}

void DeletionPage::load()
{
    loadEntries();
}

QString DeletionPage::folder() const
{
    return m_folder->path();
}

void DeletionPage::loadEntries()
{
    // The old list goes before the new one is read, so that a large file is never held twice.
    m_entryList->clear();
    // Reset before reading, so a failed read leaves no old entries behind the emptied rows and a
    // deletion then finds nothing selected.
    m_entries = {};
    Result<management_file::EntryList> loaded = deletion::loadEntries(folder());
    if (!loaded.ok()) {
        // A missing file is no news on this page; one that is there but cannot be read is.
        if (loaded.outcome().status != Outcome::Status::NoManagementFile)
            m_context.dialogs.report(loaded.outcome());
        return;
    }
    m_entries = std::move(*loaded);
    m_entryList->addItems(m_entries.displayStrings());
}

void DeletionPage::deleteSelected()
{
    QSet<int> selected;
    // Row numbers go into a set, so each selected row counts once.
    for (const QModelIndex &index : m_entryList->selectionModel()->selectedIndexes())
        selected.insert(index.row());
    const Result<management_file::Removal> removed =
        deletion::deleteEntries(m_entries, selected, m_context.dialogs);
    m_context.dialogs.report(removed.outcome());
    // Only an outcome that reached the disk rereads the list, so the rows show the file as it now
    // stands.
    if (removed.outcome().reachedTheDisk())
        loadEntries();
}

} // namespace kanameda
