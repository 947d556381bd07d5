#pragma once
// 系统维护 → 清除所有数据: empties the account set and puts back its starting rows (the
// numbering rules and the default employee), as one write that the server runs in one
// transaction after checking right 9. The program then has to end: the operators it was
// logged in with are gone.

#include "client/core/ClientGlobals.h"

class TDm1;

// Right 9, "清除所有数据"; the server checks it, the client does not.
inline constexpr uint8_t ClearAllDataRight = 9;

// The whole command with its boxes. True when the data was cleared: NeedCloseConfirm is then
// false and the caller closes the main window.
bool ClearAllData(TDm1& dm, TClientSession& session);
