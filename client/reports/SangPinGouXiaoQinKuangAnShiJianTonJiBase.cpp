/*
 * Totals goods lines into a quantity, an amount and an average price, either per period or per
 * goods record, and shows them in a grid and a chart. TSangPinGouXiaoLeiXin holds what both forms
 * need: the two kind boxes, the kind condition, the chart series and the footer. In a run,
 * BeforeTonJiCheckChild vets the input, SetSqlTiaoJian gathers the conditions, OpenDb builds and
 * loads the statement from them, and SetJieGuoCap binds footer and series. The aliases zsl, zje
 * and pjj tie these steps together, so a renamed alias must change in all of them.
 */
#include "client/reports/SangPinGouXiaoQinKuangAnShiJianTonJiBase.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/core/ClientGlobals.h"
#include "common/DlgBox.h"
#include "common/TextHelpers.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Closes the value quoted by “ in a readable condition and adds the "and" that leads to the next
// one; each goods condition therefore ends with it.
const QString Qie = QStringLiteral("” 且 ");

// Returns the same pointer with its own type, so that a widget can be created, named and assigned
// in one expression.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// The box is created without a parent; it gets one when the form puts it into the layout of a
// panel.
QCheckBox* kindBox(const TSangPinDanJuLeiXinXiang& kind)
{
    auto* box = named(new QCheckBox(QString::fromUtf8(kind.Caption)), QString::fromLatin1(kind.Name));
    box->setChecked(kind.Checked);
    return box;
}

// The sums of a group; the average is left to PingJunJiaLie.
QString heJiLie()
{
    // Both statements select through these three aliases, and the footer, the series and
    // AddLinJiLu look the columns up by them.
    return QStringLiteral("sum(bds) zsl, sum(je) zje, ") + PingJunJiaLie() + QStringLiteral(" pjj");
}

} // namespace

QString PingJunJiaLie()
{
    // The price is weighted by quantity, not a mean of line prices: 10 pieces for 100 and a return
    // of -2 for -30 give 70 / 8 = 8.75. With 5 and -5 the quantity is 0, nullif makes it null, and
    // the average is null too.
    return QStringLiteral("sum(je) / nullif(sum(bds), 0)");
}

// ---- the shared part ----

TSangPinGouXiaoLeiXin::TSangPinGouXiaoLeiXin(TFrmSouZhiTonJiBase& form, const TSangPinGouXiaoPeiZhi& config)
    : QObject(&form), m_form(form), m_config(config)
{
    // The form and the configuration are kept as references, so the configuration and the side it
    // refers to must live at least as long as the form.
    const TSangPinGouXiaoCe& ce = config.Ce;
    ChkDan = kindBox(ce.Dan);
    ChkTuiHuoDan = kindBox(ce.TuiHuo);
    if (ce.HuChi) {
        // A click on either box sets the other to the opposite state, so one kind is counted.
        connect(ChkDan, &QCheckBox::clicked, ChkTuiHuoDan, [this] { ChkTuiHuoDan->setChecked(!ChkDan->isChecked()); });
        // The coupling uses clicked, which setChecked does not emit, so the two handlers cannot
        // set each other off. For the same reason a state set from code is not mirrored to the
        // other box.
        connect(ChkTuiHuoDan, &QCheckBox::clicked, ChkDan, [this] { ChkDan->setChecked(!ChkTuiHuoDan->isChecked()); });
    }

    TDbLineChart* chart = form.DbChart1;
    lnsrsDanJuJinE = chart->AddSeries(QStringLiteral("lnsrsDanJuJinE"), QString::fromUtf8(ce.SlTitle), QColor(68, 102, 163));
    lnsrsJianMianJinE = chart->AddSeries(QStringLiteral("lnsrsJianMianJinE"), QStringLiteral("平均价"), QColor(243, 156, 53));
    lnsrsdiZangJinE = chart->AddSeries(QStringLiteral("lnsrsdiZangJinE"), QString::fromUtf8(ce.JeTitle), QColor(241, 76, 20));

    // Replaces whatever title the form had when this object was created; the heading panel then
    // repeats it.
    form.setWindowTitle(QString::fromUtf8(config.Caption));
    form.pnl4->setText(form.windowTitle());
}

