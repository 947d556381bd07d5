// The server's main window: layout, first show and close, the service, the tray and the address
// display. The account-set page is in ZuCuangKouAccountSets.cpp.

#include "server/app/ZuCuangKou.h"

#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniFile.h"
#include "server/app/AddressServices.h"
#include "server/app/TrayImages.h"
#include "server/app/UpdateForm.h"
#include "server/core/DatabaseBuilder.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the server's main window and runs the service behind it. The constructor makes the
// container, the pages and the tray; the first show reads the settings, creates missing databases,
// starts the service and loads the account-set list. A successful start arms a single-shot timer
// that looks up the local address, fetches the public one and, when the report is switched on,
// sends it to the name service; the end of that chain arms the timer again. Closing saves the
// report settings and stops the service. Settings must be read before the service starts, because
// the address lookup takes its URLs from them.
constexpr char kAppName[] = "朔岚棠进销存系统网络版服务端";
constexpr char kHelpContact[] = "请联系为您安装本系统的技术人员。";
constexpr qint64 kMakeDatabasesErrorCode = 201703160001;
constexpr qint64 kSettingsWriteErrorCode = 201703160002;
// The first lookup waits 30 ms in the event loop, so StartServer returns and the window shows its
// new state before the lookup runs.
constexpr int kFirstAddressRefreshMs = 30;
// 30000 ms is the 30 seconds that the caption of the address group promises. It is counted from
// the end of one round to the start of the next.
constexpr int kAddressRefreshMs = 30000;
constexpr int kMinuteMs = 60000;
constexpr int kTrayFrameMs = 500;

const QString CRLF = QStringLiteral("\r\n");

// Hands back the label it was given, so it can wrap a `new` expression. Ownership stays with the
// label's parent.
QLabel* coloured(QLabel* label, const char* colour)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

} // namespace

QString ChooseFileInDialog(QWidget* parent, const FileDialogRequest& r)
{
    // A save dialog gets folder and name joined into one path, so it opens in that folder with the
    // name filled in: "D:/bak" and "a.QvBak" give "D:/bak/a.QvBak". An open dialog gets the folder
    // alone.
    if (r.save)
        return QFileDialog::getSaveFileName(parent, r.title, QDir(r.folder).filePath(r.proposedName), r.filter);
    return QFileDialog::getOpenFileName(parent, r.title, r.folder, r.filter);
}

TFrmZck_JxcS_201312071006::TFrmZck_JxcS_201312071006(const QString& home, QWidget* parent,
                                                     const QHostAddress& listenAddress)
    : QWidget(parent), m_listenAddress(listenAddress)
{
    setObjectName(QStringLiteral("FrmZck_JxcS_201312071006"));
    // Comes first because the container below is built from AppInfo.
    SetAppInfo(home);
    ProgramFile = QCoreApplication::applicationFilePath();
    ChooseFile = [this](const FileDialogRequest& r) { return ChooseFileInDialog(this, r); };
    // The session registry and the account-set list are members declared before m_container, so
    // they still exist when the container is destroyed.
    m_container = std::make_unique<TServerContainer1>(AppInfo, m_sessions, &m_accountSets);
    // Both image lists must be filled before buildWindow, which takes the window icon from the
    // first one, and before buildTray, which picks the tray image from them.
    ImgLst1 = TrayImages(true);
    ImgLst2 = TrayImages(false);

    buildWindow();
    buildTray();

    // Single shot, so a slow address fetch cannot overlap the next round. addressRefreshDone arms
    // it again once a round has ended.
    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TFrmZck_JxcS_201312071006::tmr1Timer);
    tmr2.setInterval(kMinuteMs);
    connect(&tmr2, &QTimer::timeout, this, &TFrmZck_JxcS_201312071006::tmr2Timer);
    // The minute counter runs from construction on and does not depend on the service: StopServer
    // leaves this timer alone.
    tmr2.start();
    m_trayAnimation.setInterval(kTrayFrameMs);
    connect(&m_trayAnimation, &QTimer::timeout, this, [this] {
        ++m_trayFrame;
        updateTrayIcon();
    });
    // Shows the stopped state for now, since the service is first started by FormShow. It needs
    // the labels, btn7 and the tray icon, so it follows both build calls.
    SetServerState();
}

