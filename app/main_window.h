#pragma once

#include "app/page_table.h"

#include <QMainWindow>

#include <memory>

namespace kanameda {

class Dialogs;
class ShellOpener;
class Drives;
class WorkingPage;
struct EntryPlace;

// The one window: a menu bar choosing one of the working pages (Frame1 … Frame5, from the table of
// pages) and the About page (Frame6) drawn above them.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(Dialogs &dialogs, ShellOpener &shell, QWidget *parent = nullptr);
    // With the drives given, for tests that script the mounted volumes.
    MainWindow(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> drives,
               QWidget *parent = nullptr);
    // With the pages given, for tests of the table of pages itself, and the window's place and its
    // directory lists' folders kept in settingsFile.
    MainWindow(Dialogs &dialogs, ShellOpener &shell, std::unique_ptr<Drives> drives,
               const QList<PageRow> &pages, const QString &settingsFile, QWidget *parent = nullptr);
    ~MainWindow() override;

Q_SIGNALS:
    // A working page was shown from the menu and its loading step has run.
    void pageLoaded(const QString &frameName);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void addWorkingPage(const PageRow &row);
    void addHelpMenu();
    void addStartHint();
    void showWorkingPage(WorkingPage *page);
    void enableOtherPageActions(const WorkingPage *busyPage, bool enabled);
    void showEntryElsewhere(const WorkingPage *from, const EntryPlace &place);
    // Working pages at left 200, top 60 twips, width W - 370 and height H - 170 of the client
    // area, never below zero; the About page keeps its size.
    void layoutPages();
    void centreOnScreen();
    // The place the user left the window last time, when it is still on a screen; else the design
    // size, widened for every page's table to show all its columns as far as the screen allows,
    // centred.
    void placeWindow();
    void rememberPlaces();

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace kanameda
