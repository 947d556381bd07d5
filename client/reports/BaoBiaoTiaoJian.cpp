/*
 * Turns what a user picks on a report's condition page into SQL fragments and into the texts of
 * the condition record. The panels keep their state in their widgets, so the query methods read
 * the controls at the moment of the call. Where a panel has Check, it must run before SqlTiaoJian,
 * which does not repeat those tests. A fragment starts with " and ", so it belongs after an
 * existing condition; an empty one means no condition, while nullopt means the relation was
 * refused with a message. The partner and handler panels are one class driven by two configuration
 * records.
 */
#include "client/reports/BaoBiaoTiaoJian.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/FenLeiXuanZe.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/documents/RiQiDuan.h"
#include "common/DlgBox.h"
#include "common/TextHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// These texts are both what the relation boxes show and what GuanXiPianDuan compares against, so a
// changed wording stays consistent only when it is changed here.
const QString Equal = QStringLiteral("等于");
const QString Contains = QStringLiteral("包含");
const QString NotEqual = QStringLiteral("不等于");
const QString NotContains = QStringLiteral("不包含");

// Hands the same pointer back with its concrete type, so a control can be created, named and
// stored in one expression.
template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

void configurePanel(QFrame* panel, const QString& name)
{
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
}

// The name is read from the current record of the picked list while `list` is still in scope. The
// signature must match TMinChenFenLeiPeiZhi::XuanZeMin, through which the panel calls it.
std::optional<QString> pickPartner(QWidget* owner)
{
    if (auto list = PickBaseData<TFrmWangLaiDanWeiGuanLi>(owner))
        return list->ClientDataSetZb.fieldByName(QStringLiteral("dwmc")).asString();
    return std::nullopt;
}

std::optional<QString> pickEmployee(QWidget* owner)
{
    if (auto list = PickBaseData<TFrmYuanGonZiLiaoGuanLi>(owner))
        return list->ClientDataSetZb.fieldByName(QStringLiteral("ygxm")).asString();
    return std::nullopt;
}

} // namespace

// ---- relation ----

const QStringList& GuanXiItems()
{
    static const QStringList items{Contains, NotContains, Equal, NotEqual};
    return items;
}

// The result has no column name: the caller writes the column and a space first. With "等于" and the
// text A, the column wldw becomes "wldw =" followed by QuotedStr of A. The relation must match one
// of the four texts exactly, otherwise the message appears and the caller gets nullopt, which it
// has to pass on rather than treat as an empty condition.
std::optional<QString> GuanXiPianDuan(const QString& relation, const QString& text)
{
    if (relation == Equal)
        return QStringLiteral("=") + QuotedStr(text);
    if (relation == Contains)
        return QStringLiteral(" like ") + LikeContains(text);
    if (relation == NotEqual)
        return QStringLiteral("<>") + QuotedStr(text);
    if (relation == NotContains)
        return QStringLiteral(" not like ") + LikeContains(text);
    ShowInfoBox(QStringLiteral("关系错误！"));
    return std::nullopt;
}

std::optional<QString> GetGuanXiTiaoJian(const QComboBox* relation, const QLineEdit* edit)
{
    // Uses the box's text and not its index, so reordering GuanXiItems does not change the meaning
    // of a choice.
    return GuanXiPianDuan(relation->currentText(), edit->text());
}

QString RiQiSql(const QDate& date)
{
    // Single M and d write no leading zeros: 5 March 2024 becomes 2024-3-5 before quoting. An
    // invalid date turns into an empty text.
    return QuotedStr(date.toString(QStringLiteral("yyyy-M-d")));
}

QComboBox* GuanXiBox(const QString& name, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems(GuanXiItems());
    // Chosen by text because "等于" is third in the list. The box is not editable, so if the text
    // were missing from GuanXiItems the first entry would stay selected.
    box->setCurrentText(Equal);
    box->setToolTip(QStringLiteral("查询条件"));
    return box;
}

QPushButton* XuanZeButton(const QString& name, QWidget* parent)
{
    auto* button = named(new QPushButton(QStringLiteral(">"), parent), name);
    button->setFixedWidth(24);
    return button;
}

// ---- category picker ----