TFrmZck_JxcS_201312071006::~TFrmZck_JxcS_201312071006()
{
    // The fetch goes first, because its callbacks write to this window's labels and ask for the
    // service state. After the reset the pointer is null, which IsServiceRunning and ServicePort
    // answer with false and 0.
    m_ipFetch.abort();
    m_container.reset();
}

void TFrmZck_JxcS_201312071006::SetAppInfo(const QString& home)
{
    // The path is made absolute here, so a later change of the working directory does not move the
    // settings and data folders.
    AppInfo = ServerAppInfo(QDir(home).absolutePath());
    AppInfo.Name = QString::fromUtf8(kAppName);
}

// ---------------------------------------------------------------------------------------------
// The window

void TFrmZck_JxcS_201312071006::buildWindow()
{
    setWindowTitle(QString::fromUtf8(kAppName));
    setWindowIcon(ImgLst1.front());

    auto* banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("pnlBanner"));
    banner->setAutoFillBackground(true);
    // The gradient is bound to the object name, so the labels inside do not repeat it. Renaming
    // pnlBanner would lose both the gradient and the white text.
    banner->setStyleSheet(QStringLiteral("#pnlBanner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                         " stop:0 #1f5fa8, stop:1 #3b8ad9); }"
                                         " #pnlBanner QLabel { color: white; }"));
    lblTitle = new QLabel(QStringLiteral("朔岚棠进销存系统"), banner);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    // Sized relative to the default font: 9 points become 18.
    titleFont.setPointSize(titleFont.pointSize() + 9);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = new QLabel(banner);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(16, 12, 16, 12);
    bannerLayout->addWidget(lblTitle);
    bannerLayout->addStretch();
    bannerLayout->addWidget(lblVersion, 0, Qt::AlignBottom);

    btn2 = new QPushButton(QStringLiteral("退出系统"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn1 = new QPushButton(QStringLiteral("隐藏到托盘"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn9 = new QPushButton(QStringLiteral("在线升级"), this);
    btn9->setObjectName(QStringLiteral("btn9"));
    // Hidden but wired below, so btn9Click can still be run directly.
    btn9->setVisible(false);
    // Leaving goes through close(), and so through closeEvent with its question, the saving of the
    // settings and the stop of the service.
    connect(btn2, &QPushButton::clicked, this, &QWidget::close);
    connect(btn1, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btn1Click);
    connect(btn9, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btn9Click);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(btn9);
    commands->addWidget(btn1);
    commands->addWidget(btn2);

    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    ts1 = buildServicePage();
    ts2 = buildAccountSetPage();
    // The pages are created without a parent; addTab makes the tab widget their owner.
    pgc1->addTab(ts1, QStringLiteral("服务状态"));
    pgc1->addTab(ts2, QStringLiteral("账套管理"));

    auto* layout = new QVBoxLayout(this);
    // No side margins here, so the banner reaches the window's edges. The body layout below brings
    // its own margin of 10.
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(banner);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    body->addLayout(commands);
    body->addWidget(pgc1, 1);
    layout->addLayout(body, 1);
    resize(560, 440);
}

// Builds the controls and leaves the changing texts empty: SetServerState fills lbl4, btn7 and,
// while stopped, the two address labels, and GetIp fills those once the service runs.
QWidget* TFrmZck_JxcS_201312071006::buildServicePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts1"));

    auto* config = new QGroupBox(QStringLiteral("服务器配置"), page);
    lbl4 = new QLabel(config);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    QFont stateFont = lbl4->font();
    stateFont.setPointSize(stateFont.pointSize() + 3);
    stateFont.setBold(true);
    lbl4->setFont(stateFont);
    SEdtSuJu = new QSpinBox(config);
    SEdtSuJu->setObjectName(QStringLiteral("SEdtSuJu"));
    // The range also guards values set from code. StartServer passes the port through this box, so
    // 70000 in the settings would become 65535 and 0 would become 1.
    SEdtSuJu->setRange(1, 65535);
    SEdtSuJu->setValue(1687);
    // Read-only stops typing but not setValue: the number changes through btn3Click, which checks
    // it, or through StartServer, which reads it from the settings.
    SEdtSuJu->setReadOnly(true);
    SEdtSuJu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    SEdtSuJu->setMinimumWidth(90);
    btn3 = new QPushButton(QStringLiteral("修改端口"), config);
    btn3->setObjectName(QStringLiteral("btn3"));
    btn7 = new QPushButton(config);
    btn7->setObjectName(QStringLiteral("btn7"));
    btn7->setMinimumWidth(110);
    connect(btn3, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btn3Click);
    connect(btn7, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btn7Click);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(new QLabel(QStringLiteral("数据服务端口："), config));
    portRow->addWidget(SEdtSuJu);
    portRow->addWidget(btn3);
    portRow->addStretch();
    portRow->addWidget(btn7);
    auto* configLayout = new QVBoxLayout(config);
    configLayout->addWidget(lbl4);
    configLayout->addLayout(portRow);

    auto* addresses = new QGroupBox(QStringLiteral("本机IP(服务开启后每30秒刷新一次)"), page);
    lbl7 = new QLabel(addresses);
    lbl7->setObjectName(QStringLiteral("lbl7"));
    lbl8 = new QLabel(addresses);
    lbl8->setObjectName(QStringLiteral("lbl8"));
    lbl7->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbl8->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* addressLayout = new QVBoxLayout(addresses);
    addressLayout->addWidget(lbl7);
    addressLayout->addWidget(lbl8);

    auto* help = new QGroupBox(QStringLiteral("如需帮助请联系"), page);
    lbl9 = new QLabel(QString::fromUtf8(kHelpContact), help);
    lbl9->setObjectName(QStringLiteral("lbl9"));
    lbl9->setWordWrap(true);
    auto* helpLayout = new QVBoxLayout(help);
    helpLayout->addWidget(lbl9);

    // The name-service controls: present and wired, not shown.
    grpSuZiZangHao = new QGroupBox(QStringLiteral("朔岚棠数字账号"), page);
    grpSuZiZangHao->setObjectName(QStringLiteral("grpSuZiZangHao"));
    ChkYuMin = new QCheckBox(QStringLiteral("启用"), grpSuZiZangHao);
    ChkYuMin->setObjectName(QStringLiteral("ChkYuMin"));
    EdtSuZiZangHao = new QLineEdit(grpSuZiZangHao);
    EdtSuZiZangHao->setObjectName(QStringLiteral("EdtSuZiZangHao"));
    // Lets the user type digits or leave the field empty. It filters typing, not text set from
    // code.
    EdtSuZiZangHao->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EdtSuZiZangHao));
    EdtSuZiZangHaoMiMa = new QLineEdit(grpSuZiZangHao);
    EdtSuZiZangHaoMiMa->setObjectName(QStringLiteral("EdtSuZiZangHaoMiMa"));
    EdtSuZiZangHaoMiMa->setEchoMode(QLineEdit::Password);
    btn8 = new QPushButton(QStringLiteral("修改密码"), grpSuZiZangHao);
    btn8->setObjectName(QStringLiteral("btn8"));
    lblErrorTip = coloured(new QLabel(grpSuZiZangHao), "#c00000");
    lblErrorTip->setObjectName(QStringLiteral("lblErrorTip"));
    lblErrorTip->setVisible(false);
    // Bound to clicked rather than toggled, so a setChecked from code does not run the handler
    // again.
    connect(ChkYuMin, &QCheckBox::clicked, this, &TFrmZck_JxcS_201312071006::ChkYuMinClick);
    connect(btn8, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btn8Click);
    auto* accountLayout = new QHBoxLayout(grpSuZiZangHao);
    accountLayout->addWidget(ChkYuMin);
    accountLayout->addWidget(EdtSuZiZangHao);
    accountLayout->addWidget(EdtSuZiZangHaoMiMa);
    accountLayout->addWidget(btn8);
    accountLayout->addWidget(lblErrorTip);
    // Hiding the group does not switch the report off. FormShow still ticks ChkYuMin from the
    // settings, and the address chain reads that tick.
    grpSuZiZangHao->setVisible(false);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(config);
    layout->addWidget(addresses);
    layout->addWidget(help);
    layout->addWidget(grpSuZiZangHao);
    layout->addStretch();
    return page;
}

