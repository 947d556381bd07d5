/*
 * Shows a text through the current message presenter, with the caption decoded from the main
 * window class's UTF-8 name constant.
 */
#include "client/basedata/PlainMessage.h"

#include "client/core/ZuCuangKou.h"
#include "platform/ui/MessagePresenter.h"

#include <QString>

void ShowPlainMessage(const QString& text)
{
    MessagePresenter::current().showMessage(MessageKind::Information, QString::fromUtf8(TFrmZuCuangKou::AppNameText),
                                            text, MessageButtons::Ok, MessageIcon::None);
}
