#pragma once
// The server window in a home folder of its own, its boxes answered from a script, its service on
// a free loopback port, and an HTTP stub for the outside endpoints.

#include "common/Digest.h"
#include "common/SCCanSuLei.h"
#include "platform/fb/Database.h"
#include "platform/rpc/Client.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "server/app/ZuCuangKou.h"
#include "tests/support/StubHttpServer.h"
#include "server/core/DatabaseBuilder.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace servertest {

// A port nobody listens on now.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The template account-set database, built once per test program; each home gets a copy, so
// that first shows need not build it.
inline const QString& templateDatabase()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        fb::ConnectParams params;
        params.database = dir.filePath(QLatin1String(TemplateDatabaseFileName));
        CreateTemplateDatabase(params);
        return params.database;
    }();
    return path;
}

// Types the text into the widget key by key, as a person with an input method would: Chinese
// characters arrive as key events that carry their text.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Runs act on the next modal dialog of type T once it is shown (the code under test is then
// inside its exec()). Gives up when none has come by the tests' wait deadline.
template <typename T>
void whenModal(std::function<void(T*)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    const QDeadlineTimer deadline(stocktest::WaitMs);
    *poll = [act, poll, deadline] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(dialog);
            *poll = nullptr;
            return;
        }
        if (!deadline.hasExpired())
            QTimer::singleShot(10, [poll] { if (*poll) (*poll)(); });
        else
            *poll = nullptr;
    };
    QTimer::singleShot(0, [poll] { if (*poll) (*poll)(); });
}

class ServerWindowTest : public ::testing::Test {
protected:
    ServerWindowTest()
    {
        QDir().mkpath(setPath());
        QDir().mkpath(dataPath());
        QFile::copy(templateDatabase(), dataPath() + QStringLiteral("data.mdb"));
        QFile::setPermissions(dataPath() + QStringLiteral("data.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        port = freePort();
        writeIni(QStringLiteral("DataPort=%1\nPublicAddressUrl=%2\n").arg(port).arg(web.url(QStringLiteral("/ip"))));
        web.setPage(QStringLiteral("/ip"), "<html>您的IP是：[203.0.113.9]</html>");
    }

    ~ServerWindowTest() override
    {
        if (window) {
            window->CloseWithoutAsking();
            window.reset();
        }
    }

    QString setPath() const { return home.filePath(QStringLiteral("set/")); }
    QString dataPath() const { return home.filePath(QStringLiteral("data/")); }
    QString iniFile() const { return setPath() + QStringLiteral("Set.Ini"); }

    // The server's section of Set.Ini with these key lines.
    void writeIni(const QString& keyLines)
    {
        QFile f(iniFile());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(("[FrmZck_JxcS_201312071006]\n" + keyLines).toUtf8());
    }

    // Creates and shows the window: its first show starts the service and loads the list.
    TFrmZck_JxcS_201312071006& open()
    {
        window = std::make_unique<TFrmZck_JxcS_201312071006>(home.path(), nullptr, QHostAddress::LocalHost);
        window->ChooseFile = [this](const FileDialogRequest& r) {
            fileRequests.push_back(r);
            return chosenFile;
        };
        window->show();
        return *window;
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : boxes.messages())
            texts.append(m.text);
        return texts;
    }
    QStringList prompts() const
    {
        QStringList texts;
        for (const RecordedInput& i : boxes.inputs())
            texts.append(i.request.prompt);
        return texts;
    }
    // The texts of the boxes from number `first` on (0-based, in the order shown).
    QStringList boxTextsFrom(size_t first) const { return boxTexts().mid(qsizetype(first)); }

    // Logs the default operator of a new account set in through the transport; the answer's text.
    QString logIn(const QString& dbDir, bool* ok = nullptr)
    {
        rpc::Client client;
        client.connect(QStringLiteral("127.0.0.1"), window->ServicePort(), QStringLiteral("864253980462"), 10000);
        TUser user;
        user.Name = QStringLiteral("默认员工");
        user.Pass = Md5HexOfText(QString());
        TsmDlYz_Out out;
        out.YhOle = user.ToOle();
        Variant varOut = TsmDlYz_OutToOle(out);
        const Variant result = client.call(QStringLiteral("smDlYz"), TsmDlYz_InToOle({dbDir}), varOut, 20000);
        const TsmDlYz_Out answer = TsmDlYz_OutFromOle(varOut);
        if (ok)
            *ok = result.toBool() && !answer.Id.isEmpty();
        return answer.ReStr;
    }

    QTemporaryDir home;
    quint16 port = 0;
    StubHttpServer web;
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter useBoxes{boxes};
    std::unique_ptr<TFrmZck_JxcS_201312071006> window;
    QString chosenFile;                          // what the file dialogs answer
    std::vector<FileDialogRequest> fileRequests; // what they were asked
};

} // namespace servertest
