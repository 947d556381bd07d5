/*
 * Builds and parses the three handshake messages and computes the proofs they carry. Both sides
 * derive a proof from the password and the two nonces, so each can recompute the other's and
 * compare it with sameProof(). The fields have fixed widths, which lets the parsers check a
 * message by its total length and cut it at fixed offsets; anything else gives nullopt.
 */
#include "platform/rpc/Handshake.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace rpc::handshake {

namespace {

const QByteArray kMagic = QByteArrayLiteral("SRPC");
constexpr char kVersion = 1;
constexpr qsizetype kProofBytes = 32; // SHA-256

QByteArray hmac(const QString& password, const char* label, const QByteArray& serverNonce,
                const QByteArray& clientNonce)
{
    const QByteArray key = password.toUtf8();
    // The label keeps the two directions apart: without it both proofs would be equal, and a
    // server could send the client's own proof back as its answer. The input is 6 + 32 + 32 = 70
    // bytes for either label.
    const QByteArray data = QByteArray(label) + serverNonce + clientNonce;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()),
              reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()),
              digest, &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

} // namespace

QByteArray randomNonce()
{
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    // Any result but 1 means the bytes may not be random, so the nonce is not used.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), int(nonce.size())) != 1)
        throw std::runtime_error("random generator failed");
    return nonce;
}

QByteArray clientProof(const QString& password, const QByteArray& serverNonce,
                       const QByteArray& clientNonce)
{
    return hmac(password, "client", serverNonce, clientNonce);
}

QByteArray serverProof(const QString& password, const QByteArray& serverNonce,
                       const QByteArray& clientNonce)
{
    return hmac(password, "server", serverNonce, clientNonce);
}

bool sameProof(const QByteArray& a, const QByteArray& b)
{
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // inputs.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray helloMessage(const QByteArray& serverNonce)
{
    return kMagic + kVersion + serverNonce;
}

std::optional<QByteArray> parseHello(const QByteArray& message)
{
    // A hello is 4 + 1 + 32 = 37 bytes. Testing the size first keeps the index of the version byte
    // in range.
    if (message.size() != kMagic.size() + 1 + kNonceBytes || !message.startsWith(kMagic)
        || message[kMagic.size()] != kVersion)
        return std::nullopt;
    return message.right(kNonceBytes);
}

QByteArray proofMessage(const ProofMessage& proof)
{
    return proof.clientNonce + proof.proof;
}

std::optional<ProofMessage> parseProof(const QByteArray& message)
{
    if (message.size() != kNonceBytes + kProofBytes)
        return std::nullopt;
    return ProofMessage{message.left(kNonceBytes), message.mid(kNonceBytes)};
}

QByteArray verdictMessage(const Verdict& verdict)
{
    return verdict.accepted ? QByteArray(1, '\1') + verdict.serverProof : QByteArray(1, '\0');
}

std::optional<Verdict> parseVerdict(const QByteArray& message)
{
    if (message == QByteArray(1, '\0'))
        return Verdict{};
    // An acceptance must be 33 bytes long: a lone 1 without a proof is malformed, not accepted.
    if (message.size() == 1 + kProofBytes && message[0] == '\1')
        return Verdict{true, message.mid(1)};
    return std::nullopt;
}

} // namespace rpc::handshake
