#pragma once
// The sales and purchase statistics: the amounts of the receivable documents (sales out, other
// income, sales returns) or the payable documents (purchase in, other expense, purchase returns)
// of the checked kinds summed by period, by trading partner and by handler, each with its print
// form. One row of the table in the .cpp file configures each form.

#include "client/reports/SouZhiHuiZong.h"

// 按时间统计销售情况
class TFrmSouRuQingKuangTonJiAnShiJian : public TFrmSouZhiHuiZongAnShiJian {
    Q_OBJECT
public:
    explicit TFrmSouRuQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmSouRuQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSouRuQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

// 按往来单位统计销售情况
class TFrmSouRuQingKuangTonJiAnDanWei : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmSouRuQingKuangTonJiAnDanWei(QWidget* owner = nullptr);
};

class TFrmSouRuQingKuangTonJiAnDanWeiDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSouRuQingKuangTonJiAnDanWeiDaYin(QWidget* owner = nullptr);
};

// 按经手人统计销售情况
class TFrmSouRuQingKuangTonJiAnJinSouRen : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmSouRuQingKuangTonJiAnJinSouRen(QWidget* owner = nullptr);
};

class TFrmSouRuQingKuangTonJiAnJinSouRenDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSouRuQingKuangTonJiAnJinSouRenDaYin(QWidget* owner = nullptr);
};

// 按时间统计采购情况
class TFrmZhiChuQingKuangTonJiAnShiJian : public TFrmSouZhiHuiZongAnShiJian {
    Q_OBJECT
public:
    explicit TFrmZhiChuQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmZhiChuQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmZhiChuQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

// 按往来单位统计采购情况
class TFrmZhiChuQingKuangTonJiAnDanWei : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmZhiChuQingKuangTonJiAnDanWei(QWidget* owner = nullptr);
};

class TFrmZhiChuQingKuangTonJiAnDanWeiDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmZhiChuQingKuangTonJiAnDanWeiDaYin(QWidget* owner = nullptr);
};

// 按经手人统计采购情况
class TFrmZhiChuQingKuangTonJiAnJinSouRen : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmZhiChuQingKuangTonJiAnJinSouRen(QWidget* owner = nullptr);
};

class TFrmZhiChuQingKuangTonJiAnJinSouRenDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmZhiChuQingKuangTonJiAnJinSouRenDaYin(QWidget* owner = nullptr);
};
