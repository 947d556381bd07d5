#pragma once
// The sales-out entry form: goods leave stock, the receivable grows.

#include "client/documents/GouXiaoDanJuXinXiBase.h"

class TFrmXiaoSouDanXinXi : public TFrmGouXiaoDanJuXinXiBase {
    Q_OBJECT
public:
    explicit TFrmXiaoSouDanXinXi(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};
