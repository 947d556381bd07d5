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

namespace CmdReceivers {

// The receivers open now, in the order they were created.
int Count();

// Calls visit for every receiver open when the call starts, in creation order, skipping those
// freed meanwhile (a receiver may close forms, itself included, while it is visited). Receivers
// created meanwhile are not visited.
void ForEach(const std::function<void(ICmdReceiver&)>& visit);

}  // namespace CmdReceivers
