/*
 * Opens the document behind the picked row, read-only, in the entry form of its kind. The "查看"
 * click turns the row's djlx into an entry of the kinds table, stores a form factory and settings
 * name for it, and leaves the opening to the base's handler.
 */
#include "client/documents/DanJuXuanZeBase.h"

#include "client/documents/DanJuKinds.h"
#include "client/documents/DanJuXinXiBase.h"
#include "common/DlgBox.h"
#include "platform/dataset/ValueText.h"

#include <QPushButton>

// The base's connection has to go, or one click would run both handlers.
TFrmDanJuXuanZeBase::TFrmDanJuXuanZeBase(QWidget* owner) : TFrmJiLuXuanZeBase(owner)
{
    // This picker's "查看" takes the place of the base's.
    disconnect(btnBtnbtn4, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btnBtnbtn4Click);
    connect(btnBtnbtn4, &QPushButton::clicked, this, &TFrmDanJuXuanZeBase::btnBtnbtn4Click);
}

TDanJuXinXiClass DanJuXinXiClassForView(const char* entryClass)
{
    // Captured by value, so the returned factory does not depend on this call's locals.
    const TDanJuXinClass entry(QString::fromUtf8(entryClass));
    return [entry](QWidget* owner, const QString& lsh, uint32_t cmdFormHwnd) -> TFrmBase* {
        TFrmDanJuXinXiBase* form = entry.New(owner);
        if (form) {
            form->DanJuXianShiFangShi = DanJuXianShi::View;
            form->fLSH = lsh;
            form->CmdFormHwnd = cmdFormHwnd;
        }
        return form;
    };
}

void TFrmDanJuXuanZeBase::btnBtnbtn4Click()
{
    if (Cds1.isEmpty() || Cds1.fieldIndex(QStringLiteral("djlx")) < 0) {
        ShowInfoBox(QStringLiteral("当前没有可供操作的记录！"));
        return;
    }
    bool isNumber = false;
    const int djlx = ds::plainText(Cds1.value(QStringLiteral("djlx"))).toInt(&isNumber);
    const TDanJuKindInfo* kind = isNumber && DjlxList.contains(djlx) ? FindDanJuKindByHeaderDjlx(djlx) : nullptr;
    if (!kind) {
        ShowInfoBox(QStringLiteral("未知单据类型！"));
        return;
    }
    // Both members are set before the base's handler runs, so that it works with the current row's
    // kind.
    DanJuXinXiClass = DanJuXinXiClassForView(kind->EntryClass);
    DanJuXinXiSname = QString::fromUtf8(kind->EntrySName);
    TFrmJiLuXuanZeBase::btnBtnbtn4Click();
}
