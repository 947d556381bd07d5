#pragma once
// TFrmSouZhiDanXinXiBase, the entry form of the two money documents without goods: other
// income (a partner owes the business an amount) and other expense (the business owes a
// partner). They are header rows of xsdzb (djlx 6) or cgdzb (djlx 3) without lines; approving
// one adds its amount to the partner's receivable or payable balance (posted by the server).
//
// A leaf only fills in its row of TSouZhiKind in ChuShiZhi (SetSouZhiKind). The form has a
// fixed frame and offers no choice of how it opens the next time.

#include "client/documents/DanJuXinXiBase.h"

#include <QString>

class QDateEdit;
class QToolButton;

// What tells the two money kinds apart on their entry form.
struct TSouZhiKind {
    TDanJuKind Kind;
    const char* Caption;  // form caption, "其他收入单信息"
    const char* ZuoYong;  // lbl5: what approval does
};

class TFrmSouZhiDanXinXiBase : public TFrmDanJuXinXiBase {
    Q_OBJECT
public:
    explicit TFrmSouZhiDanXinXiBase(QWidget* owner = nullptr);
    ~TFrmSouZhiDanXinXiBase() override;

    // The leaf's configuration: the kind's row of the kinds table, the number edit, the caption
    // and the effect text.
    void SetSouZhiKind(const TSouZhiKind& kind);

    // --- the framework's operations ---
    bool FillCtrls() override;
    bool BeforeSaveCheck() override;
    Variant SetSaveSql() override;
    bool ChuShiUi() override;
    void DelSelfText() override;
    bool GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    bool GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override;
    void ShiShiTiShiSelected(TFraShiShiTiShiBase* frame) override;

    // --- event handlers ---
    void btn5Click();  // employee picker
    void btn6Click();  // partner picker
    void EdtDanJuJinEExit();

    // --- controls ---
    QLabel* lbl5;  // effect of approval
    QLineEdit* EdtDjbh;
    QDateEdit* DtpYeWuRiQi;
    QLineEdit* EdtJinSouRen;
    QLineEdit* EdtJinSouRenID;
    QToolButton* btn5;
    QLabel* lbl2;
    QLineEdit* EdtWangLaiDanWei;
    QLineEdit* EdtWangLaiDanWeiID;
    QToolButton* btn6;
    QLabel* lbl13;
    QLineEdit* EdtDanJuJinE;
    QLabel* lbl14;
    QLineEdit* EdtBeiZu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter in the partner edit (or anywhere while its hint shows).
    void EdtWangLaiDanWeiEnter();
    void focusMoved(QWidget* old, QWidget* now);

    TSouZhiKind fKind{};
    QMetaObject::Connection fFocusWatch;
};
