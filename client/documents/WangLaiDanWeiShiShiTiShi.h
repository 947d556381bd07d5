#pragma once
// The partner hint: trading partners whose name or mnemonic holds the typed text.

#include "client/documents/ShiShiTiShiBase.h"

class TFrmWangLaiDanWeiShiShiTiShi : public TFraShiShiTiShiBase {
    Q_OBJECT
public:
    explicit TFrmWangLaiDanWeiShiShiTiShi(QWidget* owner);
    bool ChuShiHua() override;
};
