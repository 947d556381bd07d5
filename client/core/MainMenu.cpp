#include "client/core/MainMenu.h"

#include "client/core/ClearAllData.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/core/FormOpener.h"
#include "client/core/PassWordChange.h"
#include "client/core/ZuCuangKou.h"
#include "common/IniHelpers.h"
#include "common/PermissionNames.h"

#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include <initializer_list>
#include <stdexcept>

namespace {

constexpr uint8_t SettingsRight = 3;   // 系统设置
constexpr uint8_t OperatorsRight = 4;  // 操作员管理

const QString LinksSection = QStringLiteral("Links");

// One entry that opens a list or a report; a null text is a separator.
struct TFormEntry {
    const char* Text;
    const char* FormClass;
    uint8_t Perm;
};
constexpr TFormEntry Separator{nullptr, nullptr, 0};

// One numbering-rule entry: the dialog's title and the rule's key; a null text is a separator.
struct TRuleEntry {
    const char* Text;
    const char* Title;
    const char* RuleName;
};

const TRuleEntry RuleEntries[] = {
    {"收入单", "收入编号设置", "srdzbst"},
    {"销售出库单", "销售出库单编号设置", "xsdzbst"},
    {"销售退货入库单", "销售退货入库单编号设置", "xsthdzbst"},
    {"收款单", "收款单编号设置", "skdzbst"},
    {nullptr, nullptr, nullptr},
    {"支出单", "支出单编号设置", "zcdzbst"},
    {"采购入库单", "采购入库单编号设置", "cgdzbst"},
    {"采购退货出库单", "采购退货出库单编号设置", "cgthdzbst"},
    {"付款单", "付款单编号设置", "fkdzbst"},
    {nullptr, nullptr, nullptr},
    {"商品入库单", "商品入库单编号设置", "sprkdzbst"},
    {"商品出库单", "商品出库单编号设置", "spckdzbst"},
    {nullptr, nullptr, nullptr},
    {"仓库盘点单", "仓库盘点单编号设置", "ckpddzbst"},
    {"商品拆装单", "商品拆装单编号设置", "spczdzbst"},
};

const char* const RuleDialogClass = "TFrmBianHaoBuiZe";

TDm1& dataModule()
{
    if (!Dm1)
        throw std::logic_error("the data module does not exist");
    return *Dm1;
}

void openLink(const QString& address)
{
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address));
}

// Builds the menu onto the window. The commands capture the window, never the builder, which
// is gone once the menu stands.
class TMenuBuilder {
public:
    explicit TMenuBuilder(TFrmZuCuangKou& window) : m_window(&window) {}

