#include "client/core/ServerMethodsClient.h"

bool TServerMethods1Client::callBool(const char* method, const Variant& varIn, Variant& varOut)
{
    return m_connection.Call(QString::fromLatin1(method), varIn, varOut).toBool();
}

QString TServerMethods1Client::EchoString(const QString& Value)
{
    Variant out;
    return m_connection.Call(QStringLiteral("EchoString"), Value, out).toString();
}

QString TServerMethods1Client::ReverseString(const QString& Value)
{
    Variant out;
    return m_connection.Call(QStringLiteral("ReverseString"), Value, out).toString();
}

bool TServerMethods1Client::smGetZtLst(Variant& VarOut)
{
    return callBool("smGetZtLst", Variant(), VarOut);
}

bool TServerMethods1Client::smGetCmd(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smGetCmd", VarIn, VarOut);
}

bool TServerMethods1Client::smGetYhLb(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smGetYhLb", VarIn, VarOut);
}

bool TServerMethods1Client::smDlYz(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smDlYz", VarIn, VarOut);
}

bool TServerMethods1Client::smGetSj1(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smGetSj1", VarIn, VarOut);
}

bool TServerMethods1Client::smGetSj2(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smGetSj2", VarIn, VarOut);
}

bool TServerMethods1Client::smExCmd(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smExCmd", VarIn, VarOut);
}

bool TServerMethods1Client::smGetNewBianHao(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smGetNewBianHao", VarIn, VarOut);
}

bool TServerMethods1Client::smDjbcA(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smDjbcA", VarIn, VarOut);
}

bool TServerMethods1Client::smDjbcU(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smDjbcU", VarIn, VarOut);
}

bool TServerMethods1Client::smDjSh(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smDjSh", VarIn, VarOut);
}

bool TServerMethods1Client::smDjSc(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smDjSc", VarIn, VarOut);
}

bool TServerMethods1Client::smMbXg(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smMbXg", VarIn, VarOut);
}

bool TServerMethods1Client::smMbJr(const Variant& VarIn, Variant& VarOut)
{
    return callBool("smMbJr", VarIn, VarOut);
}

bool TServerMethods1Client::smExit(const Variant& VarIn, Variant& VarOut, int timeoutMs)
{
    if (timeoutMs < 0)
        return callBool("smExit", VarIn, VarOut);
    return m_connection.CallWithin(timeoutMs, QStringLiteral("smExit"), VarIn, VarOut).toBool();
}

bool TServerMethods1Client::smDbCheck(const QString& VarIn, QString& VarOut)
{
    Variant out(VarOut);
    const bool result = callBool("smDbCheck", VarIn, out);
    VarOut = out.toString();
    return result;
}

int64_t TServerMethods1Client::smGetV()
{
    Variant out;
    return m_connection.Call(QStringLiteral("smGetV"), Variant(), out).toInt64();
}

QByteArray TServerMethods1Client::smGetFileStream()
{
    Variant out;
    return m_connection.Call(QStringLiteral("smGetFileStream"), Variant(), out).toBytes();
}
