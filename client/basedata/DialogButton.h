#pragma once
// The push buttons of the lists and dialogs: named for the code that finds them, and never the
// default button, so that Enter stays with the edits, grids and trees.

class QPushButton;
class QString;
class QWidget;

QPushButton* NewDialogButton(QWidget* parent, const char* name, const QString& caption);
