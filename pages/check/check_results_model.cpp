/*
 * Shows a check's report as a four-column table without copying its texts. m_rows holds the report
 * indexes of the rows shown, and arrangeRows rebuilds it from the kind filter and the sort column
 * whenever the report, the filter or the sort changes. setReport and setKindFilter reset the whole
 * model around that rebuild. sort instead keeps the view's persistent indexes on the same problems
 * by mapping them through report indexes before and after the rebuild.
 */
#include "pages/check/check_results_model.h"

#include <algorithm>

namespace kanameda {

namespace {

// Column i shows field columns[i]; headings below keeps the same order.
constexpr check::Field columns[] = {check::Field::Kind, check::Field::File, check::Field::Entry,
                                    check::Field::Target};
constexpr int columnCountValue = int(std::size(columns));

const char16_t *const headings[columnCountValue] = {u"種類", u"管理ファイル", u"項目", u"対象"};

} // namespace

CheckResultsModel::CheckResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

void CheckResultsModel::setReport(check::Report report)
{
    beginResetModel();
    m_report = std::move(report);
    arrangeRows();
    endResetModel();
}

void CheckResultsModel::clear()
{
    // An empty report clears the rows through the same reset, and the filter and the sort column
    // stay as they were.
    setReport(check::Report());
}

void CheckResultsModel::setKindFilter(std::optional<check::Kind> kind)
{
    // Setting the filter already in force skips the reset, so the view keeps its selection.
    if (kind == m_filter)
        return;
    beginResetModel();
    m_filter = kind;
    arrangeRows();
    endResetModel();
}

qsizetype CheckResultsModel::problemAt(int row) const
{
    // A negative row or one past the end gives -1 instead of reading outside m_rows.
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : -1;
}

int CheckResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CheckResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnCountValue;
}

QVariant CheckResultsModel::data(const QModelIndex &index, int role) const
{
    // No tooltip of its own: the window shows a cut-off cell's whole text, as written (a tooltip
    // given here would be taken for markup when it looks like it).
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const qsizetype problem = problemAt(index.row());
    // A row that shows no problem, or a column past the table, gives an empty value.
    if (problem < 0 || index.column() >= columnCountValue)
        return {};
    return m_report.text(problem, columns[index.column()]);
}

QVariant CheckResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCountValue)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf16(headings[section]);
}

void CheckResultsModel::sort(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The persistent indexes are taken before the rows move and turned into report indexes, which
    // stay fixed while rows are rearranged.
    const QModelIndexList before = persistentIndexList();
    std::vector<qsizetype> problems;
    problems.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        problems.push_back(problemAt(index.row()));

    // A column outside the table, such as -1, brings back the order found.
    m_sortColumn = column >= 0 && column < columnCountValue ? column : -1;
    m_sortOrder = order;
    arrangeRows();

    // Persistent indexes (the selection, the current row) follow their problems.
    std::vector<qint32> rowOf(size_t(m_report.size()), -1);
    for (size_t row = 0; row < m_rows.size(); ++row)
        rowOf[size_t(m_rows[row])] = qint32(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // A persistent index that pointed at no problem, or whose problem is no longer shown,
        // becomes invalid.
        const qint32 row = problems[size_t(i)] < 0 ? -1 : rowOf[size_t(problems[size_t(i)])];
        after.append(row < 0 ? QModelIndex() : index(row, before.at(i).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CheckResultsModel::arrangeRows()
{
    m_rows.clear();
    m_rows.reserve(size_t(m_report.size()));
    for (qsizetype i = 0; i < m_report.size(); ++i) {
        // The rows start in report order, so an unsorted table shows the kept problems as they
        // were found.
        if (!m_filter || m_report.at(i).kind == *m_filter)
            m_rows.push_back(qint32(i));
    }
    if (m_sortColumn < 0)
        return;
    const check::Field field = columns[m_sortColumn];
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Stable, so that rows equal in the column keep the order found.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](qint32 a, qint32 b) {
        const int order = m_report.compare(field, a, b);
        // Descending tests order > 0 instead of reversing the ascending result, so rows equal in
        // the column keep the found order in both directions.
        return descending ? order > 0 : order < 0;
    });
}

} // namespace kanameda
