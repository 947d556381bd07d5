#pragma once
// The payable documents (purchase in, purchase return, other expense) that are still open, for
// the payment form to settle.

#include "client/documents/DanJuXuanZeBase.h"

class TFrmYinFuDanJuXuanZe : public TFrmDanJuXuanZeBase {
    Q_OBJECT
public:
    using TFrmDanJuXuanZeBase::TFrmDanJuXuanZeBase;
    void ChuShiZhi() override;
};
