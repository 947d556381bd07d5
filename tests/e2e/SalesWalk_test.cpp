// A shop's day at the counter, walked through the real programs as the operator walks it: the
// stockserver program on loopback with a fresh account set, the client's entry with every form
// of the program in this test, offscreen. Everything is reached through the main window's menu
// and the launcher, found by their texts and clicked; the forms are filled by typing and
// clicking, and what the operator checks is read off the lists and reports as they show it.
// A picture of each step goes to the build folder's screenshots/e2e/.

#include "client/basedata/BaseDataForms.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/SangPinZiLiaoXinXi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/WangLaiDanWeiXinXi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/FormOpener.h"
#include "client/core/TuXinCuangKou.h"
#include "client/documents/DanJuDaYinBase.h"
#include "client/documents/DanJuGuanLiBase.h"
#include "client/documents/DanJuMuBanXuanZe.h"
#include "client/documents/DocumentForms.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "client/documents/XiaoSouDanXinXi.h"
#include "client/documents/tests/PrintTestSupport.h"
#include "client/reports/ReportForms.h"
#include "client/reports/SangPinJinCunBaoBiao.h"
#include "client/reports/YinSouYinFuTonJiBaoBiao.h"
#include "client/tests/ClientProgramFixture.h"
#include "common/MyStringGrid2.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportPreview.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace clientprogram;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

constexpr int Wait = 30000;  // ms for anything the server answers

// ---- the main window as a person uses it ----

QAction* actionWithText(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions) {
        if (action->isVisible() && action->text().remove(u'&') == text)
            return action;
    }
    return nullptr;
}

// Opens the menus of `bar` along `path` with the mouse and clicks its last entry. Returns once
// the entry has done its work (after a dialog it opened has closed).
AssertionResult chooseMenu(QMenuBar* bar, const QStringList& path)
{
    QAction* entry = actionWithText(bar->actions(), path.first());
    if (!entry || !entry->isEnabled())
        return AssertionFailure() << "no menu " << path.first().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
    for (int i = 1; i < path.size(); ++i) {
        QMenu* menu = entry->menu();
        if (!menu || !stocktest::waitUntil([menu] { return menu->isVisible(); }))
            return AssertionFailure() << path[i - 1].toStdString() << " did not open";
        entry = actionWithText(menu->actions(), path[i]);
        if (!entry || !entry->isEnabled()) {
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            return AssertionFailure() << "no enabled entry " << path[i].toStdString() << " in "
                                      << path[i - 1].toStdString();
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }
    return AssertionSuccess();
}

// Clicks the launcher's side panel of page `page`, then the button captioned `text` on it.
// Returns once the button has done its work.
AssertionResult clickLauncher(TFrmTuXinCanDan& launcher, const QString& page, const QString& text)
{
    QLabel* panel = nullptr;
    for (QLabel* p : {launcher.pnlM0, launcher.pnlM1, launcher.pnlM2, launcher.pnlM3, launcher.pnlM4}) {
        if (p->text().endsWith(page))
            panel = p;
    }
    if (!panel)
        return AssertionFailure() << "no launcher page " << page.toStdString();
    QTest::mouseClick(panel, Qt::LeftButton);
    QWidget* shown = launcher.pgc1->currentWidget();
    if (launcher.pgc1->tabText(launcher.pgc1->currentIndex()) != page)
        return AssertionFailure() << "the page " << page.toStdString() << " did not come up";
    for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisible()) {
            if (!button->isEnabled())
                return AssertionFailure() << text.toStdString() << " is disabled";
            QTest::mouseClick(button, Qt::LeftButton);
            return AssertionSuccess();
        }
    }
    return AssertionFailure() << "no button " << text.toStdString() << " on " << page.toStdString();
}

// Picks `text` in a drop-down box with the arrow keys.
AssertionResult chooseInBox(QComboBox* box, const QString& text)
{
    const int wanted = box->findText(text);
    if (wanted < 0)
        return AssertionFailure() << "no item " << text.toStdString();
    box->setFocus();
    while (box->currentIndex() != wanted) {
        const int before = box->currentIndex();
        QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        if (box->currentIndex() == before)
            return AssertionFailure() << "the box does not move towards " << text.toStdString();
    }
    return AssertionSuccess();
}

