// The receivable and payable reconciliations against the real server core, both on the same
// figures: the approved, valid documents of the period with returns negative and their
// settlements, the opening row of the earlier documents still open and what narrows it, the
// options and conditions as the database applies them, the fixed order of the rows, and the
// entry form each row opens.

#include "client/reports/YinSouYinFuJieSuanDuiZangBase.h"
#include "client/reports/tests/BaoBiaoDanJu.h"

namespace {

// One side of the books: the kinds of its documents and the settlement that settles them.
struct TSide {
    const char* name;
    int normal;  // sales out / purchase in
    int ret;     // its return
    int other;   // other income / other expense
    bool receipt;  // true: the receivable report, settled by receipts
    const char* entryClasses[3];  // of normal, ret, other
    const char* entryKeys[3];
};

const TSide Sides[] = {
    {"receivable", 4, 5, 6, true,
     {"TFrmXiaoSouDanXinXi", "TFrmXiaoSouTuiHuoDanXinXi", "TFrmSouRuDanXinXi"},
     {"XsdXxSname", "XsThdXxSname", "SrdXxSname"}},
    {"payable", 1, 2, 3, false,
     {"TFrmCaiGouRuKuDanXinXi", "TFrmCaiGouTuiHuoDanXinXi", "TFrmZhiChuDanXinXi"},
     {"CgdXxSname", "CgThdXxSname", "ZcdXxSname"}},
};

class JieSuanDuiZangTest : public BaoBiaoDanJuFixture, public ::testing::WithParamInterface<const TSide*> {
protected:
    // The side's report as the menu opens it.
    TFrmYinSouYinFuJieSuanDuiZangBase& openSide(const TSide& side)
    {
        if (side.receipt)
            return open<TFrmYinSouJieSuanDuiZang>();
        return open<TFrmYinFuJieSuanDuiZang>();
    }

    // The same for March 2024.
    TFrmYinSouYinFuJieSuanDuiZangBase& openReport(const TSide& side)
    {
        TFrmYinSouYinFuJieSuanDuiZangBase& form = openSide(side);
        period(*form.pnl1, "2024-03-01", "2024-03-31");
        return form;
    }

    // February: 100 of 甲公司 settled by 30, 50 of 乙商行 settled in full, a return of 10 of
    // 甲公司 (handler 王五), 40 of O'Brien; an unapproved and an invalid one. March: 1234.56 of
    // 甲公司 settled by 234.56, a return of 20.05 (王五) and 0.01 of other kind for 乙商行
    // (王五) settled in full; an unapproved and an invalid one. April: one more.
    void addDocuments(const TSide& side)
    {
        const QString a = trade(side.normal, "P1", "E1", "2024-2-10", {{"G1", "100", "1"}});
        settlement(side.receipt, "P1", "2024-2-20", "30", "30", {{a, "30"}});
        const QString b = trade(side.normal, "P2", "E1", "2024-2-11", {{"G1", "50", "1"}});
        settlement(side.receipt, "P2", "2024-2-21", "50", "50", {{b, "50"}});
        trade(side.ret, "P1", "E3", "2024-2-12", {{"G1", "10", "1"}});
        trade(side.normal, "P3", "E1", "2024-2-13", {{"G1", "40", "1"}});
        trade(side.normal, "P1", "E1", "2024-2-14", {{"G1", "999", "1"}}, "0", false);
        invalid(side, trade(side.normal, "P1", "E1", "2024-2-15", {{"G1", "500", "1"}}));

        sale = trade(side.normal, "P1", "E1", "2024-3-5", {{"G1", "617.28", "2"}});
        settlement(side.receipt, "P1", "2024-3-6", "234.56", "234.56", {{sale, "234.56"}});
        ret = trade(side.ret, "P1", "E3", "2024-3-10", {{"G1", "20.05", "1"}});
        other = trade(side.other, "P2", "E3", "2024-3-12", {}, "0.01");
        settlement(side.receipt, "P2", "2024-3-13", "0.01", "0.01", {{other, "0.01"}});
        trade(side.normal, "P1", "E1", "2024-3-15", {{"G1", "999", "1"}}, "0", false);
        invalid(side, trade(side.normal, "P1", "E1", "2024-3-16", {{"G1", "500", "1"}}));
        trade(side.normal, "P2", "E1", "2024-4-1", {{"G1", "5", "1"}});
    }

