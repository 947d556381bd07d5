/*
 * Shows a modal dialog in which the user picks a print template and a printer, and leaves the
 * chosen template as a file for the caller to print or preview. XuanZeDanJuMuBan sets the template
 * kind and runs the dialog; the first show starts a timer, whose handler loads the list from the
 * local table dymb into Cds1 and fills the printers. Print and preview both go through Choose,
 * which writes the file and sets the result fields before closing. Adding, deleting and renaming
 * change the server first, then the local table, then Cds1, so a refusal by the server leaves the
 * local side as it was.
 */
#include "client/documents/DanJuMuBanXuanZe.h"

#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/documents/DaYinBase.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/IniHelpers.h"
#include "common/MyDataSet.h"
#include "common/TextHelpers.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/Printing.h"
#include "platform/ui/MessagePresenter.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr uint8_t TemplateRight = 8;  // 打印模板管理
// Each code marks the step that failed in the error box. Delete and rename share the last one and
// differ in their message text.
constexpr qint64 ListFailedCode = 201104140956;
constexpr qint64 ReadFailedCode = 201104141011;
constexpr qint64 WriteFailedCode = 201104141016;
constexpr qint64 LocalChangeFailedCode = 201104171008;

// The printer is remembered under one key for all template kinds, the template under a key for
// each kind, such as "XsdMbLastTemp". Changing these names loses the choices users have stored.
const QString Section = QStringLiteral("frmDanJuMuBanXuanZe");
const QString PrinterKey = QStringLiteral("Cbb1Text");

// what() gives bytes without an encoding; they are read as UTF-8 here.
QString engineText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

void askToChoose()
{
    MessagePresenter::current().showMessage(MessageKind::Information, QStringLiteral("提示"), QStringLiteral("请选择一个模板"),
                                            MessageButtons::Ok, MessageIcon::Information);
}

// Throws instead of returning a null connection, so callers must call it inside a try block, where
// a missing data module is reported like a database error.
fb::Database& localCache()
{
    if (!Dm1)
        throw std::runtime_error("no data module");
    return Dm1->SqlConXiangGuanSeZhi;
}

// One statement on the local template cache, in its own transaction.
void runLocal(const QString& sql, const std::vector<FieldValue>& params = {})
{
    // If execute throws, commit is not reached and the exception goes to the caller, which reports
    // it.
    fb::Transaction tr = localCache().startTransaction();
    tr.execute(sql, params);
    tr.commit();
}

// dmExcSql takes a command info with each call; delete and rename fill that place with the id
// Nothing.
TCommandInfo noNotice()
{
    TCommandInfo cmd;
    cmd.MessageID = CmdId::Nothing;
    return cmd;
}

} // namespace

