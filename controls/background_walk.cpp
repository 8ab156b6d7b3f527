#include "controls/background_walk.h"

#include "controls/named_widget.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>

#include <utility>

namespace kanameda {

WalkProgressPanel::WalkProgressPanel(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    m_bar = makeNamed<QProgressBar>(name + QStringLiteral("Bar"), this);
    m_bar->setRange(0, 0); // how many files a web holds is known only at its end
    m_bar->setMaximumWidth(120);
    m_bar->setAccessibleName(QStringLiteral("読込中"));
    m_text = makeNamed<QLabel>(name + QStringLiteral("Text"), this);
    m_text->setTextFormat(Qt::PlainText);
    m_cancel = makeNamed<QPushButton>(name + QStringLiteral("Cancel"), this, QStringLiteral("中止"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_cancel);
    hide();
}

void WalkProgressPanel::showProgress(const web::WalkProgress &progress)
{
    m_text->setText(QStringLiteral("読込中：管理ファイル %1　項目 %2　%3")
                        .arg(progress.filesRead())
                        .arg(progress.itemsFound())
                        .arg(progress.currentFile()));
}

// One walk: its progress, its thread, and what it hands back. Shared with the thread, which may
// outlive the page's interest in it after a cancel.
struct BackgroundWalk::Run
{
    web::WalkProgress progress;
    std::function<void()> whenDone;
    QElapsedTimer clock;
    QThread *thread = nullptr;
};

BackgroundWalk::BackgroundWalk(WalkProgressPanel *panel, QWidget *page) : QObject(page), m_panel(panel)
{
    m_ticker = new QTimer(this);
    m_ticker->setInterval(100);
    connect(m_ticker, &QTimer::timeout, this, &BackgroundWalk::updatePanel);
    connect(panel->cancelButton(), &QPushButton::clicked, this, &BackgroundWalk::cancel);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (isRunning())
            cancel();
    });
}

BackgroundWalk::~BackgroundWalk()
{
    // The page is going (its panel may be gone already): stop every walk and wait for it, so that
    // no thread outlives the program, and tell nobody.
    if (m_running)
        m_stopping.push_back(std::exchange(m_running, nullptr));
    for (const std::shared_ptr<Run> &run : m_stopping) {
        run->progress.cancel();
        run->thread->wait();
    }
}

void BackgroundWalk::start(Work work)
{
    if (m_running)
        cancel();
    auto run = std::make_shared<Run>();
    run->clock.start();
    run->thread = QThread::create([run, work = std::move(work)] { run->whenDone = work(run->progress); });
    connect(run->thread, &QThread::finished, this, [this, run] { finish(run); });
    connect(run->thread, &QThread::finished, run->thread, &QObject::deleteLater);
    m_running = run;
    m_ticker->start();
    emit runningChanged(true);
    run->thread->start();
}

void BackgroundWalk::cancel()
{
    if (!m_running)
        return;
    // The thread ends on its own; its result is dropped when it does.
    m_running->progress.cancel();
    m_stopping.push_back(std::exchange(m_running, nullptr));
    m_ticker->stop();
    m_panel->hide();
    emit runningChanged(false);
}

void BackgroundWalk::finish(const std::shared_ptr<Run> &run)
{
    if (run != m_running) {
        std::erase(m_stopping, run); // cancelled, or replaced by a newer walk: nothing to show
        return;
    }
    m_running.reset();
    m_ticker->stop();
    m_panel->hide();
    emit runningChanged(false);
    if (!run->progress.isCancelled() && run->whenDone)
        run->whenDone();
}

void BackgroundWalk::updatePanel()
{
    if (!m_running)
        return;
    if (m_running->clock.elapsed() < panelDelayMs)
        return;
    m_panel->showProgress(m_running->progress);
    m_panel->show();
}

} // namespace kanameda
