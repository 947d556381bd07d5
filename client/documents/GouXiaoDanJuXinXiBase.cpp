/*
 * Entry form shared by the purchase and sales documents: a header, a partner, optional logistics
 * and a grid of goods lines. SetGouXiaoKind adapts it to one kind, ChuShiUi restores the user's
 * settings, and FillCtrls loads a stored document. While the user types, eventFilter and
 * focusMoved route keys and focus to the pickers, the hints and JiSuanJinE, which keeps the line
 * amounts and the total in step. For a save, BeforeSaveCheck normalises the rows and collects the
 * goods ids in SpIdS, and SetSaveSql then turns the controls and those ids into statements, so the
 * check has to come first.
 */
#include "client/documents/GouXiaoDanJuXinXiBase.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/ColInfoSet.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/core/ClientGlobals.h"
#include "client/documents/CanKaoDanJia.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// The grid's columns are found by these captions, not by position, because the user can rearrange
// them. A caption here must equal the one in the column settings, or the lookups for that column
// find nothing.
const QString SpmcCol = QStringLiteral("商品名称");
const QString XhggCol = QStringLiteral("型号规格");
const QString DwCol = QStringLiteral("单位");
const QString DjCol = QStringLiteral("单价");
const QString SlCol = QStringLiteral("数量");
const QString JeCol = QStringLiteral("金额");
const QString BzCol = QStringLiteral("备注");

// ChuShiUi reads these settings and FormClose writes them, both under the section sName, so each
// form name keeps its own values.
const QString RowCountKey = QStringLiteral("StrGrd1RowCount");
const QString PriceModeKey = QStringLiteral("CbbZiDonDanJia");
const QString ContactKey = QStringLiteral("ChkWldwChecked");
const QString LogisticsKey = QStringLiteral("ChkWuLiuXinxiChecked");

// Counts the caption row too: 8 rows give 7 lines for goods.
constexpr int DefaultRowCount = 8;
constexpr int PartnerTag = 1;  // the partner hint serves the partner edit
constexpr int CarrierTag = 2;  // … or the carrier edit

const QString InViewRefusal = QStringLiteral("在查看单据时，不支持该操作！");

// What an editable cell reacts to. setCellEditing switches between this set and NoEditTriggers as
// the current cell moves.
const QAbstractItemView::EditTriggers CellEditTriggers = QAbstractItemView::DoubleClicked
                                                         | QAbstractItemView::SelectedClicked
                                                         | QAbstractItemView::EditKeyPressed
                                                         | QAbstractItemView::AnyKeyPressed;

// The form in which the check boxes go into the statements; FillCtrls reads them back by comparing
// with 1.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}


// The id belonging to a visible name edit is kept in a hidden edit beside it, where the pickers
// write it and SetSaveSql reads it.
QLineEdit* hiddenIdEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->hide();
    return edit;
}

}  // namespace

QStringList ZiDonDanJiaItems(const QString& JiaGe)
{
    // The order is fixed: GetLastJiaGe compares the combo's index with the mode constants, and
    // FormClose stores that index. With JiaGe "进价" the items are "进价为0", "预设进价", "末次进价" and
    // "当前单位末次进价".
    return {JiaGe + QStringLiteral("为0"), QStringLiteral("预设") + JiaGe, QStringLiteral("末次") + JiaGe,
            QStringLiteral("当前单位末次") + JiaGe};
}

// Selects the latest price of one product, identified by name and specification together. A null
// `wldw` takes the price from any partner, a given one limits the search to that partner.
QString MoCiJiaGeSql(const TGouXiaoKind& kind, const QString& spmc, const QString& xhgg, const QString* wldw)
{
    QString sql = QStringLiteral("select first 1 dj from ") + QString::fromLatin1(kind.MoCiJiaGeSt)
                  + QStringLiteral(" where spmc = ") + QuotedStr(spmc) + QStringLiteral(" and xhgg = ") + QuotedStr(xhgg);
    if (wldw)
        sql += QStringLiteral(" and wldw = ") + QuotedStr(*wldw);
    // Newest business date first, and on the same date the greatest serial, so that "first 1"
    // yields a single well-defined row.
    return sql + QStringLiteral(" and djlx = ") + QString::number(kind.MoCiJiaGeDjlx)
           + QStringLiteral(" order by ywrq desc, lsh desc");
}

// ---- creation ----

