/*
 * Makes a parent-owned button with auto-default off, which QPushButton otherwise enables inside a
 * QDialog.
 */
#include "client/basedata/DialogButton.h"

#include <QPushButton>

QPushButton* NewDialogButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
