#pragma once
// The goods in/out detail: the stock movements of a period from the movement log, one row per
// goods line of a posted document, limited to goods by name and model and to chosen document
// kinds, after a first row "期前余数" with the net quantity carried in from before the period.

#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"

#include <QList>

class QCheckBox;

class TFrmSangPinCuRuKuTonJi : public TFrmTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinCuRuKuTonJi(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    bool BeforetonJiCheck() override;
    bool SetSqlTiaoJian() override;
    bool OpenDb() override;
    bool SetJieGuoCap() override;

    // The codes of the ticked kind boxes in their order, each followed by ","; empty when none
    // is ticked.
    QString GetDjlxTiaoJian() const;
    // The selects of one build: the period rows, then the opening quantity.
    QStringList Selects() const;

    QString fSqlTiaoJian;  // condition of the period rows
    QString fSqlQiQian;    // condition of the opening quantity
    TDanJuXinClass DanJuXinXiClass;  // entry form of the current row, chosen per row
    QString DanJuXinXiSname;

    QFrame* pnl5;
    // The kind boxes, in the order their codes enter the query.
    QCheckBox* ChkXsd;
    QCheckBox* ChkXtd;
    QCheckBox* ChkCgd;
    QCheckBox* ChkCtd;
    QCheckBox* ChkSpRkd;
    QCheckBox* ChkSpCkd;
    QCheckBox* ChkCkPdd;
    QCheckBox* ChkSpCzd;
    QToolButton* btn9;  // 查看单据
    QToolButton* btn2;  // 置列显示
    ds::DataSet CdsTemp;  // the opening quantity

protected:
    void FormShow() override;
    bool DanJuXinXiOfRow(TDanJuXinClass& DanJuXinXiClass, QString& DanJuXinXiSname) override;

private:
    QList<QPair<QCheckBox*, int>> m_kinds;  // box and djlx
};

class TFrmSangPinCuRuKuTonJiDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};
