#pragma once
// Requests to the outside name service, which both programs speak: the server reports its
// public address under a number account and changes the account's password, the client looks
// the address up by the account. Every request carries one query value, the parameter text
// enciphered with the name-service key; the answers are text holding a "JieGuo:" marker.

#include <QString>
#include <QUrl>

inline constexpr const char* DefaultNameServiceKey = "QmRbtLvN";

enum class NameServiceCall {
    ReportAddress,   // server: "userid=…&userpass=…&newIp=…"
    ChangePassword,  // server: "userid=…&oldpass=…&newpass=…"
    LookUpAddress,   // client: "userid=…&userpass=…"
};

// The request address: the service's base address, the call's path and the parameter text
// enciphered with the name-service key.
QUrl NameServiceRequestUrl(const QString& baseUrl, NameServiceCall call, const QString& parameterText,
                           const QString& key);
