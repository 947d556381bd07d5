#include "common/NameService.h"

#include "common/Aes.h"

namespace {

constexpr int kNameServiceKeySize = 128;

QString pathOf(NameServiceCall call)
{
    switch (call) {
    case NameServiceCall::ReportAddress:
        return QStringLiteral("qvyumin/UpdateIP.asp?url=");
    case NameServiceCall::ChangePassword:
        return QStringLiteral("qvyumin/ChangePass.asp?url=");
    case NameServiceCall::LookUpAddress:
        break;
    }
    return QStringLiteral("qvyumin/QuIp.asp?url=");
}

} // namespace

QUrl NameServiceRequestUrl(const QString& baseUrl, NameServiceCall call, const QString& parameterText,
                           const QString& key)
{
    QString base = baseUrl;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The cipher text is hex digits, so it needs no escaping in the query.
    return QUrl(base + pathOf(call) + AesEncryptText(parameterText, key, kNameServiceKeySize));
}