TFrmGouXiaoDanJuXinXiBase::TFrmGouXiaoDanJuXinXiBase(QWidget* owner) : TFrmDanJuXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmGouXiaoDanJuXinXiBase"));
    setWindowTitle(QStringLiteral("购销类单据基础窗口"));

    lbl5 = new QLabel(QStringLiteral("单据作用"), pnl1);
    lbl5->setObjectName(QStringLiteral("lbl5"));
    lbl5->setStyleSheet(QStringLiteral("color: #b00000;"));
    pnl1->layout()->addWidget(lbl5);

    const auto caption = [](const QString& text, QWidget* parent) { return new QLabel(text, parent); };

    // Top row: number, date, handler, logistics switch.
    pnl4 = new QFrame(pnl3);
    pnl4->setObjectName(QStringLiteral("pnl4"));
    auto* top = new QHBoxLayout(pnl4);
    top->setContentsMargins(0, 0, 0, 0);
    EdtDjbh = NewDanJuEdit("EdtDjbh", pnl4, 21);
    EdtDjbh->setMinimumWidth(170);
    DtpYeWuRiQi = new QDateEdit(QDate::currentDate(), pnl4);
    DtpYeWuRiQi->setObjectName(QStringLiteral("DtpYeWuRiQi"));
    DtpYeWuRiQi->setCalendarPopup(true);
    DtpYeWuRiQi->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EdtJinSouRen = NewDanJuEdit("EdtJinSouRen", pnl4, 20);
    // Edits tagged OwnEnterTag, and the grid, have their Enter handled in this class's
    // eventFilter, where it opens a picker, accepts a hint or moves to the next cell.
    SetTag(EdtJinSouRen, OwnEnterTag);
    btn5 = NewPickerButton("btn5", pnl4);
    // Hidden and in no layout, so it takes no room in the row.
    EdtJinSouRenID = hiddenIdEdit("EdtJinSouRenID", pnl4);
    ChkWuLiuXinXi = new QCheckBox(QStringLiteral("使用物流信息"), pnl4);
    ChkWuLiuXinXi->setObjectName(QStringLiteral("ChkWuLiuXinXi"));
    top->addWidget(caption(QStringLiteral("单据编号"), pnl4));
    top->addWidget(EdtDjbh);
    top->addSpacing(12);
    top->addWidget(caption(QStringLiteral("业务日期"), pnl4));
    top->addWidget(DtpYeWuRiQi);
    top->addSpacing(12);
    top->addWidget(caption(QStringLiteral("经手人"), pnl4));
    top->addWidget(EdtJinSouRen);
    top->addWidget(btn5);
    top->addStretch();
    top->addWidget(ChkWuLiuXinXi);

    // Partner with the optional second row of contact data.
    grp2 = new QGroupBox(pnl3);
    grp2->setObjectName(QStringLiteral("grp2"));
    auto* partner = new QGridLayout(grp2);
    partner->setContentsMargins(6, 3, 6, 3);
    partner->setVerticalSpacing(3);
    EdtWangLaiDanWei = NewDanJuEdit("EdtWangLaiDanWei", grp2, 50);
    SetTag(EdtWangLaiDanWei, OwnEnterTag);
    btn6 = NewPickerButton("btn6", grp2);
    EdtWangLaiDanWeiID = hiddenIdEdit("EdtWangLaiDanWeiID", grp2);
    EdtDinDanHao = NewDanJuEdit("EdtDinDanHao", grp2);
    ChkWangLaiDanWei = new QCheckBox(QStringLiteral("更多信息"), grp2);
    ChkWangLaiDanWei->setObjectName(QStringLiteral("ChkWangLaiDanWei"));
    EdtDuiFangLianXiRen = NewDanJuEdit("EdtDuiFangLianXiRen", grp2);
    EdtDuiFangDianHua = NewDanJuEdit("EdtDuiFangDianHua", grp2);
    EdtDuiFangDiZhi = NewDanJuEdit("EdtDuiFangDiZhi", grp2);
    auto* partnerBox = new QHBoxLayout;
    partnerBox->setSpacing(0);
    partnerBox->addWidget(EdtWangLaiDanWei);
    partnerBox->addWidget(btn6);
    // Row 0 stays visible; row 1 holds the contact data. applyChkWangLaiDanWei hides whatever lies
    // in layout row 1, labels included, so a control that must stay visible may not be put there.
    partner->addWidget(caption(QStringLiteral("往来单位"), grp2), 0, 0);
    partner->addLayout(partnerBox, 0, 1, 1, 3);
    partner->addWidget(caption(QStringLiteral("订单号"), grp2), 0, 4);
    partner->addWidget(EdtDinDanHao, 0, 5);
    partner->addWidget(ChkWangLaiDanWei, 0, 6);
    partner->addWidget(caption(QStringLiteral("联系人"), grp2), 1, 0);
    partner->addWidget(EdtDuiFangLianXiRen, 1, 1);
    partner->addWidget(caption(QStringLiteral("联系电话"), grp2), 1, 2);
    partner->addWidget(EdtDuiFangDianHua, 1, 3);
    partner->addWidget(caption(QStringLiteral("联系地址"), grp2), 1, 4);
    partner->addWidget(EdtDuiFangDiZhi, 1, 5, 1, 2);
    partner->setColumnStretch(1, 2);
    partner->setColumnStretch(3, 2);
    partner->setColumnStretch(5, 3);

    // Logistics.
    grp3 = new QGroupBox(pnl3);
    grp3->setObjectName(QStringLiteral("grp3"));
    auto* logistics = new QHBoxLayout(grp3);
    logistics->setContentsMargins(6, 3, 6, 3);
    EdtCenYunDanWei = NewDanJuEdit("EdtCenYunDanWei", grp3, 50);
    SetTag(EdtCenYunDanWei, OwnEnterTag);
    btn7 = NewPickerButton("btn7", grp3);
    EdtCenYunDanWeiID = hiddenIdEdit("EdtCenYunDanWeiID", grp3);
    EdtCenYunRen = NewDanJuEdit("EdtCenYunRen", grp3);
    EdtCenYunDianHua = NewDanJuEdit("EdtCenYunDianHua", grp3);
    EdtYunDanHao = NewDanJuEdit("EdtYunDanHao", grp3);
    logistics->addWidget(caption(QStringLiteral("承运单位"), grp3));
    logistics->addWidget(EdtCenYunDanWei, 2);
    logistics->addWidget(btn7);
    logistics->addSpacing(8);
    logistics->addWidget(caption(QStringLiteral("承运人"), grp3));
    logistics->addWidget(EdtCenYunRen, 1);
    logistics->addWidget(caption(QStringLiteral("承运电话"), grp3));
    logistics->addWidget(EdtCenYunDianHua, 1);
    logistics->addWidget(caption(QStringLiteral("运单号"), grp3));
    logistics->addWidget(EdtYunDanHao, 1);

    // Lines with their row and column buttons.
    pnl5 = new QFrame(pnl3);
    pnl5->setObjectName(QStringLiteral("pnl5"));
    auto* lines = new QHBoxLayout(pnl5);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    StrGrd1 = new TMyStringGrid2(pnl5);
    StrGrd1->setObjectName(QStringLiteral("StrGrd1"));
    SetTag(StrGrd1, OwnEnterTag);
    StrGrd1->setTabKeyNavigation(true);
    StrGrd1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* lineButtons = new QVBoxLayout;
    lineButtons->setSpacing(2);
    const auto smallButton = [this](const char* name, const QString& text) {
        auto* button = new QToolButton(pnl5);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setFixedSize(22, 22);
        // Without focus of its own, a click on the button leaves the focus in the grid, so
        // focusMoved does not take it for leaving the grid.
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    btn10 = smallButton("btn10", QStringLiteral(">"));
    btn9 = smallButton("btn9", QStringLiteral("+"));
    btn8 = smallButton("btn8", QStringLiteral("-"));
    lineButtons->addWidget(btn10);
    lineButtons->addWidget(btn9);
    lineButtons->addWidget(btn8);
    lineButtons->addStretch();
    lines->addWidget(StrGrd1, 1);
    lines->addLayout(lineButtons);

    // Document total and remark.
    grp4 = new QGroupBox(pnl3);
    grp4->setObjectName(QStringLiteral("grp4"));
    auto* total = new QHBoxLayout(grp4);
    total->setContentsMargins(6, 3, 6, 3);
    EdtDanJuJinE = NewAmountEdit("EdtDanJuJinE", grp4);
    // The total is only ever computed by JiSuanJinE or loaded by FillCtrls, never typed.
    EdtDanJuJinE->setReadOnly(true);
    EdtDanJuJinE->setFixedWidth(140);
    EdtBeiZu = NewDanJuEdit("EdtBeiZu", grp4);
    total->addWidget(caption(QStringLiteral("单据金额"), grp4));
    total->addWidget(EdtDanJuJinE);
    total->addSpacing(12);
    total->addWidget(caption(QStringLiteral("备注"), grp4));
    total->addWidget(EdtBeiZu, 1);

    auto* client = new QVBoxLayout(pnl3);
    client->setContentsMargins(8, 6, 8, 6);
    client->setSpacing(4);
    client->addWidget(pnl4);
    client->addWidget(grp2);
    client->addWidget(grp3);
    // The grid alone has a stretch factor, so it gets the height that the hidden or shrunken
    // groups give up.
    client->addWidget(pnl5, 1);
    client->addWidget(grp4);

    // The price mode sits at the left of the bottom panel.
    lblZiDonDanJian = new QLabel(QStringLiteral("自动填入单价"), pnl2);
    lblZiDonDanJian->setObjectName(QStringLiteral("lblZiDonDanJian"));
    CbbZiDonDanJia = new QComboBox(pnl2);
    CbbZiDonDanJia->setObjectName(QStringLiteral("CbbZiDonDanJia"));
    // Inserted at 0, 1 and 2 to stand before whatever the base has put in the panel. If the
    // panel's layout is no box layout, the two controls stay without a place in it.
    if (auto* bottom = qobject_cast<QBoxLayout*>(pnl2->layout())) {
        bottom->insertWidget(0, lblZiDonDanJian);
        bottom->insertWidget(1, CbbZiDonDanJia);
        bottom->insertSpacing(2, 12);
    }

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    N1 = pm1->addAction(QStringLiteral("删除当前行"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = pm1->addAction(QStringLiteral("追加一行"));
    N2->setObjectName(QStringLiteral("N2"));

    resize(900, 600);

    connect(btn5, &QToolButton::clicked, this, &TFrmGouXiaoDanJuXinXiBase::btn5Click);
    connect(btn6, &QToolButton::clicked, this, &TFrmGouXiaoDanJuXinXiBase::btn6Click);
    connect(btn7, &QToolButton::clicked, this, &TFrmGouXiaoDanJuXinXiBase::btn7Click);
    connect(btn8, &QToolButton::clicked, this, &TFrmGouXiaoDanJuXinXiBase::btn8Click);
    connect(btn9, &QToolButton::clicked, this, &TFrmGouXiaoDanJuXinXiBase::btn9Click);
    connect(btn10, &QToolButton::clicked, this, &TFrmGouXiaoDanJuXinXiBase::btn10Click);
    connect(N1, &QAction::triggered, this, &TFrmGouXiaoDanJuXinXiBase::N1Click);
    connect(N2, &QAction::triggered, this, &TFrmGouXiaoDanJuXinXiBase::N2Click);
    // toggled fires for changes made by code as well as by the user, but not when the state stays
    // the same. That is why ChuShiUi and FillCtrls call the apply methods themselves after
    // setChecked.
    connect(ChkWangLaiDanWei, &QCheckBox::toggled, this, &TFrmGouXiaoDanJuXinXiBase::ChkWangLaiDanWeiClick);
    connect(ChkWuLiuXinXi, &QCheckBox::toggled, this, &TFrmGouXiaoDanJuXinXiBase::ChkWuLiuXinXiClick);
    // textEdited reports typing only; the setText calls of the pickers and of FillCtrls therefore
    // do not bring up a hint.
    connect(EdtWangLaiDanWei, &QLineEdit::textEdited, this, [this] { partnerTyped(EdtWangLaiDanWei, PartnerTag); });
    connect(EdtCenYunDanWei, &QLineEdit::textEdited, this, [this] { partnerTyped(EdtCenYunDanWei, CarrierTag); });

    // Only the name and price columns get the "..." button, matching the two columns
    // StrGrd1EditButtonClick knows.
    StrGrd1->setOnGetEditStyle([this](int ACol, int, TMyStringGrid2::TEditStyle& style) {
        const QString col = StrGrd1->Cells(ACol, 0);
        style = col == SpmcCol || col == DjCol ? TMyStringGrid2::esEllipsis : TMyStringGrid2::esSimple;
    });
    StrGrd1->setOnEditButtonClick(
        [this](TMyStringGrid2*, int ACol, int ARow) { StrGrd1EditButtonClick(ACol, ARow); });
    // Bound to the selection model the grid has now. A later setModel would give the view a new
    // one, and this connection would have to be made again.
    connect(StrGrd1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmGouXiaoDanJuXinXiBase::StrGrd1SelectCell);
    connect(StrGrd1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu acts on the row under the mouse, as if it had been clicked first.
        const QModelIndex index = StrGrd1->indexAt(pos);
        if (index.isValid())
            StrGrd1->setCurrentIndex(index);
        // For a scroll area the position of the request is relative to the viewport, so it is
        // mapped from there and not from the grid itself.
        pm1->exec(StrGrd1->viewport()->mapToGlobal(pos));
    });
    // The signal covers the whole application, so focusMoved has to sort out changes that do not
    // start in this window. The connection is kept for the destructor.
    fFocusWatch = connect(qApp, &QApplication::focusChanged, this, &TFrmGouXiaoDanJuXinXiBase::focusMoved);
}

// Cut first, because the child widgets are destroyed after this body and a focus change among them
// would otherwise call focusMoved on a form already partly gone.
TFrmGouXiaoDanJuXinXiBase::~TFrmGouXiaoDanJuXinXiBase()
{
    disconnect(fFocusWatch);
}

// Has to run before ChuShiUi: that checks the stored price mode against the number of combo items,
// and with an empty combo no mode would pass.
void TFrmGouXiaoDanJuXinXiBase::SetGouXiaoKind(const TGouXiaoKind& kind)
{
    fKind = kind;
    SetDanJuKind(kind.Kind);
    fDjBhEdt = EdtDjbh;
    setWindowTitle(QString::fromUtf8(kind.Caption));
    lbl5->setText(QString::fromUtf8(kind.ZuoYong));
    // Cleared first, so that setting a kind again does not append a second set of items.
    CbbZiDonDanJia->clear();
    CbbZiDonDanJia->addItems(ZiDonDanJiaItems(QString::fromUtf8(kind.JiaGe)));
    CbbZiDonDanJia->setCurrentIndex(YuSeJiaGe);
}

// Guard for the row and column buttons, which stay clickable in view mode: tells the user and
// returns true when the caller must stop.
bool TFrmGouXiaoDanJuXinXiBase::refuseInView()
{
    if (!IsViewMode())
        return false;
    ShowInfoBox(InViewRefusal);
    return true;
}

// ---- preparing, showing, closing ----

bool TFrmGouXiaoDanJuXinXiBase::ChuShiUi()
{
    TFrmDanJuXinXiBase::ChuShiUi();
    int rows = IniReadInteger(RowCountKey, sName, fIniFile, DefaultRowCount);
    // Fewer than 2 rows would leave the caption row without a line, so such a stored value falls
    // back to the default.
    StrGrd1->setRowCount(rows < 2 ? DefaultRowCount : rows);
    const int mode = IniReadInteger(PriceModeKey, sName, fIniFile, YuSeJiaGe);
    // A stored index is used only if the combo has such an item; for example, with four items 3 is
    // accepted, while 4 or -1 becomes YuSeJiaGe.
    CbbZiDonDanJia->setCurrentIndex(mode >= 0 && mode < CbbZiDonDanJia->count() ? mode : YuSeJiaGe);
    Cbzd.FillStrGrdCol(StrGrd1);
    ChkWangLaiDanWei->setChecked(IniReadBool(ContactKey, sName, fIniFile, false));
    ChkWuLiuXinXi->setChecked(IniReadBool(LogisticsKey, sName, fIniFile, false));
    // Called directly because setChecked emits nothing when the stored state equals the present
    // one, and the groups would keep the wrong height.
    applyChkWangLaiDanWei();
    applyChkWuLiuXinXi();
    DtpYeWuRiQi->setDate(QDate::currentDate());
    EdtWangLaiDanWei->setFocus();
    // A new document starts with the logged-in user as handler, name and id together.
    EdtJinSouRen->setText(CurrentUser.Name);
    EdtJinSouRenID->setText(CurrentUser.ID);
    return true;
}

// In view mode the price mode has no use and is hidden. The check boxes are disabled for the user
// only; FillCtrls can still set them from the document.
void TFrmGouXiaoDanJuXinXiBase::FormShow()
{
    TFrmDanJuXinXiBase::FormShow();
    if (IsViewMode()) {
        lblZiDonDanJian->hide();
        CbbZiDonDanJia->hide();
        ChkWangLaiDanWei->setEnabled(false);
        ChkWuLiuXinXi->setEnabled(false);
    }
}

void TFrmGouXiaoDanJuXinXiBase::FormClose(TCloseAction& Action)
{
    // Takes the column order and widths the user left in the grid back into Cbzd before the base's
    // closing steps run.
    Cbzd.SetColSortAndWidthFromStrGrd(StrGrd1);
    TFrmDanJuXinXiBase::FormClose(Action);
    WriteDanJuSetting([this] {
        IniWriteBool(ContactKey, sName, ChkWangLaiDanWei->isChecked(), fIniFile);
        IniWriteBool(LogisticsKey, sName, ChkWuLiuXinXi->isChecked(), fIniFile);
        IniWriteInteger(RowCountKey, sName, StrGrd1->RowCount(), fIniFile);
        IniWriteInteger(PriceModeKey, sName, CbbZiDonDanJia->currentIndex(), fIniFile);
    });
}

// Besides what the base locks, the grid loses its buttons, its editing and its context menu.
// Clearing fSelectCellAttached makes StrGrd1SelectCell return at once, so walking through the rows
// neither changes the edit triggers nor recalculates a stored line.
void TFrmGouXiaoDanJuXinXiBase::SetSelfReadOnly()
{
    TFrmDanJuXinXiBase::SetSelfReadOnly();
    StrGrd1->setOnGetEditStyle(nullptr);
    StrGrd1->setOnEditButtonClick(nullptr);
    fSelectCellAttached = false;
    StrGrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrd1->setContextMenuPolicy(Qt::NoContextMenu);
}

void TFrmGouXiaoDanJuXinXiBase::DelSelfText()
{
    TFrmDanJuXinXiBase::DelSelfText();
    StrGrd1->DelContent();
    // Set after the clearing, so the emptied form again names the logged-in user, as ChuShiUi
    // leaves it.
    EdtJinSouRen->setText(CurrentUser.Name);
    EdtJinSouRenID->setText(CurrentUser.ID);
}

// ---- check boxes ----

void TFrmGouXiaoDanJuXinXiBase::applyChkWangLaiDanWei()
{
    // Shows or hides the second row of the partner group. The edits are also disabled while
    // hidden; their texts stay, and SetSaveSql leaves them out of the statement while the box is
    // off.
    const bool on = ChkWangLaiDanWei->isChecked();
    for (QLineEdit* edit : {EdtDuiFangLianXiRen, EdtDuiFangDianHua, EdtDuiFangDiZhi}) {
        edit->setEnabled(on);
        edit->setVisible(on);
    }
    const auto* layout = static_cast<QGridLayout*>(grp2->layout());
    // Reaches the captions of row 1, which no member points to. itemAtPosition gives null for an
    // empty cell, and a widget spanning two columns is simply met twice.
    for (int col = 0; col < layout->columnCount(); ++col) {
        if (QLayoutItem* item = layout->itemAtPosition(1, col); item && item->widget())
            item->widget()->setVisible(on);
    }
    // The fixed heights fit two rows or one; another row or a larger margin needs new values here.
    grp2->setFixedHeight(on ? 61 : 34);
}

void TFrmGouXiaoDanJuXinXiBase::applyChkWuLiuXinXi()
{
    // Shows or hides the logistics group as a whole. As with the contact data, the texts survive
    // switching it off but are not saved then.
    const bool on = ChkWuLiuXinXi->isChecked();
    grp3->setFixedHeight(on ? 36 : 0);
    grp3->setVisible(on);
    grp3->setEnabled(on);
}

void TFrmGouXiaoDanJuXinXiBase::ChkWangLaiDanWeiClick()
{
    applyChkWangLaiDanWei();
}

void TFrmGouXiaoDanJuXinXiBase::ChkWuLiuXinXiClick()
{
    applyChkWuLiuXinXi();
}

// ---- pickers ----

void TFrmGouXiaoDanJuXinXiBase::btn5Click()
{
    // The focus moves on to the partner only after a choice; a cancelled picker leaves it alone.
    if (XuanZeJinSouRen(EdtJinSouRen, EdtJinSouRenID))
        EdtWangLaiDanWei->setFocus();
}

void TFrmGouXiaoDanJuXinXiBase::btn6Click()
{
    // Replaces the name, id and contact data together, so they all belong to the same partner.
    // Cancelling changes nothing. The contact edits are filled even while hidden, ready for the
    // box to be ticked.
    TWldwInfo partner;
    if (!XuanZeWangLaiDanWei(partner))
        return;
    EdtWangLaiDanWei->setText(partner.dwmc);
    EdtWangLaiDanWeiID->setText(partner.id);
    EdtDuiFangDiZhi->setText(partner.lxdz);
    EdtDuiFangDianHua->setText(partner.lxdh);
    EdtDuiFangLianXiRen->setText(partner.lxr);
    EdtDinDanHao->setFocus();
}

void TFrmGouXiaoDanJuXinXiBase::btn7Click()
{
    // Works like btn6Click for the carrier, except that the address is not used, since the
    // logistics group has no edit for it.
    TWldwInfo carrier;
    if (!XuanZeWangLaiDanWei(carrier))
        return;
    EdtCenYunDanWei->setText(carrier.dwmc);
    EdtCenYunDanWeiID->setText(carrier.id);
    EdtCenYunDianHua->setText(carrier.lxdh);
    EdtCenYunRen->setText(carrier.lxr);
    EdtYunDanHao->setFocus();
}

// ---- partner and carrier edits, hints ----

void TFrmGouXiaoDanJuXinXiBase::partnerTyped(QLineEdit*, int tag)
{
    // One hint frame serves both edits. The tag records which of them was typed in last, and
    // ShiShiTiShiSelected uses it to decide where a chosen partner goes.
    WldwSsTs->Tag = tag;
    PostHintMessage(wmPartnerHint);
}

// Common end of Enter in an edit and of a choice in the hint. It gives WangLaiDanWeiEnter two
// callbacks: one opens the picker, the other copies the hinted partner into the edits of the side
// named by `tag`.
void TFrmGouXiaoDanJuXinXiBase::partnerEnter(int tag)
{
    if (tag == CarrierTag) {
        WangLaiDanWeiEnter(EdtCenYunDanWei, [this] { btn7Click(); }, [this](const TWldwInfo& hint) {
            EdtCenYunDanWei->setText(hint.dwmc);
            EdtCenYunDianHua->setText(hint.lxdh);
            EdtCenYunRen->setText(hint.lxr);
        });
        return;
    }
    WangLaiDanWeiEnter(EdtWangLaiDanWei, [this] { btn6Click(); }, [this](const TWldwInfo& hint) {
        EdtWangLaiDanWei->setText(hint.dwmc);
        EdtDuiFangDiZhi->setText(hint.lxdz);
        EdtDuiFangDianHua->setText(hint.lxdh);
        EdtDuiFangLianXiRen->setText(hint.lxr);
    });
}

// A choice in a hint frame takes the same path as the keyboard or the picker: partners go through
// partnerEnter, goods through SangPinZiDonSangPin into the current row. Any tag other than
// CarrierTag counts as the partner edit.
void TFrmGouXiaoDanJuXinXiBase::ShiShiTiShiSelected(TFraShiShiTiShiBase* frame)
{
    if (frame == WldwSsTs)
        partnerEnter(WldwSsTs->Tag == CarrierTag ? CarrierTag : PartnerTag);
    else if (frame == SpSsTs)
        SangPinZiDonSangPin(SpSsTs->Cds1, SpSsTs->Lbzd);
}

// Tries the partner edit, then the carrier edit, and stops at the first that wants a hint. Both
// get the same hint width, twice that of the partner edit.
bool TFrmGouXiaoDanJuXinXiBase::GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth)
{
    for (QLineEdit* edit : {EdtWangLaiDanWei, EdtCenYunDanWei}) {
        if (PartnerHintUnder(edit, 2 * EdtWangLaiDanWei->width(), Str1, vLeft, vTop, vWidth))
            return true;
    }
    return false;
}

