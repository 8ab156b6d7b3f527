/*
 * A per-view event filter, owned by the view, answers tooltip events on the view's viewport. For a
 * row without a tooltip of its own, it compares the row's size hint with the rectangle the view
 * shows. It then either shows the escaped display text or hides any tooltip.
 */
#include "controls/full_text_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

namespace kanameda {

namespace {

class FullTextTips : public QObject
{
public:
    explicit FullTextTips(QAbstractItemView *view) : QObject(view), m_view(view) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || watched != m_view->viewport())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        // Returning false leaves empty space, and rows with their own tooltip, to the view's
        // normal handling.
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QRect shown = m_view->visualRect(index);
        if (!isCut(index, shown)) {
            // The event is consumed with the tip hidden, so the view shows nothing for a row that
            // fits.
            QToolTip::hideText();
            return true;
        }
        // A tooltip that looks like markup is shown as markup: the text is escaped, so that it reads
        // as written.
        QToolTip::showText(
            help->globalPos(),
            Qt::convertFromPlainText(index.data(Qt::DisplayRole).toString(), Qt::WhiteSpaceNormal),
            m_view->viewport(), shown);
        return true;
    }

private:
    bool isCut(const QModelIndex &index, const QRect &shown) const
    {
        const int needed = m_view->sizeHintForIndex(index).width();
        // Cut when the text is wider than its rectangle, or when a sideways scroll puts either
        // edge outside the viewport.
        return needed > shown.width() || shown.left() < 0 ||
               shown.left() + needed > m_view->viewport()->width();
    }

    QAbstractItemView *m_view;
};

} // namespace

void showFullTextOnHover(QAbstractItemView *view)
{
    view->viewport()->installEventFilter(new FullTextTips(view));
}

void showFullTextOnHover(QWidget *root)
{
    const QList<QAbstractItemView *> views = root->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views)
        showFullTextOnHover(view);
}

} // namespace kanameda
