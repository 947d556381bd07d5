/*
 * Builds a settlement list for receivables or payables, with an optional row of earlier open
 * balances. SetSqlTiaoJian turns the condition panels into two where clauses, Selects makes one or
 * two queries of them, and OpenDb runs these and takes the answers by position. The shared class
 * works on the view, kinds and preset that a leaf's ChuShiZhi sets, so ChuShiZhi must have run
 * before a build. The print forms take the same preset and condition fields as their reports.
 */
#include "client/reports/YinSouYinFuJieSuanDuiZangBase.h"

#include "client/core/ClientGlobals.h"
#include "client/reports/DanJuHangLeiXin.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fields of the condition record: no handler fields, although the handler panel filters.
const QStringList& duiZangTiaoJianZiDuan()
{
    // Report and print form both draw on this one list, so their condition records have the same
    // fields. QiRi must stay in it, because insertQiQianYuE reads the date of the opening row from
    // there.
    static const QStringList fields{QStringLiteral("QiRi"), QStringLiteral("ZhiRi"), QStringLiteral("WangLaiDanWei"),
                                    QStringLiteral("WangLaiDanWeiFenLei")};
    return fields;
}

} // namespace

TFrmYinSouYinFuJieSuanDuiZangBase::TFrmYinSouYinFuJieSuanDuiZangBase(QWidget* owner) : TFrmTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmYinSouYinFuJieSuanDuiZangBase"));
    setWindowTitle(QStringLiteral("应收应付结算对账基础窗口"));
    AddQiZhiRiQi();

    pnl2 = new QFrame;
    pnl2->setObjectName(QStringLiteral("pnl2"));
    pnl2->setFrameShape(QFrame::StyledPanel);
    ChkYiJieQing = new QCheckBox(QStringLiteral("不包含已结清单据"), pnl2);
    ChkYiJieQing->setObjectName(QStringLiteral("ChkYiJieQing"));
    ChkBuBaoHanQiCu = new QCheckBox(QStringLiteral("不包含期初金额"), pnl2);
    ChkBuBaoHanQiCu->setObjectName(QStringLiteral("ChkBuBaoHanQiCu"));
    // Ticked from the start, so a build sends only the period select until the user clears it.
    ChkBuBaoHanQiCu->setChecked(true);
    auto* options = new QVBoxLayout(pnl2);
    options->setContentsMargins(6, 6, 6, 6);
    options->addWidget(ChkYiJieQing);
    options->addWidget(ChkBuBaoHanQiCu);
    // Panels appear in the order they are added: period, these options, partner, handler.
    AddTiaoJianPanel(pnl2);

    AddWangLaiDanWei();
    AddJinSouRen();
    lbl3->setText(QStringLiteral("注：\n    1、未审核的单据不列入统计。"));

    btn9 = AddToolButton(QStringLiteral("btn9"), QStringLiteral("查看单据"));
    btn2 = AddToolButton(QStringLiteral("btn2"), QStringLiteral("置列显示"));
    connect(btn9, &QToolButton::clicked, this, &TFrmYinSouYinFuJieSuanDuiZangBase::ChaKanDanJu);
    connect(btn2, &QToolButton::clicked, this, &TFrmYinSouYinFuJieSuanDuiZangBase::ZhiLieXianShi);
}

// A leaf calls this first and then sets its own values. fConfigPath and sName together form the
// name of the layout file, so both are needed before the form is shown.
void TFrmYinSouYinFuJieSuanDuiZangBase::ChuShiZhi()
{
    fConfigPath = ZtInfo.Path;
    TiaoJianZiDuan = duiZangTiaoJianZiDuan();
}

void TFrmYinSouYinFuJieSuanDuiZangBase::FormShow()
{
    // Has to come first: it applies the saved layout, which would otherwise replace the sort set
    // below.
    TFrmTonJiBase::FormShow();
    // Rows always come by kind, date and number, whatever sort the layout file holds.
    Zbzd.SortFields = {QStringLiteral("DJLX"), QStringLiteral("YWRQ"), QStringLiteral("DJBH")};
    // Paired with SortFields by position; the resulting clause is "DJLX asc,YWRQ ASC,DJBH ASC".
    Zbzd.SortValues = {QStringLiteral("asc"), QStringLiteral("ASC"), QStringLiteral("ASC")};
    Zbzd.SortType = MuiltFieldSort;
}

