/*
 * Approves or un-approves a document and carries its effect into partner balances, stock and
 * settled amounts. RunApproval opens a transaction and calls SetApprovalState, which changes the
 * flag and then picks the posting by looking the table up in three rule lists. The postings run
 * their SQL through Steps, where a refusal or an engine error becomes a thrown Stop;
 * SetApprovalState turns it into a PostingResult. RunApproval commits or rolls back and repeats
 * the whole attempt after an update conflict. Un-approval takes the same path with the signs
 * reversed, so both directions must stay mirror images.
 */
#include "server/core/DocumentPosting.h"

#include "common/ErrorLog.h"
#include "platform/dataset/ValueText.h"
#include "platform/fb/Statement.h"
#include "server/core/DocumentNames.h"
#include "server/core/ServerLog.h"

#include <QStringList>

#include <ibase.h>

#include <vector>

namespace {

using Row = std::vector<FieldValue>;
using Params = std::vector<FieldValue>;

// ---- what each header table posts ----

// Sales-side (xsdzb) and purchase-side (cgdzb) documents: a partner balance per document and,
// for the goods kinds, one stock movement per line.
struct TradeRules {
    QString table;
    QString lineTable;
    QString balanceColumn;     // ysye or yfye
    int returnKind;            // its document amount lowers the balance
    int stockOutKind;          // goods kind whose lines leave stock
    int stockInKind;           // goods kind whose lines enter stock; other kinds carry no goods
    QString settlementLines;   // the settlement lines that may name a document of this table
    QString settlementColumn;
    QString settledRefusal;
    QString settledQueryFailed;
    QString balanceFailed;
    qint64 headerLogCode;
    qint64 linesLogCode;
};

// Other stock-out, stock-in, stock count and assembly: stock movements only.
struct WarehouseRules {
    QString table;
    QString lineTable;
    QString quantityColumn;
    int movementKind;          // djlx written into the movement log
    int sign;                  // +1 into stock, -1 out; 0: by the line's lx (1 in, 2 out)
    qint64 headerLogCode;
    qint64 linesLogCode;
};

// Receipts (skdzb) and payments (fkdzb): settled amounts of trade documents and the partner's
// balance.
struct SettlementRules {
    QString table;
    QString lineTable;
    QString documentColumn;    // xsdlsh / cgdlsh
    QString amountColumn;      // skje / fkje
    QString settledTable;      // xsdzb / cgdzb
    QString balanceColumn;
    int returnKind;
    QString headerQueryFailed;
    QString linesQueryFailed;
    QString documentQueryFailed;
    QString otherPartner;      // after the document number
    QString exceedsOpen;       // after the document number
    QString balanceFailed;
    qint64 headerLogCode;
    qint64 linesLogCode;
    qint64 settledUpdateLogCode;
};

// The rows are filled by position, so their order must follow the struct. With 5, 4, 5 for xsdzb,
// kind 5 lowers ysye and brings goods in, while kind 4 raises ysye and sends goods out. With 2, 2,
// 1 for cgdzb, kind 2 lowers yfye and sends goods out, and kind 1 does the reverse.
const std::vector<TradeRules>& tradeRules()
{
    static const std::vector<TradeRules> rules = {
        {QStringLiteral("xsdzb"), QStringLiteral("xsdcb"), QStringLiteral("ysye"), 5, 4, 5,
         QStringLiteral("skdcb"), QStringLiteral("xsdlsh"), QStringLiteral("已有收款记录，此单不能反审！"),
         QStringLiteral("查询相关收款单时失败！"), QStringLiteral("更改相关往来单位应收款时失败！"),
         201105151458, 201105131428},
        {QStringLiteral("cgdzb"), QStringLiteral("cgdcb"), QStringLiteral("yfye"), 2, 2, 1,
         QStringLiteral("fkdcb"), QStringLiteral("cgdlsh"), QStringLiteral("已有付款记录，此单不能反审！"),
         QStringLiteral("查询相关付款单时失败！"), QStringLiteral("更改相关往来单位应付款时失败！"),
         201105151459, 201105151502},
    };
    return rules;
}

// For ckpddzb the quantity column sysl carries its own sign: with +1, a line of -2 lowers stock by
// 2 on approval. For spczdzb the 0 leaves the direction to each line.
const std::vector<WarehouseRules>& warehouseRules()
{
    static const std::vector<WarehouseRules> rules = {
        {QStringLiteral("spckdzb"), QStringLiteral("spckdcb"), QStringLiteral("sl"), 8, -1, 201105170920, 201105170921},
        {QStringLiteral("sprkdzb"), QStringLiteral("sprkdcb"), QStringLiteral("sl"), 7, +1, 201105171542, 201105171543},
        {QStringLiteral("ckpddzb"), QStringLiteral("ckpddcb"), QStringLiteral("sysl"), 9, +1, 201105171715, 201105171716},
        {QStringLiteral("spczdzb"), QStringLiteral("spczdcb"), QStringLiteral("sl"), 10, 0, 201105181058, 201105181057},
    };
    return rules;
}

const std::vector<SettlementRules>& settlementRules()
{
    static const std::vector<SettlementRules> rules = {
        {QStringLiteral("skdzb"), QStringLiteral("skdcb"), QStringLiteral("xsdlsh"), QStringLiteral("skje"),
         QStringLiteral("xsdzb"), QStringLiteral("ysye"), 5, QStringLiteral("查询这张单据时失败！1"),
         QStringLiteral("查询这张单据时失败！2"), QStringLiteral("在查询相关销售/退货单情况时失败！"),
         QStringLiteral(" 不属于当前收款单的往来单位！"), QStringLiteral(" 收款金额应该小于应收余额！"),
         QStringLiteral("在更改往来单位应收款时失败！"), 201105161611, 201105161612, 201104250905},
        {QStringLiteral("fkdzb"), QStringLiteral("fkdcb"), QStringLiteral("cgdlsh"), QStringLiteral("fkje"),
         QStringLiteral("cgdzb"), QStringLiteral("yfye"), 2, QStringLiteral("查询这张单据时失败！1"),
         QStringLiteral("查询这张单据时失败！2"), QStringLiteral("在查询相关采购/退货单情况时失败！"),
         QStringLiteral(" 不属于当前付款单的往来单位！"), QStringLiteral(" 付款金额应该小于应付余额！"),
         QStringLiteral("在更改往来单位应付款时失败！"), 201105161609, 201105161610, 201105161607},
    };
    return rules;
}

// The comparison is exact, so the name must already be lower case, as SetApprovalState makes it.
// The pointer refers into a function-local static list and stays valid.
template <typename Rules>
const Rules* findRules(const std::vector<Rules>& all, const QString& table)
{
    for (const Rules& rules : all) {
        if (rules.table == table)
            return &rules;
    }
    return nullptr;
}

// ---- texts and log numbers shared by all tables ----

const QString MissingDocument = QStringLiteral("此单据不存在！");
const QString HeaderQueryFailed = QStringLiteral("查询这张单据时失败！");
const QString LinesQueryFailed = QStringLiteral("查询本单据明细时失败！");
const QString StockFailed = QStringLiteral("在更改库存变动时失败！");

constexpr qint64 StateQueryLogCode = 201102131527;
constexpr qint64 StateUpdateLogCode = 201102151218;
constexpr qint64 SettlementLineCountLogCode = 201102222157;
constexpr qint64 PartnerLogCode = 201104111456;
constexpr qint64 StockLogCode = 201105131409;
constexpr qint64 MovementLogCode = 201105221824;
constexpr qint64 SettledQueryLogCode = 201104250931;

// ---- values read from rows ----

QString textOf(const FieldValue& v) { return ds::plainText(v); }

// A key column as a parameter: NULL when it is empty.
FieldValue keyOf(const FieldValue& v)
{
    const QString text = textOf(v);
    return text.isEmpty() ? FieldValue(FieldNull{}) : FieldValue(text);
}

// NULL and types other than money or integer count as zero, so a line without a quantity posts a
// movement of zero instead of failing.
Currency moneyOf(const FieldValue& v)
{
    if (const auto* c = std::get_if<Currency>(&v))
        return *c;
    if (const auto* i = std::get_if<int64_t>(&v))
        return Currency::fromInt(*i);
    return {};
}

// A money value loses its fraction, so 2.5 gives 2. NULL gives 0, which makes an empty ysh read as
// not approved and an empty lx as no direction.
int64_t intOf(const FieldValue& v)
{
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (const auto* c = std::get_if<Currency>(&v))
        return c->raw() / Currency::Factor;
    return 0;
}

// NULL is written as the word null, so the log tells it from an empty string: a value 5 and a NULL
// give [5, null].
QString paramsText(const Params& params)
{
    QStringList parts;
    for (const FieldValue& v : params)
        parts.append(isNull(v) ? QStringLiteral("null") : textOf(v));
    return QStringLiteral(" [") + parts.join(QStringLiteral(", ")) + u']';
}

// ---- running the steps ----

// Ends a posting: a refusal, or a failure with the engine's reason.
struct Stop {
    QString message;
    // Set when the engine reported an update conflict; RunApproval tries again only then. A
    // refusal leaves it false, since the same data would be refused again.
    bool conflict = false;
};

// The statements of one posting in the caller's transaction. A failing statement is logged
// under its site's number with its text and values, and stops the posting with the site's text.
class Steps {
public:
    // Keeps only a reference, so the transaction must outlive this object. Steps neither commits
    // nor rolls back.
    Steps(fb::Transaction& tr, const QString& logFile) : m_tr(tr), m_logFile(logFile) {}

