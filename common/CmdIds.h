#pragma once
// The message ids of change notices (TCommandInfo::MessageID).

#include <cstdint>

namespace CmdId {

inline constexpr int32_t Nothing = -1;              // nothing to relay
inline constexpr int32_t ConnectionLost = 1129;     // made by the client itself
inline constexpr int32_t CategoryAdded = 1131;
inline constexpr int32_t CategoryRenamed = 1132;
inline constexpr int32_t CategoryDeleted = 1133;
inline constexpr int32_t RecordAdded = 1134;        // master data record or document
inline constexpr int32_t RecordChanged = 1135;      // also approved or un-approved
inline constexpr int32_t RecordDeleted = 1136;
inline constexpr int32_t ListRefill = 1137;         // a document list loads its page again
inline constexpr int32_t SettingsChanged = 1138;
inline constexpr int32_t OperatorAdded = 1139;
inline constexpr int32_t PermissionsChanged = 1140;
inline constexpr int32_t OperatorRemoved = 1141;
inline constexpr int32_t OperatorLoggedIn = 1142;   // sent by the server
inline constexpr int32_t ExcelImported = 1146;      // never relayed

}  // namespace CmdId