void TSangPinGouXiaoLeiXin::SetPeiZhi()
{
    m_form.ZbzdSetPro = m_config.Preset;
    m_form.TonJiQx = m_config.TonJiQx;
    m_form.DanJuMuBanName = QString::fromLatin1(m_config.MuBanName);
    m_form.DanJuDaYinClass = m_config.DaYinClass;
}

// Starts with " and " because it continues an existing condition. With codes 1 and 2 both checked
// it gives " and djlx in (1,2)". With no box checked the list would be empty and the SQL invalid,
// so Check has to pass before this is used.
QString TSangPinGouXiaoLeiXin::DjlxTiaoJian() const
{
    QStringList codes;
    if (ChkDan->isChecked())
        codes << QString::number(m_config.Ce.Dan.Djlx);
    if (ChkTuiHuoDan->isChecked())
        codes << QString::number(m_config.Ce.TuiHuo.Djlx);
    return QStringLiteral(" and djlx in (") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

// With coupled boxes one is checked after every click, so the message matters mainly for a side
// whose boxes are independent.
bool TSangPinGouXiaoLeiXin::Check() const
{
    if (ChkDan->isChecked() || ChkTuiHuoDan->isChecked())
        return true;
    ShowInfoBox(QStringLiteral("至少要统计一种单据类型！"));
    return false;
}

void TSangPinGouXiaoLeiXin::JieGuoCap(const QString& labelField)
{
    // The average is named with the sums so that it takes no "合计", then shows nothing.
    m_form.SetFooterSums({QStringLiteral("zsl"), QStringLiteral("zje"), QStringLiteral("pjj")});
    grid::DataGrid* grid = m_form.DbGrdEh1;
    // A negative index means the result grid has no such column, and the footer text is then left
    // alone.
    const int pjj = grid->columnOf(QStringLiteral("PJJ"));
    if (pjj >= 0)
        grid->setColumnFooter(pjj, grid::FooterKind::Text, QString());
    // Each series takes its values from one alias and its labels from the caller's field, which
    // the statement must therefore select: rq by period, sp by goods.
    m_form.BindSeries(lnsrsDanJuJinE, labelField, QStringLiteral("zsl"));
    m_form.BindSeries(lnsrsJianMianJinE, labelField, QStringLiteral("pjj"));
    m_form.BindSeries(lnsrsdiZangJinE, labelField, QStringLiteral("zje"));
}

// ---- by period ----

TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase(
    QWidget* owner, const TSangPinGouXiaoPeiZhi& config)
    : TFrmSouZhiTonJiAnShiJianBase(owner)
{
    setObjectName(QStringLiteral("FrmSangPinGouXiaoQinKuangAnShiJianTonJiBase"));
    setWindowTitle(QStringLiteral("按时间统计购销情况基础窗口"));  // each form gives its own
    buildGoodsPanel();
    // Created after the general title above so that the configured caption replaces it. The form
    // is its QObject parent and deletes it.
    LeiXin = new TSangPinGouXiaoLeiXin(*this, config);
    // The kind boxes stand in the date panel beside the zero-row option.
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(LeiXin->ChkDan);
    kinds->addWidget(LeiXin->ChkTuiHuoDan);
    kinds->addStretch(1);
    pnl1Bottom()->addLayout(kinds);
    ShowZheXianTuFirst(true);
}

// The two radio buttons share the panel as parent, which makes them mutually exclusive; the name
// and model lines sit in grp1 and are independent ticks, so both can apply at once.
void TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::buildGoodsPanel()
{
    pnlSangPinZiLiao = named(new QFrame, QStringLiteral("pnlSangPinZiLiao"));
    pnlSangPinZiLiao->setFrameShape(QFrame::StyledPanel);
    QFrame* p = pnlSangPinZiLiao;
    ChkSangPinZiLiao = named(new QCheckBox(QStringLiteral("商品资料"), p), QStringLiteral("ChkSangPinZiLiao"));
    RBtnSangPinMin = named(new QRadioButton(QStringLiteral("商品"), p), QStringLiteral("RBtnSangPinMin"));
    RBtnSangPinMin->setChecked(true);
    RBtnSangPinFenLei = named(new QRadioButton(QStringLiteral("商品分类"), p), QStringLiteral("RBtnSangPinFenLei"));

    grp1 = named(new QGroupBox(p), QStringLiteral("grp1"));
    ChkPinMin = named(new QCheckBox(QStringLiteral("品名"), grp1), QStringLiteral("ChkPinMin"));
    CbbSangPinMinGx = GuanXiBox(QStringLiteral("CbbSangPinMinGx"), grp1);
    EdtSangPinMin = named(new QLineEdit(grp1), QStringLiteral("EdtSangPinMin"));
    ChkXinHao = named(new QCheckBox(QStringLiteral("型号"), grp1), QStringLiteral("ChkXinHao"));
    CbbSangPinXinHaoGx = GuanXiBox(QStringLiteral("CbbSangPinXinHaoGx"), grp1);
    EdtSangPinXinHao = named(new QLineEdit(grp1), QStringLiteral("EdtSangPinXinHao"));
    btnSangPinZiLiao = XuanZeButton(QStringLiteral("btnSangPinZiLiao"), grp1);
    auto* byName = new QGridLayout(grp1);
    byName->setContentsMargins(4, 4, 4, 4);
    byName->setHorizontalSpacing(4);
    byName->addWidget(ChkPinMin, 0, 0);
    byName->addWidget(CbbSangPinMinGx, 0, 1);
    byName->addWidget(btnSangPinZiLiao, 0, 2);
    byName->addWidget(EdtSangPinMin, 1, 0, 1, 3);
    byName->addWidget(ChkXinHao, 2, 0);
    byName->addWidget(CbbSangPinXinHaoGx, 2, 1);
    byName->addWidget(EdtSangPinXinHao, 3, 0, 1, 3);
    byName->setColumnStretch(0, 1);

    CbbSangPinFenLeiGx = GuanXiBox(QStringLiteral("CbbSangPinFenLeiGx"), p);
    // The relation for a category is not read from this box: SangPinTiaoJian chooses between "in"
    // and "=" by ChkSangPinHanZiLei.
    CbbSangPinFenLeiGx->setEnabled(false);
    EdtSangPinFenLei = named(new QLineEdit(p), QStringLiteral("EdtSangPinFenLei"));
    // Typing here would change the path shown without changing the hidden key that the query uses.
    EdtSangPinFenLei->setReadOnly(true);
    BtnSangPinFenLei = XuanZeButton(QStringLiteral("BtnSangPinFenLei"), p);
    ChkSangPinHanZiLei = named(new QCheckBox(QStringLiteral("含子分类"), p), QStringLiteral("ChkSangPinHanZiLei"));
    EdtSangPinLbbh = named(new QLineEdit(p), QStringLiteral("EdtSangPinLbbh"));
    EdtSangPinFenLeiQuan = named(new QLineEdit(p), QStringLiteral("EdtSangPinFenLeiQuan"));
    EdtSangPinLbbh->hide();
    EdtSangPinFenLeiQuan->hide();

    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->addWidget(ChkSangPinZiLiao, 0, 0, 1, 3);
    grid->addWidget(RBtnSangPinMin, 1, 0, 1, 3);
    grid->addWidget(grp1, 2, 0, 1, 3);
    grid->addWidget(RBtnSangPinFenLei, 3, 0);
    grid->addWidget(ChkSangPinHanZiLei, 3, 1, 1, 2);
    grid->addWidget(CbbSangPinFenLeiGx, 4, 0);
    grid->addWidget(EdtSangPinFenLei, 4, 1);
    grid->addWidget(BtnSangPinFenLei, 4, 2);
    grid->setColumnStretch(1, 1);
    AddTiaoJianPanel(pnlSangPinZiLiao);

    // These boxes decide what is enabled, so toggled is used: it also reports changes made from
    // code, such as a radio button released by its neighbour. ChkSangPinHanZiLei is left out
    // because no other control depends on it.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{ChkSangPinZiLiao, RBtnSangPinMin,
                                                                       RBtnSangPinFenLei, ChkPinMin, ChkXinHao})
        connect(box, &QAbstractButton::toggled, this, &TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::SetSangPinZiLiaoCtrlState);
    // Choosing the category takes its sub-categories in.
    connect(RBtnSangPinFenLei, &QRadioButton::clicked, ChkSangPinHanZiLei, [this] { ChkSangPinHanZiLei->setChecked(true); });
    connect(btnSangPinZiLiao, &QPushButton::clicked, this, &TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::btnSangPinZiLiaoClick);
    connect(BtnSangPinFenLei, &QPushButton::clicked, this, &TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::BtnSangPinFenLeiClick);
    // The radio button was checked before the connections existed, so the first state has to be
    // set by hand.
    SetSangPinZiLiaoCtrlState();
}

void TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::ChuShiZhi()
{
    sName = QString::fromLatin1(LeiXin->PeiZhi().SName);
    fConfigPath = ZtInfo.Path;
    LeiXin->SetPeiZhi();
}

void TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::FormShow()
{
    TFrmSouZhiTonJiAnShiJianBase::FormShow();
    // Runs after the base has shown the form, so the panel ends in the state its own boxes call
    // for.
    SetSangPinZiLiaoCtrlState();
}

// Works out every state afresh from the boxes, so it can be called at any time and in any order.
void TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::SetSangPinZiLiaoCtrlState()
{
    const bool on = ChkSangPinZiLiao->isChecked();
    const bool byName = RBtnSangPinMin->isChecked();
    const bool byCategory = RBtnSangPinFenLei->isChecked();
    RBtnSangPinMin->setEnabled(on);
    RBtnSangPinFenLei->setEnabled(on);
    grp1->setEnabled(on);
    btnSangPinZiLiao->setEnabled(on);  // under 商品分类 as well
    ChkPinMin->setEnabled(on && byName);
    ChkXinHao->setEnabled(on && byName);
    // The relation and text of a line follow the line's own tick, not the radio choice. A ticked
    // name line stays enabled under 商品分类, although SangPinTiaoJian then uses the category alone.
    CbbSangPinMinGx->setEnabled(on && ChkPinMin->isChecked());
    EdtSangPinMin->setEnabled(on && ChkPinMin->isChecked());
    CbbSangPinXinHaoGx->setEnabled(on && ChkXinHao->isChecked());
    EdtSangPinXinHao->setEnabled(on && ChkXinHao->isChecked());
    EdtSangPinFenLei->setEnabled(on && byCategory);
    BtnSangPinFenLei->setEnabled(on && byCategory);
    ChkSangPinHanZiLei->setEnabled(on && byCategory);
    CbbSangPinFenLeiGx->setEnabled(false);
    // The main box has to stay usable, as it is what turns the rest of the panel on again.
    ChkSangPinZiLiao->setEnabled(true);
}

