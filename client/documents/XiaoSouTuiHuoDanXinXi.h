#pragma once
// The sales-return entry form: goods come back into stock, the receivable shrinks. Its last
// prices are those of sales out.

#include "client/documents/GouXiaoDanJuXinXiBase.h"

class TFrmXiaoSouTuiHuoDanXinXi : public TFrmGouXiaoDanJuXinXiBase {
    Q_OBJECT
public:
    explicit TFrmXiaoSouTuiHuoDanXinXi(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};