    void build()
    {
        buildSystemMenu(m_window->mm1->addMenu(QStringLiteral("系统维护")));
        addForms(m_window->mm1->addMenu(QStringLiteral("购销管理")),
                 {{"销售出库单据管理", "TFrmXiaoSouDanGuanLi", NoPermissionNeeded},
                  {"销售退货入库单据管理", "TFrmXiaoSouTuiHuoDanGuanLi", NoPermissionNeeded},
                  Separator,
                  {"采购入库单据管理", "TFrmCaiGouDanGuanLi", NoPermissionNeeded},
                  {"采购退货出库单据管理", "TFrmCaiGouTuiHuoDanGuanLi", NoPermissionNeeded}});
        addForms(m_window->mm1->addMenu(QStringLiteral("钱流管理")),
                 {{"其他收入单据管理", "TFrmSouRuDanGuanLi", NoPermissionNeeded},
                  {"其他支出单据管理", "TFrmZhiChuDanGuanLi", NoPermissionNeeded},
                  Separator,
                  {"收款结算单据管理", "TFrmSouKuanDanGuanLi", NoPermissionNeeded},
                  {"付款结算单据管理", "TFrmFuKuanDanGuanLi", NoPermissionNeeded}});
        addForms(m_window->mm1->addMenu(QStringLiteral("仓库管理")),
                 {{"其他入库单据管理", "TFrmSangPinRuKuDanGuanLi", NoPermissionNeeded},
                  {"其他出库单据管理", "TFrmSangPinCuKuDanGuanLi", NoPermissionNeeded},
                  Separator,
                  {"仓库盘点单据管理", "TFrmCangKuPanDianDanGuanLi", NoPermissionNeeded},
                  Separator,
                  {"商品拆/装单据管理", "TFrmSangPinCaiZhuangDanGuanLi", NoPermissionNeeded}});
        addForms(m_window->mm1->addMenu(QStringLiteral("资料管理")),
                 {{"商品资料管理", "TFrmSangPinZiLiaoGuanLi", NoPermissionNeeded},
                  {"往来单位管理", "TFrmWangLaiDanWeiGuanLi", NoPermissionNeeded},
                  {"员工资料管理", "TFrmYuanGonZiLiaoGuanLi", NoPermissionNeeded}});
        addForms(m_window->mm1->addMenu(QStringLiteral("对账统计")),
                 {{"应收单据结算对账单", "TFrmYinSouJieSuanDuiZang", 100},
                  {"应付单据结算对账单", "TFrmYinFuJieSuanDuiZang", 101},
                  Separator,
                  {"销售(退货)明细报表", "TFrmXiaoSouMinXiBaoBiao", 102},
                  {"采购(退货)明细报表", "TFrmCaiGouMinXiBaoBiao", 103},
                  Separator,
                  {"收款结算单明细报表", "TFrmSouKuanDanJuBaoBiao", 104},
                  {"付款结算单明细报表", "TFrmFuKuanDanJuBaoBiao", 105},
                  Separator,
                  {"应收应付余额报表", "TFrmYinSouYinFuTonJiBaoBiao", 106},
                  Separator,
                  {"商品出入库明细报表", "TFrmSangPinCuRuKuTonJi", 107},
                  {"商品库存结存报表", "TFrmSangPinJinCunBaoBiao", 107}});
        buildAnalysisMenu(m_window->mm1->addMenu(QStringLiteral("运营分析")));
        buildHelpMenu(m_window->mm1->addMenu(QStringLiteral("帮助与联系")));
    }

private:
    void buildSystemMenu(QMenu* menu)
    {
        QMenu* settings = menu->addMenu(QStringLiteral("相关设置"));
        addAdminDialog(settings, QStringLiteral("系统设置"), QStringLiteral("TFrmXiTonSeZhi"), SettingsRight);
        addCommand(settings, QStringLiteral("杂项设置"), [window = m_window] { ShowPuTonSeZhi(window); });
        addAdminDialog(menu, QStringLiteral("操作员管理"), QStringLiteral("TFrmCaoZuoYuanGuanLi"), OperatorsRight);
        addCommand(menu, QStringLiteral("修改当前用户密码"), [] { ChangeOwnPassWord(dataModule(), ProgramSession); })
            ->setObjectName(QStringLiteral("N25"));

        QMenu* rules = menu->addMenu(QStringLiteral("单据编号规则设置"));
        for (const TRuleEntry& entry : RuleEntries) {
            if (!entry.Text) {
                rules->addSeparator();
                continue;
            }
            TFormArgs args;
            args.Title = QString::fromUtf8(entry.Title);
            args.RuleName = QString::fromLatin1(entry.RuleName);
            const QString dialogClass = QString::fromLatin1(RuleDialogClass);
            QAction* action = addCommand(rules, QString::fromUtf8(entry.Text), [window = m_window, dialogClass, args] {
                ShowModalForm(dialogClass, window, args);
            });
            EnableWithForm(action, dialogClass);
        }

        menu->addSeparator();
        // Backup, restore and the online upgrade belong to the local edition, which this client
        // never is: hidden, and with nothing to do.
        menu->addAction(QStringLiteral("账套数据备份"))->setVisible(false);
        menu->addAction(QStringLiteral("账套数据恢复"))->setVisible(false);
        menu->addSeparator();
        addCommand(menu, QStringLiteral("清除所有数据"), [window = m_window] {
            if (ClearAllData(dataModule(), ProgramSession))
                window->CloseMainWindow();
        })->setObjectName(QStringLiteral("N46"));
        menu->addSeparator()->setVisible(false);
        menu->addAction(QStringLiteral("在线升级"))->setVisible(false);
        addCommand(menu, QStringLiteral("退出系统"), [window = m_window] { window->close(); });
    }

