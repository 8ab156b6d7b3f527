#pragma once

#include "pages/auxiliary/entry_correction.h"

#include "controls/working_page.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kanameda {

struct PageContext;
class DirList;
class DriveList;
class FileList;

// The auxiliary page (Frame5). The upper half corrects one entry of a folder's management file;
// the lower half, below Line2, is a small file manager for one work folder: open, delete, copy and
// move a file, change the memos of a .JWC document, make and remove folders.
class AuxiliaryPage : public WorkingPage
{
    Q_OBJECT
public:
    explicit AuxiliaryPage(PageContext &context, QWidget *parent = nullptr);

    void load() override;

private:
    // What the decision button carries out when pressed.
    enum class Decision
    {
        None,
        Move,
        Copy,
        MemoChange,
    };

    QWidget *buildCorrectionHalf();
    QWidget *buildFileHalf();

    // Entry correction.
    void loadEntries(bool keepListWithoutManagementFile);
    void reloadEntriesQuietly();
    void fillEntryList(const auxiliary::EntryList &list);
    void showEntry(int row);
    void correctEntry();
    void refuseCorrection(const Outcome &refusal);

    // File and folder operations.
    void workFolderChanged(const QString &folder);
    void chooseFile(int row);
    void openFile(int row);
    void deleteChosenFile();
    void startTransfer(Decision decision);
    void carryOutDecision();
    bool changeMemos(const QString &documentPath);
    void tidyUpAfterDecision();
    void cancelTransfer();
    void makeFolder();
    void removeWorkFolder();
    void setDecision(Decision decision);
    void showTargetPicker(bool shown);
    void hideMemoBoxes();
    void tellFailure(const QString &message);

    PageContext &m_context;
    Decision m_decision = Decision::None;

    DriveList *m_correctionDrive = nullptr; // Drive6
    DirList *m_correctionFolder = nullptr;  // Dir7
    QListWidget *m_entries = nullptr;       // List10
    QLineEdit *m_linkLine = nullptr;        // Text11
    QLineEdit *m_classification = nullptr;  // Text12
    QLineEdit *m_remarks = nullptr;         // Text13
    QPushButton *m_correct = nullptr;       // Command19
    // The reading the rows of List10 were made from.
    auxiliary::EntryList m_loaded;

    DriveList *m_workDrive = nullptr;  // Drive4
    DirList *m_workFolder = nullptr;   // Dir8
    FileList *m_files = nullptr;       // File8
    QLineEdit *m_chosenName = nullptr; // Text8
    QLineEdit *m_memo1 = nullptr;      // Text9
    QLineEdit *m_memo2 = nullptr;      // Text10
    QPushButton *m_delete = nullptr;   // Command7
    QPushButton *m_copy = nullptr;     // Command10
    QPushButton *m_move = nullptr;     // Command8
    QPushButton *m_decide = nullptr;   // Command9
    QPushButton *m_cancel = nullptr;   // Command21
    QLabel *m_targetLabel = nullptr;
    DriveList *m_targetDrive = nullptr;    // Drive7
    DirList *m_targetFolder = nullptr;     // Dir9
    QPushButton *m_makeFolder = nullptr;   // Command11
    QPushButton *m_removeFolder = nullptr; // Command12
};

} // namespace kanameda
