#pragma once

#include "pages/search/catalogue_index.h"
#include "pages/search/query.h"

#include <QAbstractTableModel>

#include <vector>

namespace kanameda {

// The hits of a search as a table: 概要, 分類, 備考, 一致箇所 (why the entry was found: the field
// holding a word of the search, and the words around it) and 場所 (the management file and the
// target). The 一致箇所 column's tooltip is the field's whole text, as rich text with the hit in
// bold (the text escaped); the other columns have no tooltip of their own, so the view's tips show a
// text it cuts off. Only the hits are held; each row's texts are taken from the index, and its hit located
// in them, when the row is shown, so a million hits cost little more than their numbers.
class SearchResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Summary,
        Classification,
        Remarks,
        Context,
        Place,
        ColumnCount,
    };
    // Where the hit stands in the text of the 一致箇所 column (int).
    enum Role
    {
        HitStartRole = Qt::UserRole + 1,
        HitLengthRole,
    };
    // How many characters of the field's text the 一致箇所 column shows, the hit among them.
    static constexpr qsizetype contextWidth = 30;

    explicit SearchResultsModel(QObject *parent = nullptr);

    // Starts over with no rows; the rows to come are hits of index, which must outlive them, for
    // query in fields.
    void reset(const search::CatalogueIndex *index, search::Query query = {}, search::Fields fields = {});
    void append(std::vector<search::Hit>::const_iterator first,
                std::vector<search::Hit>::const_iterator last);

    search::Hit hit(int row) const { return m_hits[size_t(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The 一致箇所 of one row, as shown.
    struct ShownContext
    {
        QString text;
        int hitStart = 0;
        int hitLength = 0;
        QString tip;
    };
    const ShownContext &contextOf(int row) const;

    const search::CatalogueIndex *m_index = nullptr;
    search::Query m_query;
    search::Fields m_fields;
    std::vector<search::Hit> m_hits;
    // The last row's 一致箇所: a row is painted through several roles.
    mutable int m_contextRow = -1;
    mutable ShownContext m_context;
};

} // namespace kanameda
