#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace kanameda {

struct PageContext;
class WorkingPage;

// One row of the table of working pages: the menu action that shows the page, and how to make it.
struct PageRow
{
    QString frameName;  // the page's object name, "Frame1" …
    QString actionName; // the menu action's object name, "tree" …
    QString caption;    // the menu action's text, "ツリー" …
    std::function<WorkingPage *(PageContext &context, QWidget *parent)> make;
};

// Makes a page whose constructor takes the page context and the parent, as every page's does.
template <typename Page> WorkingPage *makePage(PageContext &context, QWidget *parent)
{
    return new Page(context, parent);
}

// The working pages in menu order. A new page is one folder under pages/ and one row here.
QList<PageRow> workingPages();

} // namespace kanameda
