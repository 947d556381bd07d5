#pragma once
// The receivable documents (sales out, sales return, other income) that are still open, for the
// receipt form to settle.

#include "client/documents/DanJuXuanZeBase.h"

class TFrmYinSouDanJuXuanZe : public TFrmDanJuXuanZeBase {
    Q_OBJECT
public:
    using TFrmDanJuXuanZeBase::TFrmDanJuXuanZeBase;
    void ChuShiZhi() override;
};
