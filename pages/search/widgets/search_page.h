#pragma once

#include "controls/working_page.h"
#include "pages/search/catalogue_index.h"
#include "pages/search/query.h"

#include <array>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace kanameda {

struct PageContext;
class BackgroundWalk;
class DirList;
class DriveList;
class SearchResultsModel;
class WalkProgressPanel;

// The search page (Frame8): every entry of every management file reachable from one folder, found
// by the words typed, in the fields chosen. The results fill as the user types. The first search
// from a folder reads its web in the background; later ones search what was read, a few files at a
// time between the window's events, each file checked for a change on disk before its hits show.
// Choosing the page again reads every changed file again. While the web is read the other pages
// wait, as they do for a tree build.
class SearchPage : public WorkingPage
{
    Q_OBJECT
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
public:
    explicit SearchPage(PageContext &context, QWidget *parent = nullptr);
    ~SearchPage() override;

    // Management files changed since they were read are read again and the current search runs
    // again.
    void load() override;

    // Whether a search is waiting for the typing to pause, reading or running.
    bool isSearching() const;

    // How long the typing must pause before the search runs.
    static constexpr int typingPauseMs = 250;

Q_SIGNALS:
    void searchingChanged(bool searching);

private:
    void buildControls();
    void connectControls();

    void folderChanged();
    void searchSoon();
    void search();
    void readThenSearch(const QString &folder);
    void runSlice();
    void stopRun();
    void showStatus(const QString &text);
    void updateSearching();
    search::Fields chosenFields() const;
    std::optional<search::Hit> currentHit() const;
    void openHit(const QModelIndex &index);
    void showCurrentInTree();

    PageContext &m_context;
    DriveList *m_drive = nullptr;     // Drive9
    DirList *m_folder = nullptr;      // Dir11
    QLabel *m_queryHeading = nullptr; // Label42
    QLineEdit *m_query = nullptr;     // Text14
    // The fields searched, one box each (Check1 … Check5).
    std::array<QCheckBox *, search::fieldCount> m_fieldChecks{};
    QLabel *m_hitCount = nullptr;    // Label43
    QTableView *m_results = nullptr; // Table1
    QAction *m_showInTree = nullptr; // tree_de_hyoji
    SearchResultsModel *m_model = nullptr;
    WalkProgressPanel *m_progress = nullptr;
    BackgroundWalk *m_reading = nullptr;
    QTimer *m_pause = nullptr;  // the pause after the last key
    QTimer *m_slices = nullptr; // runs the search a slice at a time
    bool m_searching = false;

    std::optional<search::CatalogueIndex> m_index; // what was read of the web of m_indexFolder
    QString m_indexFolder;
    std::unique_ptr<search::SearchRun> m_run;
    size_t m_shownHits = 0;
};

} // namespace kanameda