TfrmDanJuMuBanXuanZe::TfrmDanJuMuBanXuanZe(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDanJuMuBanXuanZe"));
    setWindowTitle(QStringLiteral("请选择打印模板"));
    resize(460, 380);

    DbGrd1 = new grid::DataGrid(this);
    DbGrd1->setObjectName(QStringLiteral("DbGrd1"));
    DbGrd1->setColumns({{.field = QStringLiteral("mbm"), .caption = QStringLiteral("模板名"), .width = 400}});
    DbGrd1->setRowSelect(true);
    DbGrd1->setDataSet(&Cds1);
    // The filter goes on the inner view, not on the grid: eventFilter compares the watched object
    // with DbGrd1->view().
    DbGrd1->view()->installEventFilter(this);

    lbl1 = new QLabel(QStringLiteral("打印机"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    Cbb1 = new QComboBox(this);
    Cbb1->setObjectName(QStringLiteral("Cbb1"));
    Cbb1->setMinimumWidth(260);

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so the focused one would take over Enter.
        // With that off, "打印" stays the default button wherever the focus is.
        b->setAutoDefault(false);
        return b;
    };
    btn1 = button("btn1", QStringLiteral("打印"));
    btn1->setDefault(true);
    btn2 = button("btn2", QStringLiteral("取消"));
    btn3 = button("btn3", QStringLiteral("预览"));
    btn4 = button("btn4", QStringLiteral("删除模板"));
    btn5 = button("btn5", QStringLiteral("加入模板"));
    btn6 = button("btn6", QStringLiteral("修改名称"));

    // The notice is in no layout: it floats over the other widgets and tmr1Timer places it. The
    // filled background keeps the list from showing through.
    pnl1 = new QLabel(QStringLiteral("正在取得模板列表"), this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setAlignment(Qt::AlignCenter);
    pnl1->setFrameShape(QFrame::Panel);
    pnl1->setAutoFillBackground(true);
    pnl1->hide();

    DlgOpen1 = new QFileDialog(this, QStringLiteral("打开"));
    DlgOpen1->setObjectName(QStringLiteral("DlgOpen1"));
    DlgOpen1->setNameFilter(QStringLiteral("打印模板文件 (*.fr3)"));
    // Limits the choice to one file that exists, which is why btn5Click takes just the first
    // selected name.
    DlgOpen1->setFileMode(QFileDialog::ExistingFile);
    DlgOpen1->setAcceptMode(QFileDialog::AcceptOpen);
    DlgOpen1->setOption(QFileDialog::DontUseNativeDialog);

    auto* printer = new QHBoxLayout;
    printer->addWidget(lbl1);
    printer->addWidget(Cbb1, 1);
    auto* manage = new QHBoxLayout;
    manage->addWidget(btn5);
    manage->addWidget(btn4);
    manage->addWidget(btn6);
    manage->addStretch();
    auto* answer = new QHBoxLayout;
    answer->addStretch();
    answer->addWidget(btn1);
    answer->addWidget(btn3);
    answer->addWidget(btn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DbGrd1, 1);
    layout->addLayout(manage);
    layout->addLayout(printer);
    layout->addLayout(answer);

    connect(btn1, &QPushButton::clicked, this, &TfrmDanJuMuBanXuanZe::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmDanJuMuBanXuanZe::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TfrmDanJuMuBanXuanZe::btn3Click);
    connect(btn4, &QPushButton::clicked, this, &TfrmDanJuMuBanXuanZe::btn4Click);
    connect(btn5, &QPushButton::clicked, this, &TfrmDanJuMuBanXuanZe::btn5Click);
    connect(btn6, &QPushButton::clicked, this, &TfrmDanJuMuBanXuanZe::btn6Click);

    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TfrmDanJuMuBanXuanZe::tmr1Timer);
}

TfrmDanJuMuBanXuanZe::~TfrmDanJuMuBanXuanZe() = default;

TMuBanXuanZe XuanZeDanJuMuBan(QWidget* owner, const QString& MuBanLeiXin)
{
    TfrmDanJuMuBanXuanZe chooser(owner);
    // The kind must be set before exec, since the list is read with it soon after the dialog is
    // shown.
    chooser.MuBanLeiXin = MuBanLeiXin;
    chooser.exec();
    // exec returns only when the dialog has closed, so the fields are final here. MuBanMin holds
    // the template's bh, not its displayed name.
    return {chooser.XuanZeJieGuo, chooser.MuBanMin, chooser.MubanFileName};
}

// ---- opening -----------------------------------------------------------------------------------

void TfrmDanJuMuBanXuanZe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is read once the dialog is on screen.
    if (!m_opened) {
        // A window can get further show events, for example when restored after being minimised.
        // The flag keeps these from reading the list again and moving the selection.
        m_opened = true;
        tmr1.start(1);
    }
}

void TfrmDanJuMuBanXuanZe::tmr1Timer()
{
    tmr1.stop();
    // Leaves a quarter of the width free at each side and a third of the height above and below.
    // At 460 by 380 the margins are 115 and 126, so the notice is 230 by 128.
    pnl1->setGeometry(rect().adjusted(width() / 4, height() / 3, -width() / 4, -height() / 3));
    pnl1->show();
    pnl1->raise();
    pnl1->repaint();  // the read below blocks
    if (GetMuBanList()) {
        Cds1.first();
        // With nothing stored, the default is the bh of the row first() has just selected, so
        // locate then stays on the first row. An empty list gives an empty text and locate is
        // skipped.
        const QString last = IniReadString(MuBanLeiXin + QStringLiteral("LastTemp"), Section, ZtInfo.IniFile, CurrentBh());
        if (!last.isEmpty())
            Cds1.locate(QStringLiteral("bh"), last);
        DbGrd1->showCurrentRecord();
    }
    // Runs even when the list could not be read: a template can still be added, and Choose needs
    // the printers.
    FillPrinters();
    pnl1->hide();
}

