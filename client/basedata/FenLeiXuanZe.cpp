/*
 * Shows a category table as a tree and hands the chosen node, with the keys below it, back to the
 * opener. The first show event leads through FormShow and a short timer to FirstLoad, which has
 * Tv1Fill query the table and build the nodes. From then on the tree's current item is the state
 * the buttons share: choosing reads it, and the two add buttons use it as the place for a new
 * node, which then becomes current. FlTb, SelectedFenLei and FlTjQx are read during that first
 * show, so they have to be set before it.
 */
#include "client/basedata/FenLeiXuanZe.h"

#include "client/basedata/CategoryAdd.h"
#include "client/basedata/DialogButton.h"
#include "client/basedata/TitlePanel.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "client/core/CmdReceivers.h"
#include "client/core/Dm1.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/PermissionNames.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr qint64 TreeUnreadableCode = 201010061512;

} // namespace

TfrmFenLeiXuanZe::TfrmFenLeiXuanZe(QWidget* owner) : QDialog(owner), m_handle(NewWindowHandle())
{
    setObjectName(QStringLiteral("frmFenLeiXuanZe"));
    setWindowTitle(QStringLiteral("分类选择"));

    auto* pnl1 = new TTitlePanel(windowTitle(), this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->Row()->setContentsMargins(12, 8, 12, 8);
    lbl1 = pnl1->Caption();
    lbl1->setObjectName(QStringLiteral("lbl1"));

    tv1 = new QTreeWidget(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setColumnCount(1);
    tv1->setSelectionMode(QAbstractItemView::SingleSelection);
    tv1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The progress text lies over the tree, in the same grid cell.
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    Panel1->setStyleSheet(QStringLiteral("color: red; font-weight: bold; background: white;"));
    Panel1->hide();
    auto* treeCell = new QGridLayout;
    treeCell->addWidget(tv1, 0, 0);
    treeCell->addWidget(Panel1, 0, 0, Qt::AlignCenter);

    btn1 = NewDialogButton(this, "btn1", QStringLiteral("选择当前分类"));
    btn2 = NewDialogButton(this, "btn2", QStringLiteral("取消并关闭"));
    btn3 = NewDialogButton(this, "btn3", QStringLiteral("新增同级分类"));
    btn4 = NewDialogButton(this, "btn4", QStringLiteral("新增下级分类"));
    auto* buttons = new QGridLayout;
    buttons->addWidget(btn3, 0, 0);
    buttons->addWidget(btn4, 0, 1);
    buttons->addWidget(btn1, 1, 0);
    buttons->addWidget(btn2, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(pnl1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addLayout(treeCell, 1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    setFixedSize(402, 470);

    connect(btn1, &QPushButton::clicked, this, &TfrmFenLeiXuanZe::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmFenLeiXuanZe::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TfrmFenLeiXuanZe::btn3Click);
    connect(btn4, &QPushButton::clicked, this, &TfrmFenLeiXuanZe::btn4Click);
}

// This is the current item however the dialog ended, so HadSelected has to be tested first. The
// tree owns the node, which is gone once the dialog is destroyed.
QTreeWidgetItem* TfrmFenLeiXuanZe::SelectedNode() const
{
    return tv1->currentItem();
}

void TfrmFenLeiXuanZe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Running FormShow again would rebuild the tree and lose the user's selection.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmFenLeiXuanZe::FormShow()
{
    // Centred on the screen, not on the owner.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    btn3->setVisible(FlTjQx != 0);
    btn4->setVisible(FlTjQx != 0);
    lbl1->setText(windowTitle());
    // The tree is read once the window shows, so that its progress text can be seen.
    QTimer::singleShot(1, this, &TfrmFenLeiXuanZe::FirstLoad);
}

void TfrmFenLeiXuanZe::FirstLoad()
{
    if (!Tv1Fill()) {
        // Without a tree there is nothing to choose.
        reject();
        return;
    }
    // Tv1Fill sets a current item when it meets SelectedFenLei. Without a preselection, or when
    // that key is not in the table, the top node is taken so that the buttons have a node to work
    // on.
    if (!tv1->currentItem())
        tv1->setCurrentItem(tv1->topLevelItem(0));
}

bool TfrmFenLeiXuanZe::Tv1Fill()
{
    Panel1->show();
    tv1->clear();
    bool filled = false;
    Variant data;
    if (Dm1 && Dm1->dmGetSj2(Variant::arrayOf({QStringLiteral("select * from ") + FlTb + QStringLiteral(" order by cc asc")}),
                             data, NoPermissionNeeded)) {
        ds::DataSet rows;
        QString error;
        // A reply that is no array, or an empty one, also leaves filled false; the error box then
        // appears without a detail text.
        if (data.isArray() && data.size() >= 1 && ds::loadXmlPacket(rows, data.at(0).toString(), &error)) {
            try {
                AddFenLeiNodes(AddFenLeiTopNode(tv1), rows, [this](QTreeWidgetItem* node, int done) {
                    // The callback runs while the nodes are being added and compares their keys
                    // with SelectedFenLei, so the preselection needs no second pass over the tree.
                    if (!SelectedFenLei.isEmpty() && FenLeiKey(node) == SelectedFenLei) {
                        node->parent()->setExpanded(true);
                        tv1->setCurrentItem(node);
                    }
                    Panel1->setText(QStringLiteral("正在取得分类树，已到到（") + QString::number(done)
                                    + QStringLiteral("）个分类。"));
                    // Building the tree blocks the event loop, so the progress text would not be
                    // painted without this call. User input is held back meanwhile, which keeps
                    // clicks from reaching a half-built tree.
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                });
                filled = true;
            } catch (const std::exception& e) {
                // Nodes added before the exception stay in the tree, but filled is still false,
                // and FirstLoad closes the dialog on that.
                error = QString::fromUtf8(e.what());
            }
        }
        if (!filled)
            ShowErrorBox(QStringLiteral("取得分类树失败！"), error, AppInfo.LogFile, TreeUnreadableCode);
    }
    Panel1->hide();
    if (QTreeWidgetItem* top = tv1->topLevelItem(0))
        top->setExpanded(true);
    return filled;
}

void TfrmFenLeiXuanZe::btn1Click()
{
    QTreeWidgetItem* node = tv1->currentItem();
    if (!node) {
        ShowInfoBox(QStringLiteral("请选择一个类别"));
        return;
    }
    QStringList keys;
    // The keys are quoted one by one and joined with commas, which is the form an SQL "in" list
    // takes. For a node without children the list is its own key.
    for (QTreeWidgetItem* each : CollectSubtree(node))
        keys << QuotedStr(FenLeiKey(each));
    ChildFenLeiJi = keys.join(QLatin1Char(','));
    // Both results are set before accept, because the opener reads them as soon as exec returns.
    HadSelected = true;
    accept();
}

void TfrmFenLeiXuanZe::btn2Click()
{
    // Escape and the window's close button reach reject without passing here; HadSelected then
    // still has its initial false.
    HadSelected = false;
    reject();
}

void TfrmFenLeiXuanZe::btn3Click()
{
    QTreeWidgetItem* selected = tv1->currentItem();
    // The lines below use selected without a test, so they rely on AddFenLei giving nothing when
    // no node is selected or when the selected one cannot have a sibling.
    const std::optional<TNewFenLei> added = AddFenLei(TFenLeiLevel::Same, selected, FlTb, FlTjQx, m_handle);
    if (!added)
        return;
    auto* node = new QTreeWidgetItem(selected->parent(), {added->Lbmc});
    // Openers read the key of the chosen node from this ID, so a node added here has to carry it
    // just as the loaded ones do.
    SetTvData(node, {.ID = added->Lbbh});
    // Making the new category current lets the user choose it at once with 选择当前分类.
    tv1->setCurrentItem(node);
}

void TfrmFenLeiXuanZe::btn4Click()
{
    QTreeWidgetItem* selected = tv1->currentItem();
    const std::optional<TNewFenLei> added = AddFenLei(TFenLeiLevel::Sub, selected, FlTb, FlTjQx, m_handle);
    if (!added)
        return;
    auto* node = new QTreeWidgetItem(selected, {added->Lbmc});
    SetTvData(node, {.ID = added->Lbbh});
    // A node does not expand by itself when it gets a child, so the parent is opened to show the
    // new category.
    selected->setExpanded(true);
    tv1->setCurrentItem(node);
}
