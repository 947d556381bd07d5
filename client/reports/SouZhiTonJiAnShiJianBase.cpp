/*
 * Turns a period kind (year, month or day) into presets, a label column, a grouping clause and, on
 * request, zero rows for periods without documents. The kind is read from the three radios at each
 * call; setKind just refills Cbb3 and moves the date pickers. AnShiJianSelect needs fSqlTiaoJian
 * to be set already. AddLinJiLu works on the rows LoadResult has put into ClientDataSetZb, so it
 * must follow it and precede FinishResult. The labels written by the SQL and those from
 * ZhouQiLabel must be the same text, because missing periods are found by comparing them.
 */
#include "client/reports/SouZhiTonJiAnShiJianBase.h"

#include "common/DlgBox.h"
#include "common/TextHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// SQL for the year part, such as "2024年", shared by the year and month labels. It has to give the
// same characters as ZhouQiLabel.
QString yearLabel()
{
    return QStringLiteral("cast(extract(year from ywrq) as varchar(4)) || ") + QuotedStr(QStringLiteral("年"));
}

// The zero of an amount field's type.
FieldValue zeroOf(const ds::Field& field)
{
    // The zero gets the field's own type, so an added row holds the same kind of value as a loaded
    // one. A field of another type gets null.
    switch (field.type) {
    case ds::FieldType::Fixed:
        return Currency();
    case ds::FieldType::Integer:
        return int64_t(0);
    case ds::FieldType::Float:
        return 0.0;
    default:
        return FieldNull{};
    }
}

} // namespace

// These texts are input as well as captions: SouZhiRiQiDuanDates works out the dates from them,
// reading N as one or two digits after "最近". Their positions count too, since
// ZhouQiRiQiDuanDefault returns an index. None falls back to the general presets.
const QStringList& ZhouQiRiQiDuanItems(TTonJiZhouQi kind)
{
    static const QStringList years{
        QStringLiteral("最近2年"),  QStringLiteral("最近3年"),  QStringLiteral("最近4年"),  QStringLiteral("最近5年"),
        QStringLiteral("最近6年"),  QStringLiteral("最近7年"),  QStringLiteral("最近8年"),  QStringLiteral("最近9年"),
        QStringLiteral("最近10年"), QStringLiteral("最近15年"), QStringLiteral("最近20年"), QStringLiteral("最近25年"),
        QStringLiteral("最近30年"),
    };
    static const QStringList months{
        QStringLiteral("今年"),       QStringLiteral("去年"),       QStringLiteral("最近2个月"),
        QStringLiteral("最近3个月"),  QStringLiteral("最近4个月"),  QStringLiteral("最近5个月"),
        QStringLiteral("最近6个月"),  QStringLiteral("最近7个月"),  QStringLiteral("最近8个月"),
        QStringLiteral("最近9个月"),  QStringLiteral("最近10个月"), QStringLiteral("最近11个月"),
        QStringLiteral("最近12个月"), QStringLiteral("最近18个月"), QStringLiteral("最近24个月"),
    };
    static const QStringList days{
        QStringLiteral("今年"), QStringLiteral("去年"), QStringLiteral("本月"),
        QStringLiteral("上月"), QStringLiteral("本周"), QStringLiteral("上周"),
    };
    switch (kind) {
    case TTonJiZhouQi::Nian:
        return years;
    case TTonJiZhouQi::Yue:
        return months;
    case TTonJiZhouQi::Ri:
        return days;
    case TTonJiZhouQi::None:
        break;
    }
    return SouZhiRiQiDuanItems();
}

// Zero-based positions in the lists above: inserting an item ahead of a default shifts it to
// another preset.
int ZhouQiRiQiDuanDefault(TTonJiZhouQi kind)
{
    switch (kind) {
    case TTonJiZhouQi::Nian:
        return 3;  // 最近5年
    case TTonJiZhouQi::Yue:
        return 0;  // 今年
    case TTonJiZhouQi::Ri:
        return 3;  // 上月
    case TTonJiZhouQi::None:
        break;
    }
    return SouZhiRiQiDuanDefault;
}

// 5 March 2024 gives "2024年" by year and "2024年03月" otherwise. AddLinJiLu doesn't call this for
// days, as the by-day "rq" is the date itself.
QString ZhouQiLabel(TTonJiZhouQi kind, const QDate& date)
{
    if (kind == TTonJiZhouQi::Nian)
        return date.toString(QStringLiteral("yyyy年"));
    return date.toString(QStringLiteral("yyyy年MM月"));
}

