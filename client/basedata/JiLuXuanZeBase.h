#pragma once
// TFrmJiLuXuanZeBase, the record picker base: a modal, paged, searchable list of one view,
// always narrowed by the creator's restriction, from which the user picks one or more rows.
// The document pickers derive from it and fill in, in their ChuShiZhi, the settings key sName,
// the view ZSt, the column preset ZbzdSetPro and, for "查看", DanJuXinXiClass and
// DanJuXinXiSname. It keeps its settings in the application's ini file and its layout file in
// the application's settings folder, not in the account set.
//
//   TFrmYinSouDanJuXuanZe picker(this);
//   picker.XianZhiTiaoJian = "ysh = 1 and yjye <> 0 and wldw = " + QuotedStr(name);
//   picker.fIsShowModal = true;
//   picker.ChuShiZhi();
//   picker.exec();
//   if (picker.HasSelected) {
//       for (int row : picker.DbGrdEhZb->selectedRows()) { picker.Cds1.setRecNo(row + 1); ... }
//   }

#include "client/basedata/PagedList.h"
#include "client/core/BaseForm.h"
#include "client/core/DefaultColInfos.h"
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace grid {
class DataGrid;
}

// The document entry form class that "查看" opens: a new form of that class owned by `owner`,
// in view mode (1) on the document whose serial is `lsh`, sending its change notices to window
// `cmdFormHwnd`, to be shown modally; not yet initialised with ChuShiZhi.
using TDanJuXinXiClass = std::function<TFrmBase*(QWidget* owner, const QString& lsh, uint32_t cmdFormHwnd)>;

// The class reference of an entry form type T with the fields DanJuXianShiFangShi, fLSH and
// CmdFormHwnd.
template <class T>
TDanJuXinXiClass DanJuXinXiClassOf()
{
    return [](QWidget* owner, const QString& lsh, uint32_t cmdFormHwnd) -> TFrmBase* {
        auto* form = new T(owner);
        form->DanJuXianShiFangShi = 1;
        form->fLSH = lsh;
        form->CmdFormHwnd = cmdFormHwnd;
        return form;
    };
}

// The picker's page statement: the column set's select list over the view and condition, in
// the set's sort; page 1 (and anything below) as "select first n skip 0 ...", later pages with
// " rows a to b" appended.
QString JiLuXuanZePageSql(const TCols_qv& cols, const QString& view, const QString& condition, int page,
                          int rowsPerPage);

class TFrmJiLuXuanZeBase : public TFrmBase {
    Q_OBJECT
public:
    static constexpr int DefaultRecordsInAPage = 50;

    explicit TFrmJiLuXuanZeBase(QWidget* owner = nullptr);
    ~TFrmJiLuXuanZeBase() override;

    // --- set by the creator and the subclass ---
    QString XianZhiTiaoJian;  // restriction without "where"; empty: none
    QString ZSt;              // the view listed
    QString CSt;              // the line view; not used here
    TLbzdSetProcedure ZbzdSetPro = nullptr;
    TDanJuXinXiClass DanJuXinXiClass;
    QString DanJuXinXiSname;  // settings section of that entry form

    // --- state ---
    TCols_qv Zbzd;
    QString fsqlTiaoJian;  // " where ..." or empty
    int fCurrentPage = 1;
    int fPagesCount = 0;
    int fRecordCount = 0;
    int fRecordInAPage = DefaultRecordsInAPage;
    bool FIsFindEr = false;
    bool HasSelected = false;  // out

    // The rows of the current page; the creator reads the chosen ones after the picker closed.
    ds::DataSet Cds1;
    ds::DataSet CdsTemp;  // the count
    grid::DataGrid* DbGrdEhZb;

    // --- handlers; the subclasses call or replace them ---
    void tmr1Timer();          // the first load
    void btnBtnbtn4Click();    // 查看
    void btnBtnbtn13Click();   // 设置: the column dialog
    void btnBtn4Click();       // 确定
    void btn1Click();          // 取消
    void btnBtnbtn12Click();   // 查找
    void btnBtn1Click();       // 关闭查找
    void btn21Click();         // 上一页
    void btn23Click();         // 下一页
    void btn24Click();         // 到首页
    void btn25Click();         // 到尾页
    void btn26Click();         // 到指定页
    void btn27Click();         // 修改每页记录数
    void btn22Click();         // the sort dialog
    void Cbb1Change();
    void DbGrdEhZbDblClick();
    void DbGrdEhZbTitleClick(const QString& field);

    // Loads page fCurrentPage under fsqlTiaoJian. On failure (the wrapper has told the user)
    // the grid keeps the rows it had.
    bool DbGrd1Fill();
    QString StatusText() const;  // what REdt1 shows

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;

    QPushButton* btnBtnbtn4;
    QPushButton* btnBtnbtn13;
    QPushButton* btnBtn4;
    QPushButton* btn1;
    QComboBox* Cbb1;
    QComboBox* Cbb2;
    QLineEdit* Edt1;
    QDateTimeEdit* Dtp1;
    QPushButton* btnBtnbtn12;
    QPushButton* btnBtn1;
    QPushButton* btn21;
    QPushButton* btn22;
    QPushButton* btn23;
    QPushButton* btn24;
    QPushButton* btn25;
    QPushButton* btn26;
    QPushButton* btn27;
    QTextEdit* REdt1;
    QTimer tmr1;

private:
    void DuRuIniZhi();
    void Cbb1Fill();
    void SetSqlTiaoJian();
    void SetDbGrd1Caption();
    void SetREdt1Text();
    void SetBtn22Caption();
    // Loads `page` under `condition`; the picker takes both only when the load succeeds.
    bool loadPage(int page, const QString& condition);
    void movePage(TPageMove move);
    QString layoutFile() const;
};
