#include "client/basedata/YuanGonZiLiaoGuanLi.h"

#include "client/basedata/YuanGonZiLiaoXinXi.h"

void TFrmYuanGonZiLiaoGuanLi::ChuShiZhi()
{
    setWindowTitle(QStringLiteral("员工资料管理"));
    // The picker keeps its page size, panel, find column and layout apart from the window's.
    sName = fIsShowModal ? QStringLiteral("YgzlXzSname") : QStringLiteral("YgzlGlSname");
    LbzdSetPro = DefColsYgzl;
    ZlSt = ZlTb = QStringLiteral("ygzl");
    FlSt = FlTb = QStringLiteral("ygfl");
    FlTjQx = 94;
    FlXgQx = 95;
    ZlTjQx = 96;
    ZlXgQx = 97;
    ZlScQx = 98;
    ZlDCQx = 99;
    QuanXianQianZui = QStringLiteral("员工资料");
    XinXiFrmClass = NewJiBenZiLiaoXinXi<TFrmYuanGonZiLiaoXinXi>;
}
