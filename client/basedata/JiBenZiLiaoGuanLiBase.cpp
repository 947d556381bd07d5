// The list form itself: controls, settings, loading, paging, the category filter, find, sort,
// the column dialog, export and import, the left panel, closing and choosing as a picker. The
// category menu is in JiBenZiLiaoGuanLiFenLei.cpp, the record actions and the change notices in
// JiBenZiLiaoGuanLiJiLu.cpp.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"

#include "client/basedata/CategoryAdd.h"
#include "client/basedata/DialogButton.h"
#include "client/basedata/ExcelImport.h"
#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/basedata/PagedList.h"
#include "client/basedata/PanelSplitter.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/core/FormOpener.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"
#include "common/PermissionNames.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr qint64 SettingsWriteFailedCode = 201010061530;
constexpr qint64 PacketReadFailedCode = 201010052128;
constexpr qint64 ExportFailedCode = 201010061545;

const QString FindResultText = QStringLiteral("(查找结果)");

// Names of the stored settings. DuRuIniZhi and ChuShiUi read them and saveSettings writes them, so
// changing one of these texts makes the values users have stored unreachable.
const QString KeyRecordInAPage = QStringLiteral("fRecordInAPage");
const QString KeyPnlLeftWidth = QStringLiteral("PnlLeftWidth");
const QString KeyCbb1Text = QStringLiteral("Cbb1Text");

QPushButton* newButton(const char* name, const QString& caption, QWidget* parent)
{
    QPushButton* button = NewDialogButton(parent, name, caption);
    // With TabFocus a mouse click leaves the keyboard focus where it was, for example in the grid
    // or the find box.
    button->setFocusPolicy(Qt::TabFocus);
    // The width follows the caption in the font in use; a caller that wants a narrower button,
    // such as 查找, sets its own width afterwards.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 20);
    return button;
}

QAction* newAction(const char* name, const QString& caption, QMenu* menu)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TFrmJiBenZiLiaoGuanLiBase::TFrmJiBenZiLiaoGuanLiBase(QWidget* owner) : TFrmBase(owner)
{
    setWindowTitle(QStringLiteral("基本资料管理基础窗口"));
    resize(980, 550);
    fIniFile = ZtInfo.IniFile;
    fConfigPath = ZtInfo.Path;
    // The controls are built before the handlers are connected, so the initial values set while
    // building, such as the checked 包含子分类, do not start a load.
    buildUi();
    connectHandlers();
    Timer1.setSingleShot(true);
}

// Child widgets are deleted by the QWidget base destructor, after the form's own members are gone.
// The grid would otherwise outlive the data set it points to.
TFrmJiBenZiLiaoGuanLiBase::~TFrmJiBenZiLiaoGuanLiBase()
{
    // The grid must not reach the data sets while they go.
    DbGrdEh1->setDataSet(nullptr);
}

// ---- controls ----

void TFrmJiBenZiLiaoGuanLiBase::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildToolBar());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The order matters here: the splitter is constructed with the left panel, and btn21 is a
    // child of the splitter.
    QWidget* left = buildLeftPanel();
    spl1 = new TPanelSplitter(left, 180, 500, this);
    spl1->setObjectName(QStringLiteral("spl1"));
    btn21 = newButton("btn21", QStringLiteral("<"), spl1);
    spl1->SetButton(btn21);
    spl1->SetPanelWidth(DefaultPnlLeftWidth);
    body->addWidget(left);
    body->addWidget(spl1);
    body->addWidget(buildRightPanel(), 1);
    root->addLayout(body, 1);
}

