#pragma once
// TFrmTuXinCanDan, the graphic launcher: the start page that lives as the first tab of the main
// window for the whole run and cannot be closed. Its banner shows the logo, the company name
// and the version. Five coloured side panels choose one of five pages; each page holds picture
// buttons that open a new document or record, or an administration dialog, and the four
// business pages carry on their right collapsible groups of text buttons that open lists and
// reports through OpenMdiForm. A button whose form class has not registered is disabled until it
// does (client/core/FormOpener.h).

#include "client/core/BaseForm.h"

#include <QColor>

class QEvent;
class QFrame;
class QLabel;
class QTabWidget;

class TFrmTuXinCanDan : public TFrmBase {
    Q_OBJECT
public:
    static constexpr QRgb ActivePanelColour = qRgb(0xFF, 0xFF, 0x80);  // light yellow
    static constexpr QRgb IdlePanelColour = qRgb(0xE4, 0xE4, 0xE4);    // light grey

    explicit TFrmTuXinCanDan(QWidget* owner = nullptr);

    QFrame* pnl1;  // banner
    QLabel* img1;  // logo, 50 x 50
    QLabel* lbl1;  // title: the company name once the settings are loaded
    QLabel* lbl5;  // version, right after the title

    QFrame* pnl2;  // side bar with the five page panels
    QLabel* pnlM0;
    QLabel* pnlM1;
    QLabel* pnlM2;
    QLabel* pnlM3;
    QLabel* pnlM4;

    QTabWidget* pgc1;
    QWidget* tsXiTonWeiHu;
    QWidget* tsGouXiaoGuanLi;
    QWidget* tsQianLiuGuanLi;
    QWidget* tsCangKuGuanLi;
    QWidget* tsZiLiaoGuanLi;

    // Puts the version label right after the title, as wide as the title now is.
    void PlaceVersionLabel();

    // Shows `Page` and lights the side panel whose caption holds the page's caption.
    void ActivePage(QWidget* Page);

    // A new document of FormClass after right Perm: as a dialog when ForceModal is set or the
    // key "IsShowModal" of section SettingsKey in the account-set ini says so (the default),
    // else as a tabbed window of the workspace.
    void CreateDanJuXinXi(uint8_t Perm, const QString& SettingsKey, bool ForceModal, const QString& FormClass);

    // The start page stays for the whole run.
    bool StaysOpen() const override { return true; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSideBar();
    void buildPages();
    // A new master-data record of FormClass after right Perm, always as a dialog.
    void CreateZiLiaoXinXi(uint8_t Perm, const QString& FormClass);
    // An administration dialog after right Perm.
    void OpenAdminDialog(uint8_t Perm, const QString& FormClass);

    QLabel* m_sidePanels[5] = {};
};
