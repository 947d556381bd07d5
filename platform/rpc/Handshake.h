#pragma once
// The connection password check that opens every connection, by challenge and response, so
// that the password itself never crosses the wire:
//
//   server -> client  hello:   "SRPC", version 1, a fresh random server nonce
//   client -> server  proof:   a fresh random client nonce, HMAC-SHA256(password, "client" | nonces)
//   server -> client  verdict: 1 and HMAC-SHA256(password, "server" | nonces), or 0 and close
//
// The server's answer proves to the client that the server knows the password too. Each message
// travels as the payload of one uncompressed frame of at most kMaxMessageBytes.

#include <QByteArray>
#include <QString>
#include <optional>

namespace rpc::handshake {

inline constexpr qsizetype kNonceBytes = 32;
inline constexpr qint64 kMaxMessageBytes = 256;

// Cryptographically random bytes; throws std::runtime_error when the generator fails.
QByteArray randomNonce();

QByteArray clientProof(const QString& password, const QByteArray& serverNonce,
                       const QByteArray& clientNonce);
QByteArray serverProof(const QString& password, const QByteArray& serverNonce,
                       const QByteArray& clientNonce);
// Compares in time that does not depend on where the inputs differ.
bool sameProof(const QByteArray& a, const QByteArray& b);

QByteArray helloMessage(const QByteArray& serverNonce);
// The server nonce of a hello message; nullopt when it is not one.
std::optional<QByteArray> parseHello(const QByteArray& message);

struct ProofMessage {
    QByteArray clientNonce;
    QByteArray proof;
};
QByteArray proofMessage(const ProofMessage& proof);
std::optional<ProofMessage> parseProof(const QByteArray& message);

struct Verdict {
    bool accepted = false;
    QByteArray serverProof; // empty when refused
};
QByteArray verdictMessage(const Verdict& verdict);
std::optional<Verdict> parseVerdict(const QByteArray& message);

} // namespace rpc::handshake
