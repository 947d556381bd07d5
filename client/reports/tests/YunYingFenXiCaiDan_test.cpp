// The goods statistics, the operating profit statement and the stock balance as the main window
// opens them: each menu entry opens its report in a tab under the report's own right and is
// refused without it, the launcher's entries open the goods statistics, and each report prints
// through a print form with its caption, its columns and its condition fields.

#include "client/core/tests/FormOpenerFixture.h"
#include "client/reports/ReportForms.h"
#include "client/reports/SouZhiTonJiBase.h"
#include "client/reports/TonJiBase.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {

// Each call handles one menu level: it matches the first name of the path and hands the rest to
// the submenu, so {"运营分析", "商品销售情况统计", "按时间统计"} takes three calls. The path must not be empty,
// since front() is read without a check.
QAction* findAction(const QList<QAction*>& actions, const QStringList& path)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text() != path.front())
            continue;
        if (path.size() == 1)
            return action;
        // The first entry with the right text decides. If it has no submenu, or the rest of the
        // path is not below it, the result is nullptr and later entries with the same text are not
        // tried.
        return action->menu() ? findAction(action->menu()->actions(), path.mid(1)) : nullptr;
    }
    return nullptr;
}

// The rows are filled by position, so a new field must be added at the same place in each row.
// rightName is the name shown in the refusal box and can differ from the window caption: right 107
// is called 商品出入库明细报表 while its report is titled 商品库存结存报表. Rights 112 and 113 each cover two
// reports, so there only the class and the captions tell the two apart.
const struct TEntry {
    QStringList menu;
    const char* formClass;
    int right;
    const char* rightName;
    const char* caption;
    const char* printCaption;
    QStringList conditionFields;
} Entries[] = {
    {{"对账统计", "商品库存结存报表"}, "TFrmSangPinJinCunBaoBiao", 107, "商品出入库明细报表", "商品库存结存报表",
     "商品结存报表打印", {"QiRi", "ZhiRi"}},
    {{"运营分析", "营业利润统计"}, "TFrmYinYeLiLunTonJi", 114, "营业利润统计", "营业利润统计", "营业利润统计打印",
     {"QiRi", "ZhiRi"}},
    {{"运营分析", "商品销售情况统计", "按时间统计"}, "TFrmSangPinXiaoSouQingKuangTonJiAnShiJian", 112, "商品销售情况统计",
     "按时间统计商品销售情况", "按时间统计商品销售情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "商品销售情况统计", "按商品统计"}, "TFrmSangPinXiaoSouQingKuangTonJiAnSangPin", 112, "商品销售情况统计",
     "按商品统计商品销售情况", "按商品统计商品销售情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "商品采购情况统计", "按时间统计"}, "TFrmSangPinCaiGouQingKuangTonJiAnShiJian", 113, "商品采购情况统计",
     "按时间统计商品采购情况", "按时间统计商品采购情况报表打印", {"ZonTiaoJian"}},
    {{"运营分析", "商品采购情况统计", "按商品统计"}, "TFrmSangPinCaiGouQingKuangTonJiAnSangPin", 113, "商品采购情况统计",
     "按商品统计商品采购情况", "按商品统计商品采购情况报表打印", {"ZonTiaoJian"}},
};

// What the test reads of either statistics base.
struct TReportView {
    int right = 0;
    QString sName;
    // Starts as true so that the empty view of an unknown form also fails the check that a report
    // in a tab is not modal.
    bool modal = true;
    TFrmBaoBiaoDaYinBaseClass printClass = nullptr;
    TLbzdSetProcedure preset = nullptr;
};

// The two statistics bases are separate classes that hold the same settings, the print class even
// under different member names, so each is tried by a cast and copied into one view. The values go
// in by position and must follow the field order of TReportView.
TReportView viewOf(QWidget* form)
{
    if (auto* plain = dynamic_cast<TFrmTonJiBase*>(form))
        return {plain->TonJiQx, plain->sName, plain->fIsShowModal, plain->BaoBiaoDaYinClass, plain->ZbzdSetPro};
    if (auto* charted = dynamic_cast<TFrmSouZhiTonJiBase*>(form))
        return {charted->TonJiQx, charted->sName, charted->fIsShowModal, charted->DanJuDaYinClass, charted->ZbzdSetPro};
    // ADD_FAILURE does not leave the function. The empty view returned next has a null printClass,
    // which stops the print test before it calls the equally null preset.
    ADD_FAILURE() << "not a statistics form";
    return {};
}