// Clicks the workspace tab whose caption is `caption`.
AssertionResult clickTab(QTabBar* tabs, const QString& caption)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == caption) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            return AssertionSuccess();
        }
    }
    return AssertionFailure() << "no tab " << caption.toStdString();
}

// ---- grids as they show ----

// The shown column titled `caption` (a sort mark after the title aside); -1 when none is.
int columnCaptioned(const grid::DataGrid& grid, const QString& caption)
{
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (grid.column(c).visible && grid.column(c).caption == caption)
            return c;
    }
    return -1;
}

QString shownText(const grid::DataGrid& grid, int row, const QString& caption)
{
    const QAbstractItemModel* model = grid.view()->model();
    return model->data(model->index(row, columnCaptioned(grid, caption))).toString();
}

// The first row whose column `caption` shows `text`; -1 when none does.
int rowShowing(const grid::DataGrid& grid, const QString& caption, const QString& text)
{
    if (columnCaptioned(grid, caption) < 0)
        return -1;
    for (int row = 0; row < grid.view()->model()->rowCount(); ++row) {
        if (shownText(grid, row, caption) == text)
            return row;
    }
    return -1;
}

// What the row shows under each caption, "|"-joined.
QString shownRow(const grid::DataGrid& grid, int row, const QStringList& captions)
{
    QStringList cells;
    for (const QString& caption : captions)
        cells << shownText(grid, row, caption);
    return cells.join(u'|');
}

// Scrolls the grid until the cell is in view; the view that shows it and its index.
std::pair<QTableView*, QModelIndex> scrollToCell(grid::DataGrid& grid, int row, const QString& caption)
{
    const int column = columnCaptioned(grid, caption);
    QTableView* view = column < grid.frozenColumnCount() ? grid.frozenView() : grid.view();
    const QModelIndex cell = view->model()->index(row, column);
    view->scrollTo(cell);
    return {view, cell};
}

void clickRow(grid::DataGrid& grid, int row, const QString& caption)
{
    const auto [view, cell] = scrollToCell(grid, row, caption);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

// The line grid of an entry form: a click on the cell unless the grid has the focus on it
// already, then the text typed; the first key opens the cell's editor, replacing what the cell
// held.
void typeIntoCell(TMyStringGrid2& grid, const QString& caption, int row, const QString& text)
{
    const int col = grid.ColOfCaption(caption);
    ASSERT_GE(col, 1) << caption.toStdString();
    QWidget* focus = QApplication::focusWidget();
    const bool gridFocused = focus == &grid || grid.isAncestorOf(focus);
    if (!gridFocused || grid.Col() != col || grid.Row() != row) {
        const QRect cell = grid.CellRect(col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.viewport()->mapFrom(&grid, cell.center()));
    }
    ASSERT_EQ(grid.Col(), col);
    ASSERT_EQ(grid.Row(), row);
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// The offscreen platform has no window manager: a window that hides leaves no window active,
// where a desktop gives the activation back to the window beneath. This stands in for it: when
// a window hides and none is left active, the window it belongs to becomes the active one.
class WindowManagerStandIn : public QObject {
public:
    WindowManagerStandIn() { qApp->installEventFilter(this); }
    ~WindowManagerStandIn() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Hide || !window || !window->isWindow() || !window->parentWidget())
            return false;
        QPointer<QWidget> beneath = window->parentWidget()->window();
        QTimer::singleShot(0, this, [beneath] {
            if (beneath && beneath->isVisible() && !QApplication::activeWindow())
                beneath->activateWindow();
        });
        return false;
    }
};

// ---- the walk ----

class SalesWalkTest : public ClientProgramFixture {
protected:
    SalesWalkTest()
    {
        RegisterBaseDataForms(forms);
        RegisterDocumentForms(forms);
        RegisterReportForms(forms);
    }

    // The next dialog of class T is played by `act`; `open` is the click that brings it up and
    // returns once it has closed. A step that failed leaves no dialog behind.
    template <class T>
    AssertionResult inDialog(const std::function<void()>& open, const std::function<void(T&)>& act)
    {
        auto played = std::make_shared<bool>(false);
        script.then<T>([act, played](T& dialog) {
            *played = true;
            act(dialog);
            if (::testing::Test::HasFatalFailure() && dialog.isVisible())
                dialog.reject();
        });
        open();
        if (!*played)
            return AssertionFailure() << T::staticMetaObject.className() << " did not come up";
        return AssertionSuccess();
    }

