/*
 * Runs the summary statistics that a configuration describes, by period or by partner or handler.
 * The template over two bases holds what both share: it creates the chart lines and document kind
 * boxes, and turns the configuration into sum lists, kind conditions, footer sums and line
 * bindings. A build first fixes its conditions in SetSqlTiaoJian and then loads and finishes the
 * result in OpenDb, which relies on those conditions. The grouping form also keeps its zero-row
 * option and the filter panel it does not group by from being on together.
 */
#include "client/reports/SouZhiHuiZong.h"

#include "client/core/ClientGlobals.h"
#include "common/DlgBox.h"
#include "common/TextHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QVBoxLayout>

#include <algorithm>

// ---- shared ----

template <class Base>
TSouZhiHuiZong<Base>::TSouZhiHuiZong(QWidget* owner, const TSouZhiHuiZongPeiZhi& config)
    : Base(owner), m_config(config)
{
    this->setWindowTitle(config.Caption);
    this->pnl4->setText(config.Title);
    this->ShowZheXianTuFirst(config.ZheXianTuFirst);
    // The series are kept in configuration order, because SetJieGuoCap pairs them with
    // m_config.Xian by index.
    for (const TSouZhiXian& line : config.Xian)
        Xian << this->DbChart1->AddSeries(line.Name, line.Title, line.Color, config.XianInLegend);
    // Without kinds no boxes exist, and the empty LeiXinBoxes is what later tells the other
    // methods to skip the kind check and condition.
    if (config.LeiXin.isEmpty())
        return;
    pnlDanJuLeiXin = new QFrame;
    pnlDanJuLeiXin->setObjectName(QStringLiteral("pnlDanJuLeiXin"));
    pnlDanJuLeiXin->setFrameShape(QFrame::StyledPanel);
    auto* boxes = new QVBoxLayout(pnlDanJuLeiXin);
    boxes->setContentsMargins(6, 6, 6, 6);
    for (const TSouZhiLeiXin& kind : config.LeiXin) {
        auto* box = new QCheckBox(kind.Caption, pnlDanJuLeiXin);
        box->setObjectName(kind.Name);
        // Every kind counts until the user unticks it.
        box->setChecked(true);
        boxes->addWidget(box);
        // The position must equal that in config.LeiXin, where LeiXinTiaoJian looks up the code.
        LeiXinBoxes << box;
    }
    this->AddTiaoJianPanel(pnlDanJuLeiXin);
}

template <class Base>
void TSouZhiHuiZong<Base>::ChuShiZhi()
{
    // The base runs first, so that the configured values set below are the ones that remain.
    Base::ChuShiZhi();
    this->sName = m_config.SName;
    this->fConfigPath = ZtInfo.Path;
    this->ZbzdSetPro = m_config.Preset;
    this->TonJiQx = m_config.TonJiQx;
    this->DanJuMuBanName = m_config.MuBan;
    this->DanJuDaYinClass = m_config.DaYin;
}

// Refuses a build with every kind box unticked, which would leave the kind condition with an empty
// list. Forms without kinds pass.
template <class Base>
bool TSouZhiHuiZong<Base>::BeforeTonJiCheckChild()
{
    if (LeiXinBoxes.isEmpty())
        return true;
    const bool any = std::any_of(LeiXinBoxes.cbegin(), LeiXinBoxes.cend(), [](QCheckBox* b) { return b->isChecked(); });
    if (!any)
        ShowInfoBox(QStringLiteral("至少要统计一种单据类型！"));
    return any;
}

// Sums the amounts in the footer and binds each chart line to its amount, with the field from
// LabelField as the label. All names are result fields, so they must match the aliases SumList
// writes.
template <class Base>
bool TSouZhiHuiZong<Base>::SetJieGuoCap()
{
    QStringList amounts;
    for (const TSouZhiJinE& amount : m_config.JinE)
        amounts << amount.ZiDuan;
    this->SetFooterSums(amounts);
    for (int i = 0; i < Xian.size(); ++i)
        this->BindSeries(Xian.at(i), LabelField(), m_config.Xian.at(i).ZiDuan);
    return true;
}

// Writes view column and alias for each amount; the receipt forms get "sum(ssje) ssje1, sum(dzje)
// dzje1, sum(jmje) jmje1".
template <class Base>
QString TSouZhiHuiZong<Base>::SumList() const
{
    QStringList sums;
    for (const TSouZhiJinE& amount : m_config.JinE)
        sums << QStringLiteral("sum(%1) %2").arg(amount.Lie, amount.ZiDuan);
    return sums.join(QStringLiteral(", "));
}

