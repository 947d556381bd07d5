/*
 * Carries out the clients' remote calls: it unpacks the record of a call, works on a pooled
 * connection to the account set named in it and packs the answer into varOut. Checked calls first
 * pass CheckUserRight, whose lease is the connection they go on to use. Writes run through
 * ExecuteWrite, which commits before BroadcastCmd reads the fresh data and hands it to the session
 * registry. Refusals and engine failures travel as false with a text or a log entry, whereas
 * malformed records usually leave as exceptions. BindServerMethods makes the methods callable by
 * name.
 */
#include "server/core/ServerMethods.h"

#include "common/CmdIds.h"
#include "common/ErrorLog.h"
#include "common/PermissionNames.h"
#include "common/RecordReader.h"
#include "common/SCCanSuLei.h"
#include "common/TextHelpers.h"
#include "common/TimeKeys.h"
#include "platform/dataset/CborPacket.h"
#include "platform/dataset/ResultSetFill.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/fb/Statement.h"
#include "platform/rpc/Server.h"
#include "server/core/DbVerUpdate.h"
#include "server/core/DocumentMethods.h"
#include "server/core/LoginCheck.h"
#include "server/core/ServerLog.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>

namespace {

// Log numbers of the sites that write the log.
constexpr qint64 GateNoConnectionCode = 201101262149;
constexpr qint64 LoginNoConnectionCode = 201101241438;
constexpr qint64 QueryFailedCode = 201101261431;
constexpr qint64 NoticeQueryFailedCode = 201101272257;
constexpr qint64 OperatorListNoConnectionCode = 201101231811;
constexpr qint64 OperatorListQueryFailedCode = 201101231816;
constexpr qint64 AccountSetListFailedCode = 201101201346;
constexpr qint64 ExitRecordFailedCode = 201105060822;
constexpr qint64 NumberRuleFailedCode = 201003162138;

constexpr int64_t ServerVersionNumber = 201203120946;

// Has the same digits as QueryFailedCode, so the text a client shows for a failed write leads to
// its log entries.
const QString QueryFailedText = QStringLiteral("201101261431");
// Uses the same kdl condition as VerifyUser, so the list offers no operator whom the login would
// not find.
const QString OperatorListSql = QStringLiteral("Select ygxm from ygzl where kdl = 1 order by ygxm asc");
const QString AccountSetListSql = QStringLiteral("select * from ZTLB order by jlrq asc");

constexpr fb::TransactionOptions ReadOnly{fb::Isolation::ReadCommitted, true};
// The query methods select from report procedures too, and the operating-profit procedure
// rewrites goods columns while it is selected, so their selects need a writable transaction.
constexpr fb::TransactionOptions QueryTransaction{fb::Isolation::ReadCommitted, false};

// The calling methods do not catch this: the call ends without an answer in varOut, unlike a
// refusal, which fills ReStr.
[[noreturn]] void badRecord(const char* record, const QString& problem)
{
    throw RecordError(QStringLiteral("记录 %1 格式错误：%2").arg(QLatin1String(record), problem).toStdString());
}

// The texts of an array of statements.
QStringList statementTexts(const Variant& list, const char* record, const char* field)
{
    // An empty array is accepted. A query call then answers with an empty array, and smExCmd
    // commits a transaction without statements and still relays its command.
    if (!list.isArray())
        badRecord(record, QStringLiteral("%1 应为数组").arg(QLatin1String(field)));
    QStringList texts;
    for (qsizetype i = 0; i < list.size(); ++i)
        texts << list.at(i).toString();
    return texts;
}

ds::Table selectTable(fb::Transaction& tr, const QString& sql)
{
    fb::Statement st = tr.prepare(sql);
    fb::ResultSet rs = st.openCursor();
    return ds::readResultSet(rs);
}

QString selectXmlPacket(fb::Transaction& tr, const QString& sql)
{
    // Row by row into the packet: a large answer is never held twice, as rows and as text.
    fb::Statement st = tr.prepare(sql);
    fb::ResultSet rs = st.openCursor();
    return ds::readResultSetAsXmlPacket(rs);
}

QByteArray selectCborPacket(fb::Transaction& tr, const QString& sql)
{
    // The binary packet is written from a complete table, so unlike in selectXmlPacket the rows
    // and the packet are in memory together.
    const ds::Table table = selectTable(tr, sql);
    return ds::writeCborPacket(table.fields, table.rows);
}

bool hasRow(fb::Transaction& tr, const QString& sql)
{
    fb::Statement st = tr.prepare(sql);
    fb::ResultSet rs = st.openCursor();
    // One fetch settles the question, whatever the number of matches. Engine failures pass through
    // to the caller, which words its own refusal.
    const bool found = rs.next();
    rs.close();
    return found;
}

// The template file in field "mb" of the first row of a template's data packet (XML or packed).
FieldValue templateFileOf(const Variant& packet, const char* record)
{
    // The type of the value picks the reader, so clients may send either packet form. A packet
    // that cannot be parsed, lacks the column or has no row ends in badRecord; rows after the
    // first are ignored.
    QString error;
    std::optional<ds::Table> table;
    if (packet.type() == Variant::Type::String)
        table = ds::readXmlPacket(packet.toString(), &error);
    else if (packet.type() == Variant::Type::Bytes)
        table = ds::readCborPacket(packet.toBytes(), &error);
    else
        badRecord(record, QStringLiteral("Mb 应为数据包"));
    if (!table)
        badRecord(record, QStringLiteral("Mb：") + error);
    const auto field = std::find_if(table->fields.cbegin(), table->fields.cend(), [](const ds::Field& f) {
        return f.name.compare(QLatin1String("mb"), Qt::CaseInsensitive) == 0;
    });
    if (field == table->fields.cend() || table->rows.empty())
        badRecord(record, QStringLiteral("Mb 没有 mb 字段的数据行"));
    // Row values stand in the order of the fields, so the position of the field found is also the
    // index of its value.
    return table->rows.front().at(size_t(field - table->fields.cbegin()));
}

// Template change times are kept to the second.
QDateTime currentSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    // 12:30:45.678 becomes 12:30:45.000. sqlDateTime writes no fraction, so without this the time
    // returned to the client would differ from the one stored.
    return now.addMSecs(-now.time().msec());
}

