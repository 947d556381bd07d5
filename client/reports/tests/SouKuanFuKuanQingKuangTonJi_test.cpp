// The receipt and payment statistics against the server core: by partner and by handler with
// and without every partner (employee) listed, the category condition of the grouping panel and
// the couplings of its boxes, the payment side, and the twelve charted forms registered under
// the names the menu opens.

#include "client/core/FormOpener.h"
#include "client/reports/ReportForms.h"
#include "client/reports/SouKuanFuKuanQingKuangTonJi.h"
#include "client/reports/SouRuZhiChuQingKuangTonJi.h"
#include "client/reports/tests/SouZhiTonJiFixture.h"

namespace {

// Checks the receipt and payment statistics by building forms on a small set of settlements and
// comparing what they show with sums worked out by hand. SetUp posts the settlements before a test
// opens a form; march() opens one and sets its period, the test then sets switches and panels, and
// make() runs the build whose rows, footer and recorded conditions are read back. Switches keep
// their state between builds of one form, so later expectations in a test rest on its earlier
// steps. The registry test at the end builds nothing and only looks at freshly created forms.
class SouKuanFuKuanTest : public SouZhiTonJiFixture {
protected:
    void SetUp() override
    {
        SouZhiTonJiFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // settlements would be posted on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The first amount comes back as ssje1 (sfje1 for a payment) and the second as dzje1;
        // jmje1 is the second less the first, here 100.15 - 100.10 = 0.05.
        settlement(true, "P1", "E1", "2024-3-5", "100.10", "100.15");
        settlement(true, "P2", "E3", "2024-3-9", "20.02", "25");
        // Gives P1 a second handler and E3 a second partner, so the two groupings must split the
        // same money differently: 100.11 and 20.02 by partner, 100.10 and 20.03 by handler.
        settlement(true, "P1", "E3", "2024-3-20", "0.01", "0.01");
        settlement(true, "P3", "E1", "2024-4-1", "50", "50");  // after the period
        // The last argument leaves this receipt unapproved. If it were counted, 乙商行 would show
        // 29.02 instead of 20.02.
        settlement(true, "P2", "E1", "2024-3-21", "9", "9", false);
        // The payments all go to P4, which must still show zeros on the receipt side.
        settlement(false, "P4", "E3", "2024-3-7", "300.33", "310.33");
        settlement(false, "P4", "E1", "2024-3-8", "1.5", "1.5");
    }

    template <class T>
    T& march()
    {
        auto& form = open<T>();
        period(form, "2024-03-01", "2024-03-31");
        return form;
    }

    // Sorts by character code, so expected lists are written in that order: upper case before
    // lower case, Latin letters before Chinese. The order in which the form itself lists the rows
    // is not tested where this is used.
    static QStringList sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

