/*
 * Carries requests to the server and brings its notices back to the open forms. Queries, login,
 * the operator list and the database check borrow a pooled connection. Writes, templates,
 * numbering, the account-set list and logout use the main proxy, which MainProxy reopens when it
 * finds the connection closed. A successful statement or document write puts the server's notice
 * into fCmdList, the queue the notice thread also fills, and tmr1Timer empties that queue on the
 * main thread. A failed query or write queues ConnectionLost there, so reconnecting happens in the
 * dispatcher. dmConToServer has to succeed first, then dmDenLuYanZen, which sets the client id and
 * starts the thread.
 */
#include "client/core/Dm1.h"
#include "client/core/SettingsLoad.h"

#include "client/core/CallPump.h"
#include "client/core/ClientGlobals.h"
#include "client/core/CmdReceivers.h"
#include "client/core/HostResolve.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/SCCanSuLei.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/rpc/Error.h"

#include <exception>
#include <memory>

TDm1* Dm1 = nullptr;

namespace {

const QString NoPooledConnection = QStringLiteral("201110061037，取得到服务器的连接时失败！");
const QString NetworkError = QStringLiteral("网络错误！");
const QString ConnectionFault = QStringLiteral("连接异常！201103261437");
const QString ConversionError = QStringLiteral("数据转换出错！");

QString textOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// The text of a notice parameter; empty when it holds no text.
QString paramText(const Variant& v)
{
    // An unreadable parameter becomes empty text instead of ending the dispatch. For a login
    // notice carrying this operator's name, an empty Par2 differs from any issued id and so counts
    // as a login elsewhere.
    try {
        return v.toString();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

TDm1::TDm1(TServerConnector& connector, IDm1Windows& windows, const TDm1Settings& settings,
           TClientSession& session, QObject* parent)
    : QObject(parent), m_connector(connector), m_windows(windows), m_settings(settings), m_session(session)
{
    m_session.NeedCloseConfirm = true;
    // Single shot, because tmr1Timer decides itself when and whether the next tick comes. A
    // repeating timer could fire again inside the event loop of a box that a notice has opened.
    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TDm1::tmr1Timer);
    tmr1.start(FirstDispatchMs);
    Dm1 = this;
}

TDm1::~TDm1()
{
    // Stops the notice thread while fCmdList, which it fills, still exists. No logout is sent
    // here; that is done by CloseDm.
    DisconnectAll();
    // Clears the global only if it still points here, so that destroying an older module does not
    // unhook a newer one that has taken its place.
    if (Dm1 == this)
        Dm1 = nullptr;
}

void TDm1::log(const QString& detail, int64_t code) const
{
    WriteErrorLog(detail, m_session.AppInfo.LogFile, code);
}

void TDm1::errorBox(const QString& msg, const QString& detail, int64_t code) const
{
    ShowErrorBox(msg, detail, m_session.AppInfo.LogFile, code);
}

// ---- connection ----

bool TDm1::dmConToServer()
{
    for (;;) {
        DisconnectAll();
        TLianJieInfo info;
        if (!m_windows.ShowConnectionDialog(info))
            return false;
        if (ConnectWithSettings(info))
            break;
    }
    // The pool is built only now because it works with SqlConHread, which ConnectWithSettings
    // stores on success. The notice thread is not started here, since it needs the client id that
    // the login brings.
    fNetCon = std::make_unique<TNetConClass>(m_connector, SqlConHread, m_session.AppInfo.LogFile);
    return true;
}

bool TDm1::ConnectWithSettings(const TLianJieInfo& LjInfo)
{
    // The name service tells its own failures; the band shows only while the connect runs.
    const std::optional<QString> host = HostForConnection(LjInfo, m_settings, m_session.AppInfo.LogFile);
    if (!host)
        return false;  // the name service gave no server; the user has been told why
    std::unique_ptr<TBusyScope> busy;
    if (IBusyPanel* panel = m_windows.ConnectingPanel())
        busy = std::make_unique<TBusyScope>(*panel, QStringLiteral("正在连接到服务器。。。"));
    const TServerAddress address{*host, quint16(LjInfo.SuJuFuWuDuanKou), m_settings.ConnectionPassword};
    try {
        // The proxy is built on the connection, so the connection comes first. SqlConHread is
        // stored last and therefore keeps the previous address when either step throws.
        SqlCon1 = m_connector.Connect(address);
        FServerMethods1Client = std::make_unique<TServerMethods1Client>(*SqlCon1);
        SqlConHread = address;
        return true;
    } catch (const std::exception& e) {
        // Ends the busy band before the box opens; otherwise it would go on announcing a connect
        // in progress until the user closed the box.
        busy.reset();
        ShowInfoBox(QStringLiteral("连接到服务器失败！请确认服务器是否开启及客户端配置是否正确！") + textOf(e));
        return false;
    }
}

void TDm1::DisconnectAll()
{
    // The thread goes first: aborting its connection under a poll it was not asked to stop
    // would make it report a lost connection.
    StopCmdThread();
    // The proxy is dropped before SqlCon1, on which it was built. Resetting empty pointers does
    // nothing, so this can run before the first connect and again from the destructor after
    // CloseDm.
    fNetCon.reset();
    FServerMethods1Client.reset();
    SqlCon1.reset();
}

TServerMethods1Client& TDm1::MainProxy()
{
    if (!FServerMethods1Client)
        throw rpc::Error(rpc::ErrorKind::NotConnected, QStringLiteral("尚未连接到服务器"));
    // A main connection that failed at the transport or that the server closed is opened anew
    // for the next call, as the pool does with its own. While the server is away the old one
    // stays, and the call on it reports the loss as before.
    if (!SqlCon1->IsOpen()) {
        try {
            // The new connection is held locally until its proxy exists, so a failure in either
            // step leaves the old pair in place. Assigning the proxy first destroys the old proxy
            // while its connection is still there. Moving the unique_ptr afterwards does not move
            // the connection object, so the new proxy's reference stays valid.
            std::unique_ptr<TServerConnection> fresh = m_connector.Connect(SqlConHread);
            FServerMethods1Client = std::make_unique<TServerMethods1Client>(*fresh);
            SqlCon1 = std::move(fresh);
        } catch (const std::exception&) {
        }
    }
    return *FServerMethods1Client;
}

void TDm1::CloseDm()
{
    Variant in;
    try {
        in = TsmExit_inToOle({fClientID});
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("出现意外错误！"), textOf(e), 201105060825);
    }
    // A logout that throws, for instance because MainProxy finds no connection, is logged without
    // a box so that closing is not held up. DisconnectAll runs whatever happened here.
    try {
        Variant out;
        if (!MainProxy().smExit(in, out, LogoutWaitMs))
            errorBox(QStringLiteral("出现意外错误！"), QStringLiteral("服务器错误。"), 201105060826);
    } catch (const std::exception& e) {
        log(textOf(e), 201105060831);
    }
    DisconnectAll();
}

bool TDm1::ConToDyMbDb()
{
    try {
        // A failure to close the previous database is ignored, as the object is replaced by the
        // new attachment below.
        SqlConXiangGuanSeZhi.close();
    } catch (const std::exception&) {
    }
    try {
        fb::ConnectParams params;
        // The name is appended without a separator, so Path must end with one: "C:/zt/1/" gives
        // "C:/zt/1/dymb.mdb", while "C:/zt/1" would give "C:/zt/1dymb.mdb".
        params.database = m_session.ZtInfo.Path + QStringLiteral("dymb.mdb");
        params.user = QStringLiteral("sysdba");
        params.password = m_settings.DbAdminPassword;
        params.charset = QStringLiteral("UTF8");
        SqlConXiangGuanSeZhi = fb::Database::attach(params);
        return true;
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("读取系统设置库失败!请注意, 同一时刻只能运行本程序的一个实例, 不可运行多个！"), textOf(e),
                 201104140944);
        return false;
    }
}

