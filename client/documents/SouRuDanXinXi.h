#pragma once
// The other-income entry form: an amount a partner owes the business.

#include "client/documents/SouZhiDanXinXiBase.h"

class TFrmSouRuDanXinXi : public TFrmSouZhiDanXinXiBase {
    Q_OBJECT
public:
    explicit TFrmSouRuDanXinXi(QWidget* owner = nullptr);
    void ChuShiZhi() override;
};
