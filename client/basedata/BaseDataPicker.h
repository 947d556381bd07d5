#pragma once
// The goods, partner and employee lists as modal pickers, for the forms that need the user to
// choose one record: documents (partners, handlers, goods), reports (their filters) and
// operator management (employees). The full list opens, with its tree, find, paging and record
// buttons, plus "选择"; the chosen row is the current row of its ClientDataSetZb.
//
//   if (auto picker = PickBaseData<TFrmWangLaiDanWeiGuanLi>(this))
//       name = picker->ClientDataSetZb.fieldByName("dwmc").asString();
//
// The picker keeps its own settings key, so its page size, panel width, find column and layout
// stay apart from those of the list window.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"

#include <memory>

class QWidget;

// Runs `list`, not yet shown, as a picker: "选择" shown, fIsShowModal, ChuShiZhi, modal show.
// True when the user chose a row; the list is then hidden, not freed, on that row.
bool ShowAsPicker(TFrmJiBenZiLiaoGuanLiBase& list);

// A new list of class List owned by `owner`, run as a picker. The list, on the chosen row, when
// a row was chosen; nullptr otherwise (the list is then freed). Free the list before `owner`.
template <class List>
std::unique_ptr<List> PickBaseData(QWidget* owner)
{
    auto list = std::make_unique<List>(owner);
    if (!ShowAsPicker(*list))
        return nullptr;
    return list;
}