bool TFrmGouXiaoDanJuXinXiBase::GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth)
{
    // The goods hint belongs to the name column only, and needs some text to search for. The text
    // of an open editor counts, so the hint follows the typing before the cell is committed.
    if (StrGrd1->Cells(StrGrd1->Col(), 0) != SpmcCol)
        return false;
    const QString text = CurrentCellText(StrGrd1).trimmed();
    if (text.isEmpty())
        return false;
    Str1 = text;
    SpTiShiWeiZhi(StrGrd1, vLeft, vTop, vWidth);
    return true;
}

// ---- keys and focus ----

bool TFrmGouXiaoDanJuXinXiBase::isInGrid(const QObject* object) const
{
    // An open cell editor is a descendant of the grid, not the grid itself, so the parents are
    // walked up; null gives false.
    for (; object; object = object->parent()) {
        if (object == StrGrd1)
            return true;
    }
    return false;
}

bool TFrmGouXiaoDanJuXinXiBase::eventFilter(QObject* watched, QEvent* event)
{
    // The base goes first, and what it has consumed is not handled again here.
    if (TFrmDanJuXinXiBase::eventFilter(watched, event))
        return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events from widgets of other windows, such as an open dialog, are passed on untouched, as
    // are all events while the form is disabled.
    if (!widget || widget->window() != this || !isEnabled())
        return false;
    // Text composed through an input method arrives without ordinary key presses, so it has to ask
    // for the hint itself. The event is let through, or the editor would never receive the text.
    if (event->type() == QEvent::InputMethod && isInGrid(widget)) {
        PostHintMessage(wmGoodsHint);  // typed through the input method
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Inside the grid every key matters, since typing drives the goods hint; outside it only Enter
    // is handled below.
    if (isInGrid(widget))
        return StrGrd1KeyPress(key);
    if (!enter)
        return false;
    if (widget == EdtWangLaiDanWei) {
        partnerEnter(PartnerTag);
        return true;
    }
    if (widget == EdtCenYunDanWei) {
        partnerEnter(CarrierTag);
        return true;
    }
    if (widget == EdtJinSouRen) {
        JinSouRenEnter(EdtJinSouRen, [this] { btn5Click(); });
        return true;
    }
    return false;
}

bool TFrmGouXiaoDanJuXinXiBase::StrGrd1KeyPress(QKeyEvent* key)
{
    // A key other than Enter only asks for the hint and is passed on, so the cell still receives
    // it.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
        PostHintMessage(wmGoodsHint);
        return false;
    }
    // While the goods hint is open, Enter is not used for moving through the cells.
    if (SpSsTs->isVisible())
        return false;
    const int col = StrGrd1->Col();
    // Enter on an empty name opens the goods picker; anywhere else it goes to the next cell, so a
    // line can be entered from the keyboard alone.
    if (StrGrd1->Cells(col, 0) == SpmcCol && CurrentCellText(StrGrd1).trimmed().isEmpty())
        StrGrd1EditButtonClick(col, StrGrd1->Row());
    else
        MoveToNextCell(StrGrd1);
    // Brings the focus back after the picker or a closed editor, so that the next key reaches the
    // grid again.
    StrGrd1->setFocus();
    return true;
}

