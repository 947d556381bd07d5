/*
 * Keeps a tab strip and a stack of child windows in step by name: choosing a tab brings forward
 * the windows with that TabSheetName, while closing a tab only asks its window to close. After the
 * first show, a one-shot timer runs the start-up steps in order, and a chain that fails closes the
 * window without the question. One label, pnl1, is both the panel of a start-up step, which locks
 * the workspace, and the notice of a slow remote call, which does not; m_waitingShown tells the
 * two apart. A close waits for running calls, then asks, shuts the data module and closes the
 * child windows.
 */
#include "client/core/ZuCuangKou.h"

#include "client/core/CallPump.h"

#include "client/core/BaseForm.h"
#include "client/core/ClientGlobals.h"
#include "client/core/DenLu.h"
#include "client/core/Dm1.h"
#include "client/core/FuWuQiPeiZhi.h"
#include "client/core/LoginSchemaAdditions.h"
#include "client/core/MainMenu.h"
#include "client/core/SettingsLoad.h"
#include "client/core/TemplateCache.h"
#include "client/core/TuXinCuangKou.h"
#include "client/core/ZangTaoXuanZe.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

TFrmZuCuangKou* FrmZuCuangKou = nullptr;

namespace {

// Shared by both ways of showing pnl1 and by resizeEvent, so the panel keeps its height when the
// window changes size.
constexpr int BusyPanelHeight = 45;
const QString WaitingForServerText = QStringLiteral("正在等待服务器的应答，请稍候……");
// Identifies this failure in the log; the value does not fit into 32 bits, hence qint64.
constexpr qint64 DefztNotMadeCode = 201703161060;

const QString NoticeText = QStringLiteral("如需帮助，请联系为您安装本系统的技术人员。");

// The data module, which the entry creates right after the main window.
TDm1& dataModule()
{
    // A start-up step that runs before the module exists ends in an exception here and not in a
    // null dereference.
    if (!Dm1)
        throw std::logic_error("the data module does not exist");
    return *Dm1;
}

// Holds the window's drawing while the tab's windows are brought forward.
class UpdatesLocked {
public:
    // Remembers the earlier state instead of assuming it was on, so a lock taken while updates are
    // already off leaves them off when it ends.
    explicit UpdatesLocked(QWidget* w) : m_widget(w), m_enabled(w->updatesEnabled()) { w->setUpdatesEnabled(false); }
    ~UpdatesLocked() { m_widget->setUpdatesEnabled(m_enabled); }

private:
    QWidget* m_widget;
    bool m_enabled;
};

} // namespace

TFrmZuCuangKou::TFrmZuCuangKou(const QString& home, QWidget* parent) : QMainWindow(parent), m_home(home)
{
    setObjectName(QStringLiteral("FrmZuCuangKou"));
    setMinimumSize(1024, 500);
    FrmZuCuangKou = this;
    // The operator is a global that outlives the window, so a second window in the same process
    // would otherwise start with the operator of the first.
    CurrentUser = TUser();
    SetAppInfo();

    mm1 = new QMenuBar(this);
    mm1->setObjectName(QStringLiteral("mm1"));
    setMenuBar(mm1);
    BuildMainMenu(*this);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    RPgc1 = new QTabBar(central);
    RPgc1->setObjectName(QStringLiteral("RPgc1"));
    RPgc1->setTabsClosable(true);
    RPgc1->setMovable(false);
    RPgc1->setExpanding(false);
    RPgc1->setFixedHeight(25);
    RPgc1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    RPgc1List = new QToolButton(central);
    RPgc1List->setObjectName(QStringLiteral("RPgc1List"));
    RPgc1List->setArrowType(Qt::DownArrow);
    RPgc1List->setPopupMode(QToolButton::InstantPopup);
    RPgc1List->setAutoRaise(true);
    // The menu starts empty and is refilled by fillTabList just before it opens; it has to exist
    // here because its aboutToShow signal is connected below.
    RPgc1List->setMenu(new QMenu(RPgc1List));
    Workspace = new QStackedWidget(central);
    Workspace->setObjectName(QStringLiteral("Workspace"));
    Workspace->setFrameShape(QFrame::StyledPanel);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(RPgc1, 1);
    strip->addWidget(RPgc1List);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(Workspace, 1);
    setCentralWidget(central);

    stat1 = new QStatusBar(this);
    stat1->setObjectName(QStringLiteral("stat1"));
    // The first two panels have fixed widths; the third has 50 only as its minimum and, with
    // stretch 1, takes what is left. In a window 1024 wide that is roughly 1024 - 250 - 200 = 574
    // pixels, less spacing and the size grip.
    const int widths[3] = {250, 200, 50};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(stat1);
        panel->setObjectName(QStringLiteral("stat1Panel%1").arg(i));
        if (i < 2)
            panel->setFixedWidth(widths[i]);
        else
            panel->setMinimumWidth(widths[i]);
        panel->setAlignment(i == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        stat1->addWidget(panel, i == 2 ? 1 : 0);
        m_statusPanels[i] = panel;
    }
    setStatusBar(stat1);

    // A direct child of the window and in no layout, so it can float over the workspace. Its
    // geometry is therefore set by hand, and disabling the central widget does not grey it out.
    pnl1 = new QLabel(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setAlignment(Qt::AlignCenter);
    pnl1->setAutoFillBackground(true);
    QFont busy = pnl1->font();
    busy.setBold(true);
    busy.setPointSize(busy.pointSize() + 4);
    pnl1->setFont(busy);
    pnl1->setStyleSheet(QStringLiteral("color: red;"));
    pnl1->hide();

    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TFrmZuCuangKou::tmr1Timer);
    connect(RPgc1, &QTabBar::currentChanged, this, &TFrmZuCuangKou::RPgc1Change);
    connect(RPgc1, &QTabBar::tabCloseRequested, this, &TFrmZuCuangKou::RPgc1Close);
    connect(RPgc1List->menu(), &QMenu::aboutToShow, this, &TFrmZuCuangKou::fillTabList);
    // Also runs when the front window leaves the stack and another takes its place. With the stack
    // empty there is no current widget, so the pointer is tested.
    connect(Workspace, &QStackedWidget::currentChanged, this, [this] {
        if (TFrmBase* form = ActiveMdiChild())
            form->FormActivate();
    });
    CallPump::SetBusyView([this](bool on) { ShowWaitingForServer(on); });
}

