/*
 * Points the shared hint list at the table spzl; a record matches when any one of spmc, xhgg and
 * jm contains the typed text.
 */
#include "client/documents/SangPinShiShiTiShi.h"

#include "client/core/ClientGlobals.h"

TFrmSangPinShiShiTiShi::TFrmSangPinShiShiTiShi(QWidget* owner) : TFraShiShiTiShiBase(owner)
{
    setObjectName(QStringLiteral("FrmSangPinShiShiTiShi"));
}

bool TFrmSangPinShiShiTiShi::ChuShiHua()
{
    LbzdPro = DefColsSpzl;
    Stm = QStringLiteral("spzl");
    fConfigPath = ZtInfo.Path;
    fdNames = {QStringLiteral("spmc"), QStringLiteral("xhgg"), QStringLiteral("jm")};
    return true;
}
