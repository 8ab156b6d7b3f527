#pragma once

#include "pages/registration/registration.h"

#include "controls/working_page.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kanameda {

struct PageContext;
class DirList;
class DriveList;
class FileList;

// The registration page (Frame2): the managed folder and its entry list on one side, the folder or
// file to register, its texts and the registration buttons on the other.
class RegistrationPage : public WorkingPage
{
    Q_OBJECT
public:
    explicit RegistrationPage(PageContext &context, QWidget *parent = nullptr);

    void load() override;

private:
    void buildControls();
    void connectControls();

    void managedFolderChanged();
    void sourceFolderChanged(const QString &folder);
    void patternChanged(const QString &pattern);
    void patternChosen(const QString &pattern);
    void pickFolder();
    void pickFile();
    void changeMemo();
    void registerOne();
    void registerAll();
    void openFile(int row);

    void showFileChoice(const registration::FileChoice &choice);
    registration::EntryTexts texts() const;
    QString managedFolder() const;
    void showRegistration(const Outcome &registered);
    void reloadEntryList();
    void forgetEntryList();

    PageContext &m_context;
    registration::Kind m_kind = registration::Kind::Unset;
    registration::ManagementState m_state = registration::ManagementState::Unset;
    // The reading of the managed folder's management file that its entry list (List4) shows.
    management_file::Snapshot m_managed;

    DriveList *m_managedDrive = nullptr; // Drive3
    DirList *m_managedFolder = nullptr;  // Dir3
    QListWidget *m_entries = nullptr;    // List4
    DirList *m_sourceFolder = nullptr;   // Dir2
    QComboBox *m_pattern = nullptr;      // Combo1
    // The file pattern box's (Combo1) chosen item changed since its last activation, so its edit
    // text has read the folder.
    bool m_choiceReadByEdit = false;
    FileList *m_files = nullptr;           // File2
    QPushButton *m_pickFolder = nullptr;   // Command5
    QPushButton *m_pickFile = nullptr;     // Command6
    QLineEdit *m_path = nullptr;           // Text2
    QLineEdit *m_summary = nullptr;        // Text3
    QLineEdit *m_classification = nullptr; // Text4
    QLineEdit *m_remarks = nullptr;        // Text5
    QPushButton *m_changeMemo = nullptr;   // Command26
    QPushButton *m_registerOne = nullptr;  // Command1
    QPushButton *m_registerAll = nullptr;  // Command23
};

} // namespace kanameda
