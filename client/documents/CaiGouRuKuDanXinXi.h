#pragma once
// The purchase-in entry form: goods enter stock, the payable grows.

#include "client/documents/GouXiaoDanJuXinXiBase.h"

class TFrmCaiGouRuKuDanXinXi : public TFrmGouXiaoDanJuXinXiBase {
    Q_OBJECT
public:
    explicit TFrmCaiGouRuKuDanXinXi(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};
