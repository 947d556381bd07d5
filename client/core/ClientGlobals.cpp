#include "client/core/ClientGlobals.h"

TAppInfo_qv AppInfo;
TZtInfo ZtInfo;
TXtszInfo XtszInfo;
TUser CurrentUser;
bool NeedCloseConfirm = true;
