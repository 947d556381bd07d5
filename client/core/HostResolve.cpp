/*
 * Turns the connection settings into the host to connect to. HostForConnection picks the way by
 * kind: the typed address as it is, a blocking name lookup, or a request to the name service whose
 * answer JudgeAddressLookupAnswer sorts. An empty optional means the user has already been told
 * why there is no host, while an empty string is still handed on to the connect.
 */
#include "client/core/HostResolve.h"

#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/WebFetch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHostInfo>

namespace {

const QString RequestFailed = QStringLiteral("请检查是否已连接到互联网！");

// A wait cursor while the lookup runs; the connection dialog has closed by then.
class WaitCursor {
public:
    // Override cursors form a stack, so each set needs its restore; the destructor does that even
    // when the fetch throws.
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

QString ResolveHostToIPv4(const QString& HostName)
{
    const QHostInfo info = QHostInfo::fromName(HostName);
    if (info.error() != QHostInfo::NoError)
        return {};
    // Skips IPv6 addresses and takes the first IPv4 one in the order the resolver gives.
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return {};
}

TAddressLookupVerdict JudgeAddressLookupAnswer(const QString& answer)
{
    TAddressLookupVerdict v;
    if (answer.contains(QLatin1String("JieGuo:3"))) {
        v.Found = true;
        const qsizetype at = answer.indexOf(QLatin1String("IP:"));
        // A line end after the address is no part of the host.
        if (at >= 0)
            v.Host = answer.mid(at + 3).trimmed();
    } else if (answer.contains(QLatin1String("JieGuo:0"))) {
        v.Refusal = QStringLiteral("账号不存在！");
    } else if (answer.contains(QLatin1String("JieGuo:2"))) {
        v.Refusal = QStringLiteral("服务已到期！");
    } else {
        v.Refusal = QStringLiteral("服务器故障！");
        v.Unrecognised = true;
    }
    return v;
}

std::optional<QString> LookUpServerHost(int account, const QString& password, const TDm1Settings& settings,
                                        const QString& logFile, int timeoutMs)
{
    if (settings.NameServiceUrl.trimmed().isEmpty()) {
        ShowErrorBox(RequestFailed, QStringLiteral("未设置数字账号服务的地址（[FuWuSeZhi] NameServiceUrl）。"),
                     logFile, NameServiceRequestFailedCode);
        return std::nullopt;
    }
    const QString parameters = QStringLiteral("userid=") + QString::number(account) + QStringLiteral("&userpass=")
                               + password;
    TWebReply reply;
    {
        // The inner block ends the wait cursor before any message box below opens.
        const WaitCursor busy;
        TWebFetch fetch(nullptr, timeoutMs);
        // The windows keep painting, but take no input: the connection is down meanwhile.
        reply = fetch.fetch(NameServiceRequestUrl(settings.NameServiceUrl.trimmed(), NameServiceCall::LookUpAddress,
                                                  parameters, settings.NameServiceKey),
                            nullptr, {}, QEventLoop::ExcludeUserInputEvents);
    }
    if (!reply.ok) {
        ShowErrorBox(RequestFailed, reply.errorText, logFile, NameServiceRequestFailedCode);
        return std::nullopt;
    }
    const QString answer = QString::fromUtf8(reply.body);
    const TAddressLookupVerdict verdict = JudgeAddressLookupAnswer(answer);
    // Host may be empty here, when the answer has no "IP:"; the caller still gets a value, not
    // nullopt.
    if (verdict.Found)
        return verdict.Host;
    // The user sees only a general refusal, so the full answer goes to the log for diagnosis.
    if (verdict.Unrecognised)
        WriteErrorLog(answer, logFile, NameServiceAnswerUnknownCode);
    ShowInfoBox(verdict.Refusal);
    return std::nullopt;
}

std::optional<QString> HostForConnection(const TLianJieInfo& info, const TDm1Settings& settings,
                                         const QString& logFile)
{
    switch (info.LianJieLeiXin) {
    case ConIp:
        break;
    case ConDomainname:
        return ResolveHostToIPv4(info.HostName);
    case ConNumAccount:
        return LookUpServerHost(info.NumAccountNum, info.NumAccountPass, settings, logFile);
    }
    // Reached by ConIp, whose address was checked as IPv4 text when the dialog took it.
    return info.HostName;
}
