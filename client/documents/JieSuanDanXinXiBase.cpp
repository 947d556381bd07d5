/*
 * Runs the entry form shared by the settlement documents: a header with handler, partner and
 * amounts above a grid of the business documents to be settled. Amounts flow one way: received
 * plus discount gives the write-off amount, and that minus the grid's settled column gives the
 * remainder still to be assigned. Grid rows come from a query of the partner's open documents or
 * from a picker, and both fill a row through fillRowFromDocument. BeforeSaveCheck has to run
 * before the statements are built, because it collects the document serials in fDjLsh that
 * buildSaveSql pairs with the grid rows by position. Captions, fields and views that differ
 * between kinds come from fKind, so SetJieSuanKind must come before the methods that read them.
 */
#include "client/documents/JieSuanDanXinXiBase.h"

#include "client/basedata/ColInfoSet.h"
#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "client/documents/DanJuXuanZeBase.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "common/NumberText.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Written by FormClose and read by ChuShiUi, so the form reopens with the number of rows it was
// closed with.
const QString RowCountKey = QStringLiteral("StrGrd1RowCount");
const QString ShowModalKey = QStringLiteral("IsShowModal");
// The captions serve as keys: cells are found by comparing them with row 0, so they must match the
// captions of the column setup exactly.
const QString DjbhCol = QStringLiteral("业务单号");
const QString DjlxCol = QStringLiteral("单据类型");
const QString BzCol = QStringLiteral("备注");
const QString ViewRefused = QStringLiteral("在查看单据时不支持本操作！");

// The constructor and setGridEditing share this set, so switching editing off and on again
// restores the starting behaviour.
constexpr auto CellEditTriggers = QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

// A field that the result set lacks counts as zero, so rows can be filled from queries with
// different columns.
Currency fieldAmount(ds::DataSet& rows, const QString& field)
{
    return rows.fieldIndex(field) >= 0 ? rows.fieldByName(field).asCurrency() : Currency();
}

QLabel* label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Without a focus policy a click leaves the focus where it was, so no exit handler in focusMoved
// runs just because a button was pressed.
QToolButton* toolButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A key that would change the text of a cell.
bool editsText(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->matches(QKeySequence::Paste)
        || key->matches(QKeySequence::Cut))
        return true;
    // Arrow keys carry no text and control combinations carry control characters, so moving about
    // and copying still work in the locked column.
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

