// The graphic launcher driven as a person would: its pages and side panels, the buttons each
// page holds, new documents as dialogs or tabs, the rights of its buttons and their refusals.

#include "client/core/PuTonSeZhi.h"
#include "client/core/tests/FormOpenerFixture.h"
#include "common/IniHelpers.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Every form class the launcher's buttons open.
const std::initializer_list<const char*> LauncherClasses = {
    "TFrmCaiGouRuKuDanXinXi", "TFrmCaiGouTuiHuoDanXinXi", "TFrmXiaoSouDanXinXi", "TFrmXiaoSouTuiHuoDanXinXi",
    "TFrmSouKuanDanXinXi", "TFrmFuKuanDanXinXi", "TFrmSouRuDanXinXi", "TFrmZhiChuDanXinXi",
    "TFrmCangKuPanDianDanXinXi", "TFrmSangPinCaiZhuangDanXinXi", "TFrmSangPinRuKuDanXinXi", "TFrmSangPinCuKuDanXinXi",
    "TFrmWangLaiDanWeiXinXi", "TFrmSangPinZiLiaoXinXi", "TFrmYuanGonZiLiaoXinXi", "TFrmCaoZuoYuanGuanLi",
    "TFrmXiaoSouDanGuanLi", "TFrmXiaoSouTuiHuoDanGuanLi", "TFrmCaiGouDanGuanLi", "TFrmCaiGouTuiHuoDanGuanLi",
    "TFrmSouRuDanGuanLi", "TFrmZhiChuDanGuanLi", "TFrmSouKuanDanGuanLi", "TFrmFuKuanDanGuanLi",
    "TFrmSangPinRuKuDanGuanLi", "TFrmSangPinCuKuDanGuanLi", "TFrmCangKuPanDianDanGuanLi",
    "TFrmSangPinCaiZhuangDanGuanLi", "TFrmSangPinZiLiaoGuanLi", "TFrmWangLaiDanWeiGuanLi", "TFrmYuanGonZiLiaoGuanLi",
    "TFrmYinSouJieSuanDuiZang", "TFrmYinFuJieSuanDuiZang", "TFrmXiaoSouMinXiBaoBiao", "TFrmCaiGouMinXiBaoBiao",
    "TFrmSouKuanDanJuBaoBiao", "TFrmFuKuanDanJuBaoBiao", "TFrmYinSouYinFuTonJiBaoBiao", "TFrmSangPinCuRuKuTonJi",
    "TFrmSouKuanQingKuangTonJiAnShiJian", "TFrmSouKuanQingKuangTonJiAnDanWei", "TFrmSouKuanQingKuangTonJiAnJinSouRen",
    "TFrmFuKuanQingKuangTonJiAnShiJian", "TFrmFuKuanQingKuangTonJiAnDanWei", "TFrmFuKuanQingKuangTonJiAnJinSouRen",
    "TFrmSouRuQingKuangTonJiAnShiJian", "TFrmSouRuQingKuangTonJiAnDanWei", "TFrmSouRuQingKuangTonJiAnJinSouRen",
    "TFrmZhiChuQingKuangTonJiAnShiJian", "TFrmZhiChuQingKuangTonJiAnDanWei", "TFrmZhiChuQingKuangTonJiAnJinSouRen",
    "TFrmSangPinXiaoSouQingKuangTonJiAnShiJian", "TFrmSangPinXiaoSouQingKuangTonJiAnSangPin",
    "TFrmSangPinCaiGouQingKuangTonJiAnShiJian", "TFrmSangPinCaiGouQingKuangTonJiAnSangPin"};

// Finds the launcher's widgets by caption and presses them with real mouse clicks, so a test
// passes through the same page changes and enabled states as a user. The press methods go to the
// page by its side panel, look up the button there and click it; the tests then look at the
// window, the scripted dialogs or the message presenter for the result.
class LauncherTest : public FormOpenerFixture {
protected:
    TFrmTuXinCanDan& launcher() const { return *window->Launcher(); }

