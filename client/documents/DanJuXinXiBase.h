#pragma once
// TFrmDanJuXinXiBase, the entry form of one business document, from which the twelve kinds
// derive. It runs everything that is the same for every kind: the four modes, the provisional
// number, the buttons "保存", "保存/审核" and "保存/审核/打印", the save through the two
// placeholder-driven write calls with their change notice, the approval, printing through the
// template chooser and the kind's print form, the checks that add a missing handler, partner or
// goods item on the fly, the goods and partner hints, the keys, and the per-kind settings
// (keep adding, dialog or tab at the next start, the line grid's layout). It also holds what
// the kinds' headers share: the number, handler and partner checks, the handler and partner
// pickers with Enter in their edits, the one read that loads a document, the notice select
// and the line grid's column setup.
//
// A leaf fills its configuration in ChuShiZhi (as a rule SetDanJuKind plus fDjBhEdt) and brings
// the operations that read, check and write its controls: FillCtrls, BeforeSaveCheck,
// SetSaveSql and the two hint slots; ChuShiUi, SetSelfReadOnly and DelSelfText when it has
// more to prepare, lock or empty (overrides call the base first).
//
// Creator protocol (lists, launcher, pickers, reports): OpenDanJuXinXi below, or by hand:
// create the leaf with an owner; set DanJuXianShiFangShi, fLSH (or fDjbh) for modes 1, 3 and 4,
// CmdFormHwnd and fIsShowModal; ChuShiZhi; show it modally or as a child of the workspace.

#include "client/basedata/ColInfoSet.h"
#include "client/core/BaseForm.h"
#include "client/core/DefaultColInfos.h"
#include "client/documents/DanJuKinds.h"
#include "common/ColsQv.h"
#include "platform/base/Variant.h"
#include "platform/dataset/DataSet.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFraShiShiTiShiBase;
class TFrmDanJuXinXiBase;
class TFrmSangPinShiShiTiShi;
class TFrmWangLaiDanWeiShiShiTiShi;
class TMyStringGrid2;

// The display modes of DanJuXianShiFangShi.
namespace DanJuXianShi {
inline constexpr uint8_t View = 1;     // load, everything read-only; printing stays
inline constexpr uint8_t Add = 2;      // empty document with a provisional number
inline constexpr uint8_t CopyAdd = 3;  // load fLSH (or fDjbh), then save it as a new document
inline constexpr uint8_t Modify = 4;   // load; saving replaces it
}  // namespace DanJuXianShi

// The hint messages an entry form posts to itself; they are not change notices.
inline constexpr int wmGoodsHint = 1144;
inline constexpr int wmPartnerHint = 1145;

// The placeholders of an add save: the server puts the new serial and number in their place.
inline const QString PlaceholderLsh = QStringLiteral("||L|S|H||");
inline const QString PlaceholderDjbh = QStringLiteral("||D|J|B|H||");

// Controls whose tag is this value handle Enter themselves (grids, look-up edits).
inline constexpr int OwnEnterTag = 50;
void SetTag(QWidget* control, int tag);
int Tag(const QWidget* control);

// The message for a document save the server refused, from its lower-cased text.
QString DanJuSaveRefusalText(const QString& ReStr);

// The largest of the goods ids that are numbers (digits only, at most 18 of them), read as
// numbers: ids are texts, and their text maximum ("9" over "27") is no free id. Null when no id
// is a number.
extern const QString MaxNumericSpIdSql;

// The id of a goods item added on the fly: the largest numeric goods id plus one when it reads as
// a 64-bit integer (written without leading zeros), otherwise the 17-digit time stamp.
QString NextSpId(const QString& MaxId);

// The class of an entry form: its class name in the form registry (the kinds table's
// EntryClass). New makes one through the registry; nullptr when the class has not registered.
class TDanJuXinClass {
public:
    TDanJuXinClass() = default;
    explicit TDanJuXinClass(QString className) : ClassName(std::move(className)) {}
    bool IsNull() const { return ClassName.isEmpty(); }
    TFrmDanJuXinXiBase* New(QWidget* owner) const;
    QString ClassName;
};

