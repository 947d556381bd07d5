/*
 * Builds the where clause from the condition panels, reads one view with it and finds the entry
 * form behind a result row. The four leaf reports mainly supply data: their ChuShiZhi fills in the
 * view, column set, right and print form, and their SetJieGuoCap names the footer columns.
 * SetSqlTiaoJian has to run before OpenDb, which queries with the stored fSqlTiaoJian. The print
 * forms at the end repeat the column set and condition fields of their reports, so a change on one
 * side has to be made on the other too.
 */
#include "client/reports/DanJuTonJiBase.h"

#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuKinds.h"
#include "client/reports/DanJuHangLeiXin.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The condition record of the reports over goods lines; the settlement reports have the same
// without the goods texts.
const QStringList& mingXiTiaoJianZiDuan()
{
    static const QStringList fields{QStringLiteral("PinMin"),        QStringLiteral("XinHao"),
                                    QStringLiteral("QiRi"),          QStringLiteral("ZhiRi"),
                                    QStringLiteral("WangLaiDanWei"), QStringLiteral("WangLaiDanWeiFenLei"),
                                    QStringLiteral("JinSouRen"),     QStringLiteral("JinSouRenFenLei")};
    return fields;
}

const QStringList& jieSuanTiaoJianZiDuan()
{
    // Drops the first two entries, PinMin and XinHao, and keeps the six from QiRi on. The goods
    // texts therefore have to stay at the front of the full list.
    static const QStringList fields = mingXiTiaoJianZiDuan().mid(2);
    return fields;
}

void setTitle(TFrmTonJiBase& form, const QString& title)
{
    form.setWindowTitle(title);
    form.pnl4->setText(title);
}

} // namespace

// Makes the condition panels for all leaves, the goods panel included. A leaf's constructor runs
// after this one, which is why it can replace the title and hide a panel that already exists.
TFrmDanJuTonJiBase::TFrmDanJuTonJiBase(QWidget* owner) : TFrmTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmDanJuTonJiBase"));
    setWindowTitle(QStringLiteral("单据统计基础窗口"));
    AddQiZhiRiQi();
    AddWangLaiDanWei();
    AddJinSouRen();
    AddSangPinZiLiao();
    lbl3->setText(QStringLiteral("注：\n    未审核的单据不列入统计。"));

    btn9 = AddToolButton(QStringLiteral("btn9"), QStringLiteral("查看单据"));
    btn2 = AddToolButton(QStringLiteral("btn2"), QStringLiteral("置列显示"));
    connect(btn9, &QToolButton::clicked, this, &TFrmDanJuTonJiBase::ChaKanDanJu);
    connect(btn2, &QToolButton::clicked, this, &TFrmDanJuTonJiBase::ZhiLieXianShi);
    btn1->show();
    BindTitleSort();
}

void TFrmDanJuTonJiBase::HideSangPinZiLiao()
{
    // The panel is only hidden, not removed, so pnlSangPinZiLiao remains a valid pointer.
    pnlSangPinZiLiao->hide();
}

// Fixes one entry form for the whole report. It takes effect for every row only while DanJuLeiXin
// is empty; with codes listed there, DanJuXinXiOfRow overwrites both fields row by row.
void TFrmDanJuTonJiBase::SetDanJuXinXi(TDanJuKind kind)
{
    const TDanJuKindInfo& info = DanJuKindInfo(kind);
    DanJuXinXiClass = TDanJuXinClass(QString::fromUtf8(info.EntryClass));
    DanJuXinXiSname = QString::fromUtf8(info.EntrySName);
}

void TFrmDanJuTonJiBase::ChuShiZhi()
{
    fConfigPath = ZtInfo.Path;
}

bool TFrmDanJuTonJiBase::BeforetonJiCheck()
{
    return TiaoJianCheck();
}

