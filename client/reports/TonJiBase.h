#pragma once
// TFrmTonJiBase, the base of every report with one result grid: the reconciliations, the
// document detail reports, the partner balances, the goods in/out detail, the operating
// profit statement and the stock balance. A condition page on the left (the leaf stacks its
// condition panels there), a read-only result grid on the right, a tool bar with "保存Excel"
// and "打印报表".
//
// "生成报表" runs four steps the leaf fills in, after the report's right:
//   BeforetonJiCheck  -> checks the conditions, shows the first problem;
//   SetSqlTiaoJian    -> builds the condition texts and refills the condition record;
//   OpenDb            -> runs the query (OrderedSelect, RunQuery) into ClientDataSetZb;
//   SetJieGuoCap      -> footers (SetFooterSums).
// The grid is detached and the busy panel shown for the length of the build, whatever happens.
//
// The base also prints the result through a template and the report's print form (protocol
// in BaoBiaoDaYinBase.h), exports the grid as an Excel sheet, re-runs the query with the last
// conditions when the sort changes, offers the column dialog and the drill-down to the
// document behind a row, and keeps the grid layout in fConfigPath + sName + "_db1.db".
//
// A leaf's ChuShiZhi sets sName, fConfigPath (ZtInfo.Path), ZbzdSetPro, TonJiQx,
// DanJuMuBanName, BaoBiaoDaYinClass and TiaoJianZiDuan; its constructor places its condition
// panels and its extra tool buttons. The base's FormShow lays the saved layout over the preset
// and applies the period box once; a leaf's FormShow continues from there (fixed sorts).

#include "client/core/BaseForm.h"
#include "client/core/DefaultColInfos.h"
#include "client/documents/DanJuXinXiBase.h"
#include "client/reports/BaoBiaoTiaoJian.h"
#include "client/reports/TonJiKuangJia.h"
#include "common/ColsQv.h"
#include "platform/base/Variant.h"
#include "platform/dataset/DataSet.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QLabel;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QPushButton;
class QVBoxLayout;
class TFrmBaoBiaoDaYinBase;
class TPanelSplitter;
namespace grid {
class DataGrid;
}

class TFrmTonJiBase : public TFrmBase {
    Q_OBJECT
public:
    static constexpr int MinWidth = 1024;
    static constexpr int MinHeight = 600;
    static constexpr int Pgc1Width = 200;

    explicit TFrmTonJiBase(QWidget* owner = nullptr);
    ~TFrmTonJiBase() override;

    // ---- configuration, set by the leaf's ChuShiZhi ----
    TLbzdSetProcedure ZbzdSetPro = nullptr;  // column preset of the result grid
    TCols_qv Zbzd;                           // column set of the result grid
    uint8_t TonJiQx = 0;                     // the report's right, also sent with the query
    QString DanJuMuBanName;                  // template kind of the report's print templates
    TFrmBaoBiaoDaYinBaseClass BaoBiaoDaYinClass = nullptr;
    QStringList TiaoJianZiDuan;              // fields of the condition record (BaoBiaoTiaoJian.h)
    QString DanJuLshZiDuan = QStringLiteral("lsh");  // key field of the drill-down

    // ---- the four steps, each true to go on ----
    virtual bool SetSqlTiaoJian() = 0;
    virtual bool SetJieGuoCap() = 0;
    virtual bool OpenDb() = 0;
    virtual bool BeforetonJiCheck() = 0;

    // ---- the report's data ----
    ds::DataSet ClientDataSetZb;   // the result rows
    ds::DataSet CdsTonJiTiaoJian;  // the one-row condition record
    // A result has been loaded (the data set is active).
    bool IsActive() const { return m_active; }
    bool HasRows() const { return m_active && ClientDataSetZb.recordCount() > 0; }

    // ---- building ----
    // "生成报表": the right, then the four steps (see above).
    void btn5Click();

