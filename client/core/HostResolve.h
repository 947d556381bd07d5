#pragma once
// Where the connect step finds the server for each connection kind of the settings: the
// address as typed, the address of a host name, or the address the outside name service holds
// for a number account (the server reports it there, see server/app).

#include "client/core/ClientSettings.h"
#include "client/core/LianJieInfo.h"

#include <QString>

#include <optional>

// Log numbers of the name-service lookup.
inline constexpr qint64 NameServiceRequestFailedCode = 201108221053;
inline constexpr qint64 NameServiceAnswerUnknownCode = 201108221102;

// How long the lookup waits for the name service to send anything before it gives up.
inline constexpr int NameServiceTimeoutMs = 10'000;

// The first IPv4 address of the host name, written "a.b.c.d"; empty when the name does not
// resolve or has no IPv4 address. Blocks while the name is looked up.
QString ResolveHostToIPv4(const QString& HostName);

// What the name service's answer to an address lookup means.
struct TAddressLookupVerdict {
    bool Found = false;         // "JieGuo:3": the server is at Host
    QString Host;               // the text after "IP:" (empty when the answer has none)
    QString Refusal;            // otherwise what the user is told
    bool Unrecognised = false;  // no known marker: the answer goes into the log
};
TAddressLookupVerdict JudgeAddressLookupAnswer(const QString& answer);

// Asks the name service of the settings for the server of the number account, waiting at most
// timeoutMs for each part of the answer while events go on. The host on "JieGuo:3"; otherwise
// none, after the user was told why (a failed request is an error box and a log entry).
std::optional<QString> LookUpServerHost(int account, const QString& password, const TDm1Settings& settings,
                                        const QString& logFile, int timeoutMs = NameServiceTimeoutMs);

// The host to connect to for the kind of info. A host name that does not resolve gives an
// empty host, so the connect fails; none when the name service gave no server.
std::optional<QString> HostForConnection(const TLianJieInfo& info, const TDm1Settings& settings,
                                         const QString& logFile);
