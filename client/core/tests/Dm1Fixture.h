#pragma once
// A data module on a scripted server, with the session's globals in a temporary folder and
// every box recorded.

#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/core/tests/ScriptedServer.h"
#include "common/CmdIds.h"
#include "common/SCCanSuLei.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class Dm1Fixture : public ::testing::Test {
public:
    static constexpr const char* SessionId = "170316080509123";

protected:

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        AppInfo = {};
        AppInfo.LogFile = dir.filePath(QStringLiteral("Log.txt"));
        ZtInfo = {QStringLiteral("演示账套"), QStringLiteral("zt1"), dir.path() + QStringLiteral("/"), QString()};
        CurrentUser = {};
        XtszInfo = {};
        server.on(QStringLiteral("smGetCmd"), notices.answer());
        dm = std::make_unique<TDm1>(server, windows, TDm1Settings{});
        dm->DispatchTimer().stop();  // tests tick the dispatcher themselves
    }

    void TearDown() override { dm.reset(); }

    // Connects through the scripted connection dialog; the pool is empty afterwards.
    void connect()
    {
        windows.connectionAnswers.push_back(ipSettings());
        ASSERT_TRUE(dm->dmConToServer());
    }

    // Connects and logs in as 张三, which starts the notice thread.
    void connectAndLogin()
    {
        connect();
        TUser user{QStringLiteral("7"), QStringLiteral("张三"), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"),
                   QStringLiteral("1111")};
        server.on(QStringLiteral("smDlYz"), answerWith(true, TsmDlYz_OutToOle({SessionId, QString(), user.ToOle()})));
        QString reStr;
        ASSERT_TRUE(dm->dmDenLuYanZen(user.Name, user.Pass, reStr));
    }

    QString logText() const
    {
        QFile f(AppInfo.LogFile);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    // The box texts shown so far, as "caption|text".
    QStringList boxes() const
    {
        QStringList list;
        for (const RecordedMessage& m : presenter.messages())
            list << m.caption + QLatin1Char('|') + m.text;
        return list;
    }

    // The notices in the local queue, oldest first, by id.
    QList<int> queuedIds() const
    {
        QList<int> ids;
        for (int i = 0; i < dm->CmdList().CmdCount(); ++i)
            ids << TCommandList::CmdInfoFromOle(dm->CmdList().ToOlle(i)).MessageID;
        return ids;
    }

    QTemporaryDir dir;
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter usePresenter{presenter};
    ScriptedServer server;
    ScriptedNotices notices;
    ScriptedWindows windows;
    std::unique_ptr<TDm1> dm;
};
