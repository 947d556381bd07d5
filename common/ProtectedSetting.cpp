#include "common/ProtectedSetting.h"

#include "common/Aes.h"

#include <exception>

namespace {

constexpr char kProtectedMark[] = "aes:";
constexpr int kKeySize = 128;

} // namespace

QString ProtectSetting(const QString& secret, const QString& key)
{
    return QLatin1String(kProtectedMark) + TAes().EntryptString(secret, key, kKeySize);
}

QString RevealSetting(const QString& stored, const QString& key)
{
    if (!stored.startsWith(QLatin1String(kProtectedMark)))
        return stored;
    // Damaged or made under another key: no password rather than garbage. The cipher is
    // deterministic, so a text that does not encipher back to the stored one is not the secret.
    const QString cipher = stored.mid(qsizetype(qstrlen(kProtectedMark)));
    try {
        const QString secret = TAes().DecryptString(cipher, key, kKeySize);
        if (TAes().EntryptString(secret, key, kKeySize).compare(cipher, Qt::CaseInsensitive) == 0)
            return secret;
    } catch (const std::exception&) {
    }
    return QString();
}