TFrmZuCuangKou::~TFrmZuCuangKou()
{
    // The callback set in the constructor captures this; left in place, a later call would reach a
    // destroyed window.
    CallPump::SetBusyView(nullptr);
    // Clears the global only if it still points here, so a window created later keeps its entry.
    if (FrmZuCuangKou == this)
        FrmZuCuangKou = nullptr;
}

// ---- tabs ----

int TFrmZuCuangKou::tabIndexOf(const QString& name) const
{
    for (int i = 0; i < RPgc1->count(); ++i) {
        // With equal names the lowest index wins. The comparison is case-sensitive, and -1 makes
        // TsActive and TsFree leave the tabs as they are.
        if (RPgc1->tabData(i).toString() == name)
            return i;
    }
    return -1;
}

void TFrmZuCuangKou::tsAdd(const QString& vName, const QString& tsCaption, bool closable)
{
    // The first tab becomes current inside addTab, before its name is attached, so RPgc1Change
    // then looks up an empty name.
    const int index = RPgc1->addTab(tsCaption);
    RPgc1->setTabData(index, vName);
    if (!closable) {
        // A close box that does nothing is not offered.
        for (auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
            // The style decides on which side the close box sits, so both are tried. setTabButton
            // only detaches the old button, which is why it is deleted separately, and later, once
            // control is back in the event loop.
            if (QWidget* button = RPgc1->tabButton(index, side)) {
                RPgc1->setTabButton(index, side, nullptr);
                button->deleteLater();
            }
        }
    }
    // A tab added behind the current one changes no selection and raises no signal, so its new
    // close box has to be hidden here.
    showCloseButtonOnCurrentTabOnly();
}

void TFrmZuCuangKou::TsActive(const QString& Name)
{
    const int index = tabIndexOf(Name);
    if (index >= 0)
        RPgc1->setCurrentIndex(index);
}

void TFrmZuCuangKou::TsFree(const QString& TsName)
{
    const int index = tabIndexOf(TsName);
    if (index >= 0)
        RPgc1->removeTab(index);
    showCloseButtonOnCurrentTabOnly();
}

int TFrmZuCuangKou::TabCount() const { return RPgc1->count(); }
QString TFrmZuCuangKou::TabName(int index) const { return RPgc1->tabData(index).toString(); }
QString TFrmZuCuangKou::TabCaption(int index) const { return RPgc1->tabText(index); }
int TFrmZuCuangKou::CurrentTab() const { return RPgc1->currentIndex(); }

void TFrmZuCuangKou::showCloseButtonOnCurrentTabOnly()
{
    for (int i = 0; i < RPgc1->count(); ++i) {
        for (auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
            // Tabs without a close box yield null and are skipped. With three tabs and index 1
            // current, the boxes of 0 and 2 are hidden.
            if (QWidget* button = RPgc1->tabButton(i, side))
                button->setVisible(i == RPgc1->currentIndex());
        }
    }
}