    // The ordered result query: the preset's select list + " from " + view + condition +
    // " order by " + the sort of Zbzd.
    QString OrderedSelect(const QString& view, const QString& condition) const;
    // The sort clause of Zbzd: "f1 asc,f2 desc" for a multi-column sort, else "f asc".
    QString SortClause() const;
    // Runs the selects with TonJiQx; false after the wrapper's message, the rows kept.
    bool RunQuery(const QStringList& selects, Variant& data);
    // Loads result packet `xml` into ClientDataSetZb as the new result; false (logged, box)
    // when it cannot be read, the previous rows kept.
    bool LoadResult(const QString& xml);
    // The end of every OpenDb: display formats and sort marks.
    void FinishResult();
    // The OpenDb of a report with one select: RunQuery, LoadResult and FinishResult; false when
    // the query failed or its answer could not be read, the rows shown before kept.
    bool OpenSelect(const QString& select);
    // The footer totals: every column whose upper-cased field is in `sumFields` sums, the
    // first other visible column reads "合计".
    bool SetFooterSums(const QStringList& sumFields);

    // ---- conditions (the panels this report shows) ----
    TQiZhiRiQiPanel* AddQiZhiRiQi();
    TMinChenFenLeiPanel* AddWangLaiDanWei();
    TMinChenFenLeiPanel* AddJinSouRen();
    TSangPinPanel* AddSangPinZiLiao();
    // Places a panel of the leaf's own below those added before.
    void AddTiaoJianPanel(QWidget* panel);
    // The checks of the shown panels in their order: trim, dates, partner, handler, goods.
    bool TiaoJianCheck();
    // The fragments of the shown panels appended in the order partner, handler, goods; false
    // after "关系错误！".
    bool AppendTiaoJian(QString& condition) const;
    // Makes the condition record anew with the fields of TiaoJianZiDuan and one row of the
    // shown panels' texts.
    void SetTonJiTiaoJianCds();

    TQiZhiRiQiPanel* pnl1 = nullptr;
    TMinChenFenLeiPanel* pnlWangLaiDanWei = nullptr;
    TMinChenFenLeiPanel* pnlJinSouRen = nullptr;
    TSangPinPanel* pnlSangPinZiLiao = nullptr;

    // ---- tool bar actions ----
    void btn3Click();  // 打印报表
    void btn4Click();  // 保存Excel
    void btn1Click();  // 排序设置
    void btn12Click(); // hides or shows the condition page
    // A title click, for the leaves that sort by title (BindTitleSort).
    void DbGrdEh1TitleBtnClick(const QString& field);
    // "置列显示": the column dialog on the current layout.
    void ZhiLieXianShi();
    // "查看单据": the entry form of the current row's document, view only, modal.
    void ChaKanDanJu();

    // A flat tool button appended to the tool bar, its glyph above its caption; a plain glyph
    // until the leaf gives it its own.
    QToolButton* AddToolButton(const QString& name, const QString& caption);
    void BindTitleSort();
    // White and F9F9F9 rows, odd record numbers white.
    void BindBandedRows();

    // ---- controls (objectName = the name used here) ----
    QTabWidget* pgc1;
    QWidget* ts1;
    QScrollArea* scrlbxscrbxscrlbx1;
    QLabel* lbl3;
    QPushButton* btn5;
    QFrame* tlb1;
    QToolButton* btn4;
    QToolButton* btn3;
    TPanelSplitter* spl4;
    QPushButton* btn12;
    QTabWidget* pgc2;
    QWidget* ts3;
    grid::DataGrid* DbGrdEh1;
    QLabel* pnl4;
    QLabel* Panel1;
    QPushButton* btn1 = nullptr;  // 排序设置, hidden unless the leaf sorts

    QString LayoutFile() const { return fConfigPath + sName + QStringLiteral("_db1.db"); }

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;
    void resizeEvent(QResizeEvent* event) override;

    // The leaf's drill-down: the entry form class and its settings key for the current row;
    // false for a row without one (nothing happens then, no message).
    virtual bool DanJuXinXiOfRow(TDanJuXinClass& DanJuXinXiClass, QString& DanJuXinXiSname);

private:
    void buildUi();
    void placeTitle();
    void captionSortButton();
    // Runs OpenDb again with the last conditions, when a result is loaded.
    void reopen();
    // The drill-down once the report has rows.
    void viewDocument();

    QVBoxLayout* m_tiaoJianLayout = nullptr;  // the condition panels, from the top
    bool m_active = false;
};
