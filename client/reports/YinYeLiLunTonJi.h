#pragma once
// The operating profit statement: ten lines for a period (sales revenue and its cost, sales
// returns and their cost, main business profit, other income and expense, operating profit),
// optionally for one trading partner and one handler. The figures come from the account set's
// procedure YYLLBB, which the client installs at login; the form builds the call and shows the
// rows in the procedure's order.

#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"

class QCheckBox;
class QLineEdit;

class TFrmYinYeLiLunTonJi : public TFrmTonJiBase {
    Q_OBJECT
public:
    // The value of a partner or handler argument that leaves that filter off.
    static constexpr char16_t BuXianZhi[] = u"non2e";

    explicit TFrmYinYeLiLunTonJi(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    bool BeforetonJiCheck() override;
    bool SetSqlTiaoJian() override;
    bool OpenDb() override;
    bool SetJieGuoCap() override;

    // The statement of a build: the preset's columns from YYLLBB over the period, the ticked
    // partner and handler names as quoted literals, 'non2e' for a filter that is off; no order,
    // so the rows come as the procedure yields them.
    QString LiRunSelect() const;

    // A ticked panel enables its edit and picker; the switch stays enabled.
    void SetWangLaiDanWeiCtrlState();
    void SetJinSouRenCtrlState();
    void btnDanWeiMinClick();
    void btnYuanGonXinMinClick();

    QFrame* pnlDanWei;         // "pnlWangLaiDanWei"
    QCheckBox* ChkWangLaiDanWei;
    QLineEdit* EdtDanWeiMin;
    QPushButton* btnDanWeiMin;
    QFrame* pnlYuanGon;        // "pnlJinSouRen"
    QCheckBox* ChkJinSouRen;
    QLineEdit* EdtYuanGonXinMin;
    QPushButton* btnYuanGonXinMin;
    QToolButton* btn2;         // 置列显示

protected:
    void FormShow() override;
};

class TFrmYinYeLiLunTonJiDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};
