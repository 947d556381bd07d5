// The document list itself: controls, settings, loading, paging, the left panel's filter, the
// find bar, sort and columns, and closing. The record actions and the change notices are in
// DanJuGuanLiJiLu.cpp.

#include "client/documents/DanJuGuanLiBase.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/basedata/PanelSplitter.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/documents/DanJuGuanLiSql.h"
#include "client/documents/RiQiDuan.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr qint64 PacketReadFailedCode = 201010052128;
constexpr qint64 CloseFailedCode = 33333;

// The ini keys are used under the section sName, so lists with different names keep separate
// settings.
const QString KeyRecordInAPage = QStringLiteral("fRecordInAPage");
const QString KeyPnlLeftWidth = QStringLiteral("PnlLeftWidth");
const QString KeyCbb1Text = QStringLiteral("Cbb1Text");

// btn18Click passes these texts on as the relation itself, so a changed wording must also be
// changed where the filter condition is built.
const QStringList Relations{QStringLiteral("包含"), QStringLiteral("不包含"), QStringLiteral("等于"),
                            QStringLiteral("不等于")};

QPushButton* newButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);  // Enter belongs to the find edit
    // Tab focus alone means that a mouse click on a button leaves the focus in the control the
    // user was working in.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QFrame* newPanel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QComboBox* newRelationBox(const char* name, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems(Relations);
    return box;
}

QDateEdit* newDatePicker(const char* name, QWidget* parent)
{
    auto* picker = named(new QDateEdit(QDate::currentDate(), parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}

}  // namespace

// A virtual call from here would not reach the derived template class, so the kind's configuration
// has to arrive later through ChuShiZhi. buildUi comes before connectHandlers because the latter
// uses the control pointers.
TFrmDanJuGuanLiBase::TFrmDanJuGuanLiBase(QWidget* owner) : TFrmBase(owner)
{
    setWindowTitle(QStringLiteral("单据管理基础窗口"));
    resize(1000, 560);
    fIniFile = ZtInfo.IniFile;
    fConfigPath = ZtInfo.Path;
    buildUi();
    connectHandlers();
    // One start gives one timeout, so each FormShow triggers a single first load.
    Timer1.setSingleShot(true);
}

TFrmDanJuGuanLiBase::~TFrmDanJuGuanLiBase()
{
    // The grid must not reach the data sets while they go.
    DbGrdEhZb->setDataSet(nullptr);
}

// Copies the kind's row into members. It must run before FormShow, because DuRuIniZhi uses the
// presets, sName and CSt, and the first query uses ZSt.
void TFrmDanJuGuanLiBase::SetDanJuKind(TDanJuKind kind)
{
    const TDanJuKindInfo& k = DanJuKindInfo(kind);
    sName = QString::fromUtf8(k.ListSName);
    ZbzdSetPro = k.ZbzdSetPro;
    CbzdSetPro = k.CbzdSetPro;
    ZTb = QString::fromUtf8(k.ZTb);
    ZSt = QString::fromUtf8(k.ZSt);
    CTb = QString::fromUtf8(k.CTb);
    CSt = QString::fromUtf8(k.CSt);
    DjTjQx = k.Qx.TianJia;
    DjXgQx = k.Qx.XiuGai;
    DjScQx = k.Qx.ShanChu;
    DjShQx = k.Qx.SenHe;
    DjFsQx = k.Qx.FanSen;
    DjDyQx = k.Qx.DaYin;
    DanJuMuBanName = QString::fromUtf8(k.MuBanLeiXin);
    DanJuXinXiClass = TDanJuXinClass(QString::fromUtf8(k.EntryClass));
    DanJuXinXiSname = QString::fromUtf8(k.EntrySName);
    DanJuDaYinClass = QString::fromUtf8(k.PrintClass);
}

// ---- controls ----

void TFrmDanJuGuanLiBase::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildToolBar());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The left panel has to exist before spl4, which is constructed around it.
    QWidget* left = buildLeftPanel();
    // The bar only carries the button: the panel keeps its width.
    spl4 = named(new TPanelSplitter(left, PnlLeftWidth, PnlLeftWidth, this), "spl4");
    spl4->setCursor(Qt::ArrowCursor);
    btn19 = newButton("btn19", QStringLiteral("<"), spl4);
    spl4->SetButton(btn19);
    spl4->SetPanelWidth(PnlLeftWidth);
    body->addWidget(left);
    body->addWidget(spl4);
    // Stretch 1 gives the surplus width to the grid side when the window grows.
    body->addWidget(buildRightPanel(), 1);
    root->addLayout(body, 1);
}

