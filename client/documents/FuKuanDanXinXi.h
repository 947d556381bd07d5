#pragma once
// TFrmFuKuanDanXinXi, the payment settlement: money paid to one partner, spread over the
// partner's open payable documents (purchase in, purchase return, other expense).

#include "client/documents/JieSuanDanXinXiBase.h"

class TFrmFuKuanDanXinXi : public TFrmJieSuanDanXinXiBase {
    Q_OBJECT
public:
    using TFrmJieSuanDanXinXiBase::TFrmJieSuanDanXinXiBase;
    void ChuShiZhi() override;

    QLineEdit* EdtShiFuJinE() const { return EdtShiJinE; }
    void ZiDonFenPeiFuKuan() { ZiDonFenPei(); }
    bool SetCgdLshArr() { return SetDjLshArr(); }
};

// The payment's row of the settlement table.
const TJieSuanKind& FuKuanDanKind();
