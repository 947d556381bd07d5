#pragma once
// The session's globals, read by the data module and the forms. Main thread only.

#include "common/QvClasses.h"

#include <QString>

// The chosen account set. Path ends with "/".
struct TZtInfo {
    QString Name;     // shown name (ztm)
    QString DirName;  // folder name on the server and under the local data folder
    QString Path;     // local account-set folder: DataPath + DirName + "/"
    QString IniFile;  // Path + "Set.Ini"
};

extern TAppInfo_qv AppInfo;
extern TZtInfo ZtInfo;
extern TXtszInfo XtszInfo;
extern TUser CurrentUser;        // the logged-in operator
extern bool NeedCloseConfirm;    // true: closing the main window asks first
