/*
 * Keeps a grid's column descriptions in one vector and carries them between layout files, select
 * lists, grids and display formats. The place in ColInfos is the order in use, while Xh is the
 * wanted order, which SetSortByXh puts into effect. SetFromFile sorts by itself, but the methods
 * that read a grid back only write Xh, so the vector keeps its order until the next sort. Files,
 * data sets and data grids are matched by field name, string grids and tables by caption.
 */
#include "common/ColsQv.h"

#include "common/IniFile.h"
#include "common/LocalTextFile.h"
#include "common/MyStringGrid2.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"

#include <QFileInfo>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace {

const QString SortSection = QStringLiteral("ColSortConfig");
const QString Asc = QStringLiteral("asc");
const QString Desc = QStringLiteral("desc");

bool isAsc(const QString& value)
{
    return value.compare(Asc, Qt::CaseInsensitive) == 0;
}

bool isSortDirection(const QString& value)
{
    return isAsc(value) || value.compare(Desc, Qt::CaseInsensitive) == 0;
}

// Everything that is not "asc" turns into "asc", so an empty direction becomes "asc" on the first
// click and "desc" on the second.
QString toggled(const QString& direction)
{
    return isAsc(direction) ? Desc : Asc;
}

// Keeps the drawing of a grid off while its columns are rebuilt, and restores it after, also
// when the rebuilding fails.
class UpdatesSuspended {
public:
    // The state is read before it is switched off. Inside another guard it is already false, and
    // putting false back keeps the drawing off until the outer guard ends.
    explicit UpdatesSuspended(QWidget* widget) : m_widget(widget), m_enabled(widget->updatesEnabled())
    {
        m_widget->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { m_widget->setUpdatesEnabled(m_enabled); }

private:
    QWidget* m_widget;
    bool m_enabled;
};

// Both FillStrGrdCol methods ask this, so the two kinds of entry grid leave out the same columns.
bool isFilledInEntryGrids(const TColInfo_qv& col)
{
    return col.TXfs == ltxTianXie || col.TXfs == ltxBiTian;
}

} // namespace

int TColInfo_qv::CapWidth()
{
    // A width of 600 becomes 450 here and stays so, while 80 is left alone. This change to the
    // column is why the fill loops take their columns by non-const reference.
    Lk = std::min(Lk, MaxWidth);
    return Lk;
}

QString TCols_qv::GetSql() const
{
    QStringList fields;
    for (const TColInfo_qv& col : ColInfos)
        fields << col.DbZdm;
    // With no columns the joined list is empty, and the trim removes the blank left after
    // "select".
    return (QStringLiteral("select ") + fields.join(',')).trimmed();
}

QString TCols_qv::GetSqlHadA() const
{
    QStringList fields;
    for (const TColInfo_qv& col : ColInfos)
        fields << QStringLiteral("a.") + col.DbZdm;
    return (QStringLiteral("select ") + fields.join(',')).trimmed();
}

