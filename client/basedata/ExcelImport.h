#pragma once
// TFrmExcelImport ("Excel导入"): adds rows to a basic-data table (goods, partners, employees)
// from one worksheet of an Excel 97-2003 workbook. The user picks the file and the sheet and maps
// every importable column of the list to a worksheet column; each worksheet row then becomes one
// insert through the remote statement call, under the list's add permission. Rows the server
// refuses (a duplicate, a missing right) are counted, not shown.
//
// The opener (the basic-data list's "Excel导入") creates it with itself as owner, sets Lbzd,
// TbName, StName, CmdFormHwnd and ZlTjQx, shows it modally and frees it.

#include "client/basedata/ExcelWorkbook.h"
#include "client/core/ClientGlobals.h"
#include "common/ColsQv.h"

#include <QDateTime>
#include <QDialog>
#include <QFileDialog>

#include <cstdint>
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

// What a cell that cannot be read as its kind takes instead: the last value of that kind read
// in this run, from whichever column. Numbers and logicals start at 0, dates at the start.
struct TImportLastValues {
    explicit TImportLastValues(const QDateTime& start) : Rq(start), Rqsj(start) {}
    qint64 Zs = 0;
    Currency Xs;
    bool Lj = false;
    QDateTime Rq;
    QDateTime Rqsj;
};

// "insert into " + TbName + "(id,f1,f2) values (".
QString ImportInsertHead(const QString& TbName, const std::vector<YinSe>& YinSeArr);
// The key of record `row` (1-based) of a run started at `start`: the day as "yyyymmdd", then
// the time "hhnnsszzz" read as a number plus the row. Before ten o'clock the time loses its
// leading zero, so the key has 16 digits instead of 17.
QString ImportRowId(const QDateTime& start, int row);
// The SQL value of one cell for its mapping: integers, decimals (at XsWs decimals) and logicals
// (1 or 0) unquoted, texts trimmed and dates ("yyyy-m-d", "yyyy-m-d hh:nn:ss") quoted. An empty
// date cell gives null.
QString ImportValueSql(const YinSe& mapping, const xls::CellValue& cell, TImportLastValues& last);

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
    QFileDialog* DlgOpen1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void StrGrd1SelectCell(int ACol);
    // Imports every record of the open sheet; false when reading the workbook failed.
    bool ImportRecords(int& count, int& failures);

    TClientSession& m_session;
    TExcelWorkbook AdoCon1;  // the workbook connection with its query
};
