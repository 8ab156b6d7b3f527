#pragma once

#include <QFrame>
#include <QString>

namespace kanameda {

// Where one entry of the catalogue stands: the folder whose web of management files was read, the
// management file holding the entry (as the walk over that web names it) and the entry's target.
struct EntryPlace
{
    QString folder;
    QString managementFile;
    QString target;
};

// A page the menu bar chooses, one shown at a time. The main window makes it from its row in the
// table of pages, names it, lays it out and shows it; the page owns its controls and keeps them
// while hidden.
class WorkingPage : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

    // Runs each time the page is chosen from the menu (also when it is already shown): reads afresh
    // what the page shows.
    virtual void load() = 0;

    // Shows one entry on this page, when the page shows entries (the tree selects its node); false,
    // doing nothing, when it does not.
    virtual bool showEntry(const EntryPlace &) { return false; }

Q_SIGNALS:
    // The page started or finished work the other pages must wait for (they could change the files
    // it reads); the window greys out their menu choices meanwhile.
    void busyChanged(bool busy);
    // The page asks for one of its entries to be shown on a page that shows entries.
    void entryToShow(const EntryPlace &place);
};

} // namespace kanameda