// Selects the remembered printer if it is still installed, else the current one.
void TfrmDanJuMuBanXuanZe::FillPrinters()
{
    const QStringList printers = report::Printers::access().printerNames();
    Cbb1->clear();
    Cbb1->addItems(printers);
    const int remembered = Cbb1->findText(IniReadString(PrinterKey, Section, ZtInfo.IniFile, QString()));
    if (remembered >= 0) {
        Cbb1->setCurrentIndex(remembered);
    } else if (!printers.isEmpty()) {
        // If the current printer is not in the list either, findText gives -1 and nothing is
        // selected; Choose then asks for a printer before printing.
        Cbb1->setCurrentIndex(Cbb1->findText(report::Printers::currentPrinter()));
    } else {
        ShowInfoBox(QStringLiteral("您电脑未安装打印机！"));
    }
}

// False means only that the read failed. A kind without templates gives a message but still true,
// because Cds1 was loaded and a template can be added to it.
bool TfrmDanJuMuBanXuanZe::GetMuBanList()
{
    try {
        TMyDataSet query(localCache());
        // The content column mb is left out here; GetDyMb reads it for the one template chosen.
        query.SetCommandText(QStringLiteral("select bh, mbm from dymb where mblx = ") + QuotedStr(MuBanLeiXin)
                             + QStringLiteral(" order by mbm asc"));
        query.Open();
        Cds1.load(query.Cds().table());
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("取得模板列表失败！"), engineText(e), AppInfo.LogFile, ListFailedCode);
        return false;
    }
    if (Cds1.isEmpty())
        ShowInfoBox(QStringLiteral("没有可用打印模板！"));
    return true;
}

// ---- the answer --------------------------------------------------------------------------------

QString TfrmDanJuMuBanXuanZe::CurrentBh() const
{
    if (Cds1.isEmpty() || Cds1.recNo() < 1)
        return {};
    const FieldValue& bh = Cds1.value(QStringLiteral("bh"));
    // A value that is not text, such as a null, counts as no selection; std::get alone would throw
    // on it.
    return std::holds_alternative<QString>(bh) ? std::get<QString>(bh) : QString();
}

QStringList TfrmDanJuMuBanXuanZe::Names() const
{
    QStringList names;
    const int field = Cds1.fieldIndex(QStringLiteral("mbm"));
    // Without a loaded list the field is not found, the condition fails at once and the result is
    // empty. Reading by row number leaves the selected record where it is.
    for (int row = 0; field >= 0 && row < Cds1.recordCount(); ++row)
        names << Cds1.displayTextAt(row, field);
    return names;
}

bool TfrmDanJuMuBanXuanZe::GetDyMb()
{
    const QString bh = CurrentBh();
    QByteArray file;
    try {
        TMyDataSet query(localCache());
        query.SetCommandText(QStringLiteral("select * from dymb where bh = ") + QuotedStr(bh));
        query.Open();
        // The list may be older than the table, so the template can be gone by now. Anything but
        // exactly one row stops the choice.
        if (query.RecordCount() != 1) {
            ShowInfoBox(QStringLiteral("打印模板不存在！"));
            return false;
        }
        query.First();
        file = query.FieldByName(QStringLiteral("mb")).asBytes();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("在取得打印模板时出错！"), engineText(e), AppInfo.LogFile, ReadFailedCode);
        return false;
    }
    // QSaveFile replaces the target only in commit, so a failed write leaves an earlier temp.fr3
    // whole. The three steps must run in this order, and a short write counts as a failure. The
    // name is the same for each choice, so the caller has to use the file before the next template
    // is chosen.
    QSaveFile out(ZtInfo.Path + QStringLiteral("temp.fr3"));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) {
        ShowErrorBox(QStringLiteral("在取得打印模板时出错！"), out.fileName() + QStringLiteral("：") + out.errorString(),
                     AppInfo.LogFile, WriteFailedCode);
        return false;
    }
    return true;
}

