// The reports of the menu "对账统计" other than the stock balance: each entry opens its report
// under the report's own right, refused without it, and each report prints through a print
// form with its caption, its columns and its condition fields.

#include "client/core/tests/FormOpenerFixture.h"
#include "client/reports/ReportForms.h"
#include "client/reports/TonJiBase.h"
#include "client/reports/BaoBiaoDaYinBase.h"

#include <memory>

namespace {

// Checks eight reports from one table in three ways: opened through the menu, refused when the
// right is missing, and printed. The table ties each menu text to the form class, right and
// captions the tests compare. findAction walks the menu one title per level, skipping separators;
// the first entry with the wanted title decides, so if it has no submenu the search ends with null
// even when a later sibling matches. The path must hold at least one title.
QAction* findAction(const QList<QAction*>& actions, const QStringList& path)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text() != path.front())
            continue;
        if (path.size() == 1)
            return action;
        return action->menu() ? findAction(action->menu()->actions(), path.mid(1)) : nullptr;
    }
    return nullptr;
}

class DuiZangTonJiCaiDanTest : public FormOpenerFixture {
protected:
    void SetUp() override
    {
        FormOpenerFixture::SetUp();
        RegisterReportForms(forms);
    }

    QAction* entry(const char* text) const
    {
        return findAction(window->mm1->actions(), {QStringLiteral("对账统计"), QString::fromUtf8(text)});
    }
};

const struct TEntry {
    const char* text;
    const char* formClass;
    int right;
    // Quoted in the refusal message. It can differ from the menu text, as it does for right 104.
    const char* rightName;
    const char* printCaption;
} Entries[] = {
    {"应收单据结算对账单", "TFrmYinSouJieSuanDuiZang", 100, "应收单据结算对账", "应收结算对账打印"},
    {"应付单据结算对账单", "TFrmYinFuJieSuanDuiZang", 101, "应付单据结算对账", "应付单据结算对账"},
    {"销售(退货)明细报表", "TFrmXiaoSouMinXiBaoBiao", 102, "销售(退货)明细报表", "销售(退货)明细报表打印"},
    {"采购(退货)明细报表", "TFrmCaiGouMinXiBaoBiao", 103, "采购(退货)明细报表", "采购(退货)明细报表打印"},
    {"收款结算单明细报表", "TFrmSouKuanDanJuBaoBiao", 104, "收款结算单据统计报表", "收款单据统计报表打印"},
    {"付款结算单明细报表", "TFrmFuKuanDanJuBaoBiao", 105, "付款结算单据统计报表", "付款单据统计报表打印"},
    {"应收应付余额报表", "TFrmYinSouYinFuTonJiBaoBiao", 106, "应收应付余额报表", "应收应付统计报表打印"},
    {"商品出入库明细报表", "TFrmSangPinCuRuKuTonJi", 107, "商品出入库明细报表", "商品出入库统计报表打印"},
};

TEST_F(DuiZangTonJiCaiDanTest, EachEntryOpensItsReportUnderItsOwnRight)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        QAction* action = entry(e.text);
        ASSERT_NE(action, nullptr);
        // Triggering a disabled QAction does nothing, so this must hold before the trigger.
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        auto* report = dynamic_cast<TFrmTonJiBase*>(window->ActiveMdiChild());
        ASSERT_NE(report, nullptr);
        EXPECT_STREQ(report->metaObject()->className(), e.formClass);
        EXPECT_EQ(report->TonJiQx, e.right);
        EXPECT_FALSE(report->fIsShowModal);
        EXPECT_FALSE(report->sName.isEmpty());
        // Closed so that the next entry is judged by its own window and not by this one.
        report->close();
    }
}

TEST_F(DuiZangTonJiCaiDanTest, WithoutTheRightTheEntryOpensNothing)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        withoutRights({e.right});
        // Drops the message boxes recorded for earlier entries, so the list compared below holds
        // this refusal alone.
        presenter = {};
        entry(e.text)->trigger();
        EXPECT_EQ(frontWindow(), QString());
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("该操作需要“") + QString::fromUtf8(e.rightName)
                                          + QStringLiteral("”权限")});
        // Puts back a full string of 115 ones, so that the next entry is refused for its own right
        // alone.
        CurrentUser.QuanXian = QString(115, u'1');
    }
}

TEST_F(DuiZangTonJiCaiDanTest, EachReportPrintsThroughItsOwnPrintForm)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        std::unique_ptr<QDialog> created(forms.Create(QString::fromLatin1(e.formClass), window.get()));
        auto* report = dynamic_cast<TFrmTonJiBase*>(created.get());
        ASSERT_NE(report, nullptr);
        report->ChuShiZhi();
        // The next statement calls through this pointer, so a null one has to stop the test here.
        ASSERT_NE(report->BaoBiaoDaYinClass, nullptr);
        // Built on the report and declared after it, so it is destroyed first.
        const std::unique_ptr<TFrmBaoBiaoDaYinBase> print(report->BaoBiaoDaYinClass(report));
        EXPECT_EQ(print->windowTitle(), QString::fromUtf8(e.printCaption));
        QStringList fields;
        for (const TTiaoJianZiDuan& f : print->TiaoJianZiDuan)
            fields << f.Name;
        EXPECT_EQ(fields, report->TiaoJianZiDuan);
        // The same columns as the report's preset.
        TCols_qv preset;
        report->ZbzdSetPro(preset);
        // Equal sizes are required before the loop, which indexes both column lists with one
        // counter.
        ASSERT_EQ(print->Zbzd.ColInfos.size(), preset.ColInfos.size());
        for (size_t i = 0; i < preset.ColInfos.size(); ++i)
            EXPECT_EQ(print->Zbzd.ColInfos[i].DbZdm, preset.ColInfos[i].DbZdm);
    }
}

} // namespace