    std::vector<Row> query(const QString& sql, const Params& params, const QString& failure, qint64 logCode)
    {
        std::vector<Row> rows;
        guarded(sql, params, failure, logCode, [&] {
            fb::Statement st = m_tr.prepare(sql);
            st.bindAll(params);
            // All rows are fetched before returning, so the postings can run updates while they
            // walk the lines, with no cursor left open on those tables.
            rows = st.openCursor().remainingRows();
        });
        return rows;
    }

    void execute(const QString& sql, const Params& params, const QString& failure, qint64 logCode)
    {
        guarded(sql, params, failure, logCode, [&] { m_tr.execute(sql, params); });
    }

    [[noreturn]] static void refuse(const QString& message) { throw Stop{message}; }

private:
    // Only engine errors become a Stop; other exceptions pass through untouched. Changes made by
    // earlier statements remain in the transaction until the caller rolls it back.
    template <typename F>
    void guarded(const QString& sql, const Params& params, const QString& failure, qint64 logCode, F&& work)
    {
        try {
            work();
        } catch (const fb::Error& e) {
            WriteErrorLog(EngineMessage(e) + QStringLiteral(" sql: ") + sql + paramsText(params), m_logFile, logCode);
            throw Stop{failure, IsUpdateConflict(e)};
        }
    }

