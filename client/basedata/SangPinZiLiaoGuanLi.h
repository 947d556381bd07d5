#pragma once
// The goods list: the basic-data list on spzl with its category tree spfl, as a window of
// the workspace or, with fIsShowModal set, as a modal picker.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"
#include "client/basedata/QiCuZhiXiuGaiBase.h"

class TFrmSangPinZiLiaoGuanLi : public TFrmJiBenZiLiaoGuanLiBase {
    Q_OBJECT
public:
    using TFrmJiBenZiLiaoGuanLiBase::TFrmJiBenZiLiaoGuanLiBase;

    void ChuShiZhi() override;
    // The opening-value form of the kind; no command of the list opens it.
    TFrmQiCuZhiXiuGaiBaseClass QiCuZhiFrmClass = nullptr;
};