QWidget* TFrmJiBenZiLiaoGuanLiBase::buildToolBar()
{
    tlb1 = new QFrame(this);
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(tlb1);
    bar->setContentsMargins(4, 3, 4, 3);
    bar->setSpacing(2);

    btn1 = newButton("btn1", QStringLiteral("分类操作"), tlb1);
    btn4 = newButton("btn4", QStringLiteral("查看"), tlb1);
    btn5 = newButton("btn5", QStringLiteral("添加"), tlb1);
    btn27 = newButton("btn27", QStringLiteral("刷新"), tlb1);
    btn6 = newButton("btn6", QStringLiteral("修改"), tlb1);
    btn7 = newButton("btn7", QStringLiteral("删除"), tlb1);
    btn13 = newButton("btn13", QStringLiteral("设置"), tlb1);
    SpeedButton1 = newButton("SpeedButton1", QStringLiteral("导出Excel"), tlb1);
    btn9 = newButton("btn9", QStringLiteral("Excel导入"), tlb1);
    for (QPushButton* b : {btn1, btn4, btn5, btn27, btn6, btn7, btn13, SpeedButton1, btn9})
        bar->addWidget(b);

    pnl3 = new QFrame(tlb1);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    auto* find = new QHBoxLayout(pnl3);
    find->setContentsMargins(4, 0, 0, 0);
    find->setSpacing(2);
    cbb1 = new QComboBox(pnl3);
    cbb1->setObjectName(QStringLiteral("cbb1"));
    cbb1->setFixedWidth(76);
    cbb2 = new QComboBox(pnl3);
    cbb2->setObjectName(QStringLiteral("cbb2"));
    cbb2->setFixedWidth(56);
    Edt1 = new QLineEdit(pnl3);
    Edt1->setObjectName(QStringLiteral("Edt1"));
    dtp1 = new QDateTimeEdit(QDateTime::currentDateTime(), pnl3);
    dtp1->setObjectName(QStringLiteral("dtp1"));
    dtp1->setCalendarPopup(true);
    // Edt1 and dtp1 share one place in the find bar. The text box is the one shown at first, and
    // cbb1Change passes both to PrepareFindControls together with the kind of the chosen column.
    dtp1->hide();
    btn12 = newButton("btn12", QStringLiteral("查找"), pnl3);
    btn29 = newButton("btn29", QStringLiteral("关闭查找"), pnl3);
    btn12->setFixedWidth(40);
    btn29->setFixedWidth(btn29->fontMetrics().horizontalAdvance(btn29->text()) + 12);
    // Whether this button is hidden doubles as the form's find state: ShowsFindResults and
    // SetPnl3State read it, so it must not be shown for another purpose.
    btn29->hide();
    find->addWidget(cbb1);
    find->addWidget(cbb2);
    find->addWidget(Edt1, 1);
    find->addWidget(dtp1, 1);
    find->addWidget(btn12);
    find->addWidget(btn29);
    bar->addWidget(pnl3);
    bar->addStretch(1);

    btn10 = newButton("btn10", QStringLiteral("选择"), tlb1);
    // Showing this button turns the form into a picker; the double-click and Enter handlers test
    // it to decide between choosing and viewing.
    btn10->hide();
    bar->addWidget(btn10);

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    N1 = newAction("N1", QStringLiteral("新建同级分类"), pm1);
    N2 = newAction("N2", QStringLiteral("新建下级分类"), pm1);
    pm1->addSeparator();
    N4 = newAction("N4", QStringLiteral("修改分类名称"), pm1);
    N5 = newAction("N5", QStringLiteral("删除选中分类"), pm1);
    // With a menu set, a click opens pm1 instead of running a handler, which is why btn1 is
    // missing from the button table in connectHandlers. The tree's context menu opens the same
    // pm1.
    btn1->setMenu(pm1);
    btn1->setFixedWidth(btn1->width() + 16);  // room for the menu arrow
    return tlb1;
}

