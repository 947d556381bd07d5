#pragma once
// TFrmDanJuGuanLiBase, the list of one document kind: the headers of the kind's header view,
// page by page, with the left panel's filter, the find bar, title sorting, the column and sort
// dialogs, and the buttons that view, add and modify a document through the kind's entry form,
// delete, approve and un-approve it through the server, and print it through the template
// chooser and the kind's print form. A concrete list only fills in its configuration in
// ChuShiZhi (see DanJuGuanLi.h); everything else is here.
//
// The list never changes its rows after its own writes: the change notices of every client,
// its own included, keep the loaded rows current (ExecuteCmd). A notice that this list caused
// (CtrlFormHandle) leaves the cursor on the changed row; any other puts it back where it was.
//
// The record actions and the notices are in DanJuGuanLiJiLu.cpp.

#include "client/basedata/PagedList.h"
#include "client/core/BaseForm.h"
#include "client/core/DefaultColInfos.h"
#include "client/documents/DanJuKinds.h"
#include "client/documents/DanJuXinXiBase.h"
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

#include <QString>
#include <QTimer>

#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;
class TPanelSplitter;
namespace grid {
class DataGrid;
}

class TFrmDanJuGuanLiBase : public TFrmBase {
    Q_OBJECT
public:
    static constexpr int DefaultRecordInAPage = 50;
    static constexpr int PnlLeftWidth = 186;

    explicit TFrmDanJuGuanLiBase(QWidget* owner = nullptr);
    ~TFrmDanJuGuanLiBase() override;

    // ---- state ----
    TCols_qv Zbzd;  // header grid: preset, overlaid by the layout file
    TCols_qv Cbzd;  // lines: only the select list of the print query
    QString fSqlTiaoJian;  // empty or " where ..."; the condition of both statements of a load
    int fCurrentPage = 1;
    int fPagesCount = 0;
    int fRecordCount = 0;
    // Notices queued up to this serial were queued before the count was read: it holds their
    // rows already.
    uint64_t fCountReadAfter = 0;
    int fRecordInAPage = DefaultRecordInAPage;
    bool IsSouCixianShi = true;  // until the first load has succeeded

    // ---- configuration, set by the concrete list's ChuShiZhi ----
    QString ZTb;  // main table: Tbname of delete and approve
    QString CTb;  // line table
    QString ZSt;  // header view: what every query reads and the key notices are matched with
    QString CSt;  // line view; empty for the kinds without lines
    TLbzdSetProcedure ZbzdSetPro = nullptr;
    TLbzdSetProcedure CbzdSetPro = nullptr;
    uint8_t DjTjQx = 0, DjXgQx = 0, DjScQx = 0, DjShQx = 0, DjFsQx = 0, DjDyQx = 0;
    QString DanJuXinXiSname;     // the entry form's settings key (its "IsShowModal")
    QString DanJuMuBanName;      // template kind
    TDanJuXinClass DanJuXinXiClass;
    QString DanJuDaYinClass;     // print class name

    // Every configuration field above and sName from the kind's row of the kinds table.
    void SetDanJuKind(TDanJuKind kind);

    ds::DataSet ClientDataSetZb;    // the loaded page
    ds::DataSet ClientDataSetTemp;  // the count and notice packets

    // ---- loading ----
    // Loads page fCurrentPage under fSqlTiaoJian and the sort of Zbzd. On failure (the query
    // has told the user) rows, counters and the page number stay as they were.
    bool DbGrd1Fill();
    // Presets, layout file and page size; always true.
    bool DuRuIniZhi();
    // The statements of a load of `page` under `condition`: the count and the page, read
    // from the end when `total`, the count under the same condition, is known.
    QString CountSql(const QString& condition) const;
    QString PageSelectSql(const QString& condition, int page, int total = -1) const;
    void SetREdt1Text();
    void SetDbGrd1Caption();
    void Cbb1Fill();
    void SetPnl3State();
    void ChuShiUi();
    // A search or filter result is shown ("关闭查找" visible).
    bool ShowsFindResults() const;
    QString LayoutFile() const { return fConfigPath + sName + QStringLiteral("_db1.db"); }

    // ---- change notices ----
    void ExecuteCmd(TCommandInfo Cmd) override;

