/*
 * Provides the shared actions of paged lists: choosing a page or page size, building a find
 * condition, running the sort and column dialogs, merging notice rows and saving a grid to a file.
 * The functions keep no state between calls; they work on the columns, controls and datasets
 * passed in, and the caller acts on the result. For a notice, LoadNoticeRow first unpacks the
 * record, then TakeAddedRow decides whether it replaces, extends or leaves the page, and
 * WriteNoticeRow copies the fields.
 */
#include "client/basedata/PagedList.h"

#include "client/basedata/ColInfoSet.h"
#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/basedata/PaiXuSeZhi.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QString FirstPageText = QStringLiteral("当前已是第一页!");
const QString LastPageText = QStringLiteral("当前已是最后一页!");

// The whole number typed into an input box, blanks around it allowed.
std::optional<int> integerOf(const QString& text)
{
    // toInt also clears ok for an empty text, a fraction or a number beyond int: " 12 " gives 12,
    // "1.5" gives nothing.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Shows the reason and yields the empty result in one expression, so callers can return it
// directly.
std::optional<int> refused(const QString& text)
{
    ShowInfoBox(text);
    return std::nullopt;
}

} // namespace

// Gives the page to go to, or nothing when there is no move to make. On page 3 of 5, Previous
// gives 2 and Next gives 4; on page 5, Next and Last are refused. Only Chosen leaves the switch
// and asks the user.
std::optional<int> PageMoveTarget(TPageMove move, int current, int pages)
{
    switch (move) {
    case TPageMove::Previous:
        return current <= 1 ? refused(FirstPageText) : std::optional<int>(current - 1);
    case TPageMove::First:
        return current <= 1 ? refused(FirstPageText) : std::optional<int>(1);
    case TPageMove::Next:
        return current >= pages ? refused(LastPageText) : std::optional<int>(current + 1);
    case TPageMove::Last:
        return current >= pages ? refused(LastPageText) : std::optional<int>(pages);
    case TPageMove::Chosen:
        break;
    }
    if (pages == 1)
        return refused(QStringLiteral("共计仅有一页!"));
    QString value;
    if (!InputTextBox(QStringLiteral("请输入欲跳转的页"), value))
        return std::nullopt;
    const std::optional<int> page = integerOf(value);
    // Both ends are valid: of 5 pages, 1 and 5 pass while 0 and 6 are refused. The current page is
    // accepted as well.
    if (!page || *page < 1 || *page > pages)
        return refused(QStringLiteral("输入的值应该为1到总页数之间!"));
    return page;
}

std::optional<int> AskRecordsInAPage(int current, const QString& advice)
{
    QString value = QString::number(current);
    if (!InputTextBox(QStringLiteral("请输入每页欲显示记录数。") + advice, value))
        return std::nullopt;
    const std::optional<int> size = integerOf(value);
    if (!size || *size <= 0)
        return refused(QStringLiteral("输入的值应该为大于0的整数!"));
    return size;
}