QWidget* TFrmJiBenZiLiaoGuanLiBase::buildLeftPanel()
{
    pnlLeft = new QFrame(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    auto* column = new QVBoxLayout(pnlLeft);
    column->setContentsMargins(2, 2, 0, 2);
    column->setSpacing(2);
    ChkZiFenLei = new QCheckBox(QStringLiteral("包含子分类"), pnlLeft);
    ChkZiFenLei->setObjectName(QStringLiteral("ChkZiFenLei"));
    ChkZiFenLei->setChecked(true);
    tv1 = new QTreeWidget(pnlLeft);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv1->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(ChkZiFenLei);
    column->addWidget(tv1, 1);
    return pnlLeft;
}

QWidget* TFrmJiBenZiLiaoGuanLiBase::buildRightPanel()
{
    auto* right = new QWidget(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 2, 2, 2);
    column->setSpacing(2);

    pnl4 = new QFrame(right);
    pnl4->setObjectName(QStringLiteral("pnl4"));
    auto* paging = new QHBoxLayout(pnl4);
    paging->setContentsMargins(0, 0, 0, 0);
    paging->setSpacing(2);
    btn19 = newButton("btn19", QStringLiteral("上一页"), pnl4);
    btn20 = newButton("btn20", QStringLiteral("下一页"), pnl4);
    btn17 = newButton("btn17", QStringLiteral("到首页"), pnl4);
    btn16 = newButton("btn16", QStringLiteral("到尾页"), pnl4);
    btn15 = newButton("btn15", QStringLiteral("到指定页"), pnl4);
    btn18 = newButton("btn18", QStringLiteral("修改每页记录数"), pnl4);
    for (QPushButton* b : {btn19, btn20, btn17, btn16, btn15, btn18})
        paging->addWidget(b);
    REdt1 = new QTextEdit(pnl4);
    REdt1->setObjectName(QStringLiteral("REdt1"));
    REdt1->setReadOnly(true);
    // REdt1 serves as a one-line status strip: no wrapping, no scroll bars and the height of the
    // buttons beside it.
    REdt1->setLineWrapMode(QTextEdit::NoWrap);
    REdt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REdt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REdt1->setFixedHeight(btn19->sizeHint().height());
    REdt1->document()->setDocumentMargin(2);
    paging->addWidget(REdt1, 1);
    btn22 = newButton("btn22", QStringLiteral("单列排序"), pnl4);
    btn22->setToolTip(QStringLiteral("排序方式设置"));
    paging->addWidget(btn22);
    column->addWidget(pnl4);

    DbGrdEh1 = new grid::DataGrid(right);
    DbGrdEh1->setObjectName(QStringLiteral("DbGrdEh1"));
    DbGrdEh1->setReadOnly(true);
    DbGrdEh1->setRowSelect(true);
    DbGrdEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows alternate white and #F9F9F9 with black text; the selection in the highlight colour.
    QPalette palette = DbGrdEh1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF9, 0xF9, 0xF9));
    palette.setColor(QPalette::Text, Qt::black);
    DbGrdEh1->setPalette(palette);
    // The frozen columns are drawn by a table view of their own, which needs the same palette and
    // striping or the row colours would break at its edge.
    for (QTableView* view : {DbGrdEh1->view(), DbGrdEh1->frozenView()}) {
        view->setAlternatingRowColors(true);
        view->setPalette(palette);
    }
    // The grid is bound to the data set while that is still empty; DbGrd1Fill2 later replaces the
    // contents and binds it again.
    DbGrdEh1->setDataSet(&ClientDataSetZb);
    column->addWidget(DbGrdEh1, 1);

    pm3 = new QMenu(this);
    pm3->setObjectName(QStringLiteral("pm3"));
    N15 = newAction("N15", QStringLiteral("查看记录"), pm3);
    pm3->addSeparator();
    N9 = newAction("N9", QStringLiteral("空白添加"), pm3);
    N10 = newAction("N10", QStringLiteral("复制添加"), pm3);
    pm3->addSeparator();
    N11 = newAction("N11", QStringLiteral("修改记录"), pm3);
    N12 = newAction("N12", QStringLiteral("删除记录"), pm3);
    return right;
}

void TFrmJiBenZiLiaoGuanLiBase::connectHandlers()
{
    using F = TFrmJiBenZiLiaoGuanLiBase;
    connect(&Timer1, &QTimer::timeout, this, &F::Timer1Timer);
    connect(tv1, &QTreeWidget::currentItemChanged, this, &F::tv1Change);
    connect(tv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1->popup(tv1->viewport()->mapToGlobal(at)); });
    connect(ChkZiFenLei, &QCheckBox::toggled, this, &F::ChkZiFenLeiClick);
    connect(cbb1, &QComboBox::currentIndexChanged, this, &F::cbb1Change);
    connect(Edt1, &QLineEdit::returnPressed, this, &F::btn12Click);

    // The handlers take no arguments, so the checked flag of clicked is dropped, and one loop can
    // connect them through member pointers.
    const std::pair<QPushButton*, void (F::*)()> buttons[] = {
        {btn12, &F::btn12Click}, {btn29, &F::btn29Click},  {btn19, &F::btn19Click}, {btn20, &F::btn20Click},
        {btn17, &F::btn17Click}, {btn16, &F::btn16Click},  {btn15, &F::btn15Click}, {btn18, &F::btn18Click},
        {btn27, &F::btn27Click}, {btn22, &F::btn22Click},  {btn13, &F::btn13Click}, {SpeedButton1, &F::SpeedButton1Click},
        {btn9, &F::btn9Click},   {btn21, &F::btn21Click},  {btn10, &F::btn10Click}, {btn4, &F::ViewRecord},
        {btn5, &F::AddRecord},   {btn6, &F::ModifyRecord}, {btn7, &F::DeleteRecord},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, handler);

    connect(pm1, &QMenu::aboutToShow, this, &F::pm1Popup);
    connect(N1, &QAction::triggered, this, &F::N1Click);
    connect(N2, &QAction::triggered, this, &F::N2Click);
    connect(N4, &QAction::triggered, this, &F::N4Click);
    connect(N5, &QAction::triggered, this, &F::N5Click);

    // The record menu shares its handlers with the toolbar: 查看, 添加, 修改 and 删除 run the same methods
    // from either place, while 复制添加 is offered here alone.
    connect(N15, &QAction::triggered, this, &F::ViewRecord);
    connect(N9, &QAction::triggered, this, &F::AddRecord);
    connect(N10, &QAction::triggered, this, &F::CopyAddRecord);
    connect(N11, &QAction::triggered, this, &F::ModifyRecord);
    connect(N12, &QAction::triggered, this, &F::DeleteRecord);
    connect(DbGrdEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm3->popup(DbGrdEh1->mapToGlobal(at)); });

    connect(DbGrdEh1, &grid::DataGrid::titleClicked, this, &F::DbGrdEh1TitleClick);
    // Double click and Enter choose while picking; without the picker a double click views.
    connect(DbGrdEh1, &grid::DataGrid::rowActivated, this, [this] {
        if (!btn10->isHidden())
            btn10Click();
    });
    for (QTableView* view : {DbGrdEh1->view(), DbGrdEh1->frozenView()}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this] {
            // This is the opposite of the test in the rowActivated handler, so one double click
            // either chooses or views, not both.
            if (btn10->isHidden())
                ViewRecord();
        });
    }
}

