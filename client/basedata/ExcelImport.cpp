/*
 * Imports the rows of an Excel worksheet into a database table through a dialog. Opening a file
 * fills the sheet list, choosing a sheet fills the Excel fields, and the grid pairs those with
 * table columns. The pairs become YinSeArr, whose order both the column list and the values of an
 * insert follow. ImportRecords builds the inserts, sends them in batches through Dm1 and gathers
 * failures in a TImportOutcome, which ImportSummary words for the user. Events are processed
 * during the run, so m_importing and m_cancelRequested hold the state that a click meanwhile has
 * to respect.
 */
#include "client/basedata/ExcelImport.h"

#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/MyStringGrid2.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Passed to ShowErrorBox to tell the failing steps apart: opening the file, reading the field
// names, reading the rows.
constexpr int64_t OpenFailedCode = 201202061010;
constexpr int64_t FieldsFailedCode = 201202061115;
constexpr int64_t DataFailedCode = 201202061414;

constexpr int TableFieldCol = 1;  // 软件字段
constexpr int ExcelFieldCol = 2;  // Excel字段

// Month and day are not padded: 5 March 2024 gives 2024-3-5.
QString dateSql(const QDate& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// The dialog's inputs disabled and the progress shown, for as long as the import runs; only the
// cancel button takes input.
class TImportProgress {
public:
    TImportProgress(TFrmExcelImport& dialog, int count) : m_dialog(dialog), m_count(count)
    {
        m_dialog.pb1->setRange(0, count);
        Step(0);
        m_dialog.pnl1->show();
        m_dialog.pb1->show();
        m_dialog.btnCancel->show();
        for (QWidget* input : inputs())
            input->setEnabled(false);
    }
    // Runs on every way out of ImportRecords, including the early return after a read error, so
    // the dialog cannot stay disabled.
    ~TImportProgress()
    {
        m_dialog.pnl1->hide();
        m_dialog.pb1->hide();
        m_dialog.btnCancel->hide();
        for (QWidget* input : inputs())
            input->setEnabled(true);
    }
    TImportProgress(const TImportProgress&) = delete;
    TImportProgress& operator=(const TImportProgress&) = delete;

    // Processing events here is what lets the bar repaint and a click on cancel arrive while the
    // import loop holds the thread.
    void Step(int done)
    {
        m_dialog.pnl1->setText(QStringLiteral("正在导入记录，共需要导入：%1条记录。已完成：%2条。").arg(m_count).arg(done));
        m_dialog.pb1->setValue(done);
        // The cancel button is the one input that is enabled.
        QCoreApplication::processEvents();
    }

private:
    // Used for both disabling and enabling, so the two sets cannot drift apart.
    std::vector<QWidget*> inputs() const
    {
        return {m_dialog.btn1, m_dialog.btn2, m_dialog.CbbTable, m_dialog.StrGrd1};
    }

    TFrmExcelImport& m_dialog;
    int m_count;
};

QString cellShown(const xls::CellValue& cell)
{
    return CellAsText(cell).trimmed();
}

}  // namespace

// ---- the statements ----

QString ImportInsertHead(const QString& TbName, const std::vector<YinSe>& YinSeArr)
{
    // Leaves the statement open after "values (". For table T with fields a and b it gives "insert
    // into T(id,a,b) values (", to which ImportRecords adds the id, one value per mapping in the
    // same order, and the closing bracket.
    QString sql = QStringLiteral("insert into ") + TbName + QStringLiteral("(id,");
    for (const YinSe& mapping : YinSeArr)
        sql += mapping.TbFd + QLatin1Char(',');
    // Removes the comma after the last field, or the one after id when there are no mappings.
    sql.chop(1);
    return sql + QStringLiteral(") values (");
}

// Joins the start date to the start time read as a number plus the row. A start at 09:05:07.123 on
// 5 March 2024 with row 1 gives 90507123 + 1, hence 2024030590507124; the hour's leading zero is
// lost in the number. All rows must share one `start`, as the row offset alone keeps their ids
// apart.
QString ImportRowId(const QDateTime& start, int row)
{
    const qint64 time = start.time().toString(QStringLiteral("hhmmsszzz")).toLongLong();
    return start.date().toString(QStringLiteral("yyyyMMdd")) + QString::number(time + row);
}

