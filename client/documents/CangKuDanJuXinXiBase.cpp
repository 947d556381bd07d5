#include "client/documents/CangKuDanJuXinXiBase.h"

#include "client/core/ClientGlobals.h"
#include "client/documents/CangKuDanJuTou.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "common/TextHelpers.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

using K = TDanJuKind;

constexpr std::array<TCangKuKind, 3> Kinds = {{
    {K::SangPinCuKuDan, "其他出库单信息", "出库说明", "本单审核后，商品库存减少", "cksm", false, false},
    {K::SangPinRuKuDan, "其他入库单信息", "入库说明", "本单审核后，库存增加。", "rksm", true, false},
    {K::CangKuPanDianDan, "仓库盘点单信息", "盘点说明", "此单审核后，损溢数量为正数则库存增加，反之库存减少。", "pdsm",
     true, true},
}};

const QString RowCountKey = QStringLiteral("StrGrd1RowCount");

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

const TCangKuKind& CangKuKind(TDanJuKind kind)
{
    for (const TCangKuKind& row : Kinds) {
        if (row.Kind == kind)
            return row;
    }
    return Kinds[0];
}

TFrmCangKuDanJuXinXiBase::TFrmCangKuDanJuXinXiBase(QWidget* owner) : TFrmDanJuXinXiBase(owner), TCangKuDanJuTou(pnl3)
{
    setObjectName(QStringLiteral("FrmCangKuDanJuXinXiBase"));
    setWindowTitle(QStringLiteral("仓库单据信息基础窗口"));
    m_kind = &CangKuKind(K::SangPinCuKuDan);

    lbl2 = new QLabel(QStringLiteral("说明"), pnl3);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    EdtShuoMin = new QLineEdit(pnl3);
    EdtShuoMin->setObjectName(QStringLiteral("EdtShuoMin"));
    AddRow(lbl2, EdtShuoMin);
    AddRow(lbl14, EdtBeiZu);
    lbl5 = new QLabel(QStringLiteral("单据影响"), pnl3);
    lbl5->setObjectName(QStringLiteral("lbl5"));
    lbl5->setStyleSheet(QStringLiteral("color: blue;"));

    SpBiaoGe = new TCangKuSangPinBiaoGe(*this, Cbzd, {"StrGrd1", "btn10", "btn9", "btn8", "pm1", "N1", "N2"}, pnl3);
    StrGrd1 = SpBiaoGe->StrGrd;
    auto* gridTop = new QHBoxLayout;
    gridTop->addWidget(SpBiaoGe->Panel);
    gridTop->addStretch();
    gridTop->addWidget(lbl5);

    auto* layout = new QVBoxLayout(pnl3);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->addLayout(TouLayout);
    layout->addSpacing(6);
    layout->addLayout(gridTop);
    layout->addWidget(StrGrd1, 1);

    connect(btn5, &QToolButton::clicked, this, &TFrmCangKuDanJuXinXiBase::btn5Click);
}

void TFrmCangKuDanJuXinXiBase::SetCangKuKind(TDanJuKind kind)
{
    m_kind = &CangKuKind(kind);
    SetDanJuKind(kind);
    fDjBhEdt = EdtDjbh;
    setWindowTitle(QString::fromUtf8(m_kind->Caption));
    lbl2->setText(QString::fromUtf8(m_kind->ShuoMin));
    lbl5->setText(QString::fromUtf8(m_kind->YingXiang));
    SpBiaoGe->SlCaption = IsPanDian() ? QStringLiteral("损溢数量") : QStringLiteral("数量");
}

bool TFrmCangKuDanJuXinXiBase::IsPanDian() const
{
    return sName == QLatin1String("CkPddXxSname");
}

QString TFrmCangKuDanJuXinXiBase::sysField() const
{
    return IsPanDian() ? QStringLiteral("sysl") : QStringLiteral("sl");
}

void TFrmCangKuDanJuXinXiBase::setHandlerToCurrentUser()
{
    SetJinSouRen(CurrentUser.Name, CurrentUser.ID);
}

// ---- preparing, loading ----

bool TFrmCangKuDanJuXinXiBase::ChuShiUi()
{
    TFrmDanJuXinXiBase::ChuShiUi();
    SpBiaoGe->ChuShiHua(TCangKuSangPinBiaoGe::RowCountSetting(
        IniReadInteger(RowCountKey, sName, fIniFile, TCangKuSangPinBiaoGe::DefaultRowCount)));
    DtpYeWuRiQi->setDate(QDate::currentDate());
    setHandlerToCurrentUser();
    return true;
}

bool TFrmCangKuDanJuXinXiBase::FillCtrls()
{
    ds::DataSet lines;
    if (!DuRuDanJu(ClientDataSet1, &lines))
        return false;
    TianChong(ClientDataSet1);
    EdtShuoMin->setText(ClientDataSet1.fieldByName(QString::fromLatin1(m_kind->ShuoMinZd)).asString());
    SpBiaoGe->GrowFor(lines.recordCount());
    SpBiaoGe->FillLines(lines);
    return true;
}

// ---- saving ----

bool TFrmCangKuDanJuXinXiBase::BeforeSaveCheck()
{
    TrimAllTexts(this);
    SpBiaoGe->JiSuanJinE();
    StrGrd1->TrimContent();
    return JianCaBianHao() && JianCaJinSouRenBuKong(EdtJinSouRen, EdtJinSouRenID) && JianCaSangPin(StrGrd1, SpIds);
}

