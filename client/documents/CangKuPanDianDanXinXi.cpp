#include "client/documents/CangKuPanDianDanXinXi.h"

void TFrmCangKuPanDianDanXinXi::ChuShiZhi()
{
    SetCangKuKind(TDanJuKind::CangKuPanDianDan);
}