// Fills both texts but ticks neither line; a text narrows the query only once its own box is
// checked. Without a pick both texts stay as they are.
void TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::btnSangPinZiLiaoClick()
{
    if (auto list = PickBaseData<TFrmSangPinZiLiaoGuanLi>(this)) {
        EdtSangPinMin->setText(list->ClientDataSetZb.fieldByName(QStringLiteral("spmc")).asString());
        EdtSangPinXinHao->setText(list->ClientDataSetZb.fieldByName(QStringLiteral("xhgg")).asString());
    }
}

void TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::BtnSangPinFenLeiClick()
{
    // Hands over the key chosen so far; if no category comes back, path, key and list all keep
    // their values.
    if (const auto chosen = XuanZeFenLei(this, QStringLiteral("spfl"), EdtSangPinLbbh->text()))
        SetSangPinFenLei(chosen->Path, chosen->Code, chosen->CodeList);
}

// The three fields describe one category and must change together. The code is stored bare and
// quoted later by QuotedStr, while the list goes into the SQL as it stands and must arrive quoted
// and separated by commas.
void TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::SetSangPinFenLei(const QString& path, const QString& code,
                                                                    const QString& codeList)
{
    EdtSangPinFenLei->setText(path);
    EdtSangPinLbbh->setText(code);
    EdtSangPinFenLeiQuan->setText(codeList);
}

