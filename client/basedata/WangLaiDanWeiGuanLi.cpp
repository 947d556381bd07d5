#include "client/basedata/WangLaiDanWeiGuanLi.h"

#include "client/basedata/WangLaiDanWeiXinXi.h"

void TFrmWangLaiDanWeiGuanLi::ChuShiZhi()
{
    setWindowTitle(QStringLiteral("往来单位管理"));
    // The picker keeps its page size, panel, find column and layout apart from the window's.
    sName = fIsShowModal ? QStringLiteral("WldwXzSname") : QStringLiteral("WldwGlSname");
    LbzdSetPro = DefColsWldwzl;
    ZlSt = ZlTb = QStringLiteral("wldwzl");
    FlSt = FlTb = QStringLiteral("wldwfl");
    FlTjQx = 88;
    FlXgQx = 89;
    ZlTjQx = 90;
    ZlXgQx = 91;
    ZlScQx = 92;
    ZlDCQx = 93;
    QuanXianQianZui = QStringLiteral("往来单位");
    XinXiFrmClass = NewJiBenZiLiaoXinXi<TFrmWangLaiDanWeiXinXi>;
    QiCuZhiFrmClass = NewQiCuZhiXiuGai<TFrmWangLaiDanWeiQiCuXiuGai>;
}
