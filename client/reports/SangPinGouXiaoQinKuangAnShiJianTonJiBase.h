#pragma once
// The goods sales and purchase statistics: the goods lines of sales out and sales returns, or of
// purchase in and purchase returns, totalled per period or per goods record into a quantity, an
// amount and their average price, with a chart of all three.
//
//   TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase  (on the by-period charted base)
//       the goods condition panel (name and model, or category) and the by-period run;
//   TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase  (on the charted base)
//       the by-goods run, every goods record with the zero-row option.
//
// What tells the four concrete forms apart is data: a TSangPinGouXiaoPeiZhi (the form's names,
// right, preset and print class) with its side, a TSangPinGouXiaoCe (the view, the two
// document-kind boxes and the series titles). Both bases read the view as the schema gives it:
// approved, valid lines only, returns with negative quantity and amount, so every total is net.

#include "client/reports/SouZhiTonJiAnShiJianBase.h"
#include "client/reports/SouZhiTonJiBase.h"

#include <QObject>

class QGroupBox;

// One document-kind box of a side.
struct TSangPinDanJuLeiXinXiang {
    const char* Name;     // "ChkXiaoSouDan"
    const char* Caption;  // "统计销售单"
    int Djlx;
    bool Checked;         // at start
};

// The sales or the purchase side.
struct TSangPinGouXiaoCe {
    const char* View;  // "SPXSQKST"
    TSangPinDanJuLeiXinXiang Dan;     // the sales-out or purchase-in box, first in the kind list
    TSangPinDanJuLeiXinXiang TuiHuo;  // the returns box
    bool HuChi;                       // exactly one of the two is checked at any time
    const char* SlTitle;              // series titles: "销售数量"
    const char* JeTitle;              // "销售金额"
};

// One form.
struct TSangPinGouXiaoPeiZhi {
    const char* Caption;  // also the title
    const char* SName;
    uint8_t TonJiQx;
    const char* MuBanName;
    TLbzdSetProcedure Preset;
    TFrmBaoBiaoDaYinBaseClass DaYinClass;
    const TSangPinGouXiaoCe& Ce;
};

// The average price of a group: the summed amount over the summed quantity, computed by the
// database; empty for a group whose quantities cancel out (the database refuses a division by
// zero, which would fail the whole statement).
QString PingJunJiaLie();

// What the two bases share: the document-kind boxes of the side with their coupling, the kind
// list, the check of the boxes, the three series and the footer with the chart binding.
class TSangPinGouXiaoLeiXin : public QObject {
    Q_OBJECT
public:
    TSangPinGouXiaoLeiXin(TFrmSouZhiTonJiBase& form, const TSangPinGouXiaoPeiZhi& config);

    // The form's preset, right, template kind and print class; its ChuShiZhi sets sName and
    // fConfigPath before.
    void SetPeiZhi();
    // The boxes, for the form to place.
    QCheckBox* ChkDan;        // ChkXiaoSouDan / ChkCaiGouDan
    QCheckBox* ChkTuiHuoDan;

    // " and djlx in (" + the codes of the checked boxes, the forward kind first + ")".
    QString DjlxTiaoJian() const;
    // At least one box checked; otherwise "至少要统计一种单据类型！" and false.
    bool Check() const;
    // Sums under quantity and amount, nothing under the average, "合计" under the first other
    // visible column; the three series on the result, their labels from `labelField`.
    void JieGuoCap(const QString& labelField);

    QLineSeries* lnsrsDanJuJinE;     // quantity
    QLineSeries* lnsrsJianMianJinE;  // average price
    QLineSeries* lnsrsdiZangJinE;    // amount

    const TSangPinGouXiaoPeiZhi& PeiZhi() const { return m_config; }

private:
    TFrmSouZhiTonJiBase& m_form;
    const TSangPinGouXiaoPeiZhi& m_config;
};

class TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase : public TFrmSouZhiTonJiAnShiJianBase {
    Q_OBJECT
public:
    TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase(QWidget* owner, const TSangPinGouXiaoPeiZhi& config);

    void ChuShiZhi() override;
    bool SetSqlTiaoJian() override;
    bool SetJieGuoCap() override;
    bool OpenDb() override;
    bool BeforeTonJiCheckChild() override;

    // The goods condition of the panel: " and spmc …", " and xhgg …", or the category by
    // " and SPLBBH in (…)" or " = …", with its readable text; false after "关系错误！".
    bool SangPinTiaoJian(TSouZhiTiaoJian& tiaoJian);
    // The by-period statement of the last conditions; nothing when no period kind is checked.
    std::optional<QString> ShiJianSelect() const;

    void SetSangPinZiLiaoCtrlState();
    void btnSangPinZiLiaoClick();  // the goods picker
    void BtnSangPinFenLeiClick();  // the category picker
    // Sets the chosen category as the picker does: path, key and the quoted keys of it and all
    // its sub-categories.
    void SetSangPinFenLei(const QString& path, const QString& code, const QString& codeList);

    TSangPinGouXiaoLeiXin* LeiXin;

    QFrame* pnlSangPinZiLiao;
    QCheckBox* ChkSangPinZiLiao;
    QRadioButton* RBtnSangPinMin;
    QRadioButton* RBtnSangPinFenLei;
    QGroupBox* grp1;
    QCheckBox* ChkPinMin;
    QComboBox* CbbSangPinMinGx;
    QLineEdit* EdtSangPinMin;
    QCheckBox* ChkXinHao;
    QComboBox* CbbSangPinXinHaoGx;
    QLineEdit* EdtSangPinXinHao;
    QPushButton* btnSangPinZiLiao;
    QComboBox* CbbSangPinFenLeiGx;  // shows "等于", never enabled
    QLineEdit* EdtSangPinFenLei;    // the category's path, read-only
    QPushButton* BtnSangPinFenLei;
    QCheckBox* ChkSangPinHanZiLei;
    QLineEdit* EdtSangPinLbbh;       // hidden: the category's key
    QLineEdit* EdtSangPinFenLeiQuan; // hidden: the quoted keys of it and its sub-categories

protected:
    void FormShow() override;

private:
    void buildGoodsPanel();
};

class TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase : public TFrmSouZhiTonJiBase {
    Q_OBJECT
public:
    TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase(QWidget* owner, const TSangPinGouXiaoPeiZhi& config);

    void ChuShiZhi() override;
    bool SetSqlTiaoJian() override;
    bool SetJieGuoCap() override;
    bool OpenDb() override;
    bool BeforeTonJiCheckChild() override;

    // The by-goods statement of the last conditions: every goods record of spzl with the
    // zero-row option, otherwise the goods with lines; labelled name "\" model.
    QString SangPinSelect() const;

    TSangPinGouXiaoLeiXin* LeiXin;
    QFrame* pnlDanJuLeiXin;
    QCheckBox* ChkWeiLinJiLuXianShi;  // "显示金额为0的记录"
};
