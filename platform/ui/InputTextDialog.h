#pragma once
// The text input dialog, laid out at fixed positions: the prompt, the edit below it, then the
// "确定" (default) and "取消" buttons. It is confirmed only through "确定" (or Enter).

#include "platform/ui/MessagePresenter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class InputTextDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 300;
    static constexpr int Margin = 20;
    static constexpr int PromptWidth = 260;
    static constexpr int ButtonWidth = 80;
    static constexpr int ButtonHeight = 30;

    // The edit holds `value` with all of it selected.
    InputTextDialog(const InputTextRequest& request, const QString& value, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* m_prompt;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