    // ---- handlers ----
    void Timer1Timer();
    void btn4Click();   // 查看
    void btn5Click();   // 添加
    void btn6Click();   // 修改
    void btn7Click();   // 删除
    void btn28Click();  // 审核
    void btn29Click();  // 反审
    void btn9Click();   // 打印
    void btn13Click();  // 设置: the column dialog
    void btn22Click();  // the sort dialog
    void btn17Click();  // 刷新
    void btn12Click();  // 查找 of the find bar
    void btn11Click();  // 关闭查找
    void btn18Click();  // 查找 of the left panel
    void btn21Click();  // 上一页
    void btn23Click();  // 下一页
    void btn24Click();  // 到首页
    void btn25Click();  // 到尾页
    void btn26Click();  // 到指定页
    void btn27Click();  // 修改每页记录数
    void btn19Click();  // hides and shows the left panel
    void btnWangLaiDanWeiClick();
    void btnJinSouRenClick();
    void cbb1Change();
    void CbbRiQiDuanChange();
    void DbGrdEhZbTitleClick(const QString& field);

    // ---- controls (objectName = the name used here) ----
    QFrame* tlb1;
    QPushButton *btn4, *btn5, *btn6, *btn17, *btn7, *btn28, *btn29, *btn9, *btn13;
    QFrame* pnl3;
    QComboBox *cbb1, *cbb2;
    QLineEdit* Edt1;
    QDateTimeEdit* dtp1;
    QPushButton *btn12, *btn11;

    QFrame* pnlLeft;
    QFrame* pnlDanJuZhuangTai;
    QFrame* pnl8;
    QCheckBox* ChkSenHeZuangTai;
    QRadioButton *RBtnYiSenHe, *RBtnWeiSenHe;
    QFrame* pnl4;
    QCheckBox* ChkYiJieQing;
    QRadioButton *RBtnYiJieQin, *RBtnWeiJieQin;
    QFrame* pnlLeftTop;
    QCheckBox* ChkWangLaiDanWei;
    QComboBox* CbbWangLaiDanWei;
    QLineEdit* EdtWangLaiDanWei;
    QPushButton* btnWangLaiDanWei;
    QFrame* pnl2;
    QCheckBox* ChkJinSouRen;
    QComboBox* CbbJinSouRen;
    QLineEdit* EdtJinSouRenXm;
    QPushButton* btnJinSouRen;
    QFrame* pnlYeWuRiQi;
    QCheckBox* ChkYeWuRiQi;
    QComboBox* CbbRiQiDuan;
    QDateEdit *DtpQ, *DtpZ;
    QPushButton* btn18;
    TPanelSplitter* spl4;
    QPushButton* btn19;

    QFrame* pnl6;
    QPushButton *btn21, *btn23, *btn24, *btn25, *btn26, *btn27, *btn22;
    QTextEdit* REdt1;
    grid::DataGrid* DbGrdEhZb;
    QMenu* pm1;
    QTimer Timer1;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;

private:
    void buildUi();
    QWidget* buildToolBar();
    QWidget* buildLeftPanel();
    QWidget* buildRightPanel();
    void connectHandlers();
    void addMenuEntry(const QString& caption, QPushButton* button);

    // Loads `page` under `condition`; both are taken only when the load succeeds. The count is
    // read again for a new condition, the first load and wherever `recount` asks for it.
    bool loadPage(int page, const QString& condition, TRecount recount = TRecount::Yes);
    // A search or filter: page 1 under `condition`, then "关闭查找" shows what is on screen.
    void showFindResult(const QString& condition);
    void setBtn22Caption();
    // A paging button: the page it moves to loaded, or its refusal.
    void movePage(TPageMove move);
    void saveSettings();

    // ---- record actions (DanJuGuanLiJiLu.cpp) ----
    bool hasRows() const;
    // The current row's field, as text; empty without rows.
    QString currentValue(const QString& field);
    QString currentLsh() { return currentValue(QStringLiteral("lsh")); }
    // "当前没有可供操作的记录！" without rows.
    bool needRows();
    // The list's refusal without right `perm`.
    bool needRight(uint8_t perm);
    // The kind's entry form in `mode` on `lsh`, sending its notices to this list.
    void openEntryForm(uint8_t mode, const QString& lsh);
    // Approves (true) or un-approves the current document.
    void senHe(bool IsSenHe);
    QString headerRowSql(const QString& lsh) const;

    // ---- notices (DanJuGuanLiJiLu.cpp) ----
    void OnRecordAdded(const TCommandInfo& Cmd);
    void OnRecordModified(const TCommandInfo& Cmd);
    void OnRecordDeleted(const TCommandInfo& Cmd);
    void OnListRefill();
    void OnSettingsChanged();
    bool isOwnNotice(const TCommandInfo& Cmd) const { return Cmd.CtrlFormHandle == Handle(); }
    void returnTo(const QString& lsh);
    // The count of the list's rows and its pages after a row came or went.
    void setRecordCount(int records);

    QString m_firstPresetCaption;  // the default of Cbb1Text
};