void TFrmZck_JxcS_201312071006::buildTray()
{
    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    N1 = pm1->addAction(QStringLiteral("恢复窗口"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = pm1->addAction(QStringLiteral("退出程序"));
    N2->setObjectName(QStringLiteral("N2"));
    // The caption is worked out each time the menu opens, so it is right however the window was
    // hidden or minimised. A minimised window counts as hidden here.
    connect(pm1, &QMenu::aboutToShow, this, [this] {
        N1->setText(isVisible() && !isMinimized() ? QStringLiteral("隐藏窗口") : QStringLiteral("恢复窗口"));
    });
    connect(N1, &QAction::triggered, this, [this] {
        // Done in both cases. A window that is hidden next therefore comes back centred, even
        // through toggleFromTray, which does not centre.
        centreOnScreen();
        if (isVisible() && !isMinimized())
            btn1Click();
        else
            ShiXianShi();
    });
    connect(N2, &QAction::triggered, this, [this] {
        // The window is brought back before closing, so the question of closeEvent has a visible
        // window behind it and the close is that of a shown window.
        if (!isVisible() || isMinimized())
            ShiXianShi();
        close();
    });

    trycn1 = new QSystemTrayIcon(this);
    trycn1->setObjectName(QStringLiteral("trycn1"));
    trycn1->setToolTip(QStringLiteral("朔岚棠简易进销存系统_服务端"));
    trycn1->setContextMenu(pm1);
    connect(trycn1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Trigger is the plain click. Other reasons are ignored, among them the context click, for
        // which the menu is set.
        if (reason == QSystemTrayIcon::Trigger)
            toggleFromTray();
    });
    // The icon is set before show(), since a tray icon without an image has nothing to display.
    updateTrayIcon();
    // Without a system tray (a bare X server, the offscreen platform) the window stays the
    // only way in; hiding then minimises it instead.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        trycn1->show();
        m_trayAnimation.start();
    }
}

