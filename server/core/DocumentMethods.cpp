/*
 * Turns each document request into one write under a lock. Each method unpacks its record, passes
 * the rights gate for a leased connection, takes a lock for the account set, does its database
 * work, frees the lock, and then relays the notice of a committed change. Saving and deleting run
 * a callback inside ExecuteWrite: returning false refuses the write with the answer text already
 * set, while an engine failure comes back in WriteResult. Approval goes to RunApproval instead,
 * which handles its own transactions. The answer record is packed on success and refusal alike, so
 * the client gets the text either way.
 */
#include "server/core/DocumentMethods.h"

#include "common/ErrorLog.h"
#include "common/RecordReader.h"
#include "common/SCCanSuLei.h"
#include "common/TimeKeys.h"
#include "platform/dataset/ValueText.h"
#include "platform/fb/Statement.h"
#include "platform/rpc/Server.h"
#include "server/core/DocumentNames.h"
#include "server/core/Numbering.h"
#include "server/core/ServerLog.h"

#include <QDate>

#include <memory>
#include <optional>

namespace {

constexpr qint64 StatementFailedCode = 201102131138;
constexpr qint64 RelayFailedCode = 201102131429;
constexpr qint64 StateQueryFailedCode = 201102131527;
// Approval logs its failed state updates under this same number (StateUpdateLogCode in the posting
// code), so the logged text, not the number, tells a failed delete from a failed approval.
constexpr qint64 DeleteFailedCode = 201102151218;

const QString MissingDocument = QStringLiteral("此单据不存在！");
const QString StateQueryFailed = QStringLiteral("在查询这张单据时失败！");

// Unpacks the request's statement list in order. The save methods call it before the rights check,
// so a malformed record throws while no connection is leased and no lock is held. An empty array
// gives an empty list.
QStringList statementTexts(const Variant& list, const char* record)
{
    if (!list.isArray())
        throw RecordError(QStringLiteral("记录 %1 格式错误：ExeSql 应为数组").arg(QLatin1String(record)).toStdString());
    QStringList texts;
    for (qsizetype i = 0; i < list.size(); ++i)
        texts << list.at(i).toString();
    return texts;
}

// A number goes where the client wrote its placeholder, inside a quoted literal.
QString literalText(const QString& text)
{
    // Doubling keeps the quote inside the client's literal: a number A'1 is written as A''1, which
    // SQL reads back as A'1. Undoubled, it would end the literal early.
    return QString(text).replace(u'\'', QStringLiteral("''"));
}

// What a document's approval state read in a write's transaction came to.
struct DocumentState {
    bool found = false;
    bool approved = false;
};

// "select yx, ysh from <relation> where lsh = ...": nothing when the query fails (logged).
std::optional<DocumentState> readState(fb::Transaction& tr, const QString& relation, const QString& lsh,
                                       const QString& logFile)
{
    const QString sql = QStringLiteral("select yx, ysh from ") + relation + QStringLiteral(" where lsh = ?");
    try {
        fb::Statement st = tr.prepare(sql);
        st.bind(0, lsh);
        fb::ResultSet rs = st.openCursor();
        int rows = 0;
        FieldValue ysh;
        // Two rows are enough to know that the serial is not unique, so reading stops there. Zero
        // rows or two both come back as found == false; exactly one counts as the document.
        while (rows < 2 && rs.next()) {
            ++rows;
            ysh = rs.value(1);
        }
        rs.close();
        // A NULL ysh holds no int64_t, so get_if gives a null pointer and the document counts as
        // not approved.
        const auto* value = std::get_if<int64_t>(&ysh);
        return DocumentState{rows == 1, rows == 1 && value && *value == 1};
    } catch (const fb::Error& e) {
        WriteErrorLog(EngineMessage(e) + QStringLiteral(" sql:") + sql + QStringLiteral(" [") + lsh + u']', logFile,
                      StateQueryFailedCode);
        // An empty optional keeps a failed query apart from a missing document. smDjSc depends on
        // this: a missing document counts as deleted, a failed query must not.
        return std::nullopt;
    }
}

// The settlements whose lines name a document of `table`: their kind ("收款单", "付款单") and
// numbers. Only sales and purchase headers are settled.
struct Holders {
    QString kind;
    QStringList numbers;
};
std::optional<Holders> settlementsNaming(fb::Transaction& tr, const QString& table, const QString& lsh,
                                         const QString& logFile)
{
    struct Settled {
        const char* table;
        const char* lines;
        const char* header;
        const char* column;
        const char* kind;
    };
    // Adding a settled table means adding a row here; the names go into the SQL text below, so
    // they come from this fixed list and not from the request.
    static const Settled settled[] = {
        {"xsdzb", "skdcb", "skdzb", "xsdlsh", "收款单"},
        {"cgdzb", "fkdcb", "fkdzb", "cgdlsh", "付款单"},
    };
    for (const Settled& s : settled) {
        // The request's table name arrives in the letter case the client used, since
        // IsDocumentTable accepts XSDZB as well as xsdzb. An exact comparison would miss the
        // former and let a settled document be deleted.
        if (table.compare(QLatin1String(s.table), Qt::CaseInsensitive) != 0)
            continue;
        // One settlement can name the document on several lines; distinct lists its number once.
        // Three lines spread over two settlements with different numbers give two entries.
        const QString sql = QStringLiteral("select distinct z.djbh from %1 c join %2 z on z.lsh = c.lsh where c.%3 = ? "
                                           "order by z.djbh")
                                .arg(QLatin1String(s.lines), QLatin1String(s.header), QLatin1String(s.column));
        // The kind is Chinese text and needs UTF-8 decoding, unlike the ASCII relation names
        // above, for which QLatin1String is enough.
        Holders holders{QString::fromUtf8(s.kind), {}};
        try {
            fb::Statement st = tr.prepare(sql);
            st.bind(0, lsh);
            fb::ResultSet rs = st.openCursor();
            while (rs.next())
                holders.numbers << ds::plainText(rs.value(0));
            rs.close();
        } catch (const fb::Error& e) {
            WriteErrorLog(EngineMessage(e) + QStringLiteral(" sql:") + sql + QStringLiteral(" [") + lsh + u']', logFile,
                          StateQueryFailedCode);
            return std::nullopt;
        }
        return holders;
    }
    // Tables without a row above cannot be held by a settlement; the empty number list lets the
    // delete go on.
    return Holders{};
}

// The failed statement carries the client's data, so the text goes through MaskSecrets before it
// is written to the log.
void logStatementFailure(const WriteResult& result, const QString& logFile)
{
    WriteErrorLog(MaskSecrets(result.EngineMessage + QStringLiteral(" sql: ") + result.Statement), logFile,
                  StatementFailedCode);
}

} // namespace