bool TDm1::StartCmdThread()
{
    // Ends an earlier thread first, so that two of them do not fill fCmdList side by side. The new
    // one is given SqlConHread and fClientID, so both must be set before this call.
    StopCmdThread();
    fCmdHread =
        std::make_unique<TGetCmdHread>(m_connector, SqlConHread, fClientID, fCmdList, m_session.AppInfo.LogFile);
    fCmdHread->start();
    return true;
}

bool TDm1::StopCmdThread()
{
    if (fCmdHread) {
        fCmdHread->Stop();
        fCmdHread.reset();
    }
    return true;
}

void TDm1::QueueConnectionLost()
{
    // Only queues the notice. The reconnect tears down the pool, the proxy and the connection, so
    // it is left to the dispatcher and not done under the call that has just failed.
    fCmdList.AddCommand(CmdId::ConnectionLost, Variant(), Variant(), Variant());
}

// ---- queries ----

bool TDm1::dmGetSj2(const Variant& Sql, Variant& JgData, uint8_t NeedQx)
{
    return dmGetSj(&TServerMethods1Client::smGetSj2, Sql, JgData, NeedQx);
}

bool TDm1::dmGetSj1(const Variant& Sql, Variant& JgData, uint8_t NeedQx)
{
    return dmGetSj(&TServerMethods1Client::smGetSj1, Sql, JgData, NeedQx);
}