QWidget* TFrmDanJuGuanLiBase::buildToolBar()
{
    tlb1 = newPanel("tlb1", this);
    tlb1->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(tlb1);
    bar->setContentsMargins(4, 3, 4, 3);
    bar->setSpacing(2);

    btn4 = newButton("btn4", QStringLiteral("查看"), tlb1);
    btn5 = newButton("btn5", QStringLiteral("添加"), tlb1);
    btn6 = newButton("btn6", QStringLiteral("修改"), tlb1);
    btn17 = newButton("btn17", QStringLiteral("刷新"), tlb1);
    btn7 = newButton("btn7", QStringLiteral("删除"), tlb1);
    btn28 = newButton("btn28", QStringLiteral("审核"), tlb1);
    btn29 = newButton("btn29", QStringLiteral("反审"), tlb1);
    btn9 = newButton("btn9", QStringLiteral("打印"), tlb1);
    btn13 = newButton("btn13", QStringLiteral("设置"), tlb1);
    for (QPushButton* b : {btn4, btn5, btn6, btn17, btn7, btn28, btn29, btn9, btn13}) {
        // Measured from the caption in the button's own font, so a larger system font does not cut
        // the text off.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
        bar->addWidget(b);
    }

    pnl3 = newPanel("pnl3", tlb1);
    auto* find = new QHBoxLayout(pnl3);
    find->setContentsMargins(6, 0, 0, 0);
    find->setSpacing(2);
    // Each part as wide as its longest text in the font in use.
    const QFontMetrics metrics = fontMetrics();
    cbb1 = named(new QComboBox(pnl3), "cbb1");
    cbb1->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("往来单位")) + 34);
    cbb2 = named(new QComboBox(pnl3), "cbb2");
    cbb2->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("不包含")) + 30);
    Edt1 = named(new QLineEdit(pnl3), "Edt1");
    dtp1 = named(new QDateTimeEdit(QDateTime::currentDateTime(), pnl3), "dtp1");
    dtp1->setCalendarPopup(true);
    dtp1->hide();
    // Edt1 and dtp1 take turns in the same place, so both get the width of a full date and time
    // and the bar does not shift when they swap.
    Edt1->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 30);
    dtp1->setFixedWidth(Edt1->width());
    btn12 = newButton("btn12", QStringLiteral("查找"), pnl3);
    btn11 = newButton("btn11", QStringLiteral("关闭查找"), pnl3);
    for (QPushButton* b : {btn12, btn11})
        b->setFixedWidth(metrics.horizontalAdvance(b->text()) + 20);
    // The hidden state of this button also records that no find result is showing;
    // ShowsFindResults reads it.
    btn11->hide();
    find->addWidget(cbb1);
    find->addWidget(cbb2);
    find->addWidget(Edt1);
    find->addWidget(dtp1);
    find->addWidget(btn12);
    find->addWidget(btn11);
    bar->addWidget(pnl3);
    bar->addStretch(1);
    return tlb1;
}

