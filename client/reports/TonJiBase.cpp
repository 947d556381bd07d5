#include "client/reports/TonJiBase.h"

#include "client/basedata/ColInfoSet.h"
#include "client/basedata/PaiXuSeZhi.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/FormSweeps.h"
#include "common/IniHelpers.h"
#include "common/PermissionNames.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 BuildFailedCode = 201201101530;
constexpr qint64 ResultUnreadableCode = 201201101532;
constexpr qint64 LayoutWriteFailedCode = 201201101540;
constexpr qint64 ViewFailedCode = 201201101545;

const QString NoRecords = QStringLiteral("当前没有可供操作的记录！");
const QString ShowModalKey = QStringLiteral("IsShowModal");

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

void boldPixels(QWidget* widget, int pixels)
{
    QFont font = widget->font();
    font.setBold(true);
    font.setPixelSize(pixels);
    widget->setFont(font);
}

} // namespace

TFrmTonJiBase::TFrmTonJiBase(QWidget* owner) : TFrmBase(owner)
{
    setObjectName(QStringLiteral("FrmTonJiBase"));
    setWindowTitle(QStringLiteral("统计基础窗口"));
    setMinimumSize(MinWidth, MinHeight);
    resize(MinWidth, MinHeight);
    fIniFile = ZtInfo.IniFile;
    buildUi();
}

TFrmTonJiBase::~TFrmTonJiBase() = default;

// ---- layout ----

void TFrmTonJiBase::buildUi()
{
    const TTonJiKuangJia frame = BuildTonJiKuangJia(this, Pgc1Width, QStringLiteral("scrlbxscrbxscrlbx1"));
    tlb1 = frame.tlb1;
    pgc1 = frame.pgc1;
    ts1 = frame.ts1;
    scrlbxscrbxscrlbx1 = frame.scroll;
    spl4 = frame.spl4;
    btn12 = frame.btn12;
    pgc2 = frame.pgc2;
    pnl4 = frame.pnl4;

    frame.bar->addStretch(1);
    btn4 = AddToolButton(QStringLiteral("btn4"), QStringLiteral("保存Excel"));
    btn4->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btn3 = AddToolButton(QStringLiteral("btn3"), QStringLiteral("打印报表"));
    btn3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btn1 = named(new QPushButton(QStringLiteral("排序设置"), tlb1), QStringLiteral("btn1"));
    btn1->hide();
    frame.bar->addWidget(btn1);

    m_tiaoJianLayout = new QVBoxLayout;
    m_tiaoJianLayout->setSpacing(4);
    frame.page->addLayout(m_tiaoJianLayout);
    btn5 = named(new QPushButton(QStringLiteral("生成报表"), frame.pageWidget), QStringLiteral("btn5"));
    frame.page->addWidget(btn5, 0, Qt::AlignRight);
    frame.page->addStretch(1);
    lbl3 = named(new QLabel(QStringLiteral("未审核的单据不列入统计"), frame.pageWidget), QStringLiteral("lbl3"));
    lbl3->setStyleSheet(QStringLiteral("color: red;"));
    frame.page->addWidget(lbl3, 0, Qt::AlignLeft | Qt::AlignBottom);

    ts3 = named(new QWidget, QStringLiteral("ts3"));
    pgc2->addTab(ts3, QStringLiteral("报表"));
    auto* ts3Layout = new QVBoxLayout(ts3);
    ts3Layout->setContentsMargins(0, 0, 0, 0);
    DbGrdEh1 = named(new grid::DataGrid(ts3), QStringLiteral("DbGrdEh1"));
    DbGrdEh1->setReadOnly(true);
    DbGrdEh1->setRowSelect(true);
    DbGrdEh1->setDataSet(&ClientDataSetZb);
    ts3Layout->addWidget(DbGrdEh1);

    Panel1 = named(new QLabel(QStringLiteral("正在取得数据。。。。。。"), this), QStringLiteral("Panel1"));
    boldPixels(Panel1, 20);
    Panel1->setStyleSheet(QStringLiteral("color: red; background: white; border: 1px solid gray;"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFixedSize(360, 60);
    Panel1->hide();

    connect(btn5, &QPushButton::clicked, this, &TFrmTonJiBase::btn5Click);
    connect(btn3, &QToolButton::clicked, this, &TFrmTonJiBase::btn3Click);
    connect(btn4, &QToolButton::clicked, this, &TFrmTonJiBase::btn4Click);
    connect(btn1, &QPushButton::clicked, this, &TFrmTonJiBase::btn1Click);
    connect(btn12, &QPushButton::clicked, this, &TFrmTonJiBase::btn12Click);
}

QToolButton* TFrmTonJiBase::AddToolButton(const QString& name, const QString& caption)
{
    // A plain glyph until the leaf gives the button its own.
    QToolButton* button = NewToolButton(tlb1, name, caption, style()->standardIcon(QStyle::SP_FileDialogInfoView));
    auto* bar = static_cast<QHBoxLayout*>(tlb1->layout());
    bar->insertWidget(bar->count() - 1 - (btn1 ? 1 : 0), button);  // before the stretch
    return button;
}

void TFrmTonJiBase::placeTitle()
{
    PlaceTitle(pnl4, pgc2, tlb1);
}

void TFrmTonJiBase::resizeEvent(QResizeEvent* event)
{
    TFrmBase::resizeEvent(event);
    placeTitle();
}

void TFrmTonJiBase::btn12Click()
{
    ToggleConditionPages(pgc1, btn12);
    layout()->activate();
    placeTitle();
}

void TFrmTonJiBase::captionSortButton()
{
    btn1->setText(Zbzd.SortType == MuiltFieldSort ? QStringLiteral("多列排序") : QStringLiteral("单列排序"));
}

void TFrmTonJiBase::BindTitleSort()
{
    connect(DbGrdEh1, &grid::DataGrid::titleClicked, this, &TFrmTonJiBase::DbGrdEh1TitleBtnClick,
            Qt::UniqueConnection);
}

void TFrmTonJiBase::BindBandedRows()
{
    for (QTableView* view : {DbGrdEh1->view(), DbGrdEh1->frozenView()}) {
        if (!view)
            continue;
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::AlternateBase, QColor(0xF9, 0xF9, 0xF9));
        palette.setColor(QPalette::Text, Qt::black);
        view->setPalette(palette);
        view->setAlternatingRowColors(true);
    }
}

// ---- show and close ----

void TFrmTonJiBase::FormShow()
{
    TFrmBase::FormShow();
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    Zbzd.SetFromFile(LayoutFile());
    Zbzd.FillDbgrdCol(DbGrdEh1);
    pgc1->setFocus();
    captionSortButton();
    placeTitle();
    // Every report opens on the period its preset box starts on.
    if (pnl1)
        pnl1->Cbb3Change();
}

void TFrmTonJiBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    SaveLayout(Zbzd, DbGrdEh1, LayoutFile());
}

