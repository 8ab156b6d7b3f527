#pragma once

#include "pages/auxiliary/entry_correction.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kanameda {

struct Outcome;
struct PageContext;
class DirList;
class DriveList;
class ChosenRowList;

// The upper half of the auxiliary page: the entries of one folder's management file (List10), and
// the correction of the texts of one of them in place.
class EntryCorrectionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit EntryCorrectionPanel(PageContext &context, QWidget *parent = nullptr);

    // Reads the entry list afresh; without a management file it says so and keeps the list.
    void load();

private:
    void buildControls();
    void connectControls();

    void loadEntries(bool keepListWithoutManagementFile);
    void reloadEntriesQuietly();
    void fillEntryList(const management_file::EntryList &list);
    void clearChoice();
    void showEntry(int row);
    void correctEntry();

    PageContext &m_context;
    DriveList *m_drive = nullptr;          // Drive6
    DirList *m_folder = nullptr;           // Dir7
    ChosenRowList *m_entries = nullptr;    // List10
    QLineEdit *m_linkLine = nullptr;       // Text11
    QLineEdit *m_classification = nullptr; // Text12
    QLineEdit *m_remarks = nullptr;        // Text13
    QPushButton *m_correct = nullptr;      // Command19
    // The reading the rows of the entry list (List10) were made from.
    management_file::EntryList m_loaded;
};

} // namespace kanameda
