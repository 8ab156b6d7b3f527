#include "pages/deletion/widgets/deletion_page.h"

#include "app/app_context.h"
#include "app/dialogs.h"
#include "app/dir_list.h"
#include "app/drive_list.h"
#include "app/named_widget.h"
#include "app/picker_chain.h"
#include "catalogue/drives.h"
#include "catalogue/program_location.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

namespace kanameda {

DeletionPage::DeletionPage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame3"));

    m_drive = makeNamed<DriveList>(QStringLiteral("Drive2"), this, context.drives);
    m_dir = makeNamed<DirList>(QStringLiteral("Dir4"), this, context.location.startFolder());
    m_entryList = makeNamed<QListWidget>(QStringLiteral("List5"), this);
    m_entryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_deleteButton = makeNamed<QPushButton>(QStringLiteral("Command2"), this, QStringLiteral("削除"));

    auto *folderHeading = makeNamed<QLabel>(QStringLiteral("Label36"), this, QStringLiteral("フォルダ選択"));
    folderHeading->setBuddy(m_dir);
    auto *listHint = makeNamed<QLabel>(QStringLiteral("Label8"), this, QStringLiteral("削除項目を左ｸﾘｯｸ"));
    listHint->setBuddy(m_entryList);

    auto *layout = new QGridLayout(this);
    layout->addWidget(folderHeading, 0, 0);
    layout->addWidget(m_drive, 1, 0);
    layout->addWidget(m_dir, 2, 0);
    layout->addWidget(listHint, 3, 0);
    layout->addWidget(m_entryList, 4, 0);
    layout->addWidget(m_deleteButton, 5, 0, Qt::AlignLeft);
    layout->setRowStretch(2, 1);
    layout->setRowStretch(4, 2);

    m_drive->setDrive(context.drives.driveOf(m_dir->path()));
    chainDriveToDirs(*m_drive, {m_dir}, context.location);
    connect(m_dir, &DirList::pathChanged, this, &DeletionPage::loadEntries);
    connect(m_deleteButton, &QPushButton::clicked, this, &DeletionPage::deleteSelected);
}

void DeletionPage::load()
{
    loadEntries();
}

QString DeletionPage::folder() const
{
    return m_dir->path();
}

void DeletionPage::loadEntries()
{
    // The old list goes before the new one is read, so that a large file is never held twice.
    m_entryList->clear();
    m_entries = {};
    m_entries = deletion::loadEntries(folder());
    m_entryList->addItems(m_entries.displayStrings());
    // A missing file is no news on this page; one that is there but cannot be read is.
    if (const QString unreadable = management_file::unreadableMessage(m_entries.snapshot);
        !unreadable.isEmpty())
        m_context.dialogs.messageBox(unreadable, Dialogs::OkStop);
}

void DeletionPage::deleteSelected()
{
    QSet<int> selected;
    for (const QModelIndex &index : m_entryList->selectionModel()->selectedIndexes())
        selected.insert(index.row());
    if (selected.isEmpty()) {
        m_context.dialogs.messageBox(deletion::noSelectionMessage, Dialogs::Ok);
        return;
    }
    if (m_context.dialogs.messageBox(deletion::confirmMessage, Dialogs::YesNoQuestionNo,
                                     deletion::confirmTitle) != Dialogs::AnswerYes)
        return;

    const deletion::Outcome outcome = deletion::deleteEntries(m_entries, selected);
    if (const QString message = outcome.message(); !message.isEmpty())
        m_context.dialogs.messageBox(message, Dialogs::OkStop);
    loadEntries();
}

} // namespace kanameda