// Shared body of dmGetSj1 and dmGetSj2, which differ only in the proxy method they pass as a
// member pointer. JgData is assigned only after the server returned true and the answer could be
// read; on every false the caller keeps its old value.
bool TDm1::dmGetSj(ProxyMethod method, const Variant& Sql, Variant& JgData, uint8_t NeedQx)
{
    Variant in;
    Variant out;
    try {
        in = TsmGetSj_inToOle({QString(), m_session.CurrentUser, NeedQx, Sql, m_session.ZtInfo.DirName});
        out = TsmGetSj_OutToOle({});
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("数据转换失败！"), textOf(e), 201103211429);
        return false;
    }

    bool result = false;
    {
        // The block limits the lease to the remote call, so the unpacking and the boxes further
        // down do not keep a pooled connection occupied while the user reads.
        TNetConLease con(fNetCon.get());
        if (!con) {
            ShowInfoBox(NoPooledConnection);
            return false;
        }
        try {
            result = (con.SM().*method)(in, out);
        } catch (const std::exception& e) {
            con.Release();  // before the box: its event loop may run the dispatcher
            QueueConnectionLost();
            errorBox(NetworkError, textOf(e), 201104061732);
            return false;
        }
    }

    TsmGetSj_Out answer;
    try {
        answer = TsmGetSj_OutFromOle(out);
    } catch (const std::exception& e) {
        // An answer that cannot be read is a failed query, never an empty success.
        errorBox(QStringLiteral("结果集转换失败！"), textOf(e), 201103211626);
        return false;
    }
    if (!result) {
        errorBox(QStringLiteral("数据查询失败！") + answer.ReStr, answer.ReStr, 2011040651736);
        return false;
    }
    JgData = answer.JgData;
    return true;
}

// ---- writes ----

std::optional<bool> TDm1::callMain(const std::function<bool(TServerMethods1Client&)>& call, QString& ReStr)
{
    // MainProxy is called inside the try, so a missing connection ends like a failed call. Callers
    // must test the optional before its value: empty means no answer came and ReStr is already
    // set, while a held false means the server answered with a refusal.
    try {
        return call(MainProxy());
    } catch (const std::exception& e) {
        QueueConnectionLost();
        ReStr = ConnectionFault;
        log(textOf(e), 201101251618);
        return std::nullopt;
    }
}

bool TDm1::finishWrite(bool result, const QString& answerReStr, const TCommandInfo& answerCmd, QString& ReStr)
{
    // Only a refusal writes ReStr. On success the caller's text stays as it was, so it says
    // nothing about the outcome.
    if (!result) {
        ReStr = answerReStr;
        return false;
    }
    // The server's copy, with its content filled, so this client's own forms update through
    // the dispatcher like every other client's.
    fCmdList.AddCommand(answerCmd);
    return true;
}