QString sqlDateTime(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-M-d hh:mm:ss"));
}

double dayNumber(const QDateTime& t)
{
    return Variant::fromDateTime(t).toDouble();
}

} // namespace

// Message and statement are kept apart because they go different ways: the client gets the
// engine's message only, while the log can take the statement too.
StatementFailure::StatementFailure(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), Message(message), Statement(statement)
{
}

TServerMethods1::TServerMethods1(const ServerMethodsEnvironment& env) : m_env(env) {}

// --- the shared steps ---------------------------------------------------------------------------

DbConLease TServerMethods1::CheckUserRight(const QString& dbDir, int needQx, TUser& user, QString& reStr)
{
    // An empty lease means refused, with the reason in reStr. Otherwise the caller gets the very
    // connection the operator was checked on and need not fetch another.
    DbConLease con = m_env.Pool->GetCon(dbDir);
    if (!con) {
        reStr = QStringLiteral("服务器错误2");
        WriteErrorLog(QStringLiteral("GetDbConFail"), LogFile(), GateNoConnectionCode);
        return {};
    }
    // The check works on a copy, so a refused call leaves user as the client sent it, even when
    // the operator was verified and only the right is missing.
    TUser verified = user;
    if (!VerifyUser(con.db(), verified, reStr, LogFile()))
        return {};
    // The range 1 to PermissionCount is checked before the number is used to look up the right or
    // its name.
    if (needQx < 1 || needQx > PermissionCount) {
        reStr = QStringLiteral("该操作需要的权限编号%1不存在！").arg(needQx);
        return {};
    }
    if (!verified.GetQuanXian(needQx)) {
        reStr = QStringLiteral("该操作需要：") + PermissionName(needQx) + QStringLiteral(" 权限");
        return {};
    }
    user = verified;
    return con;
}