// Turns a cell into the SQL text for its column type. An empty optional means the cell does not
// fit the type and the row must be refused; the text "null" is a valid result and not a failure.
std::optional<QString> ImportValueSql(const YinSe& mapping, const xls::CellValue& cell)
{
    switch (mapping.Sjlx) {
    case sjlxZs:
        if (const std::optional<qint64> value = CellAsInteger(cell))
            return QString::number(*value);
        return std::nullopt;
    case sjlxXs:
        // A negative XsWs means no number of decimals is set, and SqlNumber then uses its own
        // default.
        if (const std::optional<Currency> value = CellAsCurrency(cell))
            return mapping.XsWs >= 0 ? SqlNumber(*value, mapping.XsWs) : SqlNumber(*value);
        return std::nullopt;
    case sjlxLj:
        if (const std::optional<bool> value = CellAsBoolean(cell))
            return *value ? QStringLiteral("1") : QStringLiteral("0");
        return std::nullopt;
    case sjlxRq:
    case sjlxRqsj: {
        const std::optional<TCellDateTime> value = CellAsDateTime(cell);
        if (!value)
            return std::nullopt;
        // A date left empty in the sheet is no date; never the day 0 of the calendar.
        if (value->Empty)
            return QStringLiteral("null");
        // The time is added for sjlxRqsj only, with the space coming from the format: 5 March 2024
        // at 14:07:09 becomes 2024-3-5 14:07:09 before quoting.
        QString text = dateSql(value->Value.date());
        if (mapping.Sjlx == sjlxRqsj)
            text += value->Value.time().toString(QStringLiteral(" hh:mm:ss"));
        return QuotedStr(text);
    }
    // Text leaves the switch for the return below it, as would a type that no case names. It is
    // trimmed and cannot fail to convert.
    case sjlxWb:
        break;
    }
    return QuotedStr(CellAsText(cell).trimmed());
}

// Words the refusal of one cell. Whole and decimal numbers share the default kind, so "abc" under
// the heading 单价 gives 单价“abc”不是数字.
QString ImportCellFailure(const YinSe& mapping, const xls::CellValue& cell)
{
    QString kind = QStringLiteral("数字");
    if (mapping.Sjlx == sjlxRq || mapping.Sjlx == sjlxRqsj)
        kind = QStringLiteral("日期");
    else if (mapping.Sjlx == sjlxLj)
        kind = QStringLiteral("真或假");
    return mapping.XlsFd + QStringLiteral("“") + cellShown(cell) + QStringLiteral("”不是") + kind;
}

// Translates the server's text by the first phrase found in it. The order matters: the two
// specific phrases for length and range are tested before the general one that covers both, so a
// text holding a specific and the general phrase gets the more exact reason. An unknown text is
// passed on unchanged.
QString ImportRefusalReason(const QString& ReStr)
{
    const auto has = [&](const char* text) { return ReStr.contains(QLatin1String(text), Qt::CaseInsensitive); };
    if (has("PRIMARY or UNIQUE KEY"))
        return QStringLiteral("名称重复，已有同名的资料");
    if (has("string right truncation"))
        return QStringLiteral("内容过长");
    if (has("numeric value is out of range"))
        return QStringLiteral("数字超出范围");
    if (has("numeric overflow, or string truncation"))
        return QStringLiteral("内容过长或数字超出范围");
    if (has("FOREIGN KEY"))
        return QStringLiteral("所属分类不存在");
    return ReStr;
}

// Done counts the records dealt with, failed ones included, so the imported number is Done minus
// failures. Cancelled at 40 of 100 with 3 failures, it reports 37 imported, 3 failed and 60 not
// imported.
QString ImportSummary(const TImportOutcome& outcome)
{
    const int failed = int(outcome.Failures.size());
    QString text;
    if (outcome.Cancelled) {
        text = QStringLiteral("导入已取消。Excel文件共有：%1 条数据，已导入：%2 条，导入失败：%3 条，未导入：%4 条。")
                   .arg(outcome.Count)
                   .arg(outcome.Done - failed)
                   .arg(failed)
                   .arg(outcome.Count - outcome.Done);
    } else {
        text = QStringLiteral("Excel文件共有：%1 条数据，其中导入失败：%2 条。").arg(outcome.Count).arg(failed);
    }
    // Caps the list so that a sheet full of bad rows still gives a message of limited length; the
    // rest are only counted.
    for (int i = 0; i < failed && i < ImportFailuresListed; ++i) {
        const TImportFailure& f = outcome.Failures[size_t(i)];
        text += QStringLiteral("\n第%1行：").arg(f.SheetRow) + f.Reason;
    }
    if (failed > ImportFailuresListed)
        text += QStringLiteral("\n……另有 %1 条失败的记录未列出。").arg(failed - ImportFailuresListed);
    return text;
}

