#include "client/documents/CangKuSangPinBiaoGe.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuXinXiBase.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "common/DlgBox.h"
#include "common/MyStringGrid2.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

const QString TCangKuSangPinBiaoGe::SpmcCaption = QStringLiteral("商品名称");
const QString TCangKuSangPinBiaoGe::XhggCaption = QStringLiteral("型号规格");
const QString TCangKuSangPinBiaoGe::BzCaption = QStringLiteral("备注");

namespace {

const QString ViewRefusal = QStringLiteral("在查看单据时，不支持该操作！");

QToolButton* gridButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setFocusPolicy(Qt::NoFocus);  // no tab stop
    button->setFixedSize(24, 22);
    return button;
}

// Restores the flag it cleared on every way out.
class Detached {
public:
    explicit Detached(bool& attached) : m_attached(attached) { m_attached = false; }
    ~Detached() { m_attached = true; }
    Detached(const Detached&) = delete;
    Detached& operator=(const Detached&) = delete;

private:
    bool& m_attached;
};

}  // namespace

TCangKuSangPinBiaoGe::TCangKuSangPinBiaoGe(TFrmDanJuXinXiBase& form, TCols_qv& cols, const TMingZi& names,
                                           QWidget* parent)
    : QObject(parent), Form(form), Cols(cols)
{
    Panel = new QWidget(parent);
    BtnLie = gridButton(names.BtnLie, QStringLiteral(">"), Panel);
    BtnJia = gridButton(names.BtnJia, QStringLiteral("+"), Panel);
    BtnJian = gridButton(names.BtnJian, QStringLiteral("-"), Panel);
    auto* buttons = new QHBoxLayout(Panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->addWidget(BtnLie);
    buttons->addWidget(BtnJia);
    buttons->addWidget(BtnJian);
    buttons->addStretch();

    StrGrd = new TMyStringGrid2(parent);
    StrGrd->setObjectName(QString::fromLatin1(names.StrGrd));
    SetTag(StrGrd, OwnEnterTag);
    StrGrd->setContextMenuPolicy(Qt::PreventContextMenu);
    StrGrd->horizontalHeader()->setSectionsMovable(true);
    StrGrd->viewport()->installEventFilter(this);
    m_editTriggers = int(StrGrd->editTriggers());

    Pm = new QMenu(StrGrd);
    Pm->setObjectName(QString::fromLatin1(names.Pm));
    ShanChuHang = Pm->addAction(QStringLiteral("删除当前行"));
    ShanChuHang->setObjectName(QString::fromLatin1(names.ShanChuHang));
    ZhuiJiaHang = Pm->addAction(QStringLiteral("追加一行"));
    ZhuiJiaHang->setObjectName(QString::fromLatin1(names.ZhuiJiaHang));

    StrGrd->setOnGetEditStyle([this](int ACol, int, TMyStringGrid2::TEditStyle& style) {
        style = isGoodsCaption(StrGrd->Cells(ACol, 0)) ? TMyStringGrid2::esEllipsis : TMyStringGrid2::esSimple;
    });
    StrGrd->setOnEditButtonClick([this](TMyStringGrid2*, int, int ARow) { XuanZeSangPin(ARow); });
    connect(StrGrd->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!m_selectCellAttached)
                    return;
                cellSelected(current.column() + 1, previous.isValid() ? previous.column() + 1 : -1,
                             previous.isValid() ? previous.row() + 1 : -1);
            });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && Owns(old) && !(now && Owns(now)))
            leftGrid();
    });

    connect(BtnJia, &QToolButton::clicked, this, &TCangKuSangPinBiaoGe::BtnJiaClick);
    connect(BtnJian, &QToolButton::clicked, this, &TCangKuSangPinBiaoGe::BtnJianClick);
    connect(BtnLie, &QToolButton::clicked, this, &TCangKuSangPinBiaoGe::BtnLieClick);
    connect(ShanChuHang, &QAction::triggered, this, &TCangKuSangPinBiaoGe::ShanChuHangClick);
    connect(ZhuiJiaHang, &QAction::triggered, this, &TCangKuSangPinBiaoGe::ZhuiJiaHangClick);
}

int TCangKuSangPinBiaoGe::RowCountSetting(int stored)
{
    return stored < 2 ? DefaultRowCount : stored;
}

