#pragma once
// TFrmPaiXuSeZhi, the sort-order dialog: single-column sort (a title click sorts by that
// column) or multi-column sort (an ordered list of columns, each ascending or descending, whose
// directions title clicks toggle). It edits the caller's column set in place: SortType,
// SortFields and SortValues, never the single sort column that title clicks set.
//
//   TFrmPaiXuSeZhi dlg(caller);
//   dlg.Lbzd = &caller->Zbzd;
//   dlg.exec();
//   if (dlg.HadSave) caller->reload();

#include "client/core/BaseForm.h"
#include "common/ColsQv.h"

class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TFrmPaiXuSeZhi : public TFrmBase {
    Q_OBJECT
public:
    static constexpr int SingleHeight = 275;
    static constexpr int MultiHeight = 540;

    explicit TFrmPaiXuSeZhi(QWidget* owner = nullptr);

    TCols_qv* Lbzd = nullptr;  // in/out, not owned
    bool HadSave = false;      // out

    void FormShow() override;
    void RBtn1Click();
    void RBtn2Click();
    void btn1Click();  // save and close
    void btn2Click();  // cancel
    void btn3Click();  // add the column chosen in lst1
    void btn4Click();  // remove the current sort row
    void btn5Click();  // move it up
    void btn6Click();  // move it down

    // The sort rows as shown: caption and "升" or "降".
    int SortRowCount() const;
    QString SortRowCaption(int row) const;
    QString SortRowValue(int row) const;
    void setSortRowValue(int row, const QString& value);

private:
    void FillLst1();
    void FillValLst1();
    void SetState();
    void appendSortRow(const QString& caption, const QString& value);
    void swapSortRows(int a, int b);

    QRadioButton* RBtn1;
    QRadioButton* RBtn2;
    QFrame* pnl5;
    QListWidget* lst1;
    QTableWidget* ValLstEdt1;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QPushButton* btn4;
    QPushButton* btn5;
    QPushButton* btn6;
};
