#include "client/basedata/SangPinZiLiaoGuanLi.h"

#include "client/basedata/SangPinZiLiaoXinXi.h"

void TFrmSangPinZiLiaoGuanLi::ChuShiZhi()
{
    setWindowTitle(QStringLiteral("商品资料管理"));
    // The picker keeps its page size, panel, find column and layout apart from the window's.
    sName = fIsShowModal ? QStringLiteral("SpZlXzSname") : QStringLiteral("SpzlGlSname");
    LbzdSetPro = DefColsSpzl;
    ZlSt = ZlTb = QStringLiteral("spzl");
    FlSt = FlTb = QStringLiteral("spfl");
    FlTjQx = 82;
    FlXgQx = 83;
    ZlTjQx = 84;
    ZlXgQx = 85;
    ZlScQx = 86;
    ZlDCQx = 87;
    QuanXianQianZui = QStringLiteral("商品资料");
    XinXiFrmClass = NewJiBenZiLiaoXinXi<TFrmSangPinZiLiaoXinXi>;
    QiCuZhiFrmClass = NewQiCuZhiXiuGai<TFrmSangPinQiCuSuXiuGai>;
}
