#include "client/core/PuTonSeZhi.h"

#include "client/core/SettingsLoad.h"
#include "common/DlgBox.h"
#include "common/IniFile.h"
#include "common/IniHelpers.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int64_t SaveFailedCode = 201703161010;

}  // namespace

TFrmPuTonSeZhi::TFrmPuTonSeZhi(bool isWangLuo, TClientSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_session(session), m_isWangLuo(isWangLuo)
{
    setObjectName(QStringLiteral("FrmPuTonSeZhi"));
    setWindowTitle(QStringLiteral("杂项设置"));
    setFixedSize(ClientWidth, ClientHeight);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnl1"));
    header->setAutoFillBackground(true);
    QPalette headerPalette = header->palette();
    headerPalette.setColor(QPalette::Window, Qt::white);
    header->setPalette(headerPalette);
    auto* title = new QLabel(QStringLiteral("杂项设置"), header);
    title->setObjectName(QStringLiteral("lbl1"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    btn1 = new QPushButton(QStringLiteral("保存"), header);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), header);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(title);
    headerLayout->addStretch();
    headerLayout->addWidget(btn1);
    headerLayout->addWidget(btn2);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgc1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsShiShiTiShi"));
    pages->addTab(page, QStringLiteral("实时提示"));

    ChkShiShiTiShi = new QCheckBox(QStringLiteral("启用实时提示"), page);
    ChkShiShiTiShi->setObjectName(QStringLiteral("ChkShiShiTiShi"));
    SEdtShiShiTiShiHang = new QSpinBox(page);
    SEdtShiShiTiShiHang->setObjectName(QStringLiteral("SEdtShiShiTiShiHang"));
    SEdtShiShiTiShiHang->setRange(1, 100);
    SEdtShiShiTiShiHang->setToolTip(QStringLiteral("实时提示时显示的行数"));
    lbl2 = new QLabel(QStringLiteral("如要启用该项，服务端和客户端应该有足够快网络接入，\n"
                                     "否则会造成界面反应迟缓。\n"
                                     "\n"
                                     "一般来说，局域网不会有问题，只是运行于互联网时应\n"
                                     "保证服务端至少4M接入，客户端至少1M接入。"),
                      page);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    QPalette advice = lbl2->palette();
    advice.setColor(QPalette::WindowText, Qt::red);
    lbl2->setPalette(advice);

    auto* switchRow = new QHBoxLayout;
    switchRow->addWidget(ChkShiShiTiShi);
    switchRow->addWidget(SEdtShiShiTiShiHang);
    switchRow->addStretch();
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(switchRow);
    pageLayout->addWidget(lbl2);
    pageLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(pages, 1);

    connect(ChkShiShiTiShi, &QCheckBox::clicked, this, &TFrmPuTonSeZhi::ChkShiShiTiShiClick);
    connect(btn1, &QPushButton::clicked, this, &TFrmPuTonSeZhi::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmPuTonSeZhi::btn2Click);
}

void TFrmPuTonSeZhi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFrmPuTonSeZhi::FormShow()
{
    lbl2->setVisible(m_isWangLuo);
    ChkShiShiTiShi->setChecked(m_session.XtszInfo.QiYonShiShiTiShi);
    SEdtShiShiTiShiHang->setValue(m_session.XtszInfo.ShiShiTiShiHs);
    ChkShiShiTiShiClick();
}

void TFrmPuTonSeZhi::ChkShiShiTiShiClick()
{
    SEdtShiShiTiShiHang->setEnabled(ChkShiShiTiShi->isChecked());
}

void TFrmPuTonSeZhi::btn1Click()
{
    const QString& iniFile = m_session.ZtInfo.IniFile;
    const QString section = QLatin1String(TShiShiTiShiIni::Section);
    try {
        IniWriteBool(QLatin1String(TShiShiTiShiIni::SwitchKey), section, ChkShiShiTiShi->isChecked(), iniFile);
        IniWriteInteger(QLatin1String(TShiShiTiShiIni::RowsKey), section, SEdtShiShiTiShiHang->value(), iniFile);
    } catch (const IniWriteError& e) {
        // Not saved: the dialog stays open and XtszInfo keeps the values in force.
        ShowErrorBox(QStringLiteral("保存杂项设置失败！"), QString::fromUtf8(e.what()), m_session.AppInfo.LogFile,
                     SaveFailedCode);
        return;
    }
    HasSave = true;
    SetXtsz();
    accept();
}

void TFrmPuTonSeZhi::btn2Click()
{
    reject();
}

void TFrmPuTonSeZhi::SetXtsz()
{
    m_session.XtszInfo.QiYonShiShiTiShi = ChkShiShiTiShi->isChecked();
    m_session.XtszInfo.ShiShiTiShiHs = SEdtShiShiTiShiHang->value();
}
