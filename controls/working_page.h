#pragma once

#include <QFrame>

namespace kanameda {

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

Q_SIGNALS:
    // The page started or finished work the other pages must wait for (they could change the files
    // it reads); the window greys out their menu choices meanwhile.
    void busyChanged(bool busy);
};

} // namespace kanameda
