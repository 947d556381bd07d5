#pragma once
// The employee list: the basic-data list on ygzl with its category tree ygfl, as a window of
// the workspace or, with fIsShowModal set, as a modal picker.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"

class TFrmYuanGonZiLiaoGuanLi : public TFrmJiBenZiLiaoGuanLiBase {
    Q_OBJECT
public:
    using TFrmJiBenZiLiaoGuanLiBase::TFrmJiBenZiLiaoGuanLiBase;

    void ChuShiZhi() override;
};
