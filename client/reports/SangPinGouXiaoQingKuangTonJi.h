#pragma once
// The four goods sales and purchase statistics and their print forms: goods sales by period and
// by goods (sales out and sales returns, one of the two at a time, right 112), goods purchases by
// period and by goods (purchase in and purchase returns, apart or together, right 113).

#include "client/reports/SangPinGouXiaoQinKuangAnShiJianTonJiBase.h"

class TFrmSangPinXiaoSouQingKuangTonJiAnShiJian : public TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinXiaoSouQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmSangPinXiaoSouQingKuangTonJiAnSangPin : public TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinXiaoSouQingKuangTonJiAnSangPin(QWidget* owner = nullptr);
};

class TFrmSangPinCaiGouQingKuangTonJiAnShiJian : public TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinCaiGouQingKuangTonJiAnShiJian(QWidget* owner = nullptr);
};

class TFrmSangPinCaiGouQingKuangTonJiAnSangPin : public TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinCaiGouQingKuangTonJiAnSangPin(QWidget* owner = nullptr);
};

class TFrmSangPinXiaoSouQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSangPinXiaoSouQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

class TFrmSangPinXiaoSouQingKuangTonJiAnSangPinDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSangPinXiaoSouQingKuangTonJiAnSangPinDaYin(QWidget* owner = nullptr);
};

class TFrmSangPinCaiGouQingKuangTonJiAnShiJianDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSangPinCaiGouQingKuangTonJiAnShiJianDaYin(QWidget* owner = nullptr);
};

class TFrmSangPinCaiGouQingKuangTonJiAnSangPinDaYin : public TFrmSouZhiTonJiDaYin {
    Q_OBJECT
public:
    explicit TFrmSangPinCaiGouQingKuangTonJiAnSangPinDaYin(QWidget* owner = nullptr);
};
