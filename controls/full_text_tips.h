#pragma once

class QAbstractItemView;
class QWidget;

namespace kanameda {

// Shows the whole text of a row or node as its tooltip where the view cuts it off: rows of a list
// measured by its first row (uniform sizes), cells narrower than their text and node texts that run
// past either edge of the view (a tree scrolled sideways). The text is shown as written, never as
// markup. Rows that fit, or that have a tooltip of their own, are left alone.
void showFullTextOnHover(QAbstractItemView *view);

// The same for every item view under root.
void showFullTextOnHover(QWidget *root);

} // namespace kanameda