void TDocumentMethods::relay(const QString& callerId, TCommandInfo& cmd, const DbConLease& con, const Variant& openSql,
                             QString& reStr)
{
    // The write is already committed here, so an exception must not turn the answer into a
    // failure: the client might then save the same document again. The callers still return true,
    // and the text only warns.
    try {
        m_methods.BroadcastCmd(callerId, cmd, con.db(), con.DbDir(), openSql);
    } catch (const std::exception& e) {
        WriteErrorLog(EngineMessage(e), m_methods.LogFile(), RelayFailedCode);
        reStr = QStringLiteral("数据已正常写入，但在执行数据同步时失败，并不影响正常使用！");
    }
}

bool TDocumentMethods::smDjbcA(const Variant& varIn, Variant& varOut)
{
    TsmDjbcA_in in = TsmDjbcA_inFromOle(varIn);
    TsmDjbcA_out out = TsmDjbcA_outFromOle(varOut);
    const QStringList statements = statementTexts(in.ExeSql, "TsmDjbcA_in");
    out.ReStr.clear();
    bool ok = false;
    if (const DbConLease con = m_methods.CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        // One serial serves the whole call: it goes into the statements, into the follow-up
        // selects and back to the client in out.Lsh, so all three name the same document.
        const QString lsh = NewTimeKey17();
        // Without this lock two saves in one account set could read the same last number and both
        // use it. It is taken before the write begins, so a waiting save computes its number after
        // this one has ended.
        std::unique_lock numbering = m_methods.NumberingLock().Lock(in.DbDir);
        const WriteResult result = m_methods.ExecuteWrite(con, [&](fb::Transaction& tr) {
            TBianHaoGuiZeInfo rule;
            if (!ReadNumberRule(tr, in.StName, rule, m_methods.LogFile())) {
                out.ReStr = QStringLiteral("取得编号规则失败！");
                return false;
            }
            const QString number = MakeNewNumber(tr, rule, in.StName, QDate::currentDate(), m_methods.LogFile());
            if (number.isEmpty()) {
                out.ReStr = QStringLiteral("取得新编号失败！");
                return false;
            }
            for (const QString& statement : statements) {
                QString sql = statement.trimmed();
                sql.replace(QLatin1String(NumberPlaceholder), literalText(number));
                sql.replace(QLatin1String(SerialPlaceholder), lsh);
                TServerMethods1::ExecuteStatement(tr, sql);
            }
            return true;
        });
        // Freed before the relay, so a slow broadcast does not hold up the next save. If something
        // throws earlier, the unique_lock's destructor frees it.
        numbering.unlock();
        if (result.Committed) {
            // The follow-up selects were written before the serial existed, so they carry the
            // placeholder too. Only string elements are changed; other elements, and an OpenSql
            // that is not an array, go out as they came.
            Variant openSql = in.OpenSql;
            if (openSql.isArray()) {
                for (qsizetype i = 0; i < openSql.size(); ++i) {
                    if (openSql.at(i).type() == Variant::Type::String)
                        openSql[i] = Variant::fromString(
                            openSql.at(i).toString().replace(QLatin1String(SerialPlaceholder), lsh));
                }
            }
            relay(in.ID, out.Cmd, con, openSql, out.ReStr);
            out.Lsh = lsh;
            ok = true;
        } else if (!result.EngineMessage.isEmpty()) {
            logStatementFailure(result, m_methods.LogFile());
            out.ReStr = result.EngineMessage;
        }
    }
    varOut = TsmDjbcA_outToOle(out);
    return ok;
}

