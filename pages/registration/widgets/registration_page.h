#pragma once

#include "pages/registration/registration.h"

#include <QFrame>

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
class RegistrationPage : public QFrame
{
    Q_OBJECT
public:
    explicit RegistrationPage(PageContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown).
    void load();

private:
    void buildControls();
    void connectControls();

    void onManagedFolderChanged();
    void onFolderToRegisterChanged(const QString &folder);
    void onPatternChosen(const QString &pattern);
    void onChooseFolder();
    void onChooseFile();
    void onChangeMemo();
    void onRegisterOne();
    void onRegisterAll();
    void onOpenFile(int row);

    void showFileChoice(const registration::FileChoice &choice);
    registration::EntryTexts texts() const;
    QString managedFolder() const;
    void reloadEntryList();
    void forgetEntryList();
    void appendToManagedFile(const QList<management_file::EntryBlock> &blocks);
    bool confirmRegistration(const QString &question);
    void refuse(const registration::Refusal &refusal);
    void reportFailedWrite(const WriteResult &result);

    PageContext &m_context;
    registration::Kind m_kind = registration::Kind::Unset;
    registration::ManagementState m_state = registration::ManagementState::Unset;
    // The reading of the managed folder's management file that List4 shows.
    management_file::Snapshot m_managed;

    DriveList *m_drive3 = nullptr;
    DirList *m_dir3 = nullptr;
    QListWidget *m_list4 = nullptr;
    DirList *m_dir2 = nullptr;
    QComboBox *m_combo1 = nullptr;
    FileList *m_file2 = nullptr;
    QPushButton *m_command5 = nullptr;
    QPushButton *m_command6 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_text4 = nullptr;
    QLineEdit *m_text5 = nullptr;
    QPushButton *m_command26 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command23 = nullptr;
};

} // namespace kanameda
