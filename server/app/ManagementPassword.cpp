/*
 * Makes and checks the stored form of the management password, a salted PBKDF2-SHA256 digest that
 * carries its own parameters. Whether parse accepts a stored text decides how it is treated: as a
 * digest to derive again, or as a password in clear.
 */
#include "server/app/ManagementPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// "pbkdf2-sha256$<iterations>$<salt base64>$<digest base64>": 90 characters, which fits the
// list's MM column.
constexpr char kScheme[] = "pbkdf2-sha256";
// Written into each new digest, so raising it leaves older ones readable. It also sets the ceiling
// in parse: lowering it below a tenth of a stored count would make that digest count as clear
// text.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
// With these sizes the text has 13 + 6 + 24 + 44 characters and three separators, 90 in all.
constexpr int kDigestBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kDigestBytes);
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool equalBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Digest {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool parse(const QString& stored, Digest& out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    // Accepts 1 to 1000000, so a stored count cannot make the derivation run without limit.
    if (!ok || out.iterations < 1 || out.iterations > 10 * kIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() != kDigestBytes)
        return false;
    out.salt = salt.decoded;
    out.digest = digest.decoded;
    return true;
}

} // namespace

QString HashManagementPassword(const QString& password)
{
    QByteArray salt;
    for (int i = 0; i < kSaltBytes; ++i)
        salt.append(char(QRandomGenerator::system()->bounded(256)));
    // Base64 contains no "$", so parse gets exactly four parts back.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(kIterations)
        .arg(QLatin1String(salt.toBase64()), QLatin1String(derive(password, salt, kIterations).toBase64()));
}

bool IsStoredAsDigest(const QString& stored)
{
    Digest d;
    return parse(stored, d);
}

bool ManagementPasswordMatches(const QString& answer, const QString& stored)
{
    Digest d;
    if (!parse(stored, d))
        return answer == stored;
    // Uses the stored salt and count, not the current constants.
    return equalBytes(derive(answer, d.salt, d.iterations), d.digest);
}
