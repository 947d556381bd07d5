#pragma once
// TFrmJiBenZiLiaoXinXiBase, the modal entry form of one basic-data record (goods, trading
// partner, employee). It runs the whole entry: the mode the creator chose, the deferred read of
// the record, the title, the save-and-add option, the save as one statement call with its change
// notice, and the user's message for a refused save. A leaf brings its controls, its read, its
// check and its two statement texts.
//
// Creator protocol (lists and launcher): create the leaf with the creator as owner; set
// DanJuXianShiFangShi, CmdFormHwnd and, as needed, IDValue, CurentLbbh and CurentLbPath; set
// fIsShowModal; ChuShiZhi; exec(); free the form.

#include "client/core/BaseForm.h"
#include "client/core/DefaultColInfos.h"
#include "common/ColsQv.h"
#include "platform/base/Variant.h"
#include "platform/dataset/DataSet.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The modes of DanJuXianShiFangShi.
namespace XianShiFangShi {
inline constexpr uint8_t View = 1;
inline constexpr uint8_t Add = 2;
inline constexpr uint8_t CopyAdd = 3;
inline constexpr uint8_t Modify = 4;
}  // namespace XianShiFangShi

// The message for a save the server refused, chosen by case-insensitive parts of its text.
QString SaveRefusalText(const QString& ReStr);

class TFrmJiBenZiLiaoXinXiBase : public TFrmBase {
    Q_OBJECT
public:
    explicit TFrmJiBenZiLiaoXinXiBase(QWidget* owner = nullptr);
    ~TFrmJiBenZiLiaoXinXiBase() override;

    // --- set by the creator ---
    uint8_t DanJuXianShiFangShi = 0;  // XianShiFangShi: 1 view, 2 add, 3 copy-add, 4 modify
    QString IDValue;                  // the record shown, copied or modified; a save in modes 2 and 3 replaces it
    uint32_t CmdFormHwnd = 0;         // the creator's window: CtrlFormHandle of the change notice
    QString CurentLbbh;               // category key of a new record (may be empty)
    QString CurentLbPath;             // its path as shown: "(所有)\A\B"

    // --- set by the leaf's ChuShiZhi ---
    TCols_qv Lbzd;                         // the kind's columns, filled at show by LbzdSetPro
    TLbzdSetProcedure LbzdSetPro = nullptr;
    QString ZlTb;                          // the table written
    QString ZlSt;                          // the relation named in the change notice
    uint8_t ZlTjQx = 0;                    // add permission: the save in modes 2 and 3
    uint8_t ZlXgQx = 0;                    // modify permission: the save in mode 4
    uint8_t FlTjQx = 0;                    // category-add permission, handed to the category picker

    // Reads the record IDValue into the controls; false closes the form (the leaf has told the user).
    virtual bool FillCtrls() = 0;
    // Checks the input; false: no save.
    virtual bool BeforeSaveCheck() = 0;
    // The statements of the save; in modes 2 and 3 it also makes the new IDValue.
    virtual void SetSaveSql(Variant& ExeSql) = 0;
    // The select whose result the server puts into the change notice.
    virtual void SetCmdSql(Variant& OpenSql) = 0;
    // Sends the save with its notice; false, with the user told, when it was refused.
    virtual bool SaveToDb();
    virtual void SetSelfReadOnly();
    virtual void DelSelfText();

    // "保存": check, save, confirm; then either stays open for the next record or closes.
    void btn1Click();
    void btn2Click();
    // The deferred load, on the first tick after the form has been shown.
    void tmr1Timer();

    // The notice of a save in the current mode (the server fills NeiRon from OpenSql).
    TCommandInfo SaveCmd() const;
    // The permission a save in the current mode needs.
    uint8_t SaveNeedQx() const;

