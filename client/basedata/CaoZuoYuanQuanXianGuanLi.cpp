#include "client/basedata/CaoZuoYuanQuanXianGuanLi.h"

#include "client/basedata/TitlePanel.h"
#include "client/core/Dm1.h"
#include "client/core/ZuCuangKou.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/PermissionNames.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString KindField = QStringLiteral("类型");
constexpr int RightsPerRow = 6;
constexpr qint64 AnswerUnreadableCode = 201703161101;

const char* const DocumentKinds[] = {"其他收入单", "销售出库单", "销售退货单", "其他支出单", "采购入库单", "采购退货单",
                                     "其他出库单", "其他入库单", "仓库盘点单", "商品拆装单", "收款结算单", "付款结算单"};
const char* const DocumentRights[] = {"添加", "修改", "删除", "审核", "反审", "打印"};
const char* const MasterDataKinds[] = {"商品资料", "往来单位", "员工资料"};
const char* const MasterDataRights[] = {"分类添加", "分类修改", "资料添加", "资料修改", "资料删除", "资料导出"};

constexpr int FirstDocumentRight = 10;    // up to 81
constexpr int FirstMasterDataRight = 82;  // up to 99
constexpr int FirstReportRight = 100;

// The rights of page "其他权限设置". Captions of 104, 105, 108 and 109 are shorter than the
// names refusals quote.
struct TBoxRight {
    int Index;
    const char* Name;
    const char* Caption;
    bool Marked;  // red and bold: rights that guard the whole account set
};
const TBoxRight BoxRights[] = {
    {3, "ChkXiTonSeZhi", "系统设置", false},
    {4, "chkCaoZuoYuanGuanLi", "操作员管理", true},
    {5, "ChkBianHaoGuiZe", "编号规则设置", false},
    {6, "ChkSuJuBeiFen", "数据备份", false},
    {7, "ChkSuJuHuiFu", "数据恢复", false},
    {8, "ChkDaYinMuBan", "打印模板管理", false},
    {9, "ChkQinChuSuJu", "清除所有数据", true},
    {100, "ChkYinSouDanJuJieSuanDuiZang", "应收单据结算对账", false},
    {101, "ChkYinFuDanJuJieSuanDuiZang", "应付单据结算对账", false},
    {102, "ChkXiaoSouMinXiBaoBiao", "销售(退货)明细报表", false},
    {103, "ChkCaiGouMinXiBaoBiao", "采购(退货)明细报表", false},
    {104, "ChkSouKuanDanJuTonJiBaoBiao", "收款结算单明细报表", false},
    {105, "ChkFuKuanDanJuTonJiBaoBiao", "付款结算单明细报表", false},
    {106, "ChkYinSouYinFuTonJiBaoBiao", "应收应付余额报表", false},
    {107, "ChkSangPinCuRuKuTonJiBaoBiao", "商品出入库明细报表", false},
    {108, "ChkSouKuanQinKuangTonJi", "收款结算情况统计", false},
    {109, "ChkFuKuangQinKuangTonJi", "付款结算情况统计", false},
    {110, "ChkYinSouQinKuangTonJi", "销售情况统计", false},
    {111, "ChkYinFuQinKuangTonJi", "采购情况统计", false},
    {112, "ChkSangPinXiaoSouQinKuangTonJi", "商品销售情况统计", false},
    {113, "ChkSangPinCaiGouQinKuangTonJi", "商品采购情况统计", false},
    {114, "chkYylltj", "营业利润统计", false},
};

template <size_t N>
QStringList texts(const char* const (&items)[N])
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

TDm1& dataModule()
{
    if (!Dm1)
        throw std::logic_error("the data module does not exist");
    return *Dm1;
}

void redAndBold(QWidget* w)
{
    QPalette red = w->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    w->setPalette(red);
    QFont font = w->font();
    font.setBold(true);
    w->setFont(font);
}

} // namespace

