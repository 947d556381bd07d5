#pragma once
// The entry form of the other stock-in 其他入库单: on approval each line's quantity enters stock.

#include "client/documents/CangKuDanJuXinXiBase.h"

class TFrmSangPinRuKuDanXinXi : public TFrmCangKuDanJuXinXiBase {
    Q_OBJECT
public:
    using TFrmCangKuDanJuXinXiBase::TFrmCangKuDanJuXinXiBase;

    void ChuShiZhi() override;
};
