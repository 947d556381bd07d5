#pragma once
// TServerMethods1Client: the typed proxy of the server's remote methods on one connection.
//
// Each operation sends its input record and the caller's current VarOut (so a pre-filled answer
// record reaches the server), copies the server's VarOut back into the caller's variable and
// returns the method's result. A failed call throws (rpc::Error, or VariantError when the
// result is not of the method's kind) and leaves VarOut as it was; the wrappers of TDm1 catch it.

#include "client/core/ServerConnection.h"
#include "platform/base/Variant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TServerMethods1Client {
public:
    // Binds the proxy to an open connection, which must outlive it.
    explicit TServerMethods1Client(TServerConnection& connection) : m_connection(connection) {}

    QString EchoString(const QString& Value);
    QString ReverseString(const QString& Value);
    bool smGetZtLst(Variant& VarOut);
    bool smGetCmd(const Variant& VarIn, Variant& VarOut);
    bool smGetYhLb(const Variant& VarIn, Variant& VarOut);
    bool smDlYz(const Variant& VarIn, Variant& VarOut);
    bool smGetSj1(const Variant& VarIn, Variant& VarOut);
    bool smGetSj2(const Variant& VarIn, Variant& VarOut);
    bool smExCmd(const Variant& VarIn, Variant& VarOut);
    bool smGetNewBianHao(const Variant& VarIn, Variant& VarOut);
    bool smDjbcA(const Variant& VarIn, Variant& VarOut);
    bool smDjbcU(const Variant& VarIn, Variant& VarOut);
    bool smDjSh(const Variant& VarIn, Variant& VarOut);
    bool smDjSc(const Variant& VarIn, Variant& VarOut);
    bool smMbXg(const Variant& VarIn, Variant& VarOut);
    bool smMbJr(const Variant& VarIn, Variant& VarOut);
    // Waits at most timeoutMs for the answer (negative: the connection's own time-out).
    bool smExit(const Variant& VarIn, Variant& VarOut, int timeoutMs = -1);
    bool smDbCheck(const QString& VarIn, QString& VarOut);
    int64_t smGetV();
    QByteArray smGetFileStream();

private:
    bool callBool(const char* method, const Variant& varIn, Variant& varOut);

    TServerConnection& m_connection;
};
