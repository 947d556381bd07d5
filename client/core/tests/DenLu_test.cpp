// The login dialog: the operator list with the remembered name, the password digest sent, and
// a refused login that leaves the dialog open.

#include "client/core/DenLu.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/StartFormsFixture.h"
#include "common/Digest.h"
#include "common/IniHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

class DenLuTest : public StartFormsFixture {
protected:
    void SetUp() override
    {
        StartFormsFixture::SetUp();
        ZtInfo.IniFile = dir.filePath(QStringLiteral("zt1-Set.Ini"));
    }

    QStringList listed(const TFrmDenLu& d)
    {
        QStringList names;
        for (int i = 0; i < d.cbb1->count(); ++i)
            names << d.cbb1->itemText(i);
        return names;
    }
};

TEST_F(DenLuTest, TheRememberedNameIsTakenWhileTheServerListsIt)
{
    const std::pair<const char*, const char*> cases[] = {{"李四", "李四"}, {"赵六", ""}, {"", ""}};
    for (const auto& [remembered, shown] : cases) {
        SCOPED_TRACE(remembered);
        serveOperators({"张三", "李四", "默认员工"});
        IniWriteString("LastUser", "FrmDenLu", QString::fromUtf8(remembered), ZtInfo.IniFile);
        TFrmDenLu dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("登录到系统"));
        EXPECT_EQ(listed(dialog), QStringList({"张三", "李四", "默认员工"}));
        EXPECT_EQ(dialog.cbb1->currentText(), QString::fromUtf8(shown));
        EXPECT_EQ(dialog.edt2->echoMode(), QLineEdit::Password);
    }
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(DenLuTest, ARefusedLoginStaysOpenAndTheNextOneRemembersTheServersName)
{
    serveOperators({"张三", "李四"});
    int attempt = 0;
    server.on(QStringLiteral("smDlYz"), [&attempt](ScriptedConnection&, const Variant&, Variant& varOut) {
        if (attempt++ == 0) {
            varOut = TsmDlYz_OutToOle({QString(), QStringLiteral("用户密码错误！"), TUser().ToOle()});
            return Variant::fromBool(false);
        }
        const TUser user{"E2", "李四", Md5HexOfText(QString()), "0101"};
        varOut = TsmDlYz_OutToOle({SessionId, QString(), user.ToOle()});
        return Variant::fromBool(true);
    });
    TFrmDenLu dialog;
    dialog.show();

    person::typeInto(dialog.cbb1->lineEdit(), QStringLiteral("李四"));
    person::typeInto(dialog.edt2, QStringLiteral("pw"));
    person::click(dialog.btn1);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("用户密码错误！")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.CanLogin);

    dialog.edt2->clear();  // the default password is empty
    person::click(dialog.btn1);
    EXPECT_TRUE(dialog.CanLogin);
    EXPECT_FALSE(dialog.isVisible());

    const std::vector<RecordedCall> calls = server.callsOf(QStringLiteral("smDlYz"));
    ASSERT_EQ(calls.size(), 2u);
    const QString sent[] = {Md5HexOfText(QStringLiteral("pw")), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")};
    for (size_t i = 0; i < 2; ++i) {
        TUser typed;
        typed.FromOle(TsmDlYz_OutFromOle(calls[i].varOut).YhOle);
        EXPECT_EQ(typed.Name, QStringLiteral("李四"));
        EXPECT_EQ(typed.Pass, sent[i]);
    }
    EXPECT_EQ(CurrentUser.QuanXian, QStringLiteral("0101"));
    EXPECT_EQ(IniReadString("LastUser", "FrmDenLu", ZtInfo.IniFile, {}), QStringLiteral("李四"));
}

TEST_F(DenLuTest, AFailedListIsReported)
{
    server.on(QStringLiteral("smGetYhLb"), answerWith(false, Variant::fromString(QString())));
    TFrmDenLu dialog;
    dialog.show();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("取得用户列表失败！")});
    EXPECT_EQ(dialog.cbb1->count(), 0);
}

} // namespace