void TFrmZuCuangKou::RPgc1Change(int index)
{
    showCloseButtonOnCurrentTabOnly();
    // The index is -1 once the last tab is gone.
    if (index < 0)
        return;
    const QString name = TabName(index);
    const UpdatesLocked locked(this);
    // The loop does not stop at the first match: if several windows share the name, the last one
    // in stack order ends up in front.
    for (TFrmBase* form : MdiChildren()) {
        if (form->TabSheetName == name)
            BringToFront(form);
    }
}

void TFrmZuCuangKou::RPgc1Close(int index)
{
    // The tab stays: the window's own close removes it, and a window that refuses keeps it.
    try {
        // The name is read before anything closes, because a window that closes can remove its tab
        // and shift the indexes. Exceptions end in this slot, since Qt does not support them
        // passing through its signal delivery.
        const QString name = TabName(index);
        for (TFrmBase* form : MdiChildren()) {
            if (form->TabSheetName == name) {
                form->close();
                break;
            }
        }
    } catch (const std::exception&) {
        ShowInfoBox(QStringLiteral("关闭子窗体时出错，但不影响程序使用，错误号：201010141743"));
    }
}

void TFrmZuCuangKou::fillTabList()
{
    QMenu* menu = RPgc1List->menu();
    // Rebuilding at each opening keeps the index captured by every action valid; clear also
    // deletes the old actions, which the menu owns, together with their connections.
    menu->clear();
    for (int i = 0; i < RPgc1->count(); ++i) {
        QAction* action = menu->addAction(RPgc1->tabText(i));
        action->setCheckable(true);
        action->setChecked(i == RPgc1->currentIndex());
        connect(action, &QAction::triggered, this, [this, i] { RPgc1->setCurrentIndex(i); });
    }
}

// ---- child windows ----

void TFrmZuCuangKou::AddMdiChild(TFrmBase* form)
{
    // The stack becomes the form's parent and so its owner until the form is deleted or given
    // another parent.
    Workspace->addWidget(form);
    BringToFront(form);
}

void TFrmZuCuangKou::RemoveMdiChild(TFrmBase* form)
{
    // Takes the form out of the stack without deleting it; the stack remains its parent, so the
    // form's lifetime is settled elsewhere.
    Workspace->removeWidget(form);
}

void TFrmZuCuangKou::BringToFront(TFrmBase* form)
{
    // FormActivate follows through the stack's currentChanged signal, so it is not called again
    // for a form that is already in front.
    Workspace->setCurrentWidget(form);
    form->show();
}

TFrmBase* TFrmZuCuangKou::ActiveMdiChild() const
{
    // Null when the stack is empty or the widget in front is not a TFrmBase.
    return qobject_cast<TFrmBase*>(Workspace->currentWidget());
}

QList<TFrmBase*> TFrmZuCuangKou::MdiChildren() const
{
    // Returns a separate list, so callers may close windows while walking it even though that
    // changes the stack.
    QList<TFrmBase*> forms;
    for (int i = 0; i < Workspace->count(); ++i) {
        if (auto* form = qobject_cast<TFrmBase*>(Workspace->widget(i)))
            forms.append(form);
    }
    return forms;
}

// ---- busy panel ----

void TFrmZuCuangKou::ShowBusy(const QString& text)
{
    m_waitingShown = false;  // the step's panel now, which the end of a call leaves alone
    // Places the panel a little above the middle: at height 500, 500 / 2.3 gives 217, so it covers
    // 217 to 262.
    pnl1->setGeometry(0, int(height() / 2.3), width(), BusyPanelHeight);
    pnl1->setText(text);
    pnl1->show();
    pnl1->raise();
    setWorkspaceEnabled(false);
    // Paints at once, because the step that follows may keep the event loop from painting.
    pnl1->repaint();
}

void TFrmZuCuangKou::HideBusy()
{
    pnl1->hide();
    setWorkspaceEnabled(true);
}

void TFrmZuCuangKou::ShowWaitingForServer(bool on)
{
    // Over a step's own panel nothing changes. The workspace stays enabled, so the focus stays
    // where the user left it: mouse and keys wait anyway until the call has ended.
    if (on && !pnl1->isVisible()) {
        // Marks the panel as owned by the wait. If a step's panel is already up, this branch is
        // skipped and the flag stays false, so the matching call with false does not hide the
        // step's panel either.
        m_waitingShown = true;
        pnl1->setGeometry(0, int(height() / 2.3), width(), BusyPanelHeight);
        pnl1->setText(WaitingForServerText);
        pnl1->show();
        pnl1->raise();
    } else if (!on && m_waitingShown) {
        m_waitingShown = false;
        pnl1->hide();
    }
}

