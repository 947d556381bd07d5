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

// What one running client knows of its session. The program has one (ProgramSession), whose
// fields are the globals below; a test may give a data module a session of its own.
struct TClientSession {
    TAppInfo_qv AppInfo;
    TZtInfo ZtInfo;
    TXtszInfo XtszInfo;
    TUser CurrentUser;             // the logged-in operator
    bool NeedCloseConfirm = true;  // true: closing the main window asks first
};

extern TClientSession ProgramSession;

extern TAppInfo_qv& AppInfo;
extern TZtInfo& ZtInfo;
extern TXtszInfo& XtszInfo;
extern TUser& CurrentUser;
extern bool& NeedCloseConfirm;
