#pragma once

#include "app/main_window.h"
#include "catalogue/drives.h"
#include "support/recording_shell_opener.h"
#include "support/scripted_dialogs.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace kanameda::test {

// Mounted volumes as a test scripts them; `volumes` may be changed while the window runs
// (a volume vanishing, a drive losing its medium).
class ScriptedVolumeSource : public VolumeSource
{
public:
    explicit ScriptedVolumeSource(std::shared_ptr<QList<Volume>> volumes) : m_volumes(std::move(volumes)) {}
    QList<Volume> mountedVolumes() const override { return *m_volumes; }

private:
    std::shared_ptr<QList<Volume>> m_volumes;
};

// The real MainWindow with scripted dialogs, a recording shell opener, scripted volumes and a
// watchdog that fails the test (and closes the box) when a real modal box appears.
// Construct it inside a test function, after any QDir::setCurrent the test needs: directory
// lists start at the folder current at construction. The working folder, which a tree build
// moves, is put back when the harness goes, so one test cannot move the next.
class WindowHarness
{
public:
    // The window with the program's own pages, or with the pages given.
    explicit WindowHarness(const QList<PageRow> &pages = workingPages());
    ~WindowHarness();

    ScriptedDialogs dialogs;
    RecordingShellOpener shell;
    std::shared_ptr<QList<Volume>> volumes; // starts with "/" alone

    MainWindow &window() { return *m_window; }

    // The child widget with this objectName; fails the test when there is none.
    template <typename T> T *find(const QString &objectName)
    {
        T *w = m_window->findChild<T *>(objectName);
        if (!w)
            failMissing(objectName);
        return w;
    }

    // Triggers the menu action with this objectName ("tree", "toroku_tree", …).
    void trigger(const QString &actionObjectName);

private:
    void failMissing(const QString &objectName);
    QString m_workingFolder;
    std::unique_ptr<MainWindow> m_window;
    class Watchdog;
    std::unique_ptr<Watchdog> m_watchdog;
};

} // namespace kanameda::test