void TFrmZuCuangKou::setWorkspaceEnabled(bool enabled)
{
    // The window itself stays enabled: the dialogs of a step are its children.
    centralWidget()->setEnabled(enabled);
    // The menu and status bars lie outside the central widget and have to be switched separately.
    mm1->setEnabled(enabled);
    stat1->setEnabled(enabled);
}

bool TFrmZuCuangKou::IsBusy() const
{
    // A visible panel alone is not enough: during a long remote call it shows too, but over an
    // enabled workspace.
    return pnl1->isVisible() && !centralWidget()->isEnabled();
}

void TFrmZuCuangKou::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    pnl1->resize(width(), BusyPanelHeight);
}

// ---- start-up ----

void TFrmZuCuangKou::SetAppInfo()
{
    QString home = QDir(m_home).absolutePath();
    // absolutePath ends in a slash only for a root folder, and the paths below are joined without
    // one. A home of D:/app gives D:/app/set/Set.Ini.
    if (!home.endsWith(u'/'))
        home += u'/';
    // Empties the whole record first, so fields not filled below hold no values from an earlier
    // window.
    AppInfo = {};
    AppInfo.Name = QString::fromUtf8(AppNameText) + QStringLiteral("_") + QStringLiteral("网络版");
    AppInfo.AppPath = home;
    AppInfo.DataPath = home + QStringLiteral("data/");
    AppInfo.SetPath = home + QStringLiteral("set/");
    AppInfo.LogFile = AppInfo.SetPath + QStringLiteral("Log.txt");
    AppInfo.IniFile = AppInfo.SetPath + QStringLiteral("Set.Ini");
    AppInfo.Version = QString::fromLatin1(AppVersion);
    // The settings, the log and the account-set folders are written there.
    QDir().mkpath(AppInfo.SetPath);
    QDir().mkpath(AppInfo.DataPath);
}

void TFrmZuCuangKou::ChuShiHuaApp()
{
    // Lets the strip follow the font: a font 14 pixels high gives 14 + 11 = 25, the height set in
    // the constructor.
    RPgc1->setFixedHeight(fontMetrics().height() + 11);
    setWindowTitle(AppInfo.Name + QStringLiteral(" V") + AppInfo.Version);
    // The template of the local account-set folders; when it cannot be made, the account-set
    // choice reports the copy that fails.
    QString error;
    if (!EnsureDefztFolder(AppInfo, &error))
        WriteErrorLog(error, AppInfo.LogFile, DefztNotMadeCode);
    // The launcher stays null until this step has run, which is why showReady tests it.
    m_launcher = new TFrmTuXinCanDan(this);
    m_launcher->fIsShowModal = false;
    m_launcher->ChuShiZhi();
    m_launcher->ShowAsMdiChild();
}

bool TFrmZuCuangKou::ConToServer()
{
    TDm1& dm = dataModule();
    // Without network use there is nothing to connect, and true lets the chain go on.
    if (!dm.IsWangLuo)
        return true;
    // The busy line shows while each connect runs (ConnectingPanel), not behind the dialog.
    return dm.dmConToServer();
}

bool TFrmZuCuangKou::XuanZeZangTao()
{
    const std::unique_ptr<TFrmZangTaoXuanZe> form = std::make_unique<TFrmZangTaoXuanZe>(this);
    form->fIsShowModal = true;
    form->ChuShiZhi();
    form->exec();
    // The outcome is read from the form's own flag, not from the result of exec, so the form has
    // to live until here.
    return form->HadSelect;
}

bool TFrmZuCuangKou::DenLu()
{
    const std::unique_ptr<TFrmDenLu> form = std::make_unique<TFrmDenLu>(this);
    form->exec();
    return form->CanLogin;
}

void TFrmZuCuangKou::SetState()
{
    // Copies the names at this moment; after a new account set or login it must run again, as
    // ShowLoginDialog does.
    m_statusPanels[0]->setText(QStringLiteral("当前账套： ") + ZtInfo.Name);
    m_statusPanels[1]->setText(QStringLiteral("登录操作员： ") + CurrentUser.Name);
    m_statusPanels[2]->setText(NoticeText);
}

QString TFrmZuCuangKou::StatusText(int panel) const
{
    // The caller keeps panel within 0 to 2, the labels made in the constructor.
    return m_statusPanels[panel]->text();
}