void TFrmZck_JxcS_201312071006::updateTrayIcon()
{
    const std::vector<QIcon>& images = IsServiceRunning() ? ImgLst1 : ImgLst2;
    // The frame counter just grows and the remainder picks the image: with two images, frames 0,
    // 1, 2, 3 show 0, 1, 0, 1. Both lists must hold at least one image, because their size is the
    // divisor.
    trycn1->setIcon(images[size_t(m_trayFrame) % images.size()]);
}

void TFrmZck_JxcS_201312071006::centreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, and move() also places the frame's corner, so the two fit
    // together. A 560x470 frame on an available area of 1920x1040 starting at 0,0 lands at
    // 680,285.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// showNormal brings the window back from hidden as well as from minimised. On a window never shown
// before it also sets off FormShow through showEvent.
void TFrmZck_JxcS_201312071006::ShiXianShi()
{
    centreOnScreen();
    showNormal();
    raise();
    activateWindow();
}

// Unlike ShiXianShi, this leaves the window where the user last put it.
void TFrmZck_JxcS_201312071006::toggleFromTray()
{
    if (isVisible() && !isMinimized()) {
        hide();
    } else {
        showNormal();
        raise();
        activateWindow();
    }
}

void TFrmZck_JxcS_201312071006::btn1Click()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

// ---------------------------------------------------------------------------------------------
// First show and close

