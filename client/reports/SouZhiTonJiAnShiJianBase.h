#pragma once
// TFrmSouZhiTonJiAnShiJianBase, the base of the charted statistics by period: the period kind
// 按年 / 按月 / 按日 above the preset box (each kind brings its own presets and chooses its
// default at once; the form opens on 按月 and "今年"), and below the pickers the option
// "显示为0的记录" that adds a zero row for every period of the range without documents.
//
// A by-period leaf builds its statement with AnShiJianSelect and, after loading it, calls
// AddLinJiLu with its amount fields:
//
//   bool OpenDb() override {
//       const auto select = AnShiJianSelect("sum(ssje) ssje1, sum(dzje) dzje1", "skdzbst");
//       if (!select || !LoadResult(*select)) return false;
//       AddLinJiLu({"ssje1", "dzje1"});
//       return FinishResult();
//   }

#include "client/reports/SouZhiTonJiBase.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QRadioButton;

// The period kinds.
enum class TTonJiZhouQi { None, Nian, Yue, Ri };

// The presets of a period kind in order, and the position of its default ("最近5年", "今年",
// "上月").
const QStringList& ZhouQiRiQiDuanItems(TTonJiZhouQi kind);
int ZhouQiRiQiDuanDefault(TTonJiZhouQi kind);

// The label of the period holding `date`: "yyyy年mm月" (按月), "yyyy年" (按年); as the statements
// write them.
QString ZhouQiLabel(TTonJiZhouQi kind, const QDate& date);

// The label column and the grouping of a by-period statement: "ywrq rq" with " group by ywrq
// order by ywrq asc" (按日), the month and year labels grouped and ordered by year and month.
QString ZhouQiRqLie(TTonJiZhouQi kind);
QString ZhouQiFenZu(TTonJiZhouQi kind);

class TFrmSouZhiTonJiAnShiJianBase : public TFrmSouZhiTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSouZhiTonJiAnShiJianBase(QWidget* owner = nullptr);
    ~TFrmSouZhiTonJiAnShiJianBase() override;

    // The checked kind; None while no radio is checked.
    TTonJiZhouQi ZhouQi() const;

    // "select " + label column + ", " + `sums` + " from  " + `view` + " " + fSqlTiaoJian + the
    // grouping of the checked kind; nothing after "出现意外错误：201201081637" when no kind is
    // checked.
    std::optional<QString> AnShiJianSelect(const QString& sums, const QString& view) const;
    // "“报表类型：月报表”", "“报表类型：年报表”" or "“报表类型：日报表”".
    QString BaoBiaoLeiXin() const;
    // When ChkWeiLinJiLuXianShi is checked: a row for every day, month or year from dtpQ to dtpZ
    // that has none, its label in "rq" and 0 in each of `amountFields`; all rows then stand in
    // ascending period order.
    void AddLinJiLu(const QStringList& amountFields);

    // The kind switches: the kind's presets, its default chosen and applied.
    void RBtnAnNianClick();
    void RBtnAnYueClick();
    void RBtnAnRiClick();

    QRadioButton* RBtnAnNian;
    QRadioButton* RBtnAnYue;
    QRadioButton* RBtnAnRi;
    QCheckBox* ChkWeiLinJiLuXianShi;  // "显示为0的记录"; a leaf may give it another caption

protected:
    void FormShow() override;

private:
    void setKind(TTonJiZhouQi kind);
};
