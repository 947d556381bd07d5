#pragma once
// TFrmDanJuXuanZeBase, the open-document pickers of the settlement forms: the record picker
// over a receivable or payable view whose "查看" opens the current row's document read-only
// in the entry form of its kind. The two pickers only fill in their configuration.
//
//   TFrmYinSouDanJuXuanZe picker(this);
//   picker.XianZhiTiaoJian = "ysh = 1 and yjye <> 0 and wldw = " + QuotedStr(partner);
//   picker.fIsShowModal = true;
//   picker.ChuShiZhi();
//   picker.exec();
//   if (picker.HasSelected) for (int row : picker.DbGrdEhZb->selectedRows()) ...

#include "client/basedata/JiLuXuanZeBase.h"

#include <QList>

class TFrmDanJuXuanZeBase : public TFrmJiLuXuanZeBase {
    Q_OBJECT
public:
    explicit TFrmDanJuXuanZeBase(QWidget* owner = nullptr);

    // The djlx codes of the documents the view holds; set by the picker's ChuShiZhi.
    QList<int> DjlxList;

    // "查看": the entry form of the current row's kind, in view mode on its serial; "未知单据类型！"
    // for a kind outside DjlxList.
    void btnBtnbtn4Click();
};

// What "查看" opens for a document whose entry class is `entryClass` (the kinds table's
// EntryClass): a new form of that registered class in view mode on the serial; nullptr while
// the class has not registered.
TDanJuXinXiClass DanJuXinXiClassForView(const char* entryClass);
