#pragma once
// Account-set databases for the tests: the template is built once per test program in a
// temporary folder, and every test works on its own copy of it.

#include "platform/fb/Firebird.h"
#include "server/core/DatabaseBuilder.h"
#include "server/core/DbVerUpdate.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const FieldValue& value, std::ostream* os)
{
    std::visit([os](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, FieldNull>) *os << "NULL";
        else if constexpr (std::is_same_v<T, bool>) *os << "bool(" << v << ')';
        else if constexpr (std::is_same_v<T, int64_t>) *os << v;
        else if constexpr (std::is_same_v<T, Currency>) *os << "Currency(" << v.toString().toStdString() << ')';
        else if constexpr (std::is_same_v<T, double>) *os << "double(" << v << ')';
        else if constexpr (std::is_same_v<T, QDate> || std::is_same_v<T, QTime> || std::is_same_v<T, QDateTime>)
            *os << v.toString(Qt::ISODate).toStdString();
        else if constexpr (std::is_same_v<T, QString>) *os << '"' << v.toStdString() << '"';
        else *os << "bytes(" << v.size() << ')';
    }, value);
}

namespace coretest {

using Row = std::vector<FieldValue>;

inline FieldValue Text(const char* utf8) { return QString::fromUtf8(utf8); }
inline FieldValue Int(int64_t v) { return v; }
inline FieldValue Money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
inline const FieldValue Null = FieldNull{};

// The template database of this test program, built on first use.
inline const QString& templateFile()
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

// One fresh copy of the template, attached, with a log file beside it.
class AccountSet {
public:
    AccountSet()
    {
        EXPECT_TRUE(QFile::copy(templateFile(), path()));
        db = fb::Database::attach(params());
    }

    QString path() const { return m_dir.filePath(QStringLiteral("data.mdb")); }
    QString logFile() const { return m_dir.filePath(QStringLiteral("Log.txt")); }
    fb::ConnectParams params() const
    {
        fb::ConnectParams p;
        p.database = path();
        return p;
    }

    fb::Database db;

private:
    QTemporaryDir m_dir;
};

inline void runAll(fb::Database& db, const QStringList& statements)
{
    for (const QString& sql : statements)
        db.execute(sql);
}

// Brings a copy of the template (version 0) to the current schema, as the first login does.
inline void runVersionScripts(fb::Database& db)
{
    runAll(db, CollectVersionScripts(0, CurrentDbVersion));
}

// Every row of a select in the transaction `tr`.
inline std::vector<Row> selectIn(fb::Transaction& tr, const QString& sql)
{
    fb::Statement st = tr.prepare(sql);
    return st.openCursor().remainingRows();
}

// Every row of a select in `tr`; a select the engine refuses fails the test with its message and
// the statement, and gives no rows, so that a table of statements goes on to the next.
inline std::vector<Row> selectOrFail(fb::Transaction& tr, const QString& sql)
{
    try {
        return selectIn(tr, sql);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n  in " << sql.toStdString();
        return {};
    }
}

// Every row of a select, in a read-write transaction that is committed: a selectable procedure
// may write (the operating-profit procedure rewrites goods columns).
inline std::vector<Row> selectAll(fb::Database& db, const QString& sql)
{
    fb::Transaction tr = db.startTransaction();
    std::vector<Row> rows = selectIn(tr, sql);
    tr.commit();
    return rows;
}

inline FieldValue selectOne(fb::Database& db, const QString& sql)
{
    const std::vector<Row> rows = selectAll(db, sql);
    if (rows.size() != 1 || rows[0].size() != 1) {
        ADD_FAILURE() << "expected one value from " << sql.toStdString() << ", got " << rows.size() << " rows";
        return FieldNull{};
    }
    return rows[0][0];
}

inline int64_t countOf(fb::Database& db, const QString& relation, const QString& where = {})
{
    const FieldValue v = selectOne(db, QStringLiteral("select count(*) from ") + relation
                                           + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
    return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : -1;
}

// The output column names of a select, upper case, in order.
inline QStringList columnsOf(fb::Database& db, const QString& sql)
{
    fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
    fb::Statement st = tr.prepare(sql);
    QStringList names;
    for (const fb::Column& c : st.columns())
        names.append(c.alias.toUpper());
    return names;
}

// The engine's text when sql fails, empty when it succeeds.
inline std::string failureOf(fb::Database& db, const QString& sql)
{
    try {
        db.execute(sql);
    } catch (const fb::Error& e) {
        return e.what();
    }
    return {};
}

// A small account set to work on: categories, goods, partners, employees (one of them an
// operator), and one sales document, receipt and goods movement.
inline const QStringList kSampleRows = {
    "insert into spfl (lbbh, lbmc, flbh, cc) values ('SF1', '五金', null, 1)",
    "insert into spfl (lbbh, lbmc, flbh, cc) values ('SF2', '螺丝', 'SF1', 2)",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, lbbh) values ('G1', '扳手', '10寸', '把', 12.5, 20, 'SF1')",
    "insert into spzl (id, spmc, xhgg, dw, jj, sj, lbbh) values ('G2', '螺钉', 'M6', '个', 0.1, 0.2, 'SF2')",
    "insert into spzl (id, spmc, xhgg, dw) values ('G3', '胶带', '', '卷')",
    "insert into wldwfl (lbbh, lbmc, flbh, cc) values ('WF1', '客户', null, 1)",
    "insert into wldwzl (id, dwmc, lbbh) values ('P1', '甲公司', 'WF1')",
    "insert into wldwzl (id, dwmc) values ('P2', '乙公司')",
    "insert into ygfl (lbbh, lbmc, flbh, cc) values ('YF1', '销售部', null, 1)",
    "insert into ygzl (id, ygxm, lbbh) values ('E1', '张三', 'YF1')",
    "insert into ygzl (id, ygxm, kdl, qx) values ('E2', '李四', 1, '1111')",
    "insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx)"
    " values ('L1', 'XSD-1', 4, 'P1', 'E1', 100, '2024-3-1', current_timestamp, 'E2', 1)",
    "insert into xsdcb (lsh, xh, spid, dj, sl, je, bz) values ('L1', 1, 'G1', 20, 5, 100, '')",
    "insert into skdzb (lsh, djbh, wldwid, jsrid, ssje, dzje, ywrq, lrsj, lryid, yx)"
    " values ('R1', 'SKD-1', 'P1', 'E1', 90, 100, '2024-3-2', current_timestamp, 'E2', 1)",
    "insert into skdcb (lsh, xh, xsdlsh, skje, bz) values ('R1', 1, 'L1', 100, '')",
    "insert into spcrkjl (spid, djlsh, djbh, ywrq, djlx, bds, dj, je, jsrid, wldwid)"
    " values ('G1', 'L1', 'XSD-1', '2024-3-1', 4, -5, 20, -100, 'E1', 'P1')",
    "insert into xtsz (djxsw, slxsw, jexsw, gsm) values (2, 2, 2, '测试公司')",
    "insert into bhgz (stm, qz, bhw) values ('xsdzbst', 'XS', '4223')",
};

} // namespace coretest