void TCangKuSangPinBiaoGe::ChuShiHua(int rowCount)
{
    const Detached detached(m_selectCellAttached);
    Cols.FillStrGrdCol(StrGrd);
    StrGrd->setRowCount(rowCount);
}

bool TCangKuSangPinBiaoGe::isGoodsCaption(const QString& caption)
{
    return caption == SpmcCaption || caption == XhggCaption;
}

int TCangKuSangPinBiaoGe::slCol() const
{
    return StrGrd->ColOfCaption(SlCaption);
}

// ---- cells ----

void TCangKuSangPinBiaoGe::JiSuanJinE(int col, int row)
{
    if (row < 1 || row >= StrGrd->RowCount())
        return;
    if (col >= 1 && col < StrGrd->ColCount())
        StrGrd->setCells(col, row, StrGrd->Cells(col, row).trimmed());
    const int sl = slCol();
    if (sl < 0)
        return;
    if (StrGrd->GetCellValue(SpmcCaption, row).isEmpty()) {
        StrGrd->setCells(sl, row, QString());
        return;
    }
    const Currency value = StrGrd->GetCellValue(SlCaption, row, Currency());
    StrGrd->setCells(sl, row, FormatDecimals(XtszInfo.SuLiangXiaoSu, QString(), value));
}

void TCangKuSangPinBiaoGe::JiSuanJinE()
{
    JiSuanJinE(StrGrd->Col(), StrGrd->Row());
}

bool TCangKuSangPinBiaoGe::Owns(const QObject* object) const
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && (widget == StrGrd || StrGrd->isAncestorOf(widget));
}

void TCangKuSangPinBiaoGe::cellSelected(int col, int previousCol, int previousRow)
{
    // Editing follows the read-only flag of the new cell's column.
    const int c = Cols.IndexOfCxXsm(StrGrd->Cells(col, 0));
    const bool readOnly = c >= 0 && Cols.ColInfos[size_t(c)].SFZD;
    StrGrd->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::EditTriggers(m_editTriggers));
    Form.SpSsTs->hide();
    JiSuanJinE(previousCol, previousRow);
}

void TCangKuSangPinBiaoGe::leftGrid()
{
    JiSuanJinE();
    if (!Form.SpSsTs->IsFocused())
        Form.SpSsTs->hide();
}

void TCangKuSangPinBiaoGe::moveToSl(int row)
{
    const int sl = slCol();
    if (sl > 0)
        StrGrd->setCurrentCell(sl, row);
}

// ---- keys and hints ----

bool TCangKuSangPinBiaoGe::KeyPress(QObject* watched, QKeyEvent* event)
{
    emit KeyReceived();
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (Form.SpSsTs->isVisible() || Form.WldwSsTs->isVisible())
            return false;  // the form takes the hint's row
        const int row = StrGrd->Row();
        if (!Form.IsViewMode() && isGoodsCaption(StrGrd->Cells(StrGrd->Col(), 0)) && CurrentCellText(StrGrd).trimmed().isEmpty())
            XuanZeSangPin(row);
        else
            MoveToNextCell(StrGrd);
        StrGrd->setFocus();
        return true;
    }
    // A character for the editor; the grid hands the one that opens the editor on to it.
    if (!event->text().isEmpty() && watched != StrGrd && watched != StrGrd->viewport())
        Form.PostHintMessage(wmGoodsHint);
    return false;
}

bool TCangKuSangPinBiaoGe::HintWanted(QString& Str1, int& vLeft, int& vTop, int& vWidth)
{
    if (!XtszInfo.QiYonShiShiTiShi || Form.IsViewMode() || !isGoodsCaption(StrGrd->Cells(StrGrd->Col(), 0)))
        return false;
    const QString text = CurrentCellText(StrGrd).trimmed();
    if (text.isEmpty())
        return false;
    Str1 = text;
    Form.SpTiShiWeiZhi(StrGrd, vLeft, vTop, vWidth);
    return true;
}

bool TCangKuSangPinBiaoGe::SangPinZiDonSangPin()
{
    const int row = StrGrd->Row();
    Form.FillRowFromSpTiShi(StrGrd, row);
    Form.SpSsTs->hide();
    moveToSl(row);
    StrGrd->setFocus();
    return true;
}

