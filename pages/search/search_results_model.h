#pragma once

#include "pages/search/catalogue_index.h"

#include <QAbstractTableModel>

#include <vector>

namespace kanameda {

// The hits of a search as a table: 概要, 分類, 備考 and 場所 (the management file and the
// target). Only the hits are held; each row's texts are taken from the index when shown, so a
// million hits cost little more than their numbers.
class SearchResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Summary,
        Classification,
        Remarks,
        Place,
        ColumnCount,
    };

    explicit SearchResultsModel(QObject *parent = nullptr);

    // Starts over with no rows; the rows to come are hits of index, which must outlive them.
    void reset(const search::CatalogueIndex *index);
    void append(std::vector<search::Hit>::const_iterator first,
                std::vector<search::Hit>::const_iterator last);

    search::Hit hit(int row) const { return m_hits[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const search::CatalogueIndex *m_index = nullptr;
    std::vector<search::Hit> m_hits;
};

} // namespace kanameda