// ---- show and settings ----

void TFrmJiBenZiLiaoGuanLiBase::FormShow()
{
    TFrmBase::FormShow();
    // The settings come before the first load because its statement uses the column layout and the
    // page size read here.
    DuRuIniZhi();
    fCurrentPage = 1;
    // cbb1Change, run at the end of DuRuIniZhi, has already settled which of the two find inputs
    // is showing; focusing the hidden one would have no use.
    if (Edt1->isEnabled())
        (Edt1->isHidden() ? static_cast<QWidget*>(dtp1) : Edt1)->setFocus();
    // The first read waits for the event loop, so FormShow returns before the blocking database
    // call starts.
    Timer1.start(1);
}

bool TFrmJiBenZiLiaoGuanLiBase::DuRuIniZhi()
{
    // The columns come from this optional function; when none is set, Lbzd keeps what it already
    // holds.
    if (LbzdSetPro)
        LbzdSetPro(Lbzd);
    // Noted before the saved layout is applied, because the layout may put another column first.
    // It is the default for cbb1 below when no find column was stored.
    m_firstPresetCaption = Lbzd.ColInfos.empty() ? QString() : Lbzd.ColInfos.front().CxXsm;
    Lbzd.SetFromFile(LayoutFile());
    Lbzd.FillDbgrdCol(DbGrdEh1);
    btn22->setText(SortTypeCaption(Lbzd));
    fIsLoadFenLeiSu = true;
    fRecordInAPage = IniReadInteger(KeyRecordInAPage, sName, fIniFile, DefaultRecordInAPage);
    // A stored 0 or negative size would make neither a page nor a page count, so the default
    // replaces it.
    if (fRecordInAPage < 1)
        fRecordInAPage = DefaultRecordInAPage;
    ChuShiUi();
    {
        // Without the blocker, a stored value that differs from the current one would fire
        // toggled, and ChkZiFenLeiClick would query the list before the first load.
        const QSignalBlocker quiet(ChkZiFenLei);
        ChkZiFenLei->setChecked(IniReadBool(ChkZiFenLei->objectName(), sName, fIniFile, true));
    }
    Cbb1Fill();
    {
        // Signals are held back while the index changes, and cbb1Change is called once afterwards.
        // It therefore runs even when the stored column is the one already current.
        const QSignalBlocker quiet(cbb1);
        const int saved = cbb1->findText(IniReadString(KeyCbb1Text, sName, fIniFile, m_firstPresetCaption));
        // A stored caption that no longer exists among the columns gives -1, and the first column
        // is taken.
        cbb1->setCurrentIndex(saved >= 0 ? saved : 0);
    }
    cbb1Change();
    return true;
}

void TFrmJiBenZiLiaoGuanLiBase::ChuShiUi()
{
    // The form opens with the panel shown even if it was hidden at the last close, which is why
    // the button caption is reset to "<" as well.
    pnlLeft->setVisible(true);
    spl1->SetPanelWidth(IniReadInteger(KeyPnlLeftWidth, sName, fIniFile, DefaultPnlLeftWidth));
    btn21->setText(QStringLiteral("<"));
}

void TFrmJiBenZiLiaoGuanLiBase::Cbb1Fill()
{
    const QSignalBlocker quiet(cbb1);
    FillFindColumns(cbb1, Lbzd);
}

void TFrmJiBenZiLiaoGuanLiBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    saveSettings();
}

void TFrmJiBenZiLiaoGuanLiBase::saveSettings()
{
    try {
        // Column order and widths the user changed exist in the grid alone until they are copied
        // into Lbzd, so this has to precede SaveToFile.
        Lbzd.SetColSortandWidthFromDbGrd(DbGrdEh1);
        Lbzd.SaveToFile(LayoutFile());
        // While the panel is hidden its stored width is left alone, so the next opening gets the
        // last width it had when shown.
        if (!pnlLeft->isHidden())
            IniWriteInteger(KeyPnlLeftWidth, sName, spl1->PanelWidth(), fIniFile);
        IniWriteBool(ChkZiFenLei->objectName(), sName, ChkZiFenLei->isChecked(), fIniFile);
        IniWriteInteger(KeyRecordInAPage, sName, fRecordInAPage, fIniFile);
        IniWriteString(KeyCbb1Text, sName, cbb1->currentText(), fIniFile);
    } catch (const std::exception& e) {
        // A failed write is logged without a message, so it does not stop the form from closing.
        // The settings after the failing one are not written.
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, SettingsWriteFailedCode);
    }
}

