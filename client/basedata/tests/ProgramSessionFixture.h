#pragma once
// A client logged in to the real server core whose data module works on the program's own
// session (ZtInfo, XtszInfo, CurrentUser, Dm1), as the forms that read the session's globals
// expect. The globals are emptied again afterwards.

#include "client/core/tests/LoggedInFixture.h"

class ProgramSessionFixture : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        ProgramSession = session;
        loginProgramSession("张三", "pw1");
    }

    void TearDown() override
    {
        LoggedInFixture::TearDown();
        ProgramSession = {};
    }

    // A new data module on the program's session, logged in as `name`.
    void loginProgramSession(const char* name, const char* password)
    {
        dm.reset();
        windows.connectionAnswers.push_back(ipSettings(QStringLiteral("127.0.0.1"), server->port()));
        dm = std::make_unique<TDm1>(connector, windows, TDm1Settings{}, ProgramSession);
        dm->DispatchTimer().stop();
        ASSERT_TRUE(dm->dmConToServer());
        QString reStr;
        ASSERT_TRUE(dm->dmDenLuYanZen(QString::fromUtf8(name), Md5HexOfText(QString::fromUtf8(password)), reStr))
            << reStr.toStdString();
        connector.clear();
    }

    // The ids of the notices in the local queue, oldest first.
    QList<int> queuedIds() const
    {
        QList<int> ids;
        for (int i = 0; i < dm->CmdList().CmdCount(); ++i)
            ids << TCommandList::CmdInfoFromOle(dm->CmdList().ToOlle(i)).MessageID;
        return ids;
    }

    std::vector<coretest::Row> rows(const QString& sql)
    {
        fb::Database db = database();
        return coretest::selectAll(db, sql);
    }

    void run(const QStringList& statements)
    {
        fb::Database db = database();
        coretest::runAll(db, statements);
    }
};