// Each kind names its column "rq", the field AddLinJiLu looks up. By day it is a date, by month
// and year a text.
QString ZhouQiRqLie(TTonJiZhouQi kind)
{
    switch (kind) {
    case TTonJiZhouQi::Ri:
        return QStringLiteral("ywrq rq");
    case TTonJiZhouQi::Yue:
        // The month is padded to two digits so that the text order is the time order: unpadded,
        // "10月" would sort before "3月" in AddLinJiLu.
        return yearLabel()
               + QStringLiteral("|| iif(extract(month from ywrq) < 10, '0' || cast(extract(month from ywrq) as "
                                "varchar(2)), cast(extract(month from ywrq) as varchar(2))) ||")
               + QuotedStr(QStringLiteral("月")) + QStringLiteral(" rq");
    case TTonJiZhouQi::Nian:
        return yearLabel() + QStringLiteral(" rq");
    case TTonJiZhouQi::None:
        break;
    }
    return QString();
}

// The clause starts with a space because it is appended straight to the condition. It groups by
// the extracted numbers, not by the label text.
QString ZhouQiFenZu(TTonJiZhouQi kind)
{
    switch (kind) {
    case TTonJiZhouQi::Ri:
        return QStringLiteral(" group by ywrq order by ywrq asc");
    case TTonJiZhouQi::Yue:
        return QStringLiteral(" group by extract(year from ywrq), extract(month from ywrq) order by extract(year from "
                              "ywrq), extract(month from ywrq) asc");
    case TTonJiZhouQi::Nian:
        return QStringLiteral(" group by extract(year from ywrq) order by extract(year from ywrq) asc");
    case TTonJiZhouQi::None:
        break;
    }
    return QString();
}

TFrmSouZhiTonJiAnShiJianBase::TFrmSouZhiTonJiAnShiJianBase(QWidget* owner) : TFrmSouZhiTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmSouZhiTonJiAnShiJianBase"));
    setWindowTitle(QStringLiteral("按时间统计收支情况基础窗口"));

    auto* kinds = new QHBoxLayout;
    // The common parent pnl1 makes the three radios exclude each other.
    RBtnAnNian = new QRadioButton(QStringLiteral("按年"), pnl1);
    RBtnAnYue = new QRadioButton(QStringLiteral("按月"), pnl1);
    RBtnAnRi = new QRadioButton(QStringLiteral("按日"), pnl1);
    RBtnAnNian->setObjectName(QStringLiteral("RBtnAnNian"));
    RBtnAnYue->setObjectName(QStringLiteral("RBtnAnYue"));
    RBtnAnRi->setObjectName(QStringLiteral("RBtnAnRi"));
    for (QRadioButton* button : {RBtnAnNian, RBtnAnYue, RBtnAnRi})
        kinds->addWidget(button);
    kinds->addStretch(1);
    pnl1Top()->addLayout(kinds);

    ChkWeiLinJiLuXianShi = new QCheckBox(QStringLiteral("显示为0的记录"), pnl1);
    ChkWeiLinJiLuXianShi->setObjectName(QStringLiteral("ChkWeiLinJiLuXianShi"));
    pnl1Bottom()->addWidget(ChkWeiLinJiLuXianShi);

    // "clicked" isn't emitted by setChecked, so code that checks a radio must call its handler
    // too, as FormShow does.
    connect(RBtnAnNian, &QRadioButton::clicked, this, &TFrmSouZhiTonJiAnShiJianBase::RBtnAnNianClick);
    connect(RBtnAnYue, &QRadioButton::clicked, this, &TFrmSouZhiTonJiAnShiJianBase::RBtnAnYueClick);
    connect(RBtnAnRi, &QRadioButton::clicked, this, &TFrmSouZhiTonJiAnShiJianBase::RBtnAnRiClick);
}

TFrmSouZhiTonJiAnShiJianBase::~TFrmSouZhiTonJiAnShiJianBase() = default;

void TFrmSouZhiTonJiAnShiJianBase::FormShow()
{
    TFrmSouZhiTonJiBase::FormShow();
    // Comes after the base's FormShow, which has applied the general preset; the month presets and
    // their default now replace it.
    RBtnAnYue->setChecked(true);
    RBtnAnYueClick();
}

TTonJiZhouQi TFrmSouZhiTonJiAnShiJianBase::ZhouQi() const
{
    if (RBtnAnRi->isChecked())
        return TTonJiZhouQi::Ri;
    if (RBtnAnYue->isChecked())
        return TTonJiZhouQi::Yue;
    if (RBtnAnNian->isChecked())
        return TTonJiZhouQi::Nian;
    return TTonJiZhouQi::None;
}

void TFrmSouZhiTonJiAnShiJianBase::RBtnAnNianClick()
{
    setKind(TTonJiZhouQi::Nian);
}

void TFrmSouZhiTonJiAnShiJianBase::RBtnAnYueClick()
{
    setKind(TTonJiZhouQi::Yue);
}

void TFrmSouZhiTonJiAnShiJianBase::RBtnAnRiClick()
{
    setKind(TTonJiZhouQi::Ri);
}

