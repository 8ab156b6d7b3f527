#pragma once

class QTableView;
class QWidget;

namespace kanameda {

// The width a table view needs to show each of its columns whole: every column as wide as it is or
// as its heading needs, whichever is more, except a last column that stretches, which needs its
// heading's width but never gets less than a new column's; and room for the frame, the row
// headings when shown and a vertical scroll bar, so that the columns still show once the rows fill the view.
int widthShowingEveryColumn(const QTableView &table);

// The smallest width from `from` up to `limit` at which the layout of `page`, laid out at that width
// and `height`, gives every table view among its own children the width that table needs to show each of its
// columns; `limit` when no width up to it does. A page without a layout or a table needs only
// `from`. The page need not be shown: its layout is run for each width tried.
int pageWidthShowingEveryColumn(QWidget &page, int height, int from, int limit);

} // namespace kanameda
