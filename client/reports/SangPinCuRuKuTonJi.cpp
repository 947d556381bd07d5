/*
 * Lists the stock movements of a period for chosen goods and document kinds, headed by a row with
 * the quantity carried in. SetSqlTiaoJian builds two conditions from the same panels, one for the
 * period and one for the time before it; Selects turns them into two queries, and OpenDb runs both
 * and joins the results. OpenDb also takes the opening row's date from the condition record, so
 * SetSqlTiaoJian has to come first. The table KindBoxes drives the check boxes, the kind filter
 * and the choice of entry form.
 */
#include "client/reports/SangPinCuRuKuTonJi.h"

#include "client/core/ClientGlobals.h"
#include "client/reports/DanJuHangLeiXin.h"
#include "common/DlgBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString MovementView = QStringLiteral("SPCRKJLST ");

// One check box: its object name, its UTF-8 caption and the djlx code it adds to the query.
struct TKindBox {
    const char* Name;
    const char* Caption;
    int Djlx;
};

// The kind boxes of pnl5, in the order their codes enter the query.
constexpr TKindBox KindBoxes[] = {
    {"ChkXsd", "包含销售出库单", 4},   {"ChkXtd", "包含销售退货单", 5},   {"ChkCgd", "包含采购入库单", 1},
    {"ChkCtd", "包含采购退货单", 2},   {"ChkSpRkd", "包含商品入库单", 7}, {"ChkSpCkd", "包含商品出库单", 8},
    {"ChkCkPdd", "包含仓库盘点单", 9}, {"ChkSpCzd", "包含商品拆装单", 10},
};

const QStringList& tiaoJianZiDuan()
{
    static const QStringList fields{QStringLiteral("PinMin"), QStringLiteral("XinHao"), QStringLiteral("QiRi"),
                                    QStringLiteral("ZhiRi")};
    return fields;
}

} // namespace

TFrmSangPinCuRuKuTonJi::TFrmSangPinCuRuKuTonJi(QWidget* owner) : TFrmTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmSangPinCuRuKuTonJi"));
    setWindowTitle(QStringLiteral("商品出入库明细报表"));
    pnl4->setText(windowTitle());
    AddQiZhiRiQi();
    AddSangPinZiLiao();
    // Here the goods picker waits for the switch.
    pnlSangPinZiLiao->btnSangPinZiLiao->setEnabled(false);

    pnl5 = new QFrame;
    pnl5->setObjectName(QStringLiteral("pnl5"));
    pnl5->setFrameShape(QFrame::StyledPanel);
    auto* kinds = new QVBoxLayout(pnl5);
    kinds->setContentsMargins(6, 6, 6, 6);
    for (const TKindBox& kind : KindBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(kind.Caption), pnl5);
        box->setObjectName(QString::fromLatin1(kind.Name));
        box->setChecked(true);
        kinds->addWidget(box);
        // Keeps the table's order, on which both the query list and the pointers below rely.
        m_kinds << qMakePair(box, kind.Djlx);
    }
    // The named pointers are taken by position, so a kind inserted in the middle of KindBoxes
    // shifts all those after it.
    ChkXsd = m_kinds.at(0).first;
    ChkXtd = m_kinds.at(1).first;
    ChkCgd = m_kinds.at(2).first;
    ChkCtd = m_kinds.at(3).first;
    ChkSpRkd = m_kinds.at(4).first;
    ChkSpCkd = m_kinds.at(5).first;
    ChkCkPdd = m_kinds.at(6).first;
    ChkSpCzd = m_kinds.at(7).first;
    AddTiaoJianPanel(pnl5);

    btn9 = AddToolButton(QStringLiteral("btn9"), QStringLiteral("查看单据"));
    btn2 = AddToolButton(QStringLiteral("btn2"), QStringLiteral("置列显示"));
    connect(btn9, &QToolButton::clicked, this, &TFrmSangPinCuRuKuTonJi::ChaKanDanJu);
    connect(btn2, &QToolButton::clicked, this, &TFrmSangPinCuRuKuTonJi::ZhiLieXianShi);
    BindBandedRows();
}