void TFrmSouZhiTonJiAnShiJianBase::setKind(TTonJiZhouQi kind)
{
    {
        // clear, addItems and setCurrentIndex would each fire Cbb3Change and set dates from a
        // passing selection. With signals blocked, the single call below applies the final one.
        const QSignalBlocker quiet(Cbb3);
        Cbb3->clear();
        Cbb3->addItems(ZhouQiRiQiDuanItems(kind));
        Cbb3->setCurrentIndex(ZhouQiRiQiDuanDefault(kind));
    }
    Cbb3Change();
}

// For days the result reads like "select ywrq rq, sum(ssje) ssje1 from  skdzbst  where … group by
// ywrq order by ywrq asc". An empty optional tells the leaf's OpenDb to stop.
std::optional<QString> TFrmSouZhiTonJiAnShiJianBase::AnShiJianSelect(const QString& sums, const QString& view) const
{
    const TTonJiZhouQi kind = ZhouQi();
    if (kind == TTonJiZhouQi::None) {
        ShowInfoBox(QStringLiteral("出现意外错误：201201081637"));
        return std::nullopt;
    }
    return QStringLiteral("select ") + ZhouQiRqLie(kind) + QStringLiteral(", ") + sums + QStringLiteral(" from  ") + view
           + QLatin1Char(' ') + fSqlTiaoJian + ZhouQiFenZu(kind);
}

QString TFrmSouZhiTonJiAnShiJianBase::BaoBiaoLeiXin() const
{
    switch (ZhouQi()) {
    case TTonJiZhouQi::Yue:
        return QStringLiteral("“报表类型：月报表”");
    case TTonJiZhouQi::Nian:
        return QStringLiteral("“报表类型：年报表”");
    default:
        return QStringLiteral("“报表类型：日报表”");
    }
}

void TFrmSouZhiTonJiAnShiJianBase::AddLinJiLu(const QStringList& amountFields)
{
    const TTonJiZhouQi kind = ZhouQi();
    // A negative index means the result has no "rq"; the check below then leaves the rows as they
    // are, since the index is used unchecked further on.
    const int rq = ClientDataSetZb.fieldIndex(QStringLiteral("rq"));
    if (!ChkWeiLinJiLuXianShi->isChecked() || kind == TTonJiZhouQi::None || rq < 0)
        return;

    // Every period of the range by its label, as the statement writes it.
    QList<FieldValue> periods;
    const QDate qiRi = dtpQ->date();
    const QDate zhiRi = dtpZ->date();
    if (kind == TTonJiZhouQi::Ri) {
        for (QDate day = qiRi; day <= zhiRi; day = day.addDays(1))
            periods << FieldValue(day);
    } else if (kind == TTonJiZhouQi::Yue) {
        // Months are stepped from first to first. From 31 January to 10 February, stepping from
        // the 31st would reach the end of February, pass the end date and lose that month.
        const QDate last(zhiRi.year(), zhiRi.month(), 1);
        for (QDate month(qiRi.year(), qiRi.month(), 1); month <= last; month = month.addMonths(1))
            periods << FieldValue(ZhouQiLabel(kind, month));
    } else {
        for (int year = qiRi.year(); year <= zhiRi.year(); ++year)
            periods << FieldValue(ZhouQiLabel(kind, QDate(year, 1, 1)));
    }

    // Rows are added and sorted in a copy, which replaces the data set's content in one load at
    // the end.
    ds::Table table = ClientDataSetZb.table();
    // The set and the sort share the data set's own comparison, so two labels are the same period
    // when neither is lower.
    const auto before = [](const FieldValue& a, const FieldValue& b) { return ds::compareValues(a, b) < 0; };
    std::set<FieldValue, decltype(before)> present(before);
    for (const ds::Row& row : table.rows)
        present.insert(row.at(size_t(rq)));
    for (const FieldValue& period : periods) {
        if (present.count(period))
            continue;
        // Fields that are neither "rq" nor listed in amountFields stay null; a listed name the
        // result lacks is passed over.
        ds::Row row(size_t(table.fields.size()), FieldNull{});
        row.at(size_t(rq)) = period;
        for (const QString& name : amountFields) {
            const int f = ClientDataSetZb.fieldIndex(name);
            if (f >= 0)
                row.at(size_t(f)) = zeroOf(table.fields.at(f));
        }
        table.rows.push_back(std::move(row));
    }
    // The line of the chart runs through the periods in their order.
    std::stable_sort(table.rows.begin(), table.rows.end(), [rq](const ds::Row& a, const ds::Row& b) {
        return ds::compareValues(a.at(size_t(rq)), b.at(size_t(rq))) < 0;
    });
    ClientDataSetZb.load(std::move(table));
}
