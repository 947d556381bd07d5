#pragma once
// The sales and purchase statistics: the amounts of the receivable documents (sales out, other
// income, sales returns) or the payable documents (purchase in, other expense, purchase returns)
// of the checked kinds summed by period, by trading partner and by handler, each with its print
// form. One row of the table in the .cpp file configures each form.

#include "client/reports/SouZhiHuiZong.h"

// 按时间统计销售情况
class TFrmSouRuQingKuangTonJiAnShiJian : public TFrmSouZhiHuiZongAnShiJian {
public:
    explicit TFrmSouRuQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmSouRuQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
public:
    explicit TFrmSouRuQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

// 按往来单位统计销售情况
class TFrmSouRuQingKuangTonJiAnDanWei : public TFrmSouZhiHuiZongAnFenZu {
public:
    explicit TFrmSouRuQingKuangTonJiAnDanWei(QWidget* owner = nullptr);
};

class TFrmSouRuQingKuangTonJiAnDanWeiDaYin : public TFrmSouZhiTonJiDaYin {
public:
    explicit TFrmSouRuQingKuangTonJiAnDanWeiDaYin(QWidget* owner = nullptr);
};

// 按经手人统计销售情况
class TFrmSouRuQingKuangTonJiAnJinSouRen : public TFrmSouZhiHuiZongAnFenZu {
public:
    explicit TFrmSouRuQingKuangTonJiAnJinSouRen(QWidget* owner = nullptr);
};

class TFrmSouRuQingKuangTonJiAnJinSouRenDaYin : public TFrmSouZhiTonJiDaYin {
public:
    explicit TFrmSouRuQingKuangTonJiAnJinSouRenDaYin(QWidget* owner = nullptr);
};

// 按时间统计采购情况
class TFrmZhiChuQingKuangTonJiAnShiJian : public TFrmSouZhiHuiZongAnShiJian {
public:
    explicit TFrmZhiChuQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmZhiChuQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
public:
    explicit TFrmZhiChuQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

// 按往来单位统计采购情况
class TFrmZhiChuQingKuangTonJiAnDanWei : public TFrmSouZhiHuiZongAnFenZu {
public:
    explicit TFrmZhiChuQingKuangTonJiAnDanWei(QWidget* owner = nullptr);
};

class TFrmZhiChuQingKuangTonJiAnDanWeiDaYin : public TFrmSouZhiTonJiDaYin {
public:
    explicit TFrmZhiChuQingKuangTonJiAnDanWeiDaYin(QWidget* owner = nullptr);
};

// 按经手人统计采购情况
class TFrmZhiChuQingKuangTonJiAnJinSouRen : public TFrmSouZhiHuiZongAnFenZu {
public:
    explicit TFrmZhiChuQingKuangTonJiAnJinSouRen(QWidget* owner = nullptr);
};

class TFrmZhiChuQingKuangTonJiAnJinSouRenDaYin : public TFrmSouZhiTonJiDaYin {
public:
    explicit TFrmZhiChuQingKuangTonJiAnJinSouRenDaYin(QWidget* owner = nullptr);
};
