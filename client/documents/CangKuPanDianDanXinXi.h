#pragma once
// The entry form of the stock count 仓库盘点单: on approval each line's signed surplus or loss
// is added to stock.

#include "client/documents/CangKuDanJuXinXiBase.h"

class TFrmCangKuPanDianDanXinXi : public TFrmCangKuDanJuXinXiBase {
    Q_OBJECT
public:
    using TFrmCangKuDanJuXinXiBase::TFrmCangKuDanJuXinXiBase;

    void ChuShiZhi() override;
};