// ---- building ----

void TFrmTonJiBase::btn5Click()
{
    Panel1->move((width() - Panel1->width()) / 2, (height() - Panel1->height()) / 2);
    Panel1->show();
    Panel1->raise();
    Panel1->repaint();
    DbGrdEh1->setDataSet(nullptr);
    const auto restore = qScopeGuard([this] {
        DbGrdEh1->setDataSet(&ClientDataSetZb);
        Panel1->hide();
    });

    if (!CurrentUser.GetQuanXian(TonJiQx)) {
        ShowInfoBox(QStringLiteral("当前用户没有“") + PermissionName(TonJiQx) + QStringLiteral("”的权限"));
        return;
    }
    try {
        if (BeforetonJiCheck() && SetSqlTiaoJian() && OpenDb())
            SetJieGuoCap();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("生成报表时出错！"), QString::fromUtf8(e.what()), AppInfo.LogFile, BuildFailedCode);
    }
}

QString TFrmTonJiBase::SortClause() const
{
    if (Zbzd.SortType == MuiltFieldSort) {
        QStringList pairs;
        for (qsizetype i = 0; i < Zbzd.SortFields.size(); ++i)
            pairs << Zbzd.SortFields.at(i) + QLatin1Char(' ') + Zbzd.SortValues.value(i);
        return pairs.join(QLatin1Char(','));
    }
    if (Zbzd.SortField.isEmpty())
        return QString();
    return Zbzd.SortField + QLatin1Char(' ') + Zbzd.SortValue;
}

QString TFrmTonJiBase::OrderedSelect(const QString& view, const QString& condition) const
{
    QString sql = Zbzd.GetSql() + QStringLiteral(" from ") + view + condition;
    // A layout without any sort column would leave "order by" without a field.
    const QString sort = SortClause();
    if (!sort.trimmed().isEmpty())
        sql += QStringLiteral(" order by ") + sort;
    return sql;
}

bool TFrmTonJiBase::RunQuery(const QStringList& selects, Variant& data)
{
    Variant sql = Variant::array(0);
    for (const QString& select : selects)
        sql.append(select);
    return Dm1 && Dm1->dmGetSj2(sql, data, TonJiQx);
}

