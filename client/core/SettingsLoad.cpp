#include "client/core/SettingsLoad.h"

#include "client/core/Dm1.h"
#include "client/core/PackedAnswer.h"
#include "common/DlgBox.h"
#include "common/IniHelpers.h"

namespace {

constexpr int64_t SettingsUnreadableCode = 201703160940;
constexpr uint8_t NoRightNeeded = 2;

}  // namespace

void SetDefaultXtsz(TXtszInfo& info)
{
    info.DanJiaXiaoSu = 2;
    info.SuLiangXiaoSu = 2;
    info.JinEXiaoSu = 2;
    // Until the system settings are saved, the launcher and the prints show this name and no
    // company details.
    info.GonSiMin = QStringLiteral("我的公司");
    info.GonSiDiZhi.clear();
    info.LianXiRen.clear();
    info.DianHua.clear();
    info.CuanZen.clear();
    info.YouBian.clear();
    info.WangZan.clear();
    info.YouJian.clear();
}

void XtszFromRow(ds::DataSet& row, TXtszInfo& info)
{
    const auto text = [&row](const char* name) { return row.fieldByName(QLatin1String(name)).asString(); };
    const auto number = [&row](const char* name) { return int(row.fieldByName(QLatin1String(name)).asInteger()); };
    info.DanJiaXiaoSu = number("djxsw");
    info.SuLiangXiaoSu = number("slxsw");
    info.JinEXiaoSu = number("jexsw");
    info.GonSiMin = text("gsm");
    info.GonSiDiZhi = text("gsdz");
    info.LianXiRen = text("lxr");
    info.DianHua = text("dh");
    info.CuanZen = text("cz");
    info.YouBian = text("yb");
    info.WangZan = text("wz");
    info.YouJian = text("yj");
}

void ReadShiShiTiShi(const QString& iniFile, TXtszInfo& info)
{
    const QString section = QLatin1String(TShiShiTiShiIni::Section);
    info.QiYonShiShiTiShi =
        IniReadBool(QLatin1String(TShiShiTiShiIni::SwitchKey), section, iniFile, TShiShiTiShiIni::DefaultSwitch);
    info.ShiShiTiShiHs =
        IniReadInteger(QLatin1String(TShiShiTiShiIni::RowsKey), section, iniFile, TShiShiTiShiIni::DefaultRows);
}

bool GetXtSz(TDm1& dm, TClientSession& session, IBusyPanel& panel)
{
    TBusyScope busy(panel, QStringLiteral("正在载入用户配置。。。"));
    Variant data;
    if (!dm.dmGetSj1(Variant::arrayOf({QStringLiteral("select * from xtsz")}), data, NoRightNeeded))
        return false;

    TXtszInfo info = session.XtszInfo;
    try {
        ds::DataSet row;
        LoadPackedAnswer(row, data);
        if (row.isEmpty()) {
            SetDefaultXtsz(info);
        } else {
            row.first();
            XtszFromRow(row, info);
        }
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("载入系统设置失败！"), QString::fromUtf8(e.what()), session.AppInfo.LogFile,
                     SettingsUnreadableCode);
        return false;
    }
    ReadShiShiTiShi(session.ZtInfo.IniFile, info);
    session.XtszInfo = info;
    return true;
}