bool TDm1::dmExcSql(const Variant& ExeSql, const Variant& OpenSql, QString& ReStr, const TCommandInfo& Cmd,
                    uint8_t NeedQx)
{
    Variant in;
    Variant out;
    try {
        in = TsmExCmd_inToOle({fClientID, m_session.CurrentUser, NeedQx, ExeSql, OpenSql, m_session.ZtInfo.DirName});
        // Cmd goes to the server inside the out record and comes back in the answer. finishWrite
        // queues that returned notice, not the Cmd passed in here.
        out = TsmExCmd_OutToOle({QString(), Cmd});
    } catch (const std::exception& e) {
        ReStr = QStringLiteral("数据转换出错！201103211437");
        log(ConversionError + textOf(e), 201103211437);
        return false;
    }
    const auto result = callMain([&](TServerMethods1Client& sm) { return sm.smExCmd(in, out); }, ReStr);
    if (!result)
        return false;
    TsmExCmd_Out answer;
    try {
        answer = TsmExCmd_OutFromOle(out);
    } catch (const std::exception& e) {
        // An unreadable answer gives false here even if smExCmd returned true, whereas the
        // document writes below return the server's result. A caller therefore cannot take this
        // false as proof that the statements did not run.
        log(QStringLiteral("结果集转换失败！") + textOf(e), 201103211625);
        ReStr = QStringLiteral("结果集转换失败！201103211625");
        return false;
    }
    return finishWrite(*result, answer.ReStr, answer.Cmd, ReStr);
}

bool TDm1::dmDjbcA(const Variant& ExeSql, const Variant& OpenSql, QString& Lsh, QString& ReStr, const QString& StName,
                   const TCommandInfo& Cmd, uint8_t NeedQx)
{
    Variant in;
    Variant out;
    try {
        in = TsmDjbcA_inToOle({fClientID, m_session.CurrentUser, NeedQx, ExeSql, OpenSql, StName, m_session.ZtInfo.DirName});
        out = TsmDjbcA_outToOle({QString(), QString(), Cmd});
    } catch (const std::exception& e) {
        ReStr = QStringLiteral("数据转换失败！") + textOf(e);
        return false;
    }
    const auto result = callMain([&](TServerMethods1Client& sm) { return sm.smDjbcA(in, out); }, ReStr);
    if (!result)
        return false;
    TsmDjbcA_out answer;
    try {
        answer = TsmDjbcA_outFromOle(out);
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("转换结果集失败！"), textOf(e), 201103211634);
        // The server has already decided, so its result is passed on although the answer cannot be
        // read. If that is true, the save counts as done, but Lsh keeps the caller's value and no
        // notice is queued for this client's forms.
        return *result;
    }
    if (*result)
        Lsh = answer.Lsh;
    return finishWrite(*result, answer.ReStr, answer.Cmd, ReStr);
}

// Lsh is an input here, sent to name the document, whereas dmDjbcA returns it. A packing failure
// leaves only the fixed text in ReStr and writes no log entry.
bool TDm1::dmDjBcU(const Variant& ExeSql, const Variant& OpenSql, QString& ReStr, const QString& Lsh,
                   const QString& StName, const TCommandInfo& Cmd, uint8_t NeedQx)
{
    Variant in;
    Variant out;
    try {
        in = TsmDjbcU_inToOle({fClientID, m_session.CurrentUser, NeedQx, ExeSql, OpenSql, StName, Lsh, m_session.ZtInfo.DirName});
        out = TsmDjbcU_outToOle({QString(), Cmd});
    } catch (const std::exception&) {
        ReStr = ConversionError;
        return false;
    }
    const auto result = callMain([&](TServerMethods1Client& sm) { return sm.smDjbcU(in, out); }, ReStr);
    if (!result)
        return false;
    TsmDjbcU_out answer;
    try {
        answer = TsmDjbcU_outFromOle(out);
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("结果集转换失败！"), textOf(e), 201103211635);
        return *result;
    }
    return finishWrite(*result, answer.ReStr, answer.Cmd, ReStr);
}

