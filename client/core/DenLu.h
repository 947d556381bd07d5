#pragma once
// The login dialog: the operator picks a name from the account set's operators, types the
// password and logs in through the data module. CanLogin tells the creator whether that worked.

#include "platform/dataset/DataSet.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFrmDenLu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDenLu(QWidget* parent = nullptr);

    bool CanLogin = false;

    QComboBox* cbb1;  // operator names
    QLineEdit* edt2;  // password
    QLabel* lblHint;
    QPushButton* btn1;  // 确定
    QPushButton* btn2;  // 取消

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btn1Click();

    ds::DataSet m_names;
};
