// The main window's menu: its whole tree, entries that wait for their form class, the rights
// the entries test with their refusal texts, and the commands of the administration entries.

#include "client/core/MainMenu.h"
#include "client/core/PuTonSeZhi.h"
#include "client/core/tests/FormOpenerFixture.h"
#include "common/IniHelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QPainter>
#include <QUrl>

namespace {

// The tree as text: two spaces per level, "-" for a separator, " (hidden)" after a hidden entry.
void dumpMenu(const QList<QAction*>& actions, int depth, QStringList& lines)
{
    // Depth 2 gives four spaces, so 系统设置 stands four spaces in, under 相关设置 with two and 系统维护 with
    // none.
    const QString indent(2 * depth, u' ');
    for (QAction* action : actions) {
        // A separator becomes a dash whatever its text, and it goes through the same visibility
        // test as an entry, which is where the line "- (hidden)" comes from.
        const QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        // This reads the entry's own visible flag, not whether it is on screen, so entries of
        // menus that were never popped up count as visible.
        lines << indent + text + (action->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        // Children follow their parent at once, before its next sibling, which gives the lines the
        // order of the menu read from top to bottom.
        if (QMenu* sub = action->menu())
            dumpMenu(sub->actions(), depth + 1, lines);
    }
}

// Goes down one menu level per call, comparing texts exactly. The path must hold at least one
// part, because its front is read without a check.
QAction* findAction(const QList<QAction*>& actions, const QStringList& path)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text() != path.front())
            continue;
        if (path.size() == 1)
            return action;
        // The first entry with a matching text decides: later siblings are not tried, and a middle
        // part without a submenu gives nullptr. A full path is needed because texts repeat; 按时间统计,
        // for one, stands under several parents.
        return action->menu() ? findAction(action->menu()->actions(), path.mid(1)) : nullptr;
    }
    return nullptr;
}

