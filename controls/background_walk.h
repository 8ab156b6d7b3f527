#pragma once

#include "catalogue/web_walk.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kanameda {

// What a page shows while it walks the web of management files in the background: how far the
// walk has come and a button that stops it. Hidden while nothing runs.
class WalkProgressPanel : public QWidget
{
    Q_OBJECT
public:
    // `name` prefixes the object names of the panel's parts (name, nameText, nameCancel).
    WalkProgressPanel(const QString &name, QWidget *parent = nullptr);

    void showProgress(const web::WalkProgress &progress);
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QProgressBar *m_bar = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_cancel = nullptr;
};

// Runs a walk on a thread of its own, so the window stays responsive however long it takes. The
// panel appears once the walk has run for half a second and shows its progress; its button and
// the Escape key cancel it. A walk started while another runs cancels the other, whose result is
// then dropped.
class BackgroundWalk : public QObject
{
    Q_OBJECT
public:
    // What runs on the walk's thread: the walk itself, given its progress. It returns what is to be
    // done with its result on the window's thread once it has ended without being cancelled.
    using Work = std::function<std::function<void()>(web::WalkProgress &)>;

    BackgroundWalk(WalkProgressPanel *panel, QWidget *page);
    ~BackgroundWalk() override;

    void start(Work work);
    void cancel();
    bool isRunning() const { return m_running != nullptr; }

    // How long a walk runs before the panel shows it.
    static constexpr int panelDelayMs = 500;

Q_SIGNALS:
    void runningChanged(bool running);

private:
    struct Run;
    void finish(const std::shared_ptr<Run> &run);
    void updatePanel();

    WalkProgressPanel *m_panel;
    QTimer *m_ticker;
    std::shared_ptr<Run> m_running;
    // Cancelled walks whose threads have not ended yet.
    std::vector<std::shared_ptr<Run>> m_stopping;
};

} // namespace kanameda