void TFrmGouXiaoDanJuXinXiBase::focusMoved(QWidget* old, QWidget* now)
{
    // `old` is null when the focus comes from outside the application; there is nothing to finish
    // then.
    if (!old || old->window() != this)
        return;
    // Moving between the grid and its own cell editor stays inside the grid and does not count as
    // leaving it.
    if (isInGrid(old) && !isInGrid(now)) {
        // Leaving the grid.
        JiSuanJinE(StrGrd1->Row());
        // A hint that has taken the focus itself stays open, otherwise clicking into it would
        // close it before a row could be chosen.
        if (!SpSsTs->IsFocused())
            SpSsTs->hide();
    }
    if ((old == EdtWangLaiDanWei || old == EdtCenYunDanWei) && !WldwSsTs->IsFocused())
        WldwSsTs->hide();
}

// ---- line grid ----

void TFrmGouXiaoDanJuXinXiBase::setCellEditing(int col)
{
    bool editable = !IsViewMode();
    if (editable) {
        const int c = Cbzd.IndexOfCxXsm(StrGrd1->Cells(col, 0));
        editable = c < 0 || !Cbzd.ColInfos[size_t(c)].SFZD;
    }
    StrGrd1->setEditTriggers(editable ? CellEditTriggers : QAbstractItemView::NoEditTriggers);
}

