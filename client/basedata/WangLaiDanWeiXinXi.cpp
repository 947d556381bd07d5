/*
 * Collects and edits the fields of one trading partner. The constructor lays out the edits,
 * ChuShiZhi names the tables, rights and config location, and FillCtrls and SetSaveSql carry the
 * same fields between the record and the edits in opposite directions. A new field therefore needs
 * an edit, an entry in FillCtrls, and both a column and a pair in SetSaveSql.
 */
#include "client/basedata/WangLaiDanWeiXinXi.h"

#include "client/core/ClientGlobals.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFrmWangLaiDanWeiXinXi::TFrmWangLaiDanWeiXinXi(QWidget* owner) : TFrmJiBenZiLiaoXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmWangLaiDanWeiXinXi"));
    setWindowTitle(QStringLiteral("往来单位信息"));
    // The heading is copied from the window title, so the title has to be set first.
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
    // The tables, column set and right numbers 90, 91 and 88 match those in
    // TFrmWangLaiDanWeiGuanLi::ChuShiZhi and must change with them.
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
    // Focus is set last so that it holds whatever the base FormShow does with it.
    edtDwmc->setFocus();
}

bool TFrmWangLaiDanWeiXinXi::FillCtrls()
{
    return FillFromRecord(QStringLiteral("fun_wldwxq"), [this] {
        // lbpath is only shown; SetSaveSql stores the category through lbbh alone.
        SetTexts({{edtDwmc, "dwmc"}, {edtKhh, "khh"}, {edtZh, "zh"}, {edtSh, "sh"}, {edtLxr, "lxr"},
                  {edtLxdh, "lxdh"}, {EdtCz, "cz"}, {edtLxdz, "lxdz"}, {EdtDzyx, "dzyx"}, {edtBz, "bz"},
                  {EdtJianMa, "jm"}, {EdtLbPath, "lbpath"}, {edtLbbh, "lbbh"}});
    });
}

bool TFrmWangLaiDanWeiXinXi::BeforeSaveCheck()
{
    // The partner's name is the one field whose empty-field message is given here; the others
    // carry no such demand in this method.
    return TrimAndRequire(edtDwmc, QStringLiteral("单位名称不能为空！"), EdtJianMa);
}

void TFrmWangLaiDanWeiXinXi::SetSaveSql(Variant& ExeSql)
{
    // The pairs follow the column list one for one from dwmc onwards; id, the first column, has no
    // pair here. Moving a pair without its column would put values into the wrong fields.
    SetRecordSaveSql(
        ExeSql, QStringLiteral("insert into wldwzl(id, dwmc, khh, zh, sh, lxr,lxdh, cz, lxdz, dzyx, bz, lbbh, jm) values ("),
        {{QStringLiteral("dwmc"), TextSql(edtDwmc)},
         {QStringLiteral("khh"), TextSql(edtKhh)},
         {QStringLiteral("zh"), TextSql(edtZh)},
         {QStringLiteral("sh"), TextSql(edtSh)},
         {QStringLiteral("lxr"), TextSql(edtLxr)},
         {QStringLiteral("lxdh"), TextSql(edtLxdh)},
         {QStringLiteral("cz"), TextSql(EdtCz)},
         {QStringLiteral("lxdz"), TextSql(edtLxdz)},
         {QStringLiteral("dzyx"), TextSql(EdtDzyx)},
         {QStringLiteral("bz"), TextSql(edtBz)},
         {QStringLiteral("lbbh"), LbbhSql()},
         {QStringLiteral("jm"), TextSql(EdtJianMa)}});
}

void TFrmWangLaiDanWeiXinXi::SetCmdSql(Variant& OpenSql)
{
    // Assigns into slot 0, so the caller must hand in an array that has one.
    OpenSql[0] = SavedRowSql();
}
