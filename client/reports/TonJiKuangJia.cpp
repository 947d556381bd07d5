/*
 * Lays out the window common to the statistics forms and carries out the actions they share.
 * BuildTonJiKuangJia creates the widgets and returns pointers to them in a plain struct; the form
 * keeps these and passes them back to the other functions, so no state is held here. Printing runs
 * one way: choose a template, fill the print form, then preview or print.
 */
#include "client/reports/TonJiKuangJia.h"

#include "client/basedata/PagedList.h"
#include "client/basedata/PanelSplitter.h"
#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuMuBanXuanZe.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "common/ColsQv.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// One code per failure path, so an entry in the log tells which step failed.
constexpr qint64 ExportFailedCode = 201201101535;
constexpr qint64 PrintDataFailedCode = 201201101538;
constexpr qint64 LayoutWriteFailedCode = 201201101540;
constexpr qint64 NoPrintFormCode = 201201101542;

constexpr int ToolButtonHeight = 51;

const QString NoRecords = QStringLiteral("当前没有可供操作的记录！");

// Returns the pointer with its concrete type, so a widget can be created, named and assigned in
// one expression.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

TTonJiKuangJia BuildTonJiKuangJia(QWidget* form, int pgc1Width, const QString& scrollName)
{
    TTonJiKuangJia k{};
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    k.tlb1 = named(new QFrame(form), QStringLiteral("tlb1"));
    k.tlb1->setFrameShape(QFrame::StyledPanel);
    k.bar = new QHBoxLayout(k.tlb1);
    k.bar->setContentsMargins(4, 2, 4, 2);
    k.bar->setSpacing(2);
    root->addWidget(k.tlb1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    k.pgc1 = named(new QTabWidget(form), QStringLiteral("pgc1"));
    k.pgc1->setFixedWidth(pgc1Width);
    // Created without a parent: addTab hands it to pgc1, as setWidget below hands pageWidget to
    // the scroll area.
    k.ts1 = named(new QWidget, QStringLiteral("ts1"));
    k.pgc1->addTab(k.ts1, QStringLiteral("查询条件"));
    auto* ts1Layout = new QVBoxLayout(k.ts1);
    ts1Layout->setContentsMargins(0, 0, 0, 0);
    k.scroll = named(new QScrollArea(k.ts1), scrollName);
    // The page follows the width of the viewport. With the horizontal bar switched off, a
    // condition panel must fit the fixed width of pgc1, or its right edge is cut off.
    k.scroll->setWidgetResizable(true);
    k.scroll->setFrameShape(QFrame::NoFrame);
    k.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    k.pageWidget = new QWidget;
    k.page = new QVBoxLayout(k.pageWidget);
    k.page->setContentsMargins(2, 2, 2, 2);
    k.page->setSpacing(4);
    k.scroll->setWidget(k.pageWidget);
    ts1Layout->addWidget(k.scroll);
    body->addWidget(k.pgc1);

    // The condition pages have a fixed width: the splitter only carries the button that hides them.
    k.spl4 = named(new TPanelSplitter(k.pgc1, pgc1Width, pgc1Width, form), QStringLiteral("spl4"));
    k.spl4->setCursor(Qt::ArrowCursor);
    k.btn12 = named(new QPushButton(QStringLiteral("<")), QStringLiteral("btn12"));
    k.spl4->SetButton(k.btn12);
    body->addWidget(k.spl4);

    k.pgc2 = named(new QTabWidget(form), QStringLiteral("pgc2"));
    // Only pgc2 has a stretch factor, so it takes all extra width while pgc1 keeps its own.
    body->addWidget(k.pgc2, 1);
    root->addLayout(body, 1);

    // The title sits in the tool bar's band, centred over the result pages (PlaceTitle).
    k.pnl4 = named(new QLabel(form), QStringLiteral("pnl4"));
    QFont font = k.pnl4->font();
    font.setBold(true);
    font.setPixelSize(16);
    k.pnl4->setFont(font);
    k.pnl4->setAlignment(Qt::AlignCenter);
    return k;
}

QToolButton* NewToolButton(QWidget* bar, const QString& name, const QString& caption, const QIcon& glyph)
{
    auto* button = named(new QToolButton(bar), name);
    button->setText(caption);
    button->setIcon(glyph);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFixedHeight(ToolButtonHeight);
    button->setMinimumWidth(64);
    return button;
}

// The label belongs to no layout, so this has to run again whenever the form is resized or the
// title or page area changes.
void PlaceTitle(QLabel* pnl4, const QWidget* pgc2, const QWidget* tlb1)
{
    pnl4->adjustSize();
    const QRect result = pgc2->geometry();
    // The width is the text plus 24 pixels, but at most that of the result pages. With a hint of
    // 200 and pages 800 wide starting at 210, the label is 224 wide and starts at 210 + 288 = 498.
    const int width = std::min(pnl4->sizeHint().width() + 24, std::max(0, result.width()));
    pnl4->setGeometry(result.left() + (result.width() - width) / 2, tlb1->y(), width, tlb1->height());
    pnl4->raise();
}

void ToggleConditionPages(QWidget* pgc1, QPushButton* btn12)
{
    // isHidden tells whether the widget itself was hidden, even while its window is not shown. The
    // next line asks again after the change, so the caption matches the new state.
    pgc1->setVisible(pgc1->isHidden());
    btn12->setText(pgc1->isHidden() ? QStringLiteral(">") : QStringLiteral("<"));
}

void SaveLayout(TCols_qv& cols, const grid::DataGrid* grid, const QString& file)
{
    // Must come before the save, or the file would get the widths and order from before the user's
    // changes.
    cols.SetColSortandWidthFromDbGrd(grid);
    try {
        cols.SaveToFile(file);
    } catch (const std::exception& e) {
        // The exception ends here, so a failed save loses the layout but does not stop the form
        // from closing.
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, LayoutWriteFailedCode);
    }
}


