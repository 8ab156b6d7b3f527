#include "pages/search/search_results_model.h"

namespace kanameda {

SearchResultsModel::SearchResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

void SearchResultsModel::reset(const search::CatalogueIndex *index)
{
    beginResetModel();
    m_index = index;
    m_hits.clear();
    endResetModel();
}

void SearchResultsModel::append(std::vector<search::Hit>::const_iterator first,
                                std::vector<search::Hit>::const_iterator last)
{
    if (first == last)
        return;
    const int row = rowCount();
    beginInsertRows({}, row, row + int(last - first) - 1);
    m_hits.insert(m_hits.end(), first, last);
    endInsertRows();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

int SearchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!m_index || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const search::Hit hit = m_hits[size_t(index.row())];
    const search::EntryTexts texts = m_index->texts(hit);
    switch (index.column()) {
    case Summary:
        return texts.summary;
    case Classification:
        return texts.classification;
    case Remarks:
        return texts.remarks;
    case Place:
        return search::placeText(m_index->fileLink(hit.file), texts.target);
    default:
        return {};
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList captions = {QStringLiteral("概要"), QStringLiteral("分類"),
                                         QStringLiteral("備考"), QStringLiteral("場所")};
    return captions.value(section);
}

} // namespace kanameda