    void buildAnalysisMenu(QMenu* menu)
    {
        addForms(menu->addMenu(QStringLiteral("收款结算情况统计")),
                 {{"按时间统计", "TFrmSouKuanQingKuangTonJiAnShiJian", 108},
                  {"按往来单位统计", "TFrmSouKuanQingKuangTonJiAnDanWei", 108},
                  {"按经手人统计", "TFrmSouKuanQingKuangTonJiAnJinSouRen", 108}});
        addForms(menu->addMenu(QStringLiteral("付款结算情况统计")),
                 {{"按时间统计", "TFrmFuKuanQingKuangTonJiAnShiJian", 109},
                  {"按往来单位统计", "TFrmFuKuanQingKuangTonJiAnDanWei", 109},
                  {"按经手人统计", "TFrmFuKuanQingKuangTonJiAnJinSouRen", 109}});
        menu->addSeparator();
        addForms(menu->addMenu(QStringLiteral("销售(含其他收入)情况统计")),
                 {{"按时间统计", "TFrmSouRuQingKuangTonJiAnShiJian", 110},
                  {"按往来单位统计", "TFrmSouRuQingKuangTonJiAnDanWei", 110},
                  {"按经手人统计", "TFrmSouRuQingKuangTonJiAnJinSouRen", 110}});
        addForms(menu->addMenu(QStringLiteral("采购(含其他支出)情况统计")),
                 {{"按时间统计", "TFrmZhiChuQingKuangTonJiAnShiJian", 111},
                  {"按往来单位统计", "TFrmZhiChuQingKuangTonJiAnDanWei", 111},
                  {"按经手人统计", "TFrmZhiChuQingKuangTonJiAnJinSouRen", 111}});
        menu->addSeparator();
        addForms(menu->addMenu(QStringLiteral("商品销售情况统计")),
                 {{"按时间统计", "TFrmSangPinXiaoSouQingKuangTonJiAnShiJian", 112},
                  {"按商品统计", "TFrmSangPinXiaoSouQingKuangTonJiAnSangPin", 112}});
        addForms(menu->addMenu(QStringLiteral("商品采购情况统计")),
                 {{"按时间统计", "TFrmSangPinCaiGouQingKuangTonJiAnShiJian", 113},
                  {"按商品统计", "TFrmSangPinCaiGouQingKuangTonJiAnSangPin", 113}});
        addForms(menu, {{"营业利润统计", "TFrmYinYeLiLunTonJi", 114}});
    }

    void buildHelpMenu(QMenu* menu)
    {
        addCommand(menu, QStringLiteral("朔岚棠网站"), [] { openLink(ReadMakerLinks(AppInfo.IniFile).WebSite); });
        addCommand(menu, QStringLiteral("在线帮助文档"), [] { openLink(ReadMakerLinks(AppInfo.IniFile).HelpDoc); });
        menu->addSeparator();
        QMenu* contact = menu->addMenu(QStringLiteral("联系我们"));
        addCommand(contact, QStringLiteral("在线QQ（要求本机装有QQ)"),
                   [] { openLink(ReadMakerLinks(AppInfo.IniFile).QqChat); });
        contact->addSeparator();
        const QString contactDialog = QStringLiteral("TFrmLianXiWoMen");
        EnableWithForm(addCommand(contact, QStringLiteral("其他联系方式"),
                                  [window = m_window, contactDialog] { ShowModalForm(contactDialog, window); }),
                       contactDialog);
    }

    template <class F>
    QAction* addCommand(QMenu* menu, const QString& text, F&& command)
    {
        QAction* action = menu->addAction(text);
        QObject::connect(action, &QAction::triggered, m_window, std::forward<F>(command));
        return action;
    }

    void addForms(QMenu* menu, std::initializer_list<TFormEntry> entries)
    {
        for (const TFormEntry& entry : entries) {
            if (!entry.Text) {
                menu->addSeparator();
                continue;
            }
            const QString formClass = QString::fromLatin1(entry.FormClass);
            const uint8_t perm = entry.Perm;
            QAction* action = addCommand(menu, QString::fromUtf8(entry.Text), [formClass, perm] {
                OpenMdiForm(formClass, perm);
            });
            EnableWithForm(action, formClass);
        }
    }

    void addAdminDialog(QMenu* menu, const QString& text, const QString& formClass, uint8_t perm)
    {
        QAction* action = addCommand(menu, text, [window = m_window, formClass, perm] {
            if (TestRight(perm, TRefusal::Administration))
                ShowModalForm(formClass, window);
        });
        EnableWithForm(action, formClass);
    }

    TFrmZuCuangKou* const m_window;
};

} // namespace

void BuildMainMenu(TFrmZuCuangKou& window)
{
    TMenuBuilder(window).build();
}

TMakerLinks ReadMakerLinks(const QString& iniFile)
{
    return {IniReadString(QStringLiteral("WebSite"), LinksSection, iniFile, QStringLiteral("https://www.example.com/")),
            IniReadString(QStringLiteral("HelpDoc"), LinksSection, iniFile, QStringLiteral("https://www.example.com/help/")),
            IniReadString(QStringLiteral("QqChat"), LinksSection, iniFile,
                          QStringLiteral("tencent://message/?uin=0&Site=&Menu=yes"))};
}