// Builds the controls and connections common to the kinds. Buttons whose wording depends on the
// kind stay without text until SetJieSuanKind.
TFrmJieSuanDanXinXiBase::TFrmJieSuanDanXinXiBase(QWidget* owner) : TFrmDanJuXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmJieSuanDanXinXiBase"));
    setWindowTitle(QStringLiteral("结算单信息基础窗口"));

    lbl5 = new QLabel(pnl1);
    lbl5->setObjectName(QStringLiteral("lbl5"));
    lbl5->setStyleSheet(QStringLiteral("color: #0000c0;"));
    lbl5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnl1->layout()->addWidget(lbl5);

    // Created in the order Tab and Enter walk through them: partner, amounts, remark, grid.
    auto* header = new QFrame(pnl3);
    header->setObjectName(QStringLiteral("pnl4"));
    EdtDjbh = NewDanJuEdit("EdtDjbh", header, 21);
    DtpYeWuRiQi = new QDateEdit(QDate::currentDate(), header);
    DtpYeWuRiQi->setObjectName(QStringLiteral("DtpYeWuRiQi"));
    DtpYeWuRiQi->setCalendarPopup(true);
    DtpYeWuRiQi->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EdtJinSouRen = NewDanJuEdit("EdtJinSouRen", header, 20);
    EdtJinSouRen->setReadOnly(true);
    // Enter in this edit is answered by eventFilter below. The base filter is asked first, so that
    // code is reached only when the base lets the key through.
    SetTag(EdtJinSouRen, OwnEnterTag);
    btn5 = toolButton("btn5", header);
    btn5->setText(QStringLiteral(">>"));
    EdtJinSouRenID = NewDanJuEdit("EdtJinSouRenID", header);
    // The hidden edit carries the id that is saved, while EdtJinSouRen shows the name. The two
    // must be changed together; the partner's pair works the same way.
    EdtJinSouRenID->hide();
    EdtWangLaiDanWei = NewDanJuEdit("EdtWangLaiDanWei", header, 50);
    SetTag(EdtWangLaiDanWei, OwnEnterTag);
    btn6 = toolButton("btn6", header);
    btn6->setText(QStringLiteral(">>"));
    EdtWangLaiDanWeiID = NewDanJuEdit("EdtWangLaiDanWeiID", header);
    EdtWangLaiDanWeiID->hide();
    // The object name is provisional: SetJieSuanKind renames this edit and relabels it for the
    // kind.
    EdtShiJinE = NewAmountEdit("EdtShiSouJinE", header);
    EdtYouHuiJinE = NewAmountEdit("EdtYouHuiJinE", header);
    EdtDiZangJinE = NewAmountEdit("EdtDiZangJinE", header);
    // This amount is the sum worked out by JiSuanDiZang and is not typed. Being disabled also
    // keeps it out of the Tab order.
    EdtDiZangJinE->setReadOnly(true);
    EdtDiZangJinE->setEnabled(false);
    EdtKeXiaoYuE = NewAmountEdit("EdtKeXiaoYuE", header);
    EdtKeXiaoYuE->setReadOnly(true);
    EdtBeiZu = NewDanJuEdit("EdtBeiZu", header, 200);
    lblShiJinE = label(QStringLiteral("实收金额"), header);

    auto* fields = new QGridLayout(header);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setHorizontalSpacing(6);
    const auto withButton = [](QLineEdit* edit, QToolButton* button) {
        auto* box = new QHBoxLayout;
        box->setSpacing(0);
        box->addWidget(edit);
        box->addWidget(button);
        return box;
    };
    fields->addWidget(label(QStringLiteral("单据编号"), header), 0, 0);
    fields->addWidget(EdtDjbh, 0, 1);
    fields->addWidget(label(QStringLiteral("业务日期"), header), 0, 2);
    fields->addWidget(DtpYeWuRiQi, 0, 3);
    fields->addWidget(label(QStringLiteral("经手人"), header), 0, 4);
    fields->addLayout(withButton(EdtJinSouRen, btn5), 0, 5, 1, 3);
    fields->addWidget(label(QStringLiteral("往来单位"), header), 1, 0);
    fields->addLayout(withButton(EdtWangLaiDanWei, btn6), 1, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("备注"), header), 1, 4);
    fields->addWidget(EdtBeiZu, 1, 5, 1, 3);
    fields->addWidget(lblShiJinE, 2, 0);
    fields->addWidget(EdtShiJinE, 2, 1);
    fields->addWidget(label(QStringLiteral("优惠金额"), header), 2, 2);
    fields->addWidget(EdtYouHuiJinE, 2, 3);
    fields->addWidget(label(QStringLiteral("销账金额"), header), 2, 4);
    fields->addWidget(EdtDiZangJinE, 2, 5);
    fields->addWidget(label(QStringLiteral("可销余额"), header), 2, 6);
    fields->addWidget(EdtKeXiaoYuE, 2, 7);
    for (int c : {1, 3, 5, 7})
        fields->setColumnStretch(c, 1);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(4);
    SpeedButton2 = toolButton("SpeedButton2", pnl3);
    SpeedButton1 = toolButton("SpeedButton1", pnl3);
    SpeedButton4 = toolButton("SpeedButton4", pnl3);
    SpeedButton4->setText(QStringLiteral("删除当前所选"));
    SpeedButton3 = toolButton("SpeedButton3", pnl3);
    btn10 = new QPushButton(QStringLiteral("列配置"), pnl3);
    btn10->setObjectName(QStringLiteral("btn10"));
    btn10->setFocusPolicy(Qt::NoFocus);
    btn10->setAutoDefault(false);
    for (QToolButton* b : {SpeedButton2, SpeedButton1, SpeedButton4, SpeedButton3})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(btn10);

    StrGrd1 = new TMyStringGrid2(pnl3);
    StrGrd1->setObjectName(QStringLiteral("StrGrd1"));
    StrGrd1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StrGrd1->setEditTriggers(CellEditTriggers);
    StrGrd1->setDropDownRows(8);
    SetTag(StrGrd1, OwnEnterTag);

    auto* client = new QVBoxLayout(pnl3);
    client->setContentsMargins(12, 8, 12, 8);
    client->addWidget(header);
    client->addLayout(tools);
    client->addWidget(StrGrd1, 1);
    resize(900, 600);

    // This form's first tick runs the framework's, then moves the grid.
    disconnect(&Timer1, &QTimer::timeout, this, &TFrmDanJuXinXiBase::Timer1Timer);
    // The handler calls the base tick itself, so leaving the base connection in place would run
    // that tick twice.
    connect(&Timer1, &QTimer::timeout, this, &TFrmJieSuanDanXinXiBase::Timer1Timer);
    connect(btn5, &QToolButton::clicked, this, &TFrmJieSuanDanXinXiBase::btn5Click);
    connect(btn6, &QToolButton::clicked, this, &TFrmJieSuanDanXinXiBase::btn6Click);
    connect(btn10, &QPushButton::clicked, this, &TFrmJieSuanDanXinXiBase::btn10Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmJieSuanDanXinXiBase::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmJieSuanDanXinXiBase::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFrmJieSuanDanXinXiBase::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFrmJieSuanDanXinXiBase::SpeedButton4Click);
    // textEdited reports typing only, not setText, so filling in a partner from the picker or the
    // database does not raise the hint.
    connect(EdtWangLaiDanWei, &QLineEdit::textEdited, this, [this] {
        WldwSsTs->Tag = 1;
        PostHintMessage(wmPartnerHint);
    });
    // Only the document number column gets the button, and that button leads to the picker.
    StrGrd1->setOnGetEditStyle([this](int ACol, int, TMyStringGrid2::TEditStyle& style) {
        style = StrGrd1->Cells(ACol, 0) == DjbhCol ? TMyStringGrid2::esEllipsis : TMyStringGrid2::esSimple;
    });
    StrGrd1->setOnEditButtonClick([this](TMyStringGrid2*, int ACol, int ARow) { StrGrd1EditButtonClick(ACol, ARow); });
    connect(StrGrd1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Code that rebuilds or shrinks the grid clears fSelectCellOn, so the cursor jumps
                // it causes are not taken for the user leaving a row.
                if (!fSelectCellOn || !current.isValid())
                    return;
                // Model indexes start at 0 and leave out the caption row, grid cells start at 1:
                // model row 0, column 2 is grid row 1, column 3. A missing previous cell is passed
                // as 0, which StrGrd1SelectCell takes as nothing to tidy.
                StrGrd1SelectCell(current.column() + 1, previous.isValid() ? previous.column() + 1 : 0,
                                  previous.isValid() ? previous.row() + 1 : 0);
                // Must follow StrGrd1SelectCell, which has just set fEditing for the new column.
                if (fAlwaysShowEditor && fEditing)
                    StrGrd1->edit(current);
            });
    fFocusWatch = connect(qApp, &QApplication::focusChanged, this, &TFrmJieSuanDanXinXiBase::focusMoved);
}

TFrmJieSuanDanXinXiBase::~TFrmJieSuanDanXinXiBase()
{
    // Destroying the child widgets can move the focus. QObject drops its connections only in its
    // own destructor, after this class's members are gone, so focusMoved could otherwise run on a
    // half-destroyed form.
    disconnect(fFocusWatch);
}

void TFrmJieSuanDanXinXiBase::SetJieSuanKind(const TJieSuanKind& kind)
{
    fKind = kind;
    SetDanJuKind(kind.Kind);
    fDjBhEdt = EdtDjbh;
    setWindowTitle(caption(kind.Caption));
    lbl5->setText(caption(kind.ZuoYong));
    EdtShiJinE->setObjectName(QLatin1String(kind.JinEEdt));
    lblShiJinE->setText(caption(kind.JinELabel));
    SpeedButton1->setText(caption(kind.FenPei));
    SpeedButton2->setText(caption(kind.ShuaXin));
    SpeedButton3->setText(caption(kind.ChaKan));
}