bool TDocumentMethods::smDjbcU(const Variant& varIn, Variant& varOut)
{
    TsmDjbcU_in in = TsmDjbcU_inFromOle(varIn);
    TsmDjbcU_out out = TsmDjbcU_outFromOle(varOut);
    const QStringList statements = statementTexts(in.ExeSql, "TsmDjbcU_in");
    out.ReStr.clear();
    bool ok = false;
    if (const DbConLease con = m_methods.CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        std::unique_lock document = m_locks.Lock(in.DbDir);
        const WriteResult result = m_methods.ExecuteWrite(con, [&](fb::Transaction& tr) {
            // The view name goes into the statement as a relation name: only a document's.
            if (!IsDocumentHeaderView(in.StName)) {
                out.ReStr = MissingDocument;
                return false;
            }
            const std::optional<DocumentState> state = readState(tr, in.StName, in.Lsh, m_methods.LogFile());
            // The state is read in the same transaction and under the same lock as the statements,
            // so an approval through smDjSh cannot slip in between this check and the commit.
            if (!state || !state->found || state->approved) {
                out.ReStr = !state ? StateQueryFailed
                    : !state->found ? MissingDocument
                                    : QStringLiteral("此单据已审核，如需修改请先反审本单！");
                return false;
            }
            for (const QString& statement : statements)
                TServerMethods1::ExecuteStatement(tr, statement.trimmed());
            return true;
        });
        document.unlock();
        if (result.Committed) {
            relay(in.ID, out.Cmd, con, in.OpenSql, out.ReStr);
            ok = true;
        } else if (!result.EngineMessage.isEmpty()) {
            logStatementFailure(result, m_methods.LogFile());
            out.ReStr = result.EngineMessage;
        }
    }
    varOut = TsmDjbcU_outToOle(out);
    return ok;
}

bool TDocumentMethods::smDjSh(const Variant& varIn, Variant& varOut)
{
    TsmDjSh_in in = TsmDjSh_inFromOle(varIn);
    TsmDjSh_out out = TsmDjSh_outFromOle(varOut);
    out.ReStr.clear();
    bool ok = false;
    if (const DbConLease con = m_methods.CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        std::unique_lock document = m_locks.Lock(in.DbDir);
        // RunApproval gets the database, not a transaction, because it may need several: a
        // conflict makes it start again with a new one. The lock stays held across all attempts.
        const PostingResult result =
            RunApproval(con.db(), {in.Tbname, in.Lsh, in.IsSenHe, in.User.ID}, m_methods.LogFile());
        document.unlock();
        if (result.ok) {
            relay(in.ID, out.Cmd, con, in.OpenSql, out.ReStr);
            ok = true;
        } else {
            out.ReStr = result.message;
        }
    }
    varOut = TsmDjSh_outToOle(out);
    return ok;
}

