/*
 * Decides whether an operator may act on an account set. One select in a read-only transaction
 * fetches the candidates, and the row count and the digest are judged after it has ended. A
 * refusal leaves user as it came; ID and rights are copied in only after both checks pass.
 */
#include "server/core/LoginCheck.h"

#include "common/Digest.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "platform/dataset/ValueText.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "server/core/ServerLog.h"

#include <vector>

namespace {

constexpr qint64 QueryFailedCode = 201101241450;

struct OperatorRow {
    QString id;
    QString digest;
    QString rights;
};

} // namespace

bool VerifyUser(fb::Database& con, TUser& user, QString& msg, const QString& logFile)
{
    const QString sql = QStringLiteral("select ID, ygxm, mm, Qx from ygzl where kdl = 1 and ygxm = ")
        + QuotedStr(user.Name);
    std::vector<OperatorRow> rows;
    try {
        fb::Transaction tr = con.startTransaction({fb::Isolation::ReadCommitted, true});
        fb::Statement st = tr.prepare(sql);
        fb::ResultSet rs = st.openCursor();
        // Two rows are enough to tell a single match from a duplicated name, so reading stops
        // there; none and two get the same refusal below.
        while (rs.next() && rows.size() < 2)
            rows.push_back({ds::plainText(rs.value(0)), ds::plainText(rs.value(2)), ds::plainText(rs.value(3))});
        rs.close();
        tr.commit();
    } catch (const std::exception& e) {
        msg = QStringLiteral("用户验证失败！");
        // The statement holds the name but no digest, so it is logged without MaskSecrets.
        WriteErrorLog(EngineMessage(e) + QStringLiteral(" Sql:") + sql, logFile, QueryFailedCode);
        return false;
    }
    if (rows.size() != 1) {
        msg = QStringLiteral("此用户不存在！");
        return false;
    }
    const OperatorRow& row = rows.front();
    const QString expected = row.digest.isEmpty() ? Md5HexOfText(QString()) : row.digest;
    if (user.Pass != expected) {
        msg = QStringLiteral("用户密码错误！");
        return false;
    }
    user.ID = row.id;
    user.QuanXian = row.rights;
    return true;
}