void TFrmSangPinCuRuKuTonJi::ChuShiZhi()
{
    sName = QStringLiteral("SpCrkTjSName");
    fConfigPath = ZtInfo.Path;
    ZbzdSetPro = DefColsSpCrkTj;
    TonJiQx = 107;
    DanJuMuBanName = QStringLiteral("SpCrkTjMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmSangPinCuRuKuTonJiDaYin>;
    TiaoJianZiDuan = tiaoJianZiDuan();
    DanJuLshZiDuan = QStringLiteral("djlsh");
}

void TFrmSangPinCuRuKuTonJi::FormShow()
{
    // Runs first, so that the sort set below replaces whatever it has put into Zbzd.
    TFrmTonJiBase::FormShow();
    // Rows always come by date, kind and number, whatever sort the layout file holds.
    Zbzd.SortFields = {QStringLiteral("YWRQ"), QStringLiteral("DJLX"), QStringLiteral("DJBH")};
    // Directions belong to SortFields by position, so both lists need the same length.
    Zbzd.SortValues = {QStringLiteral("asc"), QStringLiteral("ASC"), QStringLiteral("ASC")};
    Zbzd.SortType = MuiltFieldSort;
}

bool TFrmSangPinCuRuKuTonJi::BeforetonJiCheck()
{
    return TiaoJianCheck();
}

// Returns the ticked codes, each followed by a comma: with only the two sales boxes ticked it
// gives "4,5,". With no box ticked the text is empty, which SetSqlTiaoJian refuses.
QString TFrmSangPinCuRuKuTonJi::GetDjlxTiaoJian() const
{
    QString list;
    for (const auto& [box, djlx] : m_kinds) {
        if (box->isChecked())
            list += QString::number(djlx) + QLatin1Char(',');
    }
    return list;
}

bool TFrmSangPinCuRuKuTonJi::SetSqlTiaoJian()
{
    const QString d1 = RiQiSql(pnl1->QiRi());
    QString period = QStringLiteral(" where ywrq >= ") + d1 + QStringLiteral(" and ywrq <=") + RiQiSql(pnl1->ZhiRi());
    // Ends just before the start date that the period includes, so no movement is counted twice or
    // lost between the two queries.
    QString opening = QStringLiteral(" where ywrq < ") + d1;
    QString goods;
    if (!AppendTiaoJian(goods))
        return false;
    // The goods condition goes into both, otherwise the opening quantity would cover other goods
    // than the rows.
    period += goods;
    opening += goods;
    QString kinds = GetDjlxTiaoJian();
    if (kinds.isEmpty()) {
        ShowInfoBox(QStringLiteral("至少包含一种单据类型"));
        return false;
    }
    // Removes the last comma, so that "4,5," becomes in(4,5).
    kinds.chop(1);
    // The kinds narrow the period rows only: the opening quantity is the stock carried in.
    period += QStringLiteral(" and djlx in(") + kinds + QLatin1Char(')');
    // Stored only after all checks have passed; a refused condition leaves the previous pair in
    // place.
    fSqlTiaoJian = period;
    fSqlQiQian = opening;
    SetTonJiTiaoJianCds();
    return true;
}

QStringList TFrmSangPinCuRuKuTonJi::Selects() const
{
    // The order is fixed: OpenDb takes the rows from result 0 and the opening sum, named qqs, from
    // result 1.
    return {OrderedSelect(MovementView, fSqlTiaoJian), QStringLiteral("select sum(bds) qqs from ") + MovementView + fSqlQiQian};
}

bool TFrmSangPinCuRuKuTonJi::OpenDb()
{
    Variant data;
    if (!RunQuery(Selects(), data))
        return false;
    // The opening quantity is read first, so that a packet that cannot be read keeps the rows.
    if (!LoadTempResult(CdsTemp, data.at(1).toString()))
        return false;
    if (!LoadResult(data.at(0).toString()))
        return false;
    CdsTemp.first();
    CdsTonJiTiaoJian.first();
    // The code 0 marks the row as no document, so DanJuXinXiOfRow finds no entry form for it. The
    // quantity falls back to a default Currency when the sum query returned no row.
    InsertQiQianHang(ClientDataSetZb,
                     {
                         {QStringLiteral("djbh"), QString()},
                         {QStringLiteral("djlx"), int64_t(0)},
                         {QStringLiteral("djlx2"), QStringLiteral("期前余数")},
                         {QStringLiteral("ywrq"), CdsTonJiTiaoJian.fieldByName(QStringLiteral("QiRi")).asDate()},
                         {QStringLiteral("bds"), CdsTemp.isEmpty() ? Currency()
                                                                   : CdsTemp.fieldByName(QStringLiteral("qqs")).asCurrency()},
                     });
    // Comes after the insert, so the opening row is already part of the set being finished.
    FinishResult();
    return true;
}

bool TFrmSangPinCuRuKuTonJi::SetJieGuoCap()
{
    return SetFooterSums({QStringLiteral("BDS")});
}

bool TFrmSangPinCuRuKuTonJi::DanJuXinXiOfRow(TDanJuXinClass& cls, QString& sname)
{
    // Takes all kinds, not just the ticked ones, so a row already listed can still be opened after
    // its box has been cleared.
    QList<int> codes;
    for (const auto& [box, djlx] : m_kinds)
        codes << djlx;
    const int djlx = int(ClientDataSetZb.fieldByName(QStringLiteral("djlx")).asInteger());
    if (!DanJuXinXiOfDjlx(djlx, codes, DanJuXinXiClass, DanJuXinXiSname))
        return false;
    cls = DanJuXinXiClass;
    sname = DanJuXinXiSname;
    return true;
}

void TFrmSangPinCuRuKuTonJiDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("商品出入库统计报表打印"));
    ZbzdSetPro = DefColsSpCrkTj;
    // Uses the same field list as the report's condition record; the chosen kinds are not among
    // these fields.
    TiaoJianZiDuan = TiaoJianZiDuanOf(tiaoJianZiDuan());
}
