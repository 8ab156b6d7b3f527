#pragma once

#include "pages/auxiliary/file_operations.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kanameda {

struct PageContext;
class DirList;
class DriveList;
class FileList;

// The lower half of the auxiliary page: a small file manager for one work folder. It opens,
// deletes, copies and moves a file, changes the memos of a .JWC document, and makes and removes
// folders. Nothing here touches a management file.
class FileOperationsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FileOperationsPanel(PageContext &context, QWidget *parent = nullptr);

private:
    // What the decision button carries out when pressed.
    enum class Decision
    {
        None,
        Move,
        Copy,
        MemoChange,
    };

    void buildControls();
    void connectControls();

    void workFolderChanged(const QString &folder);
    void chooseFile(int row);
    void openFile(int row);
    void deleteChosenFile();
    QString chosenFileName() const;
    void startTransfer(auxiliary::Transfer transfer);
    void carryOutDecision();
    void tidyUpAfterDecision();
    void cancelTransfer();
    void makeFolder();
    void removeWorkFolder();
    void setDecision(Decision decision);
    void showTargetPicker(bool shown);
    void hideMemoBoxes();

    PageContext &m_context;
    Decision m_decision = Decision::None;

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
