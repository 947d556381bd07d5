#pragma once
// Internal to the database layer: the engine's entry points and the conversion of its failures
// into fb::Error. Not included by the public headers.

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

#include <firebird/Interface.h>

#include <QString>
#include <utility>

namespace fb::detail {

// The master interface; the first call prepares the lock file directory of the embedded engine.
Firebird::IMaster* master();
Firebird::IUtil* util();
// The dispatcher that routes attachments to the embedded engine or to a server.
Firebird::IProvider* provider();

// The engine's status as an fb::Error; context (e.g. the failing statement) is appended.
Error errorFromStatus(const Firebird::IStatus* status, const QString& context = {});

// The columns (or parameters) that a message's metadata describes.
std::vector<Column> describe(Firebird::IMessageMetadata* metadata);

// Runs call(&status) with a throwing status wrapper over `kept`, a status the caller keeps for
// many calls (cleared first), and turns an engine failure into fb::Error.
template <typename Call>
auto engineCallWith(Firebird::IStatus* kept, Call&& call, const QString& context = {})
{
    kept->init();
    Firebird::ThrowStatusWrapper status(kept);
    try {
        return std::forward<Call>(call)(&status);
    } catch (const Firebird::FbException& e) {
        throw errorFromStatus(e.getStatus(), context);
    }
}

// The same on a status of its own.
template <typename Call>
auto engineCall(Call&& call, const QString& context = {})
{
    struct Disposer {
        Firebird::IStatus* s;
        ~Disposer() { s->dispose(); }
    } disposer{master()->getStatus()};
    return engineCallWith(disposer.s, std::forward<Call>(call), context);
}

// Runs call(&status) for cleanup paths that must not throw; failures are ignored.
template <typename Call>
void quietCall(Call&& call)
{
    Firebird::CheckStatusWrapper status(master()->getStatus());
    std::forward<Call>(call)(&status);
    status.dispose();
}

} // namespace fb::detail
