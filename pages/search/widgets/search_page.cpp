#include "pages/search/widgets/search_page.h"

#include "catalogue/drives.h"
#include "catalogue/management_file.h"
#include "catalogue/paths.h"
#include "catalogue/program_location.h"
#include "controls/background_walk.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"
#include "controls/shell_opener.h"
#include "pages/search/search_results_model.h"
#include "pages/search/widgets/hit_context_delegate.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kanameda {

namespace {

// A slice of the search between two turns of the window's events: short enough for typing to stay
// smooth, long enough for most searches to end in one.
constexpr qint64 sliceMs = 30;

QString hitCountText(size_t hits, bool finished)
{
    return QString::number(hits) + QStringLiteral("件") + (finished ? QString() : QStringLiteral("…"));
}

} // namespace

SearchPage::SearchPage(PageContext &context, QWidget *parent) : WorkingPage(parent), m_context(context)
{
    buildControls();
    connectControls();
}

void SearchPage::buildControls()
{
    m_drive = makeNamed<DriveList>(QStringLiteral("Drive9"), this, m_context.drives);
    m_folder = m_context.makeDirList(QStringLiteral("Dir11"), this);
    m_drive->setDrive(m_context.drives.driveOf(m_folder->path()));

    m_queryHeading = makeNamed<QLabel>(QStringLiteral("Label42"), this, QStringLiteral("検索語"));
    m_query = makeNamed<QLineEdit>(QStringLiteral("Text14"), this);
    m_query->setClearButtonEnabled(true);
    auto *fields = new QHBoxLayout;
    for (int f = 0; f < search::fieldCount; ++f) {
        QCheckBox *check = makeNamed<QCheckBox>(QStringLiteral("Check%1").arg(f + 1), this,
                                                search::messages::fieldNames[size_t(f)]);
        check->setChecked(true);
        m_fieldChecks[size_t(f)] = check;
        fields->addWidget(check);
    }
    fields->addStretch(1);
    m_hitCount = makeNamed<QLabel>(QStringLiteral("Label43"), this);
    fields->addWidget(m_hitCount);

    m_model = new SearchResultsModel(this);
    m_results = makeNamed<QTableView>(QStringLiteral("Table1"), this);
    m_results->setModel(m_model);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setWordWrap(false);
    m_results->verticalHeader()->hide();
    // Fixed row heights: the view never measures a million rows.
    m_results->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_results->horizontalHeader()->setStretchLastSection(true);
    // Why each row was found, the hit in bold; wide enough for most excerpts of Japanese text.
    m_results->setItemDelegateForColumn(SearchResultsModel::Context, new HitContextDelegate(m_results));
    m_results->horizontalHeader()->resizeSection(
        SearchResultsModel::Context,
        m_results->fontMetrics().horizontalAdvance(QString(SearchResultsModel::contextWidth * 3 / 4, u'字')));
    m_results->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_showInTree = new QAction(QStringLiteral("ツリーで表示"), m_results);
    m_showInTree->setObjectName(QStringLiteral("tree_de_hyoji"));
    m_results->addAction(m_showInTree);

    m_progress = new WalkProgressPanel(QStringLiteral("SearchProgress"), this);
    m_reading = new BackgroundWalk(m_progress, this);
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(typingPauseMs);
    m_slices = new QTimer(this);
    m_slices->setInterval(0);

    // A screen reader announces the box by its heading; the folder list and the results have none.
    m_queryHeading->setBuddy(m_query);
    m_folder->setAccessibleName(QStringLiteral("検索するフォルダ"));
    m_results->setAccessibleName(QStringLiteral("検索結果"));

    auto *pickers = new QVBoxLayout;
    pickers->addLayout(m_drive->withHeading());
    pickers->addWidget(m_folder, 1);
    auto *query = new QHBoxLayout;
    query->addWidget(m_queryHeading);
    query->addWidget(m_query, 1);
    auto *results = new QVBoxLayout;
    results->addLayout(query);
    results->addLayout(fields);
    results->addWidget(m_progress);
    results->addWidget(m_results, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pickers, 1);
    layout->addLayout(results, 3);
}

void SearchPage::connectControls()
{
    chainDriveToDirs(*m_drive, {m_folder}, m_context.location);
    connect(m_folder, &DirList::pathChanged, this, [this] { folderChanged(); });
    connect(m_query, &QLineEdit::textChanged, this, [this] { searchSoon(); });
    for (QCheckBox *check : m_fieldChecks)
        connect(check, &QCheckBox::toggled, this, [this] { search(); });
    connect(m_pause, &QTimer::timeout, this, [this] { search(); });
    connect(m_slices, &QTimer::timeout, this, [this] { runSlice(); });
    // While the web is read the other pages wait: they could change the files being read.
    connect(m_reading, &BackgroundWalk::runningChanged, this, &WorkingPage::busyChanged);
    connect(m_reading, &BackgroundWalk::runningChanged, this, [this] { updateSearching(); });
    connect(m_results, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { openHit(index); });
    connect(m_showInTree, &QAction::triggered, this, [this] { showCurrentInTree(); });
}