bool TDm1::dmDjsh(uint8_t NeedQx, QString& ReStr, const Variant& OpenSql, bool IsSenHe, const TCommandInfo& Cmd,
                  const QString& Tbname, const QString& Lsh)
{
    Variant in;
    Variant out;
    try {
        in = TsmDjSh_inToOle({fClientID, m_session.CurrentUser, NeedQx, Lsh, Tbname, OpenSql, IsSenHe, m_session.ZtInfo.DirName});
        out = TsmDjSh_outToOle({QString(), Cmd});
    } catch (const std::exception& e) {
        ReStr = QStringLiteral("数据转换失败！201103211638");
        log(textOf(e), 201103211638);
        return false;
    }
    const auto result = callMain([&](TServerMethods1Client& sm) { return sm.smDjSh(in, out); }, ReStr);
    if (!result)
        return false;
    TsmDjSh_out answer;
    try {
        answer = TsmDjSh_outFromOle(out);
    } catch (const std::exception& e) {
        // The call's own result is known even when its answer record is not, so the box can tell
        // the user whether the operation took effect. ReStr and the notice are lost in both cases.
        if (*result)
            errorBox(QStringLiteral("操作已成功执行，但取回执行结果时失败！"), textOf(e), 201104072322);
        else
            errorBox(QStringLiteral("取回执行结果失败！"), textOf(e), 201104072324);
        return *result;
    }
    return finishWrite(*result, answer.ReStr, answer.Cmd, ReStr);
}

// Follows the same steps as dmDjsh, but the request carries no OpenSql.
bool TDm1::dmDjSc(uint8_t NeedQx, QString& ReStr, const TCommandInfo& Cmd, const QString& Tbname, const QString& Lsh)
{
    Variant in;
    Variant out;
    try {
        in = TsmDjSc_inToOle({fClientID, m_session.CurrentUser, NeedQx, Lsh, Tbname, m_session.ZtInfo.DirName});
        out = TsmDjSc_outToOle({QString(), Cmd});
    } catch (const std::exception&) {
        ReStr = ConversionError;
        return false;
    }
    const auto result = callMain([&](TServerMethods1Client& sm) { return sm.smDjSc(in, out); }, ReStr);
    if (!result)
        return false;
    TsmDjSc_out answer;
    try {
        answer = TsmDjSc_outFromOle(out);
    } catch (const std::exception& e) {
        // Handled like the other document writes instead of passing the failure to the caller.
        errorBox(QStringLiteral("结果集转换失败！"), textOf(e), 201103211636);
        return *result;
    }
    return finishWrite(*result, answer.ReStr, answer.Cmd, ReStr);
}

// ---- templates ----

bool TDm1::dmMbJr(const QString& MbLx, const QString& Mbm, QDateTime& xgsj, QString& bh, QString& ReStr,
                  uint8_t NeedQx, const Variant& Mb)
{
    // Template calls send neither the client id nor a notice and do not end in finishWrite.
    // Nothing reaches fCmdList on success, so the caller has to work with the returned bh and
    // xgsj.
    Variant in;
    Variant out;
    try {
        in = TsmMbJr_inToOle({m_session.CurrentUser, NeedQx, m_session.ZtInfo.DirName, MbLx, Mbm, Mb});
        out = TsmMbJr_outToOle({});
    } catch (const std::exception&) {
        ReStr = ConversionError;
        return false;
    }
    const auto result = callMain([&](TServerMethods1Client& sm) { return sm.smMbJr(in, out); }, ReStr);
    if (!result)
        return false;
    TsmMbJr_out answer;
    try {
        answer = TsmMbJr_outFromOle(out);
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("结果集转换失败！"), textOf(e), 201103211635);
        return *result;
    }
    // Both outputs are overwritten even when the server refuses, so they mean something only
    // together with true. ReStr is the opposite and is set only on refusal.
    bh = answer.bh;
    xgsj = Variant::fromDateTime(answer.xgsj).toDateTime();
    if (!*result)
        ReStr = answer.ReStr;
    return *result;
}