void TFrmZck_JxcS_201312071006::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event also arrives when the window returns from the tray. The flag keeps the start-up
    // work to the first one.
    if (IsSouCiXianShi)
        FormShow();
}

// The order is fixed: folders before the settings file inside them, settings before the values
// taken from them, and databases before the service and the list connection. IsSouCiXianShi stays
// true until StartServer has returned, so that ChkYuMinClick, which runs inside it, shows no box
// and starts no lookup.
void TFrmZck_JxcS_201312071006::FormShow()
{
    pgc1->setCurrentIndex(0);
    QDir().mkpath(AppInfo.SetPath);
    QDir().mkpath(AppInfo.DataPath);
    EnsurePrivateSettingsFile(AppInfo.IniFile);
    m_settings = ReadServerWindowSettings(AppInfo.IniFile);

    {
        const QSignalBlocker quiet(ChkYuMin);
        ChkYuMin->setChecked(m_settings.ChkYuMinChecked);
        if (ChkYuMin->isChecked()) {
            // The round trip through a number drops spaces and leading zeros: " 00123 " becomes
            // 123.
            EdtSuZiZangHao->setText(QString::number(m_settings.EdtSuZiZangHaoTxt.trimmed().toInt()));
            EdtSuZiZangHaoMiMa->setText(m_settings.EdtSuZiZangHaoMiMaTxt);
        }
    }
    // A first start has no list and no template yet: they are made from the built-in schema.
    try {
        // The file name in the access data is left empty because the data folder is passed
        // separately. A failure is logged and the start goes on.
        CreateMissingServerDatabases(AppInfo.DataPath, databaseAccess(QString()),
                                     m_settings.InitialManagementPassword);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, kMakeDatabasesErrorCode);
    }
    StartServer();
    IsSouCiXianShi = false;
    setWindowTitle(AppInfo.Name + QStringLiteral(" V") + AppInfo.Version);
    lblVersion->setText(QStringLiteral("网络版服务端 V") + AppInfo.Version);
    // ConToZangTaoLieBiao has already shown the cause in its own box. The window stays open and
    // the service keeps its state, but the grid remains empty.
    if (!ConToZangTaoLieBiao()) {
        ShowInfoBox(QStringLiteral("取得账套列表失败！"));
        return;
    }
    LoadAccountSetList();
}

void TFrmZck_JxcS_201312071006::closeEvent(QCloseEvent* event)
{
    // On No, nothing has been saved or stopped yet, so the program carries on as before.
    if (m_askBeforeClose && AskYesNo(QStringLiteral("确定要退出本软件吗？")) != IDYES) {
        event->ignore();
        return;
    }
    saveAddressReportSettings();
    if (IsServiceRunning())
        StopServer();
    event->accept();
}

void TFrmZck_JxcS_201312071006::CloseWithoutAsking()
{
    m_askBeforeClose = false;
    // A window hidden to the tray ends no event loop by closing, so the loop is told directly.
    if (close())
        QCoreApplication::exit(0);
    // Set back so that a window shown again later asks as usual.
    m_askBeforeClose = true;
}

void TFrmZck_JxcS_201312071006::saveAddressReportSettings()
{
    m_settings.ChkYuMinChecked = ChkYuMin->isChecked();
    // With the report off the edits may be empty, as FormShow fills them just when it is on.
    // m_settings then keeps the number and password it was read with.
    if (m_settings.ChkYuMinChecked) {
        m_settings.EdtSuZiZangHaoTxt = EdtSuZiZangHao->text();
        m_settings.EdtSuZiZangHaoMiMaTxt = EdtSuZiZangHaoMiMa->text();
    }
    try {
        WriteAddressReportSettings(AppInfo.IniFile, m_settings);
    } catch (const IniWriteError& e) {
        // Logged without a box, so a settings file that cannot be written does not hold up
        // closing.
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, kSettingsWriteErrorCode);
    }
}

// ---------------------------------------------------------------------------------------------
// Service

bool TFrmZck_JxcS_201312071006::IsServiceRunning() const
{
    return m_container && m_container->IsRunning();
}

