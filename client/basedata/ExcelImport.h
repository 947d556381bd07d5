#pragma once
// TFrmExcelImport ("Excel导入"): adds rows to a basic-data table (goods, partners, employees)
// from one worksheet of an Excel 97-2003 workbook. The user picks the file and the sheet and maps
// every importable column of the list to a worksheet column; each worksheet row then becomes one
// insert through the remote statement call, under the list's add permission. A row is stored
// with what its cells say or not at all; the summary names the rows that were not stored and why.
//
// The opener (the basic-data list's "Excel导入") creates it with itself as owner, sets Lbzd,
// TbName, StName, CmdFormHwnd and ZlTjQx, shows it modally and frees it.

#include "client/basedata/ExcelWorkbook.h"
#include "client/core/ClientGlobals.h"
#include "common/ColsQv.h"
#include "common/QvClasses.h"

#include <QDateTime>
#include <QDialog>
#include <QFileDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TMyStringGrid2;

// One row of the mapping: which worksheet column fills which table column.
struct YinSe {
    QString TbFd;                // table column (the column's DbZdm)
    QString XlsFd;               // worksheet column name
    TSuJuLeiXin_qv Sjlx = sjlxWb;
    int XsWs = -1;               // decimals of a decimal column
};

// "insert into " + TbName + "(id,f1,f2) values (".
QString ImportInsertHead(const QString& TbName, const std::vector<YinSe>& YinSeArr);
// The key of record `row` (1-based) of a run started at `start`: the day as "yyyymmdd", then
// the time "hhnnsszzz" read as a number plus the row. Before ten o'clock the time loses its
// leading zero, so the key has 16 digits instead of 17.
QString ImportRowId(const QDateTime& start, int row);
// The SQL value of one cell for its mapping: integers, decimals (at XsWs decimals) and logicals
// (1 or 0) unquoted, texts trimmed and dates ("yyyy-m-d", "yyyy-m-d hh:nn:ss") quoted. An empty
// date cell gives null. Nothing when the cell does not read as the kind of its column: such a
// row is not stored, never with a value the sheet does not hold.
std::optional<QString> ImportValueSql(const YinSe& mapping, const xls::CellValue& cell);
// Why `cell` gave no value for `mapping`, naming the worksheet column: 进价“abc”不是数字.
QString ImportCellFailure(const YinSe& mapping, const xls::CellValue& cell);
// Why the server refused a row, in the clerk's words; the server's own text when none fits.
QString ImportRefusalReason(const QString& ReStr);

// A worksheet row that was not stored: its row number in the sheet (the titles are row 1) and
// why.
struct TImportFailure {
    int SheetRow = 0;
    QString Reason;
};
// How an import ended.
struct TImportOutcome {
    int Count = 0;      // records of the sheet
    int Done = 0;       // records tried before the end or the cancel
    bool Cancelled = false;
    std::vector<TImportFailure> Failures;
};
// The failed rows the summary names; the others are counted.
constexpr int ImportFailuresListed = 20;
// The summary shown at the end: the counts, then the first failed rows with their reasons and how
// many more there are.
QString ImportSummary(const TImportOutcome& outcome);

class TFrmExcelImport : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 437;
    static constexpr int ClientHeight = 403;

    explicit TFrmExcelImport(QWidget* owner = nullptr, TClientSession& session = ProgramSession);

    TCols_qv Lbzd;          // the list's column set; its columns with CanInport are offered
    QString TbName;         // table the rows go into
    QString StName;         // the name the notice announces
    uint32_t CmdFormHwnd = 0;
    uint8_t ZlTjQx = 0;     // add permission of the kind, needed by every insert
    std::vector<YinSe> YinSeArr;

    void btn1Click();  // 选择Excel文件
    // Opens `file` as the choice of a file in the open dialog does.
    void OpenExcelFile(const QString& file);
    void CbbTableChange();
    void btn2Click();  // 开始导入
    void SetYinSe();
    // The mapping is usable: a workbook is open and every row names a column of the sheet.
    bool JianCaYinSe();

    QLineEdit* EdtWenJianMin;
    QPushButton* btn1;
    QComboBox* CbbTable;
    TMyStringGrid2* StrGrd1;
    QComboBox* CbbExcelFields;  // hidden: the sheet's column names
    QPushButton* btn2;
    QLabel* pnl1;
    QProgressBar* pb1;
    QPushButton* btnCancel;  // 取消导入, shown while an import runs
    QFileDialog* DlgOpen1;

    // Rows sent in one statement call. A call that fails is sent again row by row, so that every
    // row keeps its own outcome; a cancel takes effect between calls.
    static constexpr int RowsPerCall = 50;

    // Asks a running import to stop before its next call.
    void CancelImport() { m_cancelRequested = true; }

    // While an import runs, closing the dialog cancels it instead.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void StrGrd1SelectCell(int ACol);
    // Imports the records of the open sheet; nothing when reading the workbook failed.
    std::optional<TImportOutcome> ImportRecords();
    // Sends `inserts` (of the sheet rows `sheetRows`) in one call; when it fails, each on its
    // own, recording the rows the server refuses.
    void SendRows(const QStringList& inserts, const std::vector<int>& sheetRows, TImportOutcome& outcome);
    bool SendInserts(const QStringList& inserts, QString& ReStr);

    TClientSession& m_session;
    TExcelWorkbook AdoCon1;  // the workbook connection with its query
    TCommandInfo m_cmd;      // the notice of every insert call
    bool m_importing = false;
    bool m_cancelRequested = false;
};