class YunYingFenXiCaiDanTest : public FormOpenerFixture {
protected:
    void SetUp() override
    {
        FormOpenerFixture::SetUp();
        RegisterReportForms(forms);
    }
};

TEST_F(YunYingFenXiCaiDanTest, EachEntryOpensItsReportInATabUnderItsOwnRight)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        QAction* action = findAction(window->mm1->actions(), e.menu);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        TFrmBase* report = window->ActiveMdiChild();
        ASSERT_NE(report, nullptr);
        EXPECT_STREQ(report->metaObject()->className(), e.formClass);
        EXPECT_EQ(report->windowTitle(), QString::fromUtf8(e.caption));
        const TReportView view = viewOf(report);
        EXPECT_EQ(view.right, e.right);
        EXPECT_FALSE(view.modal);
        EXPECT_FALSE(view.sName.isEmpty());
        if (QString::fromLatin1(e.formClass) == QLatin1String("TFrmSangPinJinCunBaoBiao")) {
            QCoreApplication::processEvents();  // the layouts' posted updates
            QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/test-output/reports"));
            window->grab().save(QStringLiteral(STOCK_BINARY_DIR "/test-output/reports/SangPinJinCunBaoBiaoTab.png"));
        }
        // Closed so that this report is not still the active child when the next entry is
        // triggered.
        report->close();
    }
}

TEST_F(YunYingFenXiCaiDanTest, WithoutTheRightTheEntryOpensNothing)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        withoutRights({e.right});
        // A fresh presenter drops the boxes of the previous entry, so exactly one refusal is
        // expected per round.
        presenter = {};
        findAction(window->mm1->actions(), e.menu)->trigger();
        EXPECT_EQ(frontWindow(), QString());
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("该操作需要“") + QString::fromUtf8(e.rightName)
                                          + QStringLiteral("”权限")});
        // Grants everything again, so that the next round lacks only its own right. The 115
        // characters leave room for the highest right in the table, 114.
        CurrentUser.QuanXian = QString(115, u'1');
    }
}

TEST_F(YunYingFenXiCaiDanTest, EachReportPrintsThroughItsOwnPrintForm)
{
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.formClass);
        std::unique_ptr<QDialog> created(forms.Create(QString::fromLatin1(e.formClass), window.get()));
        auto* report = dynamic_cast<TFrmBase*>(created.get());
        ASSERT_NE(report, nullptr);
        report->ChuShiZhi();
        const TReportView view = viewOf(report);
        ASSERT_NE(view.printClass, nullptr);
        // Declared after the report it is made from, so it is destroyed before it.
        const std::unique_ptr<TFrmBaoBiaoDaYinBase> print(view.printClass(report));
        EXPECT_EQ(print->windowTitle(), QString::fromUtf8(e.printCaption));
        QStringList fields;
        for (const TTiaoJianZiDuan& f : print->TiaoJianZiDuan)
            fields << f.Name + u'=' + f.Alias;
        QStringList expected;
        // QiRi and ZhiRi have their own labels and any other name gets 统计条件, so {"QiRi", "ZhiRi"}
        // gives "QiRi=起日" and "ZhiRi=止日".
        for (const QString& name : e.conditionFields)
            expected << name + u'='
                            + (name == QLatin1String("QiRi")    ? QStringLiteral("起日")
                               : name == QLatin1String("ZhiRi") ? QStringLiteral("止日")
                                                                : QStringLiteral("统计条件"));
        EXPECT_EQ(fields, expected);
        TCols_qv preset;
        view.preset(preset);
        // The sizes must agree before the loop, which indexes both column lists by the same i. The
        // columns are compared in order and by field name alone.
        ASSERT_EQ(print->Zbzd.ColInfos.size(), preset.ColInfos.size());
        for (size_t i = 0; i < preset.ColInfos.size(); ++i)
            EXPECT_EQ(print->Zbzd.ColInfos[i].DbZdm, preset.ColInfos[i].DbZdm);
    }
}

} // namespace
