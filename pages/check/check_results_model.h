#pragma once

#include "pages/check/check_report.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace kanameda {

// The problems of a check as a table: 種類, 管理ファイル, 項目, 対象. Rows can be narrowed to one
// kind and sorted by any column; the report keeps its own order (the order found) underneath, and
// a row's texts are put together only when the view asks for them, so a report of a million
// problems makes no million texts.
class CheckResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CheckResultsModel(QObject *parent = nullptr);

    void setReport(check::Report report);
    void clear();
    const check::Report &report() const { return m_report; }

    // Shows only the problems of kind, or every problem with nullopt.
    void setKindFilter(std::optional<check::Kind> kind);
    std::optional<check::Kind> kindFilter() const { return m_filter; }

    // The problem shown in row, -1 for none.
    qsizetype problemAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Column -1: the order found.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void arrangeRows();

    check::Report m_report;
    std::optional<check::Kind> m_filter;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<qint32> m_rows; // problems shown, in shown order
};

} // namespace kanameda
