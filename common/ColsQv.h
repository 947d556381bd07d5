#pragma once
// The column set of a grid: which database fields it shows, under which captions, in which
// order, how wide, aligned and formatted, how many columns are frozen and how the rows are
// sorted. A form fills it from its preset, lays the user's layout file over it (SetFromFile),
// builds its select list and grid columns from it, reads the user's changes back from the grid
// and saves them (SaveToFile).

#include "common/GridAlignment.h"
#include "common/TextHelpers.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QTableWidget;
class QTreeWidget;
class TMyStringGrid2;
namespace ds {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The enumerations are single bytes, as the layout file stores them: a byte read from a file
// is kept as it is where the loading rules do not say otherwise.
enum TSuJuLeiXin_qv : uint8_t { sjlxZs = 0, sjlxWb = 1, sjlxXs = 2, sjlxRq = 3, sjlxRqsj = 4, sjlxLj = 5 };
// Display mode in list grids: shown or hidden by the user's choice, or always shown or hidden.
enum TLieXianShiFangShi : uint8_t { lxsXianShi = 0, lxsYinCang = 1, lxsBiXian = 2, lxsBiYin = 3 };
// Fill mode in entry grids: filled or not by the user's choice, or always filled or never.
enum TLieTianXieFangShi : uint8_t { ltxTianXie = 0, ltxBuTian = 1, ltxBiTian = 2, ltxBiBuTian = 3 };
enum TSortType : uint8_t { SingleFieldSort = 0, MuiltFieldSort = 1 };

struct TColInfo_qv {
    static constexpr int MaxWidth = 450;

    QString DbZdm;  // database field name, the column's key (compared ignoring case)
    QString CxXsm;  // caption; string grids address columns by it
    int Xh = 0;     // position in the user's order
    int Lk = 0;     // width in pixels
    TAlignment Dqfs = taLeftJustify;
    TSuJuLeiXin_qv Sjlx = sjlxZs;
    TLieXianShiFangShi XSFS = lxsXianShi;
    TLieTianXieFangShi TXfs = ltxTianXie;
    int XSWS = -1;          // decimals of a decimal column; -1: not set
    bool SFZD = false;      // read-only in document entry line grids
    bool CanInport = false; // may be filled by the spreadsheet import

    // The width a grid gets: Lk capped at MaxWidth. The capped value is kept in Lk, so that
    // the layout saved afterwards holds it.
    int CapWidth();
};

using TColinfos_qv = std::vector<TColInfo_qv>;

class TCols_qv {
public:
    TColinfos_qv ColInfos;  // in display order after SetSortByXh
    TStrArr_qv SortFields;  // multi-column sort: field names in order
    TStrArr_qv SortValues;  // "asc" or "desc" per element of SortFields, by position
    QString SortField;      // single-column sort
    QString SortValue;      // "asc" or "desc", compared ignoring case
    TSortType SortType = SingleFieldSort;

    int SuoDinLieSu() const { return FSuoDinLieSu; } // locked (frozen) left columns
    void setSuoDinLieSu(int count) { FSuoDinLieSu = count; }

    int ColCount() const { return int(ColInfos.size()); }
    int GetColsCount() const { return ColCount(); }

    // "select f1,f2": every field, hidden ones included; "select" for no columns.
    QString GetSql() const;
    // "select a.f1,a.f2": the same with the main relation aliased a.
    QString GetSqlHadA() const;

    // Index of the first column with that field name (or caption), ignoring case; -1 for none.
    int IndexOfDbZdm(const QString& DbZdm) const;
    int IndexOfCxXsm(const QString& CxXsm) const;

    // Orders the columns by Xh. Columns with equal Xh end in the order of this particular
    // quicksort, which saved layouts rely on; it is not stable.
    void SetSortByXh();

    // A click on the title of FdName. Single sort: a new field sorts "asc", the current one
    // toggles. Multi sort: a field of SortFields toggles its direction; any other gives false.
    bool SetSort(const QString& FdName);

    // Writes the layout file (UTF-8, CR LF, replaced atomically). SortValues is first cut or
    // extended to the length of SortFields. Raises IniWriteError when the file cannot be written.
    void SaveToFile(const QString& FileName);

    // Lays a layout file over the set; a missing file changes nothing. Columns keep their
    // values where the file has none or holds no number; the rules for display and fill modes,
    // the locked count and the sort description are in the implementation.
    void SetFromFile(const QString& FileName);

    // Rebuilds the grid's columns: column 0 for the row numbers (width 51), then one column per
    // column whose fill mode is ltxTianXie or ltxBiTian, in order, with caption, capped width
    // and alignment.
    void FillStrGrdCol(TMyStringGrid2* StrGrd1);
    // The same for a plain table, whose horizontal header stands for row 0: column 0 is
    // captioned "序号" and 30 wide; no alignment is set.
    void FillStrGrdCol(QTableWidget* StrGrd1);
    // One list column per column, whatever its display mode: caption, capped width and the
    // header's alignment (the items' alignment is set by whoever adds them).
    void FillDbGrdCol(QTreeWidget* Lv);
    // Replaces the data grid's columns with one per column, in order: field, caption, capped
    // width, alignment, shown when the display mode is lxsXianShi or lxsBiXian, a check box
    // ("1"/"0") for logical columns; then freezes the locked columns.
    void FillDbgrdCol(grid::DataGrid* DbGrd);

    // The display formats of the data set's fields that are columns of the set: decimals
    // "0." followed by XSWS zeros, dates "yyyy-mm-dd", date and time "yyyy-mm-dd hh:nn:ss".
    // Other fields keep theirs.
    void FormatCds(ds::DataSet& aCds) const;

    // For every grid column whose row-0 caption is a caption of the set: Lk := its width,
    // Xh := its index. Columns the grid lacks keep their values.
    void SetColSortAndWidthFromStrGrd(const TMyStringGrid2* aStrGrd);
    void SetColSortAndWidthFromStrGrd(const QTableWidget* aStrGrd);
    // For every data grid column, in the order the user sees them now, whose field is a column
    // of the set: Lk := its width, Xh := its position. Columns the grid lacks keep their values.
    void SetColSortandWidthFromDbGrd(const grid::DataGrid* aDbGrd);

private:
    void quickSortByXh(int low, int high);
    void readColumnWidthsBack(int gridColCount, const std::function<QString(int)>& caption,
                              const std::function<int(int)>& width);
    QString firstField() const;

    int FSuoDinLieSu = 0;
};
