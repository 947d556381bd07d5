#include "common/DlgBox.h"

#include "common/ErrorLog.h"
#include "platform/ui/MessagePresenter.h"

void ShowErrorBox(const QString& Msg, const QString& Detail, const QString& LogFile, int64_t Code)
{
    MessagePresenter::current().showMessage(MessageKind::Error, QStringLiteral("软件出错："),
                                            Msg + QStringLiteral("错误号为：") + QString::number(Code),
                                            MessageButtons::Ok, MessageIcon::Error);
    WriteErrorLog(Detail, LogFile, Code);
}

void ShowInfoBox(const QString& Msg)
{
    MessagePresenter::current().showMessage(MessageKind::Information, QStringLiteral("友情提示："), Msg,
                                            MessageButtons::Ok, MessageIcon::None);
}

int AskYesNo(const QString& Msg)
{
    const MessageResult answer = MessagePresenter::current().showMessage(
        MessageKind::Question, QStringLiteral("友情提示："), Msg, MessageButtons::YesNo, MessageIcon::None);
    return answer == MessageResult::Yes ? IDYES : IDNO;
}

bool InputTextBox(const QString& Prompt, QString& Value, QChar PasswordChar, int MaxLength)
{
    return MessagePresenter::current().inputText({QStringLiteral("友情提示"), Prompt, PasswordChar, MaxLength},
                                                 Value);
}
