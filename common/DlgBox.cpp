#include "common/DlgBox.h"

#include "common/ErrorLog.h"
#include "platform/ui/MessagePresenter.h"

namespace {

int openBoxes = 0;

// Every box goes through here, so that MessageBoxOpen knows while one waits for its answer.
MessageResult showBox(MessageKind kind, const QString& caption, const QString& text, MessageButtons buttons,
                      MessageIcon icon)
{
    struct Open {
        Open() { ++openBoxes; }
        ~Open() { --openBoxes; }
    } open;
    return MessagePresenter::current().showMessage(kind, caption, text, buttons, icon);
}

}  // namespace

bool MessageBoxOpen()
{
    return openBoxes > 0;
}

void ShowErrorBox(const QString& Msg, const QString& Detail, const QString& LogFile, int64_t Code)
{
    showBox(MessageKind::Error, QStringLiteral("软件出错："), Msg + QStringLiteral("错误号为：") + QString::number(Code),
            MessageButtons::Ok, MessageIcon::Error);
    WriteErrorLog(Detail, LogFile, Code);
}

void ShowInfoBox(const QString& Msg)
{
    showBox(MessageKind::Information, QStringLiteral("友情提示："), Msg, MessageButtons::Ok, MessageIcon::None);
}

int AskYesNo(const QString& Msg)
{
    const MessageResult answer =
        showBox(MessageKind::Question, QStringLiteral("友情提示："), Msg, MessageButtons::YesNo, MessageIcon::None);
    return answer == MessageResult::Yes ? IDYES : IDNO;
}

bool InputTextBox(const QString& Prompt, QString& Value, QChar PasswordChar, int MaxLength)
{
    return MessagePresenter::current().inputText({QStringLiteral("友情提示"), Prompt, PasswordChar, MaxLength},
                                                 Value);
}
