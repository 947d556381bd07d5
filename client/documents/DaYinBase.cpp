/*
 * Runs one report through loading, preview, printing, export and template design. FormCreate
 * registers the report functions and the company row, and data sets reach the report through
 * OfferDataSet, which also keeps the list the designer is given. ShowReport loads MuBanFile,
 * prepares FrxRpt1 and hands the result to the preview, while ZhiJieDaYin takes the same load and
 * prepare steps straight to the printer. Printing from the tool bar prepares again from the
 * template already loaded, and export works on the last prepared report. A template changed in the
 * designer goes to the server first and then into the local table dymb.
 */
#include "client/documents/DaYinBase.h"

#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/Digest.h"
#include "common/DlgBox.h"
#include "common/NumberText.h"
#include "common/PermissionNames.h"
#include "common/TextHelpers.h"
#include "platform/dataset/CborPacket.h"
#include "platform/report/Designer.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Values.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Used twice: btn3Click checks it before the designer opens, and StoreDesignedTemplate passes it
// along with the server call.
constexpr uint8_t DesignRight = 8;  // 打印模板管理

const QString LoadFailedText = QStringLiteral("载入模板文件失败！请重试。错误号：200909051434");

// The fields of "系统设置": name, width, alias.
struct CompanyField {
    const char* name;
    int width;
    const char* alias;
};
// FillXiTonSeZhi builds the columns from this table but sets the values by literal name, so a row
// added or renamed here needs the matching setValue call there.
constexpr CompanyField CompanyFields[] = {
    {"GSDZ", 50, "公司地址"}, {"LXR", 10, "联系人"}, {"DH", 20, "电话"},     {"CZ", 20, "传真"},        {"YB", 20, "邮编"},
    {"WZ", 50, "网站"},       {"YJ", 20, "邮件"},    {"Dlyh", 20, "当前操作员"}, {"gsm", 50, "公司名称"},
};

// An unreadable or missing file gives an empty text instead of an exception. For btn3Click that
// means a file that first appears during the design session counts as changed, while one
// unreadable both before and after counts as unchanged.
QString md5OrEmpty(const QString& file)
{
    try {
        return Md5HexOfFile(file);
    } catch (const FileReadError&) {
        return {};
    }
}

} // namespace

const QString TFrmDaYinBase::FunctionCategory = QStringLiteral("朔岚棠函数");

// Month, day and year are written without padding to a fixed width, the time with two digits each:
// month 3 gives "3", hour 9 gives "09".
QString MuBanTimeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-M-d HH:mm:ss"));
}

// The parameter holds the template's bytes, not a path. The row has to be posted before the packet
// is written from the set.
Variant MuBanPacket(const QByteArray& file)
{
    ds::DataSet packet;
    ds::Field mb;
    mb.name = QStringLiteral("mb");
    mb.type = ds::FieldType::Binary;
    packet.setFields({mb});
    packet.append();
    packet.setValue("mb", file);
    packet.post();
    return Variant::fromBytes(ds::writeCborPacket(packet));
}

