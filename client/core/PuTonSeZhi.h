#pragma once
// TFrmPuTonSeZhi ("杂项设置"): the real-time tip settings of this workstation and account set,
// kept in the account-set ini file (section "sys") and copied into XtszInfo on save, so entry
// forms opened from then on use them. The opener shows it modally and frees it.

#include "client/core/ClientGlobals.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TFrmPuTonSeZhi : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 414;
    static constexpr int ClientHeight = 250;

    // isWangLuo: TDm1.IsWangLuo, which shows the advice on network speed.
    TFrmPuTonSeZhi(bool isWangLuo, TClientSession& session = ProgramSession, QWidget* parent = nullptr);

    bool HasSave = false;  // true once the values were saved

    void ChkShiShiTiShiClick();
    void btn1Click();  // 保存
    void btn2Click();  // 取消

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void SetXtsz();

    TClientSession& m_session;
    const bool m_isWangLuo;
    QPushButton* btn1;
    QPushButton* btn2;
    QCheckBox* ChkShiShiTiShi;
    QSpinBox* SEdtShiShiTiShiHang;
    QLabel* lbl2;
};
