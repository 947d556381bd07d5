// Every report as the main window opens it from its menus "对账统计" and "运营分析": each entry
// opens its report in a tab under the report's own right and is refused without it, and each
// report prints through a print form with its caption, its columns and its condition fields
// under their aliases.

#include "client/core/tests/FormOpenerFixture.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/ReportForms.h"
#include "client/reports/SouZhiTonJiBase.h"
#include "client/reports/TonJiBase.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {

// Walks the menu tree one level per element of `path`: {"运营分析", "营业利润统计"} finds the first text
// here and looks for the second in its submenu. The texts must match exactly and `path` must not
// be empty. The first match decides: if it has no submenu while the path goes on, the result is
// null and later entries of the same text are not tried.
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

// These lists stand above Entries because Entries joins them while it is being initialised, and
// statics of one source file are initialised from top to bottom. Their inner order matters too,
// since the print test compares field lists in order.
const QStringList Dates{"QiRi", "ZhiRi"};
const QStringList Partner{"WangLaiDanWei", "WangLaiDanWeiFenLei"};
const QStringList Handler{"JinSouRen", "JinSouRenFenLei"};
const QStringList Goods{"PinMin", "XinHao"};

// One row per menu entry, read by all three tests. A right can cover several entries: 107 serves
// both the goods movement and the goods stock report, and 108 to 113 serve two or three reports
// each.
const struct TEntry {
    QStringList menu;
    const char* formClass;
    int right;
    // The name used in the refusal message. It can differ from the caption of the report: right
    // 104 is 收款结算单据统计报表, while its report is titled 收款结算单明细报表.
    const char* rightName;
    const char* caption;
    const char* printCaption;
    // In the order in which the print form lists them, for example PinMin, XinHao, QiRi, ZhiRi for
    // the goods movement report.
    QStringList conditionFields;
} Entries[] = {
    {{"对账统计", "应收单据结算对账单"}, "TFrmYinSouJieSuanDuiZang", 100, "应收单据结算对账", "应收单据结算对账",
     "应收结算对账打印", Dates + Partner},
    {{"对账统计", "应付单据结算对账单"}, "TFrmYinFuJieSuanDuiZang", 101, "应付单据结算对账", "应付单据结算对账",
     "应付单据结算对账", Dates + Partner},
    {{"对账统计", "销售(退货)明细报表"}, "TFrmXiaoSouMinXiBaoBiao", 102, "销售(退货)明细报表", "销售(退货)明细报表",
     "销售(退货)明细报表打印", Goods + Dates + Partner + Handler},
    {{"对账统计", "采购(退货)明细报表"}, "TFrmCaiGouMinXiBaoBiao", 103, "采购(退货)明细报表", "采购(退货)明细报表",
     "采购(退货)明细报表打印", Goods + Dates + Partner + Handler},
    {{"对账统计", "收款结算单明细报表"}, "TFrmSouKuanDanJuBaoBiao", 104, "收款结算单据统计报表", "收款结算单明细报表",
     "收款单据统计报表打印", Dates + Partner + Handler},
    {{"对账统计", "付款结算单明细报表"}, "TFrmFuKuanDanJuBaoBiao", 105, "付款结算单据统计报表", "付款结算单明细报表",
     "付款单据统计报表打印", Dates + Partner + Handler},
    {{"对账统计", "应收应付余额报表"}, "TFrmYinSouYinFuTonJiBaoBiao", 106, "应收应付余额报表", "应收应付余额报表",
     "应收应付统计报表打印", {"Jzrq"}},
    {{"对账统计", "商品出入库明细报表"}, "TFrmSangPinCuRuKuTonJi", 107, "商品出入库明细报表", "商品出入库明细报表",
     "商品出入库统计报表打印", Goods + Dates},
    {{"对账统计", "商品库存结存报表"}, "TFrmSangPinJinCunBaoBiao", 107, "商品出入库明细报表", "商品库存结存报表",
     "商品结存报表打印", Dates},
    {{"运营分析", "营业利润统计"}, "TFrmYinYeLiLunTonJi", 114, "营业利润统计", "营业利润统计", "营业利润统计打印", Dates},
    {{"运营分析", "收款结算情况统计", "按时间统计"}, "TFrmSouKuanQingKuangTonJiAnShiJian", 108, "收款情况统计",
     "按时间统计收款结算情况", "按时间统计收款情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "收款结算情况统计", "按往来单位统计"}, "TFrmSouKuanQingKuangTonJiAnDanWei", 108, "收款情况统计",
     "按往来单位统计收款结算情况", "按往来单位统计收款情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "收款结算情况统计", "按经手人统计"}, "TFrmSouKuanQingKuangTonJiAnJinSouRen", 108, "收款情况统计",
     "按经手人统计收款结算情况", "按经手人统计收款情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "付款结算情况统计", "按时间统计"}, "TFrmFuKuanQingKuangTonJiAnShiJian", 109, "付款情况统计",
     "按时间统计付款结算情况", "按时间统计付款情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "付款结算情况统计", "按往来单位统计"}, "TFrmFuKuanQingKuangTonJiAnDanWei", 109, "付款情况统计",
     "按往来单位统计付款结算情况", "按往来单位统计付款情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "付款结算情况统计", "按经手人统计"}, "TFrmFuKuanQingKuangTonJiAnJinSouRen", 109, "付款情况统计",
     "按经手人统计付款结算情况", "按经手人统计付款情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "销售(含其他收入)情况统计", "按时间统计"}, "TFrmSouRuQingKuangTonJiAnShiJian", 110, "销售情况统计",
     "按时间统计销售情况", "按时间统计应收情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "销售(含其他收入)情况统计", "按往来单位统计"}, "TFrmSouRuQingKuangTonJiAnDanWei", 110, "销售情况统计",
     "按往来单位统计销售情况", "按往来单位统计应收情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "销售(含其他收入)情况统计", "按经手人统计"}, "TFrmSouRuQingKuangTonJiAnJinSouRen", 110, "销售情况统计",
     "按经手人统计销售情况", "按经手人统计应收情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "采购(含其他支出)情况统计", "按时间统计"}, "TFrmZhiChuQingKuangTonJiAnShiJian", 111, "采购情况统计",
     "按时间统计采购情况", "按时间统计应付情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "采购(含其他支出)情况统计", "按往来单位统计"}, "TFrmZhiChuQingKuangTonJiAnDanWei", 111, "采购情况统计",
     "按往来单位统计采购情况", "按往来单位统计应付情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "采购(含其他支出)情况统计", "按经手人统计"}, "TFrmZhiChuQingKuangTonJiAnJinSouRen", 111, "采购情况统计",
     "按经手人统计采购情况", "按经手人统计应付情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "商品销售情况统计", "按时间统计"}, "TFrmSangPinXiaoSouQingKuangTonJiAnShiJian", 112, "商品销售情况统计",
     "按时间统计商品销售情况", "按时间统计商品销售情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "商品销售情况统计", "按商品统计"}, "TFrmSangPinXiaoSouQingKuangTonJiAnSangPin", 112, "商品销售情况统计",
     "按商品统计商品销售情况", "按商品统计商品销售情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "商品采购情况统计", "按时间统计"}, "TFrmSangPinCaiGouQingKuangTonJiAnShiJian", 113, "商品采购情况统计",
     "按时间统计商品采购情况", "按时间统计商品采购情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "商品采购情况统计", "按商品统计"}, "TFrmSangPinCaiGouQingKuangTonJiAnSangPin", 113, "商品采购情况统计",
     "按商品统计商品采购情况", "按商品统计商品采购情况报表打印", {"ZonTiaoJian"}},
};