bool TFrmTonJiBase::LoadResult(const QString& xml)
{
    QString error;
    if (!ds::loadXmlPacket(ClientDataSetZb, xml, &error)) {
        ShowErrorBox(QStringLiteral("结果集转换失败！"), error, AppInfo.LogFile, ResultUnreadableCode);
        return false;
    }
    m_active = true;
    return true;
}

void TFrmTonJiBase::FinishResult()
{
    Zbzd.FormatCds(ClientDataSetZb);
    MarkSortTitles(DbGrdEh1, Zbzd);
}

bool TFrmTonJiBase::OpenSelect(const QString& select)
{
    Variant data;
    if (!RunQuery({select}, data) || !LoadResult(data.at(0).toString()))
        return false;
    FinishResult();
    return true;
}

bool TFrmTonJiBase::SetFooterSums(const QStringList& sumFields)
{
    QList<int> order;
    for (int c = 0; c < DbGrdEh1->columnCount(); ++c)
        order << c;
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return DbGrdEh1->visualIndex(a) < DbGrdEh1->visualIndex(b); });
    bool captioned = false;
    for (const int c : order) {
        const grid::GridColumn column = DbGrdEh1->column(c);
        if (sumFields.contains(column.field.toUpper())) {
            DbGrdEh1->setColumnFooter(c, grid::FooterKind::Sum);
        } else if (!captioned && column.visible) {
            DbGrdEh1->setColumnFooter(c, grid::FooterKind::Text, QStringLiteral("合计"), Qt::AlignCenter);
            captioned = true;
        } else {
            DbGrdEh1->setColumnFooter(c, grid::FooterKind::None);
        }
    }
    DbGrdEh1->setFooterVisible(true);
    return true;
}

void TFrmTonJiBase::reopen()
{
    if (!IsActive())
        return;
    try {
        OpenDb();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("生成报表时出错！"), QString::fromUtf8(e.what()), AppInfo.LogFile, BuildFailedCode);
    }
}

// ---- conditions ----

void TFrmTonJiBase::AddTiaoJianPanel(QWidget* panel)
{
    m_tiaoJianLayout->addWidget(panel);
}

TQiZhiRiQiPanel* TFrmTonJiBase::AddQiZhiRiQi()
{
    pnl1 = new TQiZhiRiQiPanel;
    AddTiaoJianPanel(pnl1);
    return pnl1;
}

TMinChenFenLeiPanel* TFrmTonJiBase::AddWangLaiDanWei()
{
    pnlWangLaiDanWei = new TMinChenFenLeiPanel(WangLaiDanWeiPeiZhi());
    AddTiaoJianPanel(pnlWangLaiDanWei);
    return pnlWangLaiDanWei;
}

TMinChenFenLeiPanel* TFrmTonJiBase::AddJinSouRen()
{
    pnlJinSouRen = new TMinChenFenLeiPanel(JinSouRenPeiZhi());
    AddTiaoJianPanel(pnlJinSouRen);
    return pnlJinSouRen;
}

TSangPinPanel* TFrmTonJiBase::AddSangPinZiLiao()
{
    pnlSangPinZiLiao = new TSangPinPanel;
    AddTiaoJianPanel(pnlSangPinZiLiao);
    return pnlSangPinZiLiao;
}

bool TFrmTonJiBase::TiaoJianCheck()
{
    TrimAllTexts(this);
    if (pnl1 && pnl1->QiRi() > pnl1->ZhiRi()) {
        ShowInfoBox(QStringLiteral("统计时间段中止日应该大于等于起日！"));
        return false;
    }
    for (const TMinChenFenLeiPanel* panel : {pnlWangLaiDanWei, pnlJinSouRen}) {
        if (panel && !panel->Check())
            return false;
    }
    return !pnlSangPinZiLiao || pnlSangPinZiLiao->Check();
}

bool TFrmTonJiBase::AppendTiaoJian(QString& condition) const
{
    QString fragments;
    for (const TMinChenFenLeiPanel* panel : {pnlWangLaiDanWei, pnlJinSouRen}) {
        if (!panel)
            continue;
        const auto fragment = panel->SqlTiaoJian();
        if (!fragment)
            return false;
        fragments += *fragment;
    }
    if (pnlSangPinZiLiao) {
        const auto fragment = pnlSangPinZiLiao->SqlTiaoJian();
        if (!fragment)
            return false;
        fragments += *fragment;
    }
    condition += fragments;
    return true;
}