void TServerMethods1::ExecuteStatement(fb::Transaction& tr, const QString& sql, const std::vector<FieldValue>& params)
{
    // An engine error alone does not tell which statement of a transaction failed. Wrapping it
    // here lets ExecuteWrite report the text; work that calls tr directly loses it.
    try {
        tr.execute(sql, params);
    } catch (const fb::Error& e) {
        throw StatementFailure(EngineMessage(e), sql);
    }
}

// Has three outcomes before any relay: committed; refused by work returning false, with
// EngineMessage empty because work has set its own text; or failed, with EngineMessage filled.
// Callers test EngineMessage to tell the last two apart, so work must set its text before it
// returns false.
WriteResult TServerMethods1::ExecuteWrite(const DbConLease& con, const WriteWork& work, const WriteNotice* notice)
{
    WriteResult result;
    try {
        fb::Transaction tr = con.db().startTransaction();
        if (!work(tr)) {
            tr.rollback();
            return result;
        }
        tr.commit();
    } catch (const StatementFailure& failure) {
        result.EngineMessage = failure.Message;
        result.Statement = failure.Statement;
        return result;
    } catch (const fb::Error& e) {
        // Reached by a failing start or commit and by statements run without ExecuteStatement, so
        // Statement stays empty.
        result.EngineMessage = EngineMessage(e);
        return result;
    }
    // Set before the relay, so that nothing that goes wrong there can make finished writes look
    // failed.
    result.Committed = true;
    if (!notice)
        return result;
    try {
        BroadcastCmd(notice->CallerId, notice->Cmd, con.db(), con.DbDir(), notice->OpenSql);
        result.Relayed = true;
    } catch (const std::exception&) {
        // The writes stay committed; the caller tells the client that only the relay failed.
    }
    return result;
}

void TServerMethods1::BroadcastCmd(const QString& callerId, TCommandInfo& cmd, fb::Database& db,
                                   const QString& dbDir, const Variant& openSql)
{
    // Without refresh statements the command goes out exactly as the client filled it.
    if (!openSql.isArray()) {
        m_env.Sessions->AddCmd(callerId, dbDir, cmd);
        return;
    }
    Variant content = Variant::array(openSql.size());
    // When called from ExecuteWrite this transaction starts after the commit, so its packets show
    // the rows just written.
    fb::Transaction tr = db.startTransaction(ReadOnly);
    for (qsizetype i = 0; i < openSql.size(); ++i) {
        const QString sql = openSql.at(i).toString().trimmed();
        // A blank statement leaves its slot empty. Slots are not closed up, so packet i still
        // belongs to statement i.
        if (sql.isEmpty())
            continue;
        try {
            content[i] = Variant::fromString(selectXmlPacket(tr, sql));
        } catch (const fb::Error& e) {
            // The statements come from the client and may compare mm, so digests are masked before
            // logging.
            WriteErrorLog(MaskSecrets(EngineMessage(e) + QStringLiteral(" sql:") + sql), LogFile(),
                          NoticeQueryFailedCode);
            cmd.NeiRon = content;
            // A failed refresh query is not thrown: the command keeps the packets read so far,
            // gets the number Nothing and is not passed to the registry.
            cmd.MessageID = CmdId::Nothing;
            return;
        }
    }
    tr.commit();
    // cmd is the caller's own object, so the packets also travel back in the answer of the call
    // that caused the relay.
    cmd.NeiRon = content;
    m_env.Sessions->AddCmd(callerId, dbDir, cmd);
}

// --- methods without the gate -------------------------------------------------------------------

QString TServerMethods1::EchoString(const QString& value) const
{
    return value;
}

QString TServerMethods1::ReverseString(const QString& value) const
{
    // Works on code points because a character outside the basic plane takes two QChars, and
    // swapping those would leave an invalid pair.
    QList<uint> codePoints = value.toUcs4();
    std::reverse(codePoints.begin(), codePoints.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), codePoints.size());
}

