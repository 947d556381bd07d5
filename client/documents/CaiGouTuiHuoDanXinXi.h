#pragma once
// The purchase-return entry form: goods go back to the supplier, the payable shrinks. Its last
// prices are those of purchase in.

#include "client/documents/GouXiaoDanJuXinXiBase.h"

class TFrmCaiGouTuiHuoDanXinXi : public TFrmGouXiaoDanJuXinXiBase {
    Q_OBJECT
public:
    explicit TFrmCaiGouTuiHuoDanXinXi(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};
