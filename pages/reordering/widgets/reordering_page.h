#pragma once

#include "pages/reordering/index_rebuild.h"

#include "controls/working_page.h"

class QListWidget;
class QPushButton;

namespace kanameda {

struct PageContext;
class ChosenRowList;
class DriveList;
class DirList;

// The reordering page (Frame4): the entries of two folders' management files as source lists, two
// composition tables gathered from them, and the rebuild of a folder's management file from a
// table.
class ReorderingPage : public WorkingPage
{
    Q_OBJECT
public:
    explicit ReorderingPage(PageContext &context, QWidget *parent = nullptr);

    void load() override;

private:
    // One folder with its source list: index 1 (folder list Dir5, source list List6) or index 2
    // (Dir6, List7).
    struct Index
    {
        DirList *dir = nullptr;
        QListWidget *sourceList = nullptr;
        // The source list as read, with the reading it was made from.
        reordering::SourceList loaded;
    };

    void buildControls();
    void connectControls();

    bool reloadIndex(Index &index);
    void changeFolder(Index &index);
    void fillSourceList(Index &index);
    void copyIntoTable(QListWidget *source, QListWidget *table);
    void removeChosenRow(QListWidget *table, int row);
    void rebuildFrom(QListWidget *table, const Index &target);
    void reloadSourceLists();
    reordering::SourceList sourceList(const Index &index) const;

    PageContext &m_context;
    DriveList *m_drive = nullptr; // Drive5
    Index m_index1;
    Index m_index2;
    ChosenRowList *m_table1 = nullptr; // List8
    ChosenRowList *m_table2 = nullptr; // List9
    QPushButton *m_copy1To1 = nullptr; // Command13
    QPushButton *m_copy1To2 = nullptr; // Command14
    QPushButton *m_copy2To1 = nullptr; // Command15
    QPushButton *m_copy2To2 = nullptr; // Command16
    QPushButton *m_rebuild1 = nullptr; // Command17
    QPushButton *m_rebuild2 = nullptr; // Command18
    QPushButton *m_empty1 = nullptr;   // Command3
    QPushButton *m_empty2 = nullptr;   // Command4
};

} // namespace kanameda