// Runs on each change of the current cell: sets the editing for the new column, hides the hint
// that belonged to the old cell, and recalculates the row that was left.
void TFrmGouXiaoDanJuXinXiBase::StrGrd1SelectCell(const QModelIndex& current, const QModelIndex& previous)
{
    if (!fSelectCellAttached)
        return;
    // The model does not count the caption row and the fixed column, the grid's own coordinates
    // do: model column 0 is grid column 1, and model row 0 is grid row 1.
    setCellEditing(current.isValid() ? current.column() + 1 : 1);
    SpSsTs->hide();
    if (previous.isValid())
        JiSuanJinE(previous.row() + 1);
}

// In the name column the button fills the row from the goods picker. In the price column it opens
// the reference prices for the row's product, so it does nothing while the row has no name.
void TFrmGouXiaoDanJuXinXiBase::StrGrd1EditButtonClick(int ACol, int ARow)
{
    const QString col = StrGrd1->Cells(ACol, 0);
    if (col == SpmcCol) {
        if (auto picker = PickBaseData<TFrmSangPinZiLiaoGuanLi>(this))
            SangPinZiDonSangPin(picker->ClientDataSetZb, picker->Lbzd);
        return;
    }
    if (col != DjCol)
        return;
    const QString name = StrGrd1->GetCellValue(SpmcCol, ARow).trimmed();
    if (name.isEmpty())
        return;
    TFrmCanKaoDanJia dlg(this);
    dlg.sName = sName;
    dlg.Wldw = EdtWangLaiDanWei->text().trimmed();
    dlg.Spzl = {name, StrGrd1->GetCellValue(XhggCol, ARow).trimmed(), StrGrd1->GetCellValue(DwCol, ARow).trimmed()};
    dlg.exec();
    // The price is taken only when the dialog reports a choice, and is written with the price
    // decimals of the settings.
    if (dlg.HadSelect)
        StrGrd1->setCells(ACol, ARow, FormatDecimals(XtszInfo.DanJiaXiaoSu, QString(), dlg.SelDanJia));
}