bool TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::BeforeTonJiCheckChild()
{
    if (ChkSangPinZiLiao->isChecked()) {
        // The name is needed whenever goods are chosen by name, the model line alone included;
        // the goods picker fills both.
        if (RBtnSangPinMin->isChecked() && EdtSangPinMin->text().isEmpty()) {
            ShowInfoBox(QStringLiteral("选择了按商品名统计，则商品名不能为空！"));
            return false;
        }
        // Tests the hidden key, because the condition is built from it and not from the path
        // shown.
        if (RBtnSangPinFenLei->isChecked() && EdtSangPinLbbh->text().isEmpty()) {
            ShowInfoBox(QStringLiteral("选择了按商品分类统计，则必须指定商品分类！"));
            return false;
        }
    }
    // Reached with the goods panel switched off as well; it guarantees DjlxTiaoJian at least one
    // code.
    return LeiXin->Check();
}

// Returns true without adding anything when the panel is off. On false the name condition may
// already have been added, so the caller has to drop the whole collection.
bool TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::SangPinTiaoJian(TSouZhiTiaoJian& tiaoJian)
{
    if (!ChkSangPinZiLiao->isChecked())
        return true;
    if (RBtnSangPinMin->isChecked()) {
        // Each column text brings its leading " and " and a closing blank, so the relation
        // fragment can be appended directly. Name and model are thus joined by "and".
        const struct {
            QCheckBox* on;
            QComboBox* relation;
            QLineEdit* text;
            const char* column;
            const char* caption;
        } lines[] = {{ChkPinMin, CbbSangPinMinGx, EdtSangPinMin, " and spmc ", "“商品名称”"},
                     {ChkXinHao, CbbSangPinXinHaoGx, EdtSangPinXinHao, " and xhgg ", "“型号规格”"}};
        for (const auto& line : lines) {
            if (!line.on->isChecked())
                continue;
            const auto fragment = GetStrGx(line.relation, line.text);
            if (!fragment)
                return false;
            tiaoJian.Add(QString::fromLatin1(line.column) + *fragment,
                         QString::fromUtf8(line.caption) + line.relation->currentText() + QStringLiteral("“")
                             + line.text->text() + Qie);
        }
    } else if (ChkSangPinHanZiLei->isChecked()) {
        // The key list is inserted unchanged: 'A','B' gives " and SPLBBH in ('A','B')". The
        // readable text shows the path instead of the keys.
        tiaoJian.Add(QStringLiteral(" and SPLBBH in (") + EdtSangPinFenLeiQuan->text() + QLatin1Char(')'),
                     QStringLiteral("“商品分类”包含于“") + EdtSangPinFenLei->text() + Qie);
    } else {
        // Matches goods filed directly under the chosen category; those in its sub-categories are
        // left out.
        tiaoJian.Add(QStringLiteral(" and SPLBBH = ") + QuotedStr(EdtSangPinLbbh->text()),
                     QStringLiteral("“商品分类”等于“") + EdtSangPinFenLei->text() + Qie);
    }
    return true;
}

bool TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::SetSqlTiaoJian()
{
    // The view holds approved, valid lines only: no test of its own on either.
    TSouZhiTiaoJian tiaoJian;
    // The conditions are collected in a local object, so a failure in either step returns before
    // anything is handed to SetTiaoJian.
    if (!BiaoZhunTiaoJian(tiaoJian, false) || !SangPinTiaoJian(tiaoJian))
        return false;
    // The empty text keeps the document kinds out of the readable description.
    tiaoJian.Add(LeiXin->DjlxTiaoJian(), QString());
    return SetTiaoJian(tiaoJian, BaoBiaoLeiXin());
}

std::optional<QString> TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::ShiJianSelect() const
{
    return AnShiJianSelect(heJiLie(), QString::fromLatin1(LeiXin->PeiZhi().Ce.View));
}

bool TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::OpenDb()
{
    // Without a statement the run stops here and the database is not asked.
    const auto select = ShiJianSelect();
    if (!select || !LoadResult(*select))
        return false;
    // Has to come between loading and finishing the result, and names the three value columns by
    // their aliases in heJiLie.
    AddLinJiLu({QStringLiteral("zsl"), QStringLiteral("zje"), QStringLiteral("pjj")});
    return FinishResult();
}