bool TFrmYinSouYinFuJieSuanDuiZangBase::BeforetonJiCheck()
{
    return TiaoJianCheck();
}

bool TFrmYinSouYinFuJieSuanDuiZangBase::SetSqlTiaoJian()
{
    const QString d1 = RiQiSql(pnl1->QiRi());
    const QString d2 = RiQiSql(pnl1->ZhiRi());
    // Both ends of the period are included, and the opening condition stops just before its first
    // day. For 1 to 31 March, a document of 1 March is a period row and one of 28 February counts
    // in the opening sums, so none is counted twice.
    QString period = QStringLiteral(" where yx = 1 and ysh = 1 and ywrq >= ") + d1 + QStringLiteral(" and ywrq <=") + d2;
    QString opening = QStringLiteral(" where yx = 1 and ysh = 1 and ywrq <") + d1;
    // Built once and appended to both conditions, so the opening sums cover the same partner and
    // handler as the rows. On failure the function leaves before the members are assigned, and the
    // previous conditions stay whole.
    QString fragments;
    if (!AppendTiaoJian(fragments))
        return false;
    period += fragments;
    opening += fragments;
    // With the box ticked, a document whose yjye is 0 drops out of the period rows. The opening
    // condition gets the same test below whether or not the box is ticked.
    if (ChkYiJieQing->isChecked())
        period += QStringLiteral(" and yjye <> 0");
    // The opening sums cover only the earlier documents still open.
    opening += QStringLiteral(" and yjye <> 0");
    fSqlTiaoJian = period;
    QiQianTiaoJian = opening;
    // Records the panels' texts together with the conditions made from them, so the print and the
    // opening row show the period that was queried, even if the panels are edited later.
    SetTonJiTiaoJianCds();
    return true;
}

QStringList TFrmYinSouYinFuJieSuanDuiZangBase::Selects() const
{
    // The order matters: OpenDb takes answer 0 as the period rows and answer 1 as the opening
    // sums.
    QStringList selects{OrderedSelect(Zst, fSqlTiaoJian)};
    // This box is read when the query is made, whereas ChkYiJieQing is already worked into
    // fSqlTiaoJian. The aliases zje, zys and zye are the names insertQiQianYuE looks up.
    if (!ChkBuBaoHanQiCu->isChecked())
        selects << QStringLiteral("select sum(djje) zje, sum(yjje) zys, sum(yjye) zye from ") + Zst + QiQianTiaoJian;
    return selects;
}

bool TFrmYinSouYinFuJieSuanDuiZangBase::OpenDb()
{
    const QStringList selects = Selects();
    Variant data;
    if (!RunQuery(selects, data))
        return false;
    // The opening sums are read first, so that a packet that cannot be read keeps the rows shown.
    const bool qiQian = selects.size() > 1;
    // The second answer exists only if a second select was sent, so the number of selects is
    // tested before data.at(1) is touched.
    if (qiQian && !LoadTempResult(CdsTemp, data.at(1).toString()))
        return false;
    if (!LoadResult(data.at(0).toString()))
        return false;
    // Has to follow LoadResult, which replaces the rows and would discard a row inserted earlier.
    if (qiQian)
        insertQiQianYuE();
    FinishResult();
    return true;
}

void TFrmYinSouYinFuJieSuanDuiZangBase::insertQiQianYuE()
{
    CdsTemp.first();
    const bool none = CdsTemp.isEmpty();
    // Gives zero when the answer holds no row, so the opening row is still inserted, with empty
    // amounts.
    const auto sum = [&](const char* field) {
        return none ? Currency() : CdsTemp.fieldByName(QString::fromLatin1(field)).asCurrency();
    };
    const Currency zye = sum("zye");
    CdsTonJiTiaoJian.first();
    // The kind 0 is in neither leaf's DanJuLeiXin and sorts before the kinds 1 to 6, in keeping
    // with a first row that stands for no single document. Sums of 500, 300 and 200 give djje 500,
    // yjje 300, yjye 200 and yjq 0; with zye at 0, yjq becomes 1.
    InsertQiQianHang(ClientDataSetZb, {
                                          {QStringLiteral("djbh"), QString()},
                                          {QStringLiteral("djlx"), int64_t(0)},
                                          {QStringLiteral("djlx2"), QStringLiteral("期前余额")},
                                          {QStringLiteral("ywrq"), CdsTonJiTiaoJian.fieldByName(QStringLiteral("QiRi")).asDate()},
                                          {QStringLiteral("ysh"), int64_t(1)},
                                          {QStringLiteral("djje"), sum("zje")},
                                          {QStringLiteral("yjje"), sum("zys")},
                                          {QStringLiteral("yjye"), zye},
                                          {QStringLiteral("yjq"), int64_t(zye == Currency() ? 1 : 0)},
                                      });
}

