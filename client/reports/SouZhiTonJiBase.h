#pragma once
// TFrmSouZhiTonJiBase, the base of the charted statistics: the receipt and payment statistics,
// the sales, income, purchase and expense statistics and the goods sales and purchase
// statistics. The shape of the plain statistics base (a condition page, "生成报表", a result
// grid, printing through a template, Excel export) with a line chart of the result, a sort of
// the result rows on the client, the extended period presets and a readable condition text
// (fCaXunTiaoJian) that travels to the printout in the condition record.
//
// "生成报表" (btn5Click), with the grid detached for its length:
//   the right TonJiQx -> BeforetonJiCheck (closes the old result, trims, dates, partner,
//   handler, then the leaf's BeforeTonJiCheckChild) -> SetSqlTiaoJian -> the client sort is
//   dropped -> OpenDb -> Setsort -> SetJieGuoCap.
//
// A leaf's ChuShiZhi sets, in this order: sName, fConfigPath (ZtInfo.Path), ZbzdSetPro,
// TonJiQx, DanJuMuBanName, DanJuDaYinClass; its constructor sets the caption, the title (pnl4),
// its series (DbChart1->AddSeries), its own condition panels (AddTiaoJianPanel) and the page
// shown first. What a leaf usually writes:
//
//   bool SetSqlTiaoJian() override {
//       TSouZhiTiaoJian t;
//       if (!BiaoZhunTiaoJian(t, true)) return false;    // dates, yx = 1, partner, handler
//       t.Add(" and djlx in (4,5)", QString());          // the leaf's own parts
//       return SetTiaoJian(t, QString());                // cut " 且 ", appendix, condition row
//   }
//   bool OpenDb() override {
//       return LoadResult(select) && FinishResult();     // one select with TonJiQx; formats
//   }
//   bool SetJieGuoCap() override {
//       SetFooterSums({"ssje1", "dzje1", "jmje1"});
//       BindSeries(lnsrsDanJuJinE, "rq", "ssje1");
//       return true;
//   }

#include "client/core/BaseForm.h"
#include "client/core/DefaultColInfos.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/BaoBiaoTiaoJian.h"
#include "client/reports/DbLineChart.h"
#include "client/reports/TonJiBase.h"
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TPanelSplitter;
namespace grid {
class DataGrid;
}

// ---- period presets of the charted statistics ----

// The items of the base's period box, "前1月" (position 4) chosen at start.
const QStringList& SouZhiRiQiDuanItems();
inline constexpr int SouZhiRiQiDuanDefault = 4;

// The first and last day of a preset seen from `today`: the plain presets, with "本周", "本月"
// and "今年" running to the end of the week, month and year, "上周", "上月" and "去年", and the
// items 最近N年 and 最近N个月. Nothing for any other text; for a 最近… item of a length that
// holds no number it shows "自动时间段错误，不过不影响您的正常使用！" and gives nothing.
std::optional<std::pair<QDate, QDate>> SouZhiRiQiDuanDates(const QString& item, const QDate& today);

// ---- the condition clause and its readable text ----

// Both built part by part; every part ends its text with "” 且 ".
struct TSouZhiTiaoJian {
    QString Sql;
    QString Text;
    void Add(const QString& sql, const QString& text)
    {
        Sql += sql;
        Text += text;
    }
};

// The fields of the charted statistics' condition record, in order: QiRi, ZhiRi,
// ZangKuanZuangTai, SenHeZuangTai, WangLaiDanWeiMinGx, WangLaiDanWeiMin, WangLaiDanWeiFenLei,
// WangLaiDanWeiHanZiLei, JinSouRenMin, JinSouRenMinGx, JinSouRenFenLei, JinSouRenHanZiLei,
// ZonTiaoJian.
const QList<TTiaoJianZiDuan>& SouZhiTiaoJianZiDuan();

// The partner and handler panels of the charted statistics (their captions, button names and
// messages differ from the plain reports').
const TMinChenFenLeiPeiZhi& SouZhiWangLaiDanWeiPeiZhi();
const TMinChenFenLeiPeiZhi& SouZhiJinSouRenPeiZhi();

// ---- the base form ----

class TFrmSouZhiTonJiBase : public TFrmBase {
    Q_OBJECT
public:
    static constexpr int MinWidth = 1024;
    static constexpr int MinHeight = 600;
    static constexpr int Pgc1Width = 220;

    explicit TFrmSouZhiTonJiBase(QWidget* owner = nullptr);
    ~TFrmSouZhiTonJiBase() override;

    // ---- configuration, set by the leaf's ChuShiZhi ----
    TLbzdSetProcedure ZbzdSetPro = nullptr;  // column preset of the result grid
    TCols_qv Zbzd;                           // the result grid's column set
    uint8_t TonJiQx = 0;                     // the report's right, also sent with the query
    QString DanJuMuBanName;                  // template kind of the printouts
    TFrmBaoBiaoDaYinBaseClass DanJuDaYinClass = nullptr;

    // ---- built by SetSqlTiaoJian ----
    QString fSqlTiaoJian;   // the WHERE part of the statement
    QString fCaXunTiaoJian; // the readable condition text

    // ---- the four operations of the leaves ----
    virtual bool SetSqlTiaoJian() = 0;
    virtual bool SetJieGuoCap() = 0;
    virtual bool OpenDb() = 0;
    // The leaf's own input checks, run last by BeforetonJiCheck.
    virtual bool BeforeTonJiCheckChild();

    // ---- the report's data ----
    ds::DataSet ClientDataSetZb;   // the result rows
    ds::DataSet CdsTonJiTiaoJian;  // the one-row condition record ("统计条件" of the printout)
    bool IsActive() const { return m_active; }
    bool HasRows() const { return m_active && ClientDataSetZb.recordCount() > 0; }

