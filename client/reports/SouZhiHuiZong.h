#pragma once
// The charted statistics that sum amounts of one document view per group: the receipt and
// payment statistics (sums of the received or paid, written-off and discount amounts of the
// settlements) and the sales and purchase statistics (sums of the document amounts of the
// receivable or payable documents of the chosen kinds), each by period, by trading partner and
// by handler. A concrete form is one row of configuration (TSouZhiHuiZongPeiZhi).
//
// By partner and by handler the grouping panel offers only its category condition, and the
// option "显示金额为0的记录" lists every partner (employee) of the chosen category, or all of
// them, by a left join from wldwzl (ygzl); that option and the other panel's condition exclude
// each other.

#include "client/reports/SouZhiTonJiAnShiJianBase.h"
#include "client/reports/SouZhiTonJiBase.h"

#include <QColor>
#include <QList>
#include <QString>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLineSeries;

// One amount of the result: the view column summed and the result field ("ssje" → "ssje1").
struct TSouZhiJinE {
    QString Lie;
    QString ZiDuan;
};

// One line of the chart: the series' name, its legend title, colour and value field.
struct TSouZhiXian {
    QString Name;
    QString Title;
    QColor Color;
    QString ZiDuan;
};

// One document-kind box: its name, caption and the djlx code it stands for.
struct TSouZhiLeiXin {
    QString Name;
    QString Caption;
    int Code = 0;
};

struct TSouZhiHuiZongPeiZhi {
    QString Caption;          // window caption
    QString Title;            // the title panel pnl4
    QString SName;            // settings key
    uint8_t TonJiQx = 0;
    QString MuBan;            // template kind
    TLbzdSetProcedure Preset = nullptr;
    TFrmBaoBiaoDaYinBaseClass DaYin = nullptr;
    bool ZheXianTuFirst = false;  // the chart page is shown first
    QString LinJiLuCaption;       // caption of the zero-row option
    QString View;                 // the view summed
    QList<TSouZhiJinE> JinE;
    QList<TSouZhiXian> Xian;
    bool XianInLegend = true;
    QList<TSouZhiLeiXin> LeiXin;  // none: every document of the view counts
};

// What the by-period and the grouped forms share: configuration, the document-kind boxes and
// their check, the amounts summed, the footer and the chart's lines.
template <class Base>
class TSouZhiHuiZong : public Base {
public:
    TSouZhiHuiZong(QWidget* owner, const TSouZhiHuiZongPeiZhi& config);

    const TSouZhiHuiZongPeiZhi& PeiZhi() const { return m_config; }

    void ChuShiZhi() override;
    // At least one document kind checked, else "至少要统计一种单据类型！".
    bool BeforeTonJiCheckChild() override;
    // Sums under the amount columns, "合计" under the label, each line bound to its field.
    bool SetJieGuoCap() override;

    // "sum(ssje) ssje1, sum(dzje) dzje1, …".
    QString SumList() const;
    // " and djlx in (4,6,5)" of the checked boxes; empty for a form without boxes.
    QString LeiXinTiaoJian() const;
    // The result field the labels come from: "rq", "dwm" or "jsr".
    virtual QString LabelField() const = 0;

    QFrame* pnlDanJuLeiXin = nullptr;
    QList<QCheckBox*> LeiXinBoxes;  // in the order of the configuration
    QList<QLineSeries*> Xian;       // lnsrsDanJuJinE, …

private:
    TSouZhiHuiZongPeiZhi m_config;
};

// By period: 按年 / 按月 / 按日, zero rows added on the client.
class TFrmSouZhiHuiZongAnShiJian : public TSouZhiHuiZong<TFrmSouZhiTonJiAnShiJianBase> {
public:
    TFrmSouZhiHuiZongAnShiJian(QWidget* owner, const TSouZhiHuiZongPeiZhi& config);

    bool SetSqlTiaoJian() override;
    bool OpenDb() override;
    QString LabelField() const override { return QStringLiteral("rq"); }
};

// What the grouped forms group by.
enum class TSouZhiFenZu { WangLaiDanWei, JinSouRen };

// By partner or by handler.
class TFrmSouZhiHuiZongAnFenZu : public TSouZhiHuiZong<TFrmSouZhiTonJiBase> {
public:
    TFrmSouZhiHuiZongAnFenZu(QWidget* owner, const TSouZhiHuiZongPeiZhi& config, TSouZhiFenZu fenZu);

    bool SetSqlTiaoJian() override;
    bool OpenDb() override;
    QString LabelField() const override;

    // The statement OpenDb sends: the grouped sums, or with the zero-row option the list of
    // partners (employees) left-joined to them.
    QString TonJiSelect() const;

    // The couplings of the grouping panel, the other panel and the zero-row option.
    void ChkWangLaiDanWeiClick();
    void ChkJinSouRenClick();
    void ChkWeiLinJiLuXianShiClick();

    QCheckBox* ChkWeiLinJiLuXianShi;  // "显示金额为0的记录"

private:
    TMinChenFenLeiPanel* grouped() const;
    TMinChenFenLeiPanel* other() const;
    void followGroupedSwitch();
    void followOtherSwitch();

    TSouZhiFenZu m_fenZu;
};