// True means the caller must stop, and the user has then already been told why.
bool TFrmJieSuanDanXinXiBase::refusedInView()
{
    if (!IsViewMode())
        return false;
    ShowInfoBox(ViewRefused);
    return true;
}

// Same convention as refusedInView. Only the name is tested, with blanks not counting; whether the
// partner exists is left to BeforeSaveCheck.
bool TFrmJieSuanDanXinXiBase::partnerMissing()
{
    if (!EdtWangLaiDanWei->text().trimmed().isEmpty())
        return false;
    ShowInfoBox(QStringLiteral("请先填入往来单位！"));
    return true;
}

// Edits and cells hold amounts as text and are read back for calculating, so later sums continue
// with the formatted value, not with the one passed in.
QString TFrmJieSuanDanXinXiBase::amountText(Currency value) const
{
    return FormatDecimals(XtszInfo.JinEXiaoSu, QString(), value);
}

// ---- showing and closing ----

bool TFrmJieSuanDanXinXiBase::ChuShiUi()
{
    TFrmDanJuXinXiBase::ChuShiUi();
    int rows = IniReadInteger(RowCountKey, sName, fIniFile, DefaultRowCount);
    // Row 0 holds the captions, so at least two rows are needed for one line. A stored value of 1
    // falls back to the default.
    if (rows < 2)
        rows = DefaultRowCount;
    // Columns and rows are rebuilt with the cursor handler off, so that it does not work on a
    // half-built grid.
    fSelectCellOn = false;
    Cbzd.FillStrGrdCol(StrGrd1);
    StrGrd1->setRowCount(rows);
    fSelectCellOn = true;
    DtpYeWuRiQi->setDate(QDate::currentDate());
    EdtWangLaiDanWei->setFocus();
    EdtJinSouRen->setText(CurrentUser.Name);
    EdtJinSouRenID->setText(CurrentUser.ID);
    return true;
}

void TFrmJieSuanDanXinXiBase::SetSelfReadOnly()
{
    TFrmDanJuXinXiBase::SetSelfReadOnly();
    // StrGrd1EditButtonClick has no view test of its own; taking the button away here is what
    // keeps the picker closed in a read-only form.
    StrGrd1->setOnGetEditStyle(nullptr);
    StrGrd1->setOnEditButtonClick(nullptr);
    fAlwaysShowEditor = false;
    setGridEditing(false);
    StrGrd1->setContextMenuPolicy(Qt::NoContextMenu);
}

void TFrmJieSuanDanXinXiBase::DelSelfText()
{
    TFrmDanJuXinXiBase::DelSelfText();
    StrGrd1->DelContent();
    // A cleared form starts again with the current user as handler, just as ChuShiUi sets it up.
    EdtJinSouRen->setText(CurrentUser.Name);
    EdtJinSouRenID->setText(CurrentUser.ID);
}

void TFrmJieSuanDanXinXiBase::Timer1Timer()
{
    TFrmDanJuXinXiBase::Timer1Timer();
    moveToColumn(DjbhCol);
}

void TFrmJieSuanDanXinXiBase::FormClose(TCloseAction& Action)
{
    // The grid's column order and widths go into Cbzd first, so the base's closing code finds them
    // up to date.
    Cbzd.SetColSortAndWidthFromStrGrd(StrGrd1);
    TFrmDanJuXinXiBase::FormClose(Action);
    WriteDanJuSetting([this] { IniWriteInteger(RowCountKey, sName, StrGrd1->RowCount(), fIniFile); });
}

// ---- header input ----

void TFrmJieSuanDanXinXiBase::btn5Click()
{
    // The focus moves on to the partner only after a choice; cancelling leaves it where it was.
    if (XuanZeJinSouRen(EdtJinSouRen, EdtJinSouRenID))
        EdtWangLaiDanWei->setFocus();
}

void TFrmJieSuanDanXinXiBase::btn6Click()
{
    TWldwInfo partner;
    if (!XuanZeWangLaiDanWei(partner))
        return;
    // Name and id are set as a pair, since the id is what gets saved and what the documents are
    // later compared with.
    EdtWangLaiDanWei->setText(partner.dwmc);
    EdtWangLaiDanWeiID->setText(partner.id);
    EdtShiJinE->setFocus();
}

void TFrmJieSuanDanXinXiBase::EdtWangLaiDanWeiEnter()
{
    WangLaiDanWeiEnter(EdtWangLaiDanWei, [this] { btn6Click(); });
}

// Choosing a partner in the hint ends the same way as pressing Enter in the partner edit; any
// other frame is ignored.
void TFrmJieSuanDanXinXiBase::ShiShiTiShiSelected(TFraShiShiTiShiBase* frame)
{
    if (frame == WldwSsTs)
        EdtWangLaiDanWeiEnter();
}

void TFrmJieSuanDanXinXiBase::EdtWangLaiDanWeiExit()
{
    // Clicking into the hint also takes the focus from the edit. Hiding the hint then would remove
    // it before the user could choose.
    if (!WldwSsTs->IsFocused())
        WldwSsTs->hide();
}

bool TFrmJieSuanDanXinXiBase::GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth)
{
    // The output parameters are left untouched when no hint is wanted, so a caller may read them
    // only after a true result.
    if (!XtszInfo.QiYonShiShiTiShi || IsViewMode())
        return false;
    return PartnerHintUnder(EdtWangLaiDanWei, 2 * EdtWangLaiDanWei->width(), Str1, vLeft, vTop, vWidth);
}

// Settlements have no goods.
bool TFrmJieSuanDanXinXiBase::GetGrpSangPinNeedTiShi(QString&, int&, int&, int&)
{
    return false;
}

// ---- amounts ----

void TFrmJieSuanDanXinXiBase::EdtShiJinEExit()
{
    // The text is written back formatted before the sums run, because JiSuanDiZang reads it from
    // the edit again.
    EdtShiJinE->setText(amountText(AmountOf(EdtShiJinE->text())));
    JiSuanDiZang();
}

void TFrmJieSuanDanXinXiBase::EdtYouHuiJinEExit()
{
    EdtYouHuiJinE->setText(amountText(AmountOf(EdtYouHuiJinE->text())));
    JiSuanDiZang();
}