// Registers URL handlers for the schemes of the help entries and keeps the addresses opened.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    // From here on QDesktopServices hands addresses of these two schemes to the slot instead of
    // starting a browser or chat program. Qt finds the slot by the name "open", so renaming it
    // would only show at run time. Both schemes are needed, since the chat entry uses tencent and
    // the others https.
    OpenedLinks()
    {
        for (const char* scheme : {"https", "tencent"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers are registered for the whole process, so the same two schemes are given back
    // here. A scheme added to the constructor's list belongs in this one too.
    ~OpenedLinks() override
    {
        for (const char* scheme : {"https", "tencent"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

// Every document and master-data list and every report the menu opens.
const std::initializer_list<const char*> ListAndReportClasses = {
    "TFrmXiaoSouDanGuanLi", "TFrmXiaoSouTuiHuoDanGuanLi", "TFrmCaiGouDanGuanLi", "TFrmCaiGouTuiHuoDanGuanLi",
    "TFrmSouRuDanGuanLi", "TFrmZhiChuDanGuanLi", "TFrmSouKuanDanGuanLi", "TFrmFuKuanDanGuanLi",
    "TFrmSangPinRuKuDanGuanLi", "TFrmSangPinCuKuDanGuanLi", "TFrmCangKuPanDianDanGuanLi",
    "TFrmSangPinCaiZhuangDanGuanLi", "TFrmSangPinZiLiaoGuanLi", "TFrmWangLaiDanWeiGuanLi", "TFrmYuanGonZiLiaoGuanLi",
    "TFrmYinSouJieSuanDuiZang", "TFrmYinFuJieSuanDuiZang", "TFrmXiaoSouMinXiBaoBiao", "TFrmCaiGouMinXiBaoBiao",
    "TFrmSouKuanDanJuBaoBiao", "TFrmFuKuanDanJuBaoBiao", "TFrmYinSouYinFuTonJiBaoBiao", "TFrmSangPinCuRuKuTonJi",
    "TFrmSangPinJinCunBaoBiao", "TFrmSouKuanQingKuangTonJiAnShiJian", "TFrmSouKuanQingKuangTonJiAnDanWei",
    "TFrmSouKuanQingKuangTonJiAnJinSouRen", "TFrmFuKuanQingKuangTonJiAnShiJian", "TFrmFuKuanQingKuangTonJiAnDanWei",
    "TFrmFuKuanQingKuangTonJiAnJinSouRen", "TFrmSouRuQingKuangTonJiAnShiJian", "TFrmSouRuQingKuangTonJiAnDanWei",
    "TFrmSouRuQingKuangTonJiAnJinSouRen", "TFrmZhiChuQingKuangTonJiAnShiJian", "TFrmZhiChuQingKuangTonJiAnDanWei",
    "TFrmZhiChuQingKuangTonJiAnJinSouRen", "TFrmSangPinXiaoSouQingKuangTonJiAnShiJian",
    "TFrmSangPinXiaoSouQingKuangTonJiAnSangPin", "TFrmSangPinCaiGouQingKuangTonJiAnShiJian",
    "TFrmSangPinCaiGouQingKuangTonJiAnSangPin", "TFrmYinYeLiLunTonJi"};

// The tests name an entry by the texts on its way down, joined by slashes, such as 系统维护/相关设置/系统设置,
// and reach it in the window's real menu bar, so the wiring from entry to form is exercised as
// well.
class MainMenuTest : public FormOpenerFixture {
protected:
    // A path that is not found is recorded as a failure but still returns nullptr, because a fatal
    // gtest assertion cannot be used in a function that returns a value. choose therefore tests
    // the pointer again before using it.
    QAction* entry(const QString& path) const
    {
        // The slash is the path separator, so an entry with a slash in its own text, such as
        // 商品拆/装单据管理, cannot be reached through this function.
        QAction* action = findAction(window->mm1->actions(), path.split(u'/'));
        EXPECT_NE(action, nullptr) << path.toStdString();
        return action;
    }

    // Chooses the entry as a person would: it must be there, visible and enabled.
    void choose(const QString& path)
    {
        QAction* action = entry(path);
        ASSERT_NE(action, nullptr);
        // trigger does nothing on a disabled entry, so without this check a disabled entry would
        // look like one whose command has no effect. A failure here leaves only choose; the
        // calling test runs on and its later checks fail too.
        ASSERT_TRUE(action->isVisible() && action->isEnabled()) << path.toStdString();
        action->trigger();
    }
};

TEST_F(MainMenuTest, TheWholeTreeWithSeparatorsAndHiddenEntries)
{
    QStringList lines;
    dumpMenu(window->mm1->actions(), 0, lines);
    // The text starts right after the opening bracket and ends right before the closing one,
    // because join puts line breaks only between lines. The bracket after QQ does not end the
    // literal, as no quote follows it.
    const QString expected = QStringLiteral(R"(系统维护
  相关设置
    系统设置
    杂项设置
  操作员管理
  修改当前用户密码
  单据编号规则设置
    收入单
    销售出库单
    销售退货入库单
    收款单
    -
    支出单
    采购入库单
    采购退货出库单
    付款单
    -
    商品入库单
    商品出库单
    -
    仓库盘点单
    商品拆装单
  -
  账套数据备份 (hidden)
  账套数据恢复 (hidden)
  -
  清除所有数据
  - (hidden)
  在线升级 (hidden)
  退出系统
购销管理
  销售出库单据管理
  销售退货入库单据管理
  -
  采购入库单据管理
  采购退货出库单据管理
钱流管理
  其他收入单据管理
  其他支出单据管理
  -
  收款结算单据管理
  付款结算单据管理
仓库管理
  其他入库单据管理
  其他出库单据管理
  -
  仓库盘点单据管理
  -
  商品拆/装单据管理
资料管理
  商品资料管理
  往来单位管理
  员工资料管理
对账统计
  应收单据结算对账单
  应付单据结算对账单
  -
  销售(退货)明细报表
  采购(退货)明细报表
  -
  收款结算单明细报表
  付款结算单明细报表
  -
  应收应付余额报表
  -
  商品出入库明细报表
  商品库存结存报表
运营分析
  收款结算情况统计
    按时间统计
    按往来单位统计
    按经手人统计
  付款结算情况统计
    按时间统计
    按往来单位统计
    按经手人统计
  -
  销售(含其他收入)情况统计
    按时间统计
    按往来单位统计
    按经手人统计
  采购(含其他支出)情况统计
    按时间统计
    按往来单位统计
    按经手人统计
  -
  商品销售情况统计
    按时间统计
    按商品统计
  商品采购情况统计
    按时间统计
    按商品统计
  营业利润统计
帮助与联系
  朔岚棠网站
  在线帮助文档
  -
  联系我们
    在线QQ（要求本机装有QQ)
    -
    其他联系方式)");
    EXPECT_EQ(lines.join(u'\n'), expected);
}

TEST_F(MainMenuTest, EntriesWaitForTheirFormClass)
{
    // One entry of each kind that depends on a form class: a list, a report, a settings dialog,
    // the operator window, a numbering rule and the contact dialog. No class has been registered
    // yet at this point.
    const QStringList waiting = {QStringLiteral("购销管理/销售出库单据管理"), QStringLiteral("运营分析/营业利润统计"),
                                 QStringLiteral("系统维护/相关设置/系统设置"), QStringLiteral("系统维护/操作员管理"),
                                 QStringLiteral("系统维护/单据编号规则设置/收入单"),
                                 QStringLiteral("帮助与联系/联系我们/其他联系方式")};
    for (const QString& path : waiting)
        EXPECT_FALSE(entry(path)->isEnabled()) << path.toStdString();
    // These entries run commands that need no registered class, so they are usable from the start.
    for (const char* path : {"系统维护/相关设置/杂项设置", "系统维护/修改当前用户密码", "系统维护/清除所有数据",
                             "系统维护/退出系统", "帮助与联系/朔岚棠网站"})
        EXPECT_TRUE(entry(QString::fromUtf8(path))->isEnabled()) << path;

    // The window and its menu exist already, so the checks below also show that a class registered
    // later enables its entries without the menu being built again.
    registerForms({"TFrmXiaoSouDanGuanLi", "TFrmCaoZuoYuanGuanLi"});
    registerDialogs({"TFrmBianHaoBuiZe"});
    EXPECT_TRUE(entry(QStringLiteral("购销管理/销售出库单据管理"))->isEnabled());
    EXPECT_TRUE(entry(QStringLiteral("系统维护/操作员管理"))->isEnabled());
    EXPECT_TRUE(entry(QStringLiteral("系统维护/单据编号规则设置/商品拆装单"))->isEnabled());
    // Registering one class must not enable its neighbours: the sales list is open now, while the
    // sales return list right below it still waits.
    EXPECT_FALSE(entry(QStringLiteral("购销管理/销售退货入库单据管理"))->isEnabled());
    EXPECT_FALSE(entry(QStringLiteral("运营分析/营业利润统计"))->isEnabled());
}

TEST_F(MainMenuTest, RightsAndRefusalsOfAnOperator)
{
    // Everything the table uses is registered first, even the classes behind the entries that will
    // be refused. choose insists on an enabled entry, so a refusal seen below comes from the
    // missing right and not from a missing form.
    registerForms(ListAndReportClasses);
    registerForms({"TFrmCaoZuoYuanGuanLi"});
    registerDialogs({"TFrmXiTonSeZhi", "TFrmBianHaoBuiZe"});
    // The operator lacks system settings, the goods in/out rights and the operating profit.
    withoutRights({3, 107, 114});

    // Each row fills exactly one of the three results. A nullptr is checked as well: it means that
    // no new box, no new tab or no dialog may appear.
    struct Case {
        const char* path;
        const char* box;     // the refusal, or nullptr
        const char* window;  // the tabbed window that opens, or nullptr
        const char* dialog;  // the modal dialog that opens, or nullptr
    };
    // Three withheld rights give four refusals, because 商品库存结存报表 tests the same right as 商品出入库明细报表
    // and names that one in its box. The operator window is registered like the lists, yet it
    // opens modally over the main window and adds no tab.
    const Case cases[] = {
        {"运营分析/营业利润统计", "该操作需要“营业利润统计”权限", nullptr, nullptr},
        {"对账统计/商品出入库明细报表", "该操作需要“商品出入库明细报表”权限", nullptr, nullptr},
        {"对账统计/商品库存结存报表", "该操作需要“商品出入库明细报表”权限", nullptr, nullptr},
        {"系统维护/相关设置/系统设置", "此操作需要：“系统设置”权限", nullptr, nullptr},
        {"对账统计/应收单据结算对账单", nullptr, "TFrmYinSouJieSuanDuiZang child", nullptr},
        {"运营分析/收款结算情况统计/按经手人统计", nullptr, "TFrmSouKuanQingKuangTonJiAnJinSouRen child", nullptr},
        {"运营分析/商品采购情况统计/按商品统计", nullptr, "TFrmSangPinCaiGouQingKuangTonJiAnSangPin child", nullptr},
        {"资料管理/员工资料管理", nullptr, "TFrmYuanGonZiLiaoGuanLi child", nullptr},
        {"系统维护/操作员管理", nullptr, nullptr, "TFrmCaoZuoYuanGuanLi modal owner=main"},
        {"系统维护/单据编号规则设置/付款单", nullptr, nullptr, "TFrmBianHaoBuiZe dialog owner=main 付款单编号设置 fkdzbst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Boxes and tabs pile up from row to row, so each row is judged by what it adds to the
        // numbers taken here.
        const size_t boxesBefore = presenter.messages().size();
        const int tabsBefore = window->TabCount();
        QString dialog;
        // The expectation is set before the choice, because the dialog opens and is dealt with
        // inside choose.
        if (c.dialog)
            expectDialog(dialog);

        choose(QString::fromUtf8(c.path));

        // Skips the boxes of earlier rows. The first four rows show one each, so in the fifth row
        // boxesBefore is 4 and mid(4) of a list of four is empty, as that row demands.
        const QStringList boxes = boxTexts().mid(int(boxesBefore));
        EXPECT_EQ(boxes, c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList());
        EXPECT_EQ(window->TabCount(), tabsBefore + (c.window ? 1 : 0));
        // The front window is compared only where one should open; in other rows it is whatever an
        // earlier row left there.
        if (c.window) {
            EXPECT_EQ(frontWindow(), QString::fromUtf8(c.window));
        }
        EXPECT_EQ(dialog, c.dialog ? QString::fromUtf8(c.dialog) : QString());
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();

    // An operator without a single right still opens the lists.
    CurrentUser.QuanXian.clear();
    choose(QStringLiteral("购销管理/销售出库单据管理"));
    EXPECT_EQ(frontWindow(), QStringLiteral("TFrmXiaoSouDanGuanLi child"));
}

TEST_F(MainMenuTest, EveryChoiceOpensANewWindowWithItsOwnTab)
{
    registerForms({"TFrmXiaoSouDanGuanLi"});
    choose(QStringLiteral("购销管理/销售出库单据管理"));
    // Read straight after the choice, while the window just opened is the active one; the second
    // choice makes another window active.
    TFrmBase* first = window->ActiveMdiChild();
    choose(QStringLiteral("购销管理/销售出库单据管理"));
    TFrmBase* second = window->ActiveMdiChild();

    // Fatal on a mismatch, since the lines below read tabs 1 and 2 by index. Tab 0 belongs to the
    // launcher.
    ASSERT_EQ(window->TabCount(), 3);  // the launcher's and one per list
    EXPECT_NE(first, second);
    EXPECT_EQ(window->MdiChildren(), (QList<TFrmBase*>{window->Launcher(), first, second}));
    // The tab name ties a tab to its window. The caption cannot do that, because it is the class
    // name and both windows are of one class.
    EXPECT_EQ(window->TabName(1), first->TabSheetName);
    EXPECT_EQ(window->TabName(2), second->TabSheetName);
    EXPECT_EQ(window->TabCaption(2), QStringLiteral("TFrmXiaoSouDanGuanLi"));
    EXPECT_EQ(window->CurrentTab(), 2);
}

TEST_F(MainMenuTest, EachNumberingRuleEntryOpensItsRule)
{
    registerDialogs({"TFrmBianHaoBuiZe"});
    CurrentUser.QuanXian.clear();  // opening needs no right; saving does
    // Entry text first, then the caption and rule name the dialog must receive. They are spelled
    // out because the captions follow no single pattern: 收入单 gives 收入编号设置, but 支出单 gives 支出单编号设置.
    const std::pair<const char*, const char*> rules[] = {
        {"收入单", "收入编号设置 srdzbst"},
        {"销售出库单", "销售出库单编号设置 xsdzbst"},
        {"销售退货入库单", "销售退货入库单编号设置 xsthdzbst"},
        {"收款单", "收款单编号设置 skdzbst"},
        {"支出单", "支出单编号设置 zcdzbst"},
        {"采购入库单", "采购入库单编号设置 cgdzbst"},
        {"采购退货出库单", "采购退货出库单编号设置 cgthdzbst"},
        {"付款单", "付款单编号设置 fkdzbst"},
        {"商品入库单", "商品入库单编号设置 sprkdzbst"},
        {"商品出库单", "商品出库单编号设置 spckdzbst"},
        {"仓库盘点单", "仓库盘点单编号设置 ckpddzbst"},
        {"商品拆装单", "商品拆装单编号设置 spczdzbst"},
    };
    for (const auto& [text, rule] : rules) {
        // A new string and a new expectation in each round, so the text of the previous rule
        // cannot pass for this one.
        QString dialog;
        expectDialog(dialog);
        choose(QStringLiteral("系统维护/单据编号规则设置/") + QString::fromUtf8(text));
        EXPECT_EQ(dialog, QStringLiteral("TFrmBianHaoBuiZe dialog owner=main ") + QString::fromUtf8(rule));
    }
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST_F(MainMenuTest, AdministrationCommands)
{
    // The tip settings open for every operator.
    CurrentUser.QuanXian.clear();
    bool tipsShown = false;
    // Queued before the choice, as it runs while the dialog is open. tipsShown becomes true only
    // if the dialog came and its parent is the main window, so the one check afterwards covers
    // both.
    script.then<TFrmPuTonSeZhi>([&](TFrmPuTonSeZhi& d) {
        tipsShown = d.parentWidget() == window.get();
        d.btn2Click();
    });
    choose(QStringLiteral("系统维护/相关设置/杂项设置"));
    EXPECT_TRUE(tipsShown);

    // The password change starts by asking for the old password; cancelled, it ends there.
    choose(QStringLiteral("系统维护/修改当前用户密码"));
    // Exactly one input: had the cancelled entry not ended the change, the prompt for the new
    // password would be the second.
    ASSERT_EQ(presenter.inputs().size(), 1u);
    EXPECT_EQ(presenter.inputs()[0].request.prompt, QStringLiteral("先输入旧密码!"));

    // Clearing all data warns first; No sends nothing and the program goes on.
    int writes = 0;
    // The handler would accept a write and count it, so a count of zero shows that none was sent,
    // not that one was refused.
    server.on(QStringLiteral("smExCmd"), [&](ScriptedConnection&, const Variant&, Variant&) {
        ++writes;
        return Variant::fromBool(true);
    });
    choose(QStringLiteral("系统维护/清除所有数据"));
    // The whole list is compared, so this also shows that the tip settings and the cancelled
    // password change put up no box.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("此操作将清除所有单据记录和基本资料，不可挽回，请谨慎使用！！！")});
    EXPECT_EQ(writes, 0);

    // 退出系统 closes the window, which asks first.
    choose(QStringLiteral("系统维护/退出系统"));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("确认要关闭软件吗？"));
    EXPECT_TRUE(window->isVisible());  // answered No
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
}

TEST_F(MainMenuTest, HelpEntriesOpenTheConfiguredAddresses)
{
    // Written after the window was built, so the addresses must be read when an entry is chosen
    // and not when the menu is made.
    IniWriteString(QStringLiteral("WebSite"), QStringLiteral("Links"), QStringLiteral("https://site.test/"), AppInfo.IniFile);
    IniWriteString(QStringLiteral("HelpDoc"), QStringLiteral("Links"), QStringLiteral("https://site.test/help"), AppInfo.IniFile);
    IniWriteString(QStringLiteral("QqChat"), QStringLiteral("Links"), QStringLiteral("tencent://message/?uin=123"),
                   AppInfo.IniFile);
    // Has to exist before the first choice and outlive the last one; otherwise the addresses would
    // go to the desktop's own programs.
    OpenedLinks links;
    choose(QStringLiteral("帮助与联系/朔岚棠网站"));
    choose(QStringLiteral("帮助与联系/在线帮助文档"));
    choose(QStringLiteral("帮助与联系/联系我们/在线QQ（要求本机装有QQ)"));
    EXPECT_EQ(links.opened, (QStringList{QStringLiteral("https://site.test/"), QStringLiteral("https://site.test/help"),
                                         QStringLiteral("tencent://message/?uin=123")}));

    // 其他联系方式 stays disabled until its class is registered, and choose would stop at it.
    registerDialogs({"TFrmLianXiWoMen"});
    QString dialog;
    expectDialog(dialog);
    choose(QStringLiteral("帮助与联系/联系我们/其他联系方式"));
    EXPECT_EQ(dialog, QStringLiteral("TFrmLianXiWoMen dialog owner=main"));

    // Without settings the defaults are addresses all the same.
    const TMakerLinks defaults = ReadMakerLinks(dir.filePath(QStringLiteral("none.ini")));
    // Validity alone is not enough: a relative text such as "help" is a valid QUrl too, so a
    // scheme is required as well.
    for (const QString& address : {defaults.WebSite, defaults.HelpDoc, defaults.QqChat})
        EXPECT_TRUE(QUrl(address, QUrl::StrictMode).isValid() && !QUrl(address).scheme().isEmpty()) << address.toStdString();
}

TEST_F(MainMenuTest, ScreenshotWithTheMenuOpen)
{
    // With the classes registered the entries are drawn enabled instead of greyed out.
    registerForms(ListAndReportClasses);
    QMenu* analysis = entry(QStringLiteral("运营分析"))->menu();
    QMenu* sub = entry(QStringLiteral("运营分析/收款结算情况统计"))->menu();
    ASSERT_TRUE(analysis && sub);
    window->mm1->setActiveAction(entry(QStringLiteral("运营分析")));
    ASSERT_TRUE(stocktest::waitUntil([&] { return analysis->isVisible(); }));
    analysis->setActiveAction(entry(QStringLiteral("运营分析/收款结算情况统计")));
    // actionGeometry is relative to the menu, while popup wants screen coordinates, hence the
    // mapping. The submenu opens at the upper right corner of its parent entry.
    sub->popup(analysis->mapToGlobal(analysis->actionGeometry(analysis->activeAction()).topRight()));
    ASSERT_TRUE(stocktest::waitUntil([&] { return sub->isVisible(); }));

    // grab draws the window and its child widgets only. Open menus are windows of their own, so
    // they are painted in afterwards.
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    // The position of a popup is in screen coordinates and is turned into window coordinates here.
    // The submenu comes second, so it lies on top where the two overlap.
    for (QMenu* menu : {analysis, sub})
        painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
    // The painter must let go of the picture before it is saved.
    painter.end();
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(picture.save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/MainMenu.png")));
    // The submenu is closed before its parent, so no popup is still open when the fixture takes
    // the window down.
    sub->close();
    analysis->close();
}

} // namespace

#include "MainMenu_test.moc"
