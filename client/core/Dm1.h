#pragma once
// TDm1, the data module: the client's whole link to stockserver.
//
// It owns the main connection with its proxy, the pool of cloned connections, the notice
// thread, the local queue of change notices with its dispatcher timer, the connection to the
// local print-template database, and one wrapper per remote method. Every form reaches the
// server only through these wrappers. A wrapper packs the request record, calls the proxy,
// unpacks the answer and turns every failure into its Boolean result plus a message (a box, a
// log entry or ReStr, as each wrapper says); no exception leaves a wrapper.
//
// Wrappers read the account-set folder (ZtInfo.DirName), the operator (CurrentUser) and the log
// file (AppInfo.LogFile) from the session, the program's globals unless a test gives the
// module a session of its own. Everything here runs on the main thread; only the notice queue
// is shared with the notice thread.

#include "client/core/ClientGlobals.h"
#include "client/core/CmdThread.h"
#include "client/core/ClientSettings.h"
#include "client/core/Dm1Windows.h"
#include "client/core/LianJieInfo.h"
#include "client/core/NetConPool.h"
#include "client/core/ServerConnection.h"
#include "client/core/ServerMethodsClient.h"
#include "common/QvClasses.h"
#include "platform/base/Variant.h"
#include "platform/fb/Database.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TDm1 : public QObject {
    Q_OBJECT
public:
    static constexpr int FirstDispatchMs = 1000;  // the first dispatcher tick after creation
    static constexpr int DispatchPauseMs = 300;   // between the end of a tick and the next
    static constexpr int LogoutWaitMs = 2000;     // the logout on closing waits no longer

    // Starts the dispatcher timer. The connector, the windows and the session must outlive the
    // module. The session's NeedCloseConfirm becomes true.
    TDm1(TServerConnector& connector, IDm1Windows& windows, const TDm1Settings& settings,
         TClientSession& session = ProgramSession, QObject* parent = nullptr);
    ~TDm1() override;

    const bool IsWangLuo = true;  // network edition; forms hide local-only functions

    // --- life cycle and connection ---

    // The connect loop: shows the connection dialog until a connect succeeds (true) or the
    // dialog is cancelled (false). Each round first drops everything of the old connection.
    bool dmConToServer();
    // Logout and disconnect; called when the main window closes.
    void CloseDm();
    // Opens the local print-template database "dymb.mdb" of the account-set folder.
    bool ConToDyMbDb();
    bool StartCmdThread();
    bool StopCmdThread();
    // Queues notice 1129 (connection lost).
    void QueueConnectionLost();

    // --- queries (pooled connection) ---
    bool dmGetSj2(const Variant& Sql, Variant& JgData, uint8_t NeedQx);  // XML data packets
    bool dmGetSj1(const Variant& Sql, Variant& JgData, uint8_t NeedQx);  // packed data packets

    // --- writes (main connection); the server's message goes back in ReStr ---
    bool dmExcSql(const Variant& ExeSql, const Variant& OpenSql, QString& ReStr, const TCommandInfo& Cmd,
                  uint8_t NeedQx);
    bool dmDjbcA(const Variant& ExeSql, const Variant& OpenSql, QString& Lsh, QString& ReStr, const QString& StName,
                 const TCommandInfo& Cmd, uint8_t NeedQx);
    bool dmDjBcU(const Variant& ExeSql, const Variant& OpenSql, QString& ReStr, const QString& Lsh,
                 const QString& StName, const TCommandInfo& Cmd, uint8_t NeedQx);
    bool dmDjsh(uint8_t NeedQx, QString& ReStr, const Variant& OpenSql, bool IsSenHe, const TCommandInfo& Cmd,
                const QString& Tbname, const QString& Lsh);
    bool dmDjSc(uint8_t NeedQx, QString& ReStr, const TCommandInfo& Cmd, const QString& Tbname, const QString& Lsh);

    // --- print templates (main connection) ---
    bool dmMbJr(const QString& MbLx, const QString& Mbm, QDateTime& xgsj, QString& bh, QString& ReStr, uint8_t NeedQx,
                const Variant& Mb);
    bool dmMbXg(const QString& bh, const Variant& Mb, QDateTime& xgsj, QString& ReStr, uint8_t NeedQx);

    // --- numbering, login, lists, check ---
    // The next document number of the numbering key; empty on every failure (logged, no box).
    QString dmGetNewBianHao(const QString& StName);
    // UserPass is the MD5 hex of the typed password. On success the session id and CurrentUser
    // are set and the notice thread starts.
    bool dmDenLuYanZen(const QString& UserName, const QString& UserPass, QString& ReStr);
    bool dmGetUserNameList(QString& XmlData);
    bool dmGetZtList(QString& XmlData);
    bool dmDbCheck();

    // --- notices ---
    // The dispatcher tick: takes the notices queued when it began, oldest first; for each it
    // acts on the ids that concern the session itself (rights, settings, a login elsewhere, a
    // lost connection), then hands it to every open form. The next tick comes DispatchPauseMs
    // after this one has ended.
    void tmr1Timer();
    // System settings from NeiRon[0], the XML of the xtsz row; false when it cannot be read.
    bool ReloadXtszFromCmd(const Variant& NeiRon);
    bool ShowLoginAgain();

    const QString& ClientID() const { return fClientID; }
    TCommandList& CmdList() { return fCmdList; }
    bool IsConnected() const { return SqlCon1 != nullptr; }
    bool CmdThreadRunning() const { return fCmdHread && !fCmdHread->HasStoped(); }
    QTimer& DispatchTimer() { return tmr1; }

    // The local print-template database, open after ConToDyMbDb.
    fb::Database SqlConXiangGuanSeZhi;