// Received 95.00 plus discount 5.00 gives a write-off amount of 100.00. The remainder depends on
// this sum and is therefore worked out straight after it.
void TFrmJieSuanDanXinXiBase::JiSuanDiZang()
{
    EdtDiZangJinE->setText(amountText(AmountOf(EdtShiJinE->text()) + AmountOf(EdtYouHuiJinE->text())));
    JiSuanKeXiaoYuE();
}

// Reads the write-off amount from its edit, so that must be current. With 100.00 to write off,
// rows of 60.00 and 30.00 leave 10.00, while 60.00 and 50.00 give -10.00. Empty cells count as
// zero.
void TFrmJieSuanDanXinXiBase::JiSuanKeXiaoYuE()
{
    const QString benCi = caption(fKind.BenCi);
    Currency total;
    for (int row = 1; row < StrGrd1->RowCount(); ++row)
        total += StrGrd1->GetCellValue(benCi, row, Currency());
    EdtKeXiaoYuE->setText(amountText(AmountOf(EdtDiZangJinE->text()) - total));
}

// Blank rows are kept on purpose: entry i stands for grid row i + 1, and ZiDonFenPei and
// SetDjLshArr both rely on that to get back to the grid.
std::vector<TJieSuanHang> TFrmJieSuanDanXinXiBase::gridRows() const
{
    std::vector<TJieSuanHang> rows;
    for (int row = 1; row < StrGrd1->RowCount(); ++row)
        rows.push_back({StrGrd1->GetCellValue(DjbhCol, row).trimmed(),
                        StrGrd1->GetCellValue(caption(fKind.YuE), row, Currency()),
                        StrGrd1->GetCellValue(caption(fKind.BenCi), row, Currency())});
    return rows;
}

// Hands a copy of the rows and the write-off amount to the free function of the same name, then
// writes the settled amounts back and updates the remainder.
void TFrmJieSuanDanXinXiBase::ZiDonFenPei()
{
    std::vector<TJieSuanHang> rows = gridRows();
    ::ZiDonFenPei(rows, AmountOf(EdtDiZangJinE->text()));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows without a document number stay as they are. In the others an amount typed by hand
        // is replaced by whatever the distribution returns.
        if (!rows[i].Djbh.isEmpty())
            StrGrd1->SetCellValue(caption(fKind.BenCi), int(i) + 1, amountText(rows[i].JinE));
    }
    JiSuanKeXiaoYuE();
}

void TFrmJieSuanDanXinXiBase::SpeedButton1Click()
{
    if (refusedInView())
        return;
    // The button does not take the focus, so an amount edit may still hold it. Moving the focus
    // into the grid makes focusMoved run that edit's exit handler, which brings the write-off
    // amount up to date before it is distributed.
    StrGrd1->setFocus();
    ZiDonFenPei();
}

// ---- the grid ----

bool TFrmJieSuanDanXinXiBase::inGrid(const QWidget* widget) const
{
    // A cell editor is a descendant of the grid, so typing in a cell counts as being in the grid.
    return widget && (widget == StrGrd1 || StrGrd1->isAncestorOf(widget));
}

bool TFrmJieSuanDanXinXiBase::isReadOnlyColumn(int col) const
{
    // The column is looked up by its caption, since its position can change with the column setup.
    // A caption that Cbzd does not know counts as editable.
    const int c = Cbzd.IndexOfCxXsm(StrGrd1->Cells(col, 0));
    return c >= 0 && Cbzd.ColInfos[size_t(c)].SFZD;
}

// Edit triggers apply to the whole grid, not to one column, so they are switched as the cursor
// moves. fEditing records the state for the code that reopens the editor.
void TFrmJieSuanDanXinXiBase::setGridEditing(bool on)
{
    fEditing = on;
    StrGrd1->setEditTriggers(on ? CellEditTriggers : QAbstractItemView::NoEditTriggers);
}

// Keeps the row and changes only the column. Nothing happens when the caption is not among the
// columns or the grid has no line.
void TFrmJieSuanDanXinXiBase::moveToColumn(const QString& captionText)
{
    const int col = StrGrd1->ColOfCaption(captionText);
    if (col < 1 || StrGrd1->RowCount() < 2)
        return;
    // The earlier value is put back instead of true, so a call made while the cursor handler is
    // off does not switch it on.
    const bool attached = fSelectCellOn;
    fSelectCellOn = false;
    StrGrd1->setCurrentCell(col, std::min(StrGrd1->Row(), StrGrd1->RowCount() - 1));
    fSelectCellOn = attached;
}

void TFrmJieSuanDanXinXiBase::commitGridEditor(QWidget* focus)
{
    if (!focus || !StrGrd1->viewport()->isAncestorOf(focus))
        return;
    // The focus can sit on a widget inside the editor, but the view knows only the viewport's
    // direct child as the editor. The test above guarantees that this climb ends.
    QWidget* editor = focus;
    while (editor->parentWidget() != StrGrd1->viewport())
        editor = editor->parentWidget();
    // Makes the view write the editor's text into the cell while the editor stays open. Until then
    // the cell still holds the old text.
    emit StrGrd1->itemDelegate()->commitData(editor);
}

// Sets up editing for the column entered, then tidies the row left and recalculates the remainder.
// Column and row 0 mean there was no previous cell.
void TFrmJieSuanDanXinXiBase::StrGrd1SelectCell(int ACol, int FromCol, int FromRow)
{
    setGridEditing(!IsViewMode() && !isReadOnlyColumn(ACol));
    // The row left may also have been cut off since, in which case only the remainder needs
    // updating.
    if (FromCol < 1 || FromRow < 1 || FromRow >= StrGrd1->RowCount()) {
        JiSuanKeXiaoYuE();
        return;
    }
    StrGrd1->setCells(FromCol, FromRow, StrGrd1->Cells(FromCol, FromRow).trimmed());
    // A row without a document number loses its four amounts, so a stray figure there does not
    // count in the remainder. Otherwise each amount is parsed and formatted again: with two
    // decimals, 12.5 becomes 12.50.
    const bool noDocument = StrGrd1->GetCellValue(DjbhCol, FromRow).trimmed().isEmpty();
    for (const char* amountCol : {fKind.BenCi, fKind.DanJuJinE, fKind.YiJie, fKind.YuE}) {
        const QString col = caption(amountCol);
        StrGrd1->SetCellValue(col, FromRow,
                              noDocument ? QString() : amountText(AmountOf(StrGrd1->GetCellValue(col, FromRow))));
    }
    JiSuanKeXiaoYuE();
}