    fb::Transaction& m_tr;
    QString m_logFile;
};

// ---- the postings ----

void changeBalance(Steps& steps, const QString& column, Currency delta, const FieldValue& partner,
                   const QString& failure)
{
    // One statement serves both columns, and the one not meant gets zero: a delta of 100 for ysye
    // adds 100 there and 0 to yfye. An empty partner becomes NULL, which matches no id, so no
    // balance changes.
    const bool receivable = column == QLatin1String("ysye");
    steps.execute(QStringLiteral("update wldwzl set ysye = ysye + ?, yfye = yfye + ? where id = ?"),
                  {receivable ? delta : Currency(), receivable ? Currency() : delta, keyOf(partner)}, failure,
                  PartnerLogCode);
}

// One goods line's movement as approval writes it into the log.
struct Movement {
    FieldValue spid;
    QString lsh;
    FieldValue djbh;
    FieldValue ywrq;
    int djlx = 0;
    Currency bds;   // signed change of stock on approval
    Currency dj;
    FieldValue jsrid;
    FieldValue wldwid;
};

// Applies one line's movement or takes it back. With bds -3, approval adds -3 to kcs and logs the
// row; un-approval adds 3 and removes the log row. Callers pass the same bds in both directions
// and must not reverse it themselves.
void postStock(Steps& steps, const Movement& m, bool approve)
{
    steps.execute(QStringLiteral("update spzl set kcs = kcs + ? where id = ?"),
                  {approve ? m.bds : -m.bds, textOf(m.spid)}, StockFailed, StockLogCode);
    if (approve) {
        steps.execute(QStringLiteral("insert into SPCRKJL(spid, djlsh, djbh, ywrq, djlx, bds, dj, je, jsrid, wldwid)"
                                     " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {textOf(m.spid), m.lsh, m.djbh, m.ywrq, int64_t(m.djlx), m.bds, m.dj, m.bds * m.dj,
                       keyOf(m.jsrid), keyOf(m.wldwid)},
                      StockFailed, MovementLogCode);
    } else {
        // This removes the document's log rows for the goods as a whole, not one per line. If two
        // lines carry the same goods, the first call deletes both rows and the second finds none,
        // while stock is still put back line by line.
        steps.execute(QStringLiteral("delete from spcrkjl where djlsh = ? and spid = ? and djlx = ?"),
                      {m.lsh, textOf(m.spid), int64_t(m.djlx)}, StockFailed, MovementLogCode);
    }
}

void postTrade(Steps& steps, const TradeRules& rules, const QString& lsh, bool approve)
{
    const std::vector<Row> headers = steps.query(
        QStringLiteral("select djbh, djlx, wldwid, djje, ywrq, jsrid from ") + rules.table + QStringLiteral(" where lsh = ?"),
        {lsh}, HeaderQueryFailed, rules.headerLogCode);
    if (headers.size() != 1)
        Steps::refuse(MissingDocument);
    const Row& h = headers.front();
    const int djlx = int(intOf(h[1]));

    // A document named by a settlement line must stay approved, because postSettlement works only
    // on approved documents. The test is whether such a line exists, so a settlement that is not
    // itself approved blocks too.
    if (!approve) {
        const std::vector<Row> settled = steps.query(
            QStringLiteral("select xh from ") + rules.settlementLines + QStringLiteral(" where ") + rules.settlementColumn
                + QStringLiteral(" = ?"),
            {lsh}, rules.settledQueryFailed, SettlementLineCountLogCode);
        if (!settled.empty())
            Steps::refuse(rules.settledRefusal);
    }

    const Currency amount = moneyOf(h[3]);
    // For an xsdzb document of kind 5 with djje 100 the delta is -100: approval lowers ysye by 100
    // and un-approval raises it by 100 again.
    const Currency balanceDelta = djlx == rules.returnKind ? -amount : amount;
    changeBalance(steps, rules.balanceColumn, approve ? balanceDelta : -balanceDelta, h[2], rules.balanceFailed);

    // Other income and other expense carry no goods: they post their balance only.
    if (djlx != rules.stockOutKind && djlx != rules.stockInKind)
        return;
    const std::vector<Row> lines = steps.query(
        QStringLiteral("select spid, sl, dj from ") + rules.lineTable + QStringLiteral(" where lsh = ? order by xh"),
        {lsh}, LinesQueryFailed, rules.linesLogCode);
    for (const Row& line : lines) {
        const Currency quantity = moneyOf(line[1]);
        // The movement is filled by position: h[4] is the business date, h[5] jsrid and h[2] the
        // partner. A quantity of 3 becomes -3 for the stock-out kind and 3 for the stock-in kind.
        postStock(steps,
                  {line[0], lsh, h[0], h[4], djlx, djlx == rules.stockOutKind ? -quantity : quantity, moneyOf(line[2]),
                   h[5], h[2]},
                  approve);
    }
}

void postWarehouse(Steps& steps, const WarehouseRules& rules, const QString& lsh, bool approve)
{
    const std::vector<Row> headers = steps.query(
        QStringLiteral("select djbh, ywrq, jsrid from ") + rules.table + QStringLiteral(" where lsh = ?"), {lsh},
        HeaderQueryFailed, rules.headerLogCode);
    if (headers.size() != 1)
        Steps::refuse(MissingDocument);
    const Row& h = headers.front();

    // The direction column lx is selected only for the table that needs it; for the others line[2]
    // does not exist and must not be read.
    const bool byDirection = rules.sign == 0;
    const std::vector<Row> lines = steps.query(
        QStringLiteral("select spid, ") + rules.quantityColumn + (byDirection ? QStringLiteral(", lx") : QString())
            + QStringLiteral(" from ") + rules.lineTable + QStringLiteral(" where lsh = ? order by xh"),
        {lsh}, LinesQueryFailed, rules.linesLogCode);
    for (const Row& line : lines) {
        int sign = rules.sign;
        if (byDirection) {
            const int64_t lx = intOf(line[2]);
            if (lx != 1 && lx != 2)
                continue;  // neither grid of the assembly: moves nothing
            sign = lx == 1 ? +1 : -1;
        }
        const Currency quantity = moneyOf(line[1]);
        // These documents post no price or partner, so the logged dj and je are zero and wldwid is
        // NULL. The kind comes from the rules, because the header query reads none.
        postStock(steps, {line[0], lsh, h[0], h[1], rules.movementKind, sign > 0 ? quantity : -quantity, Currency(),
                          h[2], FieldNull{}},
                  approve);
    }
}

void postSettlement(Steps& steps, const SettlementRules& rules, const QString& lsh, bool approve)
{
    const std::vector<Row> headers = steps.query(
        QStringLiteral("select wldwid, dzje from ") + rules.table + QStringLiteral(" where lsh = ?"), {lsh},
        rules.headerQueryFailed, rules.headerLogCode);
    if (headers.size() != 1)
        Steps::refuse(MissingDocument);
    const QString partner = textOf(headers.front()[0]);

    const std::vector<Row> lines = steps.query(
        QStringLiteral("select ") + rules.documentColumn + QStringLiteral(", ") + rules.amountColumn + QStringLiteral(" from ")
            + rules.lineTable + QStringLiteral(" where lsh = ? order by xh"),
        {lsh}, rules.linesQueryFailed, rules.linesLogCode);
    if (lines.empty())
        Steps::refuse(QStringLiteral("此单据没有详单！"));

    // Each line reads its document anew, after the updates of the lines before it. With djje 100
    // and yjje 0, a first line of 60 leaves 40 open, so a second line of 50 for the same document
    // is refused. Reading all documents up front would let both pass.
    for (const Row& line : lines) {
        const QString documentLsh = textOf(line[0]);
        const Currency amount = moneyOf(line[1]);
        const std::vector<Row> documents = steps.query(
            QStringLiteral("select djbh, wldwid, djje, yjje, ysh, djlx from ") + rules.settledTable
                + QStringLiteral(" where lsh = ?"),
            {documentLsh}, rules.documentQueryFailed, SettledQueryLogCode);
        // A settled document that is gone cannot take the amount back or give it.
        if (documents.size() != 1)
            Steps::refuse(QStringLiteral("单据：“") + documentLsh + QStringLiteral("”已不存在！"));
        const Row& d = documents.front();
        const QString djbh = textOf(d[0]);
        // This check and the partner check below apply in both directions; the limits on the open
        // amount apply to approval only.
        if (intOf(d[4]) != 1)
            Steps::refuse(QStringLiteral("单据：“") + djbh + QStringLiteral("”尚未审核！"));
        if (textOf(d[1]) != partner)
            Steps::refuse(QStringLiteral("单据：") + djbh + rules.otherPartner);

        const bool isReturn = intOf(d[5]) == rules.returnKind;
        if (approve) {
            // What is still unsettled. On a return the line amount is negative, so its sign is
            // turned before comparing: djje 100 with yjje 30 leaves 70, which allows -70 and
            // refuses -80.
            const Currency open = moneyOf(d[2]) - moneyOf(d[3]);
            if (!isReturn && amount > open)
                Steps::refuse(QStringLiteral("单据：") + djbh + rules.exceedsOpen);
            if (isReturn && -amount > open)
                Steps::refuse(QStringLiteral("单据：") + djbh + QStringLiteral(" 退款金额应该小于应退余额！"));
        }
        // yjje grows by the size of the settlement for returns as well: a line of -40 on a return
        // adds 40 on approval and takes 40 off on un-approval.
        const Currency settled = isReturn ? -amount : amount;
        steps.execute(QStringLiteral("update ") + rules.settledTable + QStringLiteral(" set yjje = yjje + ? where lsh = ?"),
                      {approve ? settled : -settled, documentLsh}, QStringLiteral("在更改业务单据已结账款时失败！"),
                      rules.settledUpdateLogCode);
    }

    // The balance moves by the header's dzje, not by a sum of the lines. Approval lowers it, the
    // opposite of what approving an ordinary trade document does: dzje 60 takes 60 off ysye or
    // yfye.
    const Currency writtenOff = moneyOf(headers.front()[1]);
    changeBalance(steps, rules.balanceColumn, approve ? -writtenOff : writtenOff, headers.front()[0],
                  rules.balanceFailed);
}

// The three lists together cover the eight tables that IsDocumentTable accepts. A table added
// there without rules here would have its flag changed and nothing posted.
void postDocument(Steps& steps, const QString& table, const QString& lsh, bool approve)
{
    if (const TradeRules* rules = findRules(tradeRules(), table))
        postTrade(steps, *rules, lsh, approve);
    else if (const WarehouseRules* rules = findRules(warehouseRules(), table))
        postWarehouse(steps, *rules, lsh, approve);
    else if (const SettlementRules* rules = findRules(settlementRules(), table))
        postSettlement(steps, *rules, lsh, approve);
}

PostingResult stopped(const Stop& stop)
{
    PostingResult result;
    result.ok = false;
    result.conflict = stop.conflict;
    result.message = stop.message;
    return result;
}

} // namespace

