#pragma once
// The fixed list of operator rights. A right's index is its position in the operator's
// permission string, the number a remote call names as needed, and its entry in this table.

#include <QString>

#include <cstdint>

inline constexpr int PermissionCount = 115;

// Index 2 grants every operator: the operation needs no right.
inline constexpr uint8_t NoPermissionNeeded = 2;

// The name of right `index` (1 .. PermissionCount); "" for any other index.
QString PermissionName(int index);
