/*
 * Lets the user pick between two sort modes and edit an ordered list of sort columns, then writes
 * the result into the column set behind Lbzd. FormShow copies the set into the widgets, so Lbzd
 * has to be assigned before the dialog is shown. The add, remove and move handlers change widgets
 * alone. The save handler turns the rows back into field names and directions, checks them all and
 * only then touches the set. Captions link the two sides: rows carry the caption, and saving looks
 * the column up by it.
 */
#include "client/basedata/PaiXuSeZhi.h"

#include "client/basedata/DialogButton.h"
#include "client/core/ClientGlobals.h"
#include "client/core/ZuCuangKou.h"
#include "common/DlgBox.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These texts are both what the direction box shows and what the code compares. btn1Click tests a
// row's text against Sheng to choose "asc", so the box items and that test have to keep using the
// same constants.
const QString Sheng = QStringLiteral("升");
const QString Jiang = QStringLiteral("降");

// A framed choice: the radio button with its explanation under it.
QFrame* choiceFrame(QWidget* parent, QRadioButton* button, const QString& explanation)
{
    // Adding the button to the frame's layout makes the frame its parent, although the constructor
    // created it on the dialog.
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* text = new QLabel(explanation, frame);
    text->setWordWrap(true);
    text->setContentsMargins(20, 0, 0, 0);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(button);
    layout->addWidget(text);
    return frame;
}

} // namespace

TFrmPaiXuSeZhi::TFrmPaiXuSeZhi(QWidget* owner) : TFrmBase(owner)
{
    setWindowTitle(QStringLiteral("排序设置"));
    // The base form keeps the dialog's size under this section; without one every close
    // would fail to write it.
    sName = QStringLiteral("PaiXuSeZhi");
    SetBorderStyle(TBorderStyle::Dialog);
    setFixedSize(553, SingleHeight);

    RBtn1 = new QRadioButton(QStringLiteral("单列排序"), this);
    RBtn1->setObjectName(QStringLiteral("RBtn1"));
    RBtn2 = new QRadioButton(QStringLiteral("多列排序"), this);
    RBtn2->setObjectName(QStringLiteral("RBtn2"));
    // The two sit in frames of their own; the handlers keep them opposite.
    RBtn1->setAutoExclusive(false);
    // With exclusivity off, a click on the button that is already checked unchecks it, and its
    // handler then checks the other one. Clicking a checked RBtn1 therefore switches to RBtn2.
    RBtn2->setAutoExclusive(false);
    QFrame* single = choiceFrame(
        this, RBtn1, QStringLiteral("选择此排序方式时，只需要在列标题上点击，就会根据所点击的列进行排序。"));
    QFrame* multi = choiceFrame(
        this, RBtn2, QStringLiteral("此排序方式会根据排序列的先后顺序各自排序，点击标题栏仅对参与排序的列有效。"));

    pnl5 = new QFrame(this);
    pnl5->setObjectName(QStringLiteral("pnl5"));
    lst1 = new QListWidget(pnl5);
    lst1->setObjectName(QStringLiteral("lst1"));
    // Column 0 holds a plain item with the caption, column 1 a combo box set as cell widget. The
    // row accessors below depend on that split.
    ValLstEdt1 = new QTableWidget(0, 2, pnl5);
    ValLstEdt1->setObjectName(QStringLiteral("ValLstEdt1"));
    ValLstEdt1->setHorizontalHeaderLabels({QStringLiteral("列名"), QStringLiteral("排序方式")});
    ValLstEdt1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ValLstEdt1->setColumnWidth(1, 90);
    ValLstEdt1->verticalHeader()->hide();
    ValLstEdt1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ValLstEdt1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Captions must not be typed over, because saving finds the column by this text.
    ValLstEdt1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    btn3 = NewDialogButton(pnl5, "btn3", QStringLiteral(">>"));
    btn4 = NewDialogButton(pnl5, "btn4", QStringLiteral("<<"));
    btn5 = NewDialogButton(pnl5, "btn5", QString());
    btn5->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btn5->setToolTip(QStringLiteral("上移"));
    btn6 = NewDialogButton(pnl5, "btn6", QString());
    btn6->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btn6->setToolTip(QStringLiteral("下移"));
    btn1 = NewDialogButton(this, "btn1", QStringLiteral("保存"));
    btn2 = NewDialogButton(this, "btn2", QStringLiteral("取消"));

    auto* addRemove = new QVBoxLayout;
    addRemove->addStretch();
    addRemove->addWidget(btn3);
    addRemove->addWidget(btn4);
    addRemove->addStretch();
    auto* upDown = new QVBoxLayout;
    upDown->addStretch();
    upDown->addWidget(btn5);
    upDown->addWidget(btn6);
    upDown->addStretch();
    auto* panel = new QHBoxLayout(pnl5);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(lst1, 1);
    panel->addLayout(addRemove);
    panel->addWidget(ValLstEdt1, 1);
    panel->addLayout(upDown);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);

    auto* main = new QVBoxLayout(this);
    main->addWidget(single);
    main->addWidget(multi);
    main->addWidget(pnl5, 1);
    main->addLayout(buttons);

    // The handlers listen to clicked and not toggled: each one calls setChecked on the other
    // button, which under toggled would run the other handler as well.
    connect(RBtn1, &QRadioButton::clicked, this, &TFrmPaiXuSeZhi::RBtn1Click);
    connect(RBtn2, &QRadioButton::clicked, this, &TFrmPaiXuSeZhi::RBtn2Click);
    connect(btn1, &QPushButton::clicked, this, &TFrmPaiXuSeZhi::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmPaiXuSeZhi::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TFrmPaiXuSeZhi::btn3Click);
    connect(btn4, &QPushButton::clicked, this, &TFrmPaiXuSeZhi::btn4Click);
    connect(btn5, &QPushButton::clicked, this, &TFrmPaiXuSeZhi::btn5Click);
    connect(btn6, &QPushButton::clicked, this, &TFrmPaiXuSeZhi::btn6Click);
}