// ---- loading ----

void TFrmJiBenZiLiaoGuanLiBase::Timer1Timer()
{
    Timer1.stop();
    // Keeps tv1Change idle while the tree is filled and its first node selected; otherwise that
    // selection would load the page a second time.
    m_treeChangeAttached = false;
    SetPnl3State();
    // One call carries the first page, the record count and the categories, and the replies come
    // back in that order as packets 0, 1 and 2. The page statement gets no filter, and -1 as its
    // total because the count is not known yet.
    const Variant sql = Variant::arrayOf({
        ListPageStatement(listSource(), Lbzd, QString(), fCurrentPage, fRecordInAPage, -1),
        QStringLiteral("select count(*) jls from ") + ZlSt,
        QStringLiteral("select lbbh, lbmc, flbh from ") + FlSt + QStringLiteral(" order by cc asc"),
    });
    Variant data;
    // Taken before the query is sent, so a notice queued while the query runs is not mistaken for
    // one that came before it. DbGrd1Fill2 keeps the serial in fCountReadAfter once a count has
    // been loaded.
    m_pageQueriedAfter = TCommandList::LastQueuedSerial();
    if (!Dm1 || !Dm1->dmGetSj2(sql, data, NoPermissionNeeded)) {
        // A form without data is closed. The call is queued so that the close happens after this
        // timer handler has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    FillLeft2(PacketAt(data, 2));
    if (!tv1->currentItem() && tv1->topLevelItemCount() > 0)
        tv1->setCurrentItem(tv1->topLevelItem(0));
    m_treeChangeAttached = true;
    // Runs after a node is current, because the filter and the count statement are derived from
    // that node. tv1Change is no substitute, as it ignored the selection above.
    SetSql();
    // The count just read belongs to the unfiltered list. Remembering its statement lets later
    // loads under the same filter leave the count out.
    if (DbGrd1Fill2(PacketAt(data, 1), PacketAt(data, 0)))
        m_countedSql = fCdsDbGrd1CountSql;
}

TListSource TFrmJiBenZiLiaoGuanLiBase::listSource() const
{
    TListSource source;
    source.relation = source.table = ZlSt;
    source.key = QStringLiteral("ID");
    // Rows with equal sort values have no fixed order in SQL. Without the key as the last
    // criterion a record could show up on two pages, or on none.
    source.keyBreaksTies = true;  // names need not be unique
    return source;
}

bool TFrmJiBenZiLiaoGuanLiBase::FillLeft2(const QString& DataXml)
{
    // Clearing and refilling would emit currentItemChanged for nodes that are about to go.
    const QSignalBlocker quiet(tv1);
    tv1->clear();
    // The top node is added before the packet is read, so a packet that fails still leaves a node
    // to select and an unfiltered list to use.
    QTreeWidgetItem* top = AddFenLeiTopNode(tv1);
    bool ok = true;
    QString error;
    if (!ds::loadXmlPacket(ClientDataSetTemp, DataXml, &error)) {
        WriteErrorLog(error, AppInfo.LogFile, PacketReadFailedCode);
        ok = false;
    } else {
        try {
            AddFenLeiNodes(top, ClientDataSetTemp);
        } catch (const std::exception& e) {
            WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, PacketReadFailedCode);
            ok = false;
        }
    }
    top->setExpanded(true);
    return ok;
}

// The results node is recognised by two marks: it is the last top-level node and it carries no
// category data. This depends on the category top node having data, since it is the last one
// whenever no search is showing.
QTreeWidgetItem* TFrmJiBenZiLiaoGuanLiBase::FindResultNode() const
{
    const int count = tv1->topLevelItemCount();
    QTreeWidgetItem* last = count > 0 ? tv1->topLevelItem(count - 1) : nullptr;
    return last && !TvDataOf(last) ? last : nullptr;
}

bool TFrmJiBenZiLiaoGuanLiBase::ShowsFindResults() const
{
    return !btn29->isHidden();
}

