#pragma once
// The open forms that receive change notices. Every form of the client that reacts to notices
// derives from ICmdReceiver, which enters it in the registry for its whole life; the
// dispatcher of TDm1 hands each notice to every entry. Main thread only.

#include "common/QvClasses.h"

#include <cstdint>
#include <functional>
#include <vector>

class ICmdReceiver {
public:
    // One change notice; the receiver works on its own copy.
    virtual void ExecuteCmd(TCommandInfo Cmd) = 0;

protected:
    ICmdReceiver();
    virtual ~ICmdReceiver();
    ICmdReceiver(const ICmdReceiver&) = delete;
    ICmdReceiver& operator=(const ICmdReceiver&) = delete;
};

// A new window id for the notices a window sends (CtrlFormHandle): never 0, never repeated
// within the process, and counted from a random start, so that the windows of two clients on
// one account set do not share ids and a notice of another client is never taken for one's own.
uint32_t NewWindowHandle();

namespace CmdReceivers {

// The receivers open now, in the order they were created.
int Count();

// Calls visit for every receiver open when the call starts, in creation order, skipping those
// freed meanwhile (a receiver may close forms, itself included, while it is visited). Receivers
// created meanwhile are not visited.
void ForEach(const std::function<void(ICmdReceiver&)>& visit);

}  // namespace CmdReceivers