TFrmCaoZuoYuanQuanXianGuanLi::TFrmCaoZuoYuanQuanXianGuanLi(QWidget* owner, TClientSession& session)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session),
      m_grids{{&CdsDanJuQuanxian, FirstDocumentRight}, {&CdsZiLiaoQuanXian, FirstMasterDataRight}}
{
    setObjectName(QStringLiteral("FrmCaoZuoYuanQuanXianGuanLi"));
    setWindowTitle(QStringLiteral("操作员权限设置"));
    setFixedSize(ClientWidth, ClientHeight);

    auto* header = new TTitlePanel(QStringLiteral("    操作员权限管理"), this);
    header->setObjectName(QStringLiteral("pnl1"));
    lbl1 = new QLabel(header);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    TTitlePanel::UseTitleFont(lbl1);
    QPalette red = lbl1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbl1->setPalette(red);
    btn1 = new QPushButton(QStringLiteral("保存"), header);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), header);
    btn2->setObjectName(QStringLiteral("btn2"));
    header->Row()->addSpacing(12);
    header->Row()->addWidget(lbl1);
    header->Row()->addStretch();
    header->Row()->addWidget(btn1);
    header->Row()->addWidget(btn2);

    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    DbGrdEhDanJuQuanXian = newRightsGrid(CdsDanJuQuanxian, texts(DocumentRights));
    DbGrdEhDanJuQuanXian->setObjectName(QStringLiteral("DbGrdEhDanJuQuanXian"));
    DbGrdEhZiLiaoQuanXian = newRightsGrid(CdsZiLiaoQuanXian, texts(MasterDataRights));
    DbGrdEhZiLiaoQuanXian->setObjectName(QStringLiteral("DbGrdEhZiLiaoQuanXian"));
    pgc1->addTab(DbGrdEhDanJuQuanXian, QStringLiteral("单据相关权限"));
    pgc1->addTab(DbGrdEhZiLiaoQuanXian, QStringLiteral("资料维护权限"));

    auto* others = new QWidget;
    others->setObjectName(QStringLiteral("tsQiTa"));
    m_boxGrid = new QGridLayout(others);
    for (const TBoxRight& right : BoxRights) {
        auto* box = new QCheckBox(QString::fromUtf8(right.Caption), others);
        box->setObjectName(QString::fromLatin1(right.Name));
        if (right.Marked)
            redAndBold(box);
        m_boxes.emplace_back(right.Index, box);
    }
    placeBoxes();
    pgc1->addTab(others, QStringLiteral("其他权限设置"));
    chkCaoZuoYuanGuanLi = Chk(4);
    ChkSuJuBeiFen = Chk(6);
    ChkSuJuHuiFu = Chk(7);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(pgc1, 1);

    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TFrmCaoZuoYuanQuanXianGuanLi::tmr1Timer);
    connect(btn1, &QPushButton::clicked, this, &TFrmCaoZuoYuanQuanXianGuanLi::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmCaoZuoYuanQuanXianGuanLi::btn2Click);

    chuShiDbGrd();
}

grid::DataGrid* TFrmCaoZuoYuanQuanXianGuanLi::newRightsGrid(ds::DataSet& Cds, const QStringList& rightColumns)
{
    auto* dbGrid = new grid::DataGrid;
    QList<grid::GridColumn> columns{{.field = KindField, .caption = KindField, .width = 100, .readOnly = true}};
    for (const QString& right : rightColumns)
        columns.append({.field = right, .caption = right, .width = 60, .checkBox = true, .readOnly = true});
    dbGrid->setColumns(columns);
    dbGrid->setRowSelect(true);
    dbGrid->setReadOnly(true);
    dbGrid->setDataSet(&Cds);

    // Rights are granted a row or a page at a time, never cell by cell.
    dbGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto command = [dbGrid](const QString& caption, auto act) {
        auto* action = new QAction(caption, dbGrid);
        connect(action, &QAction::triggered, dbGrid, act);
        dbGrid->addAction(action);
    };
    command(QStringLiteral("本行置为已选"), [&Cds] { SetCurrentRow(Cds, true); });
    command(QStringLiteral("本行置为未选"), [&Cds] { SetCurrentRow(Cds, false); });
    auto* separator = new QAction(dbGrid);
    separator->setSeparator(true);
    dbGrid->addAction(separator);
    command(QStringLiteral("全部置为已选"), [&Cds] { SetAllRows(Cds, true); });
    command(QStringLiteral("全部置为未选"), [&Cds] { SetAllRows(Cds, false); });
    return dbGrid;
}

