#pragma once
// TFrmJiBenZiLiaoGuanLiBase, the one list form behind the goods, partner and employee lists: a
// category tree on the left and one page of records of a view on the right, with paging, a
// find bar, title sorting, the column and sort dialogs, Excel export and import, the category
// menu, the record buttons that open the kind's entry form, and the live update of tree and
// page from change notices. A concrete list only fills in its configuration in ChuShiZhi.
//
// The list never changes its rows or its tree after its own writes: it waits for the change
// notice like every other open list; a notice that this list caused (CtrlFormHandle) moves the
// cursor to the changed row.
//
// As a window it is a child of the workspace; as a picker (fIsShowModal, btn10 shown) it is a
// modal dialog whose chosen row is the current row of ClientDataSetZb (see BaseDataPicker.h).

#include "client/basedata/JiBenZiLiaoXinXiBase.h"
#include "client/basedata/KeyedListSql.h"
#include "client/basedata/PagedList.h"
#include "client/core/BaseForm.h"
#include "client/core/DefaultColInfos.h"
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

#include <QDateTime>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TPanelSplitter;
namespace grid {
class DataGrid;
}

class TFrmJiBenZiLiaoGuanLiBase : public TFrmBase {
    Q_OBJECT
public:
    static constexpr int DefaultRecordInAPage = 50;
    static constexpr int DefaultPnlLeftWidth = 185;
    static constexpr int Pnl3Width = 231;  // the find panel without "关闭查找"

    explicit TFrmJiBenZiLiaoGuanLiBase(QWidget* owner = nullptr);
    ~TFrmJiBenZiLiaoGuanLiBase() override;

    // ---- state ----
    QString fSqlTiaoJian;        // the condition: empty or " where ..."
    QString fCdsDbGrd1CountSql;  // "select count(*) as jls from " + ZlSt + condition
    int fCurrentPage = 1;
    int fPagesCount = 0;
    int fRecordCount = 0;
    // Notices queued up to this serial were queued before the count was read: it holds their
    // rows already.
    uint64_t fCountReadAfter = 0;
    int fRecordInAPage = DefaultRecordInAPage;
    bool HadSelect = false;  // picker: a row was chosen

    // ---- configuration, set by the concrete list's ChuShiZhi ----
    TCols_qv Lbzd;
    QString FlSt;  // relation the tree is read from
    QString ZlSt;  // relation the records are read from
    QString FlTb;  // category table the category menu writes
    QString ZlTb;  // record table delete writes
    TLbzdSetProcedure LbzdSetPro = nullptr;
    bool fIsLoadFenLeiSu = false;
    uint8_t FlTjQx = 0, FlXgQx = 0;
    uint8_t ZlTjQx = 0, ZlXgQx = 0, ZlScQx = 0, ZlDCQx = 0;
    QString QuanXianQianZui;  // subject of the refusal texts: "商品资料"
    TFrmJiBenZiLiaoXinXiBaseClass XinXiFrmClass = nullptr;  // the kind's entry form

    ds::DataSet ClientDataSetZb;    // the loaded page
    ds::DataSet ClientDataSetTemp;  // count and category packets

    // ---- loading ----
    bool DuRuIniZhi();
    void SetSql();
    // Reads the count again only where `recount` asks for it or the condition changed.
    bool DbGrd1Fill(TRecount recount = TRecount::Yes);
    // No count packet: the count stays.
    bool DbGrd1Fill2(const std::optional<QString>& CountXml, const QString& DataXml);
    bool FillLeft2(const QString& DataXml);
    // The page statement of the current page under fSqlTiaoJian; `total`, when known, is its
    // count (see ListPageStatement).
    QString BuildPageSql(int total = -1) const;
    void SetREdt1Text();
    void SetDbGrd1Caption();
    void SetPnl3State();
    int Pnl3WidthWithClose() const;
    void ChuShiUi();
    void Cbb1Fill();
    QString LayoutFile() const { return fConfigPath + sName + QStringLiteral("_db1.db"); }

    // ---- change notices ----
    void ExecuteCmd(TCommandInfo Cmd) override;