// Fills the current row from the current record of `SpCds`. Columns are matched by caption: a grid
// column that `vBgZd` also has gets that field, the others keep their content. Returns false, with
// the row unchanged, when there is no record.
bool TFrmGouXiaoDanJuXinXiBase::SangPinZiDonSangPin(ds::DataSet& SpCds, const TCols_qv& vBgZd)
{
    if (SpCds.isEmpty())
        return false;
    const int row = StrGrd1->Row();
    for (int col = 1; col < StrGrd1->ColCount(); ++col) {
        const int c = vBgZd.IndexOfCxXsm(StrGrd1->Cells(col, 0));
        if (c >= 0)
            StrGrd1->setCells(col, row, FieldText(SpCds, vBgZd.ColInfos[size_t(c)].DbZdm));
    }
    // The preset price goes into the cell first because GetLastJiaGe reads it from there as its
    // fallback. Swapping the two steps would make it fall back to the price of the product entered
    // before.
    const QString priceField = QString::fromLatin1(fKind.SpJiaGeZd);
    if (SpCds.fieldIndex(priceField) >= 0)
        StrGrd1->SetCellValue(DjCol, row, SpCds.fieldByName(priceField).asCurrency());
    StrGrd1->SetCellValue(DjCol, row, FormatDecimals(XtszInfo.DanJiaXiaoSu, QString(), GetLastJiaGe(row)));
    // The name and price are now filled, so the quantity is the next thing to type. Without a
    // quantity column the current cell stays.
    const int quantity = StrGrd1->ColOfCaption(SlCol);
    if (quantity > 0)
        StrGrd1->setCurrentCell(quantity, row);
    StrGrd1->setFocus();
    return true;
}

// Chooses the price for a newly entered product by the mode in the combo: zero, the preset already
// in the cell, or the last price found in the database, for any partner or the current one.
Currency TFrmGouXiaoDanJuXinXiBase::GetLastJiaGe(int Row)
{
    const Currency preset = StrGrd1->GetCellValue(DjCol, Row, Currency());
    const int mode = CbbZiDonDanJia->currentIndex();
    if (mode == JiaGeWei0)
        return Currency();
    if (mode != MoCiJiaGe && mode != DangQianDanWeiMoCiJiaGe)
        return preset;
    const QString partner = EdtWangLaiDanWei->text().trimmed();
    // Without a partner there is nobody to look up, so the preset stands.
    if (mode == DangQianDanWeiMoCiJiaGe && partner.isEmpty())
        return preset;
    const QString sql = MoCiJiaGeSql(fKind, StrGrd1->GetCellValue(SpmcCol, Row), StrGrd1->GetCellValue(XhggCol, Row),
                                     mode == DangQianDanWeiMoCiJiaGe ? &partner : nullptr);
    // A failed read gives zero after the message, whereas a read that finds no earlier price keeps
    // the preset.
    if (!OpenSql(sql)) {
        ShowInfoBox(QStringLiteral("取得单价信息失败！"));
        return Currency();
    }
    if (ClientDataSet1.isEmpty())
        return preset;
    ClientDataSet1.first();
    return ClientDataSet1.fieldByName(QStringLiteral("dj")).asCurrency();
}

Currency TFrmGouXiaoDanJuXinXiBase::cellAmount(int row, const QString& caption) const
{
    return AmountOf(StrGrd1->GetCellValue(caption, row));
}

// Normalises one row and then sums the whole grid into the total. A row outside the lines, such as
// 0, skips the first part; the delete buttons use that to renew the total alone.
void TFrmGouXiaoDanJuXinXiBase::JiSuanJinE(int row)
{
    if (row >= 1 && row < StrGrd1->RowCount()) {
        for (int col = 1; col < StrGrd1->ColCount(); ++col)
            StrGrd1->setCells(col, row, StrGrd1->Cells(col, row).trimmed());
        // The amount is the product of the formatted price and quantity, so it agrees with what
        // the row shows. With two price decimals, 3.14159 becomes 3.14, and for a quantity of 100
        // the amount is 314.00, not 314.16.
        const QString price = FormatDecimals(XtszInfo.DanJiaXiaoSu, QString(), cellAmount(row, DjCol));
        const QString quantity = FormatDecimals(XtszInfo.SuLiangXiaoSu, QString(), cellAmount(row, SlCol));
        StrGrd1->SetCellValue(DjCol, row, price);
        StrGrd1->SetCellValue(SlCol, row, quantity);
        StrGrd1->SetCellValue(JeCol, row,
                              FormatDecimals(XtszInfo.JinEXiaoSu, QString(), AmountOf(price) * AmountOf(quantity)));
        // A row without a name is no line. This also removes the zeros just written into a blank
        // row, and keeps a price typed there out of the total.
        if (StrGrd1->GetCellValue(SpmcCol, row).isEmpty())
            StrGrd1->DelRowContent(row);
    }
    // Summed from the cells each time instead of being adjusted, so deleted and emptied rows need
    // no bookkeeping.
    Currency total;
    for (int r = 1; r < StrGrd1->RowCount(); ++r)
        total += cellAmount(r, JeCol);
    EdtDanJuJinE->setText(FormatDecimals(XtszInfo.JinEXiaoSu, QString(), total));
}

