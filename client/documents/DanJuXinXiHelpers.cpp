/*
 * Supports the entry forms from query to screen: builds a document's header select, fetches
 * several selects in one call, and puts the resulting rows into partner records and line grids. It
 * also makes the forms' edits and picker buttons, and reads and moves the grid's current cell. The
 * functions keep no state of their own; they work on the caller's data sets and widgets, plus the
 * globals Dm1, XtszInfo and AppInfo.
 */
#include "client/documents/DanJuXinXiHelpers.h"

#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/ErrorLog.h"
#include "common/MyStringGrid2.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr qint64 SettingsWriteFailedCode = 201103291620;

}  // namespace

QString FieldText(ds::DataSet& rows, const QString& field)
{
    // A column the result lacks reads as empty text, so callers need not know which columns a
    // select returned.
    return rows.fieldIndex(field) >= 0 ? rows.fieldByName(field).asString() : QString();
}

Currency AmountOf(const QString& text)
{
    // Text that does not parse, such as a half-typed number, counts as zero.
    return Currency::parse(text).value_or(Currency());
}

TWldwInfo WldwFromRow(ds::DataSet& row)
{
    TWldwInfo partner;
    partner.dwmc = FieldText(row, QStringLiteral("dwmc"));
    partner.id = FieldText(row, QStringLiteral("id"));
    partner.lxdz = FieldText(row, QStringLiteral("lxdz"));
    partner.lxdh = FieldText(row, QStringLiteral("lxdh"));
    partner.lxr = FieldText(row, QStringLiteral("lxr"));
    return partner;
}

QLineEdit* NewDanJuEdit(const char* name, QWidget* parent, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Zero or less keeps Qt's default length limit.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* NewAmountEdit(const char* name, QWidget* parent)
{
    QLineEdit* edit = NewDanJuEdit(name, parent);
    edit->setText(FormatDecimals(XtszInfo.JinEXiaoSu, QString(), Currency()));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QToolButton* NewPickerButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral(">>"));
    // Without focus, a click leaves the cursor in the edit and Tab skips the button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString DanJuHeaderSql(const TCols_qv& Zbzd, const QString& zStName, const QString& Lsh, const QString& Djbh)
{
    // The serial wins when both keys are given; the number is used only when the serial is empty.
    return Zbzd.GetSql() + QStringLiteral(" from ") + zStName
           + (Lsh.isEmpty() ? QStringLiteral(" where djbh = ") + QuotedStr(Djbh)
                            : QStringLiteral(" where lsh = ") + QuotedStr(Lsh));
}

QString DanJuDateSql(const QDate& date)
{
    // Month and day carry no leading zeros: 5 March 2024 gives 2024-3-5 inside the quotes.
    return QuotedStr(date.toString(QStringLiteral("yyyy-M-d")));
}

void FillGridLines(TMyStringGrid2* grid, const TCols_qv& cols, ds::DataSet& lines)
{
    // Row 0 holds the captions, so a grid with RowCount 5 takes at most four lines.
    int row = 1;
    for (lines.first(); !lines.eof() && row < grid->RowCount(); lines.next(), ++row) {
        for (int col = 1; col < grid->ColCount(); ++col) {
            // Matching by caption keeps values in the right column after the columns have been
            // reordered.
            const int c = cols.IndexOfCxXsm(grid->Cells(col, 0));
            if (c < 0)
                continue;
            const TColInfo_qv& info = cols.ColInfos[size_t(c)];
            if (lines.fieldIndex(info.DbZdm) < 0)
                continue;
            ds::FieldRef value = lines.fieldByName(info.DbZdm);
            grid->setCells(col, row,
                           info.Sjlx == sjlxXs ? FormatDecimals(info.XSWS, QString(), value.asCurrency()) : value.asString());
        }
    }
}

// While a cell is being edited, the visible editor's text takes precedence over the stored cell.
QString CurrentCellText(const TMyStringGrid2* grid)
{
    for (const QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            return edit->text();
        if (const auto* edit = w->findChild<QLineEdit*>())
            return edit->text();  // inside the editor with the ellipsis, or a pick list
    }
    return grid->Cells(grid->Col(), grid->Row());
}

void MoveToNextCell(TMyStringGrid2* grid)
{
    int col = grid->Col() + 1;
    int row = grid->Row();
    // With 4 columns, column 3 of row 2 leads to column 1 of row 3; the last cell of the last row
    // stays put.
    if (col >= grid->ColCount()) {
        if (row + 1 >= grid->RowCount())
            return;
        col = 1;
        ++row;
    }
    grid->setCurrentCell(col, row);
}

bool GetSjInto(const QStringList& selects, const std::vector<ds::DataSet*>& rows, uint8_t NeedQx)
{
    Variant statements = Variant::array(0);
    for (const QString& select : selects)
        statements.append(select);
    Variant data;
    // Results pair with data sets by index, so fewer results than data sets is a failure.
    if (!Dm1 || !Dm1->dmGetSj2(statements, data, NeedQx) || !data.isArray() || data.size() < qsizetype(rows.size()))
        return false;
    QString error;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A packet that fails to load ends the loop; data sets before it already hold their new
        // rows.
        if (!ds::loadXmlPacket(*rows[i], data.at(qsizetype(i)).toString(), &error))
            return false;
    }
    return true;
}

void WriteDanJuSetting(const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::exception& e) {
        // A failed settings write is logged and not passed on, so the caller carries on.
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, SettingsWriteFailedCode);
    }
}
