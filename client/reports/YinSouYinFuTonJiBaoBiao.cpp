/*
 * Totals what is still open on approved purchase and sales documents up to a cut-off day and shows
 * both balances per trading partner. A build goes through SetSqlTiaoJian, which stores the day in
 * CdsTonJiTiaoJian and the zero filter in SqlTiaoJian, and then OpenDb, which builds the select
 * from those two and not from the controls. Editing the date or the check box therefore has no
 * effect on the rows until the next build. The print form uses the same column preset and
 * condition field as the report.
 */
#include "client/reports/YinSouYinFuTonJiBaoBiao.h"

#include "client/core/ClientGlobals.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString JzrqField = QStringLiteral("Jzrq");

} // namespace

TFrmYinSouYinFuTonJiBaoBiao::TFrmYinSouYinFuTonJiBaoBiao(QWidget* owner) : TFrmTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmYinSouYinFuTonJiBaoBiao"));
    setWindowTitle(QStringLiteral("应收应付余额报表"));
    pnl4->setText(windowTitle());

    pnlJieZhiRiQi = new QFrame;
    pnlJieZhiRiQi->setObjectName(QStringLiteral("pnl1"));
    pnlJieZhiRiQi->setFrameShape(QFrame::StyledPanel);
    lbl9 = new QLabel(QStringLiteral("截止日期"), pnlJieZhiRiQi);
    lbl9->setObjectName(QStringLiteral("lbl9"));
    DtpZr = new QDateEdit(QDate::currentDate(), pnlJieZhiRiQi);
    DtpZr->setObjectName(QStringLiteral("DtpZr"));
    DtpZr->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DtpZr->setCalendarPopup(true);
    auto* cutOff = new QHBoxLayout(pnlJieZhiRiQi);
    cutOff->setContentsMargins(6, 6, 6, 6);
    cutOff->addWidget(lbl9);
    cutOff->addWidget(DtpZr, 1);
    AddTiaoJianPanel(pnlJieZhiRiQi);

    pnl2 = new QFrame;
    pnl2->setObjectName(QStringLiteral("pnl2"));
    pnl2->setFrameShape(QFrame::StyledPanel);
    ChkYinSou = new QCheckBox(QStringLiteral("不显示应收应付都为0的记录"), pnl2);
    ChkYinSou->setObjectName(QStringLiteral("ChkYinSou"));
    auto* option = new QVBoxLayout(pnl2);
    option->setContentsMargins(6, 6, 6, 6);
    option->addWidget(ChkYinSou);
    AddTiaoJianPanel(pnl2);

    lbl3->setText(QStringLiteral("未审核的记录不列入统计"));
    btn1->show();
    BindTitleSort();
    BindBandedRows();
}

void TFrmYinSouYinFuTonJiBaoBiao::ChuShiZhi()
{
    sName = QStringLiteral("YsYfTjSName");
    fConfigPath = ZtInfo.Path;
    ZbzdSetPro = DefColsYsYfTj;
    TonJiQx = 106;
    DanJuMuBanName = QStringLiteral("YsYfTjMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmYinSouYinFuTonJiBaoBiaoDaYin>;
    TiaoJianZiDuan = {JzrqField};
}

void TFrmYinSouYinFuTonJiBaoBiao::FormShow()
{
    TFrmTonJiBase::FormShow();
    // Set after the base's FormShow, so the form opens on today's date whatever day was there
    // before.
    DtpZr->setDate(QDate::currentDate());
}

bool TFrmYinSouYinFuTonJiBaoBiao::BeforetonJiCheck()
{
    return true;  // any cut-off day will do
}

bool TFrmYinSouYinFuTonJiBaoBiao::SetSqlTiaoJian()
{
    CdsTonJiTiaoJian.setFields(TiaoJianFields(TiaoJianZiDuanOf(TiaoJianZiDuan)));
    CdsTonJiTiaoJian.append();
    CdsTonJiTiaoJian.setValue(JzrqField, DtpZr->date());
    CdsTonJiTiaoJian.post();
    // Emptied first, so a build with the box unticked drops the condition of the build before.
    SqlTiaoJian.clear();
    // The "or" leaves out a partner only when both balances are 0: ysye 0 with yfye 50 stays, 0
    // with 0 goes.
    if (ChkYinSou->isChecked())
        SqlTiaoJian = QStringLiteral(" where ysye <> 0 or yfye <> 0");
    return true;
}

QString TFrmYinSouYinFuTonJiBaoBiao::YuESelect(const QDate& jzrq) const
{
    const QString d = RiQiSql(jzrq);
    // The open part of a document, djje - yjje, is added for types 1 and 3 and subtracted for
    // other types. With 100 less 30 settled on a type 1 and 20 less 5 on another type, yfye is 70
    // - 15 = 55.
    const QString payable =
        QStringLiteral("(select wldwid, sum(iif(djlx in(1,3), djje - yjje, -(djje -yjje))) yfye from cgdzb where ysh = 1 and ywrq <= ")
        + d + QStringLiteral(" group by wldwid) b");
    const QString receivable =
        QStringLiteral("(select wldwid, sum(iif(djlx in(4, 6), djje - yjje, -(djje - yjje))) ysye from xsdzb where ysh = 1 and ywrq <= ")
        + d + QStringLiteral(" group by wldwid) c");
    // Both sides are grouped per partner before the join; joining raw documents would pair 2
    // purchases with 3 sales into 6 rows and inflate the sums. The left joins keep partners
    // without documents, and coalesce turns their missing sums into 0.
    const QString inner = QStringLiteral("select a.dwmc wldw, coalesce(b.yfye, 0) yfye, coalesce(c.ysye, 0) ysye from ")
                          + QStringLiteral("wldwzl a") + QStringLiteral(" left join ") + payable
                          + QStringLiteral(" on a.id = b.wldwid left join ") + receivable + QStringLiteral(" on a.id = c.wldwid");
    // The parentheses make the inner select a derived table, so that the outer condition can name
    // the computed ysye and yfye.
    return OrderedSelect(QStringLiteral("(") + inner + QStringLiteral(") "), SqlTiaoJian);
}

bool TFrmYinSouYinFuTonJiBaoBiao::OpenDb()
{
    // The cut-off of the last build, so that re-sorting keeps it.
    CdsTonJiTiaoJian.first();
    return OpenSelect(YuESelect(CdsTonJiTiaoJian.fieldByName(JzrqField).asDate()));
}

bool TFrmYinSouYinFuTonJiBaoBiao::SetJieGuoCap()
{
    // Upper case, because Firebird reports the unquoted aliases ysye and yfye that way.
    return SetFooterSums({QStringLiteral("YSYE"), QStringLiteral("YFYE")});
}

void TFrmYinSouYinFuTonJiBaoBiaoDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("应收应付统计报表打印"));
    ZbzdSetPro = DefColsYsYfTj;
    TiaoJianZiDuan = TiaoJianZiDuanOf({JzrqField});
}
