#pragma once
// What the entry forms of the warehouse documents (other stock-out, other stock-in, stock
// count) and of the assembly document share beyond their goods grids: the header controls
// (number, business date, handler with its picker, remark), the statements that load a
// document and the select of the save notice, the date as their statements write it, and the
// settings write that logs a failure instead of stopping the close.

#include "common/ColsQv.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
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
    // Blanks taken out of the number, then "单据编号不能为空！" or "经手人不能为空！"; false after
    // the message.
    bool JianCaBianHaoJinSouRen();
    // Number, date, handler and remark from the current row of the header packet.
    void TianChong(ds::DataSet& header);
    // The employee list as a picker: the chosen "ygxm" and "ID" into the handler boxes. True
    // when one was chosen.
    bool XuanZeJinSouRen(QWidget* owner);
};

// The two selects that load a warehouse document: the header by fLSH (or by fDjbh when fLSH is
// empty) and its lines.
QStringList CangKuDuRuSql(const TCols_qv& Zbzd, const QString& zStName, const TCols_qv& Cbzd,
                          const QString& cStName, const QString& fLSH, const QString& fDjbh);

// Loads a warehouse document by those two selects: false after the data module's message when
// the call failed, or after "此记录在数据库中不存在！" unless the header is exactly one row.
bool CangKuDuRu(const QStringList& selects, ds::DataSet& header, ds::DataSet& lines);

// The select of the save notice: the header columns of the document `lsh` (quoted here).
QString CangKuCmdSql(const TCols_qv& Zbzd, const QString& zStName, const QString& lsh);

// The business date as the warehouse statements write it: "yyyy-m-d", quoted.
QString CangKuRiQiSql(const QDate& date);

// Runs a settings write; a refused write is logged, the form closes all the same.
void CangKuXieSeZhi(const std::function<void()>& write);
