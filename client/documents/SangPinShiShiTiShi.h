#pragma once
// The goods hint: goods whose name, model or mnemonic holds the typed text.

#include "client/documents/ShiShiTiShiBase.h"

class TFrmSangPinShiShiTiShi : public TFraShiShiTiShiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinShiShiTiShi(QWidget* owner);
    bool ChuShiHua() override;
};