// ---- the dialog ----

TFrmExcelImport::TFrmExcelImport(QWidget* owner, TClientSession& session)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_session(session)
{
    setObjectName(QStringLiteral("FrmExcelImport"));
    setWindowTitle(QStringLiteral("Excel导入"));
    setFixedSize(ClientWidth, ClientHeight);

    EdtWenJianMin = new QLineEdit(this);
    EdtWenJianMin->setObjectName(QStringLiteral("EdtWenJianMin"));
    EdtWenJianMin->setReadOnly(true);
    btn1 = new QPushButton(QStringLiteral("选择Excel文件"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(EdtWenJianMin, 1);
    fileRow->addWidget(btn1);

    auto* sheetLabel = new QLabel(QStringLiteral("当前工作表"), this);
    CbbTable = new QComboBox(this);
    CbbTable->setObjectName(QStringLiteral("CbbTable"));
    sheetLabel->setBuddy(CbbTable);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(sheetLabel);
    sheetRow->addWidget(CbbTable, 1);

    auto* group = new QGroupBox(QStringLiteral("字段映射关系"), this);
    group->setObjectName(QStringLiteral("grp1"));
    StrGrd1 = new TMyStringGrid2(group);
    StrGrd1->setObjectName(QStringLiteral("StrGrd1"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(StrGrd1);

    // Never shown: it only stores the field names of the current sheet, for the grid's pick list
    // and for the check in JianCaYinSe.
    CbbExcelFields = new QComboBox(this);
    CbbExcelFields->setObjectName(QStringLiteral("CbbExcelFields"));
    CbbExcelFields->hide();

    pnl1 = new QLabel(QStringLiteral("正在导入记录"), this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFrameShape(QFrame::StyledPanel);
    pnl1->setAlignment(Qt::AlignCenter);
    pnl1->hide();
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->hide();

    btn2 = new QPushButton(QStringLiteral("开始导入"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    btnCancel = new QPushButton(QStringLiteral("取消导入"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->hide();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnCancel);
    buttonRow->addWidget(btn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(sheetRow);
    layout->addWidget(group, 1);
    layout->addWidget(pnl1);
    layout->addWidget(pb1);
    layout->addLayout(buttonRow);

    DlgOpen1 = new QFileDialog(this, QStringLiteral("请选择相应的Excel文件"));
    DlgOpen1->setObjectName(QStringLiteral("DlgOpen1"));
    DlgOpen1->setNameFilter(QStringLiteral("Excel(*.xls)"));
    DlgOpen1->setFileMode(QFileDialog::ExistingFile);
    DlgOpen1->setAcceptMode(QFileDialog::AcceptOpen);

    StrGrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrd1->setOnGetEditStyle([](int ACol, int, TMyStringGrid2::TEditStyle& EditStyle) {
        if (ACol == ExcelFieldCol)
            EditStyle = TMyStringGrid2::esPickList;
    });
    // Reads the names when the grid asks for them, so the list follows the sheet chosen last.
    StrGrd1->setOnGetPickListitems([this](int, int, QStringList& Items) {
        for (int i = 0; i < CbbExcelFields->count(); ++i)
            Items << CbbExcelFields->itemText(i);
    });
    // Editing is switched on and off for the whole grid, so it has to be set anew whenever the
    // current cell moves.
    connect(StrGrd1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { StrGrd1SelectCell(StrGrd1->Col()); });
    connect(btn1, &QPushButton::clicked, this, &TFrmExcelImport::btn1Click);
    connect(CbbTable, &QComboBox::currentIndexChanged, this, &TFrmExcelImport::CbbTableChange);
    connect(btn2, &QPushButton::clicked, this, &TFrmExcelImport::btn2Click);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmExcelImport::CancelImport);
}

// Esc and the window's close button both end up here, since QDialog turns them into reject().
void TFrmExcelImport::reject()
{
    // Closing while rows are sent stops the import between calls; the dialog stays for its summary.
    if (m_importing)
        CancelImport();
    else
        QDialog::reject();
}

void TFrmExcelImport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // must not set the grid up again.
    if (!event->spontaneous())
        FormShow();
}

// Gives each column marked CanInport one grid row, so Lbzd has to be filled before the dialog is
// shown. The columns are counted first because the rows must exist before their cells are set.
void TFrmExcelImport::FormShow()
{
    int importable = 0;
    for (const TColInfo_qv& col : Lbzd.ColInfos)
        importable += col.CanInport ? 1 : 0;
    StrGrd1->setColCount(3);
    StrGrd1->setRowCount(1 + importable);
    StrGrd1->setXuHaoLieBiaoTi(QStringLiteral("序号"));
    StrGrd1->setCells(TableFieldCol, 0, QStringLiteral("软件字段"));
    StrGrd1->setCells(ExcelFieldCol, 0, QStringLiteral("Excel字段"));
    StrGrd1->setColWidths(0, 50);
    StrGrd1->setColWidths(TableFieldCol, 150);
    StrGrd1->setColWidths(ExcelFieldCol, 150);
    int row = 1;
    for (const TColInfo_qv& col : Lbzd.ColInfos) {
        if (col.CanInport)
            StrGrd1->setCells(TableFieldCol, row++, col.CxXsm);
    }
}

// Only the Excel field may be edited; the table's field names are fixed, as SetYinSe looks the
// columns up by them.
void TFrmExcelImport::StrGrd1SelectCell(int ACol)
{
    StrGrd1->setEditTriggers(ACol == ExcelFieldCol
                                 ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                       | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                 : QAbstractItemView::NoEditTriggers);
}

void TFrmExcelImport::btn1Click()
{
    if (DlgOpen1->exec() != QDialog::Accepted || DlgOpen1->selectedFiles().isEmpty())
        return;
    OpenExcelFile(DlgOpen1->selectedFiles().constFirst());
}

// Replaces the current file and its sheet list. Every way out ends in CbbTableChange, so the field
// names shown do not outlast the file they came from.
void TFrmExcelImport::OpenExcelFile(const QString& file)
{
    EdtWenJianMin->setText(file);
    {
        // Blocks the combo's change signal, which would run CbbTableChange while the old file is
        // still the open one.
        const QSignalBlocker quiet(CbbTable);
        CbbTable->clear();
    }
    try {
        AdoCon1.Open(file);
    } catch (const xls::Error& e) {
        ShowErrorBox(QStringLiteral("打开Excel文件时失败，请检查文件是否存在，或者是否是加密文件！"), e.message(),
                     m_session.AppInfo.LogFile, OpenFailedCode);
        // The sheet list is empty at this point, so this call clears the Excel fields in the grid.
        CbbTableChange();
        return;
    }
    const QStringList sheets = AdoCon1.SheetNames();
    if (sheets.isEmpty()) {
        ShowInfoBox(QStringLiteral("该文件没有工作表或者文件不合规范，请使用Excel打开后重新编辑！"));
        CbbTableChange();
        return;
    }
    {
        // Filling an empty combo already changes its index; blocking the signal leaves the single
        // call below to load the fields.
        const QSignalBlocker quiet(CbbTable);
        CbbTable->addItems(sheets);
        CbbTable->setCurrentIndex(0);
    }
    CbbTableChange();
}

// Loads the field names of the chosen sheet and pairs them with the table's fields purely by
// position, as a first proposal the user can change.
void TFrmExcelImport::CbbTableChange()
{
    CbbExcelFields->clear();
    if (!AdoCon1.Connected() || CbbTable->count() == 0) {
        for (int row = 1; row < StrGrd1->RowCount(); ++row)
            StrGrd1->setCells(ExcelFieldCol, row, QString());
        return;
    }
    // Shown in the error message only; the sheet itself is read through OpenTable.
    const QString sql = QStringLiteral("select top 1 * from [") + CbbTable->currentText() + QLatin1Char(']');
    try {
        AdoCon1.OpenTable(CbbTable->currentText());
    } catch (const xls::Error& e) {
        ShowErrorBox(QStringLiteral("在取得Excel表字段时失败！"), e.message() + QLatin1Char('\n') + sql,
                     m_session.AppInfo.LogFile, FieldsFailedCode);
        return;
    }
    const QStringList names = AdoCon1.FieldNames();
    CbbExcelFields->addItems(names);
    // Stops at the shorter side: with 3 names and 5 fields only rows 1 to 3 are set, and surplus
    // names are left to the pick list.
    for (int k = 0; k < names.size() && k + 1 < StrGrd1->RowCount(); ++k)
        StrGrd1->setCells(ExcelFieldCol, k + 1, names[k]);
}

void TFrmExcelImport::SetYinSe()
{
    // A choice still in the cell's editor counts too.
    if (QWidget* editor = StrGrd1->indexWidget(StrGrd1->currentIndex()))
        emit StrGrd1->itemDelegate()->commitData(editor);
    YinSeArr.clear();
    // Entry i of YinSeArr belongs to grid row i + 1; the message in JianCaYinSe counts on that.
    for (int row = 1; row < StrGrd1->RowCount(); ++row) {
        YinSe mapping;
        const int col = Lbzd.IndexOfCxXsm(StrGrd1->Cells(TableFieldCol, row));
        if (col >= 0) {
            const TColInfo_qv& info = Lbzd.ColInfos[size_t(col)];
            mapping.TbFd = info.DbZdm;
            mapping.Sjlx = info.Sjlx;
            mapping.XsWs = info.XSWS;
        }
        mapping.XlsFd = StrGrd1->Cells(ExcelFieldCol, row);
        YinSeArr.push_back(mapping);
    }
}

// Fills YinSeArr as well as checking it, so ImportRecords may run only after this has returned
// true. Every row needs a field of the sheet, and one unmatched name stops the whole import.
bool TFrmExcelImport::JianCaYinSe()
{
    if (!AdoCon1.Connected()) {
        ShowInfoBox(QStringLiteral("请打开一个Excel文件！"));
        return false;
    }
    SetYinSe();
    for (size_t i = 0; i < YinSeArr.size(); ++i) {
        // MatchFixedString compares the whole name without regard to case.
        if (CbbExcelFields->findText(YinSeArr[i].XlsFd, Qt::MatchFixedString) < 0) {
            ShowInfoBox(QStringLiteral("第%1个映射字段在Excel文件中不存在！").arg(i + 1));
            return false;
        }
    }
    return true;
}

void TFrmExcelImport::btn2Click()
{
    // The running import processes events, so a second start could reach this method before the
    // first has returned.
    if (m_importing)
        return;
    if (!AdoCon1.Connected()) {
        ShowInfoBox(QStringLiteral("请选择一个文件！"));
        return;
    }
    if (!JianCaYinSe())
        return;
    // No outcome means that ImportRecords has already shown an error, and a summary would have no
    // figures to give.
    if (const std::optional<TImportOutcome> outcome = ImportRecords())
        ShowInfoBox(ImportSummary(*outcome));
}

// Reads the sheet record by record, turns each into an insert or a failure, and sends the inserts
// in groups. Returns nothing when the sheet cannot be read. Rows refused by a cell or by the
// server do not stop the run; they are collected in the outcome.
std::optional<TImportOutcome> TFrmExcelImport::ImportRecords()
{
    const QString sql = QStringLiteral("select * from [") + CbbTable->currentText() + QLatin1Char(']');
    // Column positions parallel to YinSeArr, looked up once so that the loop need not search by
    // name for each cell.
    std::vector<int> fields;
    try {
        AdoCon1.OpenTable(CbbTable->currentText());
        for (const YinSe& mapping : YinSeArr) {
            fields.push_back(AdoCon1.FieldIndex(mapping.XlsFd));
            if (fields.back() < 0)
                throw xls::Error(QStringLiteral("The worksheet has no column \"%1\"").arg(mapping.XlsFd));
        }
    } catch (const xls::Error& e) {
        ShowErrorBox(QStringLiteral("在取得Excel表数据时失败！"), e.message() + QLatin1Char('\n') + sql,
                     m_session.AppInfo.LogFile, DataFailedCode);
        return std::nullopt;
    }

    const QString head = ImportInsertHead(TbName, YinSeArr);
    // Taken once for the whole run, as ImportRowId needs the same start for all rows.
    const QDateTime start = QDateTime::currentDateTime();
    // Kept in a member because SendInserts attaches it to each call it makes, so every batch
    // carries the same notice.
    m_cmd = TCommandInfo();
    m_cmd.MessageID = CmdId::ExcelImported;
    m_cmd.Par1 = Variant::fromString(StName);
    m_cmd.CtrlFormHandle = CmdFormHwnd;
    TImportOutcome outcome;
    outcome.Count = AdoCon1.RecordCount();

    m_importing = true;
    m_cancelRequested = false;
    // Declared before `progress` and therefore destroyed after it: the inputs are restored first,
    // and only then does the import count as finished.
    const auto done = qScopeGuard([this] { m_importing = false; });
    TImportProgress progress(*this, outcome.Count);
    QStringList inserts;
    // Holds the sheet row of the insert at the same index; both lists must be filled and cleared
    // together, or failures would name the wrong row.
    std::vector<int> sheetRows;
    // Sends what has been collected and records that everything before `record` is dealt with.
    // With nothing collected it only moves the progress on.
    const auto send = [&](int record) {
        SendRows(inserts, sheetRows, outcome);
        inserts.clear();
        sheetRows.clear();
        outcome.Done = record;
        progress.Step(record);
    };
    for (int record = 0; record < outcome.Count; ++record) {
        // Record 0 is thus row 2, the number the user sees in Excel.
        const int sheetRow = record + 2;  // the titles are the first row
        QString insert = head + QuotedStr(ImportRowId(start, record + 1));
        std::optional<QString> failure;
        try {
            // Stops at the first cell that does not fit, so a row has one reason at most and its
            // half-built insert is dropped.
            for (size_t i = 0; i < YinSeArr.size() && !failure; ++i) {
                const xls::CellValue cell = AdoCon1.Value(record, fields[i]);
                if (const std::optional<QString> value = ImportValueSql(YinSeArr[i], cell))
                    insert += QLatin1Char(',') + *value;
                else
                    failure = ImportCellFailure(YinSeArr[i], cell);
            }
        } catch (const xls::Error& e) {
            // The rows sent before this one stay.
            send(record);
            ShowErrorBox(QStringLiteral("在取得Excel表数据时失败！"), e.message() + QLatin1Char('\n') + sql,
                         m_session.AppInfo.LogFile, DataFailedCode);
            return std::nullopt;
        }
        if (failure) {
            outcome.Failures.push_back({sheetRow, *failure});
        } else {
            inserts << insert + QLatin1Char(')');
            sheetRows.push_back(sheetRow);
        }
        // The batch size counts inserts and not records, so refused rows do not fill a batch. The
        // second condition sends the remainder after the last record, even when that record itself
        // was refused.
        if (inserts.size() == RowsPerCall || record + 1 == outcome.Count)
            send(record + 1);
        // A cancel that arrives with the last record changes nothing, because no rows are left to
        // skip; the run then counts as complete. Otherwise the collected rows are still sent, so
        // that Done matches what the server has received.
        if (m_cancelRequested && record + 1 < outcome.Count) {
            send(record + 1);
            outcome.Cancelled = true;
            break;
        }
    }
    // Failures in the order of the sheet, whether the cells or the server refused them.
    std::stable_sort(outcome.Failures.begin(), outcome.Failures.end(),
                     [](const TImportFailure& a, const TImportFailure& b) { return a.SheetRow < b.SheetRow; });
    return outcome;
}

// Sends a batch in one call and falls back to single calls when it is refused. Of three rows with
// a bad second one, the joint call fails, then rows one and three go in and row two is listed.
// This relies on a refused call leaving none of its rows behind, or the repeat would insert them
// twice.
void TFrmExcelImport::SendRows(const QStringList& inserts, const std::vector<int>& sheetRows, TImportOutcome& outcome)
{
    if (inserts.isEmpty())
        return;
    QString ReStr;
    if (SendInserts(inserts, ReStr))
        return;
    // One of them was refused, and with it the whole call: each row again on its own.
    if (inserts.size() == 1) {
        outcome.Failures.push_back({sheetRows.front(), ImportRefusalReason(ReStr)});
        return;
    }
    for (qsizetype i = 0; i < inserts.size(); ++i) {
        if (!SendInserts({inserts[i]}, ReStr))
            outcome.Failures.push_back({sheetRows[size_t(i)], ImportRefusalReason(ReStr)});
    }
}

// Makes one server call for the given inserts, returning false with the reason in ReStr when it
// fails.
bool TFrmExcelImport::SendInserts(const QStringList& inserts, QString& ReStr)
{
    // SendRows reuses one ReStr for several calls, so the text of an earlier refusal must not
    // linger.
    ReStr.clear();
    Variant statements = Variant::array(inserts.size());
    for (qsizetype i = 0; i < inserts.size(); ++i)
        statements[i] = Variant::fromString(inserts[i]);
    if (!Dm1) {
        // Contains none of the phrases ImportRefusalReason looks for, so it reaches the summary as
        // it stands.
        ReStr = QStringLiteral("没有连接到服务器！");
        return false;
    }
    // The empty second array asks for no rows back, unlike AddFenLei, which passes a select there.
    return Dm1->dmExcSql(statements, Variant::array(0), ReStr, m_cmd, ZlTjQx);
}
