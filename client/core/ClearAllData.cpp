/*
 * Asks the user, sends all the clearing statements in one call and reports the outcome, returning
 * true only after success.
 */
#include "client/core/ClearAllData.h"

#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/ResetSql.h"

bool ClearAllData(TDm1& dm, TClientSession& session)
{
    if (AskYesNo(QStringLiteral("此操作将清除所有单据记录和基本资料，不可挽回，请谨慎使用！！！")) != IDYES)
        return false;

    const TStrArr_qv statements = ClearAllDataSql();
    Variant exeSql = Variant::array(statements.size());
    for (qsizetype i = 0; i < statements.size(); ++i)
        exeSql[i] = Variant::fromString(statements[i]);
    TCommandInfo nothing;
    nothing.MessageID = CmdId::Nothing;
    QString reStr;
    if (!dm.dmExcSql(exeSql, Variant::array(0), reStr, nothing, ClearAllDataRight)) {
        ShowInfoBox(QStringLiteral("清除数据失败！") + reStr);
        return false;
    }
    ShowInfoBox(QStringLiteral("数据清除成功，软件将自动关闭！"));
    // Reached only after success; a No or a failed write leaves the flag as it was.
    session.NeedCloseConfirm = false;
    return true;
}