void TFrmGouXiaoDanJuXinXiBase::JiSuanJinE()
{
    JiSuanJinE(StrGrd1->Row());
}

// ---- row and column buttons ----

void TFrmGouXiaoDanJuXinXiBase::btn9Click()
{
    if (!refuseInView())
        StrGrd1->AppendRows(1);
}

void TFrmGouXiaoDanJuXinXiBase::N2Click()
{
    // No check for view mode here or in N1Click: SetSelfReadOnly turns off the context menu
    // through which both are reached.
    StrGrd1->AppendRows(1);
}

void TFrmGouXiaoDanJuXinXiBase::btn8Click()
{
    if (refuseInView())
        return;
    // Removes the last row, not the current one, and stops at 3 rows, which are the captions and
    // two lines.
    if (StrGrd1->RowCount() > 3)
        StrGrd1->setRowCount(StrGrd1->RowCount() - 1);
    // The removed row may have carried an amount, so the total is renewed; row 0 leaves the other
    // lines as they are.
    JiSuanJinE(0);
}

void TFrmGouXiaoDanJuXinXiBase::N1Click()
{
    StrGrd1->DelRowKeepingOne(StrGrd1->Row());
    JiSuanJinE(0);
}

void TFrmGouXiaoDanJuXinXiBase::btn10Click()
{
    // Passes fSelectCellAttached along, the flag StrGrd1SelectCell checks, and a callback that
    // recalculates the current row and the total.
    if (!refuseInView())
        GridColumnSetup(StrGrd1, Cbzd, fSelectCellAttached, [this] { JiSuanJinE(); });
}

// ---- load, check, save ----

bool TFrmGouXiaoDanJuXinXiBase::FillCtrls()
{
    // Loads the header and the lines together and touches no control until the read has succeeded,
    // so a failure leaves the form as it was.
    ds::DataSet head;
    ds::DataSet rows;
    if (!DuRuDanJu(head, &rows))
        return false;
    const auto text = [&head](const char* field) { return FieldText(head, QString::fromLatin1(field)); };

    // The boxes come first, because the stored flags decide below whether the contact and
    // logistics fields are taken over.
    ChkWangLaiDanWei->setChecked(head.fieldByName(QStringLiteral("wldwxx")).asInteger() == 1);
    ChkWuLiuXinXi->setChecked(head.fieldByName(QStringLiteral("wlxx")).asInteger() == 1);
    applyChkWangLaiDanWei();
    applyChkWuLiuXinXi();
    EdtDjbh->setText(text("djbh"));
    EdtDinDanHao->setText(text("ddh"));
    EdtWangLaiDanWei->setText(text("wldw"));
    EdtWangLaiDanWeiID->setText(text("wldwID"));
    if (ChkWangLaiDanWei->isChecked()) {
        EdtDuiFangLianXiRen->setText(text("dflxr"));
        EdtDuiFangDianHua->setText(text("dfdh"));
        EdtDuiFangDiZhi->setText(text("dfdz"));
    }
    EdtJinSouRen->setText(text("jsr"));
    EdtJinSouRenID->setText(text("jsrID"));
    if (ChkWuLiuXinXi->isChecked()) {
        EdtCenYunDanWei->setText(text("cydw"));
        EdtCenYunDanWeiID->setText(text("cydwId"));
        EdtCenYunRen->setText(text("cyr"));
        EdtCenYunDianHua->setText(text("cydh"));
        EdtYunDanHao->setText(text("ydhm"));
    }
    EdtDanJuJinE->setText(
        FormatDecimals(XtszInfo.JinEXiaoSu, QString(), head.fieldByName(QStringLiteral("djje")).asCurrency()));
    // A missing or null date leaves the one already in the edit, which ChuShiUi set to today.
    if (head.fieldIndex(QStringLiteral("ywrq")) >= 0 && !head.fieldByName(QStringLiteral("ywrq")).isNull())
        DtpYeWuRiQi->setDate(head.fieldByName(QStringLiteral("ywrq")).asDate());
    EdtBeiZu->setText(text("bz"));

    // Grown before filling, because FillGridLines stops at the grid's last row. One row is added
    // for the captions: 10 lines need 11 rows. A larger grid is not shrunk.
    if (StrGrd1->RowCount() < rows.recordCount() + 1)
        StrGrd1->setRowCount(rows.recordCount() + 1);
    FillGridLines(StrGrd1, Cbzd, rows);
    return true;
}

// Normalises the rows, then runs the checks in turn; the first that fails ends the save with
// false. The texts are trimmed before the checks, so a field of blanks counts as empty.
bool TFrmGouXiaoDanJuXinXiBase::BeforeSaveCheck()
{
    // Every row, not only the current one: the save writes the formatted numbers of each.
    for (int row = 1; row < StrGrd1->RowCount(); ++row)
        JiSuanJinE(row);
    TrimAllTexts(this);
    StrGrd1->TrimContent();
    if (!JianCaBianHao() || !JianCaJinSouRenBuKong(EdtJinSouRen, EdtJinSouRenID))
        return false;
    // The contact data typed in the form goes along with the name and id into the partner check.
    TWldwInfo partner;
    partner.lxdz = EdtDuiFangDiZhi->text();
    partner.lxdh = EdtDuiFangDianHua->text();
    partner.lxr = EdtDuiFangLianXiRen->text();
    if (!JianCaWangLaiDanWeiBuKong(EdtWangLaiDanWei, EdtWangLaiDanWeiID, partner))
        return false;
    // The carrier is checked only when logistics are in use; then it must be named, although a
    // document without logistics needs none.
    if (ChkWuLiuXinXi->isChecked()) {
        if (EdtCenYunDanWei->text().isEmpty()) {
            ShowInfoBox(QStringLiteral("使用物流信息为勾选状态，则承运单位一栏不能为空！"));
            return false;
        }
        TWldwInfo carrier;
        carrier.id = EdtCenYunDanWeiID->text();
        carrier.dwmc = EdtCenYunDanWei->text();
        carrier.lxdh = EdtCenYunDianHua->text();
        carrier.lxr = EdtCenYunRen->text();
        carrier.iswlgs = true;
        if (!JianCaWangLaiDanWei(carrier, QStringLiteral("承运单位")))
            return false;
        // The id the check leaves in `carrier` goes back into the hidden edit, from which
        // SetSaveSql takes cydwid.
        EdtCenYunDanWeiID->setText(carrier.id);
    }
    // Comes last and works on SpIdS, the list from which SetSaveSql takes the product id of each
    // line.
    return JianCaSangPin(StrGrd1, SpIdS);
}

