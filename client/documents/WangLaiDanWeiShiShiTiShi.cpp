/*
 * Points the shared hint base at the wldwzl statement, its column preset, the account set's path
 * and the name and mnemonic fields.
 */
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"

#include "client/core/ClientGlobals.h"

TFrmWangLaiDanWeiShiShiTiShi::TFrmWangLaiDanWeiShiShiTiShi(QWidget* owner) : TFraShiShiTiShiBase(owner)
{
    setObjectName(QStringLiteral("FrmWangLaiDanWeiShiShiTiShi"));
}

bool TFrmWangLaiDanWeiShiShiTiShi::ChuShiHua()
{
    LbzdPro = DefColsWldwzl;
    Stm = QStringLiteral("wldwzl");
    fConfigPath = ZtInfo.Path;
    fdNames = {QStringLiteral("dwmc"), QStringLiteral("jm")};
    return true;
}
