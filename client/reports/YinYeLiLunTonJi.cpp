/*
 * Turns a period and two optional name filters into one call of a stored procedure and shows the
 * rows it yields. OpenDb builds the statement directly from the controls through LiRunSelect,
 * which is why SetSqlTiaoJian has nothing to prepare. The condition record is dealt with after the
 * select has opened. The select has no order clause, and FormShow empties the sort settings to
 * match. Report and print form share the column preset and the list of condition fields.
 */
#include "client/reports/YinYeLiLunTonJi.h"

#include "client/core/ClientGlobals.h"
#include "common/TextHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// One list for the report and its print form, so the two cannot differ in names or order. It is
// created on the first call and handed out by reference.
const QStringList& tiaoJianZiDuan()
{
    static const QStringList fields{QStringLiteral("QiRi"), QStringLiteral("ZhiRi")};
    return fields;
}

// A name filter: its switch, the name edit and the picker button ">", the last two disabled
// until the switch is ticked.
QFrame* mingChengPanel(const QString& name, const QString& caption, const QString& checkName,
                       const QString& editName, const QString& buttonName, QCheckBox*& check, QLineEdit*& edit,
                       QPushButton*& button)
{
    auto* panel = new QFrame;
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    check = new QCheckBox(caption, panel);
    check->setObjectName(checkName);
    edit = new QLineEdit(panel);
    edit->setObjectName(editName);
    button = new QPushButton(QStringLiteral(">"), panel);
    button->setObjectName(buttonName);
    button->setFixedWidth(24);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->addWidget(check, 0, 0, 1, 2);
    grid->addWidget(edit, 1, 0);
    grid->addWidget(button, 1, 1);
    grid->setColumnStretch(0, 1);
    return panel;
}

// Only the enabled state changes: a name typed earlier stays in the edit and counts again when the
// switch is ticked again.
void followSwitch(const QCheckBox* check, QLineEdit* edit, QPushButton* button)
{
    edit->setEnabled(check->isChecked());
    button->setEnabled(check->isChecked());
}

// The argument of a name filter: the name as a quoted literal, or 'non2e' while it is off.
QString filterValue(const QCheckBox* check, const QLineEdit* edit)
{
    // The switch decides, not the text. A ticked filter with an empty edit passes '' and an
    // unticked one passes 'non2e' even if a name is still in the edit, so the procedure can tell
    // the two apart.
    return QuotedStr(check->isChecked() ? edit->text() : QString::fromUtf16(TFrmYinYeLiLunTonJi::BuXianZhi));
}

} // namespace

TFrmYinYeLiLunTonJi::TFrmYinYeLiLunTonJi(QWidget* owner) : TFrmTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmYinYeLiLunTonJi"));
    setWindowTitle(QStringLiteral("营业利润统计"));
    pnl4->setText(windowTitle());
    AddQiZhiRiQi();
    // The panel function fills the last three arguments by reference, so the switch, edit and
    // button members are set here and must not be used earlier in the constructor.
    pnlDanWei = mingChengPanel(QStringLiteral("pnlWangLaiDanWei"), QStringLiteral("往来单位"),
                               QStringLiteral("ChkWangLaiDanWei"), QStringLiteral("EdtDanWeiMin"),
                               QStringLiteral("btnDanWeiMin"), ChkWangLaiDanWei, EdtDanWeiMin, btnDanWeiMin);
    AddTiaoJianPanel(pnlDanWei);
    pnlYuanGon = mingChengPanel(QStringLiteral("pnlJinSouRen"), QStringLiteral("经手人"), QStringLiteral("ChkJinSouRen"),
                                QStringLiteral("EdtYuanGonXinMin"), QStringLiteral("btnYuanGonXinMin"), ChkJinSouRen,
                                EdtYuanGonXinMin, btnYuanGonXinMin);
    AddTiaoJianPanel(pnlYuanGon);
    // Called once by hand, because toggled is emitted only on a change and the switches start
    // unticked; without these calls the edits and pickers would start enabled.
    SetWangLaiDanWeiCtrlState();
    SetJinSouRenCtrlState();
    connect(ChkWangLaiDanWei, &QCheckBox::toggled, this, &TFrmYinYeLiLunTonJi::SetWangLaiDanWeiCtrlState);
    connect(ChkJinSouRen, &QCheckBox::toggled, this, &TFrmYinYeLiLunTonJi::SetJinSouRenCtrlState);
    connect(btnDanWeiMin, &QPushButton::clicked, this, &TFrmYinYeLiLunTonJi::btnDanWeiMinClick);
    connect(btnYuanGonXinMin, &QPushButton::clicked, this, &TFrmYinYeLiLunTonJi::btnYuanGonXinMinClick);

    // The statement counts approved documents only, but the note does not show on this form.
    lbl3->setText(QStringLiteral("1、未审核的单据不列入统计"));
    lbl3->hide();
    btn2 = AddToolButton(QStringLiteral("btn2"), QStringLiteral("置列显示"));
    connect(btn2, &QToolButton::clicked, this, &TFrmYinYeLiLunTonJi::ZhiLieXianShi);
}