// The name a print template knows each condition field by.
QString aliasOf(const QString& field)
{
    static const QHash<QString, QString> aliases{
        {"QiRi", "起日"},           {"ZhiRi", "止日"},     {"WangLaiDanWei", "往来单位"}, {"WangLaiDanWeiFenLei", "往来单位分类"},
        {"JinSouRen", "经手人"},     {"JinSouRenFenLei", "经手人分类"}, {"PinMin", "商品名称"}, {"XinHao", "型号规格"},
        {"Jzrq", "截止日期"},        {"ZonTiaoJian", "统计条件"},
    };
    // A field without an entry gives "?", so a field missing from the table fails the comparison
    // instead of matching an empty alias.
    return aliases.value(field, QStringLiteral("?"));
}

// What the test reads of either statistics base.
struct TReportView {
    // The defaults are values that the tests reject: right 0 is in no entry, an empty sName and
    // modal true fail their checks, and a null printClass stops the print test.
    int right = 0;
    QString sName;
    bool modal = true;
    TFrmBaoBiaoDaYinBaseClass printClass = nullptr;
    TLbzdSetProcedure preset = nullptr;
};

// The two bases are tried in turn because they are read through separate types, and the print
// class has a different member name in each. For another kind of form the failure is recorded and
// the defaults are returned, so the caller carries on to its own checks.
TReportView viewOf(QWidget* form)
{
    if (auto* plain = dynamic_cast<TFrmTonJiBase*>(form))
        return {plain->TonJiQx, plain->sName, plain->fIsShowModal, plain->BaoBiaoDaYinClass, plain->ZbzdSetPro};
    if (auto* charted = dynamic_cast<TFrmSouZhiTonJiBase*>(form))
        return {charted->TonJiQx, charted->sName, charted->fIsShowModal, charted->DanJuDaYinClass, charted->ZbzdSetPro};
    ADD_FAILURE() << "not a statistics form";
    return {};
}

class BaoBiaoCaiDanTest : public FormOpenerFixture {
protected:
    void SetUp() override
    {
        FormOpenerFixture::SetUp();
        // Needs the fixture's own SetUp to have run; it fills the registry from which the print
        // test creates the forms by class name.
        RegisterReportForms(forms);
    }
};

