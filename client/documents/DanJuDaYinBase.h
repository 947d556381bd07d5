#pragma once
// TFrmDanJuDaYinBase, the print form of one business document, and the twelve print classes of
// the kinds. It offers the template the header as "主表", the lines as "从表" and the blank rows
// that fill a printed document up to a minimum number of lines as "空行"; header and line
// fields are also known by the captions of the kind's columns (单据编号, 商品名称 …).
//
// The minimum number of lines is kept per print class, template kind and template key in the
// account set's ini file, edited in the spin box "最少条目数" of the preview and written when
// the preview closes. A kind without lines offers no "从表", gets no blank rows and cannot call
// f细项记录数 or f最少打印行.
//
// A concrete class only chooses its kind (TFrmDanJuDaYin<kind>); the printing forms name it by
// its class name (DanJuKinds.h) and reach it through the print hooks that
// RegisterDanJuDaYinForms installs.

#include "client/core/DefaultColInfos.h"
#include "client/documents/DaYinBase.h"
#include "client/documents/DanJuDaYinHooks.h"
#include "client/documents/DanJuKinds.h"
#include "common/ColsQv.h"

#include <memory>

class QLabel;
class QSpinBox;

class TFrmDanJuDaYinBase : public TFrmDaYinBase {
    Q_OBJECT
public:
    static constexpr int DefaultMinNum = 10;

    explicit TFrmDanJuDaYinBase(QWidget* owner = nullptr);
    ~TFrmDanJuDaYinBase() override;

    TCols_qv Zbzd;  // header columns, from ZbzdSetPro
    TCols_qv Cbzd;  // line columns, from CbzdSetPro when the kind has lines
    bool HasConBiao = false;
    TLbzdSetProcedure ZbzdSetPro = nullptr;
    TLbzdSetProcedure CbzdSetPro = nullptr;

    ds::DataSet CdsZb;        // "主表": the header row
    ds::DataSet CdsCb;        // "从表": the lines
    ds::DataSet CdsKongHang;  // "空行": the blank rows, field xh (序号)

    QWidget* pnl3;
    QLabel* lbl3;
    QSpinBox* SEdtedt1;  // the minimum number of printed lines, 1 to 50

    void FormCreate() override;
    // Builds the blank rows: xh = lines + 1 up to the minimum; none without lines. Always true.
    bool buKonhang();
    // Reads the template's minimum into the spin box and builds the blank rows.
    bool SetZhi() override;
    FieldValue FrxRpt1UserFunction(const QString& MethodName, const QList<FieldValue>& Params) override;

    // The ini key of this template's minimum line count: kind + key + "MinNum", in the section
    // named after the print form.
    QString MinNumKey() const;
    // Whether the panel "最少条目数" is part of the tool bar.
    bool MinNumPanelShown() const;

    // Loads the header and line packets the print query returned; false with the reason.
    bool LoadDanJu(const QString& ZbXml, const QString& CbXml, QString* error);

protected:
    void FrxAddFunction() override;
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;
    void btn1Click() override;

    // The configuration of a kind: its presets, whether it has lines, caption and name.
    void SetDanJuKind(TDanJuKind kind);

private:
    void ReadMinNum();
    QAction* m_pnl3Action = nullptr;
};

// The print form of one kind; it only chooses its configuration.
template <TDanJuKind Kind>
class TFrmDanJuDaYin : public TFrmDanJuDaYinBase {
public:
    using TFrmDanJuDaYinBase::TFrmDanJuDaYinBase;

protected:
    void FuChuZhi() override { SetDanJuKind(Kind); }
};

using TFrmXiaoSouDanDaYin = TFrmDanJuDaYin<TDanJuKind::XiaoSouDan>;
using TFrmXiaoSouTuiHuoDanDaYin = TFrmDanJuDaYin<TDanJuKind::XiaoSouTuiHuoDan>;
using TFrmCaiGouRuKuDanDaYin = TFrmDanJuDaYin<TDanJuKind::CaiGouRuKuDan>;
using TFrmCaiGouTuiHuoDanDaYin = TFrmDanJuDaYin<TDanJuKind::CaiGouTuiHuoDan>;
using TFrmSouRuDanDaYin = TFrmDanJuDaYin<TDanJuKind::SouRuDan>;
using TFrmZhiChuDanDaYin = TFrmDanJuDaYin<TDanJuKind::ZhiChuDan>;
using TFrmSouKuanDanDaYin = TFrmDanJuDaYin<TDanJuKind::SouKuanDan>;
using TFrmFuKuanDanDaYin = TFrmDanJuDaYin<TDanJuKind::FuKuanDan>;
using TFrmSangPinCuKuDanDaYin = TFrmDanJuDaYin<TDanJuKind::SangPinCuKuDan>;
using TFrmSangPinRuKuDanDaYin = TFrmDanJuDaYin<TDanJuKind::SangPinRuKuDan>;
using TFrmCangKuPanDianDanDaYin = TFrmDanJuDaYin<TDanJuKind::CangKuPanDianDan>;
using TFrmSangPinCaiZhuangDanDaYin = TFrmDanJuDaYin<TDanJuKind::SangPinCaiZhuangDan>;

// A new print form of the class named `className` (for example "TFrmXiaoSouDanDaYin") owned by
// `owner`, created; null for a name no kind has.
std::unique_ptr<TFrmDanJuDaYinBase> CreateDanJuDaYinForm(const QString& className, QWidget* owner);

// The print side of the print hooks: the kind's print form previewed modally or printed
// directly, freed afterwards.
void DaYinDanJu(QWidget* owner, const TDanJuDaYinData& data);

// Installs the template chooser (XuanZeDanJuMuBan) and DaYinDanJu into DanJuDaYinHooks().
void RegisterDanJuDaYinForms();
