#pragma once
// What the entry forms of the warehouse documents (other stock-out, other stock-in, stock
// count) and of the assembly document share beyond their goods grids: the header controls
// (number, business date, handler with its picker button, remark) and their filling from a
// loaded header row.

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QString;
class QToolButton;
class QWidget;
namespace ds {
class DataSet;
}

// The header controls, made in `parent` and laid out in TouLayout: row 0 holds the number, the
// date and the handler; AddRow puts the form's further rows beneath, the remark among them.
// The forms take it as a second base, so that the controls are theirs by name.
class TCangKuDanJuTou {
public:
    explicit TCangKuDanJuTou(QWidget* parent);

    QLineEdit* EdtDjbh;         // number; read-only once the form is shown (MaxLength 21)
    QDateEdit* DtpYeWuRiQi;     // business date
    QLineEdit* EdtJinSouRen;    // handler's name (MaxLength 20, handles Enter itself)
    QLineEdit* EdtJinSouRenID;  // handler's employee key, hidden
    QToolButton* btn5;          // ">>": employee picker
    QLabel* lbl14;              // "备        注"
    QLineEdit* EdtBeiZu;        // remark
    QGridLayout* TouLayout;

    // A label and its field across the width, below the rows there are.
    void AddRow(QLabel* label, QWidget* field);
    void SetJinSouRen(const QString& name, const QString& id);
    // Number, date, handler and remark from the current row of the header packet.
    void TianChong(ds::DataSet& header);
};
