#include "pages/check/widgets/check_page.h"

#include "catalogue/drives.h"
#include "catalogue/management_file.h"
#include "catalogue/program_location.h"
#include "controls/background_walk.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/elided_text_label.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"
#include "controls/shell_opener.h"
#include "pages/check/check_results_model.h"
#include "pages/check/repair.h"
#include "pages/check/web_check.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace kanameda {

namespace {

const QString noProblemText = QStringLiteral("問題は見つかりませんでした。");

} // namespace

CheckPage::CheckPage(PageContext &context, QWidget *parent) : WorkingPage(parent), m_context(context)
{
    m_drive = makeNamed<DriveList>(QStringLiteral("Drive8"), this, context.drives);
    m_dir = context.makeDirList(QStringLiteral("Dir10"), this);
    m_drive->setDrive(context.drives.driveOf(m_dir->path()));
    auto *folderHeading =
        makeNamed<QLabel>(QStringLiteral("Label39"), this, QStringLiteral("点検するフォルダ"));
    folderHeading->setBuddy(m_dir);

    m_findUnlinked = makeNamed<QCheckBox>(QStringLiteral("Check6"), this, QStringLiteral("未連結も探す"));
    m_start = makeNamed<QPushButton>(QStringLiteral("Command27"), this, QStringLiteral("点検開始"));

    m_kindFilter = makeNamed<QComboBox>(QStringLiteral("Combo2"), this);
    m_kindFilter->addItem(QStringLiteral("すべて"), -1);
    for (int kind = 0; kind < check::kindCount; ++kind)
        m_kindFilter->addItem(check::kindLabel(check::Kind(kind)), kind);
    auto *filterHeading = makeNamed<QLabel>(QStringLiteral("Label40"), this, QStringLiteral("種類"));
    filterHeading->setBuddy(m_kindFilter);
    // How many problems of each kind: a long count loses its end to "…", the whole is its tooltip.
    m_summary = makeNamed<ElidedTextLabel>(QStringLiteral("Label41"), this);

    m_model = new CheckResultsModel(this);
    m_table = makeNamed<QTableView>(QStringLiteral("ListView1"), this);
    m_table->setModel(m_model);
    m_table->setAccessibleName(QStringLiteral("点検結果"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Rows of one height, and column widths not measured from the rows: a check may find a
    // million problems.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->setColumnWidth(0, 110);
    m_table->setColumnWidth(1, 200);
    m_table->setColumnWidth(2, 220);

    m_remove = makeNamed<QPushButton>(QStringLiteral("Command28"), this, QStringLiteral("選択項目を削除"));
    m_register =
        makeNamed<QPushButton>(QStringLiteral("Command29"), this, QStringLiteral("選択ファイルを登録"));

    m_progress = new WalkProgressPanel(QStringLiteral("CheckProgress"), this);
    m_walk = new BackgroundWalk(m_progress, this);
    connect(m_walk, &BackgroundWalk::runningChanged, this, [this](bool running) {
        // Repairs rest on the results shown: none while new ones are being found.
        m_remove->setEnabled(!running);
        m_register->setEnabled(!running);
        Q_EMIT busyChanged(running);
    });

    auto *pickers = new QVBoxLayout;
    pickers->addWidget(folderHeading);
    pickers->addLayout(m_drive->withHeading());
    pickers->addWidget(m_dir, 1);
    pickers->addWidget(m_findUnlinked);
    pickers->addWidget(m_start);

    auto *filter = new QHBoxLayout;
    filter->addWidget(filterHeading);
    filter->addWidget(m_kindFilter);
    filter->addWidget(m_summary, 1);

    auto *repairs = new QHBoxLayout;
    repairs->addWidget(m_remove);
    repairs->addWidget(m_register);
    repairs->addStretch(1);

    auto *results = new QVBoxLayout;
    results->addWidget(m_progress);
    results->addLayout(filter);
    results->addWidget(m_table, 1);
    results->addLayout(repairs);

    // The folder's heading (Label39) and the kind's (Label40) stand on one line in two columns: a
    // full-width space between the columns keeps them two headings, not one run of words.
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pickers, 1);
    layout->addSpacing(fontMetrics().horizontalAdvance(QChar(0x3000)));
    layout->addLayout(results, 3);

    chainDriveToDirs(*m_drive, {m_dir}, context.location);
    connect(m_start, &QPushButton::clicked, this, &CheckPage::startCheck);
    connect(m_kindFilter, &QComboBox::currentIndexChanged, this, [this] {
        const int kind = m_kindFilter->currentData().toInt();
        m_model->setKindFilter(kind < 0 ? std::nullopt : std::optional<check::Kind>(check::Kind(kind)));
    });
    connect(m_table, &QTableView::doubleClicked, this, &CheckPage::openFolderOf);
    connect(m_remove, &QPushButton::clicked, this, &CheckPage::removeChosen);
    connect(m_register, &QPushButton::clicked, this, &CheckPage::registerChosen);
}

void CheckPage::load() {}

bool CheckPage::isChecking() const
{
    return m_walk->isRunning();
}

void CheckPage::startCheck()
{
    runCheck(m_dir->path(), m_findUnlinked->isChecked());
}

// The check runs in the background, as the Tree page builds its tree: the window stays responsive,
// shows how far the check has come once it takes a while, and a cancel leaves the results as they
// were. Drive-less links are looked for on the drive the folder lies on.
void CheckPage::runCheck(const QString &folder, bool findUnlinked)
{
    if (const Outcome root = check::checkRoot(folder); !root.ok()) {
        m_walk->cancel();
        m_context.dialogs.report(root);
        return;
    }
    const QString drive = m_context.drives.driveOf(folder);
    m_walk->start([this, folder, drive, findUnlinked](web::WalkProgress &progress) -> std::function<void()> {
        check::CheckOptions options;
        options.findUnlinked = findUnlinked;
        options.walk.progress = &progress;
        auto report = std::make_shared<std::optional<check::Report>>(check::checkWeb(folder, drive, options));
        return [this, report, findUnlinked] {
            if (!*report)
                return; // the management file went meanwhile
            m_reportFindsUnlinked = findUnlinked;
            showReport(std::move(**report));
        };
    });
}

void CheckPage::showReport(check::Report report)
{
    m_model->setReport(std::move(report));
    showSummary();
}

// How many problems of each kind the check found.
void CheckPage::showSummary()
{
    const check::Report &report = m_model->report();
    if (report.isEmpty()) {
        m_summary->setFullText(noProblemText);
        return;
    }
    QStringList counts;
    const std::vector<qsizetype> byKind = report.countsByKind();
    for (int kind = 0; kind < check::kindCount; ++kind) {
        if (byKind[size_t(kind)] > 0)
            counts << check::kindLabel(check::Kind(kind)) + QStringLiteral(" ") +
                          QString::number(byKind[size_t(kind)]);
    }
    m_summary->setFullText(QStringLiteral("問題 %1件：").arg(report.size()) +
                           counts.join(QStringLiteral("、")));
}

QList<qsizetype> CheckPage::chosenProblems() const
{
    QList<qsizetype> chosen;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        chosen.append(m_model->problemAt(index.row()));
    return chosen;
}

void CheckPage::removeChosen()
{
    repair(check::planRemoval(m_model->report(), chosenProblems()));
}

void CheckPage::registerChosen()
{
    repair(check::planRegistration(m_model->report(), chosenProblems()));
}

// Shows what the repair will write and asks; on Yes writes it, says what could not be written, and
// checks again, so that the table shows what is left.
void CheckPage::repair(const check::RepairPlan &plan)
{
    const Result<check::RepairOutcome> repaired = check::repairChosen(plan, m_context.dialogs);
    if (!repaired.ok()) {
        m_context.dialogs.report(repaired.outcome());
        return;
    }
    m_context.dialogs.report(repaired->outcome());
    if (!repaired->written.isEmpty())
        runCheck(m_model->report().rootFolder(), m_reportFindsUnlinked);
}

// Opens the folder the problem's target lies in, or, when that folder is gone too, the folder of
// the management file it was found in.
void CheckPage::openFolderOf(const QModelIndex &index)
{
    const qsizetype problem = m_model->problemAt(index.row());
    if (problem < 0)
        return;
    const check::Report &report = m_model->report();
    QString folder = QFileInfo(report.targetPath(problem)).absolutePath();
    if (!QFileInfo(folder).isDir())
        folder = QFileInfo(report.fileOf(problem).path).absolutePath();
    m_context.shell.open(folder, m_drive->drive());
}

} // namespace kanameda