    // rowsOf puts the first field before the "=" and joins the others with "/", so a row reads
    // name=received/settled/difference.
    const QStringList byPartner{QStringLiteral("dwm"), QStringLiteral("ssje1"), QStringLiteral("dzje1"),
                                QStringLiteral("jmje1")};
    const QStringList byHandler{QStringLiteral("jsr"), QStringLiteral("ssje1"), QStringLiteral("dzje1"),
                                QStringLiteral("jmje1")};
};

TEST_F(SouKuanFuKuanTest, ByPartnerSumsTheApprovedReceiptsOfEachPartnerAndListsEveryPartnerOnRequest)
{
    auto& form = march<TFrmSouKuanQingKuangTonJiAnDanWei>();
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    // 甲公司 has 100.10 + 0.01 = 100.11 received and 100.15 + 0.01 = 100.16 settled. O'Brien's 50
    // falls on the day after the period and is left out.
    EXPECT_EQ(rowsOf(form, byPartner), (QStringList{"乙商行=20.02/25.00/4.98", "甲公司=100.11/100.16/0.05"}));
    EXPECT_EQ(footerOf(form, "SSJE1"), QStringLiteral("120.13"));
    EXPECT_EQ(footerOf(form, "DWM"), QStringLiteral("合计"));
    EXPECT_EQ(form.DbChart1->Labels(), (QStringList{"乙商行", "甲公司"}));
    EXPECT_EQ(record(form, "ZonTiaoJian"), QStringLiteral("“日期范围”在“2024/3/1至2024/3/31”"));

    // Every partner, those without receipts (a supplier too) with zeros.
    form.ChkWeiLinJiLuXianShi->setChecked(true);
    make(form);
    EXPECT_EQ(sorted(rowsOf(form, byPartner)), (QStringList{"O'Brien=0.00/0.00/0.00", "abc商行=0.00/0.00/0.00",
                                                            "乙商行=20.02/25.00/4.98", "甲公司=100.11/100.16/0.05"}));
    // The added zero rows leave the total alone: 4.98 + 0.05 = 5.03.
    EXPECT_EQ(footerOf(form, "JMJE1"), QStringLiteral("5.03"));

    // Only the partners of 华东 and the categories below it.
    form.ChkWangLaiDanWei()->setChecked(true);
    EXPECT_TRUE(form.pnlWangLaiDanWei->RBtnFenLei->isChecked());
    EXPECT_TRUE(form.pnlWangLaiDanWei->ChkHanZiLei->isChecked());
    // The arguments are the path that the condition text shows, the category's key, and the quoted
    // keys of the category with those below it. The zero-row option is still on, so the loss of
    // O'Brien and abc商行 shows that it lists only partners inside the category.
    form.pnlWangLaiDanWei->SetFenLei(QStringLiteral("(所有)\\华东"), QStringLiteral("F1"), QStringLiteral("'F1','F11'"));
    make(form);
    EXPECT_EQ(sorted(rowsOf(form, byPartner)), (QStringList{"乙商行=20.02/25.00/4.98", "甲公司=100.11/100.16/0.05"}));
    EXPECT_EQ(record(form, "ZonTiaoJian"),
              QStringLiteral("“日期范围”在“2024/3/1至2024/3/31” 且 “单位分类”包含于“(所有)\\华东”"));
    EXPECT_EQ(record(form, "WangLaiDanWeiFenLei"), QStringLiteral("(所有)\\华东"));
    EXPECT_TRUE(form.CdsTonJiTiaoJian.fieldByName(QStringLiteral("WangLaiDanWeiHanZiLei")).asBoolean());

    // The category alone, with a partner of it without receipts.
    form.pnlWangLaiDanWei->ChkHanZiLei->setChecked(false);
    form.pnlWangLaiDanWei->SetFenLei(QStringLiteral("(所有)\\华北"), QStringLiteral("F2"), QStringLiteral("'F2'"));
    make(form);
    EXPECT_EQ(rowsOf(form, byPartner), QStringList{"O'Brien=0.00/0.00/0.00"});
    EXPECT_EQ(record(form, "ZonTiaoJian"), QStringLiteral("“日期范围”在“2024/3/1至2024/3/31” 且 “单位分类”等于“(所有)\\华北”"));
}

TEST_F(SouKuanFuKuanTest, ByHandlerListsEveryEmployeeOnRequestAndTakesTheHandlerCategory)
{
    auto& form = march<TFrmSouKuanQingKuangTonJiAnJinSouRen>();
    make(form);
    // 王五 took 20.02 from one partner and 0.01 from another, which gives 20.03 received, 25.01
    // settled and 4.98 between them.
    EXPECT_EQ(rowsOf(form, byHandler), (QStringList{"张三=100.10/100.15/0.05", "王五=20.03/25.01/4.98"}));

    form.ChkWeiLinJiLuXianShi->setChecked(true);
    make(form);
    EXPECT_EQ(sorted(rowsOf(form, byHandler)),
              (QStringList{"张三=100.10/100.15/0.05", "李四=0.00/0.00/0.00", "王五=20.03/25.01/4.98", "默认员工=0.00/0.00/0.00"}));

    form.ChkJinSouRen()->setChecked(true);
    EXPECT_TRUE(form.pnlJinSouRen->RBtnFenLei->isChecked());
    // On the panel of the form's own grouping the choice by name is hidden, which leaves the
    // category as the only condition.
    EXPECT_TRUE(form.pnlJinSouRen->RBtnMin->isHidden());
    form.pnlJinSouRen->SetFenLei(QStringLiteral("(所有)\\销售部"), QStringLiteral("Y1"), QStringLiteral("'Y1'"));
    make(form);
    // The zero-row option is still on, so a single row also shows that the other three employees
    // lie outside the category.
    EXPECT_EQ(rowsOf(form, byHandler), QStringList{"王五=20.03/25.01/4.98"});
    EXPECT_EQ(record(form, "ZonTiaoJian"),
              QStringLiteral("“日期范围”在“2024/3/1至2024/3/31” 且 “经手人分类”包含于“(所有)\\销售部”"));
    EXPECT_EQ(record(form, "JinSouRenFenLei"), QStringLiteral("(所有)\\销售部"));

    // Without a category the base refuses.
    form.pnlJinSouRen->SetFenLei(QString(), QString(), QString());
    make(form);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|选择了按经手人分类统计，则必须指定经手人分类！"});
}

TEST_F(SouKuanFuKuanTest, TheZeroRowOptionAndTheOtherPanelExcludeEachOther)
{
    // The same two panels swap roles between forms: grouping is the panel of what the form groups
    // by, other is the remaining one. Only the other panel competes with the zero-row option.
    struct Case {
        TFrmSouZhiHuiZongAnFenZu* form;
        TMinChenFenLeiPanel* grouping;
        TMinChenFenLeiPanel* other;
    };
    auto& byPartnerForm = open<TFrmSouKuanQingKuangTonJiAnDanWei>();
    auto& byHandlerForm = open<TFrmFuKuanQingKuangTonJiAnJinSouRen>();
    const Case cases[] = {{&byPartnerForm, byPartnerForm.pnlWangLaiDanWei, byPartnerForm.pnlJinSouRen},
                          {&byHandlerForm, byHandlerForm.pnlJinSouRen, byHandlerForm.pnlWangLaiDanWei}};
    for (const Case& c : cases) {
        QCheckBox* zero = c.form->ChkWeiLinJiLuXianShi;
        EXPECT_FALSE(zero->isChecked());
        EXPECT_TRUE(c.grouping->RBtnMin->isHidden() && c.grouping->EdtMin->isHidden());
        EXPECT_FALSE(c.grouping->RBtnFenLei->isChecked());

        // click() has no effect on a disabled box, while setChecked() would still change it. The
        // steps therefore have to leave each box enabled before its next click.
        zero->click();
        EXPECT_TRUE(zero->isChecked());
        EXPECT_FALSE(c.other->Chk->isEnabled());
        zero->click();
        // This is also the precondition of the next click on the other panel, which would do
        // nothing if the option still held it disabled.
        EXPECT_TRUE(c.other->Chk->isEnabled());

        c.other->Chk->click();  // the other panel's condition disables the option
        EXPECT_TRUE(c.other->Chk->isChecked());
        EXPECT_FALSE(zero->isChecked());
        EXPECT_FALSE(zero->isEnabled());
        c.other->Chk->click();
        EXPECT_TRUE(zero->isEnabled());

        // The grouping switch selects and leaves its category.
        c.grouping->Chk->click();
        EXPECT_TRUE(c.grouping->RBtnFenLei->isChecked());
        EXPECT_TRUE(c.grouping->BtnFenLei->isEnabled());
        EXPECT_FALSE(c.grouping->ByName());
        c.grouping->Chk->click();
        EXPECT_FALSE(c.grouping->RBtnFenLei->isChecked());
        EXPECT_TRUE(zero->isEnabled());
    }
    // The loop left the switch off, so this click turns it on with no category chosen and the
    // build has to refuse.
    byPartnerForm.ChkWangLaiDanWei()->click();
    make(byPartnerForm);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|选择了按客户分类统计，则必须指定客户分类！"});
}

TEST_F(SouKuanFuKuanTest, ThePaymentFormsReadThePaymentsUnderTheirOwnCaptions)
{
    auto& daily = march<TFrmFuKuanQingKuangTonJiAnShiJian>();
    press(daily.RBtnAnRi);
    // Setting the period again after the day button makes the dates of the build certain, whatever
    // the press does to the date boxes.
    period(daily, "2024-03-01", "2024-03-31");
    make(daily);
    EXPECT_EQ(boxes(), QStringList());
    const QStringList fields{QStringLiteral("rq"), QStringLiteral("sfje1"), QStringLiteral("dzje1"),
                             QStringLiteral("jmje1")};
    // The zero-row option is off, so only the two days with payments appear; the first has 310.33
    // - 300.33 = 10.00 in the last column.
    EXPECT_EQ(rowsOf(daily, fields), (QStringList{"2024-03-07=300.33/310.33/10.00", "2024-03-08=1.50/1.50/0.00"}));
    EXPECT_EQ(footerOf(daily, "SFJE1"), QStringLiteral("301.83"));
    EXPECT_EQ(daily.DbGrdEh1->headerText(daily.DbGrdEh1->columnOf(QStringLiteral("SFJE1"))), QStringLiteral("实付金额"));
    EXPECT_EQ(series(daily, "lnsrsDanJuJinE")->name(), QStringLiteral("实付金额"));
    EXPECT_EQ(daily.ChkWeiLinJiLuXianShi->text(), QStringLiteral("显示为0的记录"));
    EXPECT_EQ(daily.pgc2->currentWidget(), daily.tsBaoBiao);

    auto& byPartnerForm = march<TFrmFuKuanQingKuangTonJiAnDanWei>();
    byPartnerForm.ChkWeiLinJiLuXianShi->setChecked(true);
    make(byPartnerForm);
    const QStringList partner{QStringLiteral("dwm"), QStringLiteral("sfje1"), QStringLiteral("dzje1"),
                              QStringLiteral("jmje1")};
    // Only P4 was paid: 300.33 + 1.5 = 301.83 paid and 310.33 + 1.5 = 311.83 settled. The other
    // partners have receipts, but these do not count here.
    EXPECT_EQ(sorted(rowsOf(byPartnerForm, partner)), (QStringList{"O'Brien=0.00/0.00/0.00", "abc商行=301.83/311.83/10.00",
                                                                  "乙商行=0.00/0.00/0.00", "甲公司=0.00/0.00/0.00"}));
    EXPECT_EQ(byPartnerForm.ChkWeiLinJiLuXianShi->text(), QStringLiteral("显示金额为0的记录"));

    // Without the payment right.
    loginProgramSession("李四", "pw2");
    make(byPartnerForm);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|当前用户没有“付款情况统计”的权限"});
}

TEST_F(SouKuanFuKuanTest, TheTwelveFormsRegisterUnderTheNamesTheMenuOpensWithTheirOwnTexts)
{
    TFormRegistry forms;
    RegisterReportForms(forms);
    struct Case {
        const char* className;
        const char* sName;
        const char* title;
        // True when the form starts on the chart page and false when it starts on the table page;
        // only the three receipt forms start on the chart.
        bool chartFirst;
        const char* zeroRows;
    };
    const Case cases[] = {
        {"TFrmSouKuanQingKuangTonJiAnShiJian", "SkQkTjAnSjSName", "按时间统计收款情况", true, "显示金额为0的记录"},
        {"TFrmSouKuanQingKuangTonJiAnDanWei", "SkQkTjAnDwSName", "按往来单位统计收款结算情况", true, "显示金额为0的记录"},
        {"TFrmSouKuanQingKuangTonJiAnJinSouRen", "SkQkTjAnJsrSName", "按经手人统计收款结算情况", true, "显示金额为0的记录"},
        {"TFrmFuKuanQingKuangTonJiAnShiJian", "FkQkTjAnSjSName", "按时间统计付款结算情况", false, "显示为0的记录"},
        {"TFrmFuKuanQingKuangTonJiAnDanWei", "FkQkTjAnDwSName", "按往来单位统计付款结算情况", false, "显示金额为0的记录"},
        {"TFrmFuKuanQingKuangTonJiAnJinSouRen", "FkQkTjAnJsrSName", "按经手人统计付款结算情况", false, "显示金额为0的记录"},
        {"TFrmSouRuQingKuangTonJiAnShiJian", "SrQkTjAnSjSName", "按时间统计销售情况", false, "显示为0的记录"},
        {"TFrmSouRuQingKuangTonJiAnDanWei", "SrQkTjAnDwSName", "按往来单位统计销售情况", false, "显示金额为0的记录"},
        {"TFrmSouRuQingKuangTonJiAnJinSouRen", "SrQkTjAnJsrSName", "按经手人统计销售情况", false, "显示金额为0的记录"},
        {"TFrmZhiChuQingKuangTonJiAnShiJian", "ZcQkTjAnSjSName", "按时间统计采购情况", false, "显示为0的记录"},
        {"TFrmZhiChuQingKuangTonJiAnDanWei", "ZcQkTjAnDwSName", "按往来单位统计采购情况", false, "显示金额为0的记录"},
        {"TFrmZhiChuQingKuangTonJiAnJinSouRen", "ZcQkTjAnJsrSName", "按经手人统计采购情况", false, "显示金额为0的记录"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // The form is created from its class name as text, as a menu would ask for it. It has no
        // parent, so the unique_ptr must delete it.
        const std::unique_ptr<QDialog> dialog(forms.Create(QString::fromLatin1(c.className), nullptr));
        auto* form = dynamic_cast<TFrmSouZhiTonJiBase*>(dialog.get());
        ASSERT_NE(form, nullptr);
        // Called by hand before the names, title and start page are read, since no opener runs in
        // this test.
        form->ChuShiZhi();
        EXPECT_EQ(form->sName, QString::fromLatin1(c.sName));
        // The template name is the form's sName with the ending swapped: SkQkTjAnSjSName gives
        // SkQkTjAnSjMb.
        EXPECT_EQ(form->DanJuMuBanName, QString::fromLatin1(c.sName).replace(QStringLiteral("SName"), QStringLiteral("Mb")));
        EXPECT_EQ(form->pnl4->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(form->pgc2->currentWidget(), c.chartFirst ? form->tsZheXianTu : form->tsBaoBiao);
        // Looked up by object name through the common base pointer, so a renamed check box fails
        // here even if its text is right.
        auto* zeroRows = form->findChild<QCheckBox*>(QStringLiteral("ChkWeiLinJiLuXianShi"));
        ASSERT_NE(zeroRows, nullptr);
        EXPECT_EQ(zeroRows->text(), QString::fromUtf8(c.zeroRows));
    }
}

} // namespace