// Derives the list filter from the current tree node and ends a search if one is showing. It
// changes the statements and the controls but reads nothing; callers load the page afterwards.
void TFrmJiBenZiLiaoGuanLiBase::SetSql()
{
    QStringList keys;
    QTreeWidgetItem* node = tv1->currentItem();
    // A node at depth 0 stands for no single category, so the key list stays empty.
    if (node && FenLeiDepth(node) > 0) {
        // For a category A with children A1 and A2 the keys are A, A1 and A2 when the box is
        // checked, and just A when it is not.
        if (ChkZiFenLei->isChecked()) {
            for (QTreeWidgetItem* n : CollectSubtree(node)) {
                if (const auto data = TvDataOf(n))
                    keys << data->ID;
            }
        } else if (const auto data = TvDataOf(node)) {
            keys << data->ID;
        }
    }
    const QString condition = CategoryCondition(keys, ChkZiFenLei->isChecked());
    // The filter and the count statement have to change together: pages are built from the first
    // and the record total from the second, and a mismatch would give wrong page numbers.
    fSqlTiaoJian = condition;
    fCdsDbGrd1CountSql = ListCountSql(ZlSt, condition);
    removeFindResults();
    btn29->hide();
    SetPnl3State();
}

void TFrmJiBenZiLiaoGuanLiBase::tv1Change()
{
    if (!m_treeChangeAttached)
        return;
    SetSql();
    // A page number belongs to the filter it was reached under. Page 8 of the whole list may not
    // exist in a small category.
    fCurrentPage = 1;
    DbGrd1Fill();
}

void TFrmJiBenZiLiaoGuanLiBase::ChkZiFenLeiClick()
{
    // Search results do not depend on the check box. Its new state is used when a category is next
    // selected, because SetSql reads it then.
    if (FindResultNode())
        return;
    SetSql();
    fCurrentPage = 1;
    DbGrd1Fill();
}

QString TFrmJiBenZiLiaoGuanLiBase::BuildPageSql(int total) const
{
    return ListPageStatement(listSource(), Lbzd, fSqlTiaoJian, fCurrentPage, fRecordInAPage, total);
}

bool TFrmJiBenZiLiaoGuanLiBase::DbGrd1Fill(TRecount recount)
{
    // A count is read when the caller asks for it or when the filter differs from the one last
    // counted. Turning pages under one filter can therefore use the known total.
    const bool counts = recount == TRecount::Yes || fCdsDbGrd1CountSql != m_countedSql;
    // The packet positions follow from this choice: with a count it is packet 0 and the page is
    // packet 1, without one the page is packet 0 and fRecordCount goes into its statement.
    const Variant sql = counts ? Variant::arrayOf({fCdsDbGrd1CountSql, BuildPageSql()})
                               : Variant::arrayOf({BuildPageSql(fRecordCount)});
    Variant data;
    m_pageQueriedAfter = TCommandList::LastQueuedSerial();
    if (!Dm1 || !Dm1->dmGetSj2(sql, data, NoPermissionNeeded))
        return false;
    if (!counts)
        return DbGrd1Fill2(std::nullopt, PacketAt(data, 0));
    if (!DbGrd1Fill2(PacketAt(data, 0), PacketAt(data, 1)))
        return false;
    // Set after both packets were taken over. If a load under a new filter fails, the two
    // statements still differ, and the next load counts again.
    m_countedSql = fCdsDbGrd1CountSql;
    return true;
}

bool TFrmJiBenZiLiaoGuanLiBase::loadPage(int page, TRecount recount)
{
    const int previous = fCurrentPage;
    // BuildPageSql reads fCurrentPage, so the new number has to be in place before the query. If
    // moving from page 3 to 4 fails, the form is back at 3, matching the rows it still shows.
    fCurrentPage = page;
    if (DbGrd1Fill(recount))
        return true;
    fCurrentPage = previous;  // the previous page stays on screen
    return false;
}

bool TFrmJiBenZiLiaoGuanLiBase::DbGrd1Fill2(const std::optional<QString>& CountXml, const QString& DataXml)
{
    // Both packets are read before either replaces what the form shows.
    QString error;
    // Without a count packet an empty table takes its place, so that count has a value and the
    // page is still parsed. When a count packet cannot be read, the page is not tried and nothing
    // on screen changes.
    std::optional<ds::Table> count = CountXml ? ds::readXmlPacket(*CountXml, &error) : ds::Table();
    std::optional<ds::Table> page = count ? ds::readXmlPacket(DataXml, &error) : std::nullopt;
    if (!page) {
        WriteErrorLog(error, AppInfo.LogFile, PacketReadFailedCode);
        return false;
    }
    // The grid is detached while its data set is replaced, so it cannot draw from half-loaded
    // rows. It is attached again below, after an exception too.
    DbGrdEh1->setDataSet(nullptr);
    bool ok = true;
    try {
        // A load without a count keeps the known total; a count packet without a row means 0.
        int records = fRecordCount;
        if (CountXml) {
            ClientDataSetTemp.load(std::move(*count));
            ClientDataSetTemp.first();
            records =
                ClientDataSetTemp.isEmpty() ? 0 : int(ClientDataSetTemp.fieldByName(QStringLiteral("jls")).asInteger());
        }
        ClientDataSetZb.load(std::move(*page));
        Lbzd.FormatCds(ClientDataSetZb);
        // Comes after both data sets have loaded, so an exception in either leaves the record and
        // page counts as they were.
        setRecordCount(records);
        if (CountXml)
            fCountReadAfter = m_pageQueriedAfter;
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, PacketReadFailedCode);
        ok = false;
    }
    DbGrdEh1->setDataSet(&ClientDataSetZb);
    if (!ok)
        return false;
    SetREdt1Text();
    SetDbGrd1Caption();
    // An empty result leaves the focus where it is, so a user whose search found nothing can go on
    // typing.
    if (hasRows())
        DbGrdEh1->setFocus();
    return true;
}

