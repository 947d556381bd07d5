/*
 * Collects and edits the fields of one goods record. The constructor lays out the controls,
 * ChuShiZhi sets the table, right numbers and config location, FillCtrls copies a record into the
 * edits, and SetSaveSql turns the edits back into SQL values. Prices live as text in their edits:
 * PriceText writes them and PriceOf reads them back, both around the unit-price decimals in
 * XtszInfo.
 */
#include "client/basedata/SangPinZiLiaoXinXi.h"

#include "client/core/ClientGlobals.h"
#include "common/NumberText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A text that Currency cannot parse, an empty one included, gives the default Currency instead of
// an error, so callers need no check of their own.
Currency PriceOf(const QLineEdit* edit)
{
    return Currency::parse(edit->text()).value_or(Currency());
}

QString PriceText(Currency price)
{
    return FormatDecimals(XtszInfo.DanJiaXiaoSu, QString(), price);
}

} // namespace

TFrmSangPinZiLiaoXinXi::TFrmSangPinZiLiaoXinXi(QWidget* owner) : TFrmJiBenZiLiaoXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmSangPinZiLiaoXinXi"));
    setWindowTitle(QStringLiteral("商品资料信息"));
    lbl1->setText(windowTitle());

    auto* grid = new QGridLayout(pnl3);
    grid->setContentsMargins(16, 12, 16, 12);
    EdtJianMa = AddEdit(grid, 0, 0, QStringLiteral("助记码"), "EdtJianMa", 50);
    edtSpmc = AddEdit(grid, 0, 2, QStringLiteral("商品名称"), "edtSpmc", 50);
    edtXhgg = AddEdit(grid, 1, 0, QStringLiteral("型号规格"), "edtXhgg", 50);
    EdtDanWei = AddEdit(grid, 1, 2, QStringLiteral("单位"), "EdtDanWei", 10);
    EdtJinJia = AddEdit(grid, 2, 0, QStringLiteral("进价"), "EdtJinJia", 0);
    EdtSouJia = AddEdit(grid, 2, 2, QStringLiteral("售价"), "EdtSouJia", 0);
    edtBz = AddEdit(grid, 3, 0, QStringLiteral("备注"), "edtBz", 50, 3);
    AddLbControls(grid, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    SaveOnEnterEdit = edtBz;

    // Qt emits editingFinished on Enter and on loss of focus, but not for setText, so the handlers
    // can rewrite the edit without calling themselves again.
    connect(EdtJinJia, &QLineEdit::editingFinished, this, &TFrmSangPinZiLiaoXinXi::EdtJinJiaExit);
    connect(EdtSouJia, &QLineEdit::editingFinished, this, &TFrmSangPinZiLiaoXinXi::EdtSouJiaExit);
    resize(566, 291);
}

void TFrmSangPinZiLiaoXinXi::ChuShiZhi()
{
    // The table names, column set and right numbers repeat those in
    // TFrmSangPinZiLiaoGuanLi::ChuShiZhi (84, 85 and 82); change both together.
    sName = QStringLiteral("SpZlXxSname");
    LbzdSetPro = DefColsSpzl;
    ZlTb = QStringLiteral("spzl");
    ZlSt = QStringLiteral("spzl");
    ZlTjQx = 84;
    ZlXgQx = 85;
    FlTjQx = 82;
    FlTb = QStringLiteral("spfl");
    fConfigPath = ZtInfo.Path;
    fIniFile = ZtInfo.IniFile;
}

void TFrmSangPinZiLiaoXinXi::FormShow()
{
    // The zero prices go in before the base FormShow; placed after it, they would overwrite any
    // price filled in during that call.
    EdtJinJia->setText(PriceText(Currency()));
    EdtSouJia->setText(PriceText(Currency()));
    ShowCurentLb();
    TFrmJiBenZiLiaoXinXiBase::FormShow();
    EdtJianMa->setFocus();
}

bool TFrmSangPinZiLiaoXinXi::FillCtrls()
{
    return FillFromRecord(QStringLiteral("fun_spxq"), [this] {
        SetTexts({{EdtJianMa, "jm"}, {edtSpmc, "spmc"}, {edtXhgg, "xhgg"}, {EdtDanWei, "dw"}, {edtBz, "bz"},
                  {EdtLbPath, "lbpath"}, {edtLbbh, "lbbh"}});
        // The prices bypass SetTexts because they need formatting to the configured decimals.
        EdtJinJia->setText(PriceText(ClientDataSet1.fieldByName(QStringLiteral("jj")).asCurrency()));
        EdtSouJia->setText(PriceText(ClientDataSet1.fieldByName(QStringLiteral("sj")).asCurrency()));
    });
}

bool TFrmSangPinZiLiaoXinXi::BeforeSaveCheck()
{
    return TrimAndRequire(edtSpmc, QStringLiteral("商品名称不能为空！"), EdtJianMa);
}

void TFrmSangPinZiLiaoXinXi::SetSaveSql(Variant& ExeSql)
{
    // The pairs must keep the order of the column list. Id heads that list but has no pair here,
    // so the pairs start at spmc.
    SetRecordSaveSql(ExeSql, QStringLiteral("insert into spzl(Id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm) values ("),
                     {{QStringLiteral("spmc"), TextSql(edtSpmc)},
                      {QStringLiteral("xhgg"), TextSql(edtXhgg)},
                      {QStringLiteral("dw"), TextSql(EdtDanWei)},
                      {QStringLiteral("jj"), SqlNumber(PriceOf(EdtJinJia), XtszInfo.DanJiaXiaoSu)},
                      {QStringLiteral("sj"), SqlNumber(PriceOf(EdtSouJia), XtszInfo.DanJiaXiaoSu)},
                      {QStringLiteral("bz"), TextSql(edtBz)},
                      {QStringLiteral("lbbh"), LbbhSql()},
                      {QStringLiteral("jm"), TextSql(EdtJianMa)}});
}

void TFrmSangPinZiLiaoXinXi::SetCmdSql(Variant& OpenSql)
{
    // Slot 0 is assigned directly, so OpenSql must already be an array when it arrives.
    OpenSql[0] = SavedRowSql();
}

void TFrmSangPinZiLiaoXinXi::EdtJinJiaExit()
{
    EdtJinJia->setText(PriceText(PriceOf(EdtJinJia)));
}

void TFrmSangPinZiLiaoXinXi::EdtSouJiaExit()
{
    EdtSouJia->setText(PriceText(PriceOf(EdtSouJia)));
}
