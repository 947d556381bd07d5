#pragma once
// The account-set information dialog of a new account set: name, folder name and remark.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrmZangTaoXinXi : public QDialog {
    Q_OBJECT
public:
    explicit TFrmZangTaoXinXi(QWidget* parent = nullptr);

    QLineEdit* Edtztm;
    QLineEdit* EdtZtwjj;
    QLineEdit* EdtBeiZu;
    QPushButton* btn1;
    QPushButton* btn2;

    bool HadSave = false;  // "确定" accepted the entries

    // "确定": trims the entries, lower-cases the folder name and checks both; the dialog closes
    // only when they are good.
    void btn1Click();
};