bool TDm1::dmMbXg(const QString& bh, const Variant& Mb, QDateTime& xgsj, QString& ReStr, uint8_t NeedQx)
{
    Variant in;
    Variant out;
    try {
        in = TsmMbXg_inToOle({m_session.CurrentUser, NeedQx, m_session.ZtInfo.DirName, bh, Mb});
        out = TsmMbXg_outToOle({});
    } catch (const std::exception&) {
        ReStr = ConversionError;
        return false;
    }
    const auto result = callMain([&](TServerMethods1Client& sm) { return sm.smMbXg(in, out); }, ReStr);
    if (!result)
        return false;
    TsmMbXg_out answer;
    try {
        answer = TsmMbXg_outFromOle(out);
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("结果集转换失败！"), textOf(e), 201103211635);
        return *result;
    }
    // As in dmMbJr, xgsj is replaced on refusal too; bh is an input here and stays untouched.
    xgsj = Variant::fromDateTime(answer.xgsj).toDateTime();
    if (!*result)
        ReStr = answer.ReStr;
    return *result;
}

// ---- numbering, login, lists, check ----

QString TDm1::dmGetNewBianHao(const QString& StName)
{
    Variant in;
    try {
        in = TsmGetNewBianHao_inToOle({QString(), StName, m_session.ZtInfo.DirName});
    } catch (const std::exception& e) {
        log(textOf(e), 201103211637);
        return {};
    }
    // MainProxy is called directly and not through callMain, so a failure here is logged without
    // queuing ConnectionLost.
    try {
        Variant out = TsmGetNewBianHao_OutToOle({});
        const bool result = MainProxy().smGetNewBianHao(in, out);
        // One field serves both outcomes: with true ReStr is the new number, with false it is the
        // server's message, which goes to the log while the caller gets an empty string.
        const QString text = TsmGetNewBianHao_OutFromOle(out).ReStr;
        if (result)
            return text;
        log(text, 201102121459);
    } catch (const std::exception& e) {
        log(textOf(e), 201101251618);
    }
    return {};
}

bool TDm1::dmDenLuYanZen(const QString& UserName, const QString& UserPass, QString& ReStr)
{
    Variant in;
    Variant out;
    try {
        // Name and password travel in the out record; the request holds only the account-set
        // folder. On a login after a reconnect, fClientID still holds the id of the earlier
        // session, because DisconnectAll does not clear it.
        TUser typed;
        typed.Name = UserName;
        typed.Pass = UserPass;
        in = TsmDlYz_InToOle({m_session.ZtInfo.DirName});
        out = TsmDlYz_OutToOle({fClientID, ReStr, typed.ToOle()});
    } catch (const std::exception& e) {
        ReStr = QStringLiteral("数据转换出错201103211348！");
        log(ConversionError + textOf(e), 201103211348);
        return false;
    }

    bool result = false;
    {
        TNetConLease con(fNetCon.get());
        if (!con) {
            ShowInfoBox(NoPooledConnection);
            return false;
        }
        try {
            result = con.SM().smDlYz(in, out);
        } catch (const std::exception& e) {
            // Unlike dmGetSj, this queues no ConnectionLost, which would make the dispatcher start
            // the connection and login dialogs over again.
            con.Release();
            errorBox(NetworkError, textOf(e), 201104061655);
            return false;
        }
    }

    TsmDlYz_Out answer;
    TUser user;
    try {
        answer = TsmDlYz_OutFromOle(out);
        // The operator is read into a local and only after a successful login, so an unreadable
        // record leaves CurrentUser and fClientID as they were.
        if (result)
            user.FromOle(answer.YhOle);
    } catch (const std::exception& e) {
        errorBox(QStringLiteral("取结果集失败！"), textOf(e), 201104061657);
        return false;
    }
    ReStr = answer.ReStr;
    if (result) {
        // The id must be stored before StartCmdThread, which hands it to the thread. A thread that
        // does not start is reported, but the login still counts as successful.
        fClientID = answer.Id;
        m_session.CurrentUser = user;
        if (!StartCmdThread())
            ShowInfoBox(QStringLiteral("数据同步组件启动失败！但不影响正常使用！"));
    }
    return result;
}