// Builds the whole save as an ordered array of statements: the header, on a change the deletion of
// the old lines, then one insert per named row. An empty array means that the mode allows no save.
Variant TFrmGouXiaoDanJuXinXiBase::SetSaveSql()
{
    if (!SaveSqlModeOk())
        return Variant::array(0);
    const bool contact = ChkWangLaiDanWei->isChecked();
    const bool logistics = ChkWuLiuXinXi->isChecked();
    // Contact and logistics texts are written as empty strings while their box is off, whatever
    // the hidden edits still hold.
    const auto when = [](bool on, QLineEdit* edit) { return QuotedStr(on ? edit->text() : QString()); };
    const QString serial = SaveSerial();
    const QString djje = SqlNumber(AmountOf(EdtDanJuJinE->text()), XtszInfo.JinEXiaoSu);
    const QString djlx = QString::number(DanJuKindInfo(fKind.Kind).Djlx);
    // Without logistics the carrier id becomes null rather than an empty string, so the document
    // refers to no carrier.
    const QString cydwid = logistics ? QuotedStr(EdtCenYunDanWeiID->text()) : QStringLiteral("null");

    QStringList statements;
    if (IsAddMode()) {
        // The values stand in the order of the column list; a new column needs its value at the
        // same place. A new document gets PlaceholderDjbh instead of the number shown in the edit,
        // while the update below writes the edit's text.
        statements << QStringLiteral("insert into ") + zTbName
                          + QStringLiteral("(LSH,DJBH,DDH,WLDWID,dflxr,dfdh,dfdz,JSRID,CYDWID,CYR,CYDH,YDHM,DJJE,YWRQ,"
                                           "LRSJ,LRYID,BZ,djlx,wldwxx,wlxx,YX) values (")
                          + QStringList{QuotedStr(serial),
                                        QuotedStr(PlaceholderDjbh),
                                        QuotedStr(EdtDinDanHao->text()),
                                        QuotedStr(EdtWangLaiDanWeiID->text()),
                                        when(contact, EdtDuiFangLianXiRen),
                                        when(contact, EdtDuiFangDianHua),
                                        when(contact, EdtDuiFangDiZhi),
                                        QuotedStr(EdtJinSouRenID->text()),
                                        cydwid,
                                        when(logistics, EdtCenYunRen),
                                        when(logistics, EdtCenYunDianHua),
                                        when(logistics, EdtYunDanHao),
                                        djje,
                                        DanJuDateSql(DtpYeWuRiQi->date()),
                                        QStringLiteral("current_timestamp"),
                                        QuotedStr(CurrentUser.ID),
                                        QuotedStr(EdtBeiZu->text()),
                                        djlx,
                                        flag(contact),
                                        flag(logistics),
                                        QStringLiteral("1")}
                                .join(QLatin1Char(','))
                          + QLatin1Char(')');
    } else {
        // A change also renews the entry time and the entering user, so lrsj and lryid tell of the
        // latest save.
        statements << QStringLiteral("update ") + zTbName + QStringLiteral(" set") + QStringLiteral("  djbh = ")
                          + QuotedStr(EdtDjbh->text()) + QStringLiteral(", ddh = ") + QuotedStr(EdtDinDanHao->text())
                          + QStringLiteral(", wldwid = ") + QuotedStr(EdtWangLaiDanWeiID->text())
                          + QStringLiteral(", dflxr = ") + when(contact, EdtDuiFangLianXiRen)
                          + QStringLiteral(", dfdh = ") + when(contact, EdtDuiFangDianHua)
                          + QStringLiteral(", dfdz = ") + when(contact, EdtDuiFangDiZhi)
                          + QStringLiteral(", jsrid = ") + QuotedStr(EdtJinSouRenID->text())
                          + QStringLiteral(", cydwid = ") + cydwid + QStringLiteral(", cyr = ")
                          + when(logistics, EdtCenYunRen) + QStringLiteral(", cydh = ")
                          + when(logistics, EdtCenYunDianHua) + QStringLiteral(", ydhm = ")
                          + when(logistics, EdtYunDanHao) + QStringLiteral(", djje = ") + djje
                          + QStringLiteral(", ywrq = ") + DanJuDateSql(DtpYeWuRiQi->date())
                          + QStringLiteral(", lrsj = current_timestamp") + QStringLiteral(", lryid = ")
                          + QuotedStr(CurrentUser.ID) + QStringLiteral(", djlx = ") + djlx
                          + QStringLiteral(", wldwxx = ") + flag(contact) + QStringLiteral(", wlxx = ")
                          + flag(logistics) + QStringLiteral(", bz = ") + QuotedStr(EdtBeiZu->text())
                          + QStringLiteral(" where lsh = ") + QuotedStr(fLSH);
        // The lines are not compared with the stored ones but replaced as a whole. The deletion
        // must stay ahead of the inserts, or it would remove the new lines as well.
        statements << QStringLiteral("delete from ") + cTbName + QStringLiteral(" where lsh = ") + QuotedStr(fLSH);
    }

    // Numbers the named rows without gaps, whatever their place in the grid. With names in rows 1
    // and 3 only, these become xh 1 and 2 and take the ids SpIdS[0] and SpIdS[1]; the id is
    // therefore read before xh is raised.
    int xh = 0;
    for (int row = 1; row < StrGrd1->RowCount(); ++row) {
        if (StrGrd1->GetCellValue(SpmcCol, row).trimmed().isEmpty())
            continue;
        const QString spid = xh < SpIdS.size() ? SpIdS.at(xh) : QString();
        ++xh;
        statements << QStringLiteral("insert into ") + cTbName + QStringLiteral("(lsh, xh, spid, dj, sl, je, bz) values (")
                          + QuotedStr(serial) + QLatin1Char(',') + QString::number(xh) + QLatin1Char(',')
                          + QuotedStr(spid) + QLatin1Char(',') + SqlNumber(cellAmount(row, DjCol)) + QLatin1Char(',')
                          + SqlNumber(cellAmount(row, SlCol)) + QLatin1Char(',') + SqlNumber(cellAmount(row, JeCol))
                          + QLatin1Char(',') + QuotedStr(StrGrd1->GetCellValue(BzCol, row)) + QLatin1Char(')');
    }
    // The statements keep their order in the array, one text per element.
    Variant result = Variant::array(statements.size());
    for (qsizetype i = 0; i < statements.size(); ++i)
        result[i] = Variant::fromString(statements[i]);
    return result;
}
