#include "controls/column_fit.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace kanameda {

int widthShowingEveryColumn(const QTableView &table)
{
    const QHeaderView *header = table.horizontalHeader();
    int lastShown = -1;
    for (int visual = header->count() - 1; visual >= 0 && lastShown < 0; --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            lastShown = header->logicalIndex(visual);
    }
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        // No column is ever narrower than the header's least section; one that stretches, never
        // narrower than a new column starts.
        const int heading = std::max(header->sectionSizeHint(column), header->minimumSectionSize());
        columns += column == lastShown && header->stretchLastSection()
                       ? std::max(heading, header->defaultSectionSize())
                       : std::max(header->sectionSize(column), heading);
    }
    const int rowHeadings =
        table.verticalHeader()->isHidden() ? 0 : table.verticalHeader()->sizeHint().width();
    const int scrollBar = table.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : table.verticalScrollBar()->sizeHint().width();
    return columns + rowHeadings + scrollBar + 2 * table.frameWidth();
}

namespace {

// Whether the page's layout, at this size, gives each of its tables what it needs.
bool showsEveryColumn(QWidget &page, const QList<QTableView *> &tables, int width, int height)
{
    page.layout()->setGeometry(QRect(0, 0, width, height));
    return std::all_of(tables.begin(), tables.end(), [](const QTableView *table) {
        return table->width() >= widthShowingEveryColumn(*table);
    });
}

} // namespace

int pageWidthShowingEveryColumn(QWidget &page, int height, int from, int limit)
{
    QList<QTableView *> tables;
    if (page.layout()) {
        for (QTableView *table : page.findChildren<QTableView *>()) {
            if (!table->isHidden() && table->parentWidget() == &page)
                tables.append(table);
        }
    }
    if (tables.isEmpty() || limit <= from || showsEveryColumn(page, tables, from, height))
        return from;
    if (!showsEveryColumn(page, tables, limit, height))
        return limit;
    // Wider never takes width from a table, so the narrowest width that is enough lies between.
    int tooNarrow = from;
    int enough = limit;
    while (enough - tooNarrow > 1) {
        const int middle = tooNarrow + (enough - tooNarrow) / 2;
        (showsEveryColumn(page, tables, middle, height) ? enough : tooNarrow) = middle;
    }
    return enough;
}

} // namespace kanameda