// Runs the checks from cheap to costly and closes the dialog only when all pass. On false the user
// has already seen a message and the dialog stays open, which is why the button handlers ignore
// the result.
bool TfrmDanJuMuBanXuanZe::Choose(TMuBanXuanZeJieGuo answer)
{
    if (Cbb1->count() == 0) {
        ShowInfoBox(QStringLiteral("本电脑没有安装打印机！"));
        return false;
    }
    const QString bh = CurrentBh();
    if (bh.isEmpty()) {
        askToChoose();
        return false;
    }
    // Only printing needs a selected printer; a preview needs just one installed, as checked
    // above.
    if (answer == MbXzDy && Cbb1->currentText().isEmpty()) {
        ShowInfoBox(QStringLiteral("请选择打印机!"));
        return false;
    }
    if (!GetDyMb())
        return false;
    // Comes after the template was written, so a failed read does not change the current printer.
    report::Printers::setCurrentPrinter(Cbb1->currentText());
    try {
        // The argument orders differ: writing takes the value and then the file, reading takes the
        // file and then the default.
        IniWriteString(PrinterKey, Section, Cbb1->currentText(), ZtInfo.IniFile);
        IniWriteString(MuBanLeiXin + QStringLiteral("LastTemp"), Section, bh, ZtInfo.IniFile);
    } catch (const std::exception&) {
        // Remembering the choice is a convenience; the print goes on.
    }
    // The result is set once nothing can fail any more, and before accept, which lets exec return
    // to XuanZeDanJuMuBan.
    MubanFileName = ZtInfo.Path + QStringLiteral("temp.fr3");
    MuBanMin = bh;
    XuanZeJieGuo = answer;
    accept();
    return true;
}

void TfrmDanJuMuBanXuanZe::btn1Click()
{
    Choose(MbXzDy);
}

void TfrmDanJuMuBanXuanZe::btn3Click()
{
    Choose(MbXzYl);
}

void TfrmDanJuMuBanXuanZe::btn2Click()
{
    reject();
}

// Overrides QDialog's own slot, so the cancel button, Esc and the window's close button all end
// here and give the same answer. The fields are set before the base call, which ends exec.
void TfrmDanJuMuBanXuanZe::reject()
{
    MubanFileName.clear();
    XuanZeJieGuo = MbXzQx;
    QDialog::reject();
}

bool TfrmDanJuMuBanXuanZe::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the list answers "打印", as everywhere else in the dialog.
    if (watched == DbGrd1->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btn1Click();
            // The key must be consumed: passed on, it could reach the dialog's default button and
            // run the choice a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- managing the templates --------------------------------------------------------------------

QString TfrmDanJuMuBanXuanZe::MuBanNameForFile(const QString& fileName, const QStringList& taken)
{
    // Gives the file's name without folder and extension, with a number added if it is taken. For
    // "a.fr3" the result is "a"; if the list has "a" it is "a(1)", and if it has both, "a(2)". The
    // comparison respects letter case.
    const QFileInfo info(fileName);
    QString base = info.fileName();
    const int dot = base.lastIndexOf(u'.');
    if (dot >= 0)
        base.replace(base.mid(dot), QString());  // the extension, wherever it occurs
    QString name = base;
    for (int n = 1; taken.contains(name); ++n)
        name = base + u'(' + QString::number(n) + u')';
    return name;
}

void TfrmDanJuMuBanXuanZe::btn5Click()
{
    if (DlgOpen1->exec() != QDialog::Accepted || DlgOpen1->selectedFiles().isEmpty())
        return;
    const QString fileName = DlgOpen1->selectedFiles().front();
    // Loading the file into the report object serves only as a test of its format. The bytes
    // stored are read from the file itself below, so they are kept exactly as they were.
    if (!FrxRpt1.loadFromFile(fileName)) {
        ShowInfoBox(QStringLiteral("此文件不是合法的打印模板文件！"));
        return;
    }
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly)) {
        ShowInfoBox(QStringLiteral("此文件不是合法的打印模板文件！"));
        return;
    }
    const QByteArray file = in.readAll();
    // The name is made distinct among the templates loaded for this kind only.
    const QString name = MuBanNameForFile(fileName, Names());

    QDateTime xgsj;
    QString bh;
    QString reStr;
    // The key bh and the time xgsj come back from this call, so the local insert can only follow
    // it. The server gets the content through MuBanPacket, while the local row gets the plain
    // bytes that GetDyMb later writes out. Without a data module reStr stays empty and only the
    // fixed text is shown.
    if (!Dm1 || !Dm1->dmMbJr(MuBanLeiXin, name, xgsj, bh, reStr, TemplateRight, MuBanPacket(file))) {
        ShowInfoBox(QStringLiteral("保存模板失败！") + reStr);
        return;
    }
    try {
        // The content is binary and goes in as a parameter; the other values are quoted into the
        // text.
        runLocal(QStringLiteral("insert into dymb(bh, xgsj, mblx, mbm, mb) values (") + QuotedStr(bh) + u','
                     + QuotedStr(MuBanTimeText(xgsj)) + u',' + QuotedStr(MuBanLeiXin) + u',' + QuotedStr(name)
                     + QStringLiteral(", ?)"),
                 {file});
        if (Cds1.fieldCount() == 0)
            GetMuBanList();  // a list that could not be read has no fields to append to
        Cds1.append();
        Cds1.setValue(QStringLiteral("bh"), bh);
        Cds1.setValue(QStringLiteral("mbm"), name);
        Cds1.post();
        DbGrd1->showCurrentRecord();
    } catch (const std::exception& e) {
        ShowInfoBox(QStringLiteral("更新本地模板失败！") + engineText(e));
    }
}

