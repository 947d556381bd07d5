#include "client/core/PassWordChange.h"

#include "client/core/Dm1.h"
#include "common/DlgBox.h"
#include "common/Digest.h"
#include "common/TextHelpers.h"

namespace {

constexpr int64_t ChangeFailedCode = 201005120737;
constexpr uint8_t NoRightNeeded = 2;

bool askPassWord(const QString& prompt, QString& value)
{
    value.clear();
    return InputTextBox(prompt, value, QLatin1Char('*'));
}

}  // namespace

QString PassWordUpdateSql(const QString& userName, const QString& newPassword)
{
    return QStringLiteral("update ygzl set mm = ") + QuotedStr(Md5HexOfText(newPassword))
        + QStringLiteral(" where ygxm = ") + QuotedStr(userName);
}

bool ChangeOwnPassWord(TDm1& dm, TClientSession& session)
{
    QString old;
    if (!askPassWord(QStringLiteral("先输入旧密码!"), old))
        return false;
    if (Md5HexOfText(old) != session.CurrentUser.Pass) {
        ShowInfoBox(QStringLiteral("旧密码输入错误!"));
        return false;
    }
    QString first;
    QString second;
    if (!askPassWord(QStringLiteral("请输入当前操作员新密码!"), first)
        || !askPassWord(QStringLiteral("请确认您的新密码!"), second))
        return false;
    if (first != second) {
        ShowInfoBox(QStringLiteral("两次所输入的密码不相同!"));
        return false;
    }

    TCommandInfo nothing;
    nothing.MessageID = 0;  // an empty notice
    QString reStr;
    if (!dm.dmExcSql(Variant::arrayOf({PassWordUpdateSql(session.CurrentUser.Name, first)}), Variant::array(0), reStr,
                     nothing, NoRightNeeded)) {
        ShowErrorBox(QStringLiteral("修改用户密码错误!错误：") + reStr, reStr, session.AppInfo.LogFile, ChangeFailedCode);
        return false;
    }
    // Later calls authenticate with the new digest.
    session.CurrentUser.Pass = Md5HexOfText(first);
    ShowInfoBox(QStringLiteral("密码修改成功！"));
    return true;
}
