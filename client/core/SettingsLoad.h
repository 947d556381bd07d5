#pragma once
// The account set's system settings, loaded after login into the session's XtszInfo: the
// decimals and company details from the server's table xtsz, the real-time tip switches from
// the workstation's own account-set ini file.

#include "client/core/BusyPanel.h"
#include "client/core/ClientGlobals.h"

#include <QString>

class TDm1;
namespace ds { class DataSet; }

// Where the real-time tip settings live: section "sys" of the account-set ini file.
struct TShiShiTiShiIni {
    static constexpr const char* Section = "sys";
    static constexpr const char* SwitchKey = "QiYonShiShiTiShi";   // bool, default true
    static constexpr const char* RowsKey = "ShiShiTiShiHangSu";    // 1 to 100, default 10
    static constexpr bool DefaultSwitch = true;
    static constexpr int DefaultRows = 10;
};

// The table fields of an account set whose xtsz holds no row: two decimals for prices,
// quantities and amounts, and the built-in company texts.
void SetDefaultXtsz(TXtszInfo& info);
// The eleven table fields from the current row of a data set of xtsz.
void XtszFromRow(ds::DataSet& row, TXtszInfo& info);
// The two tip settings from the account-set ini file; a missing file or key gives the default.
void ReadShiShiTiShi(const QString& iniFile, TXtszInfo& info);

// The start-up step: "select * from xtsz" through the packed query call, then the ini values.
// A failed query (already shown by the call) gives false and leaves XtszInfo as it was.
bool GetXtSz(TDm1& dm, TClientSession& session, IBusyPanel& panel);
