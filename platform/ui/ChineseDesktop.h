#pragma once
// What both programs set up before their first window so that the desktop speaks Chinese and
// looks as its layouts were made: Qt's own Chinese translations (the standard buttons of message
// boxes, the file, print and page-setup dialogs) and the interface font.

#include <QString>

// The translation file of Qt's own texts, without its ".qm".
inline constexpr char QtChineseTranslation[] = "qtbase_zh_CN";

// The interface font: a CJK font of the fonts-noto-cjk package at the size the layouts are made
// for (a whole "yyyy-mm-dd" date fits a column of 80 pixels).
inline constexpr char InterfaceFontFamily[] = "Noto Sans CJK SC";
inline constexpr int InterfaceFontPointSize = 9;

// Installs Qt's Chinese translations from `folder` (empty: Qt's own translations folder) into the
// application. A missing or unreadable file is written to the program's output as a warning and
// the texts stay as they are; the result tells whether they were installed. A later load replaces
// the earlier one.
bool LoadQtChineseTranslations(const QString& folder = QString());

// Makes the interface font the application's font.
void UseInterfaceFont();

// Both of the above: called by each program (and the widget tests) once its application exists
// and before its first window.
void PrepareChineseDesktop();
