#include "client/core/HostResolve.h"

#include <QHostAddress>
#include <QHostInfo>

QString ResolveHostToIPv4(const QString& HostName)
{
    const QHostInfo info = QHostInfo::fromName(HostName);
    if (info.error() != QHostInfo::NoError)
        return {};
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return {};
}