// ---- rights string ----

QString TFrmCaoZuoYuanQuanXianGuanLi::PadQuanXian(const QString& stored)
{
    return stored.size() < QuanXianLength ? stored.leftJustified(QuanXianLength, u'0') : stored;
}

QString TFrmCaoZuoYuanQuanXianGuanLi::LoadSql(const QString& name)
{
    return QStringLiteral("select qx from ygzl where ygxm = ") + QuotedStr(name);
}

QString TFrmCaoZuoYuanQuanXianGuanLi::SaveSql(const QString& name, const QString& quanXian)
{
    return QStringLiteral("Update ygzl set qx = ") + QuotedStr(quanXian) + QStringLiteral(" where ygxm = ")
        + QuotedStr(name);
}

void TFrmCaoZuoYuanQuanXianGuanLi::FillFd(const QStringList& StrLst, ds::DataSet& Cds)
{
    for (const QString& kind : StrLst) {
        Cds.append();
        for (int field = 0; field < Cds.fieldCount(); ++field)
            Cds.setValue(field, field == 0 ? FieldValue(kind) : FieldValue(false));
        Cds.post();
    }
    Cds.setReadOnly(KindField, true);
    Cds.first();
}

void TFrmCaoZuoYuanQuanXianGuanLi::chuShiDbGrd()
{
    auto build = [](ds::DataSet& Cds, const QStringList& kinds, const QStringList& rights) {
        ds::Field kind;
        kind.name = KindField;
        kind.size = 20;
        QList<ds::Field> fields{kind};
        for (const QString& right : rights) {
            ds::Field flag;
            flag.name = right;
            flag.type = ds::FieldType::Boolean;
            fields.append(flag);
        }
        Cds.setFields(fields);
        FillFd(kinds, Cds);
    };
    build(CdsDanJuQuanxian, texts(DocumentKinds), texts(DocumentRights));
    build(CdsZiLiaoQuanXian, texts(MasterDataKinds), texts(MasterDataRights));
}

void TFrmCaoZuoYuanQuanXianGuanLi::ShowQuanXian(const QString& stored)
{
    const QString qx = PadQuanXian(stored);
    auto granted = [&qx](int index) { return qx.at(index - 1) == u'1'; };
    for (const TGridRights& g : m_grids) {
        for (int row = 0; row < g.Cds->recordCount(); ++row) {
            g.Cds->setRecNo(row + 1);
            g.Cds->edit();
            for (int right = 0; right < RightsPerRow; ++right)
                g.Cds->setValue(right + 1, granted(g.FirstIndex + RightsPerRow * row + right));
            g.Cds->post();
        }
        g.Cds->first();
    }
    for (const auto& [index, box] : m_boxes)
        box->setChecked(granted(index));
    DbGrdEhDanJuQuanXian->showCurrentRecord();
    DbGrdEhZiLiaoQuanXian->showCurrentRecord();
}

QString TFrmCaoZuoYuanQuanXianGuanLi::CollectQuanXian()
{
    if (CtrlMemberName == m_session.CurrentUser.Name)
        chkCaoZuoYuanGuanLi->setChecked(true);
    QString qx(QuanXianLength, u'0');
    auto put = [&qx](int index, bool granted) { qx[index - 1] = granted ? u'1' : u'0'; };
    for (const TGridRights& g : m_grids) {
        for (int row = 0; row < g.Cds->recordCount(); ++row)
            for (int right = 0; right < RightsPerRow; ++right) {
                const FieldValue& value = g.Cds->valueAt(row, right + 1);
                put(g.FirstIndex + RightsPerRow * row + right, std::get_if<bool>(&value) && std::get<bool>(value));
            }
    }
    for (const auto& [index, box] : m_boxes)
        put(index, box->isChecked());
    return qx;
}

QCheckBox* TFrmCaoZuoYuanQuanXianGuanLi::Chk(int index) const
{
    for (const auto& [boxIndex, box] : m_boxes)
        if (boxIndex == index)
            return box;
    return nullptr;
}