void DaYinBaoBiao(QWidget* owner, const QString& DanJuMuBanName, TFrmBaoBiaoDaYinBaseClass daYinClass,
                  const ds::DataSet& rows, const ds::DataSet& tiaoJian, bool hasRows,
                  const std::function<void(TFrmBaoBiaoDaYinBase&)>& prepare)
{
    if (!hasRows) {
        ShowInfoBox(NoRecords);
        return;
    }
    TMuBanXuanZeJieGuo answer = MbXzQx;
    QString MuBanMin, MuBanFile;
    {
        // The dialog lives only in this block; its answer and template are copied out before it is
        // destroyed, and the print form opens after it.
        TfrmDanJuMuBanXuanZe chooser(owner);
        chooser.MuBanLeiXin = DanJuMuBanName;
        chooser.exec();
        answer = chooser.XuanZeJieGuo;
        MuBanMin = chooser.MuBanMin;
        MuBanFile = chooser.MubanFileName;
    }
    if (answer == MbXzQx)
        return;
    if (!daYinClass) {
        WriteErrorLog(QStringLiteral("报表打印：没有打印窗口类"), AppInfo.LogFile, NoPrintFormCode);
        return;
    }
    // The owner serves as parent window, but the unique_ptr deletes the form on every way out, so
    // print forms do not pile up under the report.
    const std::unique_ptr<TFrmBaoBiaoDaYinBase> form(daYinClass(owner));
    form->MuBanLeiXin = DanJuMuBanName;
    form->MuBanMin = MuBanMin;
    form->MuBanFile = MuBanFile;
    QString error;
    // Both data sets cross over as XML text, so the print form works on its own copy and the rows
    // on screen stay as they are.
    if (!form->LoadData(ds::writeXmlPacket(rows), ds::writeXmlPacket(tiaoJian), &error)) {
        ShowErrorBox(QStringLiteral("数据转换失败！"), error, AppInfo.LogFile, PrintDataFailedCode);
        return;
    }
    if (prepare)
        prepare(*form);
    form->SetOtherCds();
    // Cancelling was ruled out above, so any answer other than MbXzYl prints without a preview.
    if (answer == MbXzYl)
        form->exec();
    else
        form->ZhiJieDaYin();
}


// The grid is not asked whether it holds rows; the caller must pass a current hasRows.
void BaoCunExcel(QWidget* owner, const grid::DataGrid* grid, bool hasRows)
{
    if (!hasRows) {
        ShowInfoBox(NoRecords);
        return;
    }
    SaveGridAsXls(owner, grid, ExportFailedCode);
}