void TFrmJieSuanDanXinXiBase::StrGrd1Enter()
{
    // Set in view mode too, so that entering and leaving stay paired there as well.
    fInGrid = true;
    if (IsViewMode())
        return;
    fAlwaysShowEditor = true;
    setGridEditing(!isReadOnlyColumn(StrGrd1->Col()));
    if (fEditing && StrGrd1->currentIndex().isValid())
        StrGrd1->edit(StrGrd1->currentIndex());
}

void TFrmJieSuanDanXinXiBase::StrGrd1Exit()
{
    fInGrid = false;
    // The current cell is passed both as the one entered and the one left. The cursor has not
    // moved, yet its row has to be tidied like one that was left.
    if (StrGrd1->currentIndex().isValid())
        StrGrd1SelectCell(StrGrd1->Col(), StrGrd1->Col(), StrGrd1->Row());
    fAlwaysShowEditor = false;
    moveToColumn(DjbhCol);
}

// True means the key is used up and must not reach the grid or its editor.
bool TFrmJieSuanDanXinXiBase::gridKey(QWidget* widget, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter acts as Tab: the next cell, the next row's first cell, then the next control.
        int col = StrGrd1->Col();
        int row = StrGrd1->Row();
        // With 8 columns and 11 rows, captions included, Enter in column 7 of row 3 goes to column
        // 1 of row 4, and in column 7 of row 10 it leaves the grid.
        if (col < StrGrd1->ColCount() - 1) {
            ++col;
        } else if (row < StrGrd1->RowCount() - 1) {
            col = 1;
            ++row;
        } else {
            // The text must be in the cell before the focus moves, because StrGrd1Exit then tidies
            // and adds up what the cells hold.
            commitGridEditor(widget);
            focusNextChild();
            return true;
        }
        StrGrd1->setCurrentCell(col, row);
        return true;
    }
    // The document number comes only from the refresh and the picker.
    return StrGrd1->Cells(StrGrd1->Col(), 0) == DjbhCol && editsText(key);
}

// The amount to settle starts as the document's whole open balance: with yjye at 80, both the
// settled and the balance column show 80. Whatever the row held in these columns is overwritten.
void TFrmJieSuanDanXinXiBase::fillRowFromDocument(int row, ds::DataSet& documents)
{
    const Currency yjye = fieldAmount(documents, QStringLiteral("yjye"));
    StrGrd1->SetCellValue(caption(fKind.BenCi), row, amountText(yjye));
    StrGrd1->SetCellValue(DjbhCol, row, FieldText(documents, QStringLiteral("DJBH")));
    StrGrd1->SetCellValue(DjlxCol, row, FieldText(documents, QStringLiteral("djlx2")));
    StrGrd1->SetCellValue(caption(fKind.DanJuJinE), row, amountText(fieldAmount(documents, QStringLiteral("djje"))));
    StrGrd1->SetCellValue(caption(fKind.YiJie), row, amountText(fieldAmount(documents, QStringLiteral("yjje"))));
    StrGrd1->SetCellValue(caption(fKind.YuE), row, amountText(yjye));
}

void TFrmJieSuanDanXinXiBase::putOpenDocuments(ds::DataSet& documents, int firstRow)
{
    int row = firstRow;
    for (documents.first(); !documents.eof(); documents.next(), ++row) {
        // The grid grows row by row when the documents outnumber its lines; spare rows at the end
        // stay as they were.
        if (row >= StrGrd1->RowCount())
            StrGrd1->AppendRows(1);
        fillRowFromDocument(row, documents);
    }
}

void TFrmJieSuanDanXinXiBase::SpeedButton2Click()
{
    // The view test comes first, and the short circuit means at most one message is shown.
    if (refusedInView() || partnerMissing())
        return;
    // Takes only approved documents with a balance left. Sorting by business date puts the oldest
    // on top, and ZiDonFenPei receives them in that order.
    const QString sql = QStringLiteral("select * from ") + caption(fKind.DanJuSt)
                        + QStringLiteral(" where ysh = 1 and yjye <> 0 and wldw = ")
                        + QuotedStr(EdtWangLaiDanWei->text().trimmed()) + QStringLiteral(" order by ywrq asc");
    if (!OpenSql(sql))
        return;
    if (ClientDataSet1.isEmpty()) {
        // The grid is emptied here as well, so that rows of a partner chosen earlier do not remain
        // under the new one.
        StrGrd1->DelContent();
        ShowInfoBox(QStringLiteral("当前单位没有未结单据！"));
        return;
    }
    // Taking the focus first lets an amount edit finish its exit handling, so ZiDonFenPei below
    // works with the current write-off amount.
    StrGrd1->setFocus();
    StrGrd1->DelContent();
    putOpenDocuments(ClientDataSet1, 1);
    StrGrd1->setCurrentCell(StrGrd1->ColOfCaption(caption(fKind.BenCi)), StrGrd1->Row());
    // Filling proposed the full balance for every document; the distribution now replaces this
    // with shares of the write-off amount.
    ZiDonFenPei();
}

// Fills the grid from the clicked row downwards with the documents chosen in the picker. Three
// documents chosen at row 4 go into rows 4, 5 and 6, replacing what stood there. They keep their
// full balance, as no distribution follows.
void TFrmJieSuanDanXinXiBase::StrGrd1EditButtonClick(int, int ARow)
{
    if (partnerMissing())
        return;
    const std::unique_ptr<TFrmDanJuXuanZeBase> picker(fKind.NewXuanZe(this));
    // Same conditions as in SpeedButton2Click, so both ways offer the same documents; a change to
    // one belongs in the other too.
    picker->XianZhiTiaoJian =
        QStringLiteral("ysh = 1 and yjye <> 0 and wldw = ") + QuotedStr(EdtWangLaiDanWei->text().trimmed());
    picker->fIsShowModal = true;
    picker->ChuShiZhi();
    picker->exec();
    if (!picker->HasSelected)
        return;
    int row = ARow;
    for (const int selected : picker->DbGrdEhZb->selectedRows()) {
        // Selected rows count from 0, record numbers from 1.
        picker->Cds1.setRecNo(selected + 1);
        if (row >= StrGrd1->RowCount())
            StrGrd1->AppendRows(1);
        fillRowFromDocument(row++, picker->Cds1);
    }
    StrGrd1->setCurrentCell(StrGrd1->ColOfCaption(caption(fKind.BenCi)), ARow);
}

