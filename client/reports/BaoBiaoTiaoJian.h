#pragma once
// The condition controls of the reports' "查询条件" page and what they give a report:
//
//   - the period panel (pnl1): the preset box Cbb3 and the two date pickers;
//   - the name-or-category panels of the trading partner (pnlWangLaiDanWei) and of the handler
//     (pnlJinSouRen): a switch, a name with its relation and picker, or a category with its
//     picker and "含子分类";
//   - the goods panel (pnlSangPinZiLiao): a switch, the goods picker and the name and model
//     lines, each with its relation.
//
// Each panel owns its controls (object names as the reports use them), their enabling rules,
// their pickers, their checks, the SQL fragment its condition gives and the texts it leaves in
// the one-row condition record. A report places the panels it shows on its condition page
// (TFrmTonJiBase::AddQiZhiRiQi and the like) and uses them in its checks and conditions.
//
// Every text typed or picked goes into SQL as one quoted literal (QuotedStr).

#include "platform/dataset/Field.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// ---- the relation of a name condition ----

// The four relations of the relation boxes, in the order the boxes list them.
const QStringList& GuanXiItems();

// The comparison of `relation` ("等于", "包含", "不等于", "不包含") with `text`, for appending to
// a column name: "=" + QuotedStr(text), " like " + LikeContains(text), "<>" + …,
// " not like " + …. Any other relation shows "关系错误！" and gives nothing.
std::optional<QString> GuanXiPianDuan(const QString& relation, const QString& text);

// The same from a relation box and an edit (the reports' GetGuanXiTiaoJian).
std::optional<QString> GetGuanXiTiaoJian(const QComboBox* relation, const QLineEdit* edit);

// A date as the report queries write it: "yyyy-m-d" quoted.
QString RiQiSql(const QDate& date);

// A relation box (object name `name`): the four relations, "等于" chosen, hint "查询条件".
QComboBox* GuanXiBox(const QString& name, QWidget* parent);
// The narrow ">" button of a picker.
QPushButton* XuanZeButton(const QString& name, QWidget* parent);

// ---- the category picker ----

// A category as the category picker gives it: its path (ancestors joined with "\"), its code,
// and the quoted codes of it and its whole subtree, comma separated.
struct TXuanZeFenLei {
    QString Path;
    QString Code;
    QString CodeList;
};

// The category picker over the tree `FlTb` ("wldwfl", "ygfl", "spfl") with the category `selected`
// preselected: the category chosen; nothing when it was cancelled, or after its message when
// the root "(所有)" was chosen.
std::optional<TXuanZeFenLei> XuanZeFenLei(QWidget* owner, const QString& FlTb, const QString& selected);

// ---- the one-row condition record ----

// One field a report's condition record may hold, and the name a print template sees it by.
struct TTiaoJianZiDuan {
    QString Name;
    ds::FieldType Type = ds::FieldType::String;
    int Size = 0;  // text width; 0 for dates
    QString Alias;
};

// The fields of the plain reports' condition records: QiRi, ZhiRi, WangLaiDanWei,
// WangLaiDanWeiFenLei, JinSouRen, JinSouRenFenLei, PinMin, XinHao and Jzrq.
const QList<TTiaoJianZiDuan>& TonJiTiaoJianZiDuan();

// The entries of those named (case ignored), in the order given; a name that is none of them
// is left out.
QList<TTiaoJianZiDuan> TiaoJianZiDuanOf(const QStringList& names);

// The data set fields of a condition record.
QList<ds::Field> TiaoJianFields(const QList<TTiaoJianZiDuan>& fields);

// The text a condition record holds for a condition that is not set.
inline constexpr char16_t BuXian[] = u"不限";

// ---- the period panel ----

class TQiZhiRiQiPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int DefaultItem = 4;  // "前1月"

    explicit TQiZhiRiQiPanel(QWidget* parent = nullptr);

    // Sets both pickers from the preset box's item, seen from today; any other text leaves
    // them as they are.
    void Cbb3Change();
    // The same seen from `today`.
    void ApplyPreset(const QDate& today);

    QDate QiRi() const;
    QDate ZhiRi() const;

    QLabel* lbl9;
    QComboBox* Cbb3;
    QLabel* lbl1;
    QDateEdit* DtpQ;
    QLabel* lbl2;
    QDateEdit* DtpZ;
};

// ---- the partner and handler panels ----