TFrmDaYinBase::TFrmDaYinBase(QWidget* owner)
    : TFrmBase(owner), m_dialogChooser(std::make_unique<report::DialogFileChooser>())
{
    setWindowTitle(QStringLiteral("打印基础窗口"));
    // A plain pointer to the chooser that m_dialogChooser owns. Whoever puts another chooser here
    // keeps its ownership and must keep it alive while exports can run.
    ExportFileChooser = m_dialogChooser.get();

    Tbtlb1 = new QToolBar(this);
    Tbtlb1->setObjectName(QStringLiteral("Tbtlb1"));
    Tbtlb1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btn1 = addToolButton("btn1", QStringLiteral("重显报表"));
    btn2 = addToolButton("btn2", QStringLiteral("打印"));

    auto* zoomPanel = new QWidget(Tbtlb1);
    auto* zoomLayout = new QHBoxLayout(zoomPanel);
    zoomLayout->setContentsMargins(8, 0, 8, 0);
    lblZoom = new QLabel(QStringLiteral("显示比例"), zoomPanel);
    Cbb1 = new QComboBox(zoomPanel);
    Cbb1->setObjectName(QStringLiteral("Cbb1"));
    Cbb1->addItems({QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                    QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("250%"),
                    QStringLiteral("500%")});
    Cbb1->setCurrentText(QStringLiteral("100%"));
    zoomLayout->addWidget(lblZoom);
    zoomLayout->addWidget(Cbb1);
    Tbtlb1->addWidget(zoomPanel);

    btn3 = addToolButton("btn3", QStringLiteral("设计模板"));
    btn8 = addToolButton("btn8", QStringLiteral("导出文件"));

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    const auto addExport = [this](const char* name, const QString& caption, report::ExportFormat format) {
        QAction* action = pm1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, format] { ExportAs(format); });
        return action;
    };
    ExcelExcel1 = addExport("ExcelExcel1", QStringLiteral("保存Xls格式(需要安装Excel)"), report::ExportFormat::Xls);
    XMLXls1 = addExport("XMLXls1", QStringLiteral("保存XML格式(无需安装Excel)"), report::ExportFormat::XmlSpreadsheet);
    PDF1 = addExport("PDF1", QStringLiteral("保存PDF格式"), report::ExportFormat::Pdf);
    // The action stays connected to ExportAs but does not appear in the menu.
    PDF1->setVisible(false);
    JPG1 = addExport("JPG1", QStringLiteral("保存JPG图像格式"), report::ExportFormat::Jpeg);
    HTML1 = addExport("HTML1", QStringLiteral("保存HTML网页格式"), report::ExportFormat::Html);
    RTF1 = addExport("RTF1", QStringLiteral("保存RTF富文本格式"), report::ExportFormat::Rtf);

    frxprvw1 = new report::ReportPreview(this);
    frxprvw1->setObjectName(QStringLiteral("frxprvw1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Tbtlb1);
    layout->addWidget(frxprvw1, 1);

    // The connections come last on purpose: setting the zoom box to "100%" above would otherwise
    // call Cbb1Change before frxprvw1 exists.
    connect(btn1, &QToolButton::clicked, this, [this] { btn1Click(); });
    connect(btn2, &QToolButton::clicked, this, [this] { btn2Click(); });
    connect(btn3, &QToolButton::clicked, this, [this] { btn3Click(); });
    connect(btn8, &QToolButton::clicked, this, [this] { btn8Click(); });
    connect(Cbb1, &QComboBox::currentTextChanged, this, [this] { Cbb1Change(); });
}

TFrmDaYinBase::~TFrmDaYinBase() = default;

QToolButton* TFrmDaYinBase::addToolButton(const char* name, const QString& caption)
{
    auto* button = new QToolButton(Tbtlb1);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(72);
    Tbtlb1->addWidget(button);
    return button;
}

void TFrmDaYinBase::FormCreate()
{
    FuChuZhi();
    FrxAddFunction();
    // Or-ing the flag in keeps the other window state bits as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
    FillXiTonSeZhi();
}

// Copies the company data and the operator's name once, at creation; a later change of XtszInfo
// does not reach a form that is already open.
void TFrmDaYinBase::FillXiTonSeZhi()
{
    QList<ds::Field> fields;
    QList<report::FieldAlias> aliases;
    for (const CompanyField& f : CompanyFields) {
        ds::Field field;
        field.name = QString::fromLatin1(f.name);
        field.type = ds::FieldType::String;
        field.size = f.width;
        fields << field;
        aliases << report::FieldAlias{field.name, QString::fromUtf8(f.alias)};
    }
    CdsXiTonSeZhi.setFields(fields);
    CdsXiTonSeZhi.append();
    CdsXiTonSeZhi.setValue("GSDZ", XtszInfo.GonSiDiZhi);
    CdsXiTonSeZhi.setValue("LXR", XtszInfo.LianXiRen);
    CdsXiTonSeZhi.setValue("DH", XtszInfo.DianHua);
    CdsXiTonSeZhi.setValue("CZ", XtszInfo.CuanZen);
    CdsXiTonSeZhi.setValue("YB", XtszInfo.YouBian);
    CdsXiTonSeZhi.setValue("WZ", XtszInfo.WangZan);
    CdsXiTonSeZhi.setValue("YJ", XtszInfo.YouJian);
    // 当前操作员: the operator who prints.
    CdsXiTonSeZhi.setValue("Dlyh", CurrentUser.Name);
    CdsXiTonSeZhi.setValue("gsm", XtszInfo.GonSiMin);
    CdsXiTonSeZhi.post();
    OfferDataSet(QStringLiteral("系统设置"), &CdsXiTonSeZhi, aliases);
}

// Offering a name again replaces its entry in m_offered, ignoring letter case: "abc" after "ABC"
// leaves one entry. The set is passed on as a pointer, not copied here, so it must outlive its use
// by the report and the designer.
void TFrmDaYinBase::OfferDataSet(const QString& name, const ds::DataSet* set, const QList<report::FieldAlias>& aliases)
{
    FrxRpt1.setDataSet(name, set, aliases);
    m_offered.removeIf([&](const report::NamedDataSet& d) { return d.name.compare(name, Qt::CaseInsensitive) == 0; });
    m_offered.append({name, set, aliases});
}

// The lambda keeps its own copy of the name and calls a virtual method, so a function registered
// here can be answered by a derived class's override.
void TFrmDaYinBase::AddFunction(const QString& name, const QString& declaration, const QString& description)
{
    FrxRpt1.functions().add({name, declaration, description, FunctionCategory,
                             [this, name](const QList<FieldValue>& args) { return FrxRpt1UserFunction(name, args); }});
}

void TFrmDaYinBase::FrxAddFunction()
{
    AddFunction(QStringLiteral("f数字转大写金额"), QStringLiteral("function f数字转大写金额(xx: extended): string;"),
                QStringLiteral("数字到大写金额"));
    AddFunction(QStringLiteral("f单个整数转中文数"), QStringLiteral("function f单个整数转中文数(xx: Integer): Integer;"),
                QStringLiteral("单个阿拉伯数字转为中文数字"));
}

FieldValue TFrmDaYinBase::FrxRpt1UserFunction(const QString& MethodName, const QList<FieldValue>& Params)
{
    const auto is = [&](const char* name) { return MethodName.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0; };
    // value(0) yields a default FieldValue when the call has no arguments, where indexing would go
    // out of range.
    const FieldValue first = Params.value(0);
    // A name not handled here leaves 0 as the result, also in fFunResult, and raises no error; a
    // derived class can then supply its own answer.
    FieldValue result = int64_t(0);
    if (is("f数字转大写金额")) {
        const std::optional<Currency> amount = report::toCurrency(first);
        if (!amount)
            throw std::invalid_argument("'" + report::valueText(first).toStdString() + "' is not a number");
        result = MoneyToChineseCapitals(*amount);
    } else if (is("f单个整数转中文数")) {
        const std::optional<int64_t> digit = report::toInteger(first);
        if (!digit)
            throw std::invalid_argument("'" + report::valueText(first).toStdString() + "' is not an integer");
        // Numbers outside -9 to 9 have no single numeral: an empty text.
        result = (*digit < -9 || *digit > 9) ? QString() : DigitToChineseCapital(int(*digit));
    }
    fFunResult = result;
    return result;
}

// Each run of this handler loads the template and prepares the report again.
void TFrmDaYinBase::FormShow()
{
    TFrmBase::FormShow();
    ShowReport();
}

bool TFrmDaYinBase::LoadTemplate()
{
    return FrxRpt1.loadFromFile(MuBanFile);
}

std::shared_ptr<const report::PreparedReport> TFrmDaYinBase::PrepareReport()
{
    const report::PrepareResult result = FrxRpt1.prepare();
    if (!result.ok())
        ShowInfoBox(QStringLiteral("生成报表失败：") + result.error);
    return result.report;
}

// A failed load leaves the previous preview standing. After a successful load the old report is
// dropped before preparing, so a failed preparation leaves the preview empty rather than showing
// outdated pages.
void TFrmDaYinBase::ShowReport()
{
    if (!LoadTemplate()) {
        ShowInfoBox(LoadFailedText);
        return;
    }
    frxprvw1->setReport(nullptr);
    frxprvw1->setReport(PrepareReport());
}

void TFrmDaYinBase::btn1Click()
{
    ShowReport();
}

// The report is prepared afresh from the current data, but the template file is not read again.
// Only a completed print sets HasPrinted and closes the form with accept(); a failure is reported,
// and for other outcomes, as for a failure, the form stays open.
void TFrmDaYinBase::btn2Click()
{
    if (report::Printers::access().printerNames().isEmpty()) {
        ShowInfoBox(QStringLiteral("您电脑中没有安装打印机！"));
        return;
    }
    frxprvw1->setReport(nullptr);
    const auto prepared = PrepareReport();
    frxprvw1->setReport(prepared);
    if (!prepared)
        return;
    const report::PrintResult printed = report::printReport(*prepared, true, this);
    if (printed.outcome == report::PrintOutcome::Printed) {
        HasPrinted = true;
        accept();
    } else if (printed.outcome == report::PrintOutcome::Failed) {
        ShowInfoBox(printed.message);
    }
}

// Works without the preview and leaves HasPrinted alone; the caller learns the outcome from the
// return value. SetZhi comes first because preparing the report reads the data sets it fills.
bool TFrmDaYinBase::ZhiJieDaYin()
{
    SetZhi();
    if (!LoadTemplate()) {
        ShowInfoBox(LoadFailedText);
        return false;
    }
    const auto prepared = PrepareReport();
    if (!prepared)
        return false;
    const report::PrintResult printed = report::printReport(*prepared, false, this);
    if (printed.outcome == report::PrintOutcome::Failed)
        ShowInfoBox(printed.message);
    return printed.outcome == report::PrintOutcome::Printed;
}

// "150%" loses its sign, reads as 150 and sets a zoom of 1.5. Text that is no number leaves the
// zoom unchanged; the focus goes to the preview either way.
void TFrmDaYinBase::Cbb1Change()
{
    QString text = Cbb1->currentText();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const double percent = text.trimmed().toDouble(&ok);
    if (ok)
        frxprvw1->setZoom(percent / 100);
    frxprvw1->setFocus();
}

void TFrmDaYinBase::btn8Click()
{
    // exec returns only after the menu has closed, so an export chosen in it has already run when
    // the directory is set back.
    pm1->exec(btn8->mapToGlobal(QPoint(0, btn8->height())));
    // The file dialogs may have moved the current directory.
    QDir::setCurrent(AppInfo.SetPath);
}

void TFrmDaYinBase::ExportAs(report::ExportFormat format)
{
    // Null when no report has been prepared successfully; the export then ends without a message.
    const auto prepared = FrxRpt1.prepared();
    if (!prepared)
        return;
    const report::ExportResult result = report::exportWithFileChoice(*prepared, format, *ExportFileChooser, this);
    if (result.ok())
        ShowReport();
    else if (result.outcome == report::ExportOutcome::Failed)
        ShowInfoBox(result.message);
}

void TFrmDaYinBase::btn3Click()
{
    if (!CurrentUser.GetQuanXian(DesignRight)) {
        ShowInfoBox(QStringLiteral("此操作需要：") + PermissionName(DesignRight) + QStringLiteral(" 权限！"));
        return;
    }
    // The digest before and after tells whether the designer wrote to the file. The inner block
    // destroys the designer before the second digest is taken.
    const QString before = md5OrEmpty(MuBanFile);
    {
        report::ReportDesigner designer(FrxRpt1, m_offered, MuBanFile, this);
        designer.exec();
    }
    if (md5OrEmpty(MuBanFile) == before) {
        // Loads the file again, so the preview follows what is on disk rather than what the
        // designer session left in FrxRpt1.
        ShowReport();
        return;
    }
    if (StoreDesignedTemplate())
        ShowReport();
}

// The server is asked first, and a refusal leaves the local row untouched. If the local update
// fails afterwards, the server already has the new template and the result is still false, so
// btn3Click does not refresh the preview.
bool TFrmDaYinBase::StoreDesignedTemplate()
{
    QFile file(MuBanFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowInfoBox(QStringLiteral("保存模板失败！") + file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    file.close();

    QDateTime xgsj;
    QString reStr;
    if (!Dm1 || !Dm1->dmMbXg(MuBanMin, MuBanPacket(data), xgsj, reStr, DesignRight)) {
        ShowInfoBox(QStringLiteral("保存模板失败！") + reStr);
        return false;
    }
    try {
        // The row gets the xgsj of the server call, not the local clock. The template's bytes
        // travel as a bound parameter, since binary data cannot go into the statement text as the
        // time and key do.
        fb::Transaction tr = Dm1->SqlConXiangGuanSeZhi.startTransaction();
        tr.execute(QStringLiteral("update dymb set mb = ?, xgsj = ") + QuotedStr(MuBanTimeText(xgsj))
                       + QStringLiteral(" where bh = ") + QuotedStr(MuBanMin),
                   {data});
        tr.commit();
    } catch (const std::exception&) {
        ShowInfoBox(QStringLiteral("更新本地模板失败！"));
        return false;
    }
    return true;
}