void TFrmPaiXuSeZhi::FormShow()
{
    TFrmBase::FormShow();
    fIniFile = ZtInfo.IniFile;
    if (!Lbzd)
        return;
    // Setting the buttons in code emits no click, so their handlers stay out of it.
    switch (Lbzd->SortType) {
    case SingleFieldSort: RBtn1->setChecked(true); break;
    case MuiltFieldSort: RBtn2->setChecked(true); break;
    default:
        ShowInfoBox(QStringLiteral("传入类型错误！"));
        // The queued call lets FormShow finish first; the dialog closes when the event loop next
        // runs. Until then neither mode is checked.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        break;
    }
    FillLst1();
    FillValLst1();
    if (lst1->count() > 0)
        lst1->setCurrentRow(0);
    if (SortRowCount() > 0)
        ValLstEdt1->setCurrentCell(0, 0);
    // This comes after the mode buttons are set, since the panel's visibility and the dialog's
    // height follow from RBtn2.
    SetState();
}

void TFrmPaiXuSeZhi::FillLst1()
{
    lst1->clear();
    for (const TColInfo_qv& col : Lbzd->ColInfos) {
        if (col.XSFS != lxsBiYin)
            lst1->addItem(col.CxXsm);
    }
}

void TFrmPaiXuSeZhi::FillValLst1()
{
    // Dropping the old rows first lets the list be filled again without doubling them.
    ValLstEdt1->setRowCount(0);
    for (qsizetype i = 0; i < Lbzd->SortFields.size(); ++i) {
        const int col = Lbzd->IndexOfDbZdm(Lbzd->SortFields[i]);
        // A field the set no longer has shows by its name; saving then names its row.
        const QString caption = col >= 0 ? Lbzd->ColInfos[size_t(col)].CxXsm : Lbzd->SortFields[i];
        // Only "asc", in any letter case, counts as ascending. "ASC" shows 升, while "desc" or an
        // empty text shows 降.
        const bool asc = Lbzd->SortValues.value(i).toLower() == QLatin1String("asc");
        appendSortRow(caption, asc ? Sheng : Jiang);
    }
}

void TFrmPaiXuSeZhi::SetState()
{
    const bool multi = RBtn2->isChecked();
    pnl5->setEnabled(multi);
    pnl5->setVisible(multi);  // the short dialog has no room for it
    const int h = multi ? MultiHeight : SingleHeight;
    setFixedSize(width(), h);
    // Keeps the dialog vertically centred on the main window as its height changes, leaving x
    // alone. With the main window at y 100 and 800 high, the tall form goes to 100 + (800 - 540) /
    // 2 = 230 and the short one to 100 + 525 / 2 = 362.
    if (FrmZuCuangKou)
        move(x(), FrmZuCuangKou->y() + (FrmZuCuangKou->height() - h) / 2);
}

void TFrmPaiXuSeZhi::RBtn1Click()
{
    RBtn2->setChecked(!RBtn1->isChecked());
    SetState();
}

void TFrmPaiXuSeZhi::RBtn2Click()
{
    RBtn1->setChecked(!RBtn2->isChecked());
    SetState();
}

int TFrmPaiXuSeZhi::SortRowCount() const
{
    return ValLstEdt1->rowCount();
}

QString TFrmPaiXuSeZhi::SortRowCaption(int row) const
{
    const QTableWidgetItem* item = ValLstEdt1->item(row, 0);
    return item ? item->text() : QString();
}

QString TFrmPaiXuSeZhi::SortRowValue(int row) const
{
    // The direction lives in the cell's combo box, not in a table item, so item(row, 1) would not
    // give it. A row without a box yields an empty text.
    const auto* pick = qobject_cast<QComboBox*>(ValLstEdt1->cellWidget(row, 1));
    return pick ? pick->currentText() : QString();
}

