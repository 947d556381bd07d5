#pragma once
// The other-expense entry form: an amount the business owes a partner.

#include "client/documents/SouZhiDanXinXiBase.h"

class TFrmZhiChuDanXinXi : public TFrmSouZhiDanXinXiBase {
    Q_OBJECT
public:
    explicit TFrmZhiChuDanXinXi(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};