bool TServerMethods1::smGetZtLst(Variant& varOut)
{
    if (!m_env.AccountSets) {
        WriteErrorLog(QStringLiteral("账套列表未打开"), LogFile(), AccountSetListFailedCode);
        return false;
    }
    return m_env.AccountSets->Use([&](fb::Database& db) {
        try {
            // Thrown to land in the catch below, so a list that is not open is logged and answered
            // like a failed query. varOut stays as it was in both cases.
            if (!db.isConnected())
                throw fb::Error("账套列表未打开");
            fb::Transaction tr = db.startTransaction(ReadOnly);
            varOut = TsmGetZtLst_OutToOle({selectXmlPacket(tr, AccountSetListSql)});
            tr.commit();
            return true;
        } catch (const fb::Error& e) {
            WriteErrorLog(EngineMessage(e), LogFile(), AccountSetListFailedCode);
            return false;
        }
    });
}

bool TServerMethods1::smGetCmd(const Variant& varIn, Variant& varOut)
{
    const TsmGetCmd_In in = TsmGetCmd_InFromOle(varIn);
    varOut = TCommandList::CmdInfoToOle(m_env.Sessions->GetCmd(in.ID));
    return true;
}

bool TServerMethods1::smGetYhLb(const Variant& varIn, Variant& varOut)
{
    const TsmGetYhLb_In in = TsmGetYhLb_InFromOle(varIn);
    const DbConLease con = m_env.Pool->GetCon(in.DbDir);
    if (!con) {
        WriteErrorLog(QStringLiteral("Get Connection Fail！"), LogFile(), OperatorListNoConnectionCode);
        return false;
    }
    try {
        fb::Transaction tr = con.db().startTransaction(ReadOnly);
        varOut = Variant::fromString(selectXmlPacket(tr, OperatorListSql));
        tr.commit();
        return true;
    } catch (const fb::Error& e) {
        WriteErrorLog(EngineMessage(e), LogFile(), OperatorListQueryFailedCode);
        return false;
    }
}

bool TServerMethods1::smDlYz(const Variant& varIn, Variant& varOut)
{
    const TsmDlYz_In in = TsmDlYz_InFromOle(varIn);
    // varOut carries input as well: the client's session Id and the operator's name and digest
    // arrive in it.
    TsmDlYz_Out out = TsmDlYz_OutFromOle(varOut);
    TUser user;
    user.FromOle(out.YhOle);
    out.ReStr.clear();
    bool ok = false;
    if (DbConLease con = m_env.Pool->GetCon(in.DbDir); !con) {
        out.ReStr = QStringLiteral("服务端出错！1");
        WriteErrorLog(QStringLiteral("GetFail1"), LogFile(), LoginNoConnectionCode);
    } else if (VerifyUser(con.db(), user, out.ReStr, LogFile())) {
        // The connection is no longer needed; without this the lease would last to the end of the
        // whole if statement, through the session work.
        con.release();
        // The session is registered before the login is announced to the account set.
        m_env.Sessions->AddSc(out.Id, in.DbDir);
        TCommandInfo loggedIn;
        loggedIn.MessageID = CmdId::OperatorLoggedIn;
        loggedIn.Par1 = Variant::fromString(user.Name);
        loggedIn.Par2 = Variant::fromString(out.Id);
        m_env.Sessions->AddCmd(out.Id, in.DbDir, loggedIn);
        // Only a successful login replaces the operator record, now with ID and rights; after a
        // refusal it goes back as it was sent.
        out.YhOle = user.ToOle();
        ok = true;
    }
    varOut = TsmDlYz_OutToOle(out);
    return ok;
}

