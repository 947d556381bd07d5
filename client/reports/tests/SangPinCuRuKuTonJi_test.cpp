// The goods in/out detail against the real server core: the movements that approval posted in
// a period, signed as the movement log holds them, after the opening quantity of the goods
// chosen; the kind boxes narrow the period rows only; the goods conditions; the refusal without
// any kind; the entry form of each row's kind; the form as it opens.

#include "client/reports/SangPinCuRuKuTonJi.h"
#include "client/reports/tests/BaoBiaoDanJu.h"

#include <QCheckBox>

namespace {

class CuRuKuTest : public BaoBiaoDanJuFixture {
protected:
    // February: 10 扳手 bought, 3 sold, 5 ab螺钉 taken in. March: 扳手 +5 bought, -2 sold, +1
    // returned by a customer, -1 returned to the supplier, +4 taken in, -1.5 taken out, -0.25
    // counted short, +2 assembled out of -1 ab螺钉; an unapproved sale. April: 扳手 -1 sold.
    void addDocuments()
    {
        trade(1, "P1", "E1", "2024-2-1", {{"G1", "1", "10"}});
        trade(4, "P1", "E1", "2024-2-2", {{"G1", "1", "3"}});
        stock(7, "2024-2-3", {{"G2", "5"}});
        kinds[1] = trade(1, "P1", "E1", "2024-3-1", {{"G1", "1", "5"}});
        kinds[4] = trade(4, "P1", "E1", "2024-3-2", {{"G1", "1", "2"}});
        kinds[5] = trade(5, "P1", "E1", "2024-3-3", {{"G1", "1", "1"}});
        kinds[2] = trade(2, "P1", "E1", "2024-3-4", {{"G1", "1", "1"}});
        kinds[7] = stock(7, "2024-3-5", {{"G1", "4"}});
        kinds[8] = stock(8, "2024-3-6", {{"G1", "1.5"}});
        kinds[9] = stock(9, "2024-3-7", {{"G1", "-0.25"}});
        kinds[10] = stock(10, "2024-3-8", {{"G1", "2", true}, {"G2", "1", false}});
        trade(4, "P1", "E1", "2024-3-9", {{"G1", "1", "100"}}, "0", false);
        trade(4, "P1", "E1", "2024-4-1", {{"G1", "1", "1"}});
    }

    TFrmSangPinCuRuKuTonJi& openMarch()
    {
        TFrmSangPinCuRuKuTonJi& form = open<TFrmSangPinCuRuKuTonJi>();
        period(*form.pnl1, "2024-03-01", "2024-03-31");
        return form;
    }

    // "djlx bds goods" of the period rows (the opening row left out), in the order shown.
    static QStringList movements(TFrmTonJiBase& form)
    {
        QStringList rows;
        const QStringList djlx = column(form, "DJLX"), bds = column(form, "BDS"), spmc = column(form, "SPMC");
        for (int i = 1; i < djlx.size(); ++i)
            rows << djlx[i] + u' ' + bds[i] + u' ' + spmc[i];
        return rows;
    }

    // Stock on hand now, plus the one 扳手 sold in April: the stock at the end of March.
    QString stockEndOfMarch(const char* condition)
    {
        const auto found = rows(QStringLiteral("select sum(kcs) from spzl ") + QString::fromUtf8(condition));
        return (std::get<Currency>(found.at(0).at(0)) + Currency::fromInt(1)).toString(2);
    }