// Returns nothing for a form without kinds, otherwise a condition that starts with " and" and so
// can only follow another one. With the first and third sales boxes ticked it is " and djlx in
// (4,5)". At least one box must be ticked, which BeforeTonJiCheckChild sees to.
template <class Base>
QString TSouZhiHuiZong<Base>::LeiXinTiaoJian() const
{
    if (LeiXinBoxes.isEmpty())
        return QString();
    QStringList codes;
    for (int i = 0; i < LeiXinBoxes.size(); ++i) {
        if (LeiXinBoxes.at(i)->isChecked())
            codes << QString::number(m_config.LeiXin.at(i).Code);
    }
    return QStringLiteral(" and djlx in (") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The template's members are defined in this file only, so each base it is used with needs an
// instantiation here for other files to link.
template class TSouZhiHuiZong<TFrmSouZhiTonJiBase>;
template class TSouZhiHuiZong<TFrmSouZhiTonJiAnShiJianBase>;

// ---- by period ----

TFrmSouZhiHuiZongAnShiJian::TFrmSouZhiHuiZongAnShiJian(QWidget* owner, const TSouZhiHuiZongPeiZhi& config)
    : TSouZhiHuiZong(owner, config)
{
    ChkWeiLinJiLuXianShi->setText(config.LinJiLuCaption);
}

bool TFrmSouZhiHuiZongAnShiJian::SetSqlTiaoJian()
{
    TSouZhiTiaoJian tiaoJian;
    if (!BiaoZhunTiaoJian(tiaoJian, true))
        return false;
    // Added after the standard conditions, since the text begins with " and".
    tiaoJian.Add(LeiXinTiaoJian(), QString());
    return SetTiaoJian(tiaoJian, BaoBiaoLeiXin());
}

// Stops if there is no statement or it fails to load. The zero rows can only be added once the
// result is loaded, and come before FinishResult.
bool TFrmSouZhiHuiZongAnShiJian::OpenDb()
{
    const auto select = AnShiJianSelect(SumList(), PeiZhi().View);
    if (!select || !LoadResult(*select))
        return false;
    QStringList amounts;
    for (const TSouZhiJinE& amount : PeiZhi().JinE)
        amounts << amount.ZiDuan;
    AddLinJiLu(amounts);
    return FinishResult();
}

// ---- by partner or handler ----

namespace {

// What tells grouping by partner from grouping by handler.
struct TFenZuLie {
    QString select;     // the group column as selected: "wldw DWM"
    QString column;     // the view column grouped by
    QString label;      // the result's label field
    QString table;      // the list of every partner (employee)
    QString name;       // its name column
};

// The two descriptions are static, so the returned reference stays valid. The name column of the
// list must hold the same values as the grouped view column, as TonJiSelect joins on them.
const TFenZuLie& fenZuLie(TSouZhiFenZu fenZu)
{
    static const TFenZuLie danWei{QStringLiteral("wldw DWM"), QStringLiteral("wldw"), QStringLiteral("dwm"),
                                  QStringLiteral("wldwzl"), QStringLiteral("dwmc")};
    static const TFenZuLie jinSouRen{QStringLiteral("jsr"), QStringLiteral("jsr"), QStringLiteral("jsr"),
                                     QStringLiteral("ygzl"), QStringLiteral("ygxm")};
    return fenZu == TSouZhiFenZu::WangLaiDanWei ? danWei : jinSouRen;
}

// Sets an exclusive radio button's state, also off.
void setRadio(QRadioButton* button, bool on)
{
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusiveness
    // is lifted for the change and restored afterwards.
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

} // namespace

TFrmSouZhiHuiZongAnFenZu::TFrmSouZhiHuiZongAnFenZu(QWidget* owner, const TSouZhiHuiZongPeiZhi& config,
                                                   TSouZhiFenZu fenZu)
    : TSouZhiHuiZong(owner, config), m_fenZu(fenZu)
{
    ChkWeiLinJiLuXianShi = new QCheckBox(config.LinJiLuCaption, pnl1);
    ChkWeiLinJiLuXianShi->setObjectName(QStringLiteral("ChkWeiLinJiLuXianShi"));
    pnl1Bottom()->addWidget(ChkWeiLinJiLuXianShi);

    // The grouping panel offers its category only.
    TMinChenFenLeiPanel* panel = grouped();
    for (QWidget* w : std::initializer_list<QWidget*>{panel->RBtnMin, panel->CbbMinGx, panel->EdtMin, panel->BtnMin})
        w->hide();
    // The hidden name choice must not stay selected, as the user could no longer change it.
    setRadio(panel->RBtnMin, false);

    connect(ChkWangLaiDanWei(), &QCheckBox::toggled, this, [this] { ChkWangLaiDanWeiClick(); });
    connect(ChkJinSouRen(), &QCheckBox::toggled, this, [this] { ChkJinSouRenClick(); });
    connect(ChkWeiLinJiLuXianShi, &QCheckBox::toggled, this, [this] { ChkWeiLinJiLuXianShiClick(); });
    panel->SetCtrlState();
}

TMinChenFenLeiPanel* TFrmSouZhiHuiZongAnFenZu::grouped() const
{
    return m_fenZu == TSouZhiFenZu::WangLaiDanWei ? pnlWangLaiDanWei : pnlJinSouRen;
}

// The panel that does not group but only filters; it is the one that excludes the zero-row option.
TMinChenFenLeiPanel* TFrmSouZhiHuiZongAnFenZu::other() const
{
    return m_fenZu == TSouZhiFenZu::WangLaiDanWei ? pnlJinSouRen : pnlWangLaiDanWei;
}

QString TFrmSouZhiHuiZongAnFenZu::LabelField() const
{
    return fenZuLie(m_fenZu).label;
}

// Lets the panel set its own controls first, then applies this form's rules on top. The same
// switch plays a different part depending on the grouping.
void TFrmSouZhiHuiZongAnFenZu::ChkWangLaiDanWeiClick()
{
    SetWangLaiDanWeiCtrlState();
    if (m_fenZu == TSouZhiFenZu::WangLaiDanWei)
        followGroupedSwitch();
    else
        followOtherSwitch();
}

void TFrmSouZhiHuiZongAnFenZu::ChkJinSouRenClick()
{
    SetJinSouRenCtrlState();
    if (m_fenZu == TSouZhiFenZu::JinSouRen)
        followGroupedSwitch();
    else
        followOtherSwitch();
}

// With the name choice hidden, category is the only one left, so it is selected and cleared along
// with the panel's switch. The controls are then refreshed to follow the radio button.
void TFrmSouZhiHuiZongAnFenZu::followGroupedSwitch()
{
    TMinChenFenLeiPanel* panel = grouped();
    setRadio(panel->RBtnFenLei, panel->Chk->isChecked());
    panel->SetCtrlState();
}

// Switching the other filter on clears and locks the zero-row option; switching it off unlocks the
// option. ChkWeiLinJiLuXianShiClick is the reverse of this. The two do not call each other
// endlessly, because toggled is emitted only when a state really changes.
void TFrmSouZhiHuiZongAnFenZu::followOtherSwitch()
{
    const bool on = other()->Chk->isChecked();
    if (on)
        ChkWeiLinJiLuXianShi->setChecked(false);
    ChkWeiLinJiLuXianShi->setEnabled(!on);
}

void TFrmSouZhiHuiZongAnFenZu::ChkWeiLinJiLuXianShiClick()
{
    const bool on = ChkWeiLinJiLuXianShi->isChecked();
    QCheckBox* otherSwitch = other()->Chk;
    if (on)
        otherSwitch->setChecked(false);
    // After the panel's own state, which always leaves its switch enabled.
    otherSwitch->setEnabled(!on);
}

// Collects the standard conditions and the ticked kinds for TonJiSelect, which reads them from
// fSqlTiaoJian.
bool TFrmSouZhiHuiZongAnFenZu::SetSqlTiaoJian()
{
    TSouZhiTiaoJian tiaoJian;
    if (!BiaoZhunTiaoJian(tiaoJian, true))
        return false;
    tiaoJian.Add(LeiXinTiaoJian(), QString());
    return SetTiaoJian(tiaoJian, QString());
}

// Builds the grouped sums, and with the zero-row option on, wraps them in a list of all partners
// or employees. By partner on receipts the inner part reads "select wldw DWM, sum(ssje) ssje1, ...
// from  skdzbst ... group by wldw order by wldw asc".
QString TFrmSouZhiHuiZongAnFenZu::TonJiSelect() const
{
    const TFenZuLie& lie = fenZuLie(m_fenZu);
    const QString inner = QStringLiteral("select ") + lie.select + QStringLiteral(", ") + SumList()
                          + QStringLiteral(" from  ") + PeiZhi().View + QLatin1Char(' ') + fSqlTiaoJian
                          + QStringLiteral(" group by ") + lie.column + QStringLiteral(" order by ") + lie.column
                          + QStringLiteral(" asc");
    if (!ChkWeiLinJiLuXianShi->isChecked())
        return inner;

    // The list is narrowed to the category chosen in the grouping panel, so that names outside it
    // do not appear as zero rows: a set of categories when ChkHanZiLei is ticked, otherwise the
    // single one. With the panel off the whole list is taken.
    const TMinChenFenLeiPanel* panel = grouped();
    QString list = QStringLiteral("select ") + lie.name + QStringLiteral(" from ") + lie.table;
    if (panel->Chk->isChecked() && panel->ChkHanZiLei->isChecked())
        list += QStringLiteral(" where lbbh in(") + panel->EdtFenLeiQuan->text() + QLatin1Char(')');
    else if (panel->Chk->isChecked())
        list += QStringLiteral(" where lbbh = ") + QuotedStr(panel->EdtLbbh->text());

    QStringList columns{QStringLiteral("a.") + lie.name + QLatin1Char(' ') + lie.label};
    // A name without documents has no row in b and would show null; coalesce makes it 0. arg
    // replaces both %1 marks, giving "coalesce(b.ssje1, 0) ssje1".
    for (const TSouZhiJinE& amount : PeiZhi().JinE)
        columns << QStringLiteral("coalesce(b.%1, 0) %1").arg(amount.ZiDuan);
    // The left join keeps every listed name, with or without sums. Sums whose name is not in the
    // list drop out.
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from (") + list
           + QStringLiteral(") a left join (") + inner + QStringLiteral(") b on a.") + lie.name + QStringLiteral(" = b.")
           + lie.label;
}

// FinishResult runs only after a successful load. Zero rows need no step here, as the statement
// already yields them.
bool TFrmSouZhiHuiZongAnFenZu::OpenDb()
{
    return LoadResult(TonJiSelect()) && FinishResult();
}
