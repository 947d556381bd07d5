/*
 * Sets the shared warehouse form to the stock-out kind, nothing more.
 */
#include "client/documents/SangPinCuKuDanXinXi.h"

void TFrmSangPinCuKuDanXinXi::ChuShiZhi()
{
    SetCangKuKind(TDanJuKind::SangPinCuKuDan);
}
