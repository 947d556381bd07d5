/*
 * Lets the user edit a column layout as rows of text in a grid and writes it back on saving.
 * FormShow turns the columns of Lbzd into grid rows, the buttons change only the grid's texts and
 * row order, and btn2Click translates the grid back into a new column list. Until then Lbzd keeps
 * its alignments and modes, so cancelling needs no undo of them. Texts and enum values are
 * converted through the shared text lists, and ShowType picks which of the two modes is loaded,
 * switched and saved.
 */
#include "client/basedata/ColInfoSet.h"

#include "client/basedata/DialogButton.h"
#include "client/basedata/PlainMessage.h"
#include "common/DlgBox.h"
#include "common/MyStringGrid2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace {

enum GridCol { colXuHao = 0, colLieMin = 1, colDuiQi = 2, colFangShi = 3 };

// The order must match the numeric values of TAlignment: FormShow uses the value as an index and
// btn2Click casts the index back.
const QStringList AlignTexts = {QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("中间对齐")};
// Indexed by the number modeOf returns. Entries 0 and 1 are the pair the user may switch, 2 is
// fixed on, and 3 is fixed off and never reaches the grid. FillTexts keeps the same order, so the
// same index tests serve both lists.
const QStringList ShowTexts = {QStringLiteral("显示"), QStringLiteral("隐藏"), QStringLiteral("必显"), QStringLiteral("必隐")};
const QStringList FillTexts = {QStringLiteral("填写"), QStringLiteral("不填"), QStringLiteral("必填"), QStringLiteral("必不填")};

// The mode the dialog edits, as a number 0..3.
int modeOf(const TColInfo_qv& col, TSetType type)
{
    return type == Xs ? int(col.XSFS) : int(col.TXfs);
}

const QStringList& modeTexts(TSetType type)
{
    return type == Xs ? ShowTexts : FillTexts;
}

} // namespace

TFrmColInfoSet::TFrmColInfoSet(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("列设置"));
    setFixedSize(457, 459);

    PnlCaption = new QLabel(QStringLiteral("列显示设置"), this);
    PnlCaption->setObjectName(QStringLiteral("PnlCaption"));
    PnlCaption->setAlignment(Qt::AlignCenter);
    PnlCaption->setFrameShape(QFrame::Panel);
    PnlCaption->setFrameShadow(QFrame::Raised);
    PnlCaption->setMinimumHeight(28);

    StrGrd1 = new TMyStringGrid2(this);
    StrGrd1->setObjectName(QStringLiteral("StrGrd1"));
    StrGrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGrd1->setColCount(4);
    StrGrd1->setRowCount(1);
    StrGrd1->setXuHaoLieBiaoTi(QStringLiteral("序号"));
    const int widths[] = {25, 105, 70, 70};
    for (int c = 0; c < 4; ++c)
        StrGrd1->setColWidths(c, widths[c]);

    auto button = [this](const char* name, const char* caption) {
        return NewDialogButton(this, name, QString::fromUtf8(caption));
    };
    btn1 = button("btn1", "切换对齐方式");
    btn5 = button("btn5", "切换是否显示");
    btn3 = button("btn3", "向上移动");
    btn4 = button("btn4", "向下移动");
    btn2 = button("btn2", "保存当前设置");
    btn6 = button("btn6", "取消不作保存");

    lbl1 = new QLabel(QStringLiteral("左侧锁定列"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    se1 = new QSpinBox(this);
    se1->setObjectName(QStringLiteral("se1"));
    // QSpinBox clamps to this range, so a stored count of 6 would be shown, and saved, as 4.
    se1->setRange(0, 4);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {btn1, btn5, btn3, btn4})
        side->addWidget(b);
    side->addSpacing(12);
    side->addWidget(lbl1);
    side->addWidget(se1);
    side->addStretch();
    side->addWidget(btn2);
    side->addWidget(btn6);

    auto* body = new QHBoxLayout;
    body->addWidget(StrGrd1, 1);
    body->addLayout(side);

    auto* main = new QVBoxLayout(this);
    main->addWidget(PnlCaption);
    main->addLayout(body);

    connect(btn1, &QPushButton::clicked, this, &TFrmColInfoSet::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmColInfoSet::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TFrmColInfoSet::btn3Click);
    connect(btn4, &QPushButton::clicked, this, &TFrmColInfoSet::btn4Click);
    connect(btn5, &QPushButton::clicked, this, &TFrmColInfoSet::btn5Click);
    connect(btn6, &QPushButton::clicked, this, &TFrmColInfoSet::btn6Click);
}

