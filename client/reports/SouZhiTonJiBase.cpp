/*
 * Runs a charted statistic: it turns the date range and the partner and handler panels into an SQL
 * condition with a readable text, loads the result and shows it as line chart and grid, both fed
 * by ClientDataSetZb. btn5Click drives the run: permission, BeforetonJiCheck, SetSqlTiaoJian,
 * OpenDb, Setsort, SetJieGuoCap, where a false from a check, the condition or OpenDb ends it. A
 * derived form builds its condition with BiaoZhunTiaoJian and SetTiaoJian, and its OpenDb with
 * LoadResult and FinishResult. Zbzd holds columns and sort order, read at FormShow and saved at
 * FormClose.
 */
#include "client/reports/SouZhiTonJiBase.h"

#include "client/basedata/PaiXuSeZhi.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/documents/RiQiDuan.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/FormSweeps.h"
#include "common/PermissionNames.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each code goes with one failure: an exception during the run, a packet that can't be read, a
// sort the rows refuse.
constexpr qint64 BuildFailedCode = 201201081630;
constexpr qint64 ResultUnreadableCode = 201201081632;
constexpr qint64 SortFailedCode = 201201081634;

const QString Equal = QStringLiteral("等于");
// Closes the quoted value and links to the next condition. SetTiaoJian cuts the last three
// characters off the finished text, so a change here needs a change there.
const QString Qie = QStringLiteral("” 且 ");

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The remainder by 7 turns Sunday's 7 into 0, so a Sunday stays where it is, while a Wednesday (3)
// goes back three days.
QDate sundayOnOrBefore(const QDate& day)
{
    return day.addDays(-(day.dayOfWeek() % 7));  // Qt counts Monday 1 … Sunday 7
}

