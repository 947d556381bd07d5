#pragma once
// Horizontal alignment of a grid column, stored as one byte in column layouts (0 left,
// 1 right, 2 centre).

#include <Qt>
#include <cstdint>

enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The Qt alignment of a column, vertically centred. A byte that names no alignment reads as left.
inline Qt::Alignment CellAlignment(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