// Loads the grid on the first show only; a later show event would otherwise overwrite edits not
// yet saved. Lbzd and ShowType therefore have to be set before the dialog is shown.
void TFrmColInfoSet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmColInfoSet::FormShow()
{
    if (!Lbzd)
        return;
    Lbzd->SetSortByXh();
    btn5->setText(ShowType == Xs ? QStringLiteral("切换是否显示") : QStringLiteral("切换是否填写"));
    StrGrd1->setCells(colLieMin, 0, QStringLiteral("列名"));
    StrGrd1->setCells(colDuiQi, 0, QStringLiteral("对齐方式"));
    StrGrd1->setCells(colFangShi, 0, ShowType == Xs ? QStringLiteral("是否显示") : QStringLiteral("是否填写"));

    const QStringList& modes = modeTexts(ShowType);
    // Pointers into Lbzd->ColInfos, valid because nothing in this method changes that list after
    // they are taken.
    std::vector<const TColInfo_qv*> offered;
    for (const TColInfo_qv& col : Lbzd->ColInfos) {
        // Columns fixed as hidden or not filled are withheld from the user; btn2Click puts them
        // back when saving.
        if (modeOf(col, ShowType) != 3)
            offered.push_back(&col);
    }
    StrGrd1->setRowCount(int(offered.size()) + 1);
    // Row 0 holds the titles, so grid row r shows offered[r - 1].
    for (int r = 1; r <= int(offered.size()); ++r) {
        const TColInfo_qv& col = *offered[size_t(r - 1)];
        StrGrd1->setCells(colXuHao, r, QString::number(r));
        StrGrd1->setCells(colLieMin, r, col.CxXsm);
        // An alignment outside the list is shown as the first text.
        StrGrd1->setCells(colDuiQi, r, AlignTexts.value(int(col.Dqfs), AlignTexts[0]));
        StrGrd1->setCells(colFangShi, r, modes.value(modeOf(col, ShowType)));
    }
    if (!offered.empty())
        StrGrd1->setCurrentCell(colLieMin, 1);

    lbl1->setVisible(ShowType == Xs);
    se1->setVisible(ShowType == Xs);
    se1->setValue(Lbzd->SuoDinLieSu());
}

int TFrmColInfoSet::dataRowCount() const
{
    return StrGrd1->RowCount() - 1;
}

// Guards the buttons that act on one row, and tells the user itself when there is none, so callers
// just return. With three columns, rows 1 to 3 pass and the title row 0 does not.
bool TFrmColInfoSet::hasCurrentRow() const
{
    const int row = StrGrd1->Row();
    if (dataRowCount() > 0 && row >= 1 && row <= dataRowCount())
        return true;
    ShowInfoBox(QStringLiteral("没有选择的列！"));
    return false;
}

void TFrmColInfoSet::btn1Click()
{
    if (!hasCurrentRow())
        return;
    const int row = StrGrd1->Row();
    // Steps to the next alignment and wraps round: index 1 goes to 2, and 2 goes to 3 % 3 = 0. A
    // text not in the list has index -1 and so becomes the first one.
    const int next = (AlignTexts.indexOf(StrGrd1->Cells(colDuiQi, row)) + 1) % int(AlignTexts.size());
    StrGrd1->setCells(colDuiQi, row, AlignTexts[next]);
}

