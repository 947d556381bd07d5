/*
 * Switches a list form to picker mode, then initialises and runs it.
 */
#include "client/basedata/BaseDataPicker.h"

#include <QPushButton>

bool ShowAsPicker(TFrmJiBenZiLiaoGuanLiBase& list)
{
    list.btn10->setVisible(true);
    list.fIsShowModal = true;
    list.ChuShiZhi();
    list.exec();
    return list.HadSelect;
}
