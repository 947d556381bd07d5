// A helper program of ClientEntry_test: the client's own application object, whose handlers
// throw. It prints every box that was shown, one "caption|text" a line, and then whether the
// event loop went on to the next event.
//
//     client_notify_guard_probe LOGFILE

#include "client/core/ClientEntry.h"
#include "client/core/ClientGlobals.h"
#include "platform/ui/RecordingMessagePresenter.h"

#include <QEvent>

#include <cstdio>
#include <stdexcept>

namespace {

const QEvent::Type ThrowStandard = QEvent::User;
const QEvent::Type ThrowOther = QEvent::Type(QEvent::User + 1);
const QEvent::Type Finish = QEvent::Type(QEvent::User + 2);

class ThrowingObject : public QObject {
public:
    bool wentOn = false;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == ThrowStandard)
            throw std::runtime_error("处理程序出错");
        if (e->type() == ThrowOther)
            throw 7;
        if (e->type() == Finish) {
            wentOn = true;
            QCoreApplication::quit();
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TStockClientApplication app(argc, argv);
    AppInfo.LogFile = QString::fromLocal8Bit(argv[1]);
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter useBoxes(boxes);

    ThrowingObject target;
    // Posted events arrive in the order they were posted.
    for (QEvent::Type type : {ThrowStandard, ThrowOther, Finish})
        QCoreApplication::postEvent(&target, new QEvent(type));
    QApplication::exec();

    for (const RecordedMessage& m : boxes.messages())
        std::printf("%s|%s\n", m.caption.toUtf8().constData(), m.text.toUtf8().constData());
    std::printf("%s\n", target.wentOn ? "went on" : "stopped");
    return 0;
}
