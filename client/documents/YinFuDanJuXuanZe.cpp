/*
 * Configures the shared document chooser for payables, with document types 1, 2 and 3.
 */
#include "client/documents/YinFuDanJuXuanZe.h"

void TFrmYinFuDanJuXuanZe::ChuShiZhi()
{
    setWindowTitle(QStringLiteral("应付单据选择(采购单/退货单)"));
    sName = QStringLiteral("YfdjXzSName");
    ZbzdSetPro = DefColsYfdjXz;
    ZSt = QStringLiteral("YFDJZBST");
    DjlxList = {1, 2, 3};
}
