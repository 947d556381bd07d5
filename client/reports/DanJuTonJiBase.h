#pragma once
// The document detail reports: the goods lines of the sales or purchase documents of a period,
// or the receipt or payment settlements, limited to a partner, a handler and (lines only)
// goods, with footer totals. TFrmDanJuTonJiBase does the work; its four leaves set the view,
// preset, right, templates and print form, choose their footer sums and the entry form of a
// row.

#include "client/documents/DanJuKinds.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"

#include <QList>

class TFrmDanJuTonJiBase : public TFrmTonJiBase {
    Q_OBJECT
public:
    explicit TFrmDanJuTonJiBase(QWidget* owner = nullptr);

    QString fSqlTiaoJian;            // condition of the last build
    // The entry form of "查看单据": fixed by the leaf, or chosen per row among the kinds of
    // DanJuLeiXin when the leaf lists them.
    TDanJuXinClass DanJuXinXiClass;
    QString DanJuXinXiSname;
    QList<int> DanJuLeiXin;
    QString Zst;                     // the view read, set by the leaf

    // The account-set folder; the leaf adds the rest.
    void ChuShiZhi() override;
    bool BeforetonJiCheck() override;
    bool SetSqlTiaoJian() override;
    bool OpenDb() override;

    QToolButton* btn9;  // 查看单据
    QToolButton* btn2;  // 置列显示

protected:
    bool DanJuXinXiOfRow(TDanJuXinClass& DanJuXinXiClass, QString& DanJuXinXiSname) override;
    // The receipt and payment reports have no goods condition.
    void HideSangPinZiLiao();
    // Every row opens the entry form of that kind.
    void SetDanJuXinXi(TDanJuKind kind);
};

class TFrmXiaoSouMinXiBaoBiao : public TFrmDanJuTonJiBase {
    Q_OBJECT
public:
    explicit TFrmXiaoSouMinXiBaoBiao(QWidget* owner = nullptr);
    void ChuShiZhi() override;
    bool SetJieGuoCap() override;
};

class TFrmCaiGouMinXiBaoBiao : public TFrmDanJuTonJiBase {
    Q_OBJECT
public:
    explicit TFrmCaiGouMinXiBaoBiao(QWidget* owner = nullptr);
    void ChuShiZhi() override;
    bool SetJieGuoCap() override;
};

class TFrmSouKuanDanJuBaoBiao : public TFrmDanJuTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSouKuanDanJuBaoBiao(QWidget* owner = nullptr);
    void ChuShiZhi() override;
    bool SetJieGuoCap() override;
};

class TFrmFuKuanDanJuBaoBiao : public TFrmDanJuTonJiBase {
    Q_OBJECT
public:
    explicit TFrmFuKuanDanJuBaoBiao(QWidget* owner = nullptr);
    void ChuShiZhi() override;
    bool SetJieGuoCap() override;
};

// ---- their print forms ----

class TFrmXiaoSouMinXiBaoBiaoDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};

class TFrmCaiGouMinXiBaoBiaoDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};

class TFrmSouKuanDanJuBaoBiaoDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};

class TFrmFuKuanDanJuBaoBiaoDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};
