#pragma once
// TFrmDaYinBase, the base of every print form: the document print forms (DanJuDaYinBase.h) and
// the report print forms of the statistics. A maximised window around one report with its
// preview, the print button, zoom, the exporters and the template designer.
//
// The base queries no business data. The printing form chooses a template (TfrmDanJuMuBanXuanZe),
// creates the print form with CreateDaYinForm, sets MuBanLeiXin, MuBanMin and MuBanFile, fills
// the derived class's data sets, then either shows it modally (preview) or calls ZhiJieDaYin
// (direct print), and frees it.
//
// Creation is two-step because it calls virtual operations: the constructor builds the
// controls, FormCreate (run by CreateDaYinForm) runs FuChuZhi, FrxAddFunction and the company
// row. Every data set handed to the report with OfferDataSet is offered to the template under
// its name; the template decides which it uses.

#include "client/core/BaseForm.h"
#include "platform/base/FieldValue.h"
#include "platform/dataset/DataSet.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"

#include <QList>
#include <QString>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
namespace report {
class ReportPreview;
}

class TFrmDaYinBase : public TFrmBase {
    Q_OBJECT
public:
    // The category under which the designer lists the program's report functions.
    static const QString FunctionCategory;

    explicit TFrmDaYinBase(QWidget* owner = nullptr);
    ~TFrmDaYinBase() override;

    QString MuBanLeiXin;   // template kind, dymb.mblx
    QString MuBanMin;      // key bh of the chosen template (not its name)
    QString MuBanFile;     // the template file to load: the account set's "temp.fr3"
    bool HasPrinted = false;
    FieldValue fFunResult;  // value of the last report-function call

    // The creation steps: FuChuZhi, FrxAddFunction, maximised window, the "系统设置" row.
    // CreateDaYinForm runs it once, right after construction.
    virtual void FormCreate();

    // Loads MuBanFile and shows the freshly prepared report in the preview.
    void ShowReport();
    // Prints without any dialog on the program's current printer; true when printed.
    bool ZhiJieDaYin();
    // The report engine's callback for the registered functions; names ignore letter case.
    // Derived classes call this first, then answer their own names.
    virtual FieldValue FrxRpt1UserFunction(const QString& MethodName, const QList<FieldValue>& Params);
    // Prepares the derived class's data sets for a direct print; run before the template loads.
    virtual bool SetZhi() = 0;

    // Where the exporters ask for the file; a test puts its own answer here.
    report::FileChooser* ExportFileChooser;

    // --- controls (names are the form's) ---
    QToolBar* Tbtlb1;
    QToolButton* btn1;  // 重显报表
    QToolButton* btn2;  // 打印
    QComboBox* Cbb1;    // zoom
    QToolButton* btn3;  // 设计模板
    QToolButton* btn8;  // 导出文件
    report::ReportPreview* frxprvw1;
    report::Report FrxRpt1;
    QMenu* pm1;
    QAction* ExcelExcel1;
    QAction* XMLXls1;
    QAction* PDF1;
    QAction* JPG1;
    QAction* HTML1;
    QAction* RTF1;
    ds::DataSet CdsXiTonSeZhi;  // the company block, offered as "系统设置"

protected:
    // Sets the concrete class's configuration; the first creation step.
    virtual void FuChuZhi() = 0;
    // Registers the program's report functions; derived classes call it and add theirs.
    virtual void FrxAddFunction();

    void FormShow() override;

    // Offers `set` to the template under `name`, its fields also under the aliases.
    void OfferDataSet(const QString& name, const ds::DataSet* set, const QList<report::FieldAlias>& aliases = {});
    // Registers a function whose calls go through FrxRpt1UserFunction.
    void AddFunction(const QString& name, const QString& declaration, const QString& description);

    // Handlers of the tool bar; 重显报表 is virtual for the document base's blank rows.
    virtual void btn1Click();
    void btn2Click();
    void btn3Click();
    void btn8Click();
    void Cbb1Change();
    void ExportAs(report::ExportFormat format);

    QToolButton* addToolButton(const char* name, const QString& caption);
    QLabel* lblZoom;

private:
    bool LoadTemplate();
    // Prepares anew; a template that fails to prepare is reported, and the preview then shows
    // nothing. Null on failure.
    std::shared_ptr<const report::PreparedReport> PrepareReport();
    void FillXiTonSeZhi();
    // Sends a changed MuBanFile to the server and the local cache; false after a message.
    bool StoreDesignedTemplate();

    std::unique_ptr<report::FileChooser> m_dialogChooser;
    QList<report::NamedDataSet> m_offered;  // what the designer lists
};

// A new print form of class T owned by `owner`, with its creation steps run.
template <class T>
std::unique_ptr<T> CreateDaYinForm(QWidget* owner)
{
    auto form = std::make_unique<T>(owner);
    form->FormCreate();
    return form;
}

// The text "yyyy-m-d HH:MM:SS" in which change times of templates go into the local cache.
QString MuBanTimeText(const QDateTime& time);
// A template file as the one-row data packet (blob field "mb") the server's template calls take.
Variant MuBanPacket(const QByteArray& file);