int TCols_qv::IndexOfDbZdm(const QString& DbZdm) const
{
    for (int i = 0; i < ColCount(); ++i)
        if (ColInfos[i].DbZdm.compare(DbZdm, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TCols_qv::IndexOfCxXsm(const QString& CxXsm) const
{
    for (int i = 0; i < ColCount(); ++i)
        if (ColInfos[i].CxXsm.compare(CxXsm, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TCols_qv::SetSortByXh()
{
    // The sort reads its middle element at once, so it must not be started on an empty set.
    if (ColCount() > 1)
        quickSortByXh(0, ColCount() - 1);
}

// The classic quicksort on the middle element's value: the order it leaves equal keys in is
// part of what a saved layout means.
void TCols_qv::quickSortByXh(int low, int high)
{
    // For Xh 3,1,2 the pivot is 1: the first pass swaps the first two to give 1,3,2, and the call
    // on the right part, with pivot 3, gives 1,2,3.
    int i = low;
    int j = high;
    const int pivot = ColInfos[(low + high) / 2].Xh;
    do {
        // Both comparisons are strict, so a scan stops at a key equal to the pivot. That keeps the
        // indexes inside the range, and changing it would also change how ties fall.
        while (ColInfos[i].Xh < pivot)
            ++i;
        while (ColInfos[j].Xh > pivot)
            --j;
        if (i <= j) {
            // Equal keys are swapped as well: three columns A, B, C with the same Xh end as C, B,
            // A.
            std::swap(ColInfos[i], ColInfos[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (low < j)
        quickSortByXh(low, j);
    if (i < high)
        quickSortByXh(i, high);
}

bool TCols_qv::SetSort(const QString& FdName)
{
    switch (SortType) {
    case SingleFieldSort:
        // Case is ignored, so a click on "F1" while SortField is "f1" toggles the direction
        // instead of starting a new sort.
        if (FdName.compare(SortField, Qt::CaseInsensitive) != 0) {
            SortField = FdName;
            SortValue = Asc;
        } else {
            SortValue = toggled(SortValue);
        }
        return true;
    case MuiltFieldSort: {
        const auto found = std::find_if(SortFields.cbegin(), SortFields.cend(), [&](const QString& field) {
            return field.compare(FdName, Qt::CaseInsensitive) == 0;
        });
        if (found == SortFields.cend())
            return false;
        const qsizetype i = found - SortFields.cbegin();
        // The direction list may be shorter than the field list. The added elements are empty, and
        // toggled makes "asc" of the one that was clicked.
        if (SortValues.size() < SortFields.size())
            SortValues.resize(SortFields.size());
        SortValues[i] = toggled(SortValues[i]);
        return true;
    }
    }
    // Reached when SortType holds a byte other than the two named values, which SetFromFile can
    // bring in from a file.
    return false;
}

void TCols_qv::SaveToFile(const QString& FileName)
{
    QStringList lines;
    // One section per column, named after its field, which is how SetFromFile finds it again. The
    // order of the sections carries no meaning on loading; xh does.
    for (const TColInfo_qv& col : ColInfos) {
        lines << QLatin1Char('[') + col.DbZdm + QLatin1Char(']')
              << QStringLiteral("fLk=") + QString::number(col.Lk)
              << QStringLiteral("xh=") + QString::number(col.Xh)
              << QStringLiteral("fDqfs=") + QString::number(col.Dqfs)
              << QStringLiteral("fXianShiFangShi=") + QString::number(col.XSFS)
              << QStringLiteral("fTianXieFangShi=") + QString::number(col.TXfs);
    }
    // Done before writing, so that the file holds one direction for each field. This is why saving
    // can change the set.
    SortValues.resize(SortFields.size());
    // The last element gets a comma too: f1 and f2 are written as "f1,f2,".
    auto eachFollowedByComma = [](const QStringList& items) {
        QString text;
        for (const QString& item : items)
            text += item + QLatin1Char(',');
        return text;
    };
    lines << QLatin1Char('[') + SortSection + QLatin1Char(']')
          << QStringLiteral("LockedColCount=") + QString::number(FSuoDinLieSu)
          << QStringLiteral("LastSortField=") + SortField
          << QStringLiteral("LastSortValue=") + SortValue
          << QStringLiteral("LastSortType=") + QString::number(SortType)
          << QStringLiteral("SortFields=") + eachFollowedByComma(SortFields)
          << QStringLiteral("SortValues=") + eachFollowedByComma(SortValues);

    const QString lineBreak = QStringLiteral("\r\n");
    // The closing line break is added by hand, because join puts breaks only between lines.
    QString error;
    if (!WriteLocalTextFile(FileName, {lines.join(lineBreak) + lineBreak, QStringConverter::Utf8, false}, &error))
        throw IniWriteError(FileName, error);
}

// Depends on the current order of ColInfos, so SetFromFile calls it only after sorting. A set
// without columns gives an empty name.
QString TCols_qv::firstField() const
{
    return ColInfos.empty() ? QString() : ColInfos.front().DbZdm;
}

void TCols_qv::SetFromFile(const QString& FileName)
{
    // A folder of that name counts as missing too.
    if (!QFileInfo(FileName).isFile())
        return;
    const IniFile ini(FileName);

    // Each column from its own section; the column's values are the defaults.
    for (TColInfo_qv& col : ColInfos) {
        col.Lk = ini.readInteger(QStringLiteral("fLk"), col.DbZdm, col.Lk);
        col.Dqfs = TAlignment(uint8_t(ini.readInteger(QStringLiteral("fDqfs"), col.DbZdm, col.Dqfs)));
        // A column without a stored xh keeps its present one and may tie with another column; the
        // quicksort below then settles their order.
        col.Xh = ini.readInteger(QStringLiteral("xh"), col.DbZdm, col.Xh);
        // Only the user's choices (modes 0 and 1) come from the file; a stored byte above 1
        // is taken as the hidden, resp. the filled, choice.
        if (col.XSFS <= lxsYinCang) {
            // The number is cut to one byte before the test, so 256 reads as 0 and means shown,
            // while 3 becomes hidden. Columns preset to modes 2 or 3 never get here and keep their
            // mode.
            const uint8_t shown = uint8_t(ini.readInteger(QStringLiteral("fXianShiFangShi"), col.DbZdm, col.XSFS));
            col.XSFS = shown > 1 ? lxsYinCang : TLieXianShiFangShi(shown);
        }
        if (col.TXfs <= ltxBuTian) {
            const uint8_t filled = uint8_t(ini.readInteger(QStringLiteral("fTianXieFangShi"), col.DbZdm, col.TXfs));
            col.TXfs = filled > 1 ? ltxTianXie : TLieTianXieFangShi(filled);
        }
    }
    // Must come before the sort description is read, because firstField, its fallback, is the
    // first column of the user's order.
    SetSortByXh();

    // The default is 0 and not the present count, so a file without the entry unlocks the columns.
    FSuoDinLieSu = ini.readInteger(QStringLiteral("LockedColCount"), SortSection, 0);
    // Locking all columns is allowed. A count out of range is dropped, not capped: 5 locked
    // columns in a set of 4 give 0.
    if (FSuoDinLieSu < 0 || FSuoDinLieSu > ColCount())
        FSuoDinLieSu = 0;

    SortFields = ini.readStrArr(QStringLiteral("SortFields"), SortSection, SortFields);
    SortValues = ini.readStrArr(QStringLiteral("SortValues"), SortSection, SortValues);
    SortField = ini.readString(QStringLiteral("LastSortField"), SortSection, firstField()).trimmed();
    SortValue = ini.readString(QStringLiteral("LastSortValue"), SortSection, Desc).trimmed();
    SortType = TSortType(uint8_t(ini.readInteger(QStringLiteral("LastSortType"), SortSection, SingleFieldSort)));

    // Whatever the file says, the sort description names columns of the set and directions.
    if (IndexOfDbZdm(SortField) < 0)
        SortField = firstField();
    if (!isSortDirection(SortValue))
        SortValue = Desc;

    // Unknown fields and exact repeats fall out: with columns f1 and f2, a stored f2,x,f2 leaves
    // f2. If nothing is left, the first column stands in.
    TStrArr_qv kept;
    for (const QString& field : std::as_const(SortFields))
        if (IndexOfDbZdm(field) >= 0 && !kept.contains(field, Qt::CaseSensitive))
            kept << field;
    if (kept.isEmpty() && !ColInfos.empty())
        kept << firstField();
    SortFields = kept;

    // Directions stay paired with fields by position, as stored.
    SortValues.resize(SortFields.size());
    // Places added by the resize are empty and so become "desc" here, like any other text that is
    // not a direction.
    for (QString& value : SortValues)
        if (!isSortDirection(value))
            value = Desc;
}

void TCols_qv::FillStrGrdCol(TMyStringGrid2* StrGrd1)
{
    const UpdatesSuspended suspended(StrGrd1);
    StrGrd1->setColCount(2);
    StrGrd1->setColWidths(0, 51);
    // Counts grid columns, not places in ColInfos. Skipped columns make the two differ, so the
    // grid is later read back by caption and not by index.
    int next = 1;
    for (TColInfo_qv& col : ColInfos) {
        if (!isFilledInEntryGrids(col))
            continue;
        // The grid starts with two columns, so the first filled column fits at 1 and the next one
        // makes it grow to three.
        if (next >= StrGrd1->ColCount())
            StrGrd1->setColCount(next + 1);
        StrGrd1->setCells(next, 0, col.CxXsm);
        StrGrd1->setColWidths(next, col.CapWidth());
        StrGrd1->setColAligns(next, col.Dqfs);
        ++next;
    }
    if (next == 1)
        StrGrd1->setCells(1, 0, QString()); // no column to fill: the second column stays empty
}

void TCols_qv::FillStrGrdCol(QTableWidget* StrGrd1)
{
    const UpdatesSuspended suspended(StrGrd1);
    grid::AllowNarrowSections(StrGrd1->horizontalHeader());
    StrGrd1->setColumnCount(2);
    // The table takes ownership of its header items and deletes the one it replaces, so nothing
    // has to be freed here.
    StrGrd1->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("序号")));
    StrGrd1->setColumnWidth(0, 30);
    int next = 1;
    for (TColInfo_qv& col : ColInfos) {
        if (!isFilledInEntryGrids(col))
            continue;
        if (next >= StrGrd1->columnCount())
            StrGrd1->setColumnCount(next + 1);
        StrGrd1->setHorizontalHeaderItem(next, new QTableWidgetItem(col.CxXsm));
        StrGrd1->setColumnWidth(next, col.CapWidth());
        ++next;
    }
    // Clears a caption left from an earlier fill, which would otherwise stay over the unused
    // column.
    if (next == 1)
        StrGrd1->setHorizontalHeaderItem(1, new QTableWidgetItem());
}

void TCols_qv::FillDbGrdCol(QTreeWidget* Lv)
{
    grid::AllowNarrowSections(Lv->header());
    // Qt ignores a column count that does not change. Going through zero drops the old sections,
    // so that earlier widths and moved positions do not carry over.
    Lv->setColumnCount(0);
    Lv->setColumnCount(ColCount());
    QTreeWidgetItem* header = Lv->headerItem();
    for (int i = 0; i < ColCount(); ++i) {
        TColInfo_qv& col = ColInfos[i];
        header->setText(i, col.CxXsm);
        header->setTextAlignment(i, CellAlignment(col.Dqfs));
        Lv->setColumnWidth(i, col.CapWidth());
    }
}

void TCols_qv::FillDbgrdCol(grid::DataGrid* DbGrd)
{
    // Hidden columns are handed over too, with visible set to false, so the grid's list has the
    // same order and length as ColInfos.
    QList<grid::GridColumn> columns;
    for (TColInfo_qv& col : ColInfos) {
        grid::GridColumn column;
        column.field = col.DbZdm;
        column.caption = col.CxXsm;
        column.width = col.CapWidth();
        column.visible = col.XSFS == lxsXianShi || col.XSFS == lxsBiXian;
        column.alignment = CellAlignment(col.Dqfs);
        column.checkBox = col.Sjlx == sjlxLj;
        columns.append(column);
    }
    DbGrd->setColumns(columns);
    DbGrd->setFrozenColumnCount(FSuoDinLieSu);
}

void TCols_qv::FormatCds(ds::DataSet& aCds) const
{
    QStringList names;  // copied first: setting a format changes the field list
    for (const ds::Field& field : aCds.fields())
        names.append(field.name);
    for (const QString& name : names) {
        // A field that is no column of the set is passed over, and so, in the switch below, is a
        // type without a format of its own.
        const int index = IndexOfDbZdm(name);
        if (index < 0)
            continue;
        const TColInfo_qv& col = ColInfos[index];
        switch (col.Sjlx) {
        case sjlxXs:
            // Two decimals give "0.00".
            aCds.setDisplayFormat(name, QStringLiteral("0.") + RepeatStr(QStringLiteral("0"), col.XSWS));
            break;
        case sjlxRq:
            aCds.setDisplayFormat(name, QStringLiteral("yyyy-mm-dd"));
            break;
        case sjlxRqsj:
            aCds.setDisplayFormat(name, QStringLiteral("yyyy-mm-dd hh:nn:ss"));
            break;
        default:
            break;
        }
    }
}

// Shared by both string grid overloads, which differ only in how a caption and a width are
// fetched. Only Lk and Xh change here; the vector is not reordered.
void TCols_qv::readColumnWidthsBack(int gridColCount, const std::function<QString(int)>& caption,
                                    const std::function<int(int)>& width)
{
    for (int i = 0; i < gridColCount; ++i) {
        // The row number column normally has no match and is skipped but still counted, so the
        // first data column gets Xh 1. Only the order of the Xh values matters to the sort, not
        // that they start at 0.
        const int index = IndexOfCxXsm(caption(i));
        if (index < 0)
            continue;
        ColInfos[index].Lk = width(i);
        ColInfos[index].Xh = i;
    }
}

void TCols_qv::SetColSortAndWidthFromStrGrd(const TMyStringGrid2* aStrGrd)
{
    // Captions are read from row 0, where FillStrGrdCol puts them.
    readColumnWidthsBack(
        aStrGrd->ColCount(), [aStrGrd](int i) { return aStrGrd->Cells(i, 0); },
        [aStrGrd](int i) { return aStrGrd->ColWidths(i); });
}

void TCols_qv::SetColSortAndWidthFromStrGrd(const QTableWidget* aStrGrd)
{
    readColumnWidthsBack(
        aStrGrd->columnCount(),
        [aStrGrd](int i) {
            // Qt returns null for a header that was never set; it then counts as an empty caption.
            const QTableWidgetItem* item = aStrGrd->horizontalHeaderItem(i);
            return item ? item->text() : QString();
        },
        [aStrGrd](int i) { return aStrGrd->columnWidth(i); });
}

void TCols_qv::SetColSortandWidthFromDbGrd(const grid::DataGrid* aDbGrd)
{
    // Taken in visual order, so that columns the user has dragged elsewhere get their new
    // positions.
    const QList<grid::GridColumn> columns = aDbGrd->columnsInVisualOrder();
    for (int i = 0; i < columns.size(); ++i) {
        const int index = IndexOfDbZdm(columns[i].field);
        if (index < 0)
            continue;
        ColInfos[index].Lk = columns[i].width;
        // Positions of unmatched fields are left as gaps: for f1, x, f2 with x unknown, f1 gets 0
        // and f2 gets 2, which still sorts correctly.
        ColInfos[index].Xh = i;
    }
}