// ReStr has two uses: the number when the call succeeds, otherwise the error text. It is empty
// when MakeNewNumber found no number. The number is only a proposal: no NumberingLocks lock is
// held and nothing is written, so a document saved in the meantime may take it.
bool TServerMethods1::smGetNewBianHao(const Variant& varIn, Variant& varOut)
{
    const TsmGetNewBianHao_in in = TsmGetNewBianHao_inFromOle(varIn);
    TsmGetNewBianHao_Out out;
    bool ok = false;
    if (const DbConLease con = m_env.Pool->GetCon(in.DbDir); !con) {
        out.ReStr = QStringLiteral("服务端错误2");
    } else {
        const QString ruleFailed = QStringLiteral("取编号规则失败！");
        try {
            fb::Transaction tr = con.db().startTransaction(ReadOnly);
            TBianHaoGuiZeInfo rule;
            if (ReadNumberRule(tr, in.StName, rule, LogFile())) {
                out.ReStr = MakeNewNumber(tr, rule, in.StName, QDate::currentDate(), LogFile());
                ok = !out.ReStr.isEmpty();
            } else {
                out.ReStr = ruleFailed;
            }
            tr.commit();
        } catch (const fb::Error& e) {
            WriteErrorLog(EngineMessage(e), LogFile(), NumberRuleFailedCode);
            out.ReStr = ruleFailed;
            ok = false;
        }
    }
    varOut = TsmGetNewBianHao_OutToOle(out);
    return ok;
}

bool TServerMethods1::smExit(const Variant& varIn)
{
    TsmExit_in in;
    // Here a malformed record is caught, logged and answered with false instead of leaving as an
    // exception.
    try {
        in = TsmExit_inFromOle(varIn);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), LogFile(), ExitRecordFailedCode);
        return false;
    }
    return m_env.Sessions->FreeSc(in.ID);
}

bool TServerMethods1::smDbCheck(const Variant& varIn, Variant& varOut)
{
    const QString dbDir = RecordReader::plainText(varIn, "smDbCheck");
    const DbConLease con = m_env.Pool->GetCon(dbDir);
    if (!con) {
        varOut = Variant::fromString(QStringLiteral("服务器错误2"));
        WriteErrorLog(QStringLiteral("GetDbConFail"), LogFile(), GateNoConnectionCode);
        return false;
    }
    QString message;
    // The message goes back in varOut whether the check succeeds or not.
    const bool ok = CheckDbVersion(message, con.db(), con.DbDir(), LogFile());
    varOut = Variant::fromString(message);
    return ok;
}

int64_t TServerMethods1::smGetV() const
{
    return ServerVersionNumber;
}

QByteArray TServerMethods1::smGetFileStream() const
{
    QFile file(m_env.App.SetPath + QStringLiteral("app2.tmp"));
    // The return value is the file itself and has no place for a refusal text, so a file that
    // cannot be opened is reported by an exception.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("app2.tmp: " + file.errorString()).toStdString());
    return file.readAll();
}

// --- checked methods ----------------------------------------------------------------------------