bool TFrmYinSouYinFuJieSuanDuiZangBase::SetJieGuoCap()
{
    // The names are in capitals because they are compared with upper-cased field names; "djje"
    // would match no column.
    return SetFooterSums({QStringLiteral("DJJE"), QStringLiteral("YJJE"), QStringLiteral("YJYE")});
}

bool TFrmYinSouYinFuJieSuanDuiZangBase::DanJuXinXiOfRow(TDanJuXinClass& cls, QString& sname)
{
    const int djlx = int(ClientDataSetZb.fieldByName(QStringLiteral("djlx")).asInteger());
    // The lookup works on the members of this class; the caller's two variables are set from them
    // only when the row's kind has an entry form.
    if (!DanJuXinXiOfDjlx(djlx, DanJuLeiXin, DanJuXinXiClass, DanJuXinXiSname))
        return false;
    cls = DanJuXinXiClass;
    sname = DanJuXinXiSname;
    return true;
}

// ---- the two reconciliations ----

TFrmYinSouJieSuanDuiZang::TFrmYinSouJieSuanDuiZang(QWidget* owner) : TFrmYinSouYinFuJieSuanDuiZangBase(owner)
{
    setObjectName(QStringLiteral("FrmYinSouJieSuanDuiZang"));
    setWindowTitle(QStringLiteral("应收单据结算对账"));
    // Taken from the window title, so a change of the title above also changes the heading over
    // the results.
    pnl4->setText(windowTitle());
}

void TFrmYinSouJieSuanDuiZang::ChuShiZhi()
{
    TFrmYinSouYinFuJieSuanDuiZangBase::ChuShiZhi();
    sName = QStringLiteral("YsJsdzSName");
    ZbzdSetPro = DefColsYsJsdz;
    TonJiQx = 100;
    DanJuMuBanName = QStringLiteral("YsJsdzMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmYinSouJieSuanDuiZangDaYin>;
    // Goes into the period select and the opening select alike, so the view must offer djje, yjje
    // and yjye as well as the columns of the preset.
    Zst = QStringLiteral("YSDJZBST");
    DanJuLeiXin = {4, 5, 6};
}

TFrmYinFuJieSuanDuiZang::TFrmYinFuJieSuanDuiZang(QWidget* owner) : TFrmYinSouYinFuJieSuanDuiZangBase(owner)
{
    setObjectName(QStringLiteral("FrmYinFuJieSuanDuiZang"));
    setWindowTitle(QStringLiteral("应付单据结算对账"));
    pnl4->setText(windowTitle());
}

void TFrmYinFuJieSuanDuiZang::ChuShiZhi()
{
    TFrmYinSouYinFuJieSuanDuiZangBase::ChuShiZhi();
    // Must differ from the receivable leaf's name: both use the same folder, and with equal names
    // each report would overwrite the other's saved columns.
    sName = QStringLiteral("YfJsdzSName");
    ZbzdSetPro = DefColsYfJsdz;
    TonJiQx = 101;
    DanJuMuBanName = QStringLiteral("YfJsdzMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmYinFuJieSuanDuiZangDaYin>;
    Zst = QStringLiteral("YFDJZBST");
    DanJuLeiXin = {1, 2, 3};
}

// ---- their print forms ----

void TFrmYinSouJieSuanDuiZangDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("应收结算对账打印"));
    // The same preset as in the report's ChuShiZhi; change both together, or the print form
    // describes other columns than the rows it receives.
    ZbzdSetPro = DefColsYsJsdz;
    TiaoJianZiDuan = TiaoJianZiDuanOf(duiZangTiaoJianZiDuan());
}

void TFrmYinFuJieSuanDuiZangDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("应付单据结算对账"));
    // Tied in the same way to the payable report, whose rows this form prints.
    ZbzdSetPro = DefColsYfJsdz;
    TiaoJianZiDuan = TiaoJianZiDuanOf(duiZangTiaoJianZiDuan());
}
