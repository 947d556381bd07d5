#pragma once
// Keeps the user-interface thread alive while one of its remote calls waits for the server.
//
// The transport calls Pump() between short waits: the window goes on painting and its timers
// run, while mouse and keys wait until the call has ended. A call that waits longer than
// BusyAfterMs shows the main window's busy view until it ends. Code that must not run in the
// middle of a call (the notice dispatcher, closing the main window) asks CallsRunning() and
// comes back later. User-interface thread only.

#include <functional>

namespace CallPump {

constexpr int BusyAfterMs = 400;

// One remote call of the user-interface thread, for its lifetime. Calls nest when a timer that
// runs during a wait makes a call of its own.
class TCallScope {
public:
    TCallScope();
    ~TCallScope();
    TCallScope(const TCallScope&) = delete;
    TCallScope& operator=(const TCallScope&) = delete;
};

// Lets the window live for a moment; called by the transport while a call waits.
void Pump();

// Whether a call of the user-interface thread is under way.
bool CallsRunning();

// The view that says the program waits for the server (true: show it, false: hide it); the
// main window sets it, nullptr removes it.
void SetBusyView(std::function<void(bool)> view);

// Runs `act` once no call is under way any more: at once when none is.
void WhenCallsEnded(std::function<void()> act);

// Whether the calling thread is the user-interface thread.
bool OnUiThread();

}  // namespace CallPump