void TFrmColInfoSet::btn5Click()
{
    if (!hasCurrentRow())
        return;
    const int row = StrGrd1->Row();
    const QStringList& modes = modeTexts(ShowType);
    const int mode = modes.indexOf(StrGrd1->Cells(colFangShi, row));
    if (mode == 0 || mode == 1) {
        // 1 - mode swaps 0 and 1.
        StrGrd1->setCells(colFangShi, row, modes[1 - mode]);
        return;
    }
    ShowPlainMessage(ShowType == Xs ? QStringLiteral("该列为“必显”或者“必隐”列不能更改显示方式！")
                                    : QStringLiteral("该列为“必填”或者“必不填”列不能更改显示方式！"));
}

// Exchanges caption, alignment and mode but rewrites the numbers, so the first column still counts
// 1, 2, 3 from the top. The selection moves to `b`, which lets repeated clicks carry the same
// column onward.
void TFrmColInfoSet::swapRows(int a, int b)
{
    for (int c = colLieMin; c <= colFangShi; ++c) {
        const QString text = StrGrd1->Cells(c, a);
        StrGrd1->setCells(c, a, StrGrd1->Cells(c, b));
        StrGrd1->setCells(c, b, text);
    }
    StrGrd1->setCells(colXuHao, a, QString::number(a));
    StrGrd1->setCells(colXuHao, b, QString::number(b));
    StrGrd1->setCurrentCell(StrGrd1->Col(), b);
}

void TFrmColInfoSet::btn3Click()
{
    const int row = StrGrd1->Row();
    // The first data row has only the titles above it, so it stays where it is, without a message.
    if (dataRowCount() > 0 && row > 1 && row <= dataRowCount())
        swapRows(row, row - 1);
}

void TFrmColInfoSet::btn4Click()
{
    const int row = StrGrd1->Row();
    if (row >= 1 && row < dataRowCount())
        swapRows(row, row + 1);
}

// Rebuilds the column list in grid order, starting from copies of the old entries so that fields
// the dialog does not show survive. Each old column ends up in the result exactly once: with old
// columns A, B, C, where B was withheld and the grid reads C, A, the result is C, A, B.
void TFrmColInfoSet::btn2Click()
{
    if (!Lbzd)
        return;
    const TColinfos_qv& old = Lbzd->ColInfos;
    std::vector<bool> placed(old.size(), false);
    TColinfos_qv columns;
    columns.reserve(old.size());
    const QStringList& modes = modeTexts(ShowType);
    for (int r = 1; r <= dataRowCount(); ++r) {
        // The first column of that caption not placed yet, so that two columns sharing a
        // caption both keep their place.
        const QString caption = StrGrd1->Cells(colLieMin, r);
        size_t i = 0;
        while (i < old.size() && (placed[i] || old[i].CxXsm.compare(caption, Qt::CaseInsensitive) != 0))
            ++i;
        if (i == old.size())
            continue;
        placed[i] = true;
        TColInfo_qv col = old[i];
        // An unknown text gives -1, which the max turns into the first alignment instead of an
        // invalid enum value.
        col.Dqfs = TAlignment(std::max<qsizetype>(0, AlignTexts.indexOf(StrGrd1->Cells(colDuiQi, r))));
        const bool first = StrGrd1->Cells(colFangShi, r) == modes[0];
        // Only the switchable pair is written. A column fixed as shown has neither of these values
        // and keeps its mode whatever the grid says.
        if (ShowType == Xs && (col.XSFS == lxsXianShi || col.XSFS == lxsYinCang))
            col.XSFS = first ? lxsXianShi : lxsYinCang;
        if (ShowType == Tx && (col.TXfs == ltxTianXie || col.TXfs == ltxBuTian))
            col.TXfs = first ? ltxTianXie : ltxBuTian;
        columns.push_back(col);
    }
    // Columns the grid did not offer go behind the others in their old relative order; without
    // this step saving would drop them.
    for (size_t i = 0; i < old.size(); ++i) {
        if (!placed[i])
            columns.push_back(old[i]);
    }
    HasSave = true;
    // `old` refers to this very list, so the replacement has to come after its last use.
    Lbzd->ColInfos = std::move(columns);
    Lbzd->setSuoDinLieSu(se1->value());
    accept();
}

void TFrmColInfoSet::btn6Click()
{
    reject();
}
