// Loading the system settings after login: the server's xtsz row (or the defaults without one)
// and the workstation's tip settings from the account-set ini file.

#include "client/core/SettingsLoad.h"
#include "client/core/tests/LoggedInFixture.h"
#include "common/IniHelpers.h"

namespace {

// Adds nothing to the logged-in fixture: the data module, session, server and message presenter
// that both cases use come from there.
class SettingsLoadTest : public LoggedInFixture {};

// Flattens the settings into 13 strings so that one comparison covers them together and a failure
// prints the whole list. The order must match the expected lists below: three decimal counts,
// eight texts, the tip switch, then the tip line count.
QStringList describe(const TXtszInfo& x)
{
    return {QString::number(x.DanJiaXiaoSu), QString::number(x.SuLiangXiaoSu), QString::number(x.JinEXiaoSu),
            x.GonSiMin, x.GonSiDiZhi, x.LianXiRen, x.DianHua, x.CuanZen, x.YouBian, x.WangZan, x.YouJian,
            x.QiYonShiShiTiShi ? QStringLiteral("tips on") : QStringLiteral("tips off"),
            QString::number(x.ShiShiTiShiHs)};
}

TEST_F(SettingsLoadTest, SettingsComeFromTheRowOrTheDefaultsAndTipsFromTheIniFile)
{
    const struct {
        const char* name;
        const char* row;  // values of the xtsz row, or none
        bool writeIni;
        QStringList expected;
    } cases[] = {
        {"fresh account set", nullptr, false,
         {"2", "2", "2", "我的公司", "", "", "", "", "", "", "", "tips on", "10"}},
        {"saved settings", "3, 1, 0, '甲''公司', '北京路1号', '王经理', '010-1', '010-2', '100000', 'www.a.cn', 'a@a.cn'", true,
         {"3", "1", "0", "甲'公司", "北京路1号", "王经理", "010-1", "010-2", "100000", "www.a.cn", "a@a.cn", "tips off",
          "25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            fb::Database db = database();
            db.execute(QStringLiteral("delete from xtsz"));
            // Without a row the table stays empty, which is the fresh account set. In the other
            // case the doubled quote is SQL escaping, so '甲''公司' reads back as 甲'公司.
            if (c.row)
                db.execute(QStringLiteral("insert into xtsz (djxsw, slxsw, jexsw, gsm, gsdz, lxr, dh, cz, yb, wz, yj) values (")
                           + QString::fromUtf8(c.row) + u')');
        }
        // Clears the ini file first, so a case that writes none gets the tip defaults, on and 10.
        QFile::remove(session.ZtInfo.IniFile);
        if (c.writeIni) {
            IniWriteBool(QStringLiteral("QiYonShiShiTiShi"), QStringLiteral("sys"), false, session.ZtInfo.IniFile);
            IniWriteInteger(QStringLiteral("ShiShiTiShiHangSu"), QStringLiteral("sys"), 25, session.ZtInfo.IniFile);
        }
        // A name left from an earlier account set: the load must replace it even when there is no
        // row.
        session.XtszInfo.GonSiMin = QStringLiteral("上一个账套");
        RecordingBusyPanel panel;

        ASSERT_TRUE(GetXtSz(*dm, session, panel));
        EXPECT_EQ(describe(session.XtszInfo), c.expected);
        EXPECT_EQ(panel.texts, QStringList{QStringLiteral("正在载入用户配置。。。")});
        EXPECT_FALSE(panel.visible);
    }
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(SettingsLoadTest, AFailedQueryKeepsTheSettingsAndHidesThePanel)
{
    // 4 differs from the default of 2, so the check below can tell a kept value from one reset to
    // the defaults.
    session.XtszInfo.JinEXiaoSu = 4;
    server.reset();
    RecordingBusyPanel panel;

    EXPECT_FALSE(GetXtSz(*dm, session, panel));
    EXPECT_EQ(session.XtszInfo.JinEXiaoSu, 4);
    EXPECT_FALSE(panel.visible);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].caption, QStringLiteral("软件出错："));  // the query call's own box
}

}  // namespace