    void invalid(const TSide& side, const QString& lsh)
    {
        run({QStringLiteral("update %1 set yx = 0 where lsh = %2")
                 .arg(QLatin1String(FindDanJuKindByHeaderDjlx(side.normal)->ZTb), QuotedStr(lsh))});
    }

    QString sale, ret, other;
};

const QString Period = QStringLiteral(" where yx = 1 and ysh = 1 and ywrq >= '2024-3-1' and ywrq <='2024-3-31'");
const QString Opening = QStringLiteral(" where yx = 1 and ysh = 1 and ywrq <'2024-3-1'");

TEST_F(JieSuanDuiZangTest, TheFormOpensWithoutTheOpeningRowInKindDateAndNumberOrder)
{
    const struct {
        const TSide& side;
        const char* title;
        const char* sName;
        int right;
        const char* view;
        const char* settledCaption;
    } cases[] = {
        {Sides[0], "应收单据结算对账", "YsJsdzSName", 100, "YSDJZBST", "已收金额"},
        {Sides[1], "应付单据结算对账", "YfJsdzSName", 101, "YFDJZBST", "已付金额"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A layout saved with a sort of its own does not change the order of the rows.
        {
            TFrmYinSouYinFuJieSuanDuiZangBase& before = openSide(c.side);
            before.Zbzd.SortType = SingleFieldSort;
            before.Zbzd.SortField = QStringLiteral("BZ");
            before.Zbzd.SortValue = QStringLiteral("desc");
            before.close();
        }
        TFrmYinSouYinFuJieSuanDuiZangBase& form = openSide(c.side);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(form.pnl4->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(form.sName, QString::fromLatin1(c.sName));
        EXPECT_EQ(form.TonJiQx, c.right);
        EXPECT_EQ(form.Zst, QString::fromLatin1(c.view));
        EXPECT_EQ(form.Zbzd.SortType, MuiltFieldSort);
        EXPECT_EQ(form.Zbzd.SortFields, (QStringList{"DJLX", "YWRQ", "DJBH"}));
        EXPECT_EQ(form.Zbzd.SortValues, (QStringList{"asc", "ASC", "ASC"}));
        EXPECT_TRUE(form.ChkBuBaoHanQiCu->isChecked());
        EXPECT_FALSE(form.ChkYiJieQing->isChecked());
        EXPECT_TRUE(form.btn1->isHidden());
        EXPECT_EQ(form.lbl3->text(), QStringLiteral("注：\n    1、未审核的单据不列入统计。"));
        EXPECT_EQ(form.DbGrdEh1->headerText(form.DbGrdEh1->columnOf(QStringLiteral("YJJE"))),
                  QString::fromUtf8(c.settledCaption));
        // The period box starts on the previous month.
        const QDate month = QDate::currentDate().addMonths(-1);
        EXPECT_EQ(form.pnl1->Cbb3->currentText(), QStringLiteral("前1月"));
        EXPECT_EQ(form.pnl1->QiRi(), QDate(month.year(), month.month(), 1));
        EXPECT_EQ(form.pnl1->ZhiRi(), QDate(month.year(), month.month(), month.daysInMonth()));
        // The titles do not sort.
        emit form.DbGrdEh1->titleClicked(QStringLiteral("DJJE"));
        EXPECT_EQ(form.Zbzd.SortFields, (QStringList{"DJLX", "YWRQ", "DJBH"}));
    }
}

TEST_P(JieSuanDuiZangTest, TheRowsAreTheApprovedValidDocumentsOfThePeriodWithReturnsNegative)
{
    const TSide& side = *GetParam();
    addDocuments(side);
    TFrmYinSouYinFuJieSuanDuiZangBase& form = openReport(side);
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(form.Selects(),
              QStringList{form.Zbzd.GetSql() + QStringLiteral(" from ") + form.Zst + Period
                          + QStringLiteral(" order by DJLX asc,YWRQ ASC,DJBH ASC")});
    EXPECT_EQ(form.QiQianTiaoJian, Opening + QStringLiteral(" and yjye <> 0"));
    EXPECT_EQ(column(form, "LSH"), (QStringList{sale, ret, other}));  // kind, then date
    EXPECT_EQ(column(form, "DJJE"), (QStringList{"1234.56", "-20.05", "0.01"}));
    EXPECT_EQ(column(form, "YJJE"), (QStringList{"234.56", "0.00", "0.01"}));
    EXPECT_EQ(column(form, "YJYE"), (QStringList{"1000.00", "-20.05", "0.00"}));
    EXPECT_EQ(column(form, "YJQ"), (QStringList{"0", "0", "1"}));
    EXPECT_EQ(column(form, "WLDW"), (QStringList{"甲公司", "甲公司", "乙商行"}));
    EXPECT_EQ(footer(form, "DJJE"), QStringLiteral("1214.52"));
    EXPECT_EQ(footer(form, "YJJE"), QStringLiteral("234.57"));
    EXPECT_EQ(footer(form, "YJYE"), QStringLiteral("979.95"));
    EXPECT_EQ(footer(form, "DJBH"), QStringLiteral("合计"));
    EXPECT_EQ(recordFields(form), (QStringList{"QiRi", "ZhiRi", "WangLaiDanWei", "WangLaiDanWeiFenLei"}));

    // Settled documents left out; the handler narrows the rows, the record has no handler.
    form.ChkYiJieQing->setChecked(true);
    byName(*form.pnlJinSouRen, "等于", "王五");
    make(form);
    EXPECT_EQ(form.fSqlTiaoJian, Period + QStringLiteral(" and jsr ='王五' and yjye <> 0"));
    EXPECT_EQ(column(form, "LSH"), QStringList{ret});
    EXPECT_EQ(footer(form, "YJYE"), QStringLiteral("-20.05"));
}

TEST_P(JieSuanDuiZangTest, TheOpeningRowSumsTheEarlierDocumentsStillOpen)
{
    const TSide& side = *GetParam();
    addDocuments(side);
    TFrmYinSouYinFuJieSuanDuiZangBase& form = openReport(side);
    form.ChkBuBaoHanQiCu->setChecked(false);
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(queries(), 1);
    ASSERT_EQ(form.Selects().size(), 2);
    EXPECT_EQ(form.Selects().at(1), QStringLiteral("select sum(djje) zje, sum(yjje) zys, sum(yjye) zye from ") + form.Zst
                                        + Opening + QStringLiteral(" and yjye <> 0"));
    // 100 - 10 + 40: the settled 50 and the unapproved and invalid ones add nothing.
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 4);
    EXPECT_EQ(first(form, "DJLX2"), QStringLiteral("期前余额"));
    EXPECT_EQ(first(form, "YWRQ"), QStringLiteral("2024-03-01"));
    EXPECT_EQ(first(form, "DJBH"), QString());
    EXPECT_EQ(first(form, "DJLX"), QStringLiteral("0"));
    EXPECT_EQ(first(form, "YSH"), QStringLiteral("1"));
    EXPECT_EQ(first(form, "DJJE"), QStringLiteral("130.00"));
    EXPECT_EQ(first(form, "YJJE"), QStringLiteral("30.00"));
    EXPECT_EQ(first(form, "YJYE"), QStringLiteral("100.00"));
    EXPECT_EQ(first(form, "YJQ"), QStringLiteral("0"));
    EXPECT_EQ(column(form, "LSH").mid(1), (QStringList{sale, ret, other}));
    EXPECT_EQ(footer(form, "DJJE"), QStringLiteral("1344.52"));  // the opening row included
    EXPECT_EQ(footer(form, "YJJE"), QStringLiteral("264.57"));
    EXPECT_EQ(footer(form, "YJYE"), QStringLiteral("1079.95"));

    // Settled documents leave the period rows, not the opening row.
    form.ChkYiJieQing->setChecked(true);
    make(form);
    EXPECT_EQ(column(form, "DJJE"), (QStringList{"130.00", "1234.56", "-20.05"}));

    // A partner or handler narrows the opening row too.
    const struct {
        const char* name;
        const char* partner;
        const char* handler;
        QStringList opening;  // djje, yjje, yjye
        QStringList rows;
    } conditions[] = {
        {"partner", "甲公司", nullptr, {"90.00", "30.00", "60.00"}, {sale, ret}},
        {"handler", nullptr, "王五", {"-10.00", "0.00", "-10.00"}, {ret}},
        {"partner without earlier documents", "乙商行", nullptr, {"0.00", "0.00", "0.00"}, {}},
    };
    for (const auto& c : conditions) {
        SCOPED_TRACE(c.name);
        form.pnlWangLaiDanWei->Chk->setChecked(c.partner != nullptr);
        if (c.partner)
            byName(*form.pnlWangLaiDanWei, "等于", c.partner);
        form.pnlJinSouRen->Chk->setChecked(c.handler != nullptr);
        if (c.handler)
            byName(*form.pnlJinSouRen, "等于", c.handler);
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ((QStringList{first(form, "DJJE"), first(form, "YJJE"), first(form, "YJYE")}), c.opening);
        EXPECT_EQ(column(form, "LSH").mid(1), c.rows);
    }
    EXPECT_EQ(form.QiQianTiaoJian, Opening + QStringLiteral(" and wldw ='乙商行' and yjye <> 0"));
    EXPECT_EQ(first(form, "YJQ"), QStringLiteral("1"));  // nothing open: settled
    EXPECT_EQ(record(form, "WangLaiDanWei"), QStringLiteral("乙商行"));
}

TEST_F(JieSuanDuiZangTest, WithoutAnyDocumentTheOpeningRowAloneShowsZeroAndSettled)
{
    TFrmYinSouYinFuJieSuanDuiZangBase& form = openReport(Sides[0]);
    form.ChkBuBaoHanQiCu->setChecked(false);
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 1);
    EXPECT_EQ(first(form, "DJLX2"), QStringLiteral("期前余额"));
    EXPECT_EQ(first(form, "DJJE"), QStringLiteral("0.00"));
    EXPECT_EQ(first(form, "YJYE"), QStringLiteral("0.00"));
    EXPECT_EQ(first(form, "YJQ"), QStringLiteral("1"));
    EXPECT_EQ(footer(form, "YJYE"), QStringLiteral("0.00"));
}

TEST_P(JieSuanDuiZangTest, EachRowOpensTheEntryFormOfItsKindAndTheOpeningRowNothing)
{
    const TSide& side = *GetParam();
    registerEntryForms();
    {
        addDocuments(side);
        TFrmYinSouYinFuJieSuanDuiZangBase& form = openReport(side);
        form.ChkBuBaoHanQiCu->setChecked(false);
        make(form);
        const QString rows[] = {sale, ret, other};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view(form, form.btn9, rows[i]),
                      QString::fromLatin1(side.entryClasses[i]) + QStringLiteral(" mode=1 lsh=") + rows[i]
                          + QStringLiteral(" modal hwnd=report"));
            EXPECT_EQ(form.DanJuXinXiSname, QString::fromLatin1(side.entryKeys[i]));
        }
        form.ClientDataSetZb.first();
        TRecordingEntryForm::seen.clear();
        presenter = {};
        press(form.btn9);
        EXPECT_TRUE(TRecordingEntryForm::seen.empty());
        EXPECT_EQ(boxes(), QStringList());
    }
}

TEST_F(JieSuanDuiZangTest, Screenshot)
{
    addDocuments(Sides[0]);
    TFrmYinSouYinFuJieSuanDuiZangBase& form = openReport(Sides[0]);
    form.resize(1200, 700);
    form.ChkBuBaoHanQiCu->setChecked(false);
    make(form);
    EXPECT_TRUE(screenshot(form, QStringLiteral("YinSouJieSuanDuiZang")));
}

INSTANTIATE_TEST_SUITE_P(BothSides, JieSuanDuiZangTest, ::testing::Values(&Sides[0], &Sides[1]),
                         [](const ::testing::TestParamInfo<const TSide*>& info) { return std::string(info.param->name); });

} // namespace

#include "client/documents/tests/moc_RecordingEntryForm.cpp"