std::optional<TXuanZeFenLei> XuanZeFenLei(QWidget* owner, const QString& FlTb, const QString& selected)
{
    TfrmFenLeiXuanZe picker(owner);
    // The tree and the preselected code have to be set before exec, which blocks until the dialog
    // closes.
    picker.FlTb = FlTb;
    picker.SelectedFenLei = selected;
    picker.exec();
    if (!picker.HadSelected)
        return std::nullopt;
    // The node belongs to the tree of the local dialog, so path and codes are copied into strings
    // before the function returns and the dialog is destroyed.
    QTreeWidgetItem* node = picker.SelectedNode();
    if (!node)
        return std::nullopt;
    // The first top-level item stands for all categories. Choosing it is refused, because leaving
    // the category condition off already gives that result.
    if (node == picker.tv1->topLevelItem(0)) {
        ShowInfoBox(QStringLiteral("所选择分类为：(所有) ，请选择一个有效的分类，在为所有分类时，则无须选择按分类查看！"));
        return std::nullopt;
    }
    // Each code is quoted here, so the joined list can stand directly between the brackets of an
    // SQL "in". A category 01 with one child 0101 gives the two quoted codes separated by a comma.
    // Nodes without data add nothing.
    QStringList codes;
    for (QTreeWidgetItem* item : CollectSubtree(node)) {
        if (const auto data = TvDataOf(item))
            codes << QuotedStr(data->ID);
    }
    // A node without data yields an empty code, which TMinChenFenLeiPanel::Check later reports as
    // no category chosen.
    const auto data = TvDataOf(node);
    return TXuanZeFenLei{NodePath(node), data ? data->ID : QString(), codes.join(QLatin1Char(','))};
}

// ---- condition record ----

const QList<TTiaoJianZiDuan>& TonJiTiaoJianZiDuan()
{
    using ds::FieldType;
    // Built on the first call and then shared by reference. TiaoJianZiDuanOf searches this list by
    // Name, so a new condition field must be entered here before a report can ask for it.
    static const QList<TTiaoJianZiDuan> fields{
        {QStringLiteral("QiRi"), FieldType::Date, 0, QStringLiteral("起日")},
        {QStringLiteral("ZhiRi"), FieldType::Date, 0, QStringLiteral("止日")},
        {QStringLiteral("WangLaiDanWei"), FieldType::String, 200, QStringLiteral("往来单位")},
        {QStringLiteral("WangLaiDanWeiFenLei"), FieldType::String, 500, QStringLiteral("往来单位分类")},
        {QStringLiteral("JinSouRen"), FieldType::String, 20, QStringLiteral("经手人")},
        {QStringLiteral("JinSouRenFenLei"), FieldType::String, 200, QStringLiteral("经手人分类")},
        {QStringLiteral("PinMin"), FieldType::String, 200, QStringLiteral("商品名称")},
        {QStringLiteral("XinHao"), FieldType::String, 100, QStringLiteral("型号规格")},
        {QStringLiteral("Jzrq"), FieldType::Date, 0, QStringLiteral("截止日期")},
    };
    return fields;
}

QList<TTiaoJianZiDuan> TiaoJianZiDuanOf(const QStringList& names)
{
    QList<TTiaoJianZiDuan> chosen;
    // The outer loop runs over the requested names, which gives the result their order, and a name
    // requested twice appears twice. Asking for "zhiri" and "QiRi" yields ZhiRi, then QiRi, in the
    // spelling of the table.
    for (const QString& name : names) {
        for (const TTiaoJianZiDuan& field : TonJiTiaoJianZiDuan()) {
            if (field.Name.compare(name, Qt::CaseInsensitive) == 0) {
                chosen << field;
                break;
            }
        }
    }
    return chosen;
}

QList<ds::Field> TiaoJianFields(const QList<TTiaoJianZiDuan>& fields)
{
    QList<ds::Field> result;
    // Alias is not carried into the data set field; code that needs it has to keep the
    // TTiaoJianZiDuan list as well.
    for (const TTiaoJianZiDuan& f : fields) {
        ds::Field field;
        field.name = f.Name;
        field.type = f.Type;
        field.size = f.Size;
        if (f.Type == ds::FieldType::Date)
            field.displayFormat = QStringLiteral("yyyy-mm-dd");
        result << field;
    }
    return result;
}