void TFrmPaiXuSeZhi::setSortRowValue(int row, const QString& value)
{
    if (auto* pick = qobject_cast<QComboBox*>(ValLstEdt1->cellWidget(row, 1)))
        pick->setCurrentText(value);
}

void TFrmPaiXuSeZhi::appendSortRow(const QString& caption, const QString& value)
{
    const int row = ValLstEdt1->rowCount();
    ValLstEdt1->insertRow(row);
    ValLstEdt1->setItem(row, 0, new QTableWidgetItem(caption));
    // The table takes ownership of the item and the box, so removing the row also disposes of
    // them.
    auto* pick = new QComboBox(ValLstEdt1);
    pick->addItems({Sheng, Jiang});
    pick->setCurrentText(value);
    ValLstEdt1->setCellWidget(row, 1, pick);
}

void TFrmPaiXuSeZhi::btn3Click()
{
    const QListWidgetItem* chosen = lst1->currentItem();
    if (!chosen)
        return;
    // A column may take part once; captions are compared, as they identify the rows.
    for (int r = 0; r < SortRowCount(); ++r) {
        if (SortRowCaption(r) == chosen->text()) {
            ShowInfoBox(QStringLiteral("此列已在排序列中，不可重复添加！"));
            return;
        }
    }
    appendSortRow(chosen->text(), Jiang);
    // Making the new row current lets the move and remove buttons act on it at once.
    ValLstEdt1->setCurrentCell(SortRowCount() - 1, 0);
}

void TFrmPaiXuSeZhi::btn4Click()
{
    // The current row is -1 when no row is current, and then nothing is removed.
    const int row = ValLstEdt1->currentRow();
    if (SortRowCount() > 0 && row >= 0)
        ValLstEdt1->removeRow(row);
}

// Exchanges the contents and leaves the boxes in their cells. Row a's caption and direction are
// saved first because they are overwritten before row b receives them. The current row follows to
// b, so pressing the same button again carries the same column further.
void TFrmPaiXuSeZhi::swapSortRows(int a, int b)
{
    const QString caption = SortRowCaption(a);
    const QString value = SortRowValue(a);
    ValLstEdt1->item(a, 0)->setText(SortRowCaption(b));
    setSortRowValue(a, SortRowValue(b));
    ValLstEdt1->item(b, 0)->setText(caption);
    setSortRowValue(b, value);
    ValLstEdt1->setCurrentCell(b, 0);
}

void TFrmPaiXuSeZhi::btn5Click()
{
    const int row = ValLstEdt1->currentRow();
    // The top row has nowhere to go, and -1 for no current row fails the test too.
    if (row > 0)
        swapSortRows(row, row - 1);
}

void TFrmPaiXuSeZhi::btn6Click()
{
    const int row = ValLstEdt1->currentRow();
    // With three rows, row 1 may move down (1 < 2) but row 2 may not.
    if (row >= 0 && row < SortRowCount() - 1)
        swapSortRows(row, row + 1);
}

void TFrmPaiXuSeZhi::btn1Click()
{
    if (!Lbzd)
        return;
    // The rows are gathered in local arrays so that a refused save leaves the caller's set as it
    // was and the dialog open. They are checked and stored in single-column mode too, which keeps
    // the multi-column list for a later switch.
    TStrArr_qv fields;
    TStrArr_qv values;
    for (int r = 0; r < SortRowCount(); ++r) {
        const int col = Lbzd->IndexOfCxXsm(SortRowCaption(r));
        if (col < 0) {
            // Rows count from 0 in the table and from 1 in the message: r = 1 is reported as row
            // 2.
            ShowInfoBox(QStringLiteral("第") + QString::number(r + 1) + QStringLiteral("行的列不存在！"));
            return;
        }
        fields << Lbzd->ColInfos[size_t(col)].DbZdm;
        values << (SortRowValue(r) == Sheng ? QStringLiteral("asc") : QStringLiteral("desc"));
    }
    // Both buttons can be unchecked when FormShow met a sort type it does not know.
    if (!RBtn1->isChecked() && !RBtn2->isChecked()) {
        ShowInfoBox(QStringLiteral("请指定排序方式！"));
        return;
    }
    // An empty list is refused for the multi-column sort alone; a single-column sort can be saved
    // without rows.
    if (RBtn2->isChecked() && fields.isEmpty()) {
        ShowInfoBox(QStringLiteral("多列排序时，至少有一个列参与排序！"));
        return;
    }
    // The two arrays go in together, since entry i of SortValues is the direction of entry i of
    // SortFields.
    Lbzd->SortFields = fields;
    Lbzd->SortValues = values;
    Lbzd->SortType = RBtn1->isChecked() ? SingleFieldSort : MuiltFieldSort;
    HadSave = true;
    accept();
}

void TFrmPaiXuSeZhi::btn2Click()
{
    // Nothing has to be restored, as the edits so far were made in the widgets and not in the set.
    HadSave = false;
    reject();
}
