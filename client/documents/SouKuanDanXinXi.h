#pragma once
// TFrmSouKuanDanXinXi, the receipt settlement: money received from one partner, spread over
// the partner's open receivable documents (sales out, sales return, other income).

#include "client/documents/JieSuanDanXinXiBase.h"

class TFrmSouKuanDanXinXi : public TFrmJieSuanDanXinXiBase {
    Q_OBJECT
public:
    using TFrmJieSuanDanXinXiBase::TFrmJieSuanDanXinXiBase;
    void ChuShiZhi() override;

    QLineEdit* EdtShiSouJinE() const { return EdtShiJinE; }
    void ZiDonFenPeiSouKuan() { ZiDonFenPei(); }
    bool SetXsdLshArr() { return SetDjLshArr(); }
};

// The receipt's row of the settlement table.
const TJieSuanKind& SouKuanDanKind();
