#pragma once
// 系统维护 → 修改当前用户密码: the logged-in operator changes the own password. The old
// password is asked first and checked against the digest the session holds; the new one is
// asked twice. On success the session keeps working with the new digest.

#include "client/core/ClientGlobals.h"

class TDm1;

// The statement that stores the digest of newPassword for the operator `userName`.
QString PassWordUpdateSql(const QString& userName, const QString& newPassword);

// The whole command with its boxes. True when the password was changed.
bool ChangeOwnPassWord(TDm1& dm, TClientSession& session);
