#pragma once
// TFrmZuCuangKou, the client's main window: the menu bar, a tab strip with one tab per open
// child window above the workspace of child windows, the status bar and the busy panel of the
// start-up steps. Its first timer tick runs the start-up chain; closing it ends the program, with
// the close question unless NeedCloseConfirm is off.
//
// A tab and its window are tied by name only: a tab's name is the child's TabSheetName, and
// every lookup goes by that name.

#include "client/core/BusyPanel.h"
#include "client/core/Dm1Windows.h"
#include "client/core/StartupChain.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;
class QMenuBar;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolButton;
class TFrmBase;
class TFrmTuXinCanDan;

class TFrmZuCuangKou : public QMainWindow, public IDm1Windows, public IBusyPanel {
    Q_OBJECT
public:
    static constexpr const char* AppNameText = "朔岚棠简易进销存系统";
    static constexpr const char* AppVersion = "2017.03.16";

    // home: the folder that holds "set/", "data/" and "defzt/". Fills AppInfo at once, so that
    // the data module created next finds its settings.
    explicit TFrmZuCuangKou(const QString& home, QWidget* parent = nullptr);
    ~TFrmZuCuangKou() override;

    // --- tabs ---
    // A tab that is not closable (its window refuses every close) has no close box.
    void tsAdd(const QString& vName, const QString& tsCaption, bool closable = true);
    void TsActive(const QString& Name);
    void TsFree(const QString& TsName);
    int TabCount() const;
    QString TabName(int index) const;
    QString TabCaption(int index) const;
    int CurrentTab() const;

    // --- child windows ---
    // Puts the form into the workspace and brings it to the front.
    void AddMdiChild(TFrmBase* form);
    // Takes a closing form out of the workspace.
    void RemoveMdiChild(TFrmBase* form);
    // Brings a child window to the front, which activates its tab.
    void BringToFront(TFrmBase* form);
    TFrmBase* ActiveMdiChild() const;
    QList<TFrmBase*> MdiChildren() const;  // in creation order
    TFrmTuXinCanDan* Launcher() const { return m_launcher; }

    // --- start-up ---
    void ChuShiHuaApp();
    void SetAppInfo();
    bool ConToServer();
    bool XuanZeZangTao();
    bool DenLu();
    void SetState();
    // The steps of the chain in their order.
    QList<TStartupStep> StartupSteps();
    void tmr1Timer();
    QTimer& StartupTimer() { return tmr1; }
    bool IsBusy() const;

    // --- the busy panel of the start-up steps, over the locked workspace ---
    void ShowBusy(const QString& text) override;
    void HideBusy() override;
    // The panel while a remote call waits long for its answer, the workspace left as it is.
    void ShowWaitingForServer(bool on);

    // --- IDm1Windows ---
    bool ShowConnectionDialog(TLianJieInfo& LjInfo) override;
    IBusyPanel* ConnectingPanel() override { return this; }
    // The login dialog after a lost connection; a good login shows the new operator.
    bool ShowLoginDialog() override;
    void CloseMainWindow() override;

    QString StatusText(int panel) const;

    QMenuBar* mm1;
    QTabBar* RPgc1;
    QToolButton* RPgc1List;  // drop-down list of the tabs
    QStackedWidget* Workspace;  // the child window in front fills it
    QStatusBar* stat1;
    QLabel* pnl1;            // busy panel

signals:
    // The chain has ended: true when every step succeeded.
    void StartupFinished(bool ready);
    // The window has closed; the program ends.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void closeChild();
    void RPgc1Change(int index);
    void RPgc1Close(int index);
    void showCloseButtonOnCurrentTabOnly();
    void fillTabList();
    void setWorkspaceEnabled(bool enabled);
    void showReady();
    int tabIndexOf(const QString& name) const;

    QString m_home;
    QTimer tmr1;
    TFrmTuXinCanDan* m_launcher = nullptr;
    QLabel* m_statusPanels[3] = {};
    bool m_shown = false;
    bool m_waitingShown = false;  // the panel shows the wait for a call
    bool m_closeWaiting = false;  // a close waits for the calls under way
};

// The program's main window while it exists.
extern TFrmZuCuangKou* FrmZuCuangKou;