void TFrmJieSuanDanXinXiBase::SpeedButton4Click()
{
    if (refusedInView())
        return;
    // Deleting moves the cursor, and the handler would tidy a row that is gone or has become
    // another one. With it off, the remainder has to be recalculated explicitly at the end.
    fSelectCellOn = false;
    StrGrd1->DelRowKeepingOne(StrGrd1->Row());
    fSelectCellOn = true;
    StrGrd1->setFocus();
    JiSuanKeXiaoYuE();
}

// Opens the row's business document in its own entry form for viewing. There is no refusal in view
// mode, since nothing is changed.
void TFrmJieSuanDanXinXiBase::SpeedButton3Click()
{
    const int row = StrGrd1->Row();
    const QString djbh = StrGrd1->GetCellValue(DjbhCol, row).trimmed();
    if (djbh.isEmpty()) {
        ShowInfoBox(QStringLiteral("选择行没有记录！"));
        return;
    }
    const QString djlx2 = StrGrd1->GetCellValue(DjlxCol, row).trimmed();
    const TJieSuanDanJuLeiXin* found = nullptr;
    // The type text shown in the row decides the document kind, and with it the entry form to
    // create. Text that matches no entry is reported as an unknown type.
    for (const TJieSuanDanJuLeiXin& type : fKind.DanJuLeiXin) {
        if (djlx2 == caption(type.Djlx2))
            found = &type;
    }
    if (!found) {
        ShowInfoBox(QStringLiteral("未知单据类型！"));
        return;
    }
    const TDanJuKindInfo& kind = DanJuKindInfo(found->Kind);
    const QString entrySName = QString::fromUtf8(kind.EntrySName);
    // Read before the form opens, because the value is written back once the form is gone.
    const bool showModal = IniReadBool(ShowModalKey, entrySName, ZtInfo.IniFile, true);
    std::unique_ptr<TFrmDanJuXinXiBase> form(TDanJuXinClass(QString::fromUtf8(kind.EntryClass)).New(this));
    if (!form)
        return;  // that kind's entry form is not part of this program
    form->DanJuXianShiFangShi = DanJuXianShi::View;
    form->fDjbh = djbh;
    form->CmdFormHwnd = Handle();
    form->fIsShowModal = true;
    form->grp1->hide();
    form->ChuShiZhi();
    form->exec();
    // The form is destroyed before the setting is restored, so nothing it writes while closing can
    // overwrite the restored value.
    form.reset();
    // Viewing does not change how that kind's entry form opens next time.
    WriteDanJuSetting([&] { IniWriteBool(ShowModalKey, entrySName, showModal, ZtInfo.IniFile); });
}

void TFrmJieSuanDanXinXiBase::btn10Click()
{
    // The amounts are recalculated through the callback, as the setup works on the grid they are
    // read from.
    if (!refusedInView())
        GridColumnSetup(StrGrd1, Cbzd, fSelectCellOn, [this] { JiSuanDiZang(); });
}

// ---- keys and focus ----

bool TFrmJieSuanDanXinXiBase::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter has precedence; an event it takes does not reach the handling here.
    if (TFrmDanJuXinXiBase::eventFilter(watched, event))
        return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events of other windows, such as an open picker, are left alone, as are those arriving while
    // the form is disabled.
    if (!widget || widget->window() != this || !isEnabled())
        return false;
    if (event->type() == QEvent::MouseButtonPress && widget == StrGrd1->viewport()) {
        // The right button selects the cell under the pointer as the left one does.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = StrGrd1->indexAt(mouse->position().toPoint());
        // Commands that act on the current row, such as deleting it, then apply to the row that
        // was right-clicked. The event still goes on to the grid afterwards.
        if (mouse->button() == Qt::RightButton && index.isValid())
            StrGrd1->setCurrentIndex(index);
        return false;
    }
    // Composed text from an input method does not arrive as key presses, so gridKey would not see
    // it. It is held back here in the document number column.
    if (event->type() == QEvent::InputMethod && inGrid(widget))
        return StrGrd1->Cells(StrGrd1->Col(), 0) == DjbhCol;
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Must come before the general Enter handling, as Enter has its own meaning in the grid.
    if (inGrid(widget))
        return gridKey(widget, key);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (widget == EdtWangLaiDanWei) {
        EdtWangLaiDanWeiEnter();
        return true;
    }
    if (widget == EdtJinSouRen) {
        JinSouRenEnter(EdtJinSouRen, [this] { btn5Click(); });
        return true;
    }
    return false;
}

void TFrmJieSuanDanXinXiBase::focusMoved(QWidget* old, QWidget* now)
{
    if (now && now->window() == this && inGrid(now)) {
        // Moves between the grid and its cell editors also arrive here; fInGrid keeps them from
        // counting as a new entry.
        if (!fInGrid)
            StrGrd1Enter();
        // The editor of a number cell takes no typing, pasting included.
        if (auto* editor = qobject_cast<QLineEdit*>(now); editor && StrGrd1->viewport()->isAncestorOf(editor))
            editor->setReadOnly(IsViewMode() || StrGrd1->Cells(StrGrd1->Col(), 0) == DjbhCol);
    }
    if (!old || old->window() != this)
        return;
    // In view mode the loaded amounts are left as they are.
    if (old == EdtShiJinE && !IsViewMode())
        EdtShiJinEExit();
    if (old == EdtYouHuiJinE && !IsViewMode())
        EdtYouHuiJinEExit();
    if (old == EdtWangLaiDanWei)
        EdtWangLaiDanWeiExit();
    // Focus going to another window or to nothing does not count as leaving the grid, so the row
    // being edited keeps its state while a dialog is open.
    if (fInGrid && inGrid(old) && now && now->window() == this && !inGrid(now))
        StrGrd1Exit();
}

// ---- load, check, save ----