bool TFrmDanJuTonJiBase::SetSqlTiaoJian()
{
    // Both ends of the period are included. The text starts with a blank because it is appended to
    // a select on the view.
    QString condition = QStringLiteral(" where yx = 1 and ysh = 1 and ywrq >= ") + RiQiSql(pnl1->QiRi())
                        + QStringLiteral(" and ywrq <=") + RiQiSql(pnl1->ZhiRi());
    // The clause is built in a local string, so when a condition is refused fSqlTiaoJian still
    // holds the one from the last successful build.
    if (!AppendTiaoJian(condition))
        return false;
    fSqlTiaoJian = condition;
    SetTonJiTiaoJianCds();
    return true;
}

bool TFrmDanJuTonJiBase::OpenDb()
{
    return OpenSelect(OrderedSelect(Zst, fSqlTiaoJian));
}

bool TFrmDanJuTonJiBase::DanJuXinXiOfRow(TDanJuXinClass& cls, QString& sname)
{
    // With codes listed, the row decides: in the sales report, which lists 4 and 5, a row with
    // djlx 5 gets the form of kind 5, while a row with djlx 1 yields false. The settlement reports
    // leave the list empty and go straight to the form set by SetDanJuXinXi.
    if (!DanJuLeiXin.isEmpty()) {
        const int djlx = int(ClientDataSetZb.fieldByName(QStringLiteral("djlx")).asInteger());
        if (!DanJuXinXiOfDjlx(djlx, DanJuLeiXin, DanJuXinXiClass, DanJuXinXiSname))
            return false;
    }
    // Reached with a null class when the leaf has fixed no form or the kind has none; the caller's
    // arguments are then left untouched.
    if (DanJuXinXiClass.IsNull())
        return false;
    cls = DanJuXinXiClass;
    sname = DanJuXinXiSname;
    return true;
}

// ---- the four reports ----

TFrmXiaoSouMinXiBaoBiao::TFrmXiaoSouMinXiBaoBiao(QWidget* owner) : TFrmDanJuTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmXiaoSouMinXiBaoBiao"));
    setTitle(*this, QStringLiteral("销售(退货)明细报表"));
}

void TFrmXiaoSouMinXiBaoBiao::ChuShiZhi()
{
    // The inherited part supplies fConfigPath, so each leaf has to call it as well as set its own
    // values.
    TFrmDanJuTonJiBase::ChuShiZhi();
    sName = QStringLiteral("XsMxDzSName");
    ZbzdSetPro = DefColsXsMxDz;
    TonJiQx = 102;
    DanJuMuBanName = QStringLiteral("XsMxDzMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmXiaoSouMinXiBaoBiaoDaYin>;
    TiaoJianZiDuan = mingXiTiaoJianZiDuan();
    Zst = QStringLiteral("YSDJMXST");
    // Sales issue and sales return documents, the two kinds this view's rows can open.
    DanJuLeiXin = {4, 5};
}

bool TFrmXiaoSouMinXiBaoBiao::SetJieGuoCap()
{
    // Columns are named by field, so they have to exist in the view given in Zst.
    return SetFooterSums({QStringLiteral("JE"), QStringLiteral("SL")});
}

TFrmCaiGouMinXiBaoBiao::TFrmCaiGouMinXiBaoBiao(QWidget* owner) : TFrmDanJuTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmCaiGouMinXiBaoBiao"));
    setTitle(*this, QStringLiteral("采购(退货)明细报表"));
}

void TFrmCaiGouMinXiBaoBiao::ChuShiZhi()
{
    TFrmDanJuTonJiBase::ChuShiZhi();
    sName = QStringLiteral("CgMxDzSName");
    ZbzdSetPro = DefColsCgMxDz;
    TonJiQx = 103;
    DanJuMuBanName = QStringLiteral("CgMxDzMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmCaiGouMinXiBaoBiaoDaYin>;
    TiaoJianZiDuan = mingXiTiaoJianZiDuan();
    Zst = QStringLiteral("YFDJMXST");
    // Purchase receipts and purchase returns, the counterparts of 4 and 5 in the sales report.
    DanJuLeiXin = {1, 2};
}

bool TFrmCaiGouMinXiBaoBiao::SetJieGuoCap()
{
    return SetFooterSums({QStringLiteral("JE"), QStringLiteral("SL")});
}

TFrmSouKuanDanJuBaoBiao::TFrmSouKuanDanJuBaoBiao(QWidget* owner) : TFrmDanJuTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmSouKuanDanJuBaoBiao"));
    setTitle(*this, QStringLiteral("收款结算单明细报表"));
    HideSangPinZiLiao();
}