    QString kinds[11];
};

TEST_F(CuRuKuTest, TheFormOpensWithEveryKindAndTheGoodsPickerWaitingForTheSwitch)
{
    {
        TFrmSangPinCuRuKuTonJi& before = open<TFrmSangPinCuRuKuTonJi>();
        before.Zbzd.SortType = SingleFieldSort;
        before.Zbzd.SortField = QStringLiteral("BDS");
        before.Zbzd.SortValue = QStringLiteral("desc");
        before.close();
    }
    TFrmSangPinCuRuKuTonJi& form = open<TFrmSangPinCuRuKuTonJi>();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("商品出入库明细报表"));
    EXPECT_EQ(form.pnl4->text(), QStringLiteral("商品出入库明细报表"));
    EXPECT_EQ(form.sName, QStringLiteral("SpCrkTjSName"));
    EXPECT_EQ(form.TonJiQx, 107);
    EXPECT_EQ(form.DanJuMuBanName, QStringLiteral("SpCrkTjMb"));
    QStringList boxesShown;
    for (QCheckBox* box : form.pnl5->findChildren<QCheckBox*>()) {
        boxesShown << box->objectName() + u' ' + box->text();
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_EQ(boxesShown, (QStringList{"ChkXsd 包含销售出库单", "ChkXtd 包含销售退货单", "ChkCgd 包含采购入库单",
                                       "ChkCtd 包含采购退货单", "ChkSpRkd 包含商品入库单", "ChkSpCkd 包含商品出库单",
                                       "ChkCkPdd 包含仓库盘点单", "ChkSpCzd 包含商品拆装单"}));
    EXPECT_EQ(form.GetDjlxTiaoJian(), QStringLiteral("4,5,1,2,7,8,9,10,"));
    EXPECT_FALSE(form.pnlSangPinZiLiao->btnSangPinZiLiao->isEnabled());
    form.pnlSangPinZiLiao->ChkSangPinZiLiao->setChecked(true);
    EXPECT_TRUE(form.pnlSangPinZiLiao->btnSangPinZiLiao->isEnabled());
    EXPECT_EQ(form.Zbzd.SortType, MuiltFieldSort);
    EXPECT_EQ(form.Zbzd.SortFields, (QStringList{"YWRQ", "DJLX", "DJBH"}));
    EXPECT_EQ(form.Zbzd.SortValues, (QStringList{"asc", "ASC", "ASC"}));
    EXPECT_TRUE(form.btn1->isHidden());
    EXPECT_EQ(form.lbl3->text(), QStringLiteral("未审核的单据不列入统计"));
    EXPECT_EQ(form.pnl1->Cbb3->currentText(), QStringLiteral("前1月"));
}

TEST_F(CuRuKuTest, TheMovementsOfThePeriodFollowTheOpeningQuantityAndSumToTheStockAtItsEnd)
{
    addDocuments();
    TFrmSangPinCuRuKuTonJi& form = openMarch();
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(form.fSqlTiaoJian,
              QStringLiteral(" where ywrq >= '2024-3-1' and ywrq <='2024-3-31' and djlx in(4,5,1,2,7,8,9,10)"));
    EXPECT_EQ(form.fSqlQiQian, QStringLiteral(" where ywrq < '2024-3-1'"));
    EXPECT_EQ(form.Selects(),
              (QStringList{form.Zbzd.GetSql() + QStringLiteral(" from SPCRKJLST ") + form.fSqlTiaoJian
                               + QStringLiteral(" order by YWRQ asc,DJLX ASC,DJBH ASC"),
                           QStringLiteral("select sum(bds) qqs from SPCRKJLST  where ywrq < '2024-3-1'")}));

    EXPECT_EQ(first(form, "DJLX2"), QStringLiteral("期前余数"));
    EXPECT_EQ(first(form, "DJBH"), QString());
    EXPECT_EQ(first(form, "YWRQ"), QStringLiteral("2024-03-01"));
    EXPECT_EQ(first(form, "BDS"), QStringLiteral("12.00"));  // 10 - 3 + 5
    QStringList shown = movements(form);
    ASSERT_EQ(shown.size(), 9);
    // The two lines of the assembly share date, kind and number.
    std::sort(shown.end() - 2, shown.end());
    EXPECT_EQ(shown, (QStringList{"1 5.00 扳手", "4 -2.00 扳手", "5 1.00 扳手", "2 -1.00 扳手", "7 4.00 扳手",
                                  "8 -1.50 扳手", "9 -0.25 扳手", "10 -1.00 ab螺钉", "10 2.00 扳手"}));
    EXPECT_EQ(column(form, "DJLX2").mid(1, 2), (QStringList{"采购入库单", "销售出库单"}));
    EXPECT_EQ(footer(form, "BDS"), QStringLiteral("18.25"));
    EXPECT_EQ(footer(form, "BDS"), stockEndOfMarch(""));
    EXPECT_EQ(footer(form, "DJBH"), QStringLiteral("合计"));
    EXPECT_EQ(recordFields(form), (QStringList{"PinMin", "XinHao", "QiRi", "ZhiRi"}));
    EXPECT_EQ(record(form, "PinMin"), QStringLiteral("不限"));

    // One goods item: its own opening quantity and movements, ending on its own stock.
    TSangPinPanel& goods = *form.pnlSangPinZiLiao;
    goods.ChkSangPinZiLiao->setChecked(true);
    goods.ChkPinMin->setChecked(true);
    goods.EdtSangPinMin->setText(QStringLiteral("扳手"));
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(form.fSqlQiQian, QStringLiteral(" where ywrq < '2024-3-1' and spmc ='扳手'"));
    EXPECT_EQ(first(form, "BDS"), QStringLiteral("7.00"));
    EXPECT_EQ(movements(form).size(), 8);
    EXPECT_EQ(footer(form, "BDS"), stockEndOfMarch("where id = 'G1'"));
    EXPECT_EQ(record(form, "PinMin"), QStringLiteral("扳手"));

    // A name typed with a quote reaches the server as one literal, in both selects.
    goods.EdtSangPinMin->setText(QStringLiteral("扳'手"));
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(form.fSqlQiQian, QStringLiteral(" where ywrq < '2024-3-1' and spmc ='扳''手'"));
    EXPECT_EQ(form.ClientDataSetZb.recordCount(), 1);
    EXPECT_EQ(first(form, "BDS"), QStringLiteral("0.00"));
    goods.EdtSangPinMin->setText(QStringLiteral("扳手"));

    // A kind left out leaves the period rows, not the opening quantity.
    form.ChkXsd->setChecked(false);
    make(form);
    EXPECT_EQ(form.fSqlTiaoJian, QStringLiteral(" where ywrq >= '2024-3-1' and ywrq <='2024-3-31' and spmc ='扳手' "
                                                "and djlx in(5,1,2,7,8,9,10)"));
    EXPECT_EQ(first(form, "BDS"), QStringLiteral("7.00"));
    EXPECT_FALSE(movements(form).contains(QStringLiteral("4 -2.00 扳手")));
    EXPECT_EQ(footer(form, "BDS"), QStringLiteral("16.25"));
}

TEST_F(CuRuKuTest, WithoutAnyKindNothingIsQueriedAndTheRowsStay)
{
    addDocuments();
    TFrmSangPinCuRuKuTonJi& form = openMarch();
    make(form);
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 10);
    for (QCheckBox* box : form.pnl5->findChildren<QCheckBox*>())
        box->setChecked(false);
    make(form);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|至少包含一种单据类型")});
    EXPECT_EQ(queries(), 0);
    EXPECT_EQ(form.ClientDataSetZb.recordCount(), 10);