quint16 TFrmZck_JxcS_201312071006::ServicePort() const
{
    return m_container ? m_container->Port() : 0;
}

// An empty file gives access data alone, for callers that choose the file themselves. The password
// is read from the settings at each call, so a changed one holds for the next connection without a
// restart.
fb::ConnectParams TFrmZck_JxcS_201312071006::databaseAccess(const QString& file) const
{
    fb::ConnectParams p;
    p.database = file;
    p.user = QStringLiteral("SYSDBA");
    p.password = ReadServerSettings(AppInfo.IniFile).DbPassword;
    p.charset = QStringLiteral("UTF8");
    return p;
}

// Works as a restart too, since a running service is stopped first. The port comes from the
// settings file, not from what the box showed before.
void TFrmZck_JxcS_201312071006::StartServer()
{
    ChkYuMinClick();
    m_container->Stop();
    const ServerSettings service = ReadServerSettings(AppInfo.IniFile);
    SEdtSuJu->setValue(service.DataPort);
    if (m_container->Start(quint16(SEdtSuJu->value()), service.ConnectionPassword, service.DbPassword,
                           m_listenAddress, service.DbCachePages)) {
        tmr1.start(kFirstAddressRefreshMs);
    } else {
        // Clears what a failed start may have left behind. The error text is read after this call,
        // so the container has to keep it across Stop.
        m_container->Stop();
        ShowInfoBox(QStringLiteral("服务启动失败！请检查端口是否被占用。错误信息：") + CRLF
                    + m_container->ErrorString());
    }
    SetServerState();
}

void TFrmZck_JxcS_201312071006::StopServer()
{
    if (IsServiceRunning()) {
        m_container->Stop();
        // Without the abort and the stopped timer, a late answer would write an address over the
        // "stopped" text that SetServerState puts in the labels.
        m_ipFetch.abort();
        tmr1.stop();
    }
    SetServerState();
}

// Reads the state from the container instead of taking it as an argument, so it has to be called
// after a start or stop has finished. The address labels are left alone while running, because the
// address lookup fills them.
void TFrmZck_JxcS_201312071006::SetServerState()
{
    if (IsServiceRunning()) {
        lbl4->setText(QStringLiteral("服务运行中。"));
        lbl4->setStyleSheet(QStringLiteral("color: #108a10;"));
        btn7->setText(QStringLiteral("停止服务"));
        btn7->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    } else {
        lbl4->setText(QStringLiteral("服务已停止。"));
        lbl4->setStyleSheet(QStringLiteral("color: #d01010;"));
        btn7->setText(QStringLiteral("开启服务"));
        btn7->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
        lbl7->setText(QStringLiteral("内网IP：服务已停止"));
        lbl8->setText(QStringLiteral("公网IP：服务已停止"));
    }
    updateTrayIcon();
}

void TFrmZck_JxcS_201312071006::btn7Click()
{
    if (IsServiceRunning())
        StopServer();
    else
        StartServer();
}

void TFrmZck_JxcS_201312071006::btn3Click()
{
    // The running service keeps the port it was started with, so the number may change just while
    // it is stopped.
    if (IsServiceRunning()) {
        ShowInfoBox(QStringLiteral("请先停止服务, 然后再更改端口"));
        return;
    }
    QString answer = QString::number(SEdtSuJu->value());
    if (!InputTextBox(QStringLiteral("请输入新的端口号, 范围为1-65535"), answer))
        return;
    answer = answer.trimmed();
    if (answer.isEmpty())
        return;
    bool isNumber = false;
    const int port = answer.toInt(&isNumber);
    // The flag catches text such as "80a", and the range catches numbers such as 0 or 70000.
    if (!isNumber || port < 1 || port > 65535) {
        ShowInfoBox(QStringLiteral("端口号只能为1-65535之间的整数!"));
        return;
    }
    SEdtSuJu->setValue(port);
    try {
        // StartServer reads the port back from this file, so it is the saving that makes the new
        // port count at the next start.
        WriteDataPort(AppInfo.IniFile, port);
    } catch (const IniWriteError& e) {
        ShowErrorBox(QStringLiteral("端口保存失败！"), QString::fromUtf8(e.what()), AppInfo.LogFile,
                     kSettingsWriteErrorCode);
    }
}