SearchPage::~SearchPage() = default;

// Coming back to the page after another page has changed management files: the changed files are
// read again, so that their new entries are found too.
void SearchPage::load()
{
    m_query->setFocus();
    if (m_index && !m_reading->isRunning()) {
        stopRun();
        m_model->reset(&*m_index);
        m_index->readChangedFiles();
    }
    search();
}

bool SearchPage::isSearching() const
{
    return m_searching;
}

void SearchPage::updateSearching()
{
    const bool searching = m_pause->isActive() || m_reading->isRunning() || m_run != nullptr;
    if (searching != m_searching) {
        m_searching = searching;
        Q_EMIT searchingChanged(searching);
    }
}

search::Fields SearchPage::chosenFields() const
{
    search::Fields fields;
    for (int f = 0; f < search::fieldCount; ++f)
        fields.set(search::Field(f), m_fieldChecks[size_t(f)]->isChecked());
    return fields;
}

// Another folder is another web: what was read of the last one is let go.
void SearchPage::folderChanged()
{
    stopRun();
    m_model->reset(nullptr);
    m_index.reset();
    m_indexFolder.clear();
    search();
}

void SearchPage::searchSoon()
{
    m_pause->start();
    updateSearching();
}

// The search of the words in the box over what was read of the web of the folder chosen (Dir11),
// read first when it has not been. An empty box shows nothing.
void SearchPage::search()
{
    m_pause->stop();
    stopRun();
    const search::Query query(m_query->text());
    const QString folder = m_folder->path();
    if (query.isEmpty()) {
        m_model->reset(m_index ? &*m_index : nullptr);
        showStatus({});
    } else if (!m_index || m_indexFolder != folder) {
        readThenSearch(folder);
    } else {
        m_model->reset(&*m_index, query, chosenFields());
        m_run = std::make_unique<search::SearchRun>(*m_index, query, chosenFields());
        m_shownHits = 0;
        runSlice();
        if (m_run)
            m_slices->start();
    }
    updateSearching();
}

// Reads the web of folder in the background, then searches it. A reading of the same folder
// already under way is left to finish.
void SearchPage::readThenSearch(const QString &folder)
{
    if (m_reading->isRunning() && m_indexFolder == folder)
        return;
    m_model->reset(nullptr);
    m_index.reset();
    m_indexFolder = folder;
    if (const Outcome root = search::checkRoot(folder); !root.ok()) {
        m_reading->cancel();
        showStatus(root.message);
        return;
    }
    showStatus({});
    const QString drive = m_context.drives.driveOf(folder);
    m_reading->start([this, folder, drive](web::WalkProgress &progress) -> std::function<void()> {
        auto read = std::make_shared<Result<search::CatalogueIndex>>(
            search::CatalogueIndex::read(folder, drive, {0, &progress}));
        return [this, folder, read] {
            if (folder != m_indexFolder)
                return;
            if (!read->ok()) {
                m_indexFolder.clear();
                showStatus(read->outcome().message);
                return;
            }
            m_index = std::move(**read);
            search();
        };
    });
}

void SearchPage::runSlice()
{
    if (!m_run)
        return;
    const bool finished = m_run->run(sliceMs);
    const std::vector<search::Hit> &hits = m_run->hits();
    m_model->append(hits.begin() + qsizetype(m_shownHits), hits.end());
    m_shownHits = hits.size();
    showStatus(hitCountText(m_shownHits, finished));
    if (finished)
        stopRun();
}

void SearchPage::stopRun()
{
    m_slices->stop();
    if (m_run) {
        m_run.reset();
        updateSearching();
    }
}

void SearchPage::showStatus(const QString &text)
{
    m_hitCount->setText(text);
}

std::optional<search::Hit> SearchPage::currentHit() const
{
    const QModelIndex current = m_results->currentIndex();
    if (!current.isValid() || !m_index)
        return std::nullopt;
    return m_model->hit(current.row());
}

void SearchPage::openHit(const QModelIndex &index)
{
    if (!index.isValid() || !m_index)
        return;
    const search::EntryTexts texts = m_index->texts(m_model->hit(index.row()));
    m_context.shell.open(paths::resolveOnDrive(m_index->driveRoot(), texts.target), m_index->driveRoot());
}

void SearchPage::showCurrentInTree()
{
    const std::optional<search::Hit> hit = currentHit();
    if (!hit)
        return;
    Q_EMIT entryToShow({m_index->folder(), m_index->fileLink(hit->file), m_index->texts(*hit).target});
}

} // namespace kanameda