QWidget* TFrmDanJuGuanLiBase::buildLeftPanel()
{
    pnlLeft = newPanel("pnlLeft", this);
    pnlLeft->setMinimumWidth(PnlLeftWidth);
    auto* column = new QVBoxLayout(pnlLeft);
    column->setContentsMargins(3, 3, 0, 3);
    column->setSpacing(6);

    // A line: its check box on top, its controls below.
    const auto newLine = [this](const char* name, QWidget* parent) {
        QFrame* line = newPanel(name, parent);
        line->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(line);
        grid->setContentsMargins(4, 3, 4, 3);
        grid->setHorizontalSpacing(2);
        grid->setVerticalSpacing(3);
        return std::pair{line, grid};
    };

    pnlDanJuZhuangTai = newPanel("pnlDanJuZhuangTai", pnlLeft);
    auto* states = new QVBoxLayout(pnlDanJuZhuangTai);
    states->setContentsMargins(0, 0, 0, 0);
    states->setSpacing(6);
    // A structured binding cannot assign to a member, so the panel is bound to a local name first
    // and then stored.
    auto [approval, approvalGrid] = newLine("pnl8", pnlDanJuZhuangTai);
    pnl8 = approval;
    ChkSenHeZuangTai = named(new QCheckBox(QStringLiteral("审核状态"), pnl8), "ChkSenHeZuangTai");
    RBtnYiSenHe = named(new QRadioButton(QStringLiteral("已审核"), pnl8), "RBtnYiSenHe");
    RBtnWeiSenHe = named(new QRadioButton(QStringLiteral("未审核"), pnl8), "RBtnWeiSenHe");
    // Radio buttons exclude each other within one parent widget, so the pair in pnl8 is
    // independent of the pair in pnl4. Checking one at the start gives the filter a definite
    // choice as soon as its line is ticked.
    RBtnYiSenHe->setChecked(true);
    approvalGrid->addWidget(ChkSenHeZuangTai, 0, 0, 1, 2);
    approvalGrid->addWidget(RBtnYiSenHe, 1, 0);
    approvalGrid->addWidget(RBtnWeiSenHe, 1, 1);
    auto [settled, settledGrid] = newLine("pnl4", pnlDanJuZhuangTai);
    pnl4 = settled;
    ChkYiJieQing = named(new QCheckBox(QStringLiteral("结款状态"), pnl4), "ChkYiJieQing");
    RBtnYiJieQin = named(new QRadioButton(QStringLiteral("已结清"), pnl4), "RBtnYiJieQin");
    RBtnWeiJieQin = named(new QRadioButton(QStringLiteral("未结清"), pnl4), "RBtnWeiJieQin");
    RBtnWeiJieQin->setChecked(true);
    settledGrid->addWidget(ChkYiJieQing, 0, 0, 1, 2);
    settledGrid->addWidget(RBtnYiJieQin, 1, 0);
    settledGrid->addWidget(RBtnWeiJieQin, 1, 1);
    states->addWidget(pnl8);
    states->addWidget(pnl4);
    column->addWidget(pnlDanJuZhuangTai);

    // A name line: check box, then relation, name and picker button.
    const auto nameLine = [&](const char* panelName, const QString& caption, const char* chkName, const char* cbbName,
                              const char* edtName, const char* btnName, QCheckBox*& chk, QComboBox*& cbb,
                              QLineEdit*& edt, QPushButton*& btn) {
        // chk, cbb, edt and btn are references to member pointers, so one call creates a whole
        // line and fills four members.
        auto [line, grid] = newLine(panelName, pnlLeft);
        chk = named(new QCheckBox(caption, line), chkName);
        cbb = newRelationBox(cbbName, line);
        cbb->setFixedWidth(62);
        edt = named(new QLineEdit(line), edtName);
        btn = newButton(btnName, QStringLiteral("》"), line);
        btn->setFixedWidth(24);
        grid->addWidget(chk, 0, 0, 1, 3);
        grid->addWidget(cbb, 1, 0);
        grid->addWidget(edt, 1, 1);
        grid->addWidget(btn, 1, 2);
        column->addWidget(line);
        return line;
    };
    pnlLeftTop = nameLine("pnlLeftTop", QStringLiteral("往来单位"), "ChkWangLaiDanWei", "CbbWangLaiDanWei",
                          "EdtWangLaiDanWei", "btnWangLaiDanWei", ChkWangLaiDanWei, CbbWangLaiDanWei, EdtWangLaiDanWei,
                          btnWangLaiDanWei);
    pnl2 = nameLine("pnl2", QStringLiteral("经手人"), "ChkJinSouRen", "CbbJinSouRen", "EdtJinSouRenXm", "btnJinSouRen",
                    ChkJinSouRen, CbbJinSouRen, EdtJinSouRenXm, btnJinSouRen);

    auto [dates, datesGrid] = newLine("pnlYeWuRiQi", pnlLeft);
    pnlYeWuRiQi = dates;
    ChkYeWuRiQi = named(new QCheckBox(QStringLiteral("业务日期"), pnlYeWuRiQi), "ChkYeWuRiQi");
    CbbRiQiDuan = named(new QComboBox(pnlYeWuRiQi), "CbbRiQiDuan");
    CbbRiQiDuan->addItems(RiQiDuanItems());
    CbbRiQiDuan->setMaxVisibleItems(12);
    // Chosen before connectHandlers runs, so CbbRiQiDuanChange is not called here. The two date
    // edits therefore still show today until Timer1Timer calls it.
    CbbRiQiDuan->setCurrentText(QStringLiteral("本月"));
    DtpQ = newDatePicker("DtpQ", pnlYeWuRiQi);
    DtpZ = newDatePicker("DtpZ", pnlYeWuRiQi);
    btn18 = newButton("btn18", QStringLiteral("查找"), pnlYeWuRiQi);
    datesGrid->addWidget(ChkYeWuRiQi, 0, 0, 1, 2);
    datesGrid->addWidget(CbbRiQiDuan, 1, 0, 1, 2);
    datesGrid->addWidget(new QLabel(QStringLiteral("起日"), pnlYeWuRiQi), 2, 0);
    datesGrid->addWidget(DtpQ, 2, 1);
    datesGrid->addWidget(new QLabel(QStringLiteral("止日"), pnlYeWuRiQi), 3, 0);
    datesGrid->addWidget(DtpZ, 3, 1);
    datesGrid->setColumnStretch(1, 1);
    column->addWidget(pnlYeWuRiQi);
    auto* find = new QHBoxLayout;
    find->addStretch(1);
    find->addWidget(btn18);
    column->addLayout(find);
    column->addStretch(1);

    // The lines' controls follow their check boxes and start disabled.
    const std::pair<QCheckBox*, QList<QWidget*>> lines[] = {
        {ChkSenHeZuangTai, {RBtnYiSenHe, RBtnWeiSenHe}},
        {ChkYiJieQing, {RBtnYiJieQin, RBtnWeiJieQin}},
        {ChkWangLaiDanWei, {CbbWangLaiDanWei, EdtWangLaiDanWei, btnWangLaiDanWei}},
        {ChkJinSouRen, {CbbJinSouRen, EdtJinSouRenXm, btnJinSouRen}},
        {ChkYeWuRiQi, {CbbRiQiDuan, DtpQ, DtpZ}},
    };
    // The check boxes start unticked, so disabling the controls here matches the state that the
    // toggled signal maintains afterwards. btn18 is not in the table and stays enabled with the
    // date line off, because it runs the filter for all five lines.
    for (const auto& [check, controls] : lines) {
        for (QWidget* control : controls) {
            control->setEnabled(false);
            connect(check, &QCheckBox::toggled, control, &QWidget::setEnabled);
        }
    }
    return pnlLeft;
}

