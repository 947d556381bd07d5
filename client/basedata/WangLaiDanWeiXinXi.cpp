#include "client/basedata/WangLaiDanWeiXinXi.h"

#include "client/core/ClientGlobals.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/TextHelpers.h"
#include "common/TimeKeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFrmWangLaiDanWeiXinXi::TFrmWangLaiDanWeiXinXi(QWidget* owner) : TFrmJiBenZiLiaoXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmWangLaiDanWeiXinXi"));
    setWindowTitle(QStringLiteral("往来单位信息"));
    lbl1->setText(windowTitle());

    auto* grid = new QGridLayout(pnl3);
    grid->setContentsMargins(16, 12, 16, 12);
    edtDwmc = AddEdit(grid, 0, 0, QStringLiteral("单位名称"), "edtDwmc", 50, 3);
    edtKhh = AddEdit(grid, 1, 0, QStringLiteral("开户行"), "edtKhh", 50);
    edtZh = AddEdit(grid, 1, 2, QStringLiteral("账号"), "edtZh", 50);
    edtSh = AddEdit(grid, 2, 0, QStringLiteral("税号"), "edtSh", 50);
    edtLxr = AddEdit(grid, 2, 2, QStringLiteral("联系人"), "edtLxr", 10);
    edtLxdh = AddEdit(grid, 3, 0, QStringLiteral("联系电话"), "edtLxdh", 50);
    EdtCz = AddEdit(grid, 3, 2, QStringLiteral("传真"), "EdtCz", 20);
    edtLxdz = AddEdit(grid, 4, 0, QStringLiteral("联系地址"), "edtLxdz", 50, 3);
    EdtDzyx = AddEdit(grid, 5, 0, QStringLiteral("电子邮箱"), "EdtDzyx", 50);
    EdtJianMa = AddEdit(grid, 5, 2, QStringLiteral("助记码"), "EdtJianMa", 50);
    edtBz = AddEdit(grid, 6, 0, QStringLiteral("备注"), "edtBz", 50, 3);
    AddLbControls(grid, 7, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    SaveOnEnterEdit = edtBz;
    resize(703, 383);
}

void TFrmWangLaiDanWeiXinXi::ChuShiZhi()
{
    sName = QStringLiteral("WldwXxSname");
    LbzdSetPro = DefColsWldwzl;
    ZlTb = QStringLiteral("wldwzl");
    ZlSt = QStringLiteral("wldwzl");
    ZlTjQx = 90;
    ZlXgQx = 91;
    FlTjQx = 88;
    FlTb = QStringLiteral("wldwfl");
    fConfigPath = ZtInfo.Path;
    fIniFile = ZtInfo.IniFile;
}

void TFrmWangLaiDanWeiXinXi::FormShow()
{
    ShowCurentLb();
    TFrmJiBenZiLiaoXinXiBase::FormShow();
    edtDwmc->setFocus();
}

bool TFrmWangLaiDanWeiXinXi::FillCtrls()
{
    if (!ReadRecord(QStringLiteral("fun_wldwxq")))
        return false;
    try {
        edtDwmc->setText(FieldText("dwmc"));
        edtKhh->setText(FieldText("khh"));
        edtZh->setText(FieldText("zh"));
        edtSh->setText(FieldText("sh"));
        edtLxr->setText(FieldText("lxr"));
        edtLxdh->setText(FieldText("lxdh"));
        EdtCz->setText(FieldText("cz"));
        edtLxdz->setText(FieldText("lxdz"));
        EdtDzyx->setText(FieldText("dzyx"));
        edtBz->setText(FieldText("bz"));
        EdtJianMa->setText(FieldText("jm"));
        EdtLbPath->setText(FieldText("lbpath"));
        edtLbbh->setText(FieldText("lbbh"));
    } catch (const std::exception& e) {
        ShowReadError(e);
        return false;
    }
    return true;
}

bool TFrmWangLaiDanWeiXinXi::BeforeSaveCheck()
{
    TrimAllTexts(this);
    if (edtDwmc->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("单位名称不能为空！"));
        return false;
    }
    EdtJianMa->setFocus();
    return true;
}

void TFrmWangLaiDanWeiXinXi::SetSaveSql(Variant& ExeSql)
{
    if (IsAddMode()) {
        IDValue = NewTimeKey17();
        ExeSql[0] = QStringLiteral("insert into wldwzl(id, dwmc, khh, zh, sh, lxr,lxdh, cz, lxdz, dzyx, bz, lbbh, jm) values (")
            + QStringList{QuotedStr(IDValue), TextSql(edtDwmc), TextSql(edtKhh), TextSql(edtZh), TextSql(edtSh),
                          TextSql(edtLxr), TextSql(edtLxdh), TextSql(EdtCz), TextSql(edtLxdz), TextSql(EdtDzyx),
                          TextSql(edtBz), LbbhSql(), TextSql(EdtJianMa)}
                  .join(QLatin1Char(','))
            + QLatin1Char(')');
    } else if (DanJuXianShiFangShi == XianShiFangShi::Modify) {
        ExeSql[0] = QStringLiteral("update wldwzl set   dwmc = ") + TextSql(edtDwmc) + QStringLiteral(", khh = ")
            + TextSql(edtKhh) + QStringLiteral(", zh = ") + TextSql(edtZh) + QStringLiteral(", sh = ")
            + TextSql(edtSh) + QStringLiteral(", lxr = ") + TextSql(edtLxr) + QStringLiteral(", lxdh = ")
            + TextSql(edtLxdh) + QStringLiteral(", cz = ") + TextSql(EdtCz) + QStringLiteral(", lxdz = ")
            + TextSql(edtLxdz) + QStringLiteral(", dzyx = ") + TextSql(EdtDzyx) + QStringLiteral(", bz = ")
            + TextSql(edtBz) + QStringLiteral(", lbbh = ") + LbbhSql() + QStringLiteral(", jm = ")
            + TextSql(EdtJianMa) + QStringLiteral(" where id = ") + QuotedStr(IDValue);
    } else {
        ShowInfoBox(QStringLiteral("传入参数错误，无法获得sql！"));
    }
}

void TFrmWangLaiDanWeiXinXi::SetCmdSql(Variant& OpenSql)
{
    OpenSql[0] = Lbzd.GetSql() + QStringLiteral(" from ") + ZlSt + QStringLiteral(" where id = ") + QuotedStr(IDValue);
}