bool TFrmJieSuanDanXinXiBase::FillCtrls()
{
    ds::DataSet header;
    ds::DataSet lines;
    // On failure nothing on the form has been touched yet.
    if (!DuRuDanJu(header, &lines))
        return false;
    const auto text = [&header](const char* field) { return FieldText(header, QString::fromLatin1(field)); };
    EdtDjbh->setText(text("djbh"));
    // A missing or null date leaves the date already shown.
    if (header.fieldIndex(QStringLiteral("ywrq")) >= 0 && !header.fieldByName(QStringLiteral("ywrq")).isNull())
        DtpYeWuRiQi->setDate(header.fieldByName(QStringLiteral("ywrq")).asDate());
    EdtJinSouRen->setText(text("jsr"));
    EdtJinSouRenID->setText(text("jsrID"));
    EdtWangLaiDanWei->setText(text("wldw"));
    EdtWangLaiDanWeiID->setText(text("wldwID"));
    EdtBeiZu->setText(text("bz"));
    const Currency received = fieldAmount(header, QLatin1String(fKind.JinEField));
    const Currency writtenOff = fieldAmount(header, QStringLiteral("dzje"));
    EdtShiJinE->setText(amountText(received));
    EdtDiZangJinE->setText(amountText(writtenOff));
    // The discount is not stored but derived: a write-off of 100.00 with 95.00 received shows
    // 5.00. JiSuanDiZang below adds the two up to 100.00 again.
    EdtYouHuiJinE->setText(amountText(writtenOff - received));

    fSelectCellOn = false;
    // One row more than the lines, for the captions: 12 lines need 13 rows. The grid is only
    // enlarged, never reduced.
    if (StrGrd1->RowCount() < lines.recordCount() + 1)
        StrGrd1->setRowCount(lines.recordCount() + 1);
    FillGridLines(StrGrd1, Cbzd, lines);
    fSelectCellOn = true;
    JiSuanDiZang();
    return true;
}

// Commits open input, checks the header, then the rows. The order matters, because the row check
// compares with the partner id settled by the header check.
bool TFrmJieSuanDanXinXiBase::BeforeSaveCheck()
{
    TrimAllTexts(this);
    // Saving can start while a cell is still being edited. Its text is committed first, then
    // StrGrd1Exit tidies the row, so the checks see what the user typed.
    commitGridEditor(QApplication::focusWidget());
    StrGrd1Exit();
    // Removes blanks inside the number too, so "A 01" becomes "A01".
    EdtDjbh->setText(EdtDjbh->text().remove(QLatin1Char(' ')));
    StrGrd1->TrimContent();
    if (EdtDjbh->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("单据编号不能为空！"));
        return false;
    }
    if (EdtJinSouRen->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("经手人不能为空！"));
        return false;
    }
    if (!JianCaJinSouRen(EdtJinSouRen, EdtJinSouRenID))
        return false;
    if (EdtWangLaiDanWei->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("往来单位不能为空！"));
        return false;
    }
    TWldwInfo partner;
    partner.id = EdtWangLaiDanWeiID->text();
    partner.dwmc = EdtWangLaiDanWei->text();
    partner.iskh = true;
    if (!JianCaWangLaiDanWei(partner, QStringLiteral("往来单位")))
        return false;
    // The id left by the check is put back before SetDjLshArr, which requires the documents to
    // belong to exactly this id.
    EdtWangLaiDanWeiID->setText(partner.id);
    return SetDjLshArr();
}

// Checks the rows among themselves, then looks the documents up in the database. On success fDjLsh
// holds one serial per counted row, in grid order.
bool TFrmJieSuanDanXinXiBase::SetDjLshArr()
{
    // Emptied first, so after a failed check no serials of an earlier one remain and buildSaveSql
    // refuses any row with an amount.
    fDjLsh.clear();
    const std::vector<TJieSuanHang> rows = gridRows();
    const TJieSuanJianCa check = JianCaJieSuanHang(rows, AmountOf(EdtDiZangJinE->text()));
    const QString rowText = QString::number(check.Row);
    switch (check.JieGuo) {
    case TJieSuanJianCa::TongGuo:
        break;
    case TJieSuanJianCa::ChongFu:
        ShowInfoBox(QStringLiteral("第") + rowText + QStringLiteral("行重复！"));
        return false;
    case TJieSuanJianCa::BuXiangFu:
        ShowInfoBox(QStringLiteral("第") + rowText + caption(fKind.BuXiangFu));
        return false;
    case TJieSuanJianCa::MeiYouJiLu:
        ShowInfoBox(caption(fKind.MeiYouJiLu));
        return false;
    case TJieSuanJianCa::WeiFenPeiWan:
        ShowInfoBox(QStringLiteral("尚有部分销账金额未分配！"));
        return false;
    case TJieSuanJianCa::FenPeiGuoDuo:
        ShowInfoBox(caption(fKind.FenPeiGuoDuo));
        return false;
    }

    QStringList selects;
    std::vector<std::unique_ptr<ds::DataSet>> answers;
    std::vector<ds::DataSet*> into;
    for (const int row : check.Rows) {
        // Row numbers in check.Rows are grid rows starting at 1, hence the -1 for the vector.
        selects << QStringLiteral("select lsh, wldwid, ysh from ") + caption(fKind.DanJuSt)
                       + QStringLiteral(" where djbh = ") + QuotedStr(rows[size_t(row - 1)].Djbh);
        // Data sets are held by pointer so that the addresses in "into" stay valid while the
        // vector grows.
        into.push_back(answers.emplace_back(std::make_unique<ds::DataSet>()).get());
    }
    if (!GetSjInto(selects, into)) {
        ShowInfoBox(caption(fKind.JianCaShiBai));
        return false;
    }
    TStrArr_qv serials;
    for (size_t i = 0; i < check.Rows.size(); ++i) {
        const QString& djbh = rows[size_t(check.Rows[i] - 1)].Djbh;
        ds::DataSet& found = *answers[i];
        const QString named = QStringLiteral("单号为：") + djbh;
        // Exactly one record is required; none and several are both refused.
        if (found.recordCount() != 1) {
            ShowInfoBox(named + QStringLiteral(" 的单据不存在！"));
            return false;
        }
        found.first();
        // Approval and partner are read from the database at saving time, as they may have changed
        // since the row was filled, and a number need not come from the current partner's list.
        if (FieldText(found, QStringLiteral("ysh")) != QLatin1String("1")) {
            ShowInfoBox(named + QStringLiteral(" 的单据尚未审核！"));
            return false;
        }
        if (FieldText(found, QStringLiteral("wldwid")) != EdtWangLaiDanWeiID->text()) {
            ShowInfoBox(named + QStringLiteral(" 的单据不属于当前往来单位！"));
            return false;
        }
        serials << FieldText(found, QStringLiteral("lsh"));
    }
    // Assigned only after every document has passed, so a partial list is never left behind.
    fDjLsh = serials;
    return true;
}