    QFrame* pnl1;              // title panel
    QLabel* lbl1;              // title: the caption with its mode
    QFrame* pnl2;              // bottom panel
    QPushButton* btn1;         // 保存
    QPushButton* btn2;         // 取消
    QCheckBox* chkAfterSaveAdd;
    QFrame* pnl3;              // the leaf's controls
    ds::DataSet ClientDataSet1;  // the record read
    QTimer tmr1;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Enter in `widget` of this form; true when the leaf has acted on it, otherwise the focus
    // moves on to the next control.
    virtual bool EnterPressed(QWidget* widget);

    bool IsAddMode() const;

    // --- what every leaf has: labelled edits, the category row and the read of one record ---

    // A labelled edit at (row, column) of `grid`: the label in `column`, the edit beside it
    // spanning `span` columns. MaxLength 0 sets no limit.
    QLineEdit* AddEdit(QGridLayout* grid, int row, int column, const QString& label, const char* name,
                       int maxLength, int span = 1);
    // The category row "类别": the read-only path EdtLbPath, the button btn3 ">>" that opens the
    // category picker on FlTb, and the hidden key edtLbbh.
    void AddLbControls(QGridLayout* grid, int row, int span);
    // The category a new record starts with (CurentLbPath, CurentLbbh).
    void ShowCurentLb();
    // ">>": the category picker on FlTb, with FlTjQx for its add buttons.
    void btn3Click();
    // Reads "select * from <procedure>('IDValue','(所有)')" into ClientDataSet1; false, with
    // the user told, unless exactly one row came back.
    bool ReadRecord(const QString& procedure);
    // The read of FillCtrls: ReadRecord(procedure), then `copy` puts the record into the
    // controls; a copy that fails shows the read error. False closes the form.
    bool FillFromRecord(const QString& procedure, const std::function<void()>& copy);
    // Puts text fields of the record read into their edits.
    void SetTexts(std::initializer_list<std::pair<QLineEdit*, const char*>> edits);
    // The check of BeforeSaveCheck: every text trimmed, then `required` must not be empty
    // (else `emptyText` is shown and the result is false); the focus then goes to `next`.
    bool TrimAndRequire(const QLineEdit* required, const QString& emptyText, QWidget* next);

    // One column of the saved record with its SQL value.
    struct TSaveValue {
        QString column;
        QString sql;
    };
    // The statement of SetSaveSql in the current mode. Modes 2 and 3 make the new IDValue:
    // insertHead + the quoted IDValue and the values, comma-separated, + ")". Mode 4:
    // "update " + ZlTb + " set   " + each "column = value", joined with ", ", + " where id = "
    // + the quoted IDValue. Any other mode is told and leaves ExeSql as it was.
    void SetRecordSaveSql(Variant& ExeSql, const QString& insertHead, const QList<TSaveValue>& values);
    // The select of SetCmdSql: the kind's columns of the saved row of ZlSt.
    QString SavedRowSql() const;

    // The category key as an SQL value: null when there is none.
    QString LbbhSql() const;
    // A quoted SQL literal of the edit's text.
    static QString TextSql(const QLineEdit* edit);
    // The text of a field of the record read.
    QString FieldText(const char* field);
    // The error box of a record that could not be copied into the controls.
    static void ShowReadError(const std::exception& e);

    QString FlTb;                 // the kind's category table
    QLineEdit* SaveOnEnterEdit = nullptr;  // Enter in it saves, in the modes that can save
    QLineEdit* EdtLbPath = nullptr;
    QPushButton* btn3 = nullptr;
    QLineEdit* edtLbbh = nullptr;

private:
    void watchEnterKeys();
};

// The class of an entry form: what the lists keep in XinXiFrmClass to make the right leaf.
using TFrmJiBenZiLiaoXinXiBaseClass = TFrmJiBenZiLiaoXinXiBase* (*)(QWidget* owner);

template <class T>
TFrmJiBenZiLiaoXinXiBase* NewJiBenZiLiaoXinXi(QWidget* owner)
{
    return new T(owner);
}