class TFrmDanJuXinXiBase : public TFrmBase {
    Q_OBJECT
public:
    explicit TFrmDanJuXinXiBase(QWidget* owner = nullptr);
    ~TFrmDanJuXinXiBase() override;

    // --- set by the creator ---
    uint8_t DanJuXianShiFangShi = 0;  // DanJuXianShi
    QString fLSH;                     // serial of the document; after an add save the new one
    QString fDjbh;                    // number; loads the document when fLSH is empty
    uint32_t CmdFormHwnd = 0;         // creator's window: CtrlFormHandle of every notice made here

    // --- set by the leaf's ChuShiZhi ---
    QLineEdit* fDjBhEdt = nullptr;    // shows the number; read-only once the form is up
    TLbzdSetProcedure ZbzdSetPro = nullptr;
    TLbzdSetProcedure CbzdSetPro = nullptr;
    QString zTbName, zStName;         // header table and view (the kind's key)
    QString cTbName, cStName;         // detail table and view; empty without lines
    QString DanJuMuBanName;           // template kind
    QString WldwSsTsSName, SpSsTsSname;  // layout names of the two hints
    uint8_t DjShQx = 0, DjDyQx = 0, DjTjQx = 0, DjXgQx = 0;  // approve, print, add, modify
    QString DanJuDaYinClass;          // print class name

    // Takes every configuration field above but fDjBhEdt, and sName, from the kind's row.
    void SetDanJuKind(TDanJuKind kind);

    // --- made here ---
    TCols_qv Zbzd;  // header columns: select list of the header view
    TCols_qv Cbzd;  // line columns: select list of the detail view and the grid's columns
    TFrmWangLaiDanWeiShiShiTiShi* WldwSsTs;
    TFrmSangPinShiShiTiShi* SpSsTs;

