#include "platform/ui/QtMessagePresenter.h"

#include "platform/ui/InputTextDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

bool canShowWindows()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

MessageResult safeAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
}

} // namespace

MessageResult QtMessagePresenter::showMessage(MessageKind, const QString& caption, const QString& text,
                                              MessageButtons buttons, MessageIcon icon)
{
    if (!canShowWindows()) {
        qWarning("Message box not shown (no user interface here): %s: %s", qUtf8Printable(caption),
                 qUtf8Printable(text));
        return safeAnswer(buttons);
    }
    const QMessageBox::StandardButtons qtButtons = buttons == MessageButtons::YesNo
        ? QMessageBox::Yes | QMessageBox::No
        : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(qtIcon(icon), caption, text, qtButtons);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    case QMessageBox::Ok: return MessageResult::Ok;
    default: return safeAnswer(buttons);
    }
}

bool QtMessagePresenter::inputText(const InputTextRequest& request, QString& value)
{
    if (!canShowWindows()) {
        qWarning("Input dialog not shown (no user interface here): %s", qUtf8Printable(request.prompt));
        return false;
    }
    InputTextDialog dialog(request, value);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.text();
    return true;
}