bool TFrmJiBenZiLiaoGuanLiBase::hasRows() const
{
    return ClientDataSetZb.recordCount() > 0;
}

void TFrmJiBenZiLiaoGuanLiBase::setRecordCount(int records)
{
    // The record total and the page total are set together here, since the status text and the
    // paging buttons use both. A negative total becomes 0.
    fRecordCount = std::max(records, 0);
    fPagesCount = PageCount(fRecordCount, fRecordInAPage);
}

void TFrmJiBenZiLiaoGuanLiBase::SetREdt1Text()
{
    ShowStatusText(REdt1, fRecordCount, fRecordInAPage, fPagesCount, fCurrentPage, ClientDataSetZb.recordCount());
}

void TFrmJiBenZiLiaoGuanLiBase::SetDbGrd1Caption()
{
    MarkSortTitles(DbGrdEh1, Lbzd);
}

void TFrmJiBenZiLiaoGuanLiBase::SetPnl3State()
{
    // The find bar has a fixed width and does not grow by itself, so this has to follow whenever
    // btn29 is shown or hidden.
    pnl3->setFixedWidth(btn29->isHidden() ? Pnl3Width : Pnl3WidthWithClose());
}

int TFrmJiBenZiLiaoGuanLiBase::Pnl3WidthWithClose() const
{
    // "关闭查找" gets the room its caption needs in the font in use.
    return Pnl3Width + pnl3->layout()->spacing() + btn29->width();
}

// ---- paging ----

void TFrmJiBenZiLiaoGuanLiBase::movePage(TPageMove move)
{
    // The paging buttons differ just in the move they pass. When PageMoveTarget gives no page,
    // nothing is read and the current page stays.
    if (const std::optional<int> page = PageMoveTarget(move, fCurrentPage, fPagesCount))
        loadPage(*page);
}

void TFrmJiBenZiLiaoGuanLiBase::btn19Click()
{
    movePage(TPageMove::Previous);
}

void TFrmJiBenZiLiaoGuanLiBase::btn20Click()
{
    movePage(TPageMove::Next);
}

void TFrmJiBenZiLiaoGuanLiBase::btn17Click()
{
    movePage(TPageMove::First);
}

void TFrmJiBenZiLiaoGuanLiBase::btn16Click()
{
    movePage(TPageMove::Last);
}

void TFrmJiBenZiLiaoGuanLiBase::btn15Click()
{
    movePage(TPageMove::Chosen);
}

void TFrmJiBenZiLiaoGuanLiBase::btn18Click()
{
    const std::optional<int> rows = AskRecordsInAPage(
        fRecordInAPage,
        QStringLiteral("视网络状况，建议取值：局域网时300以下；互联网时50以下。此值不宜过大，以免造成载入缓慢。"));
    if (!rows)
        return;
    const int previous = fRecordInAPage;
    // The new size has to be set before the load, which builds its statement from it. Loading
    // restarts at page 1 because the old number would point elsewhere: page 5 begins at record 201
    // with 50 rows a page, but at 1201 with 300.
    fRecordInAPage = *rows;
    if (!loadPage(1))
        fRecordInAPage = previous;  // the page on screen keeps the size it was read with
}

void TFrmJiBenZiLiaoGuanLiBase::btn27Click()
{
    // Reads the current page again under the filter in force, so a refresh during a search keeps
    // showing the search.
    DbGrd1Fill();
}

// ---- find ----

void TFrmJiBenZiLiaoGuanLiBase::cbb1Change()
{
    // A caption that matches no column, such as the empty text of an empty box, leaves the find
    // controls as they are.
    const int index = Lbzd.IndexOfCxXsm(cbb1->currentText());
    if (index >= 0)
        PrepareFindControls(Lbzd.ColInfos[size_t(index)].Sjlx, cbb2, Edt1, dtp1);
}

