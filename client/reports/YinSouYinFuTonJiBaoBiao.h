#pragma once
// The receivable and payable balances: every trading partner with the balance of its approved
// sales-side and purchase-side documents dated up to a cut-off day, computed from the
// documents' amounts and settled amounts, not from the balances stored with the partner.

#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"

class QCheckBox;
class QDateEdit;

class TFrmYinSouYinFuTonJiBaoBiao : public TFrmTonJiBase {
    Q_OBJECT
public:
    explicit TFrmYinSouYinFuTonJiBaoBiao(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    bool BeforetonJiCheck() override;
    bool SetSqlTiaoJian() override;
    bool OpenDb() override;
    bool SetJieGuoCap() override;

    // The select over the partners with both balances as of `jzrq`, in the sort of Zbzd.
    QString YuESelect(const QDate& jzrq) const;

    QString SqlTiaoJian;  // outer condition of the last build: leaves out partners with both 0

    QFrame* pnlJieZhiRiQi;  // "pnl1": the cut-off day
    QLabel* lbl9;
    QDateEdit* DtpZr;
    QFrame* pnl2;
    QCheckBox* ChkYinSou;   // 不显示应收应付都为0的记录

protected:
    void FormShow() override;
};

class TFrmYinSouYinFuTonJiBaoBiaoDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};