void TFrmYinYeLiLunTonJi::ChuShiZhi()
{
    sName = QStringLiteral("YyllTjSName");
    fConfigPath = ZtInfo.Path;
    ZbzdSetPro = DefColsYyllTj;
    TonJiQx = 114;
    DanJuMuBanName = QStringLiteral("YyllTjMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmYinYeLiLunTonJiDaYin>;
    TiaoJianZiDuan = tiaoJianZiDuan();
}

void TFrmYinYeLiLunTonJi::FormShow()
{
    // The base runs first, so a sort it may set does not survive the clearing below.
    TFrmTonJiBase::FormShow();
    // The lines keep the procedure's order, so no title shows a sort the rows do not have.
    Zbzd.SortType = SingleFieldSort;
    // Both the single sort field and the list of several are emptied, so neither way of sorting
    // leaves anything behind.
    Zbzd.SortField.clear();
    Zbzd.SortValue.clear();
    Zbzd.SortFields.clear();
    Zbzd.SortValues.clear();
}

void TFrmYinYeLiLunTonJi::SetWangLaiDanWeiCtrlState()
{
    followSwitch(ChkWangLaiDanWei, EdtDanWeiMin, btnDanWeiMin);
}

void TFrmYinYeLiLunTonJi::SetJinSouRenCtrlState()
{
    followSwitch(ChkJinSouRen, EdtYuanGonXinMin, btnYuanGonXinMin);
}

void TFrmYinYeLiLunTonJi::btnDanWeiMinClick()
{
    // When the picker yields no name, the edit keeps its text.
    if (const auto name = WangLaiDanWeiPeiZhi().XuanZeMin(this))
        EdtDanWeiMin->setText(*name);
}

void TFrmYinYeLiLunTonJi::btnYuanGonXinMinClick()
{
    if (const auto name = JinSouRenPeiZhi().XuanZeMin(this))
        EdtYuanGonXinMin->setText(*name);
}

bool TFrmYinYeLiLunTonJi::BeforetonJiCheck()
{
    // Trim and the period; a ticked filter with an empty name is allowed.
    return TiaoJianCheck();
}

bool TFrmYinYeLiLunTonJi::SetSqlTiaoJian()
{
    return true;  // the statement is built from the controls by OpenDb
}

QString TFrmYinYeLiLunTonJi::LiRunSelect() const
{
    // The arguments go by position: first day, last day, partner, handler. With partner 甲 ticked
    // and the handler off, the call ends in '甲','non2e'). Swapping the two names would still be
    // valid SQL but would filter on the wrong columns.
    return Zbzd.GetSql() + QStringLiteral(" from  YYLLBB(") + RiQiSql(pnl1->QiRi()) + QLatin1Char(',')
           + RiQiSql(pnl1->ZhiRi()) + QLatin1Char(',') + filterValue(ChkWangLaiDanWei, EdtDanWeiMin) + QLatin1Char(',')
           + filterValue(ChkJinSouRen, EdtYuanGonXinMin) + QLatin1Char(')');
}

bool TFrmYinYeLiLunTonJi::OpenDb()
{
    // A select that fails to open returns here, before SetTonJiTiaoJianCds is reached, so the
    // build stops without touching the conditions.
    if (!OpenSelect(LiRunSelect()))
        return false;
    SetTonJiTiaoJianCds();
    return true;
}

bool TFrmYinYeLiLunTonJi::SetJieGuoCap()
{
    return true;  // ten lines of their own totals: nothing to sum
}

void TFrmYinYeLiLunTonJiDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("营业利润统计打印"));
    ZbzdSetPro = DefColsYyllTj;
    // The print form takes its fields from the same list as the report, so a field added there
    // reaches both.
    TiaoJianZiDuan = TiaoJianZiDuanOf(tiaoJianZiDuan());
}