void TFrmTonJiBase::SetTonJiTiaoJianCds()
{
    const QList<TTiaoJianZiDuan> fields = TiaoJianZiDuanOf(TiaoJianZiDuan);
    CdsTonJiTiaoJian.setFields(TiaoJianFields(fields));
    CdsTonJiTiaoJian.append();
    const auto set = [this](const char* name, const FieldValue& value) {
        if (CdsTonJiTiaoJian.fieldIndex(QString::fromLatin1(name)) >= 0)
            CdsTonJiTiaoJian.setValue(QString::fromLatin1(name), value);
    };
    if (pnl1) {
        set("QiRi", pnl1->QiRi());
        set("ZhiRi", pnl1->ZhiRi());
    }
    const QString buXian = QString::fromUtf16(BuXian);
    set("WangLaiDanWei", pnlWangLaiDanWei ? pnlWangLaiDanWei->MinText() : buXian);
    set("WangLaiDanWeiFenLei", pnlWangLaiDanWei ? pnlWangLaiDanWei->FenLeiText() : buXian);
    set("JinSouRen", pnlJinSouRen ? pnlJinSouRen->MinText() : buXian);
    set("JinSouRenFenLei", pnlJinSouRen ? pnlJinSouRen->FenLeiText() : buXian);
    set("PinMin", pnlSangPinZiLiao ? pnlSangPinZiLiao->PinMinText() : buXian);
    set("XinHao", pnlSangPinZiLiao ? pnlSangPinZiLiao->XinHaoText() : buXian);
    CdsTonJiTiaoJian.post();
}

// ---- sorting and columns ----

void TFrmTonJiBase::DbGrdEh1TitleBtnClick(const QString& field)
{
    if (Zbzd.SetSort(field))
        reopen();
}

void TFrmTonJiBase::btn1Click()
{
    {
        TFrmPaiXuSeZhi dialog(this);
        dialog.Lbzd = &Zbzd;
        dialog.exec();
        if (dialog.HadSave)
            reopen();
    }
    captionSortButton();
}

void TFrmTonJiBase::ZhiLieXianShi()
{
    Zbzd.SetColSortandWidthFromDbGrd(DbGrdEh1);
    TFrmColInfoSet dialog(this);
    dialog.Lbzd = &Zbzd;
    dialog.ShowType = Xs;
    dialog.exec();
    if (!dialog.HasSave)
        return;
    Zbzd.FillDbgrdCol(DbGrdEh1);
    MarkSortTitles(DbGrdEh1, Zbzd);
    SetJieGuoCap();
}

// ---- drill-down ----

bool TFrmTonJiBase::DanJuXinXiOfRow(TDanJuXinClass&, QString&)
{
    return false;
}

void TFrmTonJiBase::ChaKanDanJu()
{
    if (!HasRows()) {
        ShowInfoBox(NoRecords);
        return;
    }
    try {
        viewDocument();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("查看单据时出错！"), QString::fromUtf8(e.what()), AppInfo.LogFile, ViewFailedCode);
    }
}

void TFrmTonJiBase::viewDocument()
{
    TDanJuXinClass DanJuXinXiClass;
    QString DanJuXinXiSname;
    if (!DanJuXinXiOfRow(DanJuXinXiClass, DanJuXinXiSname))
        return;
    const bool kept = IniReadBool(ShowModalKey, DanJuXinXiSname, fIniFile, true);
    // The entry form may change its own setting; viewing from here leaves it as it was.
    const auto restore = qScopeGuard([&] {
        try {
            IniWriteBool(ShowModalKey, DanJuXinXiSname, kept, fIniFile);
        } catch (const std::exception& e) {
            WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, LayoutWriteFailedCode);
        }
    });
    const std::unique_ptr<TFrmDanJuXinXiBase> form(DanJuXinXiClass.New(this));
    if (!form)
        return;
    form->DanJuXianShiFangShi = DanJuXianShi::View;
    form->fLSH = ClientDataSetZb.fieldByName(DanJuLshZiDuan).asString();
    form->CmdFormHwnd = Handle();
    form->fIsShowModal = true;
    form->ChuShiZhi();
    form->exec();
}

// ---- printing and export ----

void TFrmTonJiBase::btn3Click()
{
    DaYinBaoBiao(this, DanJuMuBanName, BaoBiaoDaYinClass, ClientDataSetZb, CdsTonJiTiaoJian, HasRows());
}

void TFrmTonJiBase::btn4Click()
{
    BaoCunExcel(this, DbGrdEh1, HasRows());
}
