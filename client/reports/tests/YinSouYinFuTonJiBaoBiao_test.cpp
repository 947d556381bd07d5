// The receivable and payable balances against the real server core: one row per partner with
// the balances of its approved documents dated up to the cut-off, returns negative, settled
// amounts as stored now; the option that leaves out partners with both balances 0; the totals;
// re-sorting with the cut-off of the last build; the form as it opens.

#include "client/reports/YinSouYinFuTonJiBaoBiao.h"
#include "client/reports/tests/BaoBiaoDanJu.h"

#include <QDateEdit>

namespace {

class YuETest : public BaoBiaoDanJuFixture {
protected:
    void SetUp() override
    {
        BaoBiaoDanJuFixture::SetUp();
        if (HasFatalFailure())
            return;
        run({"insert into wldwzl (id, dwmc) values ('P4', '丁店')"});
    }

    // 甲公司: sales out 100 settled by 40 in April, other income 5, a sales return of 10; purchase
    // in 200 settled by 50, a purchase return of 20, other expense 3.33, and a sale on the day
    // after the cut-off. 乙商行: only a sales return of 7.77. O'Brien: only an unapproved sale.
    // 丁店: nothing.
    void addDocuments()
    {
        const QString sale = trade(4, "P1", "E1", "2024-3-5", {{"G1", "100", "1"}});
        settlement(true, "P1", "2024-4-2", "40", "40", {{sale, "40"}});
        trade(6, "P1", "E1", "2024-3-6", {}, "5");
        trade(5, "P1", "E1", "2024-3-31", {{"G1", "10", "1"}});
        const QString purchase = trade(1, "P1", "E1", "2024-3-7", {{"G1", "200", "1"}});
        settlement(false, "P1", "2024-3-8", "50", "50", {{purchase, "50"}});
        trade(2, "P1", "E1", "2024-3-9", {{"G1", "20", "1"}});
        trade(3, "P1", "E1", "2024-3-10", {}, "3.33");
        trade(4, "P1", "E1", "2024-4-1", {{"G1", "1000", "1"}});
        trade(5, "P2", "E1", "2024-3-11", {{"G1", "7.77", "1"}});
        unapproved = trade(4, "P3", "E1", "2024-3-12", {{"G1", "9", "1"}}, "0", false);
    }

    TFrmYinSouYinFuTonJiBaoBiao& openAt(const char* cutOff)
    {
        TFrmYinSouYinFuTonJiBaoBiao& form = open<TFrmYinSouYinFuTonJiBaoBiao>();
        form.DtpZr->setDate(QDate::fromString(QString::fromLatin1(cutOff), Qt::ISODate));
        return form;
    }

    // "partner receivable payable" per row, in the order shown.
    static QStringList balances(TFrmTonJiBase& form)
    {
        QStringList rows;
        const QStringList names = column(form, "WLDW"), ysye = column(form, "YSYE"), yfye = column(form, "YFYE");
        for (int i = 0; i < names.size(); ++i)
            rows << names[i] + u' ' + ysye[i] + u' ' + yfye[i];
        return rows;
    }

    QString unapproved;
};

TEST_F(YuETest, TheFormOpensOnTodayWithItsConfiguration)
{
    TFrmYinSouYinFuTonJiBaoBiao& before = openAt("2020-01-01");
    before.close();
    TFrmYinSouYinFuTonJiBaoBiao& form = open<TFrmYinSouYinFuTonJiBaoBiao>();
    EXPECT_EQ(form.DtpZr->date(), QDate::currentDate());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("应收应付余额报表"));
    EXPECT_EQ(form.pnl4->text(), QStringLiteral("应收应付余额报表"));
    EXPECT_EQ(form.sName, QStringLiteral("YsYfTjSName"));
    EXPECT_EQ(form.TonJiQx, 106);
    EXPECT_EQ(form.DanJuMuBanName, QStringLiteral("YsYfTjMb"));
    EXPECT_EQ(form.pnlJieZhiRiQi->objectName(), QStringLiteral("pnl1"));
    EXPECT_EQ(form.lbl9->text(), QStringLiteral("截止日期"));
    EXPECT_FALSE(form.ChkYinSou->isChecked());
    EXPECT_EQ(form.lbl3->text(), QStringLiteral("未审核的记录不列入统计"));
    EXPECT_TRUE(form.btn1->isVisible());
    EXPECT_EQ(form.findChild<QToolButton*>(QStringLiteral("btn9")), nullptr);  // only Excel and print
    EXPECT_EQ(form.Zbzd.SortField, QStringLiteral("WLDW"));
}

