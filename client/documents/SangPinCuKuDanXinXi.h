#pragma once
// The entry form of the other stock-out 其他出库单: on approval each line's quantity leaves stock.

#include "client/documents/CangKuDanJuXinXiBase.h"

class TFrmSangPinCuKuDanXinXi : public TFrmCangKuDanJuXinXiBase {
    Q_OBJECT
public:
    using TFrmCangKuDanJuXinXiBase::TFrmCangKuDanJuXinXiBase;

    void ChuShiZhi() override;
};
