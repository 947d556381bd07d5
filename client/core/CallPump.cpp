/*
 * Counts the running calls in one shared state and ties two things to that count: the busy view,
 * which Pump shows after a delay, and the work put off by WhenCallsEnded. Both are settled when
 * the outermost TCallScope ends and the count is back at zero.
 */
#include "client/core/CallPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <vector>

namespace CallPump {

namespace {

struct State {
    int depth = 0;
    QElapsedTimer outermost;  // since the outermost call began
    bool busyShown = false;
    std::function<void(bool)> busyView;
    std::vector<std::function<void()>> afterCalls;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

TCallScope::TCallScope()
{
    State& s = state();
    if (s.depth++ == 0)
        s.outermost.start();
}

TCallScope::~TCallScope()
{
    State& s = state();
    if (--s.depth > 0)
        return;
    if (s.busyShown) {
        s.busyShown = false;
        if (s.busyView)
            s.busyView(false);
    }
    if (s.afterCalls.empty())
        return;
    // After the caller has seen its answer: the waiting work runs from the event loop.
    auto acts = std::move(s.afterCalls);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new work
    // can be added.
    s.afterCalls.clear();
    for (auto& act : acts)
        QTimer::singleShot(0, qApp, std::move(act));
}

void Pump()
{
    State& s = state();
    // The clock belongs to the outermost call: with a nested call begun after 300 ms, the view is
    // due 100 ms into that call.
    if (!s.busyShown && s.busyView && s.depth > 0 && s.outermost.elapsed() >= BusyAfterMs) {
        s.busyShown = true;
        s.busyView(true);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool CallsRunning()
{
    return state().depth > 0;
}

void SetBusyView(std::function<void(bool)> view)
{
    state().busyView = std::move(view);
    if (!state().busyView)
        state().busyShown = false;
}

void WhenCallsEnded(std::function<void()> act)
{
    if (!CallsRunning()) {
        act();
        return;
    }
    state().afterCalls.push_back(std::move(act));
}

bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace CallPump
