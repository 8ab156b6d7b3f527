#pragma once

#include "pages/deletion/entry_deletion.h"

#include <QFrame>

class QListWidget;
class QPushButton;

namespace kanameda {

struct PageContext;
class DriveList;
class DirList;

// The deletion page (Frame3): the entries of one folder's management file, and the removal of the
// selected ones.
class DeletionPage : public QFrame
{
    Q_OBJECT
public:
    explicit DeletionPage(PageContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown).
    void load();

private:
    QString folder() const;
    void loadEntries();
    void deleteSelected();

    PageContext &m_context;
    DriveList *m_drive = nullptr;
    DirList *m_dir = nullptr;
    QListWidget *m_entryList = nullptr;
    QPushButton *m_deleteButton = nullptr;
    // The classifications, remarks and source lines behind the rows of the entry list.
    deletion::EntryList m_entries;
};

} // namespace kanameda