    // The find-results node, or nullptr while none is shown.
    QTreeWidgetItem* FindResultNode() const;
    bool ShowsFindResults() const;

    // ---- controls (objectName = the name used here) ----
    QFrame* tlb1;
    QPushButton *btn1, *btn4, *btn5, *btn27, *btn6, *btn7, *btn13, *SpeedButton1, *btn9, *btn10;
    QFrame* pnl3;
    QComboBox *cbb1, *cbb2;
    QLineEdit* Edt1;
    QDateTimeEdit* dtp1;
    QPushButton *btn12, *btn29;
    QFrame* pnlLeft;
    QCheckBox* ChkZiFenLei;
    QTreeWidget* tv1;
    QMenu* pm1;
    QAction *N1, *N2, *N4, *N5;
    TPanelSplitter* spl1;
    QPushButton* btn21;
    QFrame* pnl4;
    QPushButton *btn19, *btn20, *btn17, *btn16, *btn15, *btn18, *btn22;
    QTextEdit* REdt1;
    grid::DataGrid* DbGrdEh1;
    QMenu* pm3;
    QAction *N15, *N9, *N10, *N11, *N12;
    QTimer Timer1;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;

    // ---- handlers ----
    void Timer1Timer();
    void tv1Change();
    void ChkZiFenLeiClick();
    void cbb1Change();
    void btn12Click();  // 查找
    void btn29Click();  // 关闭查找
    void btn19Click();  // 上一页
    void btn20Click();  // 下一页
    void btn17Click();  // 到首页
    void btn16Click();  // 到尾页
    void btn15Click();  // 到指定页
    void btn18Click();  // 修改每页记录数
    void btn27Click();  // 刷新
    void btn22Click();  // sort dialog
    void btn13Click();  // 设置
    void SpeedButton1Click();  // 导出Excel
    void btn9Click();   // Excel导入
    void btn21Click();  // left panel
    void btn10Click();  // 选择
    void DbGrdEh1TitleClick(const QString& field);

    // ---- category menu ----
    void pm1Popup();
    void N1Click();  // 新建同级分类
    void N2Click();  // 新建下级分类
    void N4Click();  // 修改分类名称
    void N5Click();  // 删除选中分类

    // ---- record actions ----
    void ViewRecord();     // 查看
    void AddRecord();      // 空白添加
    void CopyAddRecord();  // 复制添加
    void ModifyRecord();   // 修改
    void DeleteRecord();   // 删除

private:
    void buildUi();
    QWidget* buildToolBar();
    QWidget* buildLeftPanel();
    QWidget* buildRightPanel();
    void connectHandlers();

    // Loads page `page`; the page number stays when the load fails.
    bool loadPage(int page, TRecount recount = TRecount::No);
    void movePage(TPageMove move);
    bool hasRows() const;
    void saveSettings();
    void markFindResults();
    void removeFindResults();
    QString currentId();
    TListSource listSource() const;
    QString m_countedSql;  // the count statement of the count shown

    // Record actions: the right of a record button, with the list's refusal text; the entry
    // form in `mode`, on record `id`, with the tree's category for a new record.
    bool testListRight(uint8_t perm, const QString& action) const;
    void openEntryForm(uint8_t mode, const QString& id, bool withCategory);

    // Notice handlers.
    void OnCategoryAdded(const TCommandInfo& Cmd);
    void OnCategoryRenamed(const TCommandInfo& Cmd);
    void OnCategoryDeleted(const TCommandInfo& Cmd);
    void OnRecordAdded(const TCommandInfo& Cmd);
    void OnRecordModified(const TCommandInfo& Cmd);
    void OnRecordDeleted(const TCommandInfo& Cmd);
    void OnSettingsChanged();
    bool isOwnNotice(const TCommandInfo& Cmd) const { return Cmd.CtrlFormHandle == Handle(); }
    // The count of the list's rows and its pages after a row came or went.
    void setRecordCount(int records);
    uint64_t m_pageQueriedAfter = 0;  // the notices queued when the list's query went out

    QString m_firstPresetCaption;   // default of Cbb1Text
    bool m_treeChangeAttached = false;  // tv1Change runs only while attached
};
