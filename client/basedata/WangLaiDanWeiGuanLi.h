#pragma once
// The trading-partner list: the basic-data list on wldwzl with its category tree wldwfl, as a window of
// the workspace or, with fIsShowModal set, as a modal picker.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"
#include "client/basedata/QiCuZhiXiuGaiBase.h"

class TFrmWangLaiDanWeiGuanLi : public TFrmJiBenZiLiaoGuanLiBase {
    Q_OBJECT
public:
    using TFrmJiBenZiLiaoGuanLiBase::TFrmJiBenZiLiaoGuanLiBase;

    void ChuShiZhi() override;
    // The opening-value form of the kind; no command of the list opens it.
    TFrmQiCuZhiXiuGaiBaseClass QiCuZhiFrmClass = nullptr;
};
