#pragma once
// The server's main window: the service's state with start, stop and the port, the machine's
// addresses, the tray icon, the minute counter that ages client sessions, and the account-set
// management page. It owns the session registry, the account-set list connection and the
// remote-method service for the whole run.

#include "common/ColsQv.h"
#include "common/QvClasses.h"
#include "platform/dataset/DataSet.h"
#include "common/WebFetch.h"
#include "server/app/WindowSettings.h"
#include "server/core/AccountSetList.h"
#include "server/core/ServerContainer.h"
#include "server/core/ServerSettings.h"
#include "server/core/SessionRegistry.h"

#include <QHostAddress>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QSystemTrayIcon;
class QTabWidget;
namespace grid { class DataGrid; }

// What a file dialog of the management page asks for.
struct FileDialogRequest {
    bool save = false;  // a save dialog, else an open dialog
    QString title;
    QString filter;
    QString proposedName;  // save: the name proposed in the dialog's folder
    QString folder;        // the folder the dialog starts in
};

// The standard file dialog for a request: the chosen file, empty when cancelled.
QString ChooseFileInDialog(QWidget* parent, const FileDialogRequest& request);

class TFrmZck_JxcS_201312071006 : public QWidget {
    Q_OBJECT
public:
    // home: the folder holding "set/" and "data/". The service listens on listenAddress.
    explicit TFrmZck_JxcS_201312071006(const QString& home, QWidget* parent = nullptr,
                                       const QHostAddress& listenAddress = QHostAddress::Any);
    ~TFrmZck_JxcS_201312071006() override;

    // The application's identity and folders, filled by SetAppInfo.
    TAppInfo_qv AppInfo;
    // True until the first show has done its work.
    bool IsSouCiXianShi = true;
    // The last public address found.
    QString InternetIp;

    // Chooses a file for backup and restore; empty when cancelled. The standard file dialogs
    // unless replaced (tests answer them from a script).
    std::function<QString(const FileDialogRequest&)> ChooseFile;
    // The program file an upgrade replaces.
    QString ProgramFile;

    // Service.
    void StartServer();
    void StopServer();
    void SetServerState();
    bool IsServiceRunning() const;
    quint16 ServicePort() const;

    // Addresses: the local one, then the public one and, when it is on, the address report.
    void GetIp();
    // The address-report switch (also run first by every service start).
    void ChkYuMinClick();

    // Account-set list.
    bool ConToZangTaoLieBiao();
    // Loads the list into the grid; false (after its box) when the query fails.
    bool LoadAccountSetList();
    // The list's rows, as the grid shows them.
    const ds::DataSet& AccountSetRows() const { return m_listRows; }
    // The management password gate of every command of the management page.
    bool ZangTaoGuanLiMiMaYanZen();

    // Shows the window centred on the screen (the request of a second start).
    void ShiXianShi();
    // Closes as "确定要退出本软件吗？" answered Yes would (the program is told to end).
    void CloseWithoutAsking();

    TServerClasses& Sessions() { return m_sessions; }
    AccountSetList& AccountSets() { return m_accountSets; }

    // Button handlers, as the buttons run them.
    void btn1Click();   // hide to the tray
    void btn3Click();   // port
    void btn7Click();   // start or stop
    void btn8Click();   // name-service password
    void btn9Click();   // online upgrade
    void btnBtn5Click();   // new account set
    void btnBtn6Click();   // delete
    void btnBtn8Click();   // back up
    void btnBtn10Click();  // restore
    void btnBtn9Click();   // management password

    void tmr1Timer();
    void tmr2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QWidget* buildServicePage();
    QWidget* buildAccountSetPage();
    void buildTray();
    void FormShow();
    void SetAppInfo(const QString& home);
    void publicAddressArrived(const TWebReply& reply);
    void addressReportAnswered(const TWebReply& reply);
    void addressRefreshDone();
    void centreOnScreen();
    void toggleFromTray();
    void updateTrayIcon();
    void saveAddressReportSettings();
    fb::ConnectParams databaseAccess(const QString& file) const;
    // The selected row's name and folder; false (after "没有可供操作的账套！") without rows.
    bool selectedAccountSet(QString& name, QString& folder);
    bool refuseWhileRunning(const QString& message);
    // A backup file through ChooseFile, started in the folder of the last one; the folder of a
    // chosen file is remembered.
    QString chooseBackupFile(FileDialogRequest request);

    // Service and data.
    QHostAddress m_listenAddress;
    TServerWindowSettings m_settings;
    TServerClasses m_sessions;
    AccountSetList m_accountSets;
    std::unique_ptr<TServerContainer1> m_container;
    TWebFetch m_ipFetch;

    // Account-set grid: its column set and rows.
    TCols_qv m_cols;
    ds::DataSet m_listRows;

    // Timers: address refresh, minute counter, tray animation.
    QTimer tmr1;
    QTimer tmr2;
    QTimer m_trayAnimation;
    int m_trayFrame = 0;
    bool m_askBeforeClose = true;
    std::vector<QIcon> ImgLst1;  // tray images while the service runs
    std::vector<QIcon> ImgLst2;  // while it is stopped

public:
    // Controls, named as the tests find them.
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
    QPushButton* btn9 = nullptr;
    QTabWidget* pgc1 = nullptr;
    QWidget* ts1 = nullptr;
    QWidget* ts2 = nullptr;
    QLabel* lbl4 = nullptr;
    QSpinBox* SEdtSuJu = nullptr;
    QPushButton* btn3 = nullptr;
    QPushButton* btn7 = nullptr;
    QLabel* lbl7 = nullptr;
    QLabel* lbl8 = nullptr;
    QLabel* lbl9 = nullptr;
    QGroupBox* grpSuZiZangHao = nullptr;
    QCheckBox* ChkYuMin = nullptr;
    QLineEdit* EdtSuZiZangHao = nullptr;
    QLineEdit* EdtSuZiZangHaoMiMa = nullptr;
    QPushButton* btn8 = nullptr;
    QLabel* lblErrorTip = nullptr;
    QPushButton* btnBtn5 = nullptr;
    QPushButton* btnBtn6 = nullptr;
    QPushButton* btnBtn8 = nullptr;
    QPushButton* btnBtn10 = nullptr;
    QPushButton* btn5 = nullptr;
    grid::DataGrid* DbGrdEh1 = nullptr;
    QSystemTrayIcon* trycn1 = nullptr;
    QMenu* pm1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
};