bool TFrmSangPinGouXiaoQinKuangAnShiJianTonJiBase::SetJieGuoCap()
{
    LeiXin->JieGuoCap(QStringLiteral("rq"));
    return true;
}

// ---- by goods ----

TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase::TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase(
    QWidget* owner, const TSangPinGouXiaoPeiZhi& config)
    : TFrmSouZhiTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmSangPinGouXiaoQinKuangAnSangPinTonJiBase"));
    // Comes first because the panel laid out below takes over the two boxes created here.
    LeiXin = new TSangPinGouXiaoLeiXin(*this, config);
    ChkWeiLinJiLuXianShi = named(new QCheckBox(QStringLiteral("显示金额为0的记录"), pnl1), QStringLiteral("ChkWeiLinJiLuXianShi"));
    pnl1Bottom()->addWidget(ChkWeiLinJiLuXianShi);
    // The kind boxes have a panel of their own below the handler panel.
    pnlDanJuLeiXin = named(new QFrame, QStringLiteral("pnlDanJuLeiXin"));
    pnlDanJuLeiXin->setFrameShape(QFrame::StyledPanel);
    auto* kinds = new QVBoxLayout(pnlDanJuLeiXin);
    kinds->setContentsMargins(6, 6, 6, 6);
    kinds->addWidget(LeiXin->ChkDan);
    kinds->addWidget(LeiXin->ChkTuiHuoDan);
    AddTiaoJianPanel(pnlDanJuLeiXin);
    ShowZheXianTuFirst(false);
}

void TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase::ChuShiZhi()
{
    sName = QString::fromLatin1(LeiXin->PeiZhi().SName);
    fConfigPath = ZtInfo.Path;
    LeiXin->SetPeiZhi();
}

bool TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase::BeforeTonJiCheckChild()
{
    return LeiXin->Check();
}

bool TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase::SetSqlTiaoJian()
{
    // This form has no goods panel, so the standard conditions and the document kinds are all that
    // is collected.
    TSouZhiTiaoJian tiaoJian;
    if (!BiaoZhunTiaoJian(tiaoJian, false))
        return false;
    tiaoJian.Add(LeiXin->DjlxTiaoJian(), QString());
    return SetTiaoJian(tiaoJian, QString());
}

// The conditions stand in the inner select, which sums per spid. Outside the left join they would
// drop the very goods without lines that the zero-row option is meant to show.
QString TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase::SangPinSelect() const
{
    const QString inner = QStringLiteral("select spid, ") + heJiLie() + QStringLiteral(" from  ")
                          + QString::fromLatin1(LeiXin->PeiZhi().Ce.View) + QLatin1Char(' ') + fSqlTiaoJian
                          + QStringLiteral(" group by spid order by spid asc");
    // Starts from spzl, so a good without matching lines appears with quantity 0 and amount 0, and
    // its average stays null. The key column is called id here but spid in the other statement.
    if (ChkWeiLinJiLuXianShi->isChecked())
        return QStringLiteral("select a.id, a.spmc || '\\' || a.xhgg sp, coalesce(b.zsl, 0) zsl, coalesce(b.zje, 0) zje, "
                              "b.pjj from spzl a  left join (")
               + inner + QStringLiteral(") b on a.id = b.spid");
    // Starts from the sums, so a total stays in the result even if spzl has no record for its
    // spid; its label is then null. Goods whose lines cancel out, say 5 and -5, are still listed,
    // with quantity 0.
    return QStringLiteral("select a.spid, a.zsl, a.zje, a.pjj, b.spmc || '\\' || b.xhgg sp from (") + inner
           + QStringLiteral(")  a  left join spzl b on a.spid = b.id");
}

bool TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase::OpenDb()
{
    // FinishResult runs only after a successful load.
    return LoadResult(SangPinSelect()) && FinishResult();
}

bool TFrmSangPinGouXiaoQinKuangAnSangPinTonJiBase::SetJieGuoCap()
{
    // Both forms of SangPinSelect supply sp, the goods name and model joined by a backslash.
    LeiXin->JieGuoCap(QStringLiteral("sp"));
    return true;
}
