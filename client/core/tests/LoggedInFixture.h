#pragma once
// One client program logged in to the real server core on loopback, as the start-up chain
// leaves it after login: its own session (log, local account-set folder and ini file in a
// temporary folder), a data module on the real transport, every box recorded, and a record of
// the remote methods it called.

#include "client/core/BusyPanel.h"
#include "client/core/Dm1.h"
#include "client/core/tests/ScriptedServer.h"
#include "common/Digest.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "server/core/tests/ServerFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

// The real transport, recording the methods called (the notice thread's polls left out).
class RecordingConnector : public TServerConnector {
public:
    std::unique_ptr<TServerConnection> Connect(const TServerAddress& address) override
    {
        return std::make_unique<Recorded>(m_real.Connect(address), *this);
    }

    QStringList calls() const
    {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

private:
    class Recorded : public TForwardingConnection {
    public:
        Recorded(std::unique_ptr<TServerConnection> real, RecordingConnector& owner)
            : TForwardingConnection(std::move(real)), m_owner(owner)
        {
        }
        Variant Call(const QString& method, const Variant& varIn, Variant& varOut) override
        {
            if (method != QLatin1String("smGetCmd")) {
                const std::lock_guard lock(m_owner.m_mutex);
                m_owner.m_calls << method;
            }
            return inner().Call(method, varIn, varOut);
        }

    private:
        RecordingConnector& m_owner;
    };

    TRpcServerConnector m_real;
    mutable std::mutex m_mutex;
    QStringList m_calls;
};

// The busy panel, as texts shown.
class RecordingBusyPanel : public IBusyPanel {
public:
    void ShowBusy(const QString& text) override
    {
        texts << text;
        visible = true;
    }
    void HideBusy() override { visible = false; }

    QStringList texts;
    bool visible = false;
};

class LoggedInFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<servertest::RunningServer>();
        session.AppInfo.AppPath = dir.path() + QStringLiteral("/");
        session.AppInfo.SetPath = session.AppInfo.AppPath + QStringLiteral("set/");
        session.AppInfo.DataPath = session.AppInfo.AppPath + QStringLiteral("data/");
        session.AppInfo.LogFile = session.AppInfo.SetPath + QStringLiteral("Log.txt");
        session.AppInfo.IniFile = session.AppInfo.SetPath + QStringLiteral("Set.Ini");
        const QString path = session.AppInfo.DataPath + QStringLiteral("zt01/");
        session.ZtInfo = {QStringLiteral("一号账套"), QStringLiteral("zt01"), path, path + QStringLiteral("Set.Ini")};
        QDir().mkpath(session.AppInfo.SetPath);
        QDir().mkpath(path);
        login("张三", "pw1");
    }

    void TearDown() override
    {
        dm.reset();
        server.reset();
    }

    // A new data module that connects and logs in; the dispatcher stays still.
    void login(const char* name, const char* password)
    {
        dm.reset();
        windows.connectionAnswers.push_back(ipSettings(QStringLiteral("127.0.0.1"), server->port()));
        dm = std::make_unique<TDm1>(connector, windows, TDm1Settings{}, session);
        dm->DispatchTimer().stop();
        ASSERT_TRUE(dm->dmConToServer());
        QString reStr;
        ASSERT_TRUE(dm->dmDenLuYanZen(QString::fromUtf8(name), Md5HexOfText(QString::fromUtf8(password)), reStr))
            << reStr.toStdString();
    }

    // The test's own connection to the account set's database.
    fb::Database database() const { return server->attach(); }

    // The box texts shown so far, as "caption|text".
    QStringList boxes() const
    {
        QStringList list;
        for (const RecordedMessage& m : presenter.messages())
            list << m.caption + QLatin1Char('|') + m.text;
        return list;
    }

    QTemporaryDir dir;
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter usePresenter{presenter};
    std::unique_ptr<servertest::RunningServer> server;
    TClientSession session;
    RecordingConnector connector;
    ScriptedWindows windows;
    std::unique_ptr<TDm1> dm;
};
