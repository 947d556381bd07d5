#pragma once
// The receipt and payment statistics: the received (paid), written-off and discount amounts of
// the receipt (payment) settlements summed by period, by trading partner and by handler, each with
// its print form. One row of the table in the .cpp file configures each form.

#include "client/reports/SouZhiHuiZong.h"

// 按时间统计收款结算情况
class TFrmSouKuanQingKuangTonJiAnShiJian : public TFrmSouZhiHuiZongAnShiJian {
    Q_OBJECT
public:
    explicit TFrmSouKuanQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmSouKuanQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSouKuanQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

// 按往来单位统计收款结算情况
class TFrmSouKuanQingKuangTonJiAnDanWei : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmSouKuanQingKuangTonJiAnDanWei(QWidget* owner = nullptr);
};

class TFrmSouKuanQingKuangTonJiAnDanWeiDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSouKuanQingKuangTonJiAnDanWeiDaYin(QWidget* owner = nullptr);
};

// 按经手人统计收款结算情况
class TFrmSouKuanQingKuangTonJiAnJinSouRen : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmSouKuanQingKuangTonJiAnJinSouRen(QWidget* owner = nullptr);
};

class TFrmSouKuanQingKuangTonJiAnJinSouRenDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSouKuanQingKuangTonJiAnJinSouRenDaYin(QWidget* owner = nullptr);
};

// 按时间统计付款结算情况
class TFrmFuKuanQingKuangTonJiAnShiJian : public TFrmSouZhiHuiZongAnShiJian {
    Q_OBJECT
public:
    explicit TFrmFuKuanQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmFuKuanQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmFuKuanQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

// 按往来单位统计付款结算情况
class TFrmFuKuanQingKuangTonJiAnDanWei : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmFuKuanQingKuangTonJiAnDanWei(QWidget* owner = nullptr);
};

class TFrmFuKuanQingKuangTonJiAnDanWeiDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmFuKuanQingKuangTonJiAnDanWeiDaYin(QWidget* owner = nullptr);
};

// 按经手人统计付款结算情况
class TFrmFuKuanQingKuangTonJiAnJinSouRen : public TFrmSouZhiHuiZongAnFenZu {
    Q_OBJECT
public:
    explicit TFrmFuKuanQingKuangTonJiAnJinSouRen(QWidget* owner = nullptr);
};

class TFrmFuKuanQingKuangTonJiAnJinSouRenDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmFuKuanQingKuangTonJiAnJinSouRenDaYin(QWidget* owner = nullptr);
};