// Deletes the selected template on the server, then locally.
void TfrmDanJuMuBanXuanZe::btn4Click()
{
    const QString bh = CurrentBh();
    if (bh.isEmpty()) {
        askToChoose();
        return;
    }
    if (AskYesNo(QStringLiteral("模板被删除后将无法恢复，确认删除吗？")) == IDNO)
        return;
    // One statement text serves the server and the local table, so both lose the same bh.
    const QString sql = QStringLiteral("delete from dymb where bh = ") + QuotedStr(bh);
    QString reStr;
    if (!Dm1 || !Dm1->dmExcSql(Variant::arrayOf({sql}), Variant::array(0), reStr, noNotice(), TemplateRight)) {
        ShowInfoBox(QStringLiteral("删除模板的操作失败！") + reStr);
        return;
    }
    try {
        runLocal(sql);
        // Reached only after the local delete succeeded, so the list keeps the row as long as the
        // local table does.
        Cds1.remove();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("模板已从服务器删除，但在删除本机模板时出错！"), engineText(e), AppInfo.LogFile,
                     LocalChangeFailedCode);
    }
}

void TfrmDanJuMuBanXuanZe::btn6Click()
{
    const QString bh = CurrentBh();
    if (bh.isEmpty()) {
        askToChoose();
        return;
    }
    // Goes into the input box as the present name and holds the typed one afterwards; a cancelled
    // box changes nothing.
    QString name = Cds1.fieldByName(QStringLiteral("mbm")).asString();
    if (!InputTextBox(QStringLiteral("请输入新的模板名："), name, QChar(), 10))
        return;
    // The name is free text from the user, so it must pass through QuotedStr: a quote in it would
    // otherwise end the SQL literal.
    const QString sql = QStringLiteral("update dymb set mbm = ") + QuotedStr(name) + QStringLiteral(" where bh = ") + QuotedStr(bh);
    QString reStr;
    if (!Dm1 || !Dm1->dmExcSql(Variant::arrayOf({sql}), Variant::array(0), reStr, noNotice(), TemplateRight)) {
        ShowInfoBox(QStringLiteral("修改模板名称的操作失败！") + reStr);
        return;
    }
    try {
        runLocal(sql);
        // The shown name changes last. If the local update throws, the list still shows the old
        // name, as the local table does, and the message says that the server already has the new
        // one.
        Cds1.edit();
        Cds1.setValue(QStringLiteral("mbm"), name);
        Cds1.post();
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("服务器中的模板名已修改，但在修改本机模板时出错！"), engineText(e), AppInfo.LogFile,
                     LocalChangeFailedCode);
    }
}