QWidget* TFrmDanJuGuanLiBase::buildRightPanel()
{
    auto* right = new QWidget(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 2, 2, 2);
    column->setSpacing(2);

    pnl6 = newPanel("pnl6", right);
    auto* paging = new QHBoxLayout(pnl6);
    paging->setContentsMargins(0, 0, 0, 0);
    paging->setSpacing(2);
    btn21 = newButton("btn21", QStringLiteral("上一页"), pnl6);
    btn23 = newButton("btn23", QStringLiteral("下一页"), pnl6);
    btn24 = newButton("btn24", QStringLiteral("到首页"), pnl6);
    btn25 = newButton("btn25", QStringLiteral("到尾页"), pnl6);
    btn26 = newButton("btn26", QStringLiteral("到指定页"), pnl6);
    btn27 = newButton("btn27", QStringLiteral("修改每页记录数"), pnl6);
    for (QPushButton* b : {btn21, btn23, btn24, btn25, btn26, btn27}) {
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 20);
        paging->addWidget(b);
    }
    REdt1 = named(new QTextEdit(pnl6), "REdt1");
    REdt1->setReadOnly(true);
    REdt1->setLineWrapMode(QTextEdit::NoWrap);
    REdt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REdt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text edit serves as a one-line status display: no wrapping, no scroll bars and the
    // height of the paging buttons beside it.
    REdt1->setFixedHeight(btn21->sizeHint().height());
    REdt1->document()->setDocumentMargin(2);
    paging->addWidget(REdt1, 1);
    btn22 = newButton("btn22", QStringLiteral("单列排序"), pnl6);
    btn22->setToolTip(QStringLiteral("排序方式设置"));
    paging->addWidget(btn22);
    column->addWidget(pnl6);

    DbGrdEhZb = named(new grid::DataGrid(right), "DbGrdEhZb");
    DbGrdEhZb->setReadOnly(true);
    DbGrdEhZb->setRowSelect(true);
    DbGrdEhZb->setContextMenuPolicy(Qt::CustomContextMenu);
    // Odd rows white, even ones light grey (249, 249, 249), black text; the selection in the
    // highlight colour.
    QPalette palette = DbGrdEhZb->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(249, 249, 249));
    palette.setColor(QPalette::Text, Qt::black);
    DbGrdEhZb->setPalette(palette);
    // The frozen columns are drawn by a table view of their own, which needs the same settings or
    // its rows would be coloured differently from the rest.
    for (QTableView* view : {DbGrdEhZb->view(), DbGrdEhZb->frozenView()}) {
        view->setAlternatingRowColors(true);
        view->setPalette(palette);
    }
    // This is the normal state of the grid; loadPage detaches the data set while it replaces the
    // rows and attaches it again.
    DbGrdEhZb->setDataSet(&ClientDataSetZb);
    column->addWidget(DbGrdEhZb, 1);

    pm1 = named(new QMenu(this), "pm1");
    addMenuEntry(QStringLiteral("查看单据"), btn4);
    addMenuEntry(QStringLiteral("打印单据"), btn9);
    pm1->addSeparator();
    addMenuEntry(QStringLiteral("添加单据"), btn5);
    addMenuEntry(QStringLiteral("修改单据"), btn6);
    pm1->addSeparator();
    addMenuEntry(QStringLiteral("删除单据"), btn7);
    pm1->addSeparator();
    addMenuEntry(QStringLiteral("审核单据"), btn28);
    addMenuEntry(QStringLiteral("反审单据"), btn29);
    return right;
}

// The entry clicks the button instead of calling its handler. click() does nothing on a disabled
// button, so disabling the button also disables the effect of its menu entry.
void TFrmDanJuGuanLiBase::addMenuEntry(const QString& caption, QPushButton* button)
{
    connect(pm1->addAction(caption), &QAction::triggered, button, &QPushButton::click);
}

