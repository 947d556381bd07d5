/*
 * Loads the server's account sets into Cds1, which the grid shows, and turns the chosen row into
 * the global ZtInfo. ChuShiZhi sets the paths that layoutFile needs, so it has to run before
 * FormShow, which restores the columns and calls FillDbGrd1. While the dialog is open, ExecuteCmd
 * can append rows to the same Cds1. btn1Click is the only way to HadSelect; FormClose saves the
 * column layout to the file that FormShow reads.
 */
#include "client/core/ZangTaoXuanZe.h"

#include "client/core/ClientGlobals.h"
#include "client/core/DefaultColInfos.h"
#include "client/core/Dm1.h"
#include "client/core/LocalZtFolders.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each code goes with one WriteErrorLog call, so a log entry leads to one place.
constexpr qint64 ListUnreadableCode = 201703161040;
constexpr qint64 LayoutWriteFailedCode = 201703161041;
constexpr qint64 LastChoiceWriteFailedCode = 201703161042;

// Serves as both section and key in the program's ini: btn1Click writes the chosen name there and
// FillDbGrd1 reads it.
const QString LastSection = QStringLiteral("LastZangTao");
const QString ListFailed = QStringLiteral("取得账套列表失败!");
const QString HelpText = QStringLiteral("如需帮助，请联系为您安装本系统的技术人员。");

// Reads the current record, so the caller must have Cds1 on the wanted row.
QString text(ds::DataSet& set, const char* field)
{
    return set.fieldByName(QString::fromLatin1(field)).asString();
}

} // namespace