namespace {

// At most this many statements of one call run at once.
constexpr qsizetype MaxSideBySide = 4;

Variant selectPacket(fb::Transaction& tr, const QString& sql, bool packed)
{
    return packed ? Variant::fromBytes(selectCborPacket(tr, sql)) : Variant::fromString(selectXmlPacket(tr, sql));
}

// The answers of a call's statements run side by side, each on its own connection to the
// account set in a read-only transaction: a list sends its count and its page in one call, each
// walks the table, and the call then waits for the slower of the two instead of for both. Read
// committed, each statement sees what was committed when it started, as it would one after the
// other. Nothing when a statement cannot run so (it writes, as the operating-profit procedure
// does, or it fails) or no further connection opens: the call then runs them in one transaction.
std::optional<std::vector<Variant>> selectSideBySide(TDbCons& pool, const DbConLease& con, const QString& dbDir,
                                                     const QStringList& statements, bool packed)
{
    std::vector<DbConLease> leases;
    // Starts at 1 because statement 0 uses the connection the call already holds: three statements
    // need two more leases. If one cannot be had, those already taken go back when the vector is
    // destroyed.
    for (qsizetype i = 1; i < statements.size(); ++i) {
        leases.push_back(pool.GetCon(dbDir));
        if (!leases.back())
            return std::nullopt;
    }
    // Catches everything and logs nothing: an empty answer only sends the call to the single
    // transaction, where a real error shows up again and is reported.
    const auto run = [packed](fb::Database& db, const QString& sql) -> std::optional<Variant> {
        try {
            fb::Transaction tr = db.startTransaction(ReadOnly);
            Variant packet = selectPacket(tr, sql, packed);
            tr.commit();
            return packet;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    // Declared after leases on purpose. The destructor of a future from std::async waits for its
    // task, and locals die in reverse order, so no task can outlive the connection it uses, even
    // when an exception leaves this function early.
    std::vector<std::future<std::optional<Variant>>> others;
    // The tasks hold references into leases and statements, so neither may change until every
    // answer is in.
    for (size_t i = 0; i < leases.size(); ++i)
        others.push_back(std::async(std::launch::async, run, std::ref(leases[i].db()), std::cref(statements[qsizetype(i + 1)])));
    // The first statement runs on the calling thread while the others are already under way, so n
    // statements need n - 1 extra threads.
    std::vector<std::optional<Variant>> answers{run(con.db(), statements[0])};
    for (auto& other : others)
        answers.push_back(other.get());
    std::vector<Variant> packets;
    // Answers are in statement order. A single missing one discards them all, since the caller
    // repeats the whole list.
    for (std::optional<Variant>& answer : answers) {
        if (!answer)
            return std::nullopt;
        packets.push_back(std::move(*answer));
    }
    return packets;
}

} // namespace

bool TServerMethods1::runQueries(const Variant& varIn, Variant& varOut, bool packed)
{
    TsmGetSj_in in = TsmGetSj_inFromOle(varIn);
    const QStringList statements = statementTexts(in.Sql, "TsmGetSj_in", "Sql");
    TsmGetSj_Out out;
    bool ok = false;
    // The lease is held to the end of the block, so it serves the check, the first of the parallel
    // statements and the fallback.
    if (const DbConLease con = CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        out.JgData = Variant::array(statements.size());
        std::optional<std::vector<Variant>> side;
        // One statement has nothing to run beside, and more than four would take too many
        // connections for one call: two statements take this path, five go straight to the single
        // transaction.
        if (statements.size() > 1 && statements.size() <= MaxSideBySide)
            side = selectSideBySide(*m_env.Pool, con, in.DbDir, statements, packed);
        if (side) {
            for (size_t i = 0; i < side->size(); ++i)
                out.JgData[qsizetype(i)] = std::move((*side)[i]);
            ok = true;
        } else {
            // The fallback runs every statement again, also those already answered side by side,
            // in one writable transaction. It keeps the current text so that the log can name the
            // statement that failed.
            QString current;
            try {
                fb::Transaction tr = con.db().startTransaction(QueryTransaction);
                for (qsizetype i = 0; i < statements.size(); ++i) {
                    current = statements[i];
                    out.JgData[i] = selectPacket(tr, current, packed);
                }
                // The commit also keeps what a selected procedure wrote.
                tr.commit();
                ok = true;
            } catch (const fb::Error& e) {
                out.ReStr = QStringLiteral("201101261431数据库查询失败！");
                WriteErrorLog(MaskSecrets(EngineMessage(e) + QStringLiteral(" ML:") + current), LogFile(), QueryFailedCode);
            }
        }
    }
    varOut = TsmGetSj_OutToOle(out);
    return ok;
}

// Differs from smGetSj2 only in the packet form: binary here, XML text there. Checks, order of
// answers and error handling are shared.
bool TServerMethods1::smGetSj1(const Variant& varIn, Variant& varOut)
{
    return runQueries(varIn, varOut, true);
}

bool TServerMethods1::smGetSj2(const Variant& varIn, Variant& varOut)
{
    return runQueries(varIn, varOut, false);
}

bool TServerMethods1::smExCmd(const Variant& varIn, Variant& varOut)
{
    TsmExCmd_in in = TsmExCmd_inFromOle(varIn);
    // varOut comes in with the command the client wants relayed and goes back with the same
    // command, completed by BroadcastCmd.
    TsmExCmd_Out out = TsmExCmd_OutFromOle(varOut);
    const QStringList statements = statementTexts(in.ExeSql, "TsmExCmd_in", "ExeSql");
    // Drops any text the client sent along, so that what ReStr holds afterwards comes from this
    // call.
    out.ReStr.clear();
    bool ok = false;
    if (const DbConLease con = CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        // The notice refers to out.Cmd rather than copying it; that is how the refreshed packets
        // reach the answer.
        const WriteNotice notice{in.Id, out.Cmd, in.OpenSql};
        // All statements share one transaction and run in the order sent: if the third fails, the
        // first two are not committed either.
        const WriteResult result = ExecuteWrite(con, [&](fb::Transaction& tr) {
            for (const QString& sql : statements)
                ExecuteStatement(tr, sql);
            return true;
        }, &notice);
        ok = result.Committed;
        if (!result.Committed) {
            out.ReStr = QueryFailedText + result.EngineMessage;
            WriteErrorLog(MaskSecrets(result.EngineMessage + QStringLiteral(" ML:") + result.Statement), LogFile(),
                          QueryFailedCode);
        } else if (!result.Relayed) {
            // The call still counts as successful here, because the writes are committed and
            // repeating them would apply them twice.
            out.ReStr = QStringLiteral("命令执行成功，但数据同步发生错误，不影响正常使用。");
        }
    }
    varOut = TsmExCmd_OutToOle(out);
    return ok;
}

bool TServerMethods1::smMbJr(const Variant& varIn, Variant& varOut)
{
    TsmMbJr_in in = TsmMbJr_inFromOle(varIn);
    TsmMbJr_out out;
    bool ok = false;
    if (const DbConLease con = CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        // Unpacked before the transaction starts, so a malformed packet ends the call with no
        // transaction open.
        const FieldValue file = templateFileOf(in.Mb, "TsmMbJr_in");
        const QString findSql = QStringLiteral("select mblx from dymb where mblx = ") + QuotedStr(in.MbLx)
            + QStringLiteral(" and mbm = ") + QuotedStr(in.Mbm);
        // Time and key are fixed before the write, so the values returned to the client are
        // exactly those stored in the row.
        const QDateTime now = currentSecond();
        const QString bh = NewTimeKey17();
        const WriteResult result = ExecuteWrite(con, [&](fb::Transaction& tr) {
            // Caught here rather than left to ExecuteWrite: returning false keeps EngineMessage
            // empty, so the text set here is not replaced below.
            try {
                if (hasRow(tr, findSql)) {
                    out.ReStr = QStringLiteral("存在相同名称的模板！");
                    return false;
                }
            } catch (const fb::Error&) {
                out.ReStr = QStringLiteral("查询此模板时失败！");
                return false;
            }
            // The template file goes in as a parameter, not as text inside the statement, so its
            // bytes need no quoting.
            ExecuteStatement(tr, QStringLiteral("insert into dymb(bh, xgsj, mblx, mbm, mb) values (") + QuotedStr(bh)
                                     + u',' + QuotedStr(sqlDateTime(now)) + u',' + QuotedStr(in.MbLx) + u','
                                     + QuotedStr(in.Mbm) + QStringLiteral(", ?)"),
                             {file});
            return true;
        });
        if (result.Committed) {
            out.bh = bh;
            out.xgsj = dayNumber(now);
            // An empty EngineMessage means the work refused and ReStr already says why; only an
            // engine failure gets a new text and a log entry.
            ok = true;
        } else if (!result.EngineMessage.isEmpty()) {
            out.ReStr = QueryFailedText + result.EngineMessage;
            WriteErrorLog(result.EngineMessage, LogFile(), QueryFailedCode);
        }
    }
    varOut = TsmMbJr_outToOle(out);
    return ok;
}

bool TServerMethods1::smMbXg(const Variant& varIn, Variant& varOut)
{
    TsmMbXg_in in = TsmMbXg_inFromOle(varIn);
    TsmMbXg_out out;
    bool ok = false;
    if (const DbConLease con = CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        const FieldValue file = templateFileOf(in.Mb, "TsmMbXg_in");
        const QString findSql = QStringLiteral("select mblx from dymb where bh = ") + QuotedStr(in.bh);
        const QDateTime now = currentSecond();
        const WriteResult result = ExecuteWrite(con, [&](fb::Transaction& tr) {
            try {
                // An update that matches no row succeeds without an error, so a template deleted
                // in the meantime has to be noticed by this select.
                if (!hasRow(tr, findSql)) {
                    out.ReStr = QStringLiteral("此模板不存在！");
                    return false;
                }
            } catch (const fb::Error&) {
                out.ReStr = QStringLiteral("查询此模板时失败！");
                return false;
            }
            // Only content and change time are written; type and name stay, so the check for equal
            // names in smMbJr is not needed here.
            ExecuteStatement(tr, QStringLiteral("update dymb set mb = ?, xgsj = ") + QuotedStr(sqlDateTime(now))
                                     + QStringLiteral(" where bh = ") + QuotedStr(in.bh),
                             {file});
            return true;
        });
        if (result.Committed) {
            out.xgsj = dayNumber(now);
            ok = true;
        } else if (!result.EngineMessage.isEmpty()) {
            out.ReStr = QueryFailedText + result.EngineMessage;
            WriteErrorLog(result.EngineMessage, LogFile(), QueryFailedCode);
        }
    }
    varOut = TsmMbXg_outToOle(out);
    return ok;
}

// --- binding to the transport -------------------------------------------------------------------

void BindServerMethods(rpc::Server& server, TServerMethods1& methods)
{
    using Method = Variant (*)(TServerMethods1&, const Variant&, Variant&);
    const auto bind = [&](const char* name, Method method) {
        // The handler keeps a reference to methods, so that object must outlive every call the
        // server can still deliver. The function pointer is copied, since the parameter is gone
        // once bind returns.
        server.registerMethod(QString::fromLatin1(name),
                              [&methods, method](const Variant& varIn, Variant& varOut, const rpc::CallContext&) {
                                  return method(methods, varIn, varOut);
                              });
    };
    // The two text methods answer through the return value and leave varOut alone. Methods with a
    // Boolean result use the return value for success and varOut, where they have one, for the
    // data.
    bind("EchoString", [](TServerMethods1& m, const Variant& in, Variant&) {
        return Variant::fromString(m.EchoString(RecordReader::plainText(in, "EchoString")));
    });
    bind("ReverseString", [](TServerMethods1& m, const Variant& in, Variant&) {
        return Variant::fromString(m.ReverseString(RecordReader::plainText(in, "ReverseString")));
    });
    bind("smGetZtLst", [](TServerMethods1& m, const Variant&, Variant& out) { return Variant::fromBool(m.smGetZtLst(out)); });
    bind("smGetCmd", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smGetCmd(in, out)); });
    bind("smGetYhLb", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smGetYhLb(in, out)); });
    bind("smDlYz", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smDlYz(in, out)); });
    bind("smGetSj1", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smGetSj1(in, out)); });
    bind("smGetSj2", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smGetSj2(in, out)); });
    bind("smExCmd", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smExCmd(in, out)); });
    bind("smGetNewBianHao", [](TServerMethods1& m, const Variant& in, Variant& out) {
        return Variant::fromBool(m.smGetNewBianHao(in, out));
    });
    bind("smMbXg", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smMbXg(in, out)); });
    bind("smMbJr", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smMbJr(in, out)); });
    bind("smExit", [](TServerMethods1& m, const Variant& in, Variant&) { return Variant::fromBool(m.smExit(in)); });
    bind("smDbCheck", [](TServerMethods1& m, const Variant& in, Variant& out) { return Variant::fromBool(m.smDbCheck(in, out)); });
    // The version, like the file below, is itself the return value, so there is no success flag to
    // test.
    bind("smGetV", [](TServerMethods1& m, const Variant&, Variant&) { return Variant::fromInt64(m.smGetV()); });
    bind("smGetFileStream", [](TServerMethods1& m, const Variant&, Variant&) { return Variant::fromBytes(m.smGetFileStream()); });
    BindDocumentMethods(server, methods);  // smDjbcA, smDjbcU, smDjSh, smDjSc
}