void TFrmDanJuGuanLiBase::connectHandlers()
{
    using F = TFrmDanJuGuanLiBase;
    connect(&Timer1, &QTimer::timeout, this, &F::Timer1Timer);
    // Connected after buildUi has filled the boxes, so filling them there runs no handler.
    connect(cbb1, &QComboBox::currentIndexChanged, this, &F::cbb1Change);
    connect(CbbRiQiDuan, &QComboBox::currentIndexChanged, this, &F::CbbRiQiDuanChange);
    // Enter in the find edit does the same as btn12; this is why the buttons have autoDefault
    // switched off.
    connect(Edt1, &QLineEdit::returnPressed, this, &F::btn12Click);

    const std::pair<QPushButton*, void (F::*)()> buttons[] = {
        {btn4, &F::btn4Click},   {btn5, &F::btn5Click},   {btn6, &F::btn6Click},
        {btn7, &F::btn7Click},   {btn28, &F::btn28Click}, {btn29, &F::btn29Click},
        {btn9, &F::btn9Click},   {btn13, &F::btn13Click}, {btn22, &F::btn22Click},
        {btn17, &F::btn17Click}, {btn12, &F::btn12Click}, {btn11, &F::btn11Click},
        {btn18, &F::btn18Click}, {btn21, &F::btn21Click}, {btn23, &F::btn23Click},
        {btn24, &F::btn24Click}, {btn25, &F::btn25Click}, {btn26, &F::btn26Click},
        {btn27, &F::btn27Click}, {btn19, &F::btn19Click}, {btnWangLaiDanWei, &F::btnWangLaiDanWeiClick},
        {btnJinSouRen, &F::btnJinSouRenClick},
    };
    // The handlers take no arguments, so the checked flag that clicked carries is dropped.
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);

    connect(DbGrdEhZb, &grid::DataGrid::titleClicked, this, &F::DbGrdEhZbTitleClick);
    connect(DbGrdEhZb, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1->popup(DbGrdEhZb->mapToGlobal(at)); });
}

// ---- show and settings ----

void TFrmDanJuGuanLiBase::FormShow()
{
    TFrmBase::FormShow();
    // The columns must be loaded first: Cbb1Fill lists them, and the default for the saved find
    // column is taken from them.
    DuRuIniZhi();
    Cbb1Fill();
    {
        // Selecting the saved column is kept silent because cbb1Change is called once below. That
        // explicit call is needed even if the index stays the same, since it sets up the find
        // controls for the column's type.
        const QSignalBlocker quiet(cbb1);
        // A saved caption that no longer appears among the find columns gives -1, and the first
        // entry is selected instead.
        const int saved = cbb1->findText(IniReadString(KeyCbb1Text, sName, fIniFile, m_firstPresetCaption));
        cbb1->setCurrentIndex(saved >= 0 ? saved : 0);
    }
    cbb1Change();
    // isHidden reports whether the widget itself was hidden, whatever the state of the window, so
    // it can tell which of the two edits is in use while the form is still being shown.
    if (Edt1->isEnabled() && dtp1->isEnabled())
        (Edt1->isHidden() ? static_cast<QWidget*>(dtp1) : Edt1)->setFocus();
    ChuShiUi();
    // The first query runs from the event loop after this handler has returned, so showing the
    // window does not wait for the server.
    Timer1.start(1);
}

bool TFrmDanJuGuanLiBase::DuRuIniZhi()
{
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    // Taken from the preset before the saved layout is applied, so a column order the user changed
    // does not alter the default find column. It is empty if the preset supplies no columns.
    m_firstPresetCaption = Zbzd.ColInfos.empty() ? QString() : Zbzd.ColInfos.front().CxXsm;
    Zbzd.SetFromFile(LayoutFile());
    Zbzd.FillDbgrdCol(DbGrdEhZb);
    setBtn22Caption();
    // Without a line source Cbzd is left unfilled.
    if (!CSt.isEmpty() && CbzdSetPro)
        CbzdSetPro(Cbzd);
    fRecordInAPage = IniReadInteger(KeyRecordInAPage, sName, fIniFile, DefaultRecordInAPage);
    // The page size goes into every page select and into the page count, so zero or a negative
    // number from the ini file is replaced by the default.
    if (fRecordInAPage < 1)
        fRecordInAPage = DefaultRecordInAPage;
    return true;
}

void TFrmDanJuGuanLiBase::ChuShiUi()
{
    SetPnl3State();
}

// Filling the box moves its current index; with the signals blocked cbb1Change does not run on a
// half-filled list. FormShow calls it once the selection is final.
void TFrmDanJuGuanLiBase::Cbb1Fill()
{
    const QSignalBlocker quiet(cbb1);
    FillFindColumns(cbb1, Zbzd);
}

void TFrmDanJuGuanLiBase::setBtn22Caption()
{
    btn22->setText(SortTypeCaption(Zbzd));
}

void TFrmDanJuGuanLiBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    saveSettings();
}