// Builds the header statement and one insert per settled row. It returns false with a reason in
// error when the mode does not allow saving or the grid no longer fits fDjLsh; sql may then be
// partly filled and must not be used.
bool TFrmJieSuanDanXinXiBase::buildSaveSql(Variant& sql, QString& error) const
{
    const bool modify = DanJuXianShiFangShi == DanJuXianShi::Modify;
    if (!IsAddMode() && !modify) {
        error = QStringLiteral("查看单据时不能保存");
        return false;
    }
    const int decimals = XtszInfo.JinEXiaoSu;
    const QString received = SqlNumber(AmountOf(EdtShiJinE->text()), decimals);
    const QString writtenOff = SqlNumber(AmountOf(EdtDiZangJinE->text()), decimals);
    const QString date = DanJuDateSql(DtpYeWuRiQi->date());
    const QString amountField = QString::fromLatin1(fKind.JinEField);
    sql = Variant::array(0);
    if (modify) {
        // Renews the entry time but leaves the entering user as first recorded.
        sql.append(QStringLiteral("update ") + zTbName + QStringLiteral(" set") + QStringLiteral("  djbh = ")
                   + QuotedStr(EdtDjbh->text()) + QStringLiteral(", wldwid = ") + QuotedStr(EdtWangLaiDanWeiID->text())
                   + QStringLiteral(", jsrid = ") + QuotedStr(EdtJinSouRenID->text()) + QStringLiteral(", ")
                   + amountField.toLower() + QStringLiteral(" = ") + received + QStringLiteral(", dzje = ") + writtenOff
                   + QStringLiteral(", ywrq = ") + date + QStringLiteral(", lrsj = current_timestamp")
                   + QStringLiteral(", bz = ") + QuotedStr(EdtBeiZu->text()) + QStringLiteral(" where lsh = ")
                   + QuotedStr(fLSH));
        // The lines are not compared with the stored ones: the old ones are deleted and the
        // current ones inserted, so this must stand before the inserts.
        sql.append(QStringLiteral("delete from ") + cTbName + QStringLiteral(" where lsh = ") + QuotedStr(fLSH));
    } else {
        // A new document is inserted with placeholders for its serial and number, not with the
        // number shown in EdtDjbh.
        sql.append(QStringLiteral("insert into ") + zTbName + QStringLiteral("(LSH,DJBH,WLDWID,JSRID,") + amountField
                   + QStringLiteral(",DZJE,YWRQ,LRSJ,LRYID,BZ,YX) values (") + QuotedStr(PlaceholderLsh)
                   + QLatin1Char(',') + QuotedStr(PlaceholderDjbh) + QLatin1Char(',')
                   + QuotedStr(EdtWangLaiDanWeiID->text()) + QLatin1Char(',') + QuotedStr(EdtJinSouRenID->text())
                   + QLatin1Char(',') + received + QLatin1Char(',') + writtenOff + QLatin1Char(',') + date
                   + QLatin1Char(',') + QStringLiteral("current_timestamp,") + QuotedStr(CurrentUser.ID)
                   + QLatin1Char(',') + QuotedStr(EdtBeiZu->text()) + QLatin1Char(',') + QStringLiteral("1)"));
    }

    // The lines are the rows the check counted, in the same order: line i gets serial i.
    const QString lsh = QuotedStr(SaveSerial());
    const QString benCi = caption(fKind.BenCi);
    qsizetype i = 0;
    for (int row = 1; row < StrGrd1->RowCount(); ++row) {
        const Currency amount = StrGrd1->GetCellValue(benCi, row, Currency());
        // The rows passed over must be the same ones that the check did not count. Otherwise the
        // serials would shift and an amount would be booked on another document.
        if (StrGrd1->GetCellValue(DjbhCol, row).trimmed().isEmpty() || amount.isZero())
            continue;
        if (i >= fDjLsh.size()) {
            error = QStringLiteral("第") + QString::number(row) + QStringLiteral("行的业务单据未经检查");
            return false;
        }
        sql.append(QStringLiteral("insert into ") + cTbName + QStringLiteral("(lsh, xh, ") + QLatin1String(fKind.DjLshField)
                   + QStringLiteral(", ") + QLatin1String(fKind.HangJinEField) + QStringLiteral(", bz) values (") + lsh
                   + QLatin1Char(',') + QString::number(i + 1) + QLatin1Char(',') + QuotedStr(fDjLsh.at(i))
                   + QLatin1Char(',') + SqlNumber(amount) + QLatin1Char(',')
                   + QuotedStr(StrGrd1->GetCellValue(BzCol, row)) + QLatin1Char(')'));
        ++i;
    }
    // Fewer rows than serials means the grid has changed since the check.
    if (i != fDjLsh.size()) {
        error = QStringLiteral("结算明细与检查过的业务单据不一致");
        return false;
    }
    return true;
}

// A failure yields an empty array and its reason is dropped here; SaveToDb is where the user gets
// to see it.
Variant TFrmJieSuanDanXinXiBase::SetSaveSql()
{
    Variant sql;
    QString error;
    return buildSaveSql(sql, error) ? sql : Variant::array(0);
}

bool TFrmJieSuanDanXinXiBase::SaveToDb()
{
    Variant sql;
    QString error;
    // A trial run: these statements are discarded, and only success or the error text counts
    // before the base's saving goes ahead.
    if (!buildSaveSql(sql, error)) {
        ShowInfoBox(QStringLiteral("设置sql语句失败！") + error);
        return false;
    }
    return TFrmDanJuXinXiBase::SaveToDb();
}