    // The form the last menu entry put in front of the workspace, once it is of class T.
    template <class T>
    T* frontForm()
    {
        T* form = nullptr;
        stocktest::waitUntil([&] {
            form = qobject_cast<T*>(FrmZuCuangKou->ActiveMdiChild());
            return form != nullptr;
        });
        return form;
    }

    static void picture(QWidget& widget, const char* step)
    {
        saveScreenshot(widget, QStringLiteral("e2e/%1.png").arg(QLatin1String(step)));
    }

    bool boxShown(const QString& text) const { return boxTexts().contains(text); }

    // The record lists as pickers: the row showing `text` under `caption` clicked, then "选择".
    static std::function<void(TFrmJiBenZiLiaoGuanLiBase&)> pick(const QString& caption, const QString& text)
    {
        return [caption, text](TFrmJiBenZiLiaoGuanLiBase& list) {
            ASSERT_TRUE(stocktest::waitUntil([&] { return rowShowing(*list.DbGrdEh1, caption, text) >= 0; }, Wait))
                << text.toStdString();
            clickRow(*list.DbGrdEh1, rowShowing(*list.DbGrdEh1, caption, text), caption);
            person::click(list.btn10);
        };
    }

    void walk()
    {
        for (auto step : {&SalesWalkTest::addGoods, &SalesWalkTest::addPartner, &SalesWalkTest::sell,
                          &SalesWalkTest::seeStockGoDown, &SalesWalkTest::seeReceivableRise,
                          &SalesWalkTest::previewTheDocument}) {
            (this->*step)();
            if (HasFatalFailure())
                return;
        }
    }

    // 资料管理 > 商品资料管理, "添加", the entry form filled and saved: the list shows the new
    // goods item with no stock.
    void addGoods()
    {
        ASSERT_TRUE(chooseMenu(FrmZuCuangKou->mm1, {QStringLiteral("资料管理"), QStringLiteral("商品资料管理")}));
        goodsList = frontForm<TFrmSangPinZiLiaoGuanLi>();
        ASSERT_NE(goodsList, nullptr);
        ASSERT_TRUE(stocktest::waitUntil([&] { return goodsList->ClientDataSetZb.fieldCount() > 0; }, Wait));
        ASSERT_TRUE(inDialog<TFrmSangPinZiLiaoXinXi>([&] { person::click(goodsList->btn5); },
                                                     [](TFrmSangPinZiLiaoXinXi& f) {
            person::typeInto(f.EdtJianMa, QStringLiteral("lsd"));
            person::typeInto(f.edtSpmc, QStringLiteral("螺丝刀"));
            person::typeInto(f.edtXhgg, QStringLiteral("PH2"));
            person::typeInto(f.EdtDanWei, QStringLiteral("把"));
            person::typeInto(f.EdtJinJia, QStringLiteral("8.5"));
            person::typeInto(f.EdtSouJia, QStringLiteral("15"));
            if (f.chkAfterSaveAdd->isChecked())
                QTest::mouseClick(f.chkAfterSaveAdd, Qt::LeftButton);
            picture(f, "01_goods_entry");
            person::click(f.btn1);
        }));
        EXPECT_TRUE(boxShown(QStringLiteral("保存成功！"))) << boxTexts().join('|').toStdString();
        // The list learns of the new record from the change notice.
        ASSERT_TRUE(stocktest::waitUntil(
            [&] { return rowShowing(*goodsList->DbGrdEh1, QStringLiteral("商品名称"), QStringLiteral("螺丝刀")) >= 0; },
            Wait));
        const int row = rowShowing(*goodsList->DbGrdEh1, QStringLiteral("商品名称"), QStringLiteral("螺丝刀"));
        EXPECT_EQ(shownRow(*goodsList->DbGrdEh1, row, {"型号规格", "单位", "售价", "库存"}),
                  QStringLiteral("PH2|把|15.00|0.00"));
        picture(*FrmZuCuangKou, "02_goods_list");
    }