    // --- the leaf's operations ---
    // Loads fLSH (or fDjbh) into the controls; false closes the form (the leaf has told why).
    virtual bool FillCtrls() = 0;
    // Trims, checks and resolves the input; false keeps the form open.
    virtual bool BeforeSaveCheck() = 0;
    // The statements of the save: add modes with the placeholders "||D|J|B|H||" (number) and
    // "||L|S|H||" (serial), modify with fLSH.
    virtual Variant SetSaveSql() = 0;
    // The selects whose results become the content of the save notice: here the header columns
    // of the document, fLSH when modifying, the serial placeholder when adding.
    virtual Variant SetCmdSql();
    // Gives the hints their layout names; overrides call it first, then prepare their controls.
    virtual bool ChuShiUi();
    // Every input read-only; overrides also lock their grids.
    virtual void SetSelfReadOnly();
    // Every text empty; overrides also empty their grids and restore defaults.
    virtual void DelSelfText();
    // Whether a hint is wanted now, with the text to search and the frame's left, top and width
    // in the form's coordinates.
    virtual bool GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) = 0;
    virtual bool GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) = 0;
    // Enter (or a double click) chose the current row of `frame`'s Cds1; the frame is hidden
    // afterwards. The base takes nothing.
    virtual void ShiShiTiShiSelected(TFraShiShiTiShiBase* frame);

    // --- operations other forms and the leaves call ---
    // Sends the save; true after "保存成功！" (in add modes fLSH then holds the new serial).
    virtual bool SaveToDb();
    // Approves fLSH; false with the server's text in ErStr (a missing right leaves it as it was).
    bool DanJuSenHe(QString& ErStr);
    // Prints fLSH through the template chooser; true once previewed or printed.
    bool DanJuDaYin(const QString& ErrStr = {});
    // The handler named in EdtJinSouRen as an employee id in EdtJinSouRenId, added when the
    // user agrees.
    bool JianCaJinSouRen(QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenId);
    // Wldw.dwmc as a partner id in Wldw.id, added when the user agrees; LeiXin names it in the
    // messages ("往来单位", "承运单位").
    bool JianCaWangLaiDanWei(TWldwInfo& Wldw, const QString& LeiXin);
    // Every filled goods row of Grid, unknown goods added when the user agrees; SpIds gets the
    // goods id of each filled row in row order.
    bool JianCaSangPin(TMyStringGrid2* Grid, TStrArr_qv& SpIds);
    // --- what the kinds' headers share ---
    bool IsViewMode() const;
    // The number (fDjBhEdt) without its blanks; "单据编号不能为空！" when nothing is left.
    bool JianCaBianHao();
    // "经手人不能为空！" for an empty handler, else the handler check.
    bool JianCaJinSouRenBuKong(QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenId);
    // "往来单位不能为空！" for an empty partner, else the partner check of Wldw, with the name and
    // key of the two edits, as a customer; the key found or made then stands in the key edit.
    bool JianCaWangLaiDanWeiBuKong(QLineEdit* EdtWangLaiDanWei, QLineEdit* EdtWangLaiDanWeiId, TWldwInfo Wldw = {});
    // The employee list as a picker: the chosen "ygxm" and "ID" into the two edits. Nothing in
    // view mode; true when one was chosen.
    bool XuanZeJinSouRen(QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenId);
    // The partner list as a picker: the chosen partner into Wldw. Nothing in view mode; true when
    // one was chosen.
    bool XuanZeWangLaiDanWei(TWldwInfo& Wldw);
    // Enter in a handler edit: an empty one opens the picker (`pick`), a filled one moves on.
    void JinSouRenEnter(QLineEdit* EdtJinSouRen, const std::function<void()>& pick);
    // Enter in a partner edit: an empty one opens the picker (`pick`); in a filled one a shown
    // partner hint hands its current partner to `take` (without one: its name into the edit),
    // and the focus moves on. The partner hint is hidden either way.
    void WangLaiDanWeiEnter(QLineEdit* EdtWangLaiDanWei, const std::function<void()>& pick,
                            const std::function<void(const TWldwInfo&)>& take = {});
    // Loads the document fLSH (or fDjbh when fLSH is empty) in one read: its header row into
    // `header` and, when `lines` is given, its lines in their line order. False when the read
    // failed (the data module has told the user) or, after "此记录在数据库中不存在！", when there
    // is not exactly one header row; otherwise `header` stands on its row and fLSH holds the
    // serial, also when the document was named by its number.
    bool DuRuDanJu(ds::DataSet& header, ds::DataSet* lines);

    // The column setup of a line grid (view mode is the caller's to refuse): after the question
    // "注意，执行此操作，将会清空表格内的数据！！！" (No ends it) the grid's column order and widths go
    // into `cols` and the column dialog edits its fill modes; when it saved, every cell is
    // emptied, `emptied` runs and the columns are built anew. The grid's cell handler stays
    // detached (`selectCellAttached` false) meanwhile and is attached again in every case.
    void GridColumnSetup(TMyStringGrid2* grid, TCols_qv& cols, bool& selectCellAttached,
                         const std::function<void()>& emptied = {});

    // Where the goods hint opens for the current row of `grid`, in the form's coordinates: from
    // the end of the row numbers to the grid's right edge, just under the row, or above it when
    // it would not fit above the form's bottom; the grid becomes the hint's owner.
    void SpTiShiWeiZhi(TMyStringGrid2* grid, int& vLeft, int& vTop, int& vWidth);

    // Hides the other hint and shows Grpt in front.
    void SetVisibleTrue(TFraShiShiTiShiBase* Grpt);
    // Fills each column of `row` whose caption is a column caption of the goods hint with that
    // column's field of the hint's current row (what goods forms take on Enter).
    void FillRowFromSpTiShi(TMyStringGrid2* Grid, int row);

    // Posts a hint message (wmGoodsHint, wmPartnerHint) to this form; it is worked out after
    // the current key has changed the text.
    void PostHintMessage(int message);
    void CuLiStrGrdSangPinShiShiTiShi();
    void CuLiStrGrdWangLaiDanWeiShiShiTiShi();

    // --- buttons and timer ---
    void btn1Click();  // 保存
    void btn3Click();  // 保存/审核
    void btn4Click();  // 保存/审核/打印; 打印 in view mode
    void btn2Click();  // 取消
    void Timer1Timer();
    void RBtnBqckClick();
    void RBtnDhkckClick();

    // The notice of a save in the current mode; the server fills NeiRon.
    TCommandInfo SaveCmd() const;
    uint8_t SaveNeedQx() const;
    bool IsAddMode() const;
    // The serial the save statements write: the placeholder in the add modes, else fLSH.
    QString SaveSerial() const;
    // "传入参数错误，无法获得sql！" unless the mode is an add mode or modify: no statements then.
    bool SaveSqlModeOk() const;
    // sName + "db2.db" in fConfigPath: the line grid's layout.
    QString LineLayoutFile() const;

    // --- controls ---
    QFrame* pnl1;   // title panel
    QLabel* lbl1;   // title
    QFrame* pnl3;   // the leaf's controls
    QFrame* pnl2;   // bottom panel
    QPushButton* btn1;
    QPushButton* btn3;
    QPushButton* btn4;
    QPushButton* btn2;
    QCheckBox* chkAfterSaveAdd;
    QGroupBox* grp1;  // 下次启动方式
    QRadioButton* RBtnBqck;   // 标签窗口
    QRadioButton* RBtnDhkck;  // 对话窗口
    QTimer Timer1;
    ds::DataSet ClientDataSet1;  // every query result of the form is loaded here

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs one select (permission 2) into ClientDataSet1; false after the wrapper's message.
    bool OpenSql(const QString& sql);

    // The partner hint for `edit`, opening under it `width` wide, with `edit` as its owner; only
    // while `edit` has the focus and holds text. The hint message is handled after the key, so
    // the focus may have moved on by then (a fast Enter).
    bool PartnerHintUnder(QLineEdit* edit, int width, QString& Str1, int& vLeft, int& vTop, int& vWidth);

