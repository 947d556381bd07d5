#pragma once
// The receivable and payable reconciliations: the receivable or payable documents of a period
// with their amount, the part settled and the open balance, optionally for one partner or
// handler, and optionally a first row "期前余额" with the sums of the earlier documents still
// open. TFrmYinSouYinFuJieSuanDuiZangBase does the work; its two leaves only configure it (the
// view, the kinds their rows hold, the preset, right, templates and print form).

#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"

#include <QList>

class QCheckBox;

class TFrmYinSouYinFuJieSuanDuiZangBase : public TFrmTonJiBase {
    Q_OBJECT
public:
    explicit TFrmYinSouYinFuJieSuanDuiZangBase(QWidget* owner = nullptr);

    QString fSqlTiaoJian;    // condition of the period rows
    QString QiQianTiaoJian;  // condition of the opening sums
    TDanJuXinClass DanJuXinXiClass;  // entry form of the current row, chosen per row
    QString DanJuXinXiSname;
    QString Zst;             // the view read, set by the leaf
    QList<int> DanJuLeiXin;  // the kinds (djlx) of the view, whose entry forms "查看单据" opens

    // The account-set folder and the condition record's fields; the leaf adds the rest.
    void ChuShiZhi() override;
    bool BeforetonJiCheck() override;
    bool SetSqlTiaoJian() override;
    bool OpenDb() override;
    bool SetJieGuoCap() override;

    // The selects of one build: the period rows, then the opening sums unless they are left out.
    QStringList Selects() const;

    QFrame* pnl2;
    QCheckBox* ChkYiJieQing;     // 不包含已结清单据
    QCheckBox* ChkBuBaoHanQiCu;  // 不包含期初金额
    QToolButton* btn9;           // 查看单据
    QToolButton* btn2;           // 置列显示
    ds::DataSet CdsTemp;         // the opening sums

protected:
    void FormShow() override;
    bool DanJuXinXiOfRow(TDanJuXinClass& DanJuXinXiClass, QString& DanJuXinXiSname) override;

private:
    void insertQiQianYuE();
};

class TFrmYinSouJieSuanDuiZang : public TFrmYinSouYinFuJieSuanDuiZangBase {
    Q_OBJECT
public:
    explicit TFrmYinSouJieSuanDuiZang(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};

class TFrmYinFuJieSuanDuiZang : public TFrmYinSouYinFuJieSuanDuiZangBase {
    Q_OBJECT
public:
    explicit TFrmYinFuJieSuanDuiZang(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};

class TFrmYinSouJieSuanDuiZangDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};

class TFrmYinFuJieSuanDuiZangDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};