// The first exception skips the remaining writes, while those already done stay. It is logged and
// shown but not passed on, so a failed save does not stop the form from closing.
void TFrmDanJuGuanLiBase::saveSettings()
{
    try {
        // Brings the grid's present column state into Zbzd, without which SaveToFile would store
        // the columns as they were before the user moved or resized them.
        Zbzd.SetColSortandWidthFromDbGrd(DbGrdEhZb);
        Zbzd.SaveToFile(LayoutFile());
        IniWriteInteger(KeyPnlLeftWidth, sName, spl4->PanelWidth(), fIniFile);
        IniWriteInteger(KeyRecordInAPage, sName, fRecordInAPage, fIniFile);
        IniWriteString(KeyCbb1Text, sName, cbb1->currentText(), fIniFile);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, CloseFailedCode);
        ShowInfoBox(QStringLiteral("窗口关闭时出错，请将此错误报告给我们。错误号：201010140742"));
    }
}

// ---- loading ----

void TFrmDanJuGuanLiBase::Timer1Timer()
{
    Timer1.stop();
    // Gives the date edits the span of the preselected period; no filter is applied, since the
    // first page is loaded with an empty condition.
    CbbRiQiDuanChange();
    if (!loadPage(1, QString())) {
        // The close is queued so that it happens after this timer handler has returned, not in the
        // middle of it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // Cleared only after a successful load, because loadPage uses it to force a count while none
    // has been read yet.
    IsSouCixianShi = false;
}

// The blank keeps the condition apart from the statement text before it, so callers can pass a
// condition without a leading space, or an empty one.
QString TFrmDanJuGuanLiBase::CountSql(const QString& condition) const
{
    return DanJuCountStatement(ZSt, QLatin1Char(' ') + condition);
}

QString TFrmDanJuGuanLiBase::PageSelectSql(const QString& condition, int page, int total) const
{
    return ListPageStatement(DanJuListSource(ZSt), Zbzd, QLatin1Char(' ') + condition, page, fRecordInAPage, total);
}

bool TFrmDanJuGuanLiBase::DbGrd1Fill()
{
    return loadPage(fCurrentPage, fSqlTiaoJian);
}

// Reads one page under a condition and, where needed, the record count. A failed query or an
// unreadable packet returns false before the rows, the count or the current page change, so
// callers can keep their own state as it was. The new page and condition are recorded here after
// loading; callers do not set them.
bool TFrmDanJuGuanLiBase::loadPage(int page, const QString& condition, TRecount recount)
{
    // Moving through the pages of one condition keeps its count: only the page is read.
    const bool counts = recount == TRecount::Yes || IsSouCixianShi || condition != fSqlTiaoJian;
    // Count and rows travel in one request. With a count, packet 0 is the count and packet 1 the
    // rows; without one, the rows are packet 0 and the known fRecordCount is passed as the total.
    // Going from page 3 to page 4 of one condition with TRecount::No thus sends a single
    // statement.
    const Variant statements = counts ? Variant::arrayOf({CountSql(condition), PageSelectSql(condition, page)})
                                      : Variant::arrayOf({PageSelectSql(condition, page, fRecordCount)});
    Variant data;
    // Taken before the query is sent, so the mark stored with the count is never later than the
    // data it belongs to.
    const uint64_t readAfter = TCommandList::LastQueuedSerial();
    if (!Dm1 || !Dm1->dmGetSj2(statements, data, 2))
        return false;
    const qsizetype pageAt = counts ? 1 : 0;
    // Both packets are read before either replaces what the list shows.
    QString error;
    // When no count was asked for, an empty table stands in so that the next line goes on to the
    // rows. When the count packet is unreadable, the rows are not parsed, and the single test on
    // rows covers both failures.
    std::optional<ds::Table> count = counts ? ds::readXmlPacket(PacketAt(data, 0), &error) : ds::Table();
    std::optional<ds::Table> rows = count ? ds::readXmlPacket(PacketAt(data, pageAt), &error) : std::nullopt;
    if (!rows) {
        WriteErrorLog(error, AppInfo.LogFile, PacketReadFailedCode);
        return false;
    }
    // The grid is detached while its data set is being replaced. The catch block below only
    // records the failure instead of returning, so that the grid is attached again in either case.
    DbGrdEhZb->setDataSet(nullptr);
    bool ok = true;
    try {
        // Kept in a local until the rows are loaded, so an exception on the way does not leave a
        // new count beside the old page number. Without a new count the old one is carried over.
        int records = fRecordCount;
        if (counts) {
            ClientDataSetTemp.load(std::move(*count));
            ClientDataSetTemp.first();
            records =
                ClientDataSetTemp.isEmpty() ? 0 : int(ClientDataSetTemp.fieldByName(QStringLiteral("jls")).asInteger());
        }
        ClientDataSetZb.load(std::move(*rows));
        Zbzd.FormatCds(ClientDataSetZb);
        fRecordCount = records;
        fPagesCount = PageCount(fRecordCount, fRecordInAPage);
        fCurrentPage = page;
        fSqlTiaoJian = condition;
        if (counts)
            fCountReadAfter = readAfter;
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, PacketReadFailedCode);
        ok = false;
    }
    DbGrdEhZb->setDataSet(&ClientDataSetZb);
    if (!ok)
        return false;
    // Both describe the rows just loaded, so they come after the grid has its data set back and
    // are skipped on failure.
    SetREdt1Text();
    SetDbGrd1Caption();
    return true;
}