void ShowStatusText(QTextEdit* edit, int records, int rowsPerPage, int pages, int page, int rowsOnPage)
{
    const QString text = StatusText(records, rowsPerPage, pages, page, rowsOnPage);
    // The text must be set before the formatting, because the ranges below are character positions
    // in exactly this text.
    edit->setPlainText(text);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor cursor(edit->document());
    for (const TTextRange& range : NumberRanges(text, {records, rowsPerPage, pages, page, rowsOnPage})) {
        // The first call moves cursor and anchor together, the second only the cursor, which
        // selects the number. Merging then changes nothing but the weight.
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
}

void FillFindColumns(QComboBox* columns, const TCols_qv& cols)
{
    columns->clear();
    for (const TColInfo_qv& col : cols.ColInfos) {
        // Skipped columns make an item's index differ from its index in ColInfos, so
        // FindBarCondition looks the column up by its caption.
        if (col.XSFS != lxsBiYin)
            columns->addItem(col.CxXsm);
    }
}

void PrepareFindControls(TSuJuLeiXin_qv kind, QComboBox* operators, QLineEdit* value, QDateTimeEdit* date)
{
    const TFindOperators ops = FindOperatorsFor(kind);
    operators->clear();
    operators->addItems(ops.items);
    operators->setCurrentText(ops.selected);

    const bool isDate = kind == sjlxRq || kind == sjlxRqsj;
    // Each call sets visibility, enabled state and colour both ways, so a change of kind undoes
    // what the previous kind had set.
    value->setVisible(!isDate);
    date->setVisible(isDate);
    if (isDate)
        date->setDisplayFormat(kind == sjlxRq ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const bool logical = kind == sjlxLj;
    value->setEnabled(!logical);
    QPalette palette = value->palette();
    palette.setColor(QPalette::Base, logical ? QColor(Qt::lightGray) : QColor(Qt::white));
    value->setPalette(palette);
}

std::optional<QString> FindBarCondition(const TCols_qv& cols, const QComboBox* columns, const QComboBox* operators,
                                        QLineEdit* value, const QDateTimeEdit* date)
{
    const int index = cols.IndexOfCxXsm(columns->currentText());
    // An unknown caption, such as that of an empty box, ends without a message, unlike a value
    // that FindCondition rejects.
    if (index < 0)
        return std::nullopt;
    const TColInfo_qv& col = cols.ColInfos[size_t(index)];
    // For these two kinds the trimmed text is written back to the box; for other kinds blanks
    // remain part of the value.
    if (col.Sjlx == sjlxZs || col.Sjlx == sjlxXs)
        value->setText(value->text().trimmed());
    std::optional<QString> condition =
        FindCondition({col.DbZdm, col.Sjlx, operators->currentText(), value->text(), date->dateTime()});
    if (!condition)
        ShowInfoBox(QStringLiteral("请输入正确的“数字”"));
    return condition;
}

QString SortTypeCaption(const TCols_qv& cols)
{
    return cols.SortType == MuiltFieldSort ? QStringLiteral("多列排序") : QStringLiteral("单列排序");
}

bool RunSortDialog(QWidget* owner, TCols_qv& cols)
{
    TFrmPaiXuSeZhi dialog(owner);
    // The dialog works on the caller's columns through this pointer, so it must be set before
    // exec. HadSave, not the result of exec, tells whether to act.
    dialog.Lbzd = &cols;
    dialog.exec();
    return dialog.HadSave;
}

bool RunColumnDialog(QWidget* owner, TCols_qv& cols, grid::DataGrid* grid)
{
    // The grid's column state goes into cols before the dialog opens, and stays there even when
    // the dialog ends without saving.
    cols.SetColSortandWidthFromDbGrd(grid);
    TFrmColInfoSet dialog(owner);
    dialog.Lbzd = &cols;
    dialog.ShowType = Xs;
    dialog.exec();
    if (!dialog.HasSave)
        return false;
    cols.FillDbgrdCol(grid);
    MarkSortTitles(grid, cols);
    return true;
}

bool LoadNoticeRow(const TCommandInfo& Cmd, ds::DataSet& into, qint64 code)
{
    // This text is logged when a check below fails before the packet is parsed; loadXmlPacket
    // receives the pointer to report its own error.
    QString error = QStringLiteral("the notice carries no data packet");
    if (Cmd.NeiRon.isArray() && Cmd.NeiRon.size() > 0 && Cmd.NeiRon.at(0).type() == Variant::Type::String
        && ds::loadXmlPacket(into, Cmd.NeiRon.at(0).toString(), &error)) {
        // TakeAddedRow and WriteNoticeRow read the current record, so the dataset must stand on
        // the first one.
        into.first();
        return true;
    }
    WriteErrorLog(error, AppInfo.LogFile, code);
    return false;
}

TAddedRow TakeAddedRow(ds::DataSet& page, const ds::DataSet& from, const QString& keyField, const TCommandInfo& Cmd,
                       uint64_t countReadAfter, qint64 code)
{
    const int key = from.fieldIndex(keyField);
    // A key already on the page is replaced whatever its serial. locate also moves the page to
    // that record, which is the one WriteNoticeRow then edits.
    if (key >= 0 && page.fieldIndex(keyField) >= 0
        && page.locate(keyField, from.value(key), ds::LocateOption::CaseInsensitive))
        return WriteNoticeRow(page, from, TNoticeRowWrite::Replace, code) ? TAddedRow::Replaced : TAddedRow::Ignored;
    // With countReadAfter at 40, a new row of serial 40 is ignored and one of 41 is appended;
    // serial 0 skips this test.
    if (Cmd.QueuedSerial != 0 && Cmd.QueuedSerial <= countReadAfter)
        return TAddedRow::Ignored;
    // A failed write also counts as Ignored, so Appended means the row was really posted.
    return WriteNoticeRow(page, from, TNoticeRowWrite::Append, code) ? TAddedRow::Appended : TAddedRow::Ignored;
}

bool WriteNoticeRow(ds::DataSet& page, const ds::DataSet& from, TNoticeRowWrite how, qint64 code)
{
    try {
        if (how == TNoticeRowWrite::Append)
            page.append();
        else
            page.edit();
        for (int i = 0; i < page.fieldCount(); ++i) {
            // Fields are matched by name, so their order may differ. A page field the notice lacks
            // is not written.
            const int source = from.fieldIndex(page.field(i).name);
            if (source < 0)
                continue;
            // The inner try limits a failure to one field; an exception from post or edit gives up
            // the whole row.
            try {
                page.setValue(i, from.value(source));
            } catch (const std::exception&) {
                // a value that does not fit the page's field stays empty
            }
        }
        page.post();
        return true;
    } catch (const std::exception& e) {
        // Discards the half-written record and ends the edit before the error is logged.
        page.cancel();
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, code);
        return false;
    }
}

void SaveGridAsXls(QWidget* owner, const grid::DataGrid* grid, qint64 failCode)
{
    // The guard resets the working directory on every way out, including cancel and a refused
    // overwrite.
    const auto restoreDir = qScopeGuard([] { QDir::setCurrent(AppInfo.SetPath); });
    QFileDialog DlgSave1(owner);
    DlgSave1.setObjectName(QStringLiteral("DlgSave1"));
    DlgSave1.setAcceptMode(QFileDialog::AcceptSave);
    DlgSave1.setNameFilter(QStringLiteral("Excel文件(*.xls)"));
    // The dialog's own overwrite question would concern the name as typed; the final name is known
    // only after the extension is set below.
    DlgSave1.setOption(QFileDialog::DontConfirmOverwrite);
    DlgSave1.setOption(QFileDialog::DontUseNativeDialog);
    if (DlgSave1.exec() != QDialog::Accepted || DlgSave1.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(DlgSave1.selectedFiles().constFirst());
    // Only the last suffix is replaced: "sales.north.txt" becomes "sales.north.xls", and "sales"
    // becomes "sales.xls".
    const QString path = chosen.path() + QLatin1Char('/') + chosen.completeBaseName() + QStringLiteral(".xls");
    if (QFileInfo::exists(path) && AskYesNo(QStringLiteral("目标文件已存在，确认覆盖目标文件吗？")) != IDYES)
        return;
    try {
        grid->exportToXls(path);
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("导出Excel文件失败！"), QString::fromUtf8(e.what()), AppInfo.LogFile, failCode);
    }
}

QString PacketAt(const Variant& data, qsizetype i)
{
    // An index past the end or an element that is not a string gives an empty text, which callers
    // cannot tell from an empty packet.
    if (!data.isArray() || i >= data.size() || data.at(i).type() != Variant::Type::String)
        return {};
    return data.at(i).toString();
}
