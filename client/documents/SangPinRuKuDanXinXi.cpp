/*
 * Sets the shared warehouse form to the stock-in kind, nothing more.
 */
#include "client/documents/SangPinRuKuDanXinXi.h"

void TFrmSangPinRuKuDanXinXi::ChuShiZhi()
{
    SetCangKuKind(TDanJuKind::SangPinRuKuDan);
}
