#pragma once

#include "pages/search/catalogue_index.h"
#include "pages/search/query.h"

#include <QFrame>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace kanameda {

struct AppContext;
class BackgroundWalk;
class DirList;
class DriveList;
class SearchResultsModel;
class WalkProgressPanel;

// The search page (Frame8): every entry of every management file reachable from one folder, found
// by the words typed, in the fields chosen. The results fill as the user types. The first search
// from a folder reads its web in the background; later ones search what was read, a few files at a
// time between the window's events, each file checked for a change on disk before its hits show.
// Choosing the page again reads every changed file again.
class SearchPage : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    explicit SearchPage(AppContext &context, QWidget *parent = nullptr);
    ~SearchPage() override;

    // Runs when the page is chosen from the menu: management files changed since they were read
    // are read again and the current search runs again.
    void load();

    // Whether a search is waiting for the typing to pause, reading or running.
    bool isBusy() const;

    // How long the typing must pause before the search runs.
    static constexpr int typingPauseMs = 250;

Q_SIGNALS:
    void busyChanged(bool busy);
    // The context action on a result: show that entry on the tree of folder.
    void showInTreeRequested(const QString &folder, const QString &managementFile, const QString &target);

private:
    void folderChanged();
    void searchSoon();
    void search();
    void readThenSearch(const QString &folder);
    void runSlice();
    void stopRun();
    void showStatus(const QString &text);
    void updateBusy();
    search::Fields chosenFields() const;
    std::optional<search::Hit> currentHit() const;
    void openHit(const QModelIndex &index);
    void showCurrentInTree();

    AppContext &m_context;
    DriveList *m_drive8 = nullptr;
    DirList *m_dir10 = nullptr;
    QLineEdit *m_text14 = nullptr;
    std::array<QCheckBox *, search::fieldCount> m_fieldChecks{};
    QTableView *m_table1 = nullptr;
    QLabel *m_label41 = nullptr;
    SearchResultsModel *m_model = nullptr;
    WalkProgressPanel *m_progress = nullptr;
    BackgroundWalk *m_reading = nullptr;
    QTimer *m_pause = nullptr;  // the pause after the last key
    QTimer *m_slices = nullptr; // runs the search a slice at a time
    bool m_busy = false;

    std::optional<search::CatalogueIndex> m_index; // what was read of the web of m_indexFolder
    QString m_indexFolder;
    std::unique_ptr<search::SearchRun> m_run;
    size_t m_shownHits = 0;
};

} // namespace kanameda