// Corrects the count without a query and keeps the page count in step with it. A result below
// zero, such as 0 minus 1, becomes 0. The status text is not refreshed here.
void TFrmDanJuGuanLiBase::setRecordCount(int records)
{
    fRecordCount = std::max(records, 0);
    fPagesCount = PageCount(fRecordCount, fRecordInAPage);
}

void TFrmDanJuGuanLiBase::SetREdt1Text()
{
    ShowStatusText(REdt1, fRecordCount, fRecordInAPage, fPagesCount, fCurrentPage, ClientDataSetZb.recordCount());
}

void TFrmDanJuGuanLiBase::SetDbGrd1Caption()
{
    MarkSortTitles(DbGrdEhZb, Zbzd);
}

void TFrmDanJuGuanLiBase::SetPnl3State()
{
    // The panel is wider by "关闭查找" while that shows.
    pnl3->layout()->invalidate();
    // A layout leaves hidden widgets out of its size hint, so the width must be taken after btn11
    // has been shown or hidden, and after the cached hint has been dropped.
    pnl3->setFixedWidth(pnl3->layout()->sizeHint().width());
}

// The state of btn11 stands for the state of the list: showFindResult shows it after a successful
// load and btn11Click hides it once the full list is back. isHidden is used because isVisible
// would also be false while the whole window is off screen.
bool TFrmDanJuGuanLiBase::ShowsFindResults() const
{
    return !btn11->isHidden();
}

// ---- paging ----

void TFrmDanJuGuanLiBase::movePage(TPageMove move)
{
    // With no target page, nothing is queried and the list stays as it is. TRecount::No is enough
    // because the condition does not change.
    if (const std::optional<int> page = PageMoveTarget(move, fCurrentPage, fPagesCount))
        loadPage(*page, fSqlTiaoJian, TRecount::No);
}

void TFrmDanJuGuanLiBase::btn21Click()
{
    movePage(TPageMove::Previous);
}

void TFrmDanJuGuanLiBase::btn23Click()
{
    movePage(TPageMove::Next);
}

void TFrmDanJuGuanLiBase::btn24Click()
{
    movePage(TPageMove::First);
}

void TFrmDanJuGuanLiBase::btn25Click()
{
    movePage(TPageMove::Last);
}

void TFrmDanJuGuanLiBase::btn26Click()
{
    movePage(TPageMove::Chosen);
}

void TFrmDanJuGuanLiBase::btn27Click()
{
    const std::optional<int> rows = AskRecordsInAPage(
        fRecordInAPage, QStringLiteral("视网络状况，建议取值：局域网时300以下；互联网时50以下。此值不宜过大，以免造成载入缓慢。"));
    if (!rows)
        return;
    const int previous = fRecordInAPage;
    // loadPage reads this member for both the select and the page count, so the new size has to be
    // in place before the call. Loading restarts at page 1 because an old page number means other
    // rows under a new size: page 5 starts at record 81 with 20 a page, but at 401 with 100.
    fRecordInAPage = *rows;
    if (!loadPage(1, fSqlTiaoJian, TRecount::No))
        fRecordInAPage = previous;  // the rows on screen are still those of the old size
}

void TFrmDanJuGuanLiBase::btn17Click()
{
    DbGrd1Fill();
}

// ---- filter and find ----

void TFrmDanJuGuanLiBase::showFindResult(const QString& condition)
{
    // The close button appears only once the result is on screen; after a failed load the previous
    // list and the previous state of the button remain.
    if (loadPage(1, condition))
        btn11->show();
    SetPnl3State();
}