void TCangKuSangPinBiaoGe::XuanZeSangPin(int row)
{
    const std::unique_ptr<TFrmSangPinZiLiaoGuanLi> picker = PickBaseData<TFrmSangPinZiLiaoGuanLi>(&Form);
    if (!picker)
        return;
    ds::DataSet& chosen = picker->ClientDataSetZb;
    for (int col = 1; col < StrGrd->ColCount(); ++col) {
        const int c = picker->Lbzd.IndexOfCxXsm(StrGrd->Cells(col, 0));
        if (c < 0)
            continue;
        const int field = chosen.fieldIndex(picker->Lbzd.ColInfos[size_t(c)].DbZdm);
        if (field >= 0)
            StrGrd->setCells(col, row, chosen.fieldByName(chosen.field(field).name).displayText());
    }
    moveToSl(row);
}

// ---- loading and saving ----

void TCangKuSangPinBiaoGe::FillLines(ds::DataSet& lines)
{
    int row = 1;
    for (lines.first(); !lines.eof() && row < StrGrd->RowCount(); lines.next(), ++row) {
        for (int col = 1; col < StrGrd->ColCount(); ++col) {
            const int c = Cols.IndexOfCxXsm(StrGrd->Cells(col, 0));
            if (c < 0)
                continue;
            const TColInfo_qv& info = Cols.ColInfos[size_t(c)];
            const int field = lines.fieldIndex(info.DbZdm);
            if (field < 0)
                continue;
            ds::FieldRef value = lines.fieldByName(lines.field(field).name);
            StrGrd->setCells(col, row,
                             info.Sjlx == sjlxXs ? FormatDecimals(info.XSWS, QString(), value.asCurrency())
                                                 : value.asString());
        }
    }
}

void TCangKuSangPinBiaoGe::GrowFor(int lineCount)
{
    if (StrGrd->RowCount() - 1 < lineCount)
        StrGrd->setRowCount(lineCount + 1);
}

std::vector<int> TCangKuSangPinBiaoGe::GoodsRows() const
{
    std::vector<int> rows;
    for (int row = 1; row < StrGrd->RowCount(); ++row) {
        if (!StrGrd->GetCellValue(SpmcCaption, row).trimmed().isEmpty())
            rows.push_back(row);
    }
    return rows;
}

QString TCangKuSangPinBiaoGe::SlSql(int row) const
{
    // Written as the number it was checked as, never as the typed text.
    return SqlNumber(StrGrd->GetCellValue(SlCaption, row, Currency()));
}

void TCangKuSangPinBiaoGe::Lock()
{
    m_locked = true;
    m_selectCellAttached = false;
    StrGrd->setOnGetEditStyle({});
    StrGrd->setOnEditButtonClick({});
    StrGrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TCangKuSangPinBiaoGe::KeepLayout()
{
    Cols.SetColSortAndWidthFromStrGrd(StrGrd);
}

// ---- rows, columns, menu ----

bool TCangKuSangPinBiaoGe::refusedInView()
{
    if (!Form.IsViewMode())
        return false;
    if (TellsInView)
        ShowInfoBox(ViewRefusal);
    return true;
}

void TCangKuSangPinBiaoGe::BtnJiaClick()
{
    if (!refusedInView())
        StrGrd->AppendRows(1);
}

void TCangKuSangPinBiaoGe::BtnJianClick()
{
    if (!refusedInView() && StrGrd->RowCount() > 3)
        StrGrd->setRowCount(StrGrd->RowCount() - 1);
}

void TCangKuSangPinBiaoGe::BtnLieClick()
{
    if (!refusedInView())
        Form.GridColumnSetup(StrGrd, Cols, m_selectCellAttached);
}

void TCangKuSangPinBiaoGe::ShanChuHangClick()
{
    StrGrd->DelRowKeepingOne(StrGrd->Row());
}

void TCangKuSangPinBiaoGe::ZhuiJiaHangClick()
{
    StrGrd->AppendRows(1);
}

void TCangKuSangPinBiaoGe::RightPress(const QPoint& pos)
{
    const QModelIndex index = StrGrd->indexAt(pos);
    if (index.isValid())
        StrGrd->setCurrentIndex(index);
    if (!m_locked)
        Pm->popup(StrGrd->viewport()->mapToGlobal(pos));
}

bool TCangKuSangPinBiaoGe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StrGrd->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            RightPress(mouse->position().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
