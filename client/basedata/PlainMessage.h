#pragma once
// The class library's plain message box, which some confirmations of this subsystem use
// instead of the "友情提示：" box: the program's name as caption, no icon, OK.

class QString;

void ShowPlainMessage(const QString& text);
