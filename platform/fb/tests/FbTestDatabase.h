#pragma once
// Embedded test databases in a temporary folder, and readable output for field values.

#include "platform/fb/Firebird.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

inline void PrintTo(const FieldValue& value, std::ostream* os)
{
    std::visit([os](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, FieldNull>) *os << "NULL";
        else if constexpr (std::is_same_v<T, bool>) *os << "bool(" << v << ')';
        else if constexpr (std::is_same_v<T, int64_t>) *os << "int64(" << v << ')';
        else if constexpr (std::is_same_v<T, Currency>) *os << "Currency(" << v.toString().toStdString() << ')';
        else if constexpr (std::is_same_v<T, double>) *os << "double(" << v << ')';
        else if constexpr (std::is_same_v<T, QDate> || std::is_same_v<T, QTime>)
            *os << v.toString(Qt::ISODateWithMs).toStdString();
        else if constexpr (std::is_same_v<T, QDateTime>) *os << v.toString(Qt::ISODateWithMs).toStdString();
        else if constexpr (std::is_same_v<T, QString>) *os << "text(\"" << v.left(80).toStdString() << "\" size " << v.size() << ')';
        else *os << "bytes(size " << v.size() << ' ' << v.left(40).toHex().toStdString() << ')';
    }, value);
}

namespace fbtest {

using Row = std::vector<FieldValue>;

// A folder of database files that lives as long as the test.
class TempDatabases {
public:
    TempDatabases() { EXPECT_TRUE(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    fb::ConnectParams params(const QString& name = QStringLiteral("test.fdb")) const
    {
        fb::ConnectParams p;
        p.database = path(name);
        return p;
    }

    // A new database with the given statements run and committed one by one (DDL must be
    // committed before other statements use its objects).
    fb::Database create(const QStringList& ddl = {}, const QString& name = QStringLiteral("test.fdb")) const
    {
        fb::Database db = fb::Database::create(params(name));
        for (const QString& sql : ddl)
            db.execute(sql);
        return db;
    }

private:
    QTemporaryDir m_dir;
};

// Every row of a select, run in its own transaction.
inline std::vector<Row> selectAll(fb::Database& db, const QString& sql, const Row& params = {})
{
    fb::Transaction tr = db.startTransaction({fb::Isolation::ReadCommitted, true});
    fb::Statement st = tr.prepare(sql);
    st.bindAll(params);
    return st.openCursor().remainingRows();
}

inline FieldValue selectOne(fb::Database& db, const QString& sql, const Row& params = {})
{
    const std::vector<Row> rows = selectAll(db, sql, params);
    if (rows.size() != 1 || rows[0].size() != 1) {
        ADD_FAILURE() << "expected one value from " << sql.toStdString() << ", got " << rows.size() << " rows";
        return FieldNull{};
    }
    return rows[0][0];
}

} // namespace fbtest