void TFrmSouKuanDanJuBaoBiao::ChuShiZhi()
{
    TFrmDanJuTonJiBase::ChuShiZhi();
    sName = QStringLiteral("SkDjDzSName");
    ZbzdSetPro = DefColsSkDjDz;
    TonJiQx = 104;
    DanJuMuBanName = QStringLiteral("SkDjDzMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmSouKuanDanJuBaoBiaoDaYin>;
    TiaoJianZiDuan = jieSuanTiaoJianZiDuan();
    Zst = QStringLiteral("SKDZBST");
    // DanJuLeiXin stays empty here, so no djlx field is read from the rows of this view.
    SetDanJuXinXi(TDanJuKind::SouKuanDan);
}

bool TFrmSouKuanDanJuBaoBiao::SetJieGuoCap()
{
    // Settlements have no quantity column to add up; three amounts are summed instead of the JE
    // and SL of the goods lines.
    return SetFooterSums({QStringLiteral("SSJE"), QStringLiteral("DZJE"), QStringLiteral("JMJE")});
}

TFrmFuKuanDanJuBaoBiao::TFrmFuKuanDanJuBaoBiao(QWidget* owner) : TFrmDanJuTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmFuKuanDanJuBaoBiao"));
    setTitle(*this, QStringLiteral("付款结算单明细报表"));
    HideSangPinZiLiao();
}

void TFrmFuKuanDanJuBaoBiao::ChuShiZhi()
{
    TFrmDanJuTonJiBase::ChuShiZhi();
    sName = QStringLiteral("FkDjDzSName");
    ZbzdSetPro = DefColsFkDjDz;
    TonJiQx = 105;
    DanJuMuBanName = QStringLiteral("FkDjDzMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmFuKuanDanJuBaoBiaoDaYin>;
    TiaoJianZiDuan = jieSuanTiaoJianZiDuan();
    Zst = QStringLiteral("FKDZBST");
    SetDanJuXinXi(TDanJuKind::FuKuanDan);
}

bool TFrmFuKuanDanJuBaoBiao::SetJieGuoCap()
{
    return SetFooterSums({QStringLiteral("SFJE"), QStringLiteral("DZJE"), QStringLiteral("JMJE")});
}

// ---- print forms ----

void TFrmXiaoSouMinXiBaoBiaoDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("销售(退货)明细报表打印"));
    ZbzdSetPro = DefColsXsMxDz;
    // Has to name the same fields as the report's own condition record, goods texts included.
    TiaoJianZiDuan = TiaoJianZiDuanOf(mingXiTiaoJianZiDuan());
}

void TFrmCaiGouMinXiBaoBiaoDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("采购(退货)明细报表打印"));
    ZbzdSetPro = DefColsCgMxDz;
    TiaoJianZiDuan = TiaoJianZiDuanOf(mingXiTiaoJianZiDuan());
}

void TFrmSouKuanDanJuBaoBiaoDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("收款单据统计报表打印"));
    ZbzdSetPro = DefColsSkDjDz;
    // The short list without goods texts, matching the receipt report, whose goods panel is
    // hidden.
    TiaoJianZiDuan = TiaoJianZiDuanOf(jieSuanTiaoJianZiDuan());
}

void TFrmFuKuanDanJuBaoBiaoDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("付款单据统计报表打印"));
    ZbzdSetPro = DefColsFkDjDz;
    TiaoJianZiDuan = TiaoJianZiDuanOf(jieSuanTiaoJianZiDuan());
}
