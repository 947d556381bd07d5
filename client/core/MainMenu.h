#pragma once
// The main window's menu mm1, the client's complete command set. Lists and reports open as
// tabbed windows through OpenMdiForm with the right each entry names; administration commands
// open modal dialogs. An entry whose form class has not registered yet is disabled until it
// registers (client/core/FormOpener.h).
//
// The network edition never shows the entries of local data backup, restore and online upgrade;
// they are kept, hidden, for the menu's shape.

#include <QString>

class TFrmZuCuangKou;

// Fills window.mm1 with the whole menu.
void BuildMainMenu(TFrmZuCuangKou& window);

// The maker's addresses that the help menu opens: settings of the program's ini file,
// section "Links", keys "WebSite", "HelpDoc" and "QqChat".
struct TMakerLinks {
    QString WebSite;
    QString HelpDoc;
    QString QqChat;
};
TMakerLinks ReadMakerLinks(const QString& iniFile);
