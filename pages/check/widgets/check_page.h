#pragma once

#include "controls/working_page.h"
#include "pages/check/check_report.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;

namespace kanameda {

struct PageContext;
class BackgroundWalk;
class CheckResultsModel;
class DirList;
class DriveList;
class ElidedTextLabel;
class WalkProgressPanel;

namespace check {
struct RepairPlan;
}

// The check page (Frame7): the web of management files reachable from one folder, walked as the
// Tree page walks it, checked against the disk in the background; the problems found in a table
// that sorts by any column and narrows to one kind; a double-click opens a problem's folder; the
// chosen entries that point nowhere or repeat are removed, the chosen names nobody registered are
// registered, each after a preview of what will be written.
class CheckPage : public WorkingPage
{
    Q_OBJECT
    Q_PROPERTY(bool checking READ isChecking)
public:
    explicit CheckPage(PageContext &context, QWidget *parent = nullptr);

    // Runs when the page is chosen from the menu (also when it is already shown). A check runs only
    // when asked for: the results of the last one stay.
    void load() override;

    // Whether a check runs in the background.
    bool isChecking() const;

private:
    void startCheck();
    void runCheck(const QString &folder, bool findUnlinked);
    void showReport(check::Report report);
    void showSummary();
    QList<qsizetype> chosenProblems() const;
    void removeChosen();
    void registerChosen();
    void repair(const check::RepairPlan &plan);
    void openFolderOf(const QModelIndex &index);

    PageContext &m_context;
    DriveList *m_drive = nullptr;
    DirList *m_dir = nullptr;
    QCheckBox *m_findUnlinked = nullptr;
    QPushButton *m_start = nullptr;
    QComboBox *m_kindFilter = nullptr;
    ElidedTextLabel *m_summary = nullptr; // Label41
    QTableView *m_table = nullptr;
    CheckResultsModel *m_model = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_register = nullptr;
    WalkProgressPanel *m_progress = nullptr;
    BackgroundWalk *m_walk = nullptr;
    bool m_reportFindsUnlinked = false; // whether the report shown looked for unlinked files
};

} // namespace kanameda