private:
    bool ConnectWithSettings(const TLianJieInfo& LjInfo);
    void DisconnectAll();
    // The main proxy; throws when there is no connection, which the wrappers treat like any
    // failed call.
    TServerMethods1Client& MainProxy();

    using ProxyMethod = bool (TServerMethods1Client::*)(const Variant&, Variant&);
    bool dmGetSj(ProxyMethod method, const Variant& Sql, Variant& JgData, uint8_t NeedQx);
    // Runs a write or template call on the main proxy. A failure queues notice 1129, logs the
    // text and sets ReStr; the result is then empty.
    std::optional<bool> callMain(const std::function<bool(TServerMethods1Client&)>& call, QString& ReStr);
    // The last step of the writes: success queues the server's notice, a refusal hands over
    // its message.
    bool finishWrite(bool result, const QString& answerReStr, const TCommandInfo& answerCmd, QString& ReStr);

    void log(const QString& detail, int64_t code) const;
    void errorBox(const QString& msg, const QString& detail, int64_t code) const;

    // One dispatcher step on the oldest notice `cmd`: handed on and removed (Done), left queued
    // for a later tick (Later), or the program is to close (Close).
    enum class TDispatch { Done, Later, Close };
    TDispatch dispatchCommand(const TCommandInfo& cmd);
    // A lost connection, or this operator logged in elsewhere: the notice leads to a reconnect.
    bool asksToReconnect(const TCommandInfo& cmd) const;
    // Connection and login dialogs again after a lost connection; when either is cancelled the
    // main window is asked to close without the question, and the result is false.
    bool reconnectOrClose();

    TServerConnector& m_connector;
    IDm1Windows& m_windows;
    TDm1Settings m_settings;
    TClientSession& m_session;

    TCommandList fCmdList;  // before the thread that fills it
    std::unique_ptr<TServerConnection> SqlCon1;
    std::unique_ptr<TServerMethods1Client> FServerMethods1Client;  // on SqlCon1
    TServerAddress SqlConHread;  // where the notice thread connects: the address of SqlCon1
    std::unique_ptr<TNetConClass> fNetCon;
    std::unique_ptr<TGetCmdHread> fCmdHread;
    QString fClientID;  // issued by the server at login; empty until then
    QTimer tmr1;
};

// The one data module of the program, while it exists.
extern TDm1* Dm1;