void TFrmJiBenZiLiaoGuanLiBase::btn12Click()
{
    const std::optional<QString> condition = FindBarCondition(Lbzd, cbb1, cbb2, Edt1, dtp1);
    if (!condition)
        return;
    // The find condition replaces the category filter instead of narrowing it, so a search covers
    // the whole list whatever category was selected.
    fSqlTiaoJian = *condition;
    fCdsDbGrd1CountSql = ListCountSql(ZlSt, *condition);
    markFindResults();
    fCurrentPage = 1;
    // The close button appears after the results were really loaded, and from then on it marks the
    // form as showing a search.
    btn29->setVisible(DbGrd1Fill());
    SetPnl3State();
}

void TFrmJiBenZiLiaoGuanLiBase::markFindResults()
{
    // Selecting the results node must not reach tv1Change, which would call SetSql and so drop the
    // search and delete this very node.
    const QSignalBlocker quiet(tv1);
    // A second search reuses the node of the first, which keeps it the single node without
    // category data that FindResultNode looks for.
    QTreeWidgetItem* node = FindResultNode();
    if (!node)
        node = new QTreeWidgetItem(tv1, {FindResultText});
    tv1->setCurrentItem(node);
}

void TFrmJiBenZiLiaoGuanLiBase::removeFindResults()
{
    // Deleting the current node makes the tree pick another, and that change must not start a
    // load. When there is no results node, deleting the null pointer does nothing.
    const QSignalBlocker quiet(tv1);
    delete FindResultNode();
}

void TFrmJiBenZiLiaoGuanLiBase::btn29Click()
{
    if (tv1->topLevelItemCount() > 0)
        tv1->setCurrentItem(tv1->topLevelItem(0));  // tv1Change reloads and drops the results node
    btn29->hide();
    SetPnl3State();
}

// ---- sort and columns ----

void TFrmJiBenZiLiaoGuanLiBase::DbGrdEh1TitleClick(const QString& field)
{
    // In a sort over several columns a title click can turn the direction of a column already in
    // the sort; other titles are ignored, since columns are added in the sort dialog.
    if (Lbzd.SortType == MuiltFieldSort && !Lbzd.SortFields.contains(field, Qt::CaseInsensitive))
        return;
    ToggleTitleSort(field, Lbzd);
    // Sorting changes the order but not the number of records, so the count is not asked for
    // again.
    DbGrd1Fill(TRecount::No);
}

void TFrmJiBenZiLiaoGuanLiBase::btn22Click()
{
    if (RunSortDialog(this, Lbzd))
        DbGrd1Fill(TRecount::No);
    btn22->setText(SortTypeCaption(Lbzd));
}

void TFrmJiBenZiLiaoGuanLiBase::btn13Click()
{
    RunColumnDialog(this, Lbzd, DbGrdEh1);
}

// ---- export and import ----

void TFrmJiBenZiLiaoGuanLiBase::SpeedButton1Click()
{
    if (!CurrentUser.GetQuanXian(ZlDCQx)) {
        ShowInfoBox(RefusalText(ZlDCQx, TRefusal::Button));
        return;
    }
    if (!hasRows()) {
        ShowInfoBox(QStringLiteral("当前没有可供操作的记录！"));
        return;
    }
    // The export is given the grid, whose data set holds the loaded page and not the whole list.
    SaveGridAsXls(this, DbGrdEh1, ExportFailedCode);
}

void TFrmJiBenZiLiaoGuanLiBase::btn9Click()
{
    TFrmExcelImport dialog(this);
    // The dialog works on its own copy of the columns, so what it does with them does not reach
    // the list.
    dialog.Lbzd = Lbzd;
    dialog.TbName = ZlTb;
    dialog.StName = ZlSt;
    dialog.CmdFormHwnd = Handle();
    dialog.ZlTjQx = ZlTjQx;
    // The list is not reloaded here when the dialog ends; the import's insert calls carry a notice
    // that names StName.
    dialog.exec();
}

// ---- left panel ----

void TFrmJiBenZiLiaoGuanLiBase::btn21Click()
{
    // The panel is switched first, and the caption then follows its new state: ">" offers to open
    // it, "<" to close it.
    pnlLeft->setVisible(pnlLeft->isHidden());
    btn21->setText(pnlLeft->isHidden() ? QStringLiteral(">") : QStringLiteral("<"));
}

// ---- picker ----

void TFrmJiBenZiLiaoGuanLiBase::btn10Click()
{
    if (!hasRows()) {
        ShowInfoBox(QStringLiteral("没有可供选择的记录！"));
        return;
    }
    // Set before the form closes, so that the opener can tell a choice from a plain close.
    HadSelect = true;
    close();
}
