#pragma once

#include "pages/deletion/entry_deletion.h"

#include "controls/working_page.h"

class QListWidget;
class QPushButton;

namespace kanameda {

struct PageContext;
class DriveList;
class DirList;

// The deletion page (Frame3): the entries of one folder's management file, and the removal of the
// selected ones.
class DeletionPage : public WorkingPage
{
    Q_OBJECT
public:
    explicit DeletionPage(PageContext &context, QWidget *parent = nullptr);

    void load() override;

private:
    void buildControls();
    void connectControls();

    QString folder() const;
    void loadEntries();
    void deleteSelected();

    PageContext &m_context;
    DriveList *m_drive = nullptr;       // Drive2
    DirList *m_folder = nullptr;        // Dir4
    QListWidget *m_entryList = nullptr; // List5
    QPushButton *m_delete = nullptr;    // Command2
    // The classifications, remarks and source lines behind the rows of the entry list.
    management_file::EntryList m_entries;
};

} // namespace kanameda
