#pragma once
// The presenter of the running programs: QMessageBox for the boxes, InputTextDialog for text.

#include "platform/ui/MessagePresenter.h"

class QtMessagePresenter : public MessagePresenter {
public:
    // Without a widget application, or off its thread, no window can be shown: the box is then
    // written to the Qt message handler and answered with its safe button (OK, No, cancel).
    MessageResult showMessage(MessageKind kind, const QString& caption, const QString& text,
                              MessageButtons buttons, MessageIcon icon) override;
    bool inputText(const InputTextRequest& request, QString& value) override;
};
