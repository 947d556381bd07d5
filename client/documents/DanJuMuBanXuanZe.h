#pragma once
// TfrmDanJuMuBanXuanZe, the dialog "请选择打印模板" shown before anything is printed. It lists
// the templates of one template kind from the local template cache, lets the operator pick a
// template and a printer, and answers print directly (MbXzDy), preview (MbXzYl) or cancelled
// (MbXzQx). For the chosen template it writes the account set's "temp.fr3", which the print form
// then loads. It also adds a template from a file, deletes and renames templates: each change
// goes to the server first, then to the local cache and the list.
//
// Creator protocol: create it owned by the printing form, set MuBanLeiXin, exec(), read
// XuanZeJieGuo; unless MbXzQx take MuBanMin and MubanFileName, then free it.
//
// The printer and the last template of each kind are remembered in the account set's ini file,
// section "frmDanJuMuBanXuanZe".

#include "client/documents/DanJuDaYinHooks.h"
#include "platform/dataset/DataSet.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <QString>
#include <QTimer>

class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
namespace grid {
class DataGrid;
}

class TfrmDanJuMuBanXuanZe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDanJuMuBanXuanZe(QWidget* owner = nullptr);
    ~TfrmDanJuMuBanXuanZe() override;

    TMuBanXuanZeJieGuo XuanZeJieGuo = MbXzQx;  // out: the answer
    QString MubanFileName;                     // out: the template file written; emptied by "取消"
    QString MuBanLeiXin;                       // in: the template kind (dymb.mblx)
    QString MuBanMin;                          // out: key bh of the chosen template

    // Reads the kind's templates from the local cache into Cds1; false after the error box.
    bool GetMuBanList();
    // Writes the current template's file; false after the message.
    bool GetDyMb();

    // The name under which a file is added: its name without folder and extension, made
    // unique among `taken` by "(1)", "(2)" … after it.
    static QString MuBanNameForFile(const QString& fileName, const QStringList& taken);

    // --- controls (names are the form's) ---
    grid::DataGrid* DbGrd1;
    ds::DataSet Cds1;  // bh, mbm of the kind's templates
    QLabel* lbl1;
    QComboBox* Cbb1;  // printers
    QPushButton* btn1;  // 打印
    QPushButton* btn2;  // 取消
    QPushButton* btn3;  // 预览
    QPushButton* btn4;  // 删除模板
    QPushButton* btn5;  // 加入模板
    QPushButton* btn6;  // 修改名称
    QLabel* pnl1;       // 正在取得模板列表
    QTimer tmr1;
    QFileDialog* DlgOpen1;
    report::Report FrxRpt1;  // tests whether a file is a template

    void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn4Click();
    void btn5Click();
    void btn6Click();

    // "取消" and every other way of closing: the answer stays MbXzQx.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tmr1Timer();
    // "打印" and "预览"; false when the dialog stays open.
    bool Choose(TMuBanXuanZeJieGuo answer);
    // The key of the current row; empty when the list has none.
    QString CurrentBh() const;
    QStringList Names() const;
    void FillPrinters();
    bool m_opened = false;
};

// The creator protocol in one call: the dialog owned by `owner` for the template kind, shown
// modally; its answer with the chosen template and file.
TMuBanXuanZe XuanZeDanJuMuBan(QWidget* owner, const QString& MuBanLeiXin);
