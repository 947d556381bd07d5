#pragma once
// TFrmColInfoSet, the column-layout dialog: the user reorders a grid's columns, switches their
// alignment and whether each is shown (list grids) or filled (entry grids), and, for list
// grids, sets how many left columns stay locked. It changes the caller's column set in memory
// only; the caller rebuilds its grid when HasSave is true and stores the layout when it closes.
//
//   caller->Zbzd.SetColSortandWidthFromDbGrd(grid);
//   TFrmColInfoSet dlg(caller);
//   dlg.Lbzd = &caller->Zbzd;
//   dlg.ShowType = Xs;
//   dlg.exec();
//   if (dlg.HasSave) { caller->Zbzd.FillDbgrdCol(grid); MarkSortTitles(grid, caller->Zbzd); }

#include "common/ColsQv.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSpinBox;
class TMyStringGrid2;

// A trading partner as the document entry forms hand it to their check that adds a partner
// missing from the partner data.
struct TWldwInfo {
    QString dwmc;  // name
    QString id;    // key; filled by the check
    QString lxdz;  // address
    QString lxdh;  // telephone
    QString lxr;   // contact person
    bool iskh = false;    // customer
    bool iswlgs = false;  // logistics company
    bool isgys = false;   // supplier
};

// Which mode of the columns the dialog edits: fill mode (TXfs) or show mode (XSFS).
enum TSetType { Tx = 0, Xs = 1 };

class TFrmColInfoSet : public QDialog {
    Q_OBJECT
public:
    explicit TFrmColInfoSet(QWidget* owner = nullptr);

    TCols_qv* Lbzd = nullptr;  // in/out, not owned; changed in place on save
    TSetType ShowType = Xs;
    bool HasSave = false;      // out

    // Fills the grid from Lbzd; runs when the dialog is shown.
    void FormShow();
    void btn1Click();  // cycle the alignment of the current row
    void btn2Click();  // save into Lbzd and close
    void btn3Click();  // move the current row up
    void btn4Click();  // move the current row down
    void btn5Click();  // switch shown/hidden or filled/not filled
    void btn6Click();  // close without saving

protected:
    void showEvent(QShowEvent* event) override;

private:
    int dataRowCount() const;
    bool hasCurrentRow() const;
    void swapRows(int a, int b);

    TMyStringGrid2* StrGrd1;
    QLabel* PnlCaption;
    QLabel* lbl1;
    QSpinBox* se1;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QPushButton* btn4;
    QPushButton* btn5;
    QPushButton* btn6;
    bool m_shown = false;
};