TEST_F(BaoBiaoCaiDanTest, EachEntryOpensItsReportInATabUnderItsOwnRight)
{
    for (const TEntry& e : Entries) {
        // Adds the class name to a failure message, as the checks below run on the same lines for
        // every entry.
        SCOPED_TRACE(e.formClass);
        QAction* action = findAction(window->mm1->actions(), e.menu);
        // An ASSERT leaves the whole test, so after a missing entry the remaining ones are not
        // tried; the action is used right below and must not be null.
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        TFrmBase* report = window->ActiveMdiChild();
        ASSERT_NE(report, nullptr);
        // Compares the class of the object itself, not of the pointer, so a report class without
        // its own Q_OBJECT would show the name of its base here.
        EXPECT_STREQ(report->metaObject()->className(), e.formClass);
        EXPECT_EQ(report->windowTitle(), QString::fromUtf8(e.caption));
        const TReportView view = viewOf(report);
        EXPECT_EQ(view.right, e.right);
        EXPECT_FALSE(view.modal);
        EXPECT_FALSE(view.sName.isEmpty());
        // One report is also saved as a picture of the whole window. No check depends on the
        // result.
        if (QString::fromLatin1(e.formClass) == QLatin1String("TFrmSangPinJinCunBaoBiao")) {
            QCoreApplication::processEvents();  // the layouts' posted updates
            QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/test-output/reports"));
            window->grab().save(QStringLiteral(STOCK_BINARY_DIR "/test-output/reports/SangPinJinCunBaoBiaoTab.png"));
        }
        // Closed before the next round, so that this report is not taken for the one the next
        // entry should open.
        report->close();
    }
}

// The refusal comes when the entry is triggered: a disabled action would ignore trigger() and no
// message would appear.
TEST_F(BaoBiaoCaiDanTest, WithoutTheRightTheEntryOpensNothing)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        withoutRights({e.right});
        // Emptied for each entry, so the texts checked below are those of this entry alone.
        presenter = {};
        findAction(window->mm1->actions(), e.menu)->trigger();
        EXPECT_EQ(frontWindow(), QString());
        // Exactly one message is allowed. For the goods stock report it names 商品出入库明细报表, the name
        // of the right it shares, and not the report's own caption.
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("该操作需要“") + QString::fromUtf8(e.rightName)
                                          + QStringLiteral("”权限")});
        // Gives the rights back, so the next round lacks its own right only. 115 characters are
        // enough for the highest right in Entries, 114.
        CurrentUser.QuanXian = QString(115, u'1');
    }
}

TEST_F(BaoBiaoCaiDanTest, EachReportPrintsThroughItsOwnPrintForm)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        std::unique_ptr<QDialog> created(forms.Create(QString::fromLatin1(e.formClass), window.get()));
        auto* report = dynamic_cast<TFrmBase*>(created.get());
        ASSERT_NE(report, nullptr);
        // The form is created directly and not through the menu, so the test calls ChuShiZhi
        // itself; it must come before viewOf, which reads the print class and the preset set
        // there.
        report->ChuShiZhi();
        const TReportView view = viewOf(report);
        ASSERT_NE(view.printClass, nullptr);
        // Declared after `created` and so destroyed before it. If the report is the parent, a
        // print form still alive at that point would be deleted twice.
        const std::unique_ptr<TFrmBaoBiaoDaYinBase> print(view.printClass(report));
        EXPECT_EQ(print->windowTitle(), QString::fromUtf8(e.printCaption));
        QStringList fields, expected;
        for (const TTiaoJianZiDuan& f : print->TiaoJianZiDuan)
            fields << f.Name + u'=' + f.Alias;
        for (const QString& name : e.conditionFields)
            expected << name + u'=' + aliasOf(name);
        // Each field is compared as name and alias together, such as Jzrq=截止日期, and in order, so a
        // swapped pair or a wrong alias shows up in the message.
        EXPECT_EQ(fields, expected);
        // A plain report's own condition record has the same fields.
        if (auto* plain = dynamic_cast<TFrmTonJiBase*>(report)) {
            // Checks the names alone, for reports of the plain base; those of the charted base
            // skip this step.
            EXPECT_EQ(plain->TiaoJianZiDuan, e.conditionFields);
        }
        // The same columns as the report's preset.
        TCols_qv preset;
        // The preset procedure fills a fresh column set, independent of what the print form made
        // of its own copy.
        view.preset(preset);
        // The sizes must agree before the loop, which uses one index for both lists. The loop then
        // compares field names by position, so a different column order fails as well.
        ASSERT_EQ(print->Zbzd.ColInfos.size(), preset.ColInfos.size());
        for (size_t i = 0; i < preset.ColInfos.size(); ++i)
            EXPECT_EQ(print->Zbzd.ColInfos[i].DbZdm, preset.ColInfos[i].DbZdm);
    }
}

} // namespace