    // Looks the label up by object name, pnlM0 to pnlM4 for the numbers used here. It gives null
    // when there is no such label, and the callers use the result without a check.
    QLabel* sidePanel(int i) const { return launcher().findChild<QLabel*>(QStringLiteral("pnlM%1").arg(i)); }

    // Records a failure and returns null for an unknown caption, but does not stop the test. A
    // caller that goes on to use the page has to check the pointer first.
    QWidget* page(const char* caption) const
    {
        QTabWidget* pages = launcher().pgc1;
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->tabText(i) == QString::fromUtf8(caption))
                return pages->widget(i);
        }
        ADD_FAILURE() << "no page " << caption;
        return nullptr;
    }

    // The page's picture buttons with a caption, in the order of the grid.
    static QList<QToolButton*> pictures(QWidget* page)
    {
        QList<QToolButton*> buttons;
        for (QToolButton* b : page->findChildren<QToolButton*>()) {
            // The search goes through all depths of the page, so the caption and the
            // text-under-icon style together pick out the picture buttons from the other tool
            // buttons.
            if (!b->text().isEmpty() && b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                buttons << b;
        }
        return buttons;
    }

    // A group header is recognised by being checkable; a click on it folds or unfolds its group.
    static QList<QToolButton*> groupHeaders(QWidget* page)
    {
        QList<QToolButton*> headers;
        for (QToolButton* b : page->findChildren<QToolButton*>()) {
            if (b->isCheckable())
                headers << b;
        }
        return headers;
    }

    // The buttons are found through the header's parent, so this relies on each group having a
    // parent widget of its own. Two groups under one parent would both report the buttons of both.
    static QList<QPushButton*> groupButtons(QToolButton* header)
    {
        return header->parentWidget()->findChildren<QPushButton*>();
    }

    // Goes to the page by a click on its side panel.
    void goToPage(const char* pageCaption)
    {
        for (int i = 0; i < 5; ++i) {
            // The panel text has a mark in front, as in "◆ 购销管理", so only its end is compared with
            // the caption.
            if (sidePanel(i)->text().endsWith(QString::fromUtf8(pageCaption)))
                QTest::mouseClick(sidePanel(i), Qt::LeftButton);
        }
        // Also catches a caption that matched no panel. The assertion leaves only this method, so
        // the press methods carry on after a failure here.
        ASSERT_EQ(launcher().pgc1->currentWidget(), page(pageCaption));
    }

    void pressPicture(const char* pageCaption, const char* text)
    {
        goToPage(pageCaption);
        QWidget* p = page(pageCaption);
        for (QToolButton* b : pictures(p)) {
            if (b->text() == QString::fromUtf8(text)) {
                // A click on a disabled button does nothing, so the state is checked first;
                // otherwise the fault would show only later, as a result that did not come.
                ASSERT_TRUE(b->isVisible() && b->isEnabled()) << text;
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text;
    }

    // Needs the group as well as the text, because captions repeat within a page: "按时间统计" stands
    // in two groups of "购销管理". If the group has no such button, the search runs out and ends in
    // the failure below.
    void pressText(const char* pageCaption, const char* group, const char* text)
    {
        goToPage(pageCaption);
        for (QToolButton* header : groupHeaders(page(pageCaption))) {
            if (header->text() != QString::fromUtf8(group))
                continue;
            for (QPushButton* b : groupButtons(header)) {
                if (b->text() == QString::fromUtf8(text)) {
                    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << text;
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
        }
        ADD_FAILURE() << "no button " << group << "/" << text;
    }

    // The side panels that are light yellow, by number.
    QList<int> lightPanels() const
    {
        QList<int> lit;
        for (int i = 0; i < 5; ++i) {
            const QRgb colour = sidePanel(i)->palette().color(QPalette::Window).rgb();
            // A panel that is not lit must have exactly the idle colour, so a third colour fails
            // here instead of passing as unlit.
            if (colour == TFrmTuXinCanDan::ActivePanelColour)
                lit << i;
            else
                EXPECT_EQ(colour, TFrmTuXinCanDan::IdlePanelColour) << "panel " << i;
        }
        return lit;
    }
};

TEST_F(LauncherTest, SidePanelsAndPageTabsChooseTheSamePages)
{
    // The launcher opens on the second page, number 1, before anything is clicked.
    EXPECT_EQ(launcher().pgc1->currentWidget(), launcher().tsGouXiaoGuanLi);
    EXPECT_EQ(lightPanels(), QList<int>{1});

    // The row number serves as both panel number and tab number, so the rows must stay in the
    // order of the tabs. Members are held as pointers to members and applied to the launcher when
    // compared.
    const struct {
        const char* panel;
        QWidget* TFrmTuXinCanDan::*page;
    } pages[] = {{"◆ 系统维护", &TFrmTuXinCanDan::tsXiTonWeiHu},
                 {"◆ 购销管理", &TFrmTuXinCanDan::tsGouXiaoGuanLi},
                 {"◆ 钱流管理", &TFrmTuXinCanDan::tsQianLiuGuanLi},
                 {"◆ 仓库管理", &TFrmTuXinCanDan::tsCangKuGuanLi},
                 {"◆ 资料管理", &TFrmTuXinCanDan::tsZiLiaoGuanLi}};
    // The order starts away from the open page 1 and does not repeat a page in succession, so each
    // click has to cause a change. It ends on page 1, from which the tab clicks below again start
    // with a different page.
    for (int i : {3, 0, 4, 2, 1}) {
        SCOPED_TRACE(pages[i].panel);
        EXPECT_EQ(sidePanel(i)->text(), QString::fromUtf8(pages[i].panel));
        QTest::mouseClick(sidePanel(i), Qt::LeftButton);
        EXPECT_EQ(launcher().pgc1->currentWidget(), launcher().*pages[i].page);
        EXPECT_EQ(lightPanels(), QList<int>{i});
    }

    QTabBar* tabs = launcher().pgc1->tabBar();
    for (int i : {4, 0, 3}) {
        SCOPED_TRACE(pages[i].panel);
        // The tabs are painted by one widget, so the position of the click, the middle of the
        // tab's rectangle, chooses the page.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        EXPECT_EQ(launcher().pgc1->currentWidget(), launcher().*pages[i].page);
        EXPECT_EQ(lightPanels(), QList<int>{i});
    }
}

TEST_F(LauncherTest, EachPageHoldsItsButtonsAndGroups)
{
    // Each page is written out as text: the picture captions joined by spaces on the first line,
    // then a line per group. "系统维护" has no groups and so gives a single line. The comparison
    // covers order as well as presence, so moving a button means changing this table.
    const struct {
        const char* page;
        const char* contents;  // picture buttons, then "group: buttons" per group
    } expected[] = {
        {"系统维护", "系统设置 操作员管理 杂项设置"},
        {"购销管理",
         "采购入库单 采购退货单 销售出库单 销售退货单\n"
         "历史单据管理: 销售出库单据管理 销售退货入库单据管理 采购入库单据管理 采购退货出库单据管理\n"
         "往来对账: 采购(退货)明细报表 销售(退货)明细报表 应付单据结算对账单 应收单据结算对账单\n"
         "销售(含其他收入)情况统计: 按时间统计 按往来单位统计 按经手人统计\n"
         "采购（含其他支出)情况统计: 按时间统计 按往来单位统计 按经手人统计"},
        {"钱流管理",
         "收款结算单 付款结算单 其他收入单 其他支出单\n"
         "历史单据管理: 其他收入单据管理 其他支出单据管理 收款结算单据管理 付款结算单据管理\n"
         "往来对账: 付款结算单明细报表 收款结算单明细报表 应付单据结算对账单 应收单据结算对账单\n"
         "收款结算情况统计: 按时间统计 按往来单位统计 按经手人统计\n"
         "付款结算情况统计: 按时间统计 按往来单位统计 按经手人统计"},
        {"仓库管理",
         "仓库盘点单 商品拆装单 其他入库单 其他出库单\n"
         "历史单据管理: 商品拆装单据管理 仓库盘点单据管理 其他出库单据管理 其他入库单据管理\n"
         "统计报表: 商品出入库明细报表"},
        {"资料管理",
         "往来单位信息 商品资料信息 员工资料信息\n"
         "基础资料列表显示: 员工资料管理 往来单位管理 商品资料管理\n"
         "统计报表: 应收应付余额报表 商品出入库明细报表\n"
         "商品销售情况统计: 按商品统计 按时间统计\n"
         "商品采购情况统计: 按商品统计 按时间统计"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.page);
        QWidget* p = page(e.page);
        // The page is searched for children next, so a null page must end the test here.
        ASSERT_NE(p, nullptr);
        QStringList lines;
        QStringList texts;
        for (QToolButton* b : pictures(p))
            texts << b->text();
        lines << texts.join(u' ');
        for (QToolButton* header : groupHeaders(p)) {
            texts.clear();
            for (QPushButton* b : groupButtons(header))
                texts << b->text();
            lines << header->text() + QStringLiteral(": ") + texts.join(u' ');
        }
        EXPECT_EQ(lines.join(u'\n'), QString::fromUtf8(e.contents));
    }
}

TEST_F(LauncherTest, NewDocumentsOpenAsDialogOrTab)
{
    // The buttons stay disabled until their form class is registered, and pressPicture fails on a
    // disabled button.
    registerForms(LauncherClasses);
    // Takes away the right that the last case needs; that case stores 0, the tab choice, and must
    // still end in the refusal.
    withoutRights({16});  // 销售出库单添加

    struct Case {
        const char* what;
        const char* page;
        const char* button;
        const char* settingsKey;
        int isShowModal;     // the stored key, -1 when absent
        const char* result;  // "dialog: …", "tab: …" or the refusal
    };
    // An absent key gives a dialog, 0 a tab and 1 a dialog. The income and expense documents,
    // "其他收入单" and "其他支出单", open as dialogs although 0 is stored for them. The rows use different
    // settings keys, so a value written for one does not reach the next.
    const Case cases[] = {
        {"key absent", "购销管理", "销售退货单", "XsThdXxSname", -1,
         "dialog: TFrmXiaoSouTuiHuoDanXinXi modal owner=launcher mode=2 hwnd=launcher"},
        {"tab chosen", "购销管理", "采购入库单", "CgdXxSname", 0, "tab: TFrmCaiGouRuKuDanXinXi child mode=2 hwnd=launcher"},
        {"dialog chosen", "仓库管理", "仓库盘点单", "CkPddXxSname", 1,
         "dialog: TFrmCangKuPanDianDanXinXi modal owner=launcher mode=2 hwnd=launcher"},
        {"always a dialog", "钱流管理", "其他收入单", "SrdXxSname", 0,
         "dialog: TFrmSouRuDanXinXi modal owner=launcher mode=2 hwnd=launcher"},
        {"always a dialog", "钱流管理", "其他支出单", "ZcdXxSname", 0,
         "dialog: TFrmZhiChuDanXinXi modal owner=launcher mode=2 hwnd=launcher"},
        {"tab chosen", "钱流管理", "付款结算单", "FkdXxSname", 0, "tab: TFrmFuKuanDanXinXi child mode=2 hwnd=launcher"},
        {"no right", "购销管理", "销售出库单", "XsdXxSname", 0, "当前用户没有“销售出库单添加”权限！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ", " + c.what);
        // -1 skips the write and so leaves the key absent, which is a different case from a stored
        // false.
        if (c.isShowModal >= 0)
            IniWriteBool(QStringLiteral("IsShowModal"), QString::fromLatin1(c.settingsKey), c.isShowModal == 1, ZtInfo.IniFile);
        // Messages and tabs pile up over the cases, so only growth from these counts belongs to
        // the press below.
        const size_t boxesBefore = presenter.messages().size();
        const int tabsBefore = window->TabCount();
        const QString result = QString::fromUtf8(c.result);
        QString dialog;
        // The dialog has to be announced before the press, since a modal one is opened and
        // answered while the click is still being handled. The string is passed in to receive the
        // description and stays empty in the tab and refusal cases.
        if (result.startsWith(QStringLiteral("dialog")))
            expectDialog(dialog);

        pressPicture(c.page, c.button);

        // Names the first result found: a dialog, then a new tab, then a message. If the press had
        // no effect the text stays empty and the comparison fails.
        QString seen;
        if (!dialog.isEmpty())
            seen = QStringLiteral("dialog: ") + dialog;
        else if (window->TabCount() > tabsBefore)
            seen = QStringLiteral("tab: ") + frontWindow();
        else if (presenter.messages().size() > boxesBefore)
            seen = presenter.messages().back().text;
        EXPECT_EQ(seen, result);
        // One press may add one tab at most; the chain above would not notice a second.
        EXPECT_LE(window->TabCount(), tabsBefore + 1);
        EXPECT_TRUE(script.finished());
        // A tab opened by this case may cover the launcher, whose buttons must be visible for the
        // next press.
        window->BringToFront(&launcher());
    }
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
}

TEST_F(LauncherTest, RecordSystemAndTextButtonsTestTheirRights)
{
    registerForms(LauncherClasses);
    // The settings dialog is registered although its case expects a refusal, so that the button
    // can be pressed and the right is what decides.
    registerDialogs({"TFrmXiTonSeZhi"});
    // 3 blocks the system settings, 84 new goods and 100 the receivables statement. The
    // neighbouring cases keep their rights and must open.
    withoutRights({3, 84, 100});

    struct Case {
        const char* what;
        // A function lets one table mix picture buttons and grouped text buttons. Nothing is
        // pressed while the table is built, only when the loop calls it.
        std::function<void()> press;
        const char* result;  // "dialog: …", "tab: …", the refusal, or the class of another dialog
    };
    // Refusals are compared in full because their wording differs between the three kinds of
    // button. The list and report tabs, and the operators dialog, are described without the mode
    // and window handle that new documents and records carry.
    const Case cases[] = {
        {"new goods without right 84", [this] { pressPicture("资料管理", "商品资料信息"); }, "当前用户没有“商品添加”权限！"},
        {"new partner", [this] { pressPicture("资料管理", "往来单位信息"); },
         "dialog: TFrmWangLaiDanWeiXinXi modal owner=launcher mode=2 hwnd=launcher"},
        {"new employee", [this] { pressPicture("资料管理", "员工资料信息"); },
         "dialog: TFrmYuanGonZiLiaoXinXi modal owner=launcher mode=2 hwnd=launcher"},
        {"system settings without right 3", [this] { pressPicture("系统维护", "系统设置"); }, "此操作需要：“系统设置”权限"},
        {"operators", [this] { pressPicture("系统维护", "操作员管理"); }, "dialog: TFrmCaoZuoYuanGuanLi modal owner=launcher"},
        {"tip settings", [this] { pressPicture("系统维护", "杂项设置"); }, "dialog: TFrmPuTonSeZhi"},
        {"report without right 100", [this] { pressText("钱流管理", "往来对账", "应收单据结算对账单"); },
         "该操作需要“应收单据结算对账”权限"},
        {"report", [this] { pressText("钱流管理", "往来对账", "应付单据结算对账单"); }, "tab: TFrmYinFuJieSuanDuiZang child"},
        {"list", [this] { pressText("资料管理", "基础资料列表显示", "商品资料管理"); }, "tab: TFrmSangPinZiLiaoGuanLi child"},
        {"statistics", [this] { pressText("资料管理", "商品采购情况统计", "按时间统计"); },
         "tab: TFrmSangPinCaiGouQingKuangTonJiAnShiJian child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t boxesBefore = presenter.messages().size();
        const int tabsBefore = window->TabCount();
        const QString result = QString::fromUtf8(c.result);
        QString dialog;
        // Matches the prefix only, so it covers the registered forms as well as the tip settings,
        // which are described by class name alone.
        if (result.startsWith(QStringLiteral("dialog")))
            expectDialog(dialog);

        c.press();

        QString seen;
        if (!dialog.isEmpty())
            seen = QStringLiteral("dialog: ") + dialog;
        else if (window->TabCount() > tabsBefore)
            seen = QStringLiteral("tab: ") + frontWindow();
        else if (presenter.messages().size() > boxesBefore)
            seen = presenter.messages().back().text;
        EXPECT_EQ(seen, result);
        EXPECT_TRUE(script.finished());
        window->BringToFront(&launcher());
    }
    // Dialogs that no case announced are gathered over the whole loop and reported here by name.
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
}

TEST_F(LauncherTest, ButtonsWaitForTheirFormClassAndGroupsFold)
{
    // Taking the first button relies on the order of the grid; the assertions on the captions stop
    // the test if that order changes.
    QToolButton* purchase = pictures(page("购销管理")).front();
    ASSERT_EQ(purchase->text(), QStringLiteral("采购入库单"));
    QToolButton* history = groupHeaders(page("购销管理")).front();
    ASSERT_EQ(history->text(), QStringLiteral("历史单据管理"));
    QPushButton* salesList = groupButtons(history).front();
    // This test has registered no form class yet, so both kinds of button start disabled.
    EXPECT_FALSE(purchase->isEnabled());
    EXPECT_FALSE(salesList->isEnabled());
    EXPECT_TRUE(pictures(page("系统维护")).back()->isEnabled());  // 杂项设置 needs no other folder

    // The same button pointers are checked again afterwards: registering a class must enable
    // buttons that already exist, without the launcher being built anew.
    registerForms({"TFrmCaiGouRuKuDanXinXi", "TFrmXiaoSouDanGuanLi"});
    EXPECT_TRUE(purchase->isEnabled());
    EXPECT_TRUE(salesList->isEnabled());
    // The second button of the group, "销售退货入库单据管理", opens a class that was not registered, so it
    // shows that buttons are enabled one by one and not by group.
    EXPECT_FALSE(groupButtons(history).at(1)->isEnabled());

    // The page "购销管理" is the one open at the start, so its buttons are visible without going to it
    // first.
    EXPECT_TRUE(salesList->isVisible());
    // The first click folds the group and hides its buttons; the second brings them back.
    QTest::mouseClick(history, Qt::LeftButton);
    EXPECT_FALSE(salesList->isVisible());
    QTest::mouseClick(history, Qt::LeftButton);
    EXPECT_TRUE(salesList->isVisible());
}

TEST_F(LauncherTest, ScreenshotOfTheMainWindowWithTheLauncher)
{
    // Registers the classes so that the pictures show the buttons enabled.
    registerForms(LauncherClasses);
    XtszInfo.GonSiMin = QStringLiteral("朔岚棠商贸有限公司");
    // The label is set by hand because the name was changed after the fixture had opened the
    // window; the version label is placed after that, with the new text already there.
    launcher().lbl1->setText(XtszInfo.GonSiMin);
    launcher().PlaceVersionLabel();
    // Saving an image does not create folders, so the target folder has to exist first.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(window->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/Launcher.png")));
    // Panel 2 is "钱流管理", so the second picture shows that page; the first shows the opening page.
    QTest::mouseClick(sidePanel(2), Qt::LeftButton);
    EXPECT_TRUE(window->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/LauncherQianLiu.png")));
}

} // namespace