TEST_F(YuETest, EveryPartnerWithTheBalancesOfItsApprovedDocumentsUpToTheCutOff)
{
    addDocuments();
    TFrmYinSouYinFuTonJiBaoBiao& form = openAt("2024-03-31");
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(queries(), 1);
    // Receivable 100 - 40 (settled later, as stored now) + 5 - 10 on the cut-off day; payable
    // 200 - 50 - 20 + 3.33; the sale of 1 April left out.
    // Names descending, as the database orders them.
    EXPECT_EQ(balances(form), (QStringList{"甲公司 55.00 133.33", "乙商行 -7.77 0.00", "丁店 0.00 0.00",
                                           "O'Brien 0.00 0.00"}));
    EXPECT_EQ(footer(form, "YSYE"), QStringLiteral("47.23"));
    EXPECT_EQ(footer(form, "YFYE"), QStringLiteral("133.33"));
    EXPECT_EQ(footer(form, "WLDW"), QStringLiteral("合计"));
    EXPECT_EQ(recordFields(form), QStringList{QStringLiteral("Jzrq")});
    form.CdsTonJiTiaoJian.first();
    EXPECT_EQ(form.CdsTonJiTiaoJian.fieldByName(QStringLiteral("Jzrq")).asDate(), QDate(2024, 3, 31));

    // The day before: the return of the 31st is not counted yet.
    form.DtpZr->setDate(QDate(2024, 3, 30));
    make(form);
    EXPECT_TRUE(balances(form).contains(QStringLiteral("甲公司 65.00 133.33"))) << balances(form).join(u',').toStdString();

    // Leaving out partners with both balances 0 keeps those with one of them.
    form.ChkYinSou->setChecked(true);
    form.DtpZr->setDate(QDate(2024, 3, 31));
    make(form);
    EXPECT_EQ(form.SqlTiaoJian, QStringLiteral(" where ysye <> 0 or yfye <> 0"));
    EXPECT_EQ(balances(form), (QStringList{"甲公司 55.00 133.33", "乙商行 -7.77 0.00"}));

    // Approving the unapproved sale and building again counts it.
    approve(DanJuKindInfo(TDanJuKind::XiaoSouDan), unapproved);
    make(form);
    EXPECT_EQ(balances(form), (QStringList{"甲公司 55.00 133.33", "乙商行 -7.77 0.00", "O'Brien 9.00 0.00"}));
    EXPECT_EQ(footer(form, "YSYE"), QStringLiteral("56.23"));
}

TEST_F(YuETest, ResortingKeepsTheCutOffOfTheLastBuild)
{
    addDocuments();
    TFrmYinSouYinFuTonJiBaoBiao& form = openAt("2024-03-31");
    make(form);
    form.DtpZr->setDate(QDate(2024, 4, 30));  // changed, not built
    connector.clear();
    emit form.DbGrdEh1->titleClicked(QStringLiteral("YSYE"));
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(column(form, "YSYE"), (QStringList{"-7.77", "0.00", "0.00", "55.00"}));
    EXPECT_EQ(footer(form, "YSYE"), QStringLiteral("47.23"));
}

TEST_F(YuETest, Screenshot)
{
    addDocuments();
    TFrmYinSouYinFuTonJiBaoBiao& form = openAt("2024-03-31");
    form.resize(1100, 640);
    make(form);
    EXPECT_TRUE(screenshot(form, QStringLiteral("YinSouYinFuTonJiBaoBiao")));
}

} // namespace

#include "client/documents/tests/moc_RecordingEntryForm.cpp"
