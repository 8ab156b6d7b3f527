#include "pages/reordering/widgets/reordering_page.h"

#include "catalogue/drives.h"
#include "controls/chosen_row_list.h"
#include "controls/dialogs.h"
#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/named_widget.h"
#include "controls/page_context.h"
#include "controls/picker_chain.h"
#include "pages/reordering/composition_tables.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kanameda {

namespace {

QListWidget *makeList(const QString &name, QWidget *parent)
{
    auto *list = makeNamed<QListWidget>(name, parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A composition table removes the row the user chooses, by a click or by a key.
ChosenRowList *makeTable(const QString &name, QWidget *parent)
{
    return makeNamed<ChosenRowList>(name, parent);
}

QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    rows.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows;
}

void fill(QListWidget *list, const QStringList &rows)
{
    list->clear();
    list->addItems(rows);
}

} // namespace

ReorderingPage::ReorderingPage(PageContext &context, QWidget *parent)
    : WorkingPage(parent), m_context(context)
{
    buildControls();
    connectControls();
}

void ReorderingPage::buildControls()
{
    m_drive = makeNamed<DriveList>(QStringLiteral("Drive5"), this, m_context.drives);
    m_index1 = {
        m_context.makeDirList(QStringLiteral("Dir5"), this), makeList(QStringLiteral("List6"), this), {}};
    m_index2 = {
        m_context.makeDirList(QStringLiteral("Dir6"), this), makeList(QStringLiteral("List7"), this), {}};
    m_table1 = makeTable(QStringLiteral("List8"), this);
    m_table2 = makeTable(QStringLiteral("List9"), this);
    m_copy1To1 = makeNamed<QPushButton>(QStringLiteral("Command13"), this, QStringLiteral("組み表１へ"));
    m_copy1To2 = makeNamed<QPushButton>(QStringLiteral("Command14"), this, QStringLiteral("組み表２へ"));
    m_copy2To1 = makeNamed<QPushButton>(QStringLiteral("Command15"), this, QStringLiteral("組み表１へ"));
    m_copy2To2 = makeNamed<QPushButton>(QStringLiteral("Command16"), this, QStringLiteral("組み表２へ"));
    m_rebuild1 = makeNamed<QPushButton>(QStringLiteral("Command17"), this, QStringLiteral("組み表１→index1"));
    m_empty1 = makeNamed<QPushButton>(QStringLiteral("Command3"), this, QStringLiteral("表１削除"));
    m_rebuild2 = makeNamed<QPushButton>(QStringLiteral("Command18"), this, QStringLiteral("組み表2→index2"));
    m_empty2 = makeNamed<QPushButton>(QStringLiteral("Command4"), this, QStringLiteral("表２削除"));

    // The two headings are elements 0 and 1 of one label array: same name, told apart by "index".
    auto *heading1 = makeNamed<QLabel>(QStringLiteral("Label20"), this, QStringLiteral("対象Index-1"));
    heading1->setProperty("index", 0);
    auto *heading2 = makeNamed<QLabel>(QStringLiteral("Label20"), this, QStringLiteral("対象Index-2"));
    heading2->setProperty("index", 1);

    auto *layout = new QGridLayout(this);
    // Left column: index 1 over index 2; right column: the tables with their buttons.
    layout->addWidget(heading1, 0, 0, 1, 2);
    layout->addLayout(m_drive->withHeading(), 1, 0, 1, 2);
    layout->addWidget(m_index1.dir, 2, 0, 1, 2);
    layout->addWidget(m_index1.sourceList, 3, 0, 1, 2);
    layout->addWidget(m_copy1To1, 4, 0);
    layout->addWidget(m_copy1To2, 4, 1);
    layout->addWidget(heading2, 5, 0, 1, 2);
    layout->addWidget(m_index2.dir, 6, 0, 1, 2);
    layout->addWidget(m_index2.sourceList, 7, 0, 1, 2);
    layout->addWidget(m_copy2To1, 8, 0);
    layout->addWidget(m_copy2To2, 8, 1);

    auto *tableHeading1 = makeNamed<QLabel>(QStringLiteral("Label5"), this, QStringLiteral("組表1"));
    auto *tableHeading2 = makeNamed<QLabel>(QStringLiteral("Label7"), this, QStringLiteral("組表２"));
    layout->addWidget(tableHeading1, 0, 2, 1, 2);
    layout->addWidget(m_table1, 1, 2, 3, 2);
    layout->addWidget(m_rebuild1, 4, 2);
    layout->addWidget(m_empty1, 4, 3);
    layout->addWidget(tableHeading2, 5, 2);
    layout->addWidget(makeNamed<QLabel>(QStringLiteral("Label9"), this, QStringLiteral("削除=ｸﾘｯｸ")), 5, 3);
    layout->addWidget(m_table2, 6, 2, 2, 2);
    layout->addWidget(m_rebuild2, 8, 2);
    layout->addWidget(m_empty2, 8, 3);
    // Each source list and each copy button says which folder it belongs to: the captions of the
    // two pairs of buttons are the same.
    m_index1.sourceList->setAccessibleName(QStringLiteral("対象Index-1の項目"));
    m_index2.sourceList->setAccessibleName(QStringLiteral("対象Index-2の項目"));
    m_copy1To1->setAccessibleName(QStringLiteral("対象Index-1から組み表１へ"));
    m_copy1To2->setAccessibleName(QStringLiteral("対象Index-1から組み表２へ"));
    m_copy2To1->setAccessibleName(QStringLiteral("対象Index-2から組み表１へ"));
    m_copy2To2->setAccessibleName(QStringLiteral("対象Index-2から組み表２へ"));
    heading1->setBuddy(m_index1.dir);
    heading2->setBuddy(m_index2.dir);
    tableHeading1->setBuddy(m_table1);
    tableHeading2->setBuddy(m_table2);
    for (int row : {2, 3, 6, 7})
        layout->setRowStretch(row, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnStretch(3, 1);
}

void ReorderingPage::connectControls()
{
    m_drive->setDrive(m_context.drives.driveOf(m_index1.dir->path()));
    chainDriveToDirs(*m_drive, {m_index1.dir, m_index2.dir}, m_context.location);
    connect(m_index1.dir, &DirList::pathChanged, this, [this] { changeFolder(m_index1); });
    connect(m_index2.dir, &DirList::pathChanged, this, [this] { changeFolder(m_index2); });

    connect(m_copy1To1, &QPushButton::clicked, this,
            [this] { copyIntoTable(m_index1.sourceList, m_table1); });
    connect(m_copy1To2, &QPushButton::clicked, this,
            [this] { copyIntoTable(m_index1.sourceList, m_table2); });
    connect(m_copy2To1, &QPushButton::clicked, this,
            [this] { copyIntoTable(m_index2.sourceList, m_table1); });
    connect(m_copy2To2, &QPushButton::clicked, this,
            [this] { copyIntoTable(m_index2.sourceList, m_table2); });

    connect(m_table1, &ChosenRowList::rowChosen, this, [this](int row) { removeChosenRow(m_table1, row); });
    connect(m_table2, &ChosenRowList::rowChosen, this, [this](int row) { removeChosenRow(m_table2, row); });
    connect(m_empty1, &QPushButton::clicked, m_table1, &QListWidget::clear);
    connect(m_empty2, &QPushButton::clicked, m_table2, &QListWidget::clear);

    connect(m_rebuild1, &QPushButton::clicked, this, [this] { rebuildFrom(m_table1, m_index1); });
    connect(m_rebuild2, &QPushButton::clicked, this, [this] { rebuildFrom(m_table2, m_index2); });
}

void ReorderingPage::load()
{
    // Index 1 first: without its management file nothing is loaded and the tables stay.
    if (!reloadIndex(m_index1))
        return;
    if (!reloadIndex(m_index2))
        return;
    m_table1->clear();
    m_table2->clear();
}

// Loads the source list of index from its folder; without a management file, shows the
// missing-index message and leaves the list as it is.
bool ReorderingPage::reloadIndex(Index &index)
{
    if (const Outcome checked = reordering::checkIndex(index.dir->path()); !checked.ok()) {
        m_context.dialogs.report(checked);
        return false;
    }
    fillSourceList(index);
    return true;
}

// Reads index's management file into its source list; a file that is there but cannot be read
// leaves the list empty and says so.
void ReorderingPage::fillSourceList(Index &index)
{
    index.loaded = reordering::loadSourceList(index.dir->path());
    fill(index.sourceList, index.loaded.rows);
    if (const QString unreadable = management_file::unreadableMessage(index.loaded.snapshot);
        !unreadable.isEmpty())
        m_context.dialogs.messageBox(unreadable, Dialogs::Style::OkStop);
}

void ReorderingPage::changeFolder(Index &index)
{
    if (!reloadIndex(index)) {
        index.sourceList->clear();
        index.loaded = reordering::SourceList(management_file::Snapshot::missing(index.dir->path()), {});
    }
}

void ReorderingPage::copyIntoTable(QListWidget *source, QListWidget *table)
{
    const QListWidgetItem *chosen = source->currentRow() >= 0 ? source->currentItem() : nullptr;
    const QString text = chosen && chosen->isSelected() ? chosen->text() : QString();
    if (reordering::acceptsRow(rowsOf(table), text))
        table->addItem(text);
}

void ReorderingPage::removeChosenRow(QListWidget *table, int row)
{
    if (row < 0)
        return;
    delete table->takeItem(row);
    table->setCurrentRow(-1);
    table->clearSelection();
}

reordering::SourceList ReorderingPage::sourceList(const Index &index) const
{
    return index.loaded;
}

void ReorderingPage::rebuildFrom(QListWidget *table, const Index &target)
{
    const QStringList rows = rowsOf(table);
    const reordering::SourceList first = sourceList(m_index1);
    const reordering::SourceList second = sourceList(m_index2);

    const Outcome rebuilt =
        reordering::rebuildFromTable(target.dir->path(), rows, first, second, m_context.dialogs);
    m_context.dialogs.report(rebuilt);
    if (rebuilt.reachedTheDisk())
        reloadSourceLists();
}

// After a rebuild both source lists show their files as they now stand, without the
// missing-index message. Only what the write (or another program) changed is read again: a list
// whose file still holds what it was read from stays as it is shown.
void ReorderingPage::reloadSourceLists()
{
    for (Index *index : {&m_index1, &m_index2}) {
        if (!reordering::showsFileAsItStands(index->loaded, index->dir->path()))
            fillSourceList(*index);
    }
}

} // namespace kanameda
