#include "client/core/ClientGlobals.h"

TClientSession ProgramSession;

// Bound at compile time, so they are usable during any other static initialisation.
TAppInfo_qv& AppInfo = ProgramSession.AppInfo;
TZtInfo& ZtInfo = ProgramSession.ZtInfo;
TXtszInfo& XtszInfo = ProgramSession.XtszInfo;
TUser& CurrentUser = ProgramSession.CurrentUser;
bool& NeedCloseConfirm = ProgramSession.NeedCloseConfirm;