void TFrmZuCuangKou::showReady()
{
    SetState();
    if (!m_launcher)
        return;
    m_launcher->lbl1->setText(XtszInfo.GonSiMin);
    m_launcher->PlaceVersionLabel();
    const QString logo = AppInfo.SetPath + QStringLiteral("logo.jpg");
    QPixmap picture;
    if (QFileInfo::exists(logo) && picture.load(logo))  // an unreadable logo leaves the picture empty
        m_launcher->img1->setPixmap(picture);
}

QList<TStartupStep> TFrmZuCuangKou::StartupSteps()
{
    // showReady reads the account set, the operator and the system settings, so it stands last.
    // The data module is fetched inside the lambdas, so the list can be built before the module
    // exists. The first and last steps report success unless they throw.
    return {
        {QStringLiteral("ChuShiHuaApp"), [this] { ChuShiHuaApp(); return true; }},
        {QStringLiteral("ConToServer"), [this] { return ConToServer(); }},
        {QStringLiteral("XuanZeZangTao"), [this] { return XuanZeZangTao(); }},
        {QStringLiteral("dmDbCheck"), [] { return dataModule().dmDbCheck(); }},
        {QStringLiteral("DenLu"), [this] { return DenLu(); }},
        {QStringLiteral("UpgradeDbStruct"), [] { return UpgradeDbStruct(dataModule(), ProgramSession); }},
        {QStringLiteral("GetXtSz"), [this] { return GetXtSz(dataModule(), ProgramSession, *this); }},
        {QStringLiteral("GetDyMb"), [this] { return GetDyMb(dataModule(), ProgramSession, *this); }},
        {QStringLiteral("SetState"), [this] { showReady(); return true; }},
    };
}

void TFrmZuCuangKou::tmr1Timer()
{
    tmr1.stop();  // the chain runs once
    const bool ready = RunStartupChain(StartupSteps(), AppInfo.LogFile);
    if (!ready) {
        // Has to be off before the close arrives, because FormCloseQuery reads it then. The close
        // is queued, so StartupFinished(false) goes out while the window is still open.
        NeedCloseConfirm = false;
        CloseMainWindow();
    }
    emit StartupFinished(ready);
}

void TFrmZuCuangKou::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window is shown again after being hidden, but the chain must start only once.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmZuCuangKou::FormShow()
{
    // The chain starts once the event loop runs, when the data module exists.
    tmr1.start(1);
}

// ---- IDm1Windows ----

bool TFrmZuCuangKou::ShowConnectionDialog(TLianJieInfo& LjInfo)
{
    TfrmFuWuQiPeiZhi dialog(AppInfo.IniFile, this);
    dialog.exec();
    if (!dialog.HadSave)
        return false;
    // Written only after a save; on cancel the caller's connection data stays as it was.
    LjInfo = dialog.LjInfo;
    return true;
}

bool TFrmZuCuangKou::ShowLoginDialog()
{
    if (!DenLu())
        return false;
    SetState();
    return true;
}

void TFrmZuCuangKou::CloseMainWindow()
{
    // Queued, so the caller returns first and the close runs from the event loop; closeEvent may
    // still put it off or refuse it.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- closing ----

bool TFrmZuCuangKou::FormCloseQuery()
{
    if (!NeedCloseConfirm)
        return true;
    // Every answer except No closes the program.
    return AskYesNo(QStringLiteral("确认要关闭软件吗？")) != IDNO;
}

void TFrmZuCuangKou::FormClose()
{
    // The window can close before the data module has been created. The module is shut before the
    // child windows close.
    if (Dm1)
        Dm1->CloseDm();
    closeChild();
}

void TFrmZuCuangKou::closeChild()
{
    for (TFrmBase* form : MdiChildren())
        form->close();
}

void TFrmZuCuangKou::closeEvent(QCloseEvent* event)
{
    // A close that comes while a call waits (the window lives on during calls) waits for it:
    // closing frees the connection the call runs on.
    if (CallPump::CallsRunning()) {
        event->ignore();
        // Further attempts to close during the same wait add no second callback. The flag is
        // cleared before close runs again, so that attempt can wait anew if another call has
        // started by then.
        if (!m_closeWaiting) {
            m_closeWaiting = true;
            CallPump::WhenCallsEnded([this] {
                m_closeWaiting = false;
                close();
            });
        }
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Reached only after the question is passed, so a refused close leaves the data module and the
    // child windows untouched.
    FormClose();
    event->accept();
    emit Closed();
}