private:
    // Save (and approve, and print) as one button does; the form is disabled meanwhile.
    enum class TSaveSteps { Save, SaveApprove, SaveApprovePrint };
    void saveButton(TSaveSteps steps);
    // After a save: keep adding (new number, same mode) or close.
    void afterSave();
    bool fetchNewNumber();
    void closeLater();
    void watchKeys();
    bool handleKey(QWidget* widget, int key);
    void hintCycle(TFraShiShiTiShiBase* frame, bool wanted, const QString& text, int left, int top, int width);
    void writeShowModal();
};

// What a creator asks of OpenDanJuXinXi.
struct TDanJuXinXiOpen {
    TDanJuXinClass Class;        // the kind's entry class
    QString SName;               // its settings key (the kinds table's EntrySName)
    uint8_t Mode = DanJuXianShi::View;
    QString Lsh;                 // modes 1, 3 and 4
    uint8_t NeedQx = 0;          // the right the action needs; 0 for none (viewing)
    bool ForceModal = false;     // a dialog whatever "IsShowModal" says
    bool HideGrp1 = false;       // no next-start choice; the ini value read is written back
};

// Opens an entry form by the creator protocol: the right (refused with "当前用户没有“…”权限！"),
// dialog or tab by "IsShowModal" of the kind's section (default dialog), the fields,
// ChuShiZhi, then a modal show (freed afterwards) or a child window of the workspace. False
// when refused or the class has not registered.
bool OpenDanJuXinXi(QWidget* creator, uint32_t creatorHwnd, const TDanJuXinXiOpen& open);