// What tells the partner panel from the handler panel: object names, captions, the category
// tree, the picker, the view columns compared and the check messages.
struct TMinChenFenLeiPeiZhi {
    QString Panel;        // pnlWangLaiDanWei
    QString Switch;       // ChkWangLaiDanWei
    QString SwitchCaption;
    QString RBtnMin, MinCaption, CbbMinGx, EdtMin, BtnMin;
    QString RBtnFenLei, FenLeiCaption, CbbFenLeiGx, EdtFenLei, BtnFenLei, ChkHanZiLei;
    QString EdtLbbh, EdtFenLeiQuan;
    QString FlTb;         // category table of the category picker
    QString MinLie;       // view column of the name: "wldw"
    QString LbbhLie;      // view column of the category code: "WLDWLBBH"
    QString MinKong;      // check message: name mode with an empty name
    QString FenLeiKong;   // check message: category mode without a category
    // The name picker: the chosen record's name, nothing when none was chosen.
    std::optional<QString> (*XuanZeMin)(QWidget* owner) = nullptr;
};

// The trading-partner panel and the handler panel of the plain reports.
const TMinChenFenLeiPeiZhi& WangLaiDanWeiPeiZhi();
const TMinChenFenLeiPeiZhi& JinSouRenPeiZhi();

class TMinChenFenLeiPanel : public QFrame {
    Q_OBJECT
public:
    TMinChenFenLeiPanel(const TMinChenFenLeiPeiZhi& config, QWidget* parent = nullptr);

    const TMinChenFenLeiPeiZhi& PeiZhi() const { return m_config; }

    // The enabling rules: ticked, both radio buttons and the controls of the chosen one;
    // unticked, nothing but the switch.
    void SetCtrlState();
    // The pickers of the name and of the category.
    void BtnMinClick();
    void BtnFenLeiClick();
    // Sets the chosen category as the category picker does: path, code and the quoted codes of
    // the category and its subtree, comma separated.
    void SetFenLei(const QString& path, const QString& code, const QString& codeList);

    bool IsOn() const;          // the switch is ticked
    bool ByName() const;        // ticked with the name chosen
    bool ByCategory() const;    // ticked with the category chosen

    // The check of this panel: the first problem found is shown and gives false.
    bool Check() const;
    // The fragment this panel's condition appends to a report's condition text: empty while
    // the switch is off; nothing (after "关系错误！") when the relation is not one of the four.
    std::optional<QString> SqlTiaoJian() const;
    // The condition record's texts: the name or the category path, or "不限".
    QString MinText() const;
    QString FenLeiText() const;

    QCheckBox* Chk;             // ChkWangLaiDanWei / ChkJinSouRen
    QRadioButton* RBtnMin;      // RBtnDanWeiMin / RBtnYuanGonXinMin
    QComboBox* CbbMinGx;
    QLineEdit* EdtMin;
    QPushButton* BtnMin;
    QRadioButton* RBtnFenLei;
    QLineEdit* EdtFenLei;       // the chosen category's path, read-only
    QPushButton* BtnFenLei;
    QCheckBox* ChkHanZiLei;
    QComboBox* CbbFenLeiGx;     // stays disabled, never read
    QLineEdit* EdtLbbh;         // hidden: the chosen category's code
    QLineEdit* EdtFenLeiQuan;   // hidden: the quoted codes of the category and its subtree

private:
    TMinChenFenLeiPeiZhi m_config;
};

// ---- the goods panel ----

class TSangPinPanel : public QFrame {
    Q_OBJECT
public:
    explicit TSangPinPanel(QWidget* parent = nullptr);

    // Name, model and the picker follow the switch; each line's relation and edit follow its
    // own box and the switch.
    void SetSangPinZiLiaoCtrlState();
    // The goods picker: fills both the name and the model.
    void btnSangPinZiLiaoClick();

    bool ByName() const;   // switch and "商品名称" ticked
    bool ByModel() const;  // switch and "型号规格" ticked

    bool Check() const;
    // Name before model; empty while the switch is off; nothing after "关系错误！".
    std::optional<QString> SqlTiaoJian() const;
    QString PinMinText() const;
    QString XinHaoText() const;

    QCheckBox* ChkSangPinZiLiao;
    QPushButton* btnSangPinZiLiao;
    QCheckBox* ChkPinMin;
    QComboBox* CbbSangPinMinGx;
    QLineEdit* EdtSangPinMin;
    QCheckBox* ChkXinHao;
    QComboBox* CbbSangPinXinHaoGx;
    QLineEdit* EdtSangPinXinHao;
};