bool IsUpdateConflict(const fb::Error& error)
{
    // These codes mean that another transaction got in the way, so the same work may succeed in a
    // new one. Other errors would most likely repeat.
    switch (error.gdsCode()) {
    case isc_deadlock:
    case isc_update_conflict:
    case isc_lock_conflict:
    case isc_concurrent_transaction:
        return true;
    default:
        return false;
    }
}

// Works inside the caller's transaction and does not end it. When the result is not ok, the flag
// and some postings may already be written, so the caller must roll back.
PostingResult SetApprovalState(fb::Transaction& tr, const ApprovalRequest& request, const QString& logFile)
{
    // The rule lists are compared exactly, while the name check ignores case; without lowering,
    // XSDZB would pass the check and then post nothing.
    const QString table = request.tbname.toLower();
    if (!IsDocumentTable(table))
        return stopped({MissingDocument});
    Steps steps(tr, logFile);
    try {
        const std::vector<Row> rows = steps.query(QStringLiteral("select yx, ysh from ") + table
                                                      + QStringLiteral(" where lsh = ?"),
                                                  {request.lsh}, QStringLiteral("在查询这张单据时失败！"), StateQueryLogCode);
        if (rows.size() != 1)
            Steps::refuse(MissingDocument);
        const int64_t ysh = intOf(rows.front()[1]);
        // Asking for the state the document already has succeeds without posting, so a repeated
        // approval does not move stock or balances twice.
        if (request.approve ? ysh == 1 : ysh == 0) {
            PostingResult result;
            result.unchanged = true;
            return result;
        }
        // The header row is updated before anything is posted, so another transaction changing the
        // same row meets a conflict here, ahead of the balance and stock updates.
        if (request.approve) {
            steps.execute(QStringLiteral("update ") + table
                              + QStringLiteral(" set shrid = ?, shsj = current_timestamp, ysh = 1 where lsh = ?"),
                          {request.operatorId, request.lsh}, QStringLiteral("数据库操作失败！"), StateUpdateLogCode);
        } else {
            steps.execute(QStringLiteral("update ") + table
                              + QStringLiteral(" set shrid = null, shsj = null, ysh = 0 where lsh = ?"),
                          {request.lsh}, QStringLiteral("数据库操作失败！"), StateUpdateLogCode);
        }
        postDocument(steps, table, request.lsh, request.approve);
    } catch (const Stop& stop) {
        return stopped(stop);
    }
    return {};
}