void TFrmZck_JxcS_201312071006::tmr1Timer()
{
    GetIp();
}

void TFrmZck_JxcS_201312071006::tmr2Timer()
{
    m_sessions.AdvanceMinuteCounter();
}

// ---------------------------------------------------------------------------------------------
// Addresses and the name service

void TFrmZck_JxcS_201312071006::GetIp()
{
    const QString local = LocalIPv4Address();
    // The loopback address stands for having no local network.
    lbl7->setText(local != QLatin1String("127.0.0.1") ? QStringLiteral("内网IP：") + local
                                                      : QStringLiteral("内网IP：无内网连接"));
    lbl8->setText(QStringLiteral("公网IP：正在获取。。。"));
    // Returns at once; the round goes on in publicAddressArrived. The address report uses the same
    // fetch object, so one abort in StopServer covers whichever step is under way.
    m_ipFetch.start(QUrl(m_settings.PublicAddressUrl),
                    [this](const TWebReply& reply) { publicAddressArrived(reply); });
}

// Each way out must end in addressRefreshDone or hand over to the report, which calls it. The
// timer is single shot, so a path that missed it would end the refreshing.
void TFrmZck_JxcS_201312071006::publicAddressArrived(const TWebReply& reply)
{
    if (!reply.ok) {
        lbl8->setText(QStringLiteral("公网IP：未连接互联网。"));
        addressRefreshDone();
        return;
    }
    const QString address = FindIPv4(QString::fromUtf8(reply.body));
    if (address.isEmpty()) {
        lbl8->setText(QStringLiteral("公网IP：获取失败！1"));
        addressRefreshDone();
        return;
    }
    InternetIp = address;
    lbl8->setText(QStringLiteral("公网IP：") + address);
    if (!ChkYuMin->isChecked()) {
        addressRefreshDone();
        return;
    }
    const QString parameters = QStringLiteral("userid=") + EdtSuZiZangHao->text() + QStringLiteral("&userpass=")
                               + EdtSuZiZangHaoMiMa->text() + QStringLiteral("&newIp=") + InternetIp;
    m_ipFetch.start(NameServiceRequestUrl(m_settings.NameServiceUrl, NameServiceCall::ReportAddress, parameters,
                                          m_settings.NameServiceKey),
                    [this](const TWebReply& r) { addressReportAnswered(r); });
}

void TFrmZck_JxcS_201312071006::addressReportAnswered(const TWebReply& reply)
{
    QString answer;
    if (reply.ok) {
        answer = QString::fromUtf8(reply.body);
    } else {
        lblErrorTip->setText(QStringLiteral("账号验证错误！1"));
        lblErrorTip->setVisible(true);
        WriteErrorLog(reply.errorText, AppInfo.LogFile, AddressReportRequestErrorCode);
    }
    const NameServiceVerdict verdict = JudgeNameServiceAnswer(answer, NameServiceCall::ReportAddress);
    if (verdict.result < 0)
        WriteErrorLog(answer, AppInfo.LogFile, NameServiceAnswerErrorCode);
    lblErrorTip->setText(verdict.text);
    lblErrorTip->setVisible(true);
    // A refused report switches itself off, so later rounds fetch the address without sending the
    // same account again. Closing the window then saves the switch as off.
    if (!verdict.succeeded()) {
        const QSignalBlocker quiet(ChkYuMin);
        ChkYuMin->setChecked(false);
    }
    addressRefreshDone();
}

void TFrmZck_JxcS_201312071006::addressRefreshDone()
{
    // An answer that arrives after a stop must not set the timer going again. As the wait starts
    // here, a round of 4 seconds puts 34 seconds between two lookups.
    if (IsServiceRunning())
        tmr1.start(kAddressRefreshMs);
}