    // ---- the run ----
    void btn5Click();  // 生成报表
    // Closes the old result, trims every text, then the checks of dates, partner and handler,
    // then BeforeTonJiCheckChild; the first failure shows its message and gives false.
    bool BeforetonJiCheck();
    // Orders the rows on the client by Zbzd's sort and marks the titles; without a sort the rows
    // keep the order they came in. The chart follows.
    void Setsort();

    // ---- what the leaves build with ----
    // The relation fragment of a name condition: the edit's text upper-cased (and written back),
    // then "=" + QuotedStr(text), " like " + LikeContains(text), "<>" …, " not like " ….
    // Nothing after "关系错误！" for any other relation.
    std::optional<QString> GetStrGx(QComboBox* CbbGx, QLineEdit* EdtNr);
    // The standard parts: the date range on ywrq, " and yx = 1" when `withValidity`, the partner
    // condition, the handler condition (clause and text); false after "关系错误！".
    bool BiaoZhunTiaoJian(TSouZhiTiaoJian& tiaoJian, bool withValidity);
    // Stores the clause, the text without its last three characters (the trailing " 且 ") and
    // `appendix` after it, and fills the condition row; true.
    bool SetTiaoJian(const TSouZhiTiaoJian& tiaoJian, const QString& appendix);
    // The condition row: made anew with the fields of SouZhiTiaoJianZiDuan, one record of the
    // dates, the partner and handler texts of the panels shown, and ZonTiaoJian.
    void SetTonJiTiaoJianCds(ds::DataSet& aCds);

    // Sends `select` with TonJiQx and loads the answer as the new result; false when the call
    // failed (its message shown) or the answer could not be read.
    bool LoadResult(const QString& select);
    // The display formats of Zbzd on the result; true.
    bool FinishResult();
    // The footer: a sum under each column whose field (case ignored) is in `sumFields`, "合计"
    // centred under the first other visible column; then the result pages get the focus.
    void SetFooterSums(const QStringList& sumFields);
    // Detaches `series` and binds it to the result: labels from `labelField`, values from
    // `valueField`.
    void BindSeries(QLineSeries* series, const QString& labelField, const QString& valueField);

    // Places a panel of the leaf's own below those of the base (above "生成报表").
    void AddTiaoJianPanel(QWidget* panel);
    // Shows the chart page ("折线图") or the grid page ("报表") first.
    void ShowZheXianTuFirst(bool chart);

    // ---- handlers ----
    void Cbb3Change();            // the preset's dates from today
    void ApplyPreset(const QDate& today);
    void SetWangLaiDanWeiCtrlState();
    void SetJinSouRenCtrlState();
    void btn3Click();             // 打印报表
    void btn4Click();             // 保存Excel
    void btnSortClick();          // 多列排序 / 单列排序
    void DbGrdEh1TitleClick(const QString& field);
    void Chk1Click();             // 3D
    void btn12Click();            // hides or shows the condition pages

    // ---- controls (objectName = the name used here) ----
    QTabWidget* pgc1;
    QWidget* ts1;
    QScrollArea* scrlbx1;
    QFrame* pnl1;
    QLabel* lbl9;       // 业务日期
    QComboBox* Cbb3;
    QLabel* lbl1;       // 起日
    QDateEdit* dtpQ;
    QLabel* lbl2;       // 止日
    QDateEdit* dtpZ;
    TMinChenFenLeiPanel* pnlWangLaiDanWei;
    TMinChenFenLeiPanel* pnlJinSouRen;
    QPushButton* btn5;  // 生成报表
    QLabel* lbl3;       // the red note
    TPanelSplitter* spl4;
    QPushButton* btn12;
    QFrame* tlb1;
    QToolButton* btn3;  // 打印报表
    QToolButton* btn4;  // 保存Excel
    QLabel* pnl4;       // the title
    QTabWidget* pgc2;
    QWidget* tsZheXianTu;
    TDbLineChart* DbChart1;
    QCheckBox* Chk1;    // 3D
    QWidget* tsBaoBiao;
    grid::DataGrid* DbGrdEh1;
    QPushButton* btnSort;

    // Shortcuts to the panels' controls under the names the leaves use.
    QCheckBox* ChkWangLaiDanWei() const;
    QCheckBox* ChkJinSouRen() const;

    QString LayoutFile() const { return fConfigPath + sName + QStringLiteral("_db1.db"); }

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;
    void resizeEvent(QResizeEvent* event) override;

    // Rows of the date panel, for the by-period base: above the preset box and below the
    // pickers.
    QVBoxLayout* pnl1Top() const { return m_pnl1Top; }
    QVBoxLayout* pnl1Bottom() const { return m_pnl1Bottom; }

private:
    void buildUi();
    void buildConditionPage(QWidget* page, QVBoxLayout* pageLayout);
    void buildResultPages();
    void placeTitle();
    void captionSortButton();

    QVBoxLayout* m_tiaoJianLayout = nullptr;  // the leaves' panels, above "生成报表"
    QVBoxLayout* m_pnl1Top = nullptr;
    QVBoxLayout* m_pnl1Bottom = nullptr;
    bool m_active = false;
};

// ---- print form ----

// The print form of a charted statistics form: its caption, its report's column preset, and
// the condition record whose summary ZonTiaoJian the template sees as "统计条件".
class TFrmSouZhiTonJiDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    TFrmSouZhiTonJiDaYin(QWidget* owner, const QString& caption, TLbzdSetProcedure preset);

protected:
    void FuChuZhi() override;

private:
    QString m_caption;
    TLbzdSetProcedure m_preset;
};