PostingResult RunApproval(fb::Database& db, const ApprovalRequest& request, const QString& logFile)
{
    PostingResult result;
    // Each attempt starts a new transaction and reads the state and amounts again, so nothing
    // computed before a conflict is reused. If the last attempt conflicts too, its message is what
    // the caller gets.
    for (int attempt = 1; attempt <= MaxApprovalAttempts; ++attempt) {
        try {
            fb::Transaction tr = db.startTransaction();
            result = SetApprovalState(tr, request, logFile);
            if (result.ok) {
                // The commit itself can fail; the handler below then replaces the ok result, so
                // success is reported only after a finished commit.
                tr.commit();
                return result;
            }
            tr.rollback();
        } catch (const fb::Error& e) {
            // Starting, committing or rolling back failed; the transaction is gone either way.
            WriteErrorLog(EngineMessage(e), logFile, StateUpdateLogCode);
            result = stopped({QStringLiteral("数据库操作失败！"), IsUpdateConflict(e)});
        }
        if (!result.conflict)
            break;
    }
    return result;
}

// Waits until the account set's mutex is free and returns it locked; the caller holds it for as
// long as the returned object does. The mutex is not recursive, so a thread must not ask again for
// a set it already holds.
std::unique_lock<std::mutex> DocumentLocks::Lock(const QString& dbDir)
{
    std::mutex* lock = nullptr;
    {
        // The registry is locked only for the lookup. Waiting for a busy account set inside this
        // block would stop requests for all the others.
        const std::lock_guard guard(m_registryLock);
        // Lower-casing makes two spellings of one directory share a mutex. The mutex sits behind a
        // unique_ptr, so its address holds after the registry lock is released, even when other
        // entries are added.
        std::unique_ptr<std::mutex>& slot = m_locks[dbDir.toLower()];
        if (!slot)
            slot = std::make_unique<std::mutex>();
        lock = slot.get();
    }
    return std::unique_lock<std::mutex>(*lock);
}