// Runs on a click and at each service start. It trims both fields and, if either is empty, takes
// the tick away. During the first show it neither looks up addresses nor shows a box, as
// StartServer arms the first lookup itself.
void TFrmZck_JxcS_201312071006::ChkYuMinClick()
{
    EdtSuZiZangHao->setText(EdtSuZiZangHao->text().trimmed());
    EdtSuZiZangHaoMiMa->setText(EdtSuZiZangHaoMiMa->text().trimmed());
    if (!ChkYuMin->isChecked())
        return;  // the address report is off: nothing to check, nothing to say
    if (!EdtSuZiZangHao->text().isEmpty() && !EdtSuZiZangHaoMiMa->text().isEmpty()) {
        if (!IsSouCiXianShi)
            GetIp();
        return;
    }
    {
        const QSignalBlocker quiet(ChkYuMin);
        ChkYuMin->setChecked(false);
    }
    if (!IsSouCiXianShi)
        ShowInfoBox(QStringLiteral("数字账号或者密码不能为空！"));
}

void TFrmZck_JxcS_201312071006::btn8Click()
{
    QString oldPass, newPass, again;
    // The prompts run in order and the first one cancelled ends the command before anything is
    // sent.
    if (!InputTextBox(QStringLiteral("先输入旧密码!不区分大小写。"), oldPass, QLatin1Char('*'))
        || !InputTextBox(QStringLiteral("请输入当前操作员新密码!不区分大小写。"), newPass, QLatin1Char('*'))
        || !InputTextBox(QStringLiteral("请确认您的新密码!不区分大小写"), again, QLatin1Char('*')))
        return;
    // Case is ignored, as the prompts say: "Abc" and "aBC" count as equal. What is sent is the
    // first entry as typed.
    if (newPass.toLower() != again.toLower()) {
        ShowInfoBox(QStringLiteral("两次所输入的密码不相同!"));
        return;
    }
    const QString parameters = QStringLiteral("userid=") + EdtSuZiZangHao->text() + QStringLiteral("&oldpass=")
                               + oldPass + QStringLiteral("&newpass=") + newPass;
    // A fetch of its own that waits for the reply here, so an address round running on m_ipFetch
    // is not disturbed.
    TWebFetch fetch;
    const TWebReply reply = fetch.fetch(NameServiceRequestUrl(
        m_settings.NameServiceUrl, NameServiceCall::ChangePassword, parameters, m_settings.NameServiceKey));
    if (!reply.ok) {
        ShowInfoBox(QStringLiteral("修改密码失败！") + reply.errorText);
        return;
    }
    const QString answer = QString::fromUtf8(reply.body);
    const NameServiceVerdict verdict = JudgeNameServiceAnswer(answer, NameServiceCall::ChangePassword);
    if (verdict.result < 0)
        WriteErrorLog(answer, AppInfo.LogFile, NameServiceAnswerErrorCode);
    // The field changes just when the service has accepted the new password, because the next
    // address report reads it from there.
    if (verdict.succeeded())
        EdtSuZiZangHaoMiMa->setText(newPass);
    ShowInfoBox(verdict.text);
}

void TFrmZck_JxcS_201312071006::btn9Click()
{
    // The upgrade concerns the program file that is running the service, so the service has to be
    // down first.
    if (refuseWhileRunning(QStringLiteral("此操作必须先停止服务器工作！在“状态”标签停止服务器。")))
        return;
    TFrmUpdateForm form(this);
    form.UpdateConfig = m_settings.UpdateConfigUrl;
    form.UpdateServerFile = m_settings.UpdateServerFileUrl;
    form.UpdateClientFile = m_settings.UpdateClientFileUrl;
    form.AppVer = TFrmUpdateForm::CurrentAppVer;
    form.SetPath = AppInfo.SetPath;
    form.ProgramFile = ProgramFile;
    form.exec();
    // Closes by the normal way, with the question and the saving of settings.
    if (form.HasUpdate)
        close();
}
