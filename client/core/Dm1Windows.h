#pragma once
// What the data module needs of the windows around it: the connection dialog, the login
// dialog and the main window's close. The main window provides the real dialogs; tests script
// them.

#include "client/core/BusyPanel.h"
#include "client/core/LianJieInfo.h"

class IDm1Windows {
public:
    virtual ~IDm1Windows() = default;

    // Shows the connection settings dialog modally. True when the user saved (HadSave), with
    // the settings in LjInfo; false when cancelled.
    virtual bool ShowConnectionDialog(TLianJieInfo& LjInfo) = 0;

    // Shows the login dialog modally; its CanLogin.
    virtual bool ShowLoginDialog() = 0;

    // Posts a close request to the main window; the data module has cleared NeedCloseConfirm
    // first, so the window closes without asking.
    virtual void CloseMainWindow() = 0;

    // The panel that tells the user a connect is running, shown only while it runs; none
    // unless the windows have one.
    virtual IBusyPanel* ConnectingPanel() { return nullptr; }
};