QDate lastOfMonth(const QDate& day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

// N of a 最近N… item: the one or two characters after "最近" at the lengths that hold one.
std::optional<int> recentCount(const QString& item, int oneDigitLength)
{
    // With oneDigitLength 4, "最近5年" has 4 characters and yields "5", "最近10年" has 5 and yields
    // "10". For months the length is 5, as "个" is counted: "最近3个月" yields "3".
    if (item.size() != oneDigitLength && item.size() != oneDigitLength + 1)
        return std::nullopt;
    bool ok = false;
    const int n = item.mid(2, item.size() - oneDigitLength + 1).toInt(&ok);
    // Zero is refused because "最近0年" would start next January, after its own end.
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

// Whether the column set names any sort column.
bool hasSort(const TCols_qv& cols)
{
    // The multi-column and the single-column sort keep their fields apart, so just the one in
    // force is looked at.
    return cols.SortType == MuiltFieldSort ? !cols.SortFields.isEmpty() : !cols.SortField.isEmpty();
}

// Orders `cds` by the column set's sort; a sort the rows cannot take (a saved layout naming a
// field the result lacks) leaves them in their order and is logged.
void sortRows(ds::DataSet& cds, const TCols_qv& cols)
{
    try {
        // With no sort column named, an index left from an earlier sort is dropped and the rows
        // return to their loaded order.
        if (hasSort(cols))
            ApplyClientSort(cds, cols);
        else
            cds.clearIndex();
    } catch (const ds::DataSetError& e) {
        cds.clearIndex();
        WriteErrorLog(e.message(), AppInfo.LogFile, SortFailedCode);
    }
}

// The configuration comes in by value, so changing these five fields leaves the caller's original
// as it was.
TMinChenFenLeiPeiZhi souZhiPeiZhi(TMinChenFenLeiPeiZhi config, const QString& switchCaption, const QString& btnMin,
                                  const QString& btnFenLei, const QString& minKong, const QString& fenLeiKong)
{
    config.SwitchCaption = switchCaption;
    config.BtnMin = btnMin;
    config.BtnFenLei = btnFenLei;
    config.MinKong = minKong;
    config.FenLeiKong = fenLeiKong;
    return config;
}

} // namespace

// ---- period presets ----

const QStringList& SouZhiRiQiDuanItems()
{
    return RiQiDuanItems();
}

// Resolves a preset to its first and last day. Current periods run to their calendar end, past
// today. The "上…" items and 去年 are translated to the "前1…" items of RiQiDuanDates, which is also
// asked about each remaining text before the "最近N" forms are parsed here. No result means the
// pickers keep their dates.
std::optional<std::pair<QDate, QDate>> SouZhiRiQiDuanDates(const QString& item, const QDate& today)
{
    const QString badItem = QStringLiteral("自动时间段错误，不过不影响您的正常使用！");
    if (item == QStringLiteral("本周")) {
        // Weeks run from Sunday to Saturday: for Wednesday 15 May 2024 this gives 12 to 18 May.
        const QDate start = sundayOnOrBefore(today);
        return std::pair{start, start.addDays(6)};
    }
    if (item == QStringLiteral("本月"))
        return std::pair{QDate(today.year(), today.month(), 1), lastOfMonth(today)};
    if (item == QStringLiteral("今年"))
        return std::pair{QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
    if (item == QStringLiteral("上周"))
        return RiQiDuanDates(QStringLiteral("前1周"), today);
    if (item == QStringLiteral("上月"))
        return RiQiDuanDates(QStringLiteral("前1月"), today);
    if (item == QStringLiteral("去年"))
        return RiQiDuanDates(QStringLiteral("前1年"), today);
    if (const auto plain = RiQiDuanDates(item, today))
        return plain;
    if (item.contains(QStringLiteral("最近")) && item.contains(QStringLiteral("年"))) {
        const auto n = recentCount(item, 4);
        if (!n) {
            ShowInfoBox(badItem);
            return std::nullopt;
        }
        // The current year counts as one of the N: "最近5年" in 2024 runs from 1 January 2020 to 31
        // December 2024.
        return std::pair{QDate(today.year() - (*n - 1), 1, 1), QDate(today.year(), 12, 31)};
    }
    if (item.contains(QStringLiteral("最近")) && item.contains(QStringLiteral("月"))) {
        const auto n = recentCount(item, 5);
        if (!n) {
            ShowInfoBox(badItem);
            return std::nullopt;
        }
        // addMonths clips the day to the target month, which does no harm since just year and
        // month are used. "最近2个月" on 31 May goes back to 30 April, so the range is 1 April to 31
        // May.
        const QDate back = today.addMonths(-(*n - 1));
        return std::pair{QDate(back.year(), back.month(), 1), lastOfMonth(today)};
    }
    return std::nullopt;
}

// ---- condition record and panels ----

const QList<TTiaoJianZiDuan>& SouZhiTiaoJianZiDuan()
{
    using ds::FieldType;
    // ZonTiaoJian must stay last, because TFrmSouZhiTonJiDaYin takes it with constLast. The text
    // lengths are matched by the left(…) cuts in SetTonJiTiaoJianCds; change both together.
    static const QList<TTiaoJianZiDuan> fields{
        {QStringLiteral("QiRi"), FieldType::Date, 0, QStringLiteral("起日")},
        {QStringLiteral("ZhiRi"), FieldType::Date, 0, QStringLiteral("止日")},
        {QStringLiteral("ZangKuanZuangTai"), FieldType::String, 6, QString()},
        {QStringLiteral("SenHeZuangTai"), FieldType::String, 6, QString()},
        {QStringLiteral("WangLaiDanWeiMinGx"), FieldType::String, 10, QString()},
        {QStringLiteral("WangLaiDanWeiMin"), FieldType::String, 200, QString()},
        {QStringLiteral("WangLaiDanWeiFenLei"), FieldType::String, 500, QString()},
        {QStringLiteral("WangLaiDanWeiHanZiLei"), FieldType::Boolean, 0, QString()},
        {QStringLiteral("JinSouRenMin"), FieldType::String, 20, QString()},
        {QStringLiteral("JinSouRenMinGx"), FieldType::String, 10, QString()},
        {QStringLiteral("JinSouRenFenLei"), FieldType::String, 200, QString()},
        {QStringLiteral("JinSouRenHanZiLei"), FieldType::Boolean, 0, QString()},
        {QStringLiteral("ZonTiaoJian"), FieldType::String, 1024, QStringLiteral("统计条件")},
    };
    return fields;
}

const TMinChenFenLeiPeiZhi& SouZhiWangLaiDanWeiPeiZhi()
{
    static const TMinChenFenLeiPeiZhi config = souZhiPeiZhi(
        WangLaiDanWeiPeiZhi(), QStringLiteral("往来单位信息"), QStringLiteral("BtnDanWeiMin"),
        QStringLiteral("btnDanWeiFenLei"), QStringLiteral("选择了按客户名称统计，则客户名称不能为空！"),
        QStringLiteral("选择了按客户分类统计，则必须指定客户分类！"));
    return config;
}

const TMinChenFenLeiPeiZhi& SouZhiJinSouRenPeiZhi()
{
    static const TMinChenFenLeiPeiZhi config = souZhiPeiZhi(
        JinSouRenPeiZhi(), QStringLiteral("经手人"), QStringLiteral("BtnYuanGonXinMin"),
        QStringLiteral("BtnYuanGonFenLei"), QStringLiteral("选择了按经手人名统计，则经手人姓名不能为空！"),
        QStringLiteral("选择了按经手人分类统计，则必须指定经手人分类！"));
    return config;
}

// ---- the form ----

TFrmSouZhiTonJiBase::TFrmSouZhiTonJiBase(QWidget* owner) : TFrmBase(owner)
{
    // Name and caption are defaults: a derived constructor runs later and can set its own.
    setObjectName(QStringLiteral("FrmSouZhiTonJiBase"));
    setWindowTitle(QStringLiteral("收支统计基础窗口"));
    setMinimumSize(MinWidth, MinHeight);
    resize(MinWidth, MinHeight);
    fIniFile = ZtInfo.IniFile;
    buildUi();
}

TFrmSouZhiTonJiBase::~TFrmSouZhiTonJiBase() = default;

// Both page builders must run before the connections, which use the widgets they create.
void TFrmSouZhiTonJiBase::buildUi()
{
    const TTonJiKuangJia frame = BuildTonJiKuangJia(this, Pgc1Width, QStringLiteral("scrlbx1"));
    tlb1 = frame.tlb1;
    pgc1 = frame.pgc1;
    ts1 = frame.ts1;
    scrlbx1 = frame.scroll;
    spl4 = frame.spl4;
    btn12 = frame.btn12;
    pgc2 = frame.pgc2;
    pnl4 = frame.pnl4;

    btn3 = NewToolButton(tlb1, QStringLiteral("btn3"), QStringLiteral("打印报表"),
                         style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btn4 = NewToolButton(tlb1, QStringLiteral("btn4"), QStringLiteral("保存Excel"),
                         style()->standardIcon(QStyle::SP_DialogSaveButton));
    frame.bar->addWidget(btn3);
    frame.bar->addWidget(btn4);
    frame.bar->addStretch(1);
    buildConditionPage(frame.pageWidget, frame.page);
    buildResultPages();

    connect(btn5, &QPushButton::clicked, this, &TFrmSouZhiTonJiBase::btn5Click);
    connect(btn3, &QToolButton::clicked, this, &TFrmSouZhiTonJiBase::btn3Click);
    connect(btn4, &QToolButton::clicked, this, &TFrmSouZhiTonJiBase::btn4Click);
    connect(btnSort, &QPushButton::clicked, this, &TFrmSouZhiTonJiBase::btnSortClick);
    connect(btn12, &QPushButton::clicked, this, &TFrmSouZhiTonJiBase::btn12Click);
    connect(Chk1, &QCheckBox::clicked, this, &TFrmSouZhiTonJiBase::Chk1Click);
    connect(DbGrdEh1, &grid::DataGrid::titleClicked, this, &TFrmSouZhiTonJiBase::DbGrdEh1TitleClick);
    // Connected after Cbb3 has been filled, so building the form sets no dates from a preset;
    // FormShow applies the first one.
    connect(Cbb3, &QComboBox::currentIndexChanged, this, &TFrmSouZhiTonJiBase::Cbb3Change);
}

void TFrmSouZhiTonJiBase::buildConditionPage(QWidget* page, QVBoxLayout* pageLayout)
{
    pnl1 = named(new QFrame(page), QStringLiteral("pnl1"));
    pnl1->setFrameShape(QFrame::StyledPanel);
    auto* pnl1Layout = new QVBoxLayout(pnl1);
    pnl1Layout->setContentsMargins(6, 6, 6, 6);
    // An empty slot above the dates, with its counterpart below them. Derived forms fill them
    // through pnl1Top and pnl1Bottom, as the by-period base does with its radios and zero-row
    // option.
    m_pnl1Top = new QVBoxLayout;
    pnl1Layout->addLayout(m_pnl1Top);
    auto* dates = new QGridLayout;
    lbl9 = named(new QLabel(QStringLiteral("业务日期"), pnl1), QStringLiteral("lbl9"));
    Cbb3 = named(new QComboBox(pnl1), QStringLiteral("Cbb3"));
    Cbb3->addItems(SouZhiRiQiDuanItems());
    Cbb3->setMaxVisibleItems(12);
    Cbb3->setCurrentIndex(SouZhiRiQiDuanDefault);
    lbl1 = named(new QLabel(QStringLiteral("起日"), pnl1), QStringLiteral("lbl1"));
    lbl2 = named(new QLabel(QStringLiteral("止日"), pnl1), QStringLiteral("lbl2"));
    for (QDateEdit** picker : {&dtpQ, &dtpZ}) {
        *picker = new QDateEdit(QDate::currentDate(), pnl1);
        (*picker)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        (*picker)->setCalendarPopup(true);
    }
    dtpQ->setObjectName(QStringLiteral("dtpQ"));
    dtpZ->setObjectName(QStringLiteral("dtpZ"));
    dates->addWidget(lbl9, 0, 0);
    dates->addWidget(Cbb3, 0, 1);
    dates->addWidget(lbl1, 1, 0);
    dates->addWidget(dtpQ, 1, 1);
    dates->addWidget(lbl2, 2, 0);
    dates->addWidget(dtpZ, 2, 1);
    dates->setColumnStretch(1, 1);
    pnl1Layout->addLayout(dates);
    m_pnl1Bottom = new QVBoxLayout;
    pnl1Layout->addLayout(m_pnl1Bottom);
    pageLayout->addWidget(pnl1);

    pnlWangLaiDanWei = new TMinChenFenLeiPanel(SouZhiWangLaiDanWeiPeiZhi(), page);
    pnlJinSouRen = new TMinChenFenLeiPanel(SouZhiJinSouRenPeiZhi(), page);
    for (TMinChenFenLeiPanel* panel : {pnlWangLaiDanWei, pnlJinSouRen}) {
        pageLayout->addWidget(panel);
        // Choosing the category takes its sub-categories in.
        connect(panel->RBtnFenLei, &QRadioButton::toggled, panel->ChkHanZiLei, [panel](bool on) {
            // Switching the radio off changes nothing, and the user may uncheck the box
            // afterwards; BiaoZhunTiaoJian then asks for the one category code instead of the
            // list.
            if (on)
                panel->ChkHanZiLei->setChecked(true);
        });
    }
    // The slot for AddTiaoJianPanel: panels of derived forms land here, between the standard
    // panels and the run button, whenever they are added.
    m_tiaoJianLayout = new QVBoxLayout;
    m_tiaoJianLayout->setSpacing(4);
    pageLayout->addLayout(m_tiaoJianLayout);

    btn5 = named(new QPushButton(QStringLiteral("生成报表"), page), QStringLiteral("btn5"));
    pageLayout->addWidget(btn5, 0, Qt::AlignRight);
    pageLayout->addStretch(1);
    lbl3 = named(new QLabel(QStringLiteral("注： \n1、未审核的单据不列入统计。"), page), QStringLiteral("lbl3"));
    lbl3->setStyleSheet(QStringLiteral("color: red;"));
    pageLayout->addWidget(lbl3, 0, Qt::AlignLeft | Qt::AlignBottom);
}

void TFrmSouZhiTonJiBase::buildResultPages()
{
    // Created without a parent; addTab hands the page to pgc2, which then owns it.
    tsZheXianTu = named(new QWidget, QStringLiteral("tsZheXianTu"));
    auto* chartLayout = new QGridLayout(tsZheXianTu);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    DbChart1 = named(new TDbLineChart(tsZheXianTu), QStringLiteral("DbChart1"));
    Chk1 = named(new QCheckBox(QStringLiteral("3D"), tsZheXianTu), QStringLiteral("Chk1"));
    chartLayout->addWidget(DbChart1, 0, 0);
    // The box shares the chart's grid cell, so it has to be raised to stay visible and clickable.
    chartLayout->addWidget(Chk1, 0, 0, Qt::AlignTop | Qt::AlignRight);  // over the chart's corner
    Chk1->raise();
    pgc2->addTab(tsZheXianTu, QStringLiteral("折线图"));

    tsBaoBiao = named(new QWidget, QStringLiteral("tsBaoBiao"));
    auto* gridLayout = new QVBoxLayout(tsBaoBiao);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    DbGrdEh1 = named(new grid::DataGrid(tsBaoBiao), QStringLiteral("DbGrdEh1"));
    DbGrdEh1->setReadOnly(true);
    DbGrdEh1->setRowSelect(true);
    DbGrdEh1->setDataSet(&ClientDataSetZb);
    gridLayout->addWidget(DbGrdEh1);
    pgc2->addTab(tsBaoBiao, QStringLiteral("报表"));

    btnSort = named(new QPushButton(QStringLiteral("单列排序"), pgc2), QStringLiteral("btnSort"));
    btnSort->setToolTip(QStringLiteral("排序方式设置"));
    pgc2->setCornerWidget(btnSort, Qt::TopRightCorner);
}

// To be called again whenever the geometry around the title changes: on show, on resize and after
// the condition pages are toggled.
void TFrmSouZhiTonJiBase::placeTitle()
{
    PlaceTitle(pnl4, pgc2, tlb1);
}

void TFrmSouZhiTonJiBase::resizeEvent(QResizeEvent* event)
{
    TFrmBase::resizeEvent(event);
    placeTitle();
}

void TFrmSouZhiTonJiBase::AddTiaoJianPanel(QWidget* panel)
{
    m_tiaoJianLayout->addWidget(panel);
}

void TFrmSouZhiTonJiBase::ShowZheXianTuFirst(bool chart)
{
    pgc2->setCurrentWidget(chart ? tsZheXianTu : tsBaoBiao);
}

QCheckBox* TFrmSouZhiTonJiBase::ChkWangLaiDanWei() const
{
    return pnlWangLaiDanWei->Chk;
}

QCheckBox* TFrmSouZhiTonJiBase::ChkJinSouRen() const
{
    return pnlJinSouRen->Chk;
}

// ---- show and close ----

void TFrmSouZhiTonJiBase::FormShow()
{
    TFrmBase::FormShow();
    pnlWangLaiDanWei->CbbFenLeiGx->setCurrentText(Equal);
    pnlJinSouRen->CbbFenLeiGx->setCurrentText(Equal);
    Cbb3Change();
    SetWangLaiDanWeiCtrlState();
    SetJinSouRenCtrlState();
    // The order matters: the optional preset fills Zbzd, the saved layout is then read into it,
    // and the grid's columns are built from the outcome.
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    Zbzd.SetFromFile(LayoutFile());
    Zbzd.FillDbgrdCol(DbGrdEh1);
    pgc1->setFocus();
    // Needs the loaded layout, since the caption depends on Zbzd.SortType.
    captionSortButton();
    placeTitle();
}

void TFrmSouZhiTonJiBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    // Goes to the same file FormShow reads. Zbzd is also where title clicks and the sort dialog
    // leave the chosen order.
    SaveLayout(Zbzd, DbGrdEh1, LayoutFile());
}

void TFrmSouZhiTonJiBase::btn12Click()
{
    ToggleConditionPages(pgc1, btn12);
    // Qt would otherwise redo the layout later, and the title would be placed by the old geometry.
    layout()->activate();
    placeTitle();
}

void TFrmSouZhiTonJiBase::Chk1Click()
{
    DbChart1->Set3D(Chk1->isChecked());
}

void TFrmSouZhiTonJiBase::Cbb3Change()
{
    ApplyPreset(QDate::currentDate());
}

// Takes the day as a parameter, so the result doesn't depend on the clock. An item that yields no
// period leaves both pickers untouched.
void TFrmSouZhiTonJiBase::ApplyPreset(const QDate& today)
{
    if (const auto period = SouZhiRiQiDuanDates(Cbb3->currentText(), today)) {
        dtpQ->setDate(period->first);
        dtpZ->setDate(period->second);
    }
}

void TFrmSouZhiTonJiBase::SetWangLaiDanWeiCtrlState()
{
    pnlWangLaiDanWei->SetCtrlState();
}

void TFrmSouZhiTonJiBase::SetJinSouRenCtrlState()
{
    pnlJinSouRen->SetCtrlState();
}

// ---- the run ----

bool TFrmSouZhiTonJiBase::BeforeTonJiCheckChild()
{
    // No further check by default; TSouZhiHuiZong overrides this to require a checked document
    // kind.
    return true;
}

void TFrmSouZhiTonJiBase::btn5Click()
{
    // The grid is detached while the data set is emptied and refilled. The guard attaches it again
    // on each way out, including the early returns and a caught exception.
    DbGrdEh1->setDataSet(nullptr);
    const auto reattach = qScopeGuard([this] { DbGrdEh1->setDataSet(&ClientDataSetZb); });

    if (!CurrentUser.GetQuanXian(TonJiQx)) {
        ShowInfoBox(QStringLiteral("当前用户没有“") + PermissionName(TonJiQx) + QStringLiteral("”的权限"));
        return;
    }
    try {
        // The conditions are built after the checks have passed, as they read the texts trimmed
        // there.
        if (!BeforetonJiCheck() || !SetSqlTiaoJian())
            return;
        // The former run's index goes before new rows arrive; Setsort applies the current sort to
        // them afterwards.
        ClientDataSetZb.clearIndex();
        if (!OpenDb())
            return;
        // The rows are ordered before SetJieGuoCap, where derived forms bind the chart's lines to
        // them.
        Setsort();
        SetJieGuoCap();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("生成报表时出错！"), QString::fromUtf8(e.what()), AppInfo.LogFile, BuildFailedCode);
    }
}

bool TFrmSouZhiTonJiBase::BeforetonJiCheck()
{
    // The old result goes even when a check fails.
    ClientDataSetZb.clear();
    // Set again by LoadResult once a packet has been read, so a run that stops earlier leaves no
    // active result.
    m_active = false;
    // Trimming comes before the panel checks, so that a name made of blanks reaches them as an
    // empty one.
    TrimAllTexts(this);
    // Equal dates pass and give a one-day range.
    if (dtpQ->date() > dtpZ->date()) {
        ShowInfoBox(QStringLiteral("统计时间段中止日应该大于等于起日！"));
        return false;
    }
    if (!pnlWangLaiDanWei->Check() || !pnlJinSouRen->Check())
        return false;
    return BeforeTonJiCheckChild();
}

// The titles are marked even without a result: a sort chosen before the first run shows at once
// and is applied when rows arrive.
void TFrmSouZhiTonJiBase::Setsort()
{
    if (IsActive())
        sortRows(ClientDataSetZb, Zbzd);
    MarkSortTitles(DbGrdEh1, Zbzd);
}

void TFrmSouZhiTonJiBase::DbGrdEh1TitleClick(const QString& field)
{
    ToggleTitleSort(field, Zbzd);
    Setsort();
}

void TFrmSouZhiTonJiBase::btnSortClick()
{
    {
        TFrmPaiXuSeZhi dialog(this);
        // The dialog works directly on Zbzd, so nothing has to be copied back; HadSave just
        // decides whether the rows are sorted again.
        dialog.Lbzd = &Zbzd;
        dialog.exec();
        if (dialog.HadSave)
            Setsort();
    }
    captionSortButton();
}

void TFrmSouZhiTonJiBase::captionSortButton()
{
    btnSort->setText(Zbzd.SortType == MuiltFieldSort ? QStringLiteral("多列排序") : QStringLiteral("单列排序"));
}

// ---- conditions ----

std::optional<QString> TFrmSouZhiTonJiBase::GetStrGx(QComboBox* CbbGx, QLineEdit* EdtNr)
{
    // The upper-cased text is written back to the box, so the screen, the SQL and the readable
    // condition show the same value. It matches the upper(…) that BiaoZhunTiaoJian puts around the
    // column.
    EdtNr->setText(EdtNr->text().toUpper());
    return GuanXiPianDuan(CbbGx->currentText(), EdtNr->text());
}

// Collects SQL and readable text side by side. The date part must come first because it brings the
// "where"; each later part starts with " and". Both dates are included in the range. On false,
// tiaoJian is only partly filled and must not go on to SetTiaoJian.
bool TFrmSouZhiTonJiBase::BiaoZhunTiaoJian(TSouZhiTiaoJian& tiaoJian, bool withValidity)
{
    const QDate qiRi = dtpQ->date();
    const QDate zhiRi = dtpZ->date();
    const QString textDate = QStringLiteral("yyyy/M/d");
    tiaoJian.Add(QStringLiteral(" where ywrq >= ") + RiQiSql(qiRi) + QStringLiteral(" and ywrq <=") + RiQiSql(zhiRi),
                 QStringLiteral("“日期范围”在“") + qiRi.toString(textDate) + QStringLiteral("至")
                     + zhiRi.toString(textDate) + Qie);
    // Only approved, valid documents count, as the note on the condition page says.
    if (withValidity)
        tiaoJian.Add(QStringLiteral(" and yx = 1 and ysh = 1"), QString());

    struct Side {
        TMinChenFenLeiPanel* panel;
        QString nameColumn, codeColumn, nameText, inText, equalText;
    };
    const Side sides[] = {
        {pnlWangLaiDanWei, QStringLiteral("wldw"), QStringLiteral("WLDWLBBH"), QStringLiteral("“往来单位”"),
         QStringLiteral("“单位分类”包含于“"), QStringLiteral("“单位分类”等于“")},
        {pnlJinSouRen, QStringLiteral("jsr"), QStringLiteral("JSRLBBH"), QStringLiteral("“经手人”"),
         QStringLiteral("“经手人分类”包含于“"), QStringLiteral("“经手人分类”等于“")},
    };
    // Each panel adds at most one condition: by name, by category with its sub-categories, or by
    // the category alone. One that is set to neither name nor category adds nothing.
    for (const Side& side : sides) {
        TMinChenFenLeiPanel* p = side.panel;
        if (p->ByName()) {
            const auto relation = GetStrGx(p->CbbMinGx, p->EdtMin);
            if (!relation)
                return false;
            // The text is compared upper-cased: names are stored as typed, in any case.
            tiaoJian.Add(QStringLiteral(" and upper(") + side.nameColumn + QStringLiteral(") ") + *relation,
                         side.nameText + p->CbbMinGx->currentText() + QStringLiteral("“") + p->EdtMin->text() + Qie);
        } else if (p->ByCategory() && p->ChkHanZiLei->isChecked()) {
            // The text goes between the brackets as it stands, so EdtFenLeiQuan must already hold
            // a complete SQL list of codes, whereas the single code below is quoted here.
            tiaoJian.Add(QStringLiteral(" and ") + side.codeColumn + QStringLiteral(" in (") + p->EdtFenLeiQuan->text()
                             + QLatin1Char(')'),
                         side.inText + p->EdtFenLei->text() + Qie);
        } else if (p->ByCategory()) {
            tiaoJian.Add(QStringLiteral(" and ") + side.codeColumn + QStringLiteral(" = ") + QuotedStr(p->EdtLbbh->text()),
                         side.equalText + p->EdtFenLei->text() + Qie);
        }
    }
    return true;
}

bool TFrmSouZhiTonJiBase::SetTiaoJian(const TSouZhiTiaoJian& tiaoJian, const QString& appendix)
{
    fSqlTiaoJian = tiaoJian.Sql;
    // Cuts the trailing " 且 " but keeps the closing quote: "…至2024/12/31” 且 " becomes
    // "…至2024/12/31”". The minimum covers a text shorter than three characters. This must precede
    // the next call, which copies fCaXunTiaoJian into the record.
    fCaXunTiaoJian = tiaoJian.Text.chopped(std::min<qsizetype>(3, tiaoJian.Text.size())) + appendix;
    SetTonJiTiaoJianCds(CdsTonJiTiaoJian);
    return true;
}

// Defines the fields anew and writes one row with the conditions of this run, which btn3Click
// passes on to the printout. Texts are cut to the declared field lengths.
void TFrmSouZhiTonJiBase::SetTonJiTiaoJianCds(ds::DataSet& aCds)
{
    aCds.setFields(TiaoJianFields(SouZhiTiaoJianZiDuan()));
    aCds.append();
    aCds.setValue(QStringLiteral("QiRi"), dtpQ->date());
    aCds.setValue(QStringLiteral("ZhiRi"), dtpZ->date());
    const QString wu = QStringLiteral("无");
    // isHidden asks whether the panel itself was hidden. isVisible would also be false while a
    // parent is hidden, and the conditions would then be missing from the record. Fields of a
    // hidden panel are left unset.
    if (!pnlWangLaiDanWei->isHidden()) {
        const TMinChenFenLeiPanel* p = pnlWangLaiDanWei;
        aCds.setValue(QStringLiteral("WangLaiDanWeiMinGx"), p->ByName() ? p->CbbMinGx->currentText() : wu);
        aCds.setValue(QStringLiteral("WangLaiDanWeiMin"), p->MinText().left(200));
        aCds.setValue(QStringLiteral("WangLaiDanWeiFenLei"), p->FenLeiText().left(500));
        aCds.setValue(QStringLiteral("WangLaiDanWeiHanZiLei"), p->ChkHanZiLei->isChecked());
    }
    if (!pnlJinSouRen->isHidden()) {
        const TMinChenFenLeiPanel* p = pnlJinSouRen;
        aCds.setValue(QStringLiteral("JinSouRenMin"), p->MinText().left(20));
        aCds.setValue(QStringLiteral("JinSouRenMinGx"), p->ByName() ? p->CbbMinGx->currentText() : wu);
        aCds.setValue(QStringLiteral("JinSouRenFenLei"), p->FenLeiText().left(200));
        aCds.setValue(QStringLiteral("JinSouRenHanZiLei"), p->ChkHanZiLei->isChecked());
    }
    aCds.setValue(QStringLiteral("ZonTiaoJian"), fCaXunTiaoJian.left(1024));
    aCds.post();
}

// ---- result ----

bool TFrmSouZhiTonJiBase::LoadResult(const QString& select)
{
    // The request is an array holding one statement, and the reply's first element is the XML
    // packet. With no Dm1 or a failed call the method returns false and shows no message of its
    // own.
    Variant sql = Variant::array(0);
    sql.append(select);
    Variant data;
    if (!Dm1 || !Dm1->dmGetSj2(sql, data, TonJiQx))
        return false;
    QString error;
    if (!ds::loadXmlPacket(ClientDataSetZb, data.at(0).toString(), &error)) {
        ShowErrorBox(QStringLiteral("结果集转换失败！"), error, AppInfo.LogFile, ResultUnreadableCode);
        return false;
    }
    // Reached only after the packet has been read in full, so IsActive stands for a usable result.
    m_active = true;
    return true;
}

// The last step of OpenDb: AddLinJiLu loads the data set afresh, so formatting applied before it
// would meet the table that is then replaced.
bool TFrmSouZhiTonJiBase::FinishResult()
{
    Zbzd.FormatCds(ClientDataSetZb);
    return true;
}

void TFrmSouZhiTonJiBase::SetFooterSums(const QStringList& sumFields)
{
    // Hidden while the columns are set up and shown again at the end, once they all have their
    // footers.
    DbGrdEh1->setFooterVisible(false);
    QList<int> order;
    for (int c = 0; c < DbGrdEh1->columnCount(); ++c)
        order << c;
    // Columns may stand in another order than their indexes, so they are visited from left to
    // right as displayed. "合计" then lands under the first visible column that isn't summed: with
    // rq, ssje1 and dzje1 shown and the last two summed, under rq. If all visible columns are
    // sums, it is left out.
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return DbGrdEh1->visualIndex(a) < DbGrdEh1->visualIndex(b); });
    bool captioned = false;
    for (const int c : order) {
        const grid::GridColumn column = DbGrdEh1->column(c);
        // Compared without regard to case, so "SSJE1" in the grid matches "ssje1" in the list.
        const bool isSum = std::any_of(sumFields.cbegin(), sumFields.cend(), [&column](const QString& f) {
            return f.compare(column.field, Qt::CaseInsensitive) == 0;
        });
        if (isSum) {
            DbGrdEh1->setColumnFooter(c, grid::FooterKind::Sum);
        } else if (!captioned && column.visible) {
            DbGrdEh1->setColumnFooter(c, grid::FooterKind::Text, QStringLiteral("合计"), Qt::AlignCenter);
            captioned = true;
        }
    }
    DbGrdEh1->setFooterVisible(true);
    pgc2->setFocus();
}

