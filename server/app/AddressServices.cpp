/*
 * Picks IPv4 addresses out of page text or the machine's interfaces and turns the name service's
 * answers into a result number and a window text.
 */
#include "server/app/AddressServices.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

QString FindIPv4(const QString& page)
{
    // Compiled once, on the first call. The groups are matched as digits, with no check of their
    // range.
    static const QRegularExpression pattern(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(page);
    return match.hasMatch() ? match.captured(0) : QString();
}

QString LocalIPv4Address()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

NameServiceVerdict JudgeNameServiceAnswer(const QString& answer, NameServiceCall call)
{
    const bool report = call == NameServiceCall::ReportAddress;
    NameServiceVerdict v;
    // The order of the tests decides when an answer holds several markers: success is looked for
    // first.
    if (answer.contains(QLatin1String("JieGuo:3"))) {
        v.result = 3;
        if (report) {
            const qsizetype at = answer.indexOf(QLatin1String("EndDate:"));
            // "EndDate:" has 8 characters, and everything after it is taken: "JieGuo:3
            // EndDate:2030-01-31" yields "2030-01-31". Without the marker the date stays empty.
            const QString date = at < 0 ? QString() : answer.mid(at + 8);
            v.text = QStringLiteral("账号有效期至：") + date;
        } else {
            v.text = QStringLiteral("密码修改成功！");
        }
    } else if (answer.contains(QLatin1String("JieGuo:0"))) {
        v.result = 0;
        v.text = QStringLiteral("账号不存在！");
    } else if (answer.contains(QLatin1String("JieGuo:1"))) {
        v.result = 1;
        v.text = report ? QStringLiteral("密码错误！") : QStringLiteral("旧密码错误！");
    } else if (answer.contains(QLatin1String("JieGuo:2"))) {
        v.result = 2;
        v.text = report ? QStringLiteral("服务到期！") : QStringLiteral("服务已到期！");
    } else {
        // result keeps its -1 here, so succeeded() is false.
        v.text = report ? QStringLiteral("服务器故障！") : QStringLiteral("未知错误！2");
    }
    return v;
}