// ---- period ----

TQiZhiRiQiPanel::TQiZhiRiQiPanel(QWidget* parent) : QFrame(parent)
{
    configurePanel(this, QStringLiteral("pnl1"));
    lbl9 = named(new QLabel(QStringLiteral("业务日期"), this), QStringLiteral("lbl9"));
    Cbb3 = named(new QComboBox(this), QStringLiteral("Cbb3"));
    Cbb3->addItems(RiQiDuanItems());
    Cbb3->setMaxVisibleItems(12);
    // DefaultItem is an index into RiQiDuanItems, so inserting an item before it there would
    // change which preset is the default.
    Cbb3->setCurrentIndex(DefaultItem);
    lbl1 = named(new QLabel(QStringLiteral("起日"), this), QStringLiteral("lbl1"));
    lbl2 = named(new QLabel(QStringLiteral("止日"), this), QStringLiteral("lbl2"));
    // Loops over the addresses of the two members, so this is where DtpQ and DtpZ receive their
    // widgets; neither may be used earlier.
    for (QDateEdit** picker : {&DtpQ, &DtpZ}) {
        *picker = new QDateEdit(QDate::currentDate(), this);
        (*picker)->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        (*picker)->setCalendarPopup(true);
    }
    DtpQ->setObjectName(QStringLiteral("DtpQ"));
    DtpZ->setObjectName(QStringLiteral("DtpZ"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(lbl9, 0, 0);
    grid->addWidget(Cbb3, 0, 1);
    grid->addWidget(lbl1, 1, 0);
    grid->addWidget(DtpQ, 1, 1);
    grid->addWidget(lbl2, 2, 0);
    grid->addWidget(DtpZ, 2, 1);
    grid->setColumnStretch(1, 1);

    // Connected last, so choosing the default item above does not run Cbb3Change. After
    // construction both pickers hold the current date; the preset's dates arrive once the item
    // changes or a caller runs Cbb3Change or ApplyPreset.
    connect(Cbb3, &QComboBox::currentIndexChanged, this, &TQiZhiRiQiPanel::Cbb3Change);
}

// Runs on a change of index only. Picking the item that is already selected does not reset dates
// edited by hand.
void TQiZhiRiQiPanel::Cbb3Change()
{
    ApplyPreset(QDate::currentDate());
}

void TQiZhiRiQiPanel::ApplyPreset(const QDate& today)
{
    // The period depends on the box's text and the passed date alone, so a caller can get a
    // repeatable result by passing a fixed day.
    if (const auto period = RiQiDuanDates(Cbb3->currentText(), today)) {
        DtpQ->setDate(period->first);
        DtpZ->setDate(period->second);
    }
}

QDate TQiZhiRiQiPanel::QiRi() const
{
    return DtpQ->date();
}

QDate TQiZhiRiQiPanel::ZhiRi() const
{
    return DtpZ->date();
}

// ---- partner and handler ----

const TMinChenFenLeiPeiZhi& WangLaiDanWeiPeiZhi()
{
    // Designated initializers must follow the order in which the struct declares its fields.
    // MinLie and LbbhLie are put into the SQL as they stand, without quoting, so they must remain
    // fixed column names and never hold user text.
    static const TMinChenFenLeiPeiZhi config{
        .Panel = QStringLiteral("pnlWangLaiDanWei"),
        .Switch = QStringLiteral("ChkWangLaiDanWei"),
        .SwitchCaption = QStringLiteral("往来单位"),
        .RBtnMin = QStringLiteral("RBtnDanWeiMin"),
        .MinCaption = QStringLiteral("单位名称"),
        .CbbMinGx = QStringLiteral("CbbDanWeiMinGx"),
        .EdtMin = QStringLiteral("EdtDanWeiMin"),
        .BtnMin = QStringLiteral("btnDanWeiMin"),
        .RBtnFenLei = QStringLiteral("RBtnDanWeiFenLei"),
        .FenLeiCaption = QStringLiteral("单位分类"),
        .CbbFenLeiGx = QStringLiteral("CbbDanWeiFenLeigx"),
        .EdtFenLei = QStringLiteral("EdtDanWeiFenLei"),
        .BtnFenLei = QStringLiteral("btnDanWeiFenLei"),
        .ChkHanZiLei = QStringLiteral("ChkDanWeiHanZiLei"),
        .EdtLbbh = QStringLiteral("EdtDanWeiLbbh"),
        .EdtFenLeiQuan = QStringLiteral("EdtDanWeiFenLeiQuan"),
        .FlTb = QStringLiteral("wldwfl"),
        .MinLie = QStringLiteral("wldw"),
        .LbbhLie = QStringLiteral("WLDWLBBH"),
        .MinKong = QStringLiteral("选择了按往来单位名统计，则单位名称不能为空！"),
        .FenLeiKong = QStringLiteral("选择了按往来单位分类统计，则必须指定往来单位分类！"),
        .XuanZeMin = &pickPartner,
    };
    return config;
}

// Same shape as the partner's record. A field added to the struct needs a value here too, since
// one left out silently takes its default.
const TMinChenFenLeiPeiZhi& JinSouRenPeiZhi()
{
    static const TMinChenFenLeiPeiZhi config{
        .Panel = QStringLiteral("pnlJinSouRen"),
        .Switch = QStringLiteral("ChkJinSouRen"),
        .SwitchCaption = QStringLiteral("经手人"),
        .RBtnMin = QStringLiteral("RBtnYuanGonXinMin"),
        .MinCaption = QStringLiteral("员工姓名"),
        .CbbMinGx = QStringLiteral("CbbYuanGonXinMinGx"),
        .EdtMin = QStringLiteral("EdtYuanGonXinMin"),
        .BtnMin = QStringLiteral("btnYuanGonXinMin"),
        .RBtnFenLei = QStringLiteral("RBtnYuanGonFenLei"),
        .FenLeiCaption = QStringLiteral("员工分类"),
        .CbbFenLeiGx = QStringLiteral("CbbYuanGonFenLeiGx"),
        .EdtFenLei = QStringLiteral("EdtYuanGonFenLei"),
        .BtnFenLei = QStringLiteral("btnYuanGonFenLei"),
        .ChkHanZiLei = QStringLiteral("ChkYuanGonHanZiLei"),
        .EdtLbbh = QStringLiteral("EdtYuanGonLbbh"),
        .EdtFenLeiQuan = QStringLiteral("EdtYuanGonFenLeiQuan"),
        .FlTb = QStringLiteral("ygfl"),
        .MinLie = QStringLiteral("jsr"),
        .LbbhLie = QStringLiteral("JSRLBBH"),
        .MinKong = QStringLiteral("选择了按经手人名统计，则经手人姓名不能为空！"),
        .FenLeiKong = QStringLiteral("选择了按经手人分类统计，则必须指定经手人分类！"),
        .XuanZeMin = &pickEmployee,
    };
    return config;
}

// The configuration is copied into m_config, so the panel does not depend on the caller's object
// staying alive. Both radio buttons have this panel as parent, which makes Qt treat them as
// mutually exclusive without a button group.
TMinChenFenLeiPanel::TMinChenFenLeiPanel(const TMinChenFenLeiPeiZhi& config, QWidget* parent)
    : QFrame(parent), m_config(config)
{
    configurePanel(this, config.Panel);
    Chk = named(new QCheckBox(config.SwitchCaption, this), config.Switch);
    RBtnMin = named(new QRadioButton(config.MinCaption, this), config.RBtnMin);
    RBtnMin->setChecked(true);
    CbbMinGx = GuanXiBox(config.CbbMinGx, this);
    EdtMin = named(new QLineEdit(this), config.EdtMin);
    BtnMin = XuanZeButton(config.BtnMin, this);
    RBtnFenLei = named(new QRadioButton(config.FenLeiCaption, this), config.RBtnFenLei);
    ChkHanZiLei = named(new QCheckBox(QStringLiteral("含子分类"), this), config.ChkHanZiLei);
    CbbFenLeiGx = GuanXiBox(config.CbbFenLeiGx, this);
    EdtFenLei = named(new QLineEdit(this), config.EdtFenLei);
    // Read-only because the path must match the hidden code and code list; typing here would
    // change one of the three without the others.
    EdtFenLei->setReadOnly(true);
    BtnFenLei = XuanZeButton(config.BtnFenLei, this);
    EdtLbbh = named(new QLineEdit(this), config.EdtLbbh);
    EdtFenLeiQuan = named(new QLineEdit(this), config.EdtFenLeiQuan);
    // The hidden edits only store the code and the code list, which is why they are not placed in
    // the grid below.
    EdtLbbh->hide();
    EdtFenLeiQuan->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->addWidget(Chk, 0, 0, 1, 3);
    grid->addWidget(RBtnMin, 1, 0, 1, 3);
    grid->addWidget(CbbMinGx, 2, 0);
    grid->addWidget(EdtMin, 2, 1);
    grid->addWidget(BtnMin, 2, 2);
    grid->addWidget(RBtnFenLei, 3, 0);
    grid->addWidget(ChkHanZiLei, 3, 1, 1, 2);
    grid->addWidget(CbbFenLeiGx, 4, 0);
    grid->addWidget(EdtFenLei, 4, 1);
    grid->addWidget(BtnFenLei, 4, 2);
    grid->setColumnStretch(1, 1);

    // Connected after all controls exist, because SetCtrlState touches nearly every one of them.
    // Switching between the radio buttons fires toggled for both, so it runs twice; that does no
    // harm, as it works out every state afresh.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{Chk, RBtnMin, RBtnFenLei})
        connect(button, &QAbstractButton::toggled, this, &TMinChenFenLeiPanel::SetCtrlState);
    connect(BtnMin, &QPushButton::clicked, this, &TMinChenFenLeiPanel::BtnMinClick);
    connect(BtnFenLei, &QPushButton::clicked, this, &TMinChenFenLeiPanel::BtnFenLeiClick);
    // The initial RBtnMin->setChecked happened before the connections, so the starting state has
    // to be applied by hand.
    SetCtrlState();
}

// Changes only what is enabled and leaves the texts alone. A name or category entered earlier
// reappears when the switch is ticked again, and ByName and ByCategory keep it out of the SQL
// until then.
void TMinChenFenLeiPanel::SetCtrlState()
{
    const bool on = Chk->isChecked();
    RBtnMin->setEnabled(on);
    RBtnFenLei->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{CbbMinGx, EdtMin, BtnMin})
        w->setEnabled(on && RBtnMin->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{EdtFenLei, BtnFenLei, ChkHanZiLei})
        w->setEnabled(on && RBtnFenLei->isChecked());
    // A category is compared by its code, with "=" or "in", so this relation box has no effect in
    // either mode.
    CbbFenLeiGx->setEnabled(false);
    Chk->setEnabled(true);
}

void TMinChenFenLeiPanel::BtnMinClick()
{
    // XuanZeMin defaults to null, and a configuration without a picker makes the button do
    // nothing. A cancelled pick leaves the typed name as it was.
    if (!m_config.XuanZeMin)
        return;
    if (const auto name = m_config.XuanZeMin(window()))
        EdtMin->setText(*name);
}

void TMinChenFenLeiPanel::BtnFenLeiClick()
{
    // The current code is passed as the preselection. Cancelling or choosing the root gives
    // nullopt, and the previous category stays.
    if (const auto chosen = XuanZeFenLei(window(), m_config.FlTb, EdtLbbh->text()))
        SetFenLei(chosen->Path, chosen->Code, chosen->CodeList);
}

// The three values must describe the same category, because different methods read them: Check the
// code, SqlTiaoJian the code or the list, FenLeiText the path. codeList reaches the SQL unchanged,
// so its codes must already be quoted.
void TMinChenFenLeiPanel::SetFenLei(const QString& path, const QString& code, const QString& codeList)
{
    EdtFenLei->setText(path);
    EdtLbbh->setText(code);
    EdtFenLeiQuan->setText(codeList);
}

bool TMinChenFenLeiPanel::IsOn() const
{
    return Chk->isChecked();
}

// False while the switch is off, whatever the radio buttons say, so callers need not test IsOn
// first.
bool TMinChenFenLeiPanel::ByName() const
{
    return IsOn() && RBtnMin->isChecked();
}

bool TMinChenFenLeiPanel::ByCategory() const
{
    return IsOn() && RBtnFenLei->isChecked();
}

bool TMinChenFenLeiPanel::Check() const
{
    if (ByName() && EdtMin->text().isEmpty()) {
        ShowInfoBox(m_config.MinKong);
        return false;
    }
    // Tests the hidden code and not the visible path, since the code is what the SQL compares.
    if (ByCategory() && EdtLbbh->text().isEmpty()) {
        ShowInfoBox(m_config.FenLeiKong);
        return false;
    }
    return true;
}

// For category 01 of the partner panel, "含子分类" unticked gives " and WLDWLBBH = " with the quoted
// 01; ticked, it gives " and WLDWLBBH in (...)" with the stored list. Without a chosen category
// the brackets would be empty and the SQL invalid, which is why Check must come first.
std::optional<QString> TMinChenFenLeiPanel::SqlTiaoJian() const
{
    if (ByName()) {
        const auto relation = GetGuanXiTiaoJian(CbbMinGx, EdtMin);
        if (!relation)
            return std::nullopt;
        return QStringLiteral(" and ") + m_config.MinLie + QLatin1Char(' ') + *relation;
    }
    if (ByCategory()) {
        if (ChkHanZiLei->isChecked())
            return QStringLiteral(" and ") + m_config.LbbhLie + QStringLiteral(" in (") + EdtFenLeiQuan->text()
                   + QLatin1Char(')');
        return QStringLiteral(" and ") + m_config.LbbhLie + QStringLiteral(" = ") + QuotedStr(EdtLbbh->text());
    }
    // An engaged optional with an empty text: the query goes ahead with no condition from this
    // panel. Callers must test the optional itself, not whether the text is empty.
    return QString();
}

// In category mode this gives "不限" and FenLeiText carries the path, so at most one of the two
// holds a choice. The relation is not part of the text.
QString TMinChenFenLeiPanel::MinText() const
{
    return ByName() ? EdtMin->text() : QString::fromUtf16(BuXian);
}

QString TMinChenFenLeiPanel::FenLeiText() const
{
    return ByCategory() ? EdtFenLei->text() : QString::fromUtf16(BuXian);
}

// ---- goods ----

TSangPinPanel::TSangPinPanel(QWidget* parent) : QFrame(parent)
{
    configurePanel(this, QStringLiteral("pnlSangPinZiLiao"));
    ChkSangPinZiLiao = named(new QCheckBox(QStringLiteral("商品资料"), this), QStringLiteral("ChkSangPinZiLiao"));
    btnSangPinZiLiao = XuanZeButton(QStringLiteral("btnSangPinZiLiao"), this);
    ChkPinMin = named(new QCheckBox(QStringLiteral("商品名称"), this), QStringLiteral("ChkPinMin"));
    CbbSangPinMinGx = GuanXiBox(QStringLiteral("CbbSangPinMinGx"), this);
    EdtSangPinMin = named(new QLineEdit(this), QStringLiteral("EdtSangPinMin"));
    ChkXinHao = named(new QCheckBox(QStringLiteral("型号规格"), this), QStringLiteral("ChkXinHao"));
    CbbSangPinXinHaoGx = GuanXiBox(QStringLiteral("CbbSangPinXinHaoGx"), this);
    EdtSangPinXinHao = named(new QLineEdit(this), QStringLiteral("EdtSangPinXinHao"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->addWidget(ChkSangPinZiLiao, 0, 0);
    grid->addWidget(btnSangPinZiLiao, 0, 1, Qt::AlignRight);
    grid->addWidget(ChkPinMin, 1, 0);
    grid->addWidget(CbbSangPinMinGx, 1, 1);
    grid->addWidget(EdtSangPinMin, 2, 0, 1, 2);
    grid->addWidget(ChkXinHao, 3, 0);
    grid->addWidget(CbbSangPinXinHaoGx, 3, 1);
    grid->addWidget(EdtSangPinXinHao, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // Both lines start unticked and disabled; the picker button starts enabled, and the report
    // may disable it until the switch is first changed.
    for (QWidget* w : std::initializer_list<QWidget*>{ChkPinMin, CbbSangPinMinGx, EdtSangPinMin, ChkXinHao,
                                                      CbbSangPinXinHaoGx, EdtSangPinXinHao})
        w->setEnabled(false);

    // SetSangPinZiLiaoCtrlState is not called here, unlike in TMinChenFenLeiPanel: the switch
    // starts unticked, so the call would disable the picker button at once.
    for (QCheckBox* box : {ChkSangPinZiLiao, ChkPinMin, ChkXinHao})
        connect(box, &QCheckBox::toggled, this, &TSangPinPanel::SetSangPinZiLiaoCtrlState);
    connect(btnSangPinZiLiao, &QPushButton::clicked, this, &TSangPinPanel::btnSangPinZiLiaoClick);
}

// Unticking the switch leaves the ticks of the two lines in place, only disabled. ByName and
// ByModel therefore test the switch as well as their own box.
void TSangPinPanel::SetSangPinZiLiaoCtrlState()
{
    const bool on = ChkSangPinZiLiao->isChecked();
    ChkPinMin->setEnabled(on);
    ChkXinHao->setEnabled(on);
    btnSangPinZiLiao->setEnabled(on);
    CbbSangPinMinGx->setEnabled(on && ChkPinMin->isChecked());
    EdtSangPinMin->setEnabled(on && ChkPinMin->isChecked());
    CbbSangPinXinHaoGx->setEnabled(on && ChkXinHao->isChecked());
    EdtSangPinXinHao->setEnabled(on && ChkXinHao->isChecked());
}

void TSangPinPanel::btnSangPinZiLiaoClick()
{
    // Fills both edits even when they are disabled and ticks no box, so a picked product affects
    // the query only once the switch and the matching line are ticked.
    if (auto list = PickBaseData<TFrmSangPinZiLiaoGuanLi>(window())) {
        EdtSangPinMin->setText(list->ClientDataSetZb.fieldByName(QStringLiteral("spmc")).asString());
        EdtSangPinXinHao->setText(list->ClientDataSetZb.fieldByName(QStringLiteral("xhgg")).asString());
    }
}

bool TSangPinPanel::ByName() const
{
    return ChkSangPinZiLiao->isChecked() && ChkPinMin->isChecked();
}

bool TSangPinPanel::ByModel() const
{
    return ChkSangPinZiLiao->isChecked() && ChkXinHao->isChecked();
}

// With the switch on, at least one line must be ticked, and a ticked name must not be empty. A
// ticked model with an empty text passes.
bool TSangPinPanel::Check() const
{
    if (!ChkSangPinZiLiao->isChecked())
        return true;
    if (!ChkPinMin->isChecked() && !ChkXinHao->isChecked()) {
        ShowInfoBox(QStringLiteral("选择了商品资料，则商品名和型号至少需要一个条件。"));
        return false;
    }
    if (ChkPinMin->isChecked() && EdtSangPinMin->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("选择了按商品名统计，则商品名不能为空！"));
        return false;
    }
    return true;
}

// Both lines ticked with "等于" give " and spmc =..." followed by " and xhgg =...", so a product has
// to meet both. If either relation is refused, the whole result is nullopt and no half-built
// condition gets out.
std::optional<QString> TSangPinPanel::SqlTiaoJian() const
{
    QString fragment;
    if (ByName()) {
        const auto relation = GetGuanXiTiaoJian(CbbSangPinMinGx, EdtSangPinMin);
        if (!relation)
            return std::nullopt;
        fragment += QStringLiteral(" and spmc ") + *relation;
    }
    if (ByModel()) {
        const auto relation = GetGuanXiTiaoJian(CbbSangPinXinHaoGx, EdtSangPinXinHao);
        if (!relation)
            return std::nullopt;
        fragment += QStringLiteral(" and xhgg ") + *relation;
    }
    return fragment;
}

QString TSangPinPanel::PinMinText() const
{
    return ByName() ? EdtSangPinMin->text() : QString::fromUtf16(BuXian);
}

// Tests the same ByModel as SqlTiaoJian, so the record shows a model exactly when the SQL compares
// one.
QString TSangPinPanel::XinHaoText() const
{
    return ByModel() ? EdtSangPinXinHao->text() : QString::fromUtf16(BuXian);
}