Variant TFrmCangKuDanJuXinXiBase::SetSaveSql()
{
    Variant sql = Variant::array(0);
    if (!SaveSqlModeOk())
        return sql;
    const QString shuoMinZd = QString::fromUtf8(m_kind->ShuoMinZd);
    const QString jsrid = QuotedStr(EdtJinSouRenID->text());
    const QString shuoMin = QuotedStr(EdtShuoMin->text());
    const QString lsh = QuotedStr(SaveSerial());
    if (IsAddMode()) {
        const bool shuoMinFirst = m_kind->ShuoMinXianCaRu;
        sql.append(QStringLiteral("insert into ") + zTbName + QStringLiteral("(LSH,DJBH,")
                   + (shuoMinFirst ? shuoMinZd + QStringLiteral(",JSRID") : QStringLiteral("JSRID,") + shuoMinZd)
                   + QStringLiteral(",YWRQ,LRSJ,LRYID,BZ,YX) values (") + lsh + QLatin1Char(',')
                   + QuotedStr(PlaceholderDjbh) + QLatin1Char(',') + (shuoMinFirst ? shuoMin : jsrid) + QLatin1Char(',')
                   + (shuoMinFirst ? jsrid : shuoMin) + QLatin1Char(',') + DanJuDateSql(DtpYeWuRiQi->date())
                   + QStringLiteral(",current_timestamp,") + QuotedStr(CurrentUser.ID) + QLatin1Char(',')
                   + QuotedStr(EdtBeiZu->text()) + QStringLiteral(",1)"));
    } else {
        const QString setJsr = QStringLiteral(", jsrid = ") + jsrid;
        const QString setShuoMin = QStringLiteral(", ") + shuoMinZd + QStringLiteral(" = ") + shuoMin;
        const bool shuoMinFirst = m_kind->ShuoMinXianGenXin;
        sql.append(QStringLiteral("update ") + zTbName + QStringLiteral(" set  djbh = ") + QuotedStr(EdtDjbh->text())
                   + (shuoMinFirst ? setShuoMin + setJsr : setJsr + setShuoMin) + QStringLiteral(", ywrq = ")
                   + DanJuDateSql(DtpYeWuRiQi->date()) + QStringLiteral(", lrsj = current_timestamp, lryid = ")
                   + QuotedStr(CurrentUser.ID) + QStringLiteral(", bz = ") + QuotedStr(EdtBeiZu->text())
                   + QStringLiteral(" where lsh = ") + lsh);
        sql.append(QStringLiteral("delete from ") + cTbName + QStringLiteral(" where lsh = ") + lsh);
    }
    int xh = 0;
    for (const int row : SpBiaoGe->GoodsRows()) {
        sql.append(QStringLiteral("insert into ") + cTbName + QStringLiteral("(lsh, xh, spid, ") + sysField()
                   + QStringLiteral(", bz) values (") + lsh + QLatin1Char(',') + QString::number(xh + 1)
                   + QLatin1Char(',') + QuotedStr(SpIds.value(xh)) + QLatin1Char(',') + SpBiaoGe->SlSql(row)
                   + QLatin1Char(',') + QuotedStr(StrGrd1->GetCellValue(TCangKuSangPinBiaoGe::BzCaption, row))
                   + QLatin1Char(')'));
        ++xh;
    }
    return sql;
}

// ---- modes ----

void TFrmCangKuDanJuXinXiBase::SetSelfReadOnly()
{
    TFrmDanJuXinXiBase::SetSelfReadOnly();
    SpBiaoGe->Lock();
}

void TFrmCangKuDanJuXinXiBase::DelSelfText()
{
    TFrmDanJuXinXiBase::DelSelfText();
    StrGrd1->DelContent();
    setHandlerToCurrentUser();
}

// ---- the grid, the hint and the handler ----

void TFrmCangKuDanJuXinXiBase::JiSuanJinE()
{
    SpBiaoGe->JiSuanJinE();
}

bool TFrmCangKuDanJuXinXiBase::SangPinZiDonSangPin()
{
    return SpBiaoGe->SangPinZiDonSangPin();
}

bool TFrmCangKuDanJuXinXiBase::GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth)
{
    return SpBiaoGe->HintWanted(Str1, vLeft, vTop, vWidth);
}

bool TFrmCangKuDanJuXinXiBase::GetGrpWangLaiDanWeiNeedTiShi(QString&, int&, int&, int&)
{
    return false;  // no partner on warehouse documents
}

void TFrmCangKuDanJuXinXiBase::ShiShiTiShiSelected(TFraShiShiTiShiBase* frame)
{
    if (frame == SpSsTs)
        SangPinZiDonSangPin();
}

void TFrmCangKuDanJuXinXiBase::btn5Click()
{
    if (XuanZeJinSouRen(EdtJinSouRen, EdtJinSouRenID)) {
        EdtJinSouRen->setFocus();
        focusNextChild();
    }
}

bool TFrmCangKuDanJuXinXiBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool hintShown = SpSsTs->isVisible() || WldwSsTs->isVisible();
        if (SpBiaoGe->Owns(watched) && SpBiaoGe->KeyPress(watched, key))
            return true;
        if (watched == EdtJinSouRen && isEnter(key) && !hintShown) {
            JinSouRenEnter(EdtJinSouRen, [this] { btn5Click(); });
            return true;
        }
    }
    return TFrmDanJuXinXiBase::eventFilter(watched, event);
}

// ---- closing ----

void TFrmCangKuDanJuXinXiBase::FormClose(TCloseAction& Action)
{
    SpBiaoGe->KeepLayout();
    TFrmDanJuXinXiBase::FormClose(Action);
    WriteDanJuSetting([this] { IniWriteInteger(RowCountKey, sName, StrGrd1->RowCount(), fIniFile); });
}