bool TDocumentMethods::smDjSc(const Variant& varIn, Variant& varOut)
{
    TsmDjSc_in in = TsmDjSc_inFromOle(varIn);
    TsmDjSc_out out = TsmDjSc_outFromOle(varOut);
    out.ReStr.clear();
    bool ok = false;
    if (const DbConLease con = m_methods.CheckUserRight(in.DbDir, in.NeedQx, in.User, out.ReStr)) {
        std::unique_lock document = m_locks.Lock(in.DbDir);
        const WriteResult result = m_methods.ExecuteWrite(con, [&](fb::Transaction& tr) {
            // The table name goes into the statements as a relation name: only a document's.
            if (!IsDocumentTable(in.Tbname)) {
                out.ReStr = MissingDocument;
                return false;
            }
            const std::optional<DocumentState> state = readState(tr, in.Tbname, in.Lsh, m_methods.LogFile());
            if (!state) {
                out.ReStr = StateQueryFailed;
                return false;
            }
            // Returning true commits an empty write, so deleting twice succeeds both times and the
            // notice goes out again.
            if (!state->found)
                return true;  // already gone: nothing to delete
            if (state->approved) {
                out.ReStr = QStringLiteral("此单据已审核，如需删除请先反审本单！");
                return false;
            }
            // A settlement that names the document holds it; the user is told which.
            const std::optional<Holders> holders = settlementsNaming(tr, in.Tbname, in.Lsh, m_methods.LogFile());
            if (!holders) {
                out.ReStr = StateQueryFailed;
                return false;
            }
            if (!holders->numbers.isEmpty()) {
                // The kind fills both places marked %1 and the numbers fill %2, so two receipts
                // read as 收款单 A、B followed by a request to remove the document from that 收款单.
                out.ReStr = QStringLiteral("此单据已被%1 %2 引用，不能删除！如需删除，请先从该%1中删除本单据。")
                                .arg(holders->kind, holders->numbers.join(QStringLiteral("、")));
                return false;
            }
            const QString sql = QStringLiteral("delete from ") + in.Tbname + QStringLiteral(" where lsh = ?");
            try {
                tr.execute(sql, {in.Lsh});
            } catch (const fb::Error& e) {
                WriteErrorLog(EngineMessage(e) + QStringLiteral(" sql: ") + sql + QStringLiteral(" [") + in.Lsh + u']',
                              m_methods.LogFile(), DeleteFailedCode);
                out.ReStr = QStringLiteral("数据库操作失败！");
                return false;
            }
            return true;
        });
        document.unlock();
        if (result.Committed) {
            // The client's notice goes out as it was built: no follow-up selects.
            relay(in.ID, out.Cmd, con, Variant(), out.ReStr);
            ok = true;
        } else if (!result.EngineMessage.isEmpty()) {
            WriteErrorLog(result.EngineMessage, m_methods.LogFile(), DeleteFailedCode);
            out.ReStr = QStringLiteral("数据库操作失败！");
        }
    }
    varOut = TsmDjSc_outToOle(out);
    return ok;
}

void BindDocumentMethods(rpc::Server& server, TServerMethods1& methods)
{
    // The four handlers share this one object and with it one set of document locks. An object per
    // handler would give each its own locks, and a delete could then run beside an approval. The
    // object keeps a reference to methods, which must outlive the registration.
    const auto documents = std::make_shared<TDocumentMethods>(methods);
    using Method = bool (TDocumentMethods::*)(const Variant&, Variant&);
    const auto bind = [&](const char* name, Method method) {
        server.registerMethod(QString::fromLatin1(name),
                              [documents, method](const Variant& varIn, Variant& varOut, const rpc::CallContext&) {
                                  return Variant::fromBool(((*documents).*method)(varIn, varOut));
                              });
    };
    bind("smDjbcA", &TDocumentMethods::smDjbcA);
    bind("smDjbcU", &TDocumentMethods::smDjbcU);
    bind("smDjSh", &TDocumentMethods::smDjSh);
    bind("smDjSc", &TDocumentMethods::smDjSc);
}
