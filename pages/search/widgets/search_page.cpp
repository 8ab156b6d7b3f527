#include "pages/search/widgets/search_page.h"

#include "app/app_context.h"
#include "app/background_walk.h"
#include "app/dir_list.h"
#include "app/drive_list.h"
#include "app/named_widget.h"
#include "app/picker_chain.h"
#include "app/shell_opener.h"
#include "catalogue/drives.h"
#include "catalogue/management_file.h"
#include "catalogue/paths.h"
#include "catalogue/program_location.h"
#include "pages/search/widgets/search_results_model.h"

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

// The field choices, in the order of search::Field.
const std::array<QString, search::fieldCount> fieldCaptions = {
    QStringLiteral("概要"), QStringLiteral("分類"), QStringLiteral("備考"), QStringLiteral("リンク先"),
    QStringLiteral("メモ")};

// A slice of the search between two turns of the window's events: short enough for typing to stay
// smooth, long enough for most searches to end in one.
constexpr qint64 sliceMs = 30;

QString hitCountText(size_t hits, bool finished)
{
    return QString::number(hits) + QStringLiteral("件") + (finished ? QString() : QStringLiteral("…"));
}

} // namespace

SearchPage::SearchPage(AppContext &context, QWidget *parent) : QFrame(parent), m_context(context)
{
    setObjectName(QStringLiteral("Frame8"));

    m_drive8 = makeNamed<DriveList>(QStringLiteral("Drive8"), this, m_context.drives);
    m_dir10 = makeNamed<DirList>(QStringLiteral("Dir10"), this, m_context.location.startFolder());
    m_drive8->setDrive(m_context.drives.driveOf(m_dir10->path()));

    auto *label40 = makeNamed<QLabel>(QStringLiteral("Label40"), this, QStringLiteral("検索語"));
    m_text14 = makeNamed<QLineEdit>(QStringLiteral("Text14"), this);
    m_text14->setClearButtonEnabled(true);
    auto *fields = new QHBoxLayout;
    for (int f = 0; f < search::fieldCount; ++f) {
        QCheckBox *check =
            makeNamed<QCheckBox>(QStringLiteral("Check%1").arg(f + 1), this, fieldCaptions[size_t(f)]);
        check->setChecked(true);
        connect(check, &QCheckBox::toggled, this, [this] { search(); });
        m_fieldChecks[size_t(f)] = check;
        fields->addWidget(check);
    }
    fields->addStretch(1);
    m_label41 = makeNamed<QLabel>(QStringLiteral("Label41"), this);
    fields->addWidget(m_label41);

    m_model = new SearchResultsModel(this);
    m_table1 = makeNamed<QTableView>(QStringLiteral("Table1"), this);
    m_table1->setModel(m_model);
    m_table1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table1->setWordWrap(false);
    m_table1->verticalHeader()->hide();
    // Fixed row heights: the view never measures a million rows.
    m_table1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table1->horizontalHeader()->setStretchLastSection(true);
    m_table1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *showInTree = new QAction(QStringLiteral("ツリーで表示"), m_table1);
    showInTree->setObjectName(QStringLiteral("tree_de_hyoji"));
    m_table1->addAction(showInTree);

    m_progress = new WalkProgressPanel(QStringLiteral("SearchProgress"), this);
    m_reading = new BackgroundWalk(m_progress, this);
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(typingPauseMs);
    m_slices = new QTimer(this);
    m_slices->setInterval(0);

    auto *pickers = new QVBoxLayout;
    pickers->addWidget(m_drive8);
    pickers->addWidget(m_dir10, 1);
    auto *query = new QHBoxLayout;
    query->addWidget(label40);
    query->addWidget(m_text14, 1);
    auto *results = new QVBoxLayout;
    results->addLayout(query);
    results->addLayout(fields);
    results->addWidget(m_progress);
    results->addWidget(m_table1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pickers, 1);
    layout->addLayout(results, 3);

    chainDriveToDirs(*m_drive8, {m_dir10}, m_context.location);
    connect(m_dir10, &DirList::pathChanged, this, [this] { folderChanged(); });
    connect(m_text14, &QLineEdit::textChanged, this, [this] { searchSoon(); });
    connect(m_pause, &QTimer::timeout, this, [this] { search(); });
    connect(m_slices, &QTimer::timeout, this, [this] { runSlice(); });
    connect(m_reading, &BackgroundWalk::runningChanged, this, [this] { updateBusy(); });
    connect(m_table1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { openHit(index); });
    connect(showInTree, &QAction::triggered, this, [this] { showCurrentInTree(); });
}

SearchPage::~SearchPage() = default;

// Coming back to the page after another page has changed management files: the changed files are
// read again, so that their new entries are found too.
void SearchPage::load()
{
    m_text14->setFocus();
    if (m_index && !m_reading->isRunning()) {
        stopRun();
        m_model->reset(&*m_index);
        m_index->readChangedFiles();
    }
    search();
}

bool SearchPage::isBusy() const
{
    return m_busy;
}

void SearchPage::updateBusy()
{
    const bool busy = m_pause->isActive() || m_reading->isRunning() || m_run != nullptr;
    if (busy != m_busy) {
        m_busy = busy;
        Q_EMIT busyChanged(busy);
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
    updateBusy();
}

// The search of the words in the box over what was read of Dir10's web, read first when it has
// not been. An empty box shows nothing.
void SearchPage::search()
{
    m_pause->stop();
    stopRun();
    const search::Query query(m_text14->text());
    const QString folder = m_dir10->path();
    if (query.isEmpty()) {
        m_model->reset(m_index ? &*m_index : nullptr);
        showStatus({});
    } else if (!m_index || m_indexFolder != folder) {
        readThenSearch(folder);
    } else {
        m_model->reset(&*m_index);
        m_run = std::make_unique<search::SearchRun>(*m_index, query, chosenFields());
        m_shownHits = 0;
        runSlice();
        if (m_run)
            m_slices->start();
    }
    updateBusy();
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
    if (!management_file::exists(folder)) {
        m_reading->cancel();
        showStatus(search::noManagementFileMessage);
        return;
    }
    showStatus({});
    const QString drive = m_context.drives.driveOf(folder);
    m_reading->start([this, folder, drive](web::WalkProgress &progress) -> std::function<void()> {
        auto unreadable = std::make_shared<QString>();
        auto read = std::make_shared<std::optional<search::CatalogueIndex>>(
            search::CatalogueIndex::read(folder, drive, unreadable.get(), {0, &progress}));
        return [this, folder, read, unreadable] {
            if (folder != m_indexFolder)
                return;
            if (!*read) {
                m_indexFolder.clear();
                showStatus(*unreadable);
                return;
            }
            m_index = std::move(*read);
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
        updateBusy();
    }
}

void SearchPage::showStatus(const QString &text)
{
    m_label41->setText(text);
}

std::optional<search::Hit> SearchPage::currentHit() const
{
    const QModelIndex current = m_table1->currentIndex();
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
    Q_EMIT showInTreeRequested(m_index->folder(), m_index->fileLink(hit->file), m_index->texts(*hit).target);
}

} // namespace kanameda