bool TDm1::dmGetUserNameList(QString& XmlData)
{
    Variant in;
    try {
        in = TsmGetYhLb_InToOle({m_session.ZtInfo.DirName});
    } catch (const std::exception& e) {
        ShowInfoBox(QStringLiteral("数据转换失败！") + textOf(e));
        return false;
    }
    TNetConLease con(fNetCon.get());
    if (!con) {
        ShowInfoBox(NoPooledConnection);
        return false;
    }
    try {
        Variant out;
        const bool result = con.SM().smGetYhLb(in, out);
        // The answer is plain text and not a packed record as in the other pooled calls. XmlData
        // is overwritten even when the server returns false.
        XmlData = out.toString();
        return result;
    } catch (const std::exception& e) {
        con.Release();
        errorBox(NetworkError, textOf(e), 201104061607);
        return false;
    }
}

bool TDm1::dmGetZtList(QString& XmlData)
{
    // Needs no request record and no account-set folder, so it can run before an account set is
    // chosen. It does need the main connection; without one, MainProxy's exception ends in the
    // network error box.
    try {
        Variant out;
        const bool result = MainProxy().smGetZtLst(out);
        XmlData = TsmGetZtLst_OutFromOle(out).ZtLst;
        return result;
    } catch (const std::exception& e) {
        errorBox(NetworkError, textOf(e), 201104061607);
        return false;
    }
}

bool TDm1::dmDbCheck()
{
    TNetConLease con(fNetCon.get());
    if (!con) {
        ShowInfoBox(NoPooledConnection);
        return false;
    }
    try {
        QString message;
        const bool result = con.SM().smDbCheck(m_session.ZtInfo.DirName, message);
        // The message is already in a local, so the connection goes back before the box opens and
        // its event loop can run the dispatcher.
        con.Release();
        if (!result)
            ShowInfoBox(message);
        return result;
    } catch (const std::exception& e) {
        con.Release();
        errorBox(NetworkError, textOf(e), 201104061655);
        return false;
    }
}

// ---- notices ----

// One tick hands on every notice that was queued when it began, oldest first; the next tick
// comes DispatchPauseMs after this one ended, so the boxes and dialogs a notice brings up never
// overlap with another tick. While a remote call of the window waits for its answer (its
// timers run meanwhile) the tick waits for the next one.
void TDm1::tmr1Timer()
{
    tmr1.stop();
    bool goOn = true;
    if (!CallPump::CallsRunning()) {
        // Sets the limit for this tick. With serials 5 to 7 queued, upTo is 7; a notice that
        // arrives while 6 is being handled gets a higher serial and waits for the next tick.
        // Without the limit, a steady flow of notices could keep the loop running.
        const uint64_t upTo = TCommandList::LastQueuedSerial();
        try {
            while (goOn) {
                const std::optional<TCommandInfo> first = fCmdList.FirstCommand();  // stays queued while handled
                if (!first || first->QueuedSerial > upTo)
                    break;
                // first holds its own copy of the notice, so the reference stays valid after
                // dispatchCommand has removed the entry from the queue.
                const TDispatch step = dispatchCommand(*first);
                if (step == TDispatch::Later)
                    break;
                // Close ends the loop and also leaves the timer stopped, whereas Later breaks out
                // with goOn still true, so the same notice is tried again after the pause.
                goOn = step == TDispatch::Done;
            }
        } catch (const std::exception& e) {
            log(textOf(e), 201103041323);
            // Removes the notice that failed. Left at the head, it would come up again on each
            // tick and hold back those behind it.
            fCmdList.DelFirstCommand();
        }
    }
    if (goOn)
        tmr1.start(DispatchPauseMs);
}

