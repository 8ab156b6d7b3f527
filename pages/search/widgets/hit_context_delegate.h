#pragma once

#include <QStyledItemDelegate>

namespace kanameda {

// Paints the 一致箇所 column of the search results: its text as plain text (never markup), the
// hit (SearchResultsModel::HitStartRole, HitLengthRole) in bold, "…" where the column cuts it off.
class HitContextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace kanameda