    // 资料管理 > 往来单位管理 open; the launcher's "往来单位信息" adds the customer, whom the list
    // then shows with nothing receivable.
    void addPartner()
    {
        ASSERT_TRUE(chooseMenu(FrmZuCuangKou->mm1, {QStringLiteral("资料管理"), QStringLiteral("往来单位管理")}));
        partnerList = frontForm<TFrmWangLaiDanWeiGuanLi>();
        ASSERT_NE(partnerList, nullptr);
        ASSERT_TRUE(stocktest::waitUntil([&] { return partnerList->ClientDataSetZb.fieldCount() > 0; }, Wait));
        ASSERT_TRUE(clickTab(FrmZuCuangKou->RPgc1, QStringLiteral("图形菜单")));
        ASSERT_TRUE(inDialog<TFrmWangLaiDanWeiXinXi>(
            [&] {
                EXPECT_TRUE(clickLauncher(*FrmZuCuangKou->Launcher(), QStringLiteral("资料管理"),
                                          QStringLiteral("往来单位信息")));
            },
            [](TFrmWangLaiDanWeiXinXi& f) {
                person::typeInto(f.edtDwmc, QStringLiteral("东方商行"));
                person::typeInto(f.edtLxr, QStringLiteral("老王"));
                person::typeInto(f.edtLxdh, QStringLiteral("555-0101"));
                person::typeInto(f.EdtJianMa, QStringLiteral("dfsh"));
                if (f.chkAfterSaveAdd->isChecked())
                    QTest::mouseClick(f.chkAfterSaveAdd, Qt::LeftButton);
                picture(f, "03_partner_entry");
                person::click(f.btn1);
            }));
        ASSERT_TRUE(stocktest::waitUntil(
            [&] { return rowShowing(*partnerList->DbGrdEh1, QStringLiteral("单位名称"), QStringLiteral("东方商行")) >= 0; },
            Wait));
        const int row = rowShowing(*partnerList->DbGrdEh1, QStringLiteral("单位名称"), QStringLiteral("东方商行"));
        EXPECT_EQ(shownText(*partnerList->DbGrdEh1, row, QStringLiteral("应收余额")), QStringLiteral("0.00"));
    }

