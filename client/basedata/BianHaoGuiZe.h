#pragma once
// TFrmBianHaoBuiZe ("编号规则设置"): the numbering rule of one document kind, the row of table
// bhgz whose key is the kind's header view. The server makes every new document number from that
// row; this dialog reads and writes it and shows a sample number of today. The main menu opens it
// once per document kind with its title and key; saving needs right 5.

#include "client/core/ClientGlobals.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QTimer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TFormArgs;

class TFrmBianHaoBuiZe : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 417;
    static constexpr int ClientHeight = 196;
    static constexpr uint8_t SaveRight = 5;  // 编号规则设置

    // A rule as the dialog edits it: the prefix and how many digits the year, month, day and
    // serial number take.
    struct TBianHaoGuiZeInfo {
        QString MinCen;   // rule name; the dialog keeps it in RuleName
        QString QianZui;  // prefix
        int Nian = 4;     // 0, 2 or 4
        int Yue = 2;      // 0 or 2
        int Ri = 0;       // 0 or 2
        int Sun = 3;      // 1 to 6
    };

    explicit TFrmBianHaoBuiZe(QWidget* owner = nullptr, TClientSession& session = ProgramSession);
    // The form as the menu opens it: title and rule key from the arguments.
    static QDialog* Create(QWidget* owner, const TFormArgs& args);

    QString RuleName;  // the rule's key: the header view of the document kind

    // The rule a stored row gives (or the default without a row), before the lists are set: a
    // bhw that is not four characters long counts as "4203", and a character of it that is no
    // digit as 4, 2, 0 and 3 at its place.
    static TBianHaoGuiZeInfo LoadedRule(bool hasRow, const QString& qz, const QString& bhw);
    // Prefix, then the date part when the year has digits, then Sun - 1 zeros and "1".
    static QString Sample(const TBianHaoGuiZeInfo& Info, const QDate& day);
    // The delete of the old row and the insert of the new one.
    static QStringList SaveSql(const QString& RuleName, const TBianHaoGuiZeInfo& Info);

    // The rule in the controls. A year of 0 forces month and day to 0, a month other than 2
    // forces the day to 0, and the lists are set to the forced values.
    void SetBianHaoGuiZe(TBianHaoGuiZeInfo& Info);
    void SetSample();
    void BitBtn1Click();  // 保存
    void BitBtn2Click();  // 取消

    QLabel* lbl1;  // title, set by the opener
    QLineEdit* edtBhqz;
    QComboBox* cbbNws;
    QComboBox* cbbYws;
    QComboBox* cbbRws;
    QComboBox* cbbSxhws;
    QLineEdit* edtSl;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void Timer1Timer();
    // Loads the stored row; false when the query failed or its answer could not be read.
    bool LoadRule(TBianHaoGuiZeInfo& Info);
    void ShowRule(const TBianHaoGuiZeInfo& Info);

    TClientSession& m_session;
};