    // Before anything: an empty period still has the opening row, with 0.
    TFrmSangPinCuRuKuTonJi& empty = open<TFrmSangPinCuRuKuTonJi>();
    period(*empty.pnl1, "2020-01-01", "2020-01-31");
    make(empty);
    ASSERT_EQ(empty.ClientDataSetZb.recordCount(), 1);
    EXPECT_EQ(first(empty, "DJLX2"), QStringLiteral("期前余数"));
    EXPECT_EQ(first(empty, "BDS"), QStringLiteral("0.00"));
}

TEST_F(CuRuKuTest, EachRowOpensTheEntryFormOfItsKindAndTheOpeningRowNothing)
{
    addDocuments();
    registerEntryForms();
    TFrmSangPinCuRuKuTonJi& form = openMarch();
    make(form);
    const struct {
        int djlx;
        const char* entry;
        const char* key;
    } cases[] = {
        {1, "TFrmCaiGouRuKuDanXinXi", "CgdXxSname"},     {2, "TFrmCaiGouTuiHuoDanXinXi", "CgThdXxSname"},
        {4, "TFrmXiaoSouDanXinXi", "XsdXxSname"},        {5, "TFrmXiaoSouTuiHuoDanXinXi", "XsThdXxSname"},
        {7, "TFrmSangPinRuKuDanXinXi", "SpRkdXxSname"},  {8, "TFrmSangPinCuKuDanXinXi", "SpCkdXxSname"},
        {9, "TFrmCangKuPanDianDanXinXi", "CkPddXxSname"}, {10, "TFrmSangPinCaiZhuangDanXinXi", "SpCzdXxSname"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(view(form, form.btn9, kinds[c.djlx], "DJLSH"),
                  QString::fromLatin1(c.entry) + QStringLiteral(" mode=1 lsh=") + kinds[c.djlx]
                      + QStringLiteral(" modal hwnd=report"));
        EXPECT_EQ(form.DanJuXinXiSname, QString::fromLatin1(c.key));
    }
    form.ClientDataSetZb.first();
    EXPECT_EQ(view(form, form.btn9), QString());
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(CuRuKuTest, Screenshot)
{
    addDocuments();
    TFrmSangPinCuRuKuTonJi& form = openMarch();
    form.resize(1200, 760);
    make(form);
    EXPECT_TRUE(screenshot(form, QStringLiteral("SangPinCuRuKuTonJi")));
}

} // namespace

#include "client/documents/tests/moc_RecordingEntryForm.cpp"