    // The launcher's "销售出库单": the handler from the employee picker, the customer from the
    // hint under the partner box, the goods from the hint under the line, quantity and price
    // typed; "保存/审核".
    void sell()
    {
        ASSERT_TRUE(clickTab(FrmZuCuangKou->RPgc1, QStringLiteral("图形菜单")));
        ASSERT_TRUE(inDialog<TFrmXiaoSouDanXinXi>(
            [&] {
                EXPECT_TRUE(clickLauncher(*FrmZuCuangKou->Launcher(), QStringLiteral("购销管理"),
                                          QStringLiteral("销售出库单")));
            },
            [this](TFrmXiaoSouDanXinXi& f) { fillAndApprove(f); }));
        EXPECT_FALSE(djbh.isEmpty());
        const QStringList texts = boxTexts();
        EXPECT_TRUE(texts.contains(QStringLiteral("保存成功！"))) << texts.join('|').toStdString();
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(QStringLiteral("失败"))) << text.toStdString();
    }

    void fillAndApprove(TFrmXiaoSouDanXinXi& f)
    {
        ASSERT_TRUE(stocktest::waitUntil([&] { return !f.EdtDjbh->text().isEmpty() && f.isEnabled(); }, Wait));
        djbh = f.EdtDjbh->text();

        script.then<TFrmYuanGonZiLiaoGuanLi>(pick(QStringLiteral("员工姓名"), QStringLiteral("默认员工")));
        QTest::mouseClick(f.btn5, Qt::LeftButton);
        EXPECT_EQ(f.EdtJinSouRen->text(), QStringLiteral("默认员工"));
        ASSERT_TRUE(stocktest::waitUntil([&] { return f.isActiveWindow(); }));  // back from the picker

        person::typeInto(f.EdtWangLaiDanWei, QStringLiteral("东方"));
        ASSERT_TRUE(stocktest::waitUntil([&] { return f.WldwSsTs->isVisible() && !f.WldwSsTs->Cds1.isEmpty(); }, Wait));
        QTest::keyClick(f.EdtWangLaiDanWei, Qt::Key_Return);
        EXPECT_EQ(f.EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));

        TMyStringGrid2& lines = *f.StrGrd1;
        typeIntoCell(lines, QStringLiteral("商品名称"), 1, QStringLiteral("lsd"));
        ASSERT_TRUE(stocktest::waitUntil([&] { return f.SpSsTs->isVisible() && !f.SpSsTs->Cds1.isEmpty(); }, Wait));
        picture(f, "04_sales_goods_hint");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(lines.GetCellValue(QStringLiteral("商品名称"), 1), QStringLiteral("螺丝刀"));
        typeIntoCell(lines, QStringLiteral("数量"), 1, QStringLiteral("3"));
        typeIntoCell(lines, QStringLiteral("单价"), 1, QStringLiteral("12.34"));
        typeIntoCell(lines, QStringLiteral("备注"), 1, QString());  // leaves the price cell
        EXPECT_EQ(lines.GetCellValue(QStringLiteral("数量"), 1), QStringLiteral("3.00"));
        EXPECT_EQ(lines.GetCellValue(QStringLiteral("单价"), 1), QStringLiteral("12.34"));
        EXPECT_EQ(lines.GetCellValue(QStringLiteral("金额"), 1), QStringLiteral("37.02"));
        EXPECT_EQ(f.EdtDanJuJinE->text(), QStringLiteral("37.02"));
        if (f.chkAfterSaveAdd->isChecked())
            QTest::mouseClick(f.chkAfterSaveAdd, Qt::LeftButton);
        picture(f, "05_sales_document");
        person::click(f.btn3);  // 保存/审核
    }

    // The goods list refreshed shows 3 less in stock; the stock balance report shows the 3 going
    // out within the period.
    void seeStockGoDown()
    {
        ASSERT_TRUE(clickTab(FrmZuCuangKou->RPgc1, goodsList->windowTitle()));
        person::click(goodsList->btn27);  // 刷新
        const auto stock = [&] {
            const int row = rowShowing(*goodsList->DbGrdEh1, QStringLiteral("商品名称"), QStringLiteral("螺丝刀"));
            return row < 0 ? QString() : shownText(*goodsList->DbGrdEh1, row, QStringLiteral("库存"));
        };
        EXPECT_TRUE(stocktest::waitUntil([&] { return stock() == QStringLiteral("-3.00"); }, Wait)) << stock().toStdString();
        scrollToCell(*goodsList->DbGrdEh1, 0, QStringLiteral("库存"));
        picture(*FrmZuCuangKou, "06_goods_list_after_sale");

        ASSERT_TRUE(chooseMenu(FrmZuCuangKou->mm1, {QStringLiteral("对账统计"), QStringLiteral("商品库存结存报表")}));
        auto* report = frontForm<TFrmSangPinJinCunBaoBiao>();
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(chooseInBox(report->pnl1->Cbb3, QStringLiteral("本月")));
        person::click(report->btn5);  // 生成报表
        ASSERT_TRUE(stocktest::waitUntil([&] { return report->HasRows(); }, Wait));
        const int row = rowShowing(*report->DbGrdEh1, QStringLiteral("商品名称"), QStringLiteral("螺丝刀"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(shownRow(*report->DbGrdEh1, row, {"期初数", "入库数", "出库数", "结存数"}),
                  QStringLiteral("0.00|0.00|3.00|-3.00"));
        picture(*FrmZuCuangKou, "07_stock_balance_report");
    }

    // The partner list refreshed shows the document's amount receivable; so does the balances
    // report, which sums the approved documents.
    void seeReceivableRise()
    {
        ASSERT_TRUE(clickTab(FrmZuCuangKou->RPgc1, partnerList->windowTitle()));
        person::click(partnerList->btn27);  // 刷新
        const auto receivable = [&] {
            const int row = rowShowing(*partnerList->DbGrdEh1, QStringLiteral("单位名称"), QStringLiteral("东方商行"));
            return row < 0 ? QString() : shownText(*partnerList->DbGrdEh1, row, QStringLiteral("应收余额"));
        };
        EXPECT_TRUE(stocktest::waitUntil([&] { return receivable() == QStringLiteral("37.02"); }, Wait))
            << receivable().toStdString();
        scrollToCell(*partnerList->DbGrdEh1, 0, QStringLiteral("应收余额"));
        picture(*FrmZuCuangKou, "08_partner_list_after_sale");

        ASSERT_TRUE(chooseMenu(FrmZuCuangKou->mm1, {QStringLiteral("对账统计"), QStringLiteral("应收应付余额报表")}));
        auto* report = frontForm<TFrmYinSouYinFuTonJiBaoBiao>();
        ASSERT_NE(report, nullptr);
        person::click(report->btn5);  // 生成报表
        ASSERT_TRUE(stocktest::waitUntil([&] { return report->HasRows(); }, Wait));
        const int row = rowShowing(*report->DbGrdEh1, QStringLiteral("往来单位"), QStringLiteral("东方商行"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(shownRow(*report->DbGrdEh1, row, {"应收余额", "应付余额"}), QStringLiteral("37.02|0.00"));
        picture(*FrmZuCuangKou, "09_balances_report");
    }

    // 购销管理 > 销售出库单据管理 shows the document approved; "打印" with the kind's template
    // previews it.
    void previewTheDocument()
    {
        ASSERT_TRUE(chooseMenu(FrmZuCuangKou->mm1, {QStringLiteral("购销管理"), QStringLiteral("销售出库单据管理")}));
        auto* list = frontForm<TFrmDanJuGuanLiBase>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(stocktest::waitUntil(
            [&] { return rowShowing(*list->DbGrdEhZb, QStringLiteral("单据编号"), djbh) >= 0; }, Wait));
        const int row = rowShowing(*list->DbGrdEhZb, QStringLiteral("单据编号"), djbh);
        EXPECT_EQ(shownRow(*list->DbGrdEhZb, row, {"往来单位", "经手人"}), QStringLiteral("东方商行|默认员工"));
        clickRow(*list->DbGrdEhZb, row, QStringLiteral("单据编号"));
        picture(*FrmZuCuangKou, "10_sales_list");

        int previewedPages = -1;
        ASSERT_TRUE(inDialog<TfrmDanJuMuBanXuanZe>([&] { person::click(list->btn9); },  // 打印
                                                   [&](TfrmDanJuMuBanXuanZe& chooser) {
            ASSERT_TRUE(stocktest::waitUntil([&] { return !chooser.tmr1.isActive() && chooser.pnl1->isHidden(); }, Wait));
            picture(chooser, "11_template_chooser");
            if (chooser.Cds1.isEmpty()) {
                noTemplate = true;
                person::click(chooser.btn2);  // 取消
                return;
            }
            script.then<TFrmDanJuDaYinBase>([&](TFrmDanJuDaYinBase& preview) {
                stocktest::waitUntil([&] { return preview.frxprvw1->pageCount() > 0; }, Wait);
                previewedPages = preview.frxprvw1->pageCount();
                picture(preview, "12_print_preview");
                preview.close();
            });
            person::click(chooser.btn3);  // 预览
            if (chooser.isVisible()) {
                ADD_FAILURE() << "the preview was refused: " << boxTexts().join('|').toStdString();
                person::click(chooser.btn2);
            }
        }));
        if (!noTemplate) {
            EXPECT_EQ(previewedPages, 1);
        }
    }

    TFormRegistry forms;
    ScopedFormRegistry useForms{forms};
    WindowManagerStandIn windowManager;
    // The shop's printer; what it prints goes into a PDF file beside the pictures.
    printtest::ScopedPrinters printers{std::make_unique<printtest::PdfPrinters>(
        QStringList{QStringLiteral("柜台打印机")}, QStringLiteral("柜台打印机"),
        QStringLiteral(STOCK_BINARY_DIR "/screenshots/e2e/printed.pdf"))};
    TFrmSangPinZiLiaoGuanLi* goodsList = nullptr;
    TFrmWangLaiDanWeiGuanLi* partnerList = nullptr;
    QString djbh;             // number of the sales document
    bool noTemplate = false;  // the account set had no template for it
};

TEST_F(SalesWalkTest, ANewGoodsItemSoldToANewCustomerLowersTheStockAndRaisesTheReceivable)
{
    server.start();
    scriptStartAndLogin();
    bool ready = false;
    whenStarted([&](bool started) {
        ready = started;
        if (started)
            walk();
        picture(*FrmZuCuangKou, "13_before_closing");
        closeMainWindow();
    });

    EXPECT_EQ(runClient(240000), 0);

    EXPECT_TRUE(ready);
    expectScriptDone();
    EXPECT_EQ(boxTexts().last(), CloseQuestion);
    if (noTemplate) {
        GTEST_SKIP() << "the print preview: the new account set has no print template for 销售出库单";
    }
}

}  // namespace