void TFrmSouZhiTonJiBase::BindSeries(QLineSeries* series, const QString& labelField, const QString& valueField)
{
    // Detached first because the same series is bound again after each run.
    DbChart1->DetachSeries(series);
    DbChart1->BindSeries(series, &ClientDataSetZb, labelField, valueField);
}

// ---- printing and export ----

void TFrmSouZhiTonJiBase::btn3Click()
{
    // The packet holds the rows as loaded: the printout takes the order shown on screen.
    DaYinBaoBiao(this, DanJuMuBanName, DanJuDaYinClass, ClientDataSetZb, CdsTonJiTiaoJian, HasRows(),
                 [this](TFrmBaoBiaoDaYinBase& form) { sortRows(form.Cds1, Zbzd); });
}

void TFrmSouZhiTonJiBase::btn4Click()
{
    BaoCunExcel(this, DbGrdEh1, HasRows());
}

// ---- print form ----

TFrmSouZhiTonJiDaYin::TFrmSouZhiTonJiDaYin(QWidget* owner, const QString& caption, TLbzdSetProcedure preset)
    : TFrmBaoBiaoDaYinBase(owner), m_caption(caption), m_preset(preset)
{
}

// Hands the caption and preset kept by the constructor to the print form's own fields.
void TFrmSouZhiTonJiDaYin::FuChuZhi()
{
    setWindowTitle(m_caption);
    ZbzdSetPro = m_preset;
    // Of the condition fields just the last one, ZonTiaoJian, is offered here; it already holds
    // the whole condition as one text.
    TiaoJianZiDuan = {SouZhiTiaoJianZiDuan().constLast()};
}