void TFrmCaoZuoYuanQuanXianGuanLi::SetCurrentRow(ds::DataSet& Cds, bool granted)
{
    if (Cds.isEmpty())
        return;
    Cds.edit();
    for (int field = 1; field < Cds.fieldCount(); ++field)
        Cds.setValue(field, granted);
    Cds.post();
}

void TFrmCaoZuoYuanQuanXianGuanLi::SetAllRows(ds::DataSet& Cds, bool granted)
{
    const int current = Cds.recNo();
    for (int row = 1; row <= Cds.recordCount(); ++row) {
        Cds.setRecNo(row);
        SetCurrentRow(Cds, granted);
    }
    if (current > 0)
        Cds.setRecNo(current);
}

// ---- showing, loading, saving ----

void TFrmCaoZuoYuanQuanXianGuanLi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmCaoZuoYuanQuanXianGuanLi::FormShow()
{
    if (FrmZuCuangKou)
        move(FrmZuCuangKou->geometry().center() - rect().center());
    tmr1.start(1);
    pgc1->setCurrentIndex(0);
    if (dataModule().IsWangLuo) {
        // Backups are made on the server; the hidden boxes still keep their stored values.
        ChkSuJuBeiFen->hide();
        ChkSuJuHuiFu->hide();
        placeBoxes();
    }
}

void TFrmCaoZuoYuanQuanXianGuanLi::placeBoxes()
{
    // Administration rights first, the reports from a new row; hidden boxes leave no gap.
    constexpr int BoxColumns = 4;
    int row = 0;
    int column = 0;
    int previous = 0;
    for (const auto& [index, box] : m_boxes) {
        m_boxGrid->removeWidget(box);
        if (box->isHidden())
            continue;
        if (column == BoxColumns || (previous < FirstReportRight && index >= FirstReportRight && column > 0)) {
            ++row;
            column = 0;
        }
        m_boxGrid->addWidget(box, row, column++);
        previous = index;
    }
    for (int r = 0; r < m_boxGrid->rowCount(); ++r)
        m_boxGrid->setRowStretch(r, 0);
    m_boxGrid->setRowStretch(row + 1, 1);
}

void TFrmCaoZuoYuanQuanXianGuanLi::closeLater()
{
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TFrmCaoZuoYuanQuanXianGuanLi::tmr1Timer()
{
    tmr1.stop();
    lbl1->setText(CtrlMemberName);
    chuShiDbGrd();

    Variant result;
    if (!dataModule().dmGetSj2(Variant::arrayOf({Variant::fromString(LoadSql(CtrlMemberName))}), result,
                               NoPermissionNeeded)) {
        closeLater();
        return;
    }
    ds::DataSet stored;
    QString error;
    if (!result.isArray() || result.size() == 0 || !ds::loadXmlPacket(stored, result.at(0).toString(), &error)
        || stored.fieldIndex(QStringLiteral("qx")) < 0) {
        WriteErrorLog(QStringLiteral("select qx: ") + error, m_session.AppInfo.LogFile, AnswerUnreadableCode);
        closeLater();
        return;
    }
    if (stored.isEmpty()) {
        ShowInfoBox(QStringLiteral("此操作员不存在！"));
        closeLater();
        return;
    }
    ShowQuanXian(stored.fieldByName(QStringLiteral("qx")).asString());
}

void TFrmCaoZuoYuanQuanXianGuanLi::btn1Click()
{
    const QString qx = CollectQuanXian();
    TCommandInfo cmd;
    cmd.MessageID = CmdId::PermissionsChanged;
    cmd.Par1 = Variant::fromString(CtrlMemberName);
    cmd.Par2 = Variant::fromString(qx);
    QString reStr;
    if (!dataModule().dmExcSql(Variant::arrayOf({Variant::fromString(SaveSql(CtrlMemberName, qx))}),
                               Variant::array(0), reStr, cmd, SaveRight)) {
        ShowInfoBox(QStringLiteral("修改权限出错！") + reStr);
        return;
    }
    ShowInfoBox(QStringLiteral("权限修改成功！"));
    accept();
}

void TFrmCaoZuoYuanQuanXianGuanLi::btn2Click()
{
    reject();
}