TFrmZangTaoXuanZe::TFrmZangTaoXuanZe(QWidget* owner) : TFrmBase(owner)
{
    setObjectName(QStringLiteral("FrmZangTaoXuanZe"));
    setWindowTitle(QStringLiteral("账套选择"));
    SetBorderStyle(TBorderStyle::Dialog);

    DbGrd1 = new grid::DataGrid(this);
    DbGrd1->setObjectName(QStringLiteral("DbGrd1"));
    DbGrd1->setRowSelect(true);
    DbGrd1->setDataSet(&Cds1);

    auto button = [this](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(110);
    };
    button(btn1, "btn1", "进入当前账套");
    button(btn2, "btn2", "建立新的账套");
    button(btn3, "btn3", "删除所选账套");
    button(btn4, "btn4", "修改管理密码");
    button(btn5, "btn5", "关闭");
    btn1->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btn1, btn2, btn3, btn4, btn5})
        buttons->addWidget(b);
    buttons->addStretch();

    lbl2 = new QLabel(QStringLiteral("出于安全性考虑，网络版对账套的管理需要在服务端进行。"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setStyleSheet(QStringLiteral("color: red;"));
    lbl2->hide();

    pnl3 = new QLabel(this);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    pnl3->setFrameShape(QFrame::StyledPanel);
    pnl3->setMargin(6);

    auto* top = new QHBoxLayout;
    top->addWidget(DbGrd1, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(lbl2);
    layout->addWidget(pnl3);

    resize(640, 360);

    connect(btn1, &QPushButton::clicked, this, &TFrmZangTaoXuanZe::btn1Click);
    // Leaves through reject, so HadSelect stays false.
    connect(btn5, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmZangTaoXuanZe::ChuShiZhi()
{
    sName = QStringLiteral("ztxzSname");
    fIniFile = AppInfo.IniFile;
    fConfigPath = AppInfo.SetPath;
    if (Dm1 && Dm1->IsWangLuo) {
        // Account sets are made, deleted and guarded on the server; in a layout "关闭" then
        // takes the place of the first hidden button.
        for (QPushButton* b : {btn2, btn3, btn4})
            b->hide();
        lbl2->show();
    }
}

// Joined without a separator, so fConfigPath must end in one: "set/" gives "set/ztxzSnamedg1.db".
QString TFrmZangTaoXuanZe::layoutFile() const
{
    return fConfigPath + sName + QStringLiteral("dg1.db");
}

void TFrmZangTaoXuanZe::FormShow()
{
    TFrmBase::FormShow();
    pnl3->setText(HelpText);
    // The default columns go in first so that the saved layout can replace them; the grid is set
    // up from the result.
    DefColsZtxz(Lbzd);
    Lbzd.SetFromFile(layoutFile());
    Lbzd.FillDbgrdCol(DbGrd1);
    // Queued, so that the window closes from the event loop and not in the middle of being shown.
    if (!FillDbGrd1())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

bool TFrmZangTaoXuanZe::FillDbGrd1()
{
    QString xml;
    if (!Dm1 || !Dm1->dmGetZtList(xml)) {
        ShowInfoBox(ListFailed);
        return false;
    }
    // Only a list that was read completely may decide which local folders go.
    QString error;
    // error stays empty when the packet loads but lacks a field, hence the substitute text in the
    // log entry.
    if (!ds::loadXmlPacket(Cds1, xml, &error) || Cds1.fieldIndex(QStringLiteral("ZTDIR")) < 0
        || Cds1.fieldIndex(QStringLiteral("ztm")) < 0) {
        WriteErrorLog(error.isEmpty() ? QStringLiteral("ZTDIR/ZTM missing") : error, AppInfo.LogFile,
                      ListUnreadableCode);
        // Drops what was loaded, so that no row of a rejected list can be chosen.
        Cds1.clear();
        ShowInfoBox(ListFailed);
        return false;
    }
    Lbzd.FormatCds(Cds1);

    QStringList listed;
    const int dirField = Cds1.fieldIndex(QStringLiteral("ZTDIR"));
    for (int row = 0; row < Cds1.recordCount(); ++row)
        listed.append(Cds1.displayTextAt(row, dirField));
    // A list that loads with both fields but without rows gets this far too and passes an empty
    // list.
    RemoveUnlistedFolders(AppInfo.DataPath, listed);

    Cds1.first();
    if (!Cds1.isEmpty()) {
        // The first row's name is the default, so with nothing stored the first set is chosen. It
        // needs a current record, hence first() and the test for an empty list before it.
        const QString last = IniReadString(LastSection, LastSection, AppInfo.IniFile, text(Cds1, "ztm"));
        Cds1.locate(QStringLiteral("ztm"), FieldValue(last));
    }
    DbGrd1->showCurrentRecord();
    return true;
}

void TFrmZangTaoXuanZe::btn1Click()
{
    if (Cds1.isEmpty()) {
        ShowInfoBox(QStringLiteral("没有登录的账套"));
        return;
    }
    const QString name = text(Cds1, "ztm");
    const QString dir = text(Cds1, "ZTDIR").trimmed();
    // Tested before the server's name becomes part of a path; each early return up to here and
    // below leaves ZtInfo and HadSelect untouched and the dialog open.
    if (!IsPlainFolderName(dir)) {
        ShowInfoBox(QStringLiteral("账套文件夹名不合法：") + dir);
        return;
    }
    const QString path = AppInfo.DataPath + dir + QStringLiteral("/");
    // The template is copied only when the folder is missing, so existing local settings are kept.
    if (!QDir(path).exists() && !CopyTemplateFolder(AppInfo.AppPath + QStringLiteral("defzt"), path)) {
        ShowInfoBox(QStringLiteral("写入文件失败，请查看软件是否具有当前目录读写权限！"));
        return;
    }
    ZtInfo.Name = name;
    ZtInfo.DirName = dir;
    ZtInfo.Path = path;
    ZtInfo.IniFile = path + QStringLiteral("Set.Ini");
    // A failed write is only logged: the choice still holds for this run and merely is not
    // remembered.
    try {
        IniWriteString(LastSection, LastSection, name, AppInfo.IniFile);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, LastChoiceWriteFailedCode);
    }
    HadSelect = true;
    accept();
}

void TFrmZangTaoXuanZe::ExecuteCmd(TCommandInfo Cmd)
{
    if (Cmd.MessageID != CmdZtListRowsAdded || !Cmd.NeiRon.isArray() || Cmd.NeiRon.size() == 0)
        return;
    QString error;
    const std::optional<ds::Table> rows = ds::readXmlPacket(Cmd.NeiRon.at(0).toString(), &error);
    if (!rows)
        return;
    for (const ds::Row& row : rows->rows) {
        try {
            Cds1.append();
            // Values are matched by field name, so the packet may order its fields differently;
            // fields unknown to Cds1 are skipped.
            for (int i = 0; i < rows->fields.size(); ++i) {
                const int field = Cds1.fieldIndex(rows->fields[i].name);
                if (field >= 0)
                    Cds1.setValue(field, row[size_t(i)]);
            }
            Cds1.post();
        } catch (const ds::DataSetError&) {
            // Only this row is dropped: if the second of three fails, the first and third are
            // still added.
            Cds1.cancel();  // a row that does not fit the list is left out
        }
    }
}

void TFrmZangTaoXuanZe::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    // An exception from saving the layout is caught here, so it does not stop the window from
    // closing.
    try {
        Lbzd.SetColSortandWidthFromDbGrd(DbGrd1);
        Lbzd.SaveToFile(layoutFile());
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, LayoutWriteFailedCode);
    }
}