bool TDm1::asksToReconnect(const TCommandInfo& cmd) const
{
    if (cmd.MessageID == CmdId::ConnectionLost)
        return true;
    // This client's own login notice carries its own id and is ignored. If this client has id A1,
    // a notice with the same operator name and id B2 asks for a reconnect, while one with A1 does
    // not.
    return cmd.MessageID == CmdId::OperatorLoggedIn && paramText(cmd.Par1) == m_session.CurrentUser.Name
           && paramText(cmd.Par2) != fClientID;
}

TDm1::TDispatch TDm1::dispatchCommand(const TCommandInfo& cmd)
{
    const bool reconnect = asksToReconnect(cmd);
    // The question open under this tick (closing the program, say) is answered first: the
    // reconnect would put its dialogs over it.
    if (reconnect && MessageBoxOpen())
        return TDispatch::Later;

    // The session is updated before the forms get the notice, so their ExecuteCmd already sees the
    // new rights and settings.
    switch (cmd.MessageID) {
    case CmdId::PermissionsChanged:
        if (paramText(cmd.Par1) == m_session.CurrentUser.Name)
            m_session.CurrentUser.QuanXian = paramText(cmd.Par2);
        break;
    case CmdId::SettingsChanged:
        ReloadXtszFromCmd(cmd.NeiRon);
        break;
    default:
        break;
    }
    if (reconnect) {
        ShowInfoBox(cmd.MessageID == CmdId::ConnectionLost ? QStringLiteral("到服务器的连接被断开！")
                                                           : QStringLiteral("当前操作员已在其他位置登录！"));
        // When the user gives up, the notice stays queued and the forms are not told of it, since
        // the main window has been asked to close.
        if (!reconnectOrClose())
            return TDispatch::Close;
        // The same outage often queued 1129 twice (the failed call and the notice thread): what
        // was queued before this reconnect succeeded is answered by it.
        fCmdList.DelCommands(CmdId::ConnectionLost, TCommandList::LastQueuedSerial(), cmd.QueuedSerial);
    }

    CmdReceivers::ForEach([this, &cmd](ICmdReceiver& form) {
        // Each form has its own try, so one that fails does not keep the notice from the forms
        // after it.
        try {
            form.ExecuteCmd(cmd);
        } catch (const std::exception& e) {
            log(textOf(e), 201103041323);
        } catch (...) {
            log(QStringLiteral("unknown failure"), 201103041323);
        }
    });
    // Removes whatever stands at the head, so cmd must still be first here; code run by the forms
    // must not delete it from the queue.
    fCmdList.DelFirstCommand();
    return TDispatch::Done;
}

bool TDm1::reconnectOrClose()
{
    // The login dialog appears only after a successful connect. If it is cancelled, the new
    // connection is still up when the main window is asked to close.
    if (dmConToServer() && ShowLoginAgain())
        return true;
    // Has to be cleared before CloseMainWindow, or the closing would bring up its confirmation
    // question.
    m_session.NeedCloseConfirm = false;
    m_windows.CloseMainWindow();
    return false;
}

bool TDm1::ShowLoginAgain()
{
    return m_windows.ShowLoginDialog();
}

bool TDm1::ReloadXtszFromCmd(const Variant& NeiRon)
{
    try {
        if (!NeiRon.isArray() || NeiRon.size() == 0)
            return false;
        ds::DataSet set;
        QString error;
        if (!ds::loadXmlPacket(set, NeiRon.at(0).toString(), &error))
            return false;
        // A readable packet without rows counts as success and leaves the current settings
        // unchanged.
        if (set.isEmpty())
            return true;
        set.first();
        // Works on a copy, so an exception while the row is read cannot leave the session with
        // half-updated settings.
        TXtszInfo x = m_session.XtszInfo;
        XtszFromRow(set, x);
        m_session.XtszInfo = x;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
