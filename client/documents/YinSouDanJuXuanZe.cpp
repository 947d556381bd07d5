/*
 * Configures the shared document chooser for receivables, with document types 4, 5 and 6.
 */
#include "client/documents/YinSouDanJuXuanZe.h"

void TFrmYinSouDanJuXuanZe::ChuShiZhi()
{
    setWindowTitle(QStringLiteral("应收单据选择(销售单/退货单)"));
    sName = QStringLiteral("YsdjXzSName");
    ZbzdSetPro = DefColsYsdjXz;
    ZSt = QStringLiteral("YSDJZBST");
    DjlxList = {4, 5, 6};
}
