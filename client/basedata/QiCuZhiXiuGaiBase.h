#pragma once
// TFrmQiCuZhiXiuGaiBase, the small modal form that edits the opening values of one basic-data
// row: the creator hands it the data set positioned on the row, and after "确定" reads the one
// update statement in ExeSql (HadSave). Sending it is the creator's task. Two leaves: the
// opening stock of a goods item and the opening receivable and payable of a partner.

#include "platform/base/Variant.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ds {
class DataSet;
}

class TFrmQiCuZhiXiuGaiBase : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQiCuZhiXiuGaiBase(QWidget* owner = nullptr);

    ds::DataSet* ZlCds = nullptr;  // in: positioned on the row to edit; field "id" required
    QString ZlID;                  // the row's id
    Variant ExeSql;                // out: the one-element statement array
    bool HadSave = false;          // out

    // Shows the row's values.
    virtual void FillCtrl() = 0;
    // Builds ExeSql from the input.
    virtual void SetSql() = 0;
    // Checks the input; false keeps the form open.
    virtual bool BeforeCheck() = 0;

    void btn1Click();  // 确定
    void btn2Click();  // 取消

    QFrame* pnl1;
    QLabel* lbl1;
    QFrame* pnl2;  // the leaf's controls
    QFrame* pnl3;
    QPushButton* btn1;
    QPushButton* btn2;

protected:
    void showEvent(QShowEvent* event) override;
    // A labelled edit in row `row` of the body.
    QLineEdit* AddEdit(int row, const QString& label, const char* name, const QString& text = QString());

private:
    void FormShow();
    bool m_shown = false;
};

// The class of an opening-value form, as the goods and partner lists keep it.
using TFrmQiCuZhiXiuGaiBaseClass = TFrmQiCuZhiXiuGaiBase* (*)(QWidget* owner);

template <class T>
TFrmQiCuZhiXiuGaiBase* NewQiCuZhiXiuGai(QWidget* owner)
{
    return new T(owner);
}

// The goods item's opening stock quantity (qcs).
class TFrmSangPinQiCuSuXiuGai : public TFrmQiCuZhiXiuGaiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinQiCuSuXiuGai(QWidget* owner = nullptr);
    void FillCtrl() override;
    void SetSql() override;
    bool BeforeCheck() override;

    QLineEdit* Edt1;       // spmc / xhgg
    QLineEdit* EdtQiCuSu;  // 期初库存数
};

// The partner's opening receivable (qcys) and payable (qcyf).
class TFrmWangLaiDanWeiQiCuXiuGai : public TFrmQiCuZhiXiuGaiBase {
    Q_OBJECT
public:
    explicit TFrmWangLaiDanWeiQiCuXiuGai(QWidget* owner = nullptr);
    void FillCtrl() override;
    void SetSql() override;
    bool BeforeCheck() override;

    QLineEdit* Edt1;           // dwmc
    QLineEdit* EdtQiCuYinSou;  // 期初应收款
    QLineEdit* EdtQiCuYinFu;   // 期初应付款
};