void TFrmDanJuGuanLiBase::btn18Click()
{
    // Each line contributes a flag that says whether it counts, plus its values. For the two radio
    // pairs one button is enough, since the other is its opposite: with SenHe set and YiSenHe
    // false, unapproved documents are wanted.
    const TDanJuGuanLiFilter filter{
        .SenHe = ChkSenHeZuangTai->isChecked(),
        .YiSenHe = RBtnYiSenHe->isChecked(),
        .JieQing = ChkYiJieQing->isChecked(),
        .YiJieQing = RBtnYiJieQin->isChecked(),
        .WangLaiDanWei = ChkWangLaiDanWei->isChecked(),
        .WangLaiDanWeiGx = CbbWangLaiDanWei->currentText(),
        .WangLaiDanWeiMc = EdtWangLaiDanWei->text(),
        .JinSouRen = ChkJinSouRen->isChecked(),
        .JinSouRenGx = CbbJinSouRen->currentText(),
        .JinSouRenXm = EdtJinSouRenXm->text(),
        .YeWuRiQi = ChkYeWuRiQi->isChecked(),
        .RiQiQ = DtpQ->date(),
        .RiQiZ = DtpZ->date(),
    };
    const QString condition = DanJuGuanLiFilterCondition(filter);
    // An empty condition is refused here because it would load the full list and present it as a
    // find result. Returning to the full list is the task of btn11Click.
    if (condition.isEmpty()) {
        ShowInfoBox(QStringLiteral("至少有一个查找条件！"));
        return;
    }
    showFindResult(condition);
}

// A period for which RiQiDuanDates gives no dates leaves both edits as they are, so dates entered
// by hand are kept.
void TFrmDanJuGuanLiBase::CbbRiQiDuanChange()
{
    if (const auto dates = RiQiDuanDates(CbbRiQiDuan->currentText(), QDate::currentDate())) {
        DtpQ->setDate(dates->first);
        DtpZ->setDate(dates->second);
    }
}

// The column's data type decides how the relation box and the two edits are set up. A text that
// matches no column, such as that of an empty box, changes nothing.
void TFrmDanJuGuanLiBase::cbb1Change()
{
    const int index = Zbzd.IndexOfCxXsm(cbb1->currentText());
    if (index >= 0)
        PrepareFindControls(Zbzd.ColInfos[size_t(index)].Sjlx, cbb2, Edt1, dtp1);
}

// Without a usable condition no query is sent and the present list stays.
void TFrmDanJuGuanLiBase::btn12Click()
{
    if (const std::optional<QString> condition = FindBarCondition(Zbzd, cbb1, cbb2, Edt1, dtp1))
        showFindResult(*condition);
}

// Leaves the find result by loading the first page with an empty condition. Since that differs
// from the find's condition, loadPage reads the count again. If loading fails, the button stays,
// because the find result is still on screen.
void TFrmDanJuGuanLiBase::btn11Click()
{
    if (loadPage(1, QString()))
        btn11->hide();
    SetPnl3State();
}

// ---- sort and columns ----

void TFrmDanJuGuanLiBase::DbGrdEhZbTitleClick(const QString& field)
{
    // While sorting by several fields, a click can only toggle a field that is already part of the
    // sort; other titles do nothing and cause no reload.
    if (Zbzd.SortType == MuiltFieldSort && !Zbzd.SortFields.contains(field, Qt::CaseInsensitive))
        return;
    ToggleTitleSort(field, Zbzd);
    // The order is applied by the page select, so the page must be read again, and the same page
    // number may then show other records. Sorting does not change how many there are, hence no
    // recount.
    loadPage(fCurrentPage, fSqlTiaoJian, TRecount::No);
}

void TFrmDanJuGuanLiBase::btn22Click()
{
    if (RunSortDialog(this, Zbzd))
        loadPage(fCurrentPage, fSqlTiaoJian, TRecount::No);
    // Set after the dialog whether or not it was confirmed, so the button text agrees with Zbzd in
    // both cases.
    setBtn22Caption();
}

// Works on Zbzd and the grid without a query. Nothing is written to the layout file here;
// saveSettings does that when the form closes.
void TFrmDanJuGuanLiBase::btn13Click()
{
    RunColumnDialog(this, Zbzd, DbGrdEhZb);
}

// ---- left panel and its pickers ----

void TFrmDanJuGuanLiBase::btn19Click()
{
    // Shows the panel if it was hidden and hides it otherwise. The caption line below reads the
    // state again and so sees the new one: ">" offers to open the panel, "<" to close it.
    pnlLeft->setVisible(pnlLeft->isHidden());
    btn19->setText(pnlLeft->isHidden() ? QStringLiteral(">") : QStringLiteral("<"));
}

void TFrmDanJuGuanLiBase::btnWangLaiDanWeiClick()
{
    // The picker is kept alive for this statement so that its current row can still be read. If
    // none is returned, the name already entered stays.
    if (const auto picker = PickBaseData<TFrmWangLaiDanWeiGuanLi>(this))
        EdtWangLaiDanWei->setText(picker->ClientDataSetZb.fieldByName(QStringLiteral("dwmc")).asString());
}

// Takes the name from the picked row only as filter text. The edit remains editable, so part of a
// name can be typed instead.
void TFrmDanJuGuanLiBase::btnJinSouRenClick()
{
    if (const auto picker = PickBaseData<TFrmYuanGonZiLiaoGuanLi>(this))
        EdtJinSouRenXm->setText(picker->ClientDataSetZb.fieldByName(QStringLiteral("ygxm")).asString());
}
