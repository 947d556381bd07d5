#pragma once
// The failure of a remote call or of a connection attempt, with the kind a caller branches on
// and a text fit to show to the user.

#include <QString>
#include <stdexcept>

namespace rpc {

enum class ErrorKind {
    Refused,      // the TCP connection could not be opened
    TimedOut,     // connecting or waiting for an answer took longer than allowed
    Broken,       // the connection closed or failed while in use
    AuthFailed,   // the connection password did not match
    Remote,       // the server ran the call and answered with an error text
    Aborted,      // abort() was called from another thread
    Protocol,     // the peer sent something that is not our protocol
    NotConnected, // call() without a connection
    TooLarge,     // the request exceeds the frame limit; nothing was sent
};

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const QString& text);

    ErrorKind kind() const { return m_kind; }
    QString text() const { return m_text; }

private:
    ErrorKind m_kind;
    QString m_text;
};

} // namespace rpc
