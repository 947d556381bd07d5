// The account-set management page of the main window: the list of account sets and the
// commands behind the management password.

#include "server/app/ZuCuangKou.h"

#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniFile.h"
#include "common/MyDataSet.h"
#include "common/ResetSql.h"
#include "platform/grid/DataGrid.h"
#include "server/app/AccountSetAdmin.h"
#include "server/app/WindowSettings.h"
#include "server/app/ZangTaoXinXi.h"
#include "server/core/DatabaseBuilder.h"

#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds the account-set page and carries out its commands. The grid shows m_listRows, which
// LoadAccountSetList fills over the connection opened by ConToZangTaoLieBiao; creating and
// deleting change the list database and then load the rows again. Each command passes the
// management password, and delete and restore also need the service stopped. The work on files is
// left to functions that return an outcome, which the handlers turn into a box and, for some
// failures, a log entry.
const QString CRLF = QStringLiteral("\r\n");
constexpr qint64 BackupFolderWriteErrorCode = 201703160003;

// The four columns of the account-set list.
void fillListColumns(TCols_qv& cols)
{
    struct Def { const char* field; const char* caption; TSuJuLeiXin_qv kind; };
    static const Def defs[] = {
        {"ZTM", "账套名", sjlxWb}, {"ZTDIR", "文件夹", sjlxWb}, {"BZ", "备注", sjlxWb},
        {"JLRQ", "建立日期", sjlxRqsj},
    };
    // Emptied first because this runs when the page is built and again at each load of the list.
    // Without it, four columns would become eight on the second call.
    cols.ColInfos.clear();
    int order = 0;
    for (const Def& d : defs) {
        TColInfo_qv c;
        c.DbZdm = QString::fromUtf8(d.field);
        c.CxXsm = QString::fromUtf8(d.caption);
        c.Xh = order++;
        c.Lk = 80;
        c.Dqfs = taCenter;
        c.Sjlx = d.kind;
        c.XSFS = lxsXianShi;
        c.TXfs = ltxTianXie;
        c.XSWS = -1;
        cols.ColInfos.push_back(c);
    }
}

// The grid's columns from the column set: caption, width capped at 450, shown by display mode,
// alignment and the date pictures.
QList<grid::GridColumn> gridColumns(TCols_qv& cols)
{
    QList<grid::GridColumn> out;
    for (TColInfo_qv& c : cols.ColInfos) {
        grid::GridColumn g;
        g.field = c.DbZdm;
        g.caption = c.CxXsm;
        g.width = c.CapWidth();
        // Two display modes count as shown. Columns in another mode stay in the grid's list but
        // are invisible.
        g.visible = c.XSFS == lxsXianShi || c.XSFS == lxsBiXian;
        g.alignment = CellAlignment(c.Dqfs);
        g.checkBox = c.Sjlx == sjlxLj;
        // In these pictures mm is the month and nn the minutes. A plain date shows the day alone;
        // JLRQ, the date-time among the built-in columns, shows the time down to the second.
        if (c.Sjlx == sjlxRq)
            g.displayFormat = QStringLiteral("yyyy-mm-dd");
        else if (c.Sjlx == sjlxRqsj)
            g.displayFormat = QStringLiteral("yyyy-mm-dd hh:nn:ss");
        out.append(g);
    }
    return out;
}

} // namespace

QWidget* TFrmZck_JxcS_201312071006::buildAccountSetPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts2"));
    // Takes the pointer by reference, so the call fills the member itself. The object name is set
    // as well, since the tests look the controls up by name.
    auto button = [page](QPushButton*& b, const char* name, const char* text, QStyle::StandardPixmap icon) {
        b = new QPushButton(page->style()->standardIcon(icon), QString::fromUtf8(text), page);
        b->setObjectName(QLatin1String(name));
    };
    button(btnBtn5, "btnBtn5", "新建账套", QStyle::SP_FileDialogNewFolder);
    button(btnBtn6, "btnBtn6", "删除账套", QStyle::SP_TrashIcon);
    button(btnBtn8, "btnBtn8", "备份账套", QStyle::SP_DialogSaveButton);
    button(btnBtn10, "btnBtn10", "恢复账套", QStyle::SP_BrowserReload);
    button(btn5, "btn5", "改管理密码", QStyle::SP_DialogApplyButton);
    connect(btnBtn5, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btnBtn5Click);
    connect(btnBtn6, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btnBtn6Click);
    connect(btnBtn8, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btnBtn8Click);
    connect(btnBtn10, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btnBtn10Click);
    // btn5 runs btnBtn9Click; here the names of button and handler do not match.
    connect(btn5, &QPushButton::clicked, this, &TFrmZck_JxcS_201312071006::btnBtn9Click);
    auto* toolbar = new QHBoxLayout;
    for (QPushButton* b : {btnBtn5, btnBtn6, btnBtn8, btnBtn10, btn5})
        toolbar->addWidget(b);
    toolbar->addStretch();

    // The built-in columns give the grid its headings before any data is there. LoadAccountSetList
    // later sets them again with the layout from the file.
    fillListColumns(m_cols);
    auto* dataGrid = new grid::DataGrid(page);
    dataGrid->setObjectName(QStringLiteral("DbGrdEh1"));
    dataGrid->setColumns(gridColumns(m_cols));
    // The grid is given the address of m_listRows, so new rows have to be loaded into that same
    // object.
    dataGrid->setDataSet(&m_listRows);
    // The last column takes the rest of the width, so the creation time shows whole.
    dataGrid->view()->horizontalHeader()->setStretchLastSection(true);
    DbGrdEh1 = dataGrid;

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(toolbar);
    layout->addWidget(dataGrid, 1);
    return page;
}

bool TFrmZck_JxcS_201312071006::ConToZangTaoLieBiao()
{
    try {
        // Folder and file name are joined as they stand, so DataPath has to end with a separator.
        m_accountSets.Connect(databaseAccess(AppInfo.DataPath + QLatin1String(ListDatabaseFileName)));
        return true;
    } catch (const std::exception& e) {
        ShowInfoBox(QStringLiteral("连接账套数据库失败!请注意, 同一时刻只能运行本程序的一个实例, 不可运行多个.") + CRLF
                    + QStringLiteral("当在vista/win7系统下时, 托盘图标可能会隐藏不见, 请点击右下角箭头即可见本程序图标")
                    + CRLF + QStringLiteral("错误信息如下:") + CRLF + QString::fromUtf8(e.what()));
        return false;
    }
}

// Can be called again at any time after the list is connected. It rebuilds the columns as well as
// the rows, so changes in the layout file show at the next load.
bool TFrmZck_JxcS_201312071006::LoadAccountSetList()
{
    // Starts from the built-in columns each time, so the layout file is applied to a known set and
    // not to the result of the last load.
    fillListColumns(m_cols);
    m_cols.SetFromFile(AppInfo.DataPath + QStringLiteral("ZtDb.db"));
    DbGrdEh1->setColumns(gridColumns(m_cols));
    DbGrdEh1->setFrozenColumnCount(m_cols.SuoDinLieSu());
    // GetSql supplies the select part with the fields of the column set; only the table and the
    // order by name are added here.
    const QString sql = m_cols.GetSql() + QStringLiteral(" from ztlb order by ztm asc");
    try {
        ds::Table rows = m_accountSets.Use([&](fb::Database& db) {
            TMyDataSet query(db);
            query.SetCommandText(sql);
            query.Open();
            // The rows leave as a table of their own, because the query ends with this function.
            return query.Cds().table();
        });
        // Reached just when the query succeeded, so after a failure the grid keeps the rows it
        // had.
        m_listRows.load(std::move(rows));
        // Puts the list on its first row, the one selectedAccountSet reads until another is
        // chosen.
        m_listRows.first();
        return true;
    } catch (const std::exception& e) {
        ShowInfoBox(QStringLiteral("取得账套列表失败！") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TFrmZck_JxcS_201312071006::ZangTaoGuanLiMiMaYanZen()
{
    QString answer;
    // Cancelling refuses the command without a message.
    if (!InputTextBox(QStringLiteral("请输入管理密码(默认密码为“") + m_settings.InitialManagementPassword
                          + QStringLiteral("”)："),
                      answer, QLatin1Char('*')))
        return false;
    try {
        // Match is the one result that lets a command go on. An exception is logged, shown and
        // falls through to the final false, so a check that could not be made also refuses.
        switch (CheckManagementPassword(m_accountSets, answer)) {
        case PasswordCheck::Match:
            return true;
        case PasswordCheck::Mismatch:
            ShowInfoBox(QStringLiteral("输入密码错误！"));
            return false;
        case PasswordCheck::Tampered:
            ShowInfoBox(QStringLiteral("由于软件被非法更改，密码验证出错！"));
            return false;
        }
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("验证管理密码时出错！"), QString::fromUtf8(e.what()), AppInfo.LogFile,
                     PasswordCheckErrorCode);
    }
    return false;
}

void TFrmZck_JxcS_201312071006::btnBtn9Click()
{
    if (!ZangTaoGuanLiMiMaYanZen())
        return;
    QString first, second;
    if (!InputTextBox(QStringLiteral("请输入新的密码："), first, QLatin1Char('*')))
        return;
    if (!InputTextBox(QStringLiteral("请再次确认您的新密码："), second, QLatin1Char('*')))
        return;
    // Spaces at the ends do not count: " abc" and "abc " agree, and "abc" is handed on. Case does
    // count.
    if (first.trimmed() != second.trimmed()) {
        ShowInfoBox(QStringLiteral("您两次输入的密码不一致!"));
        return;
    }
    try {
        ChangeManagementPassword(m_accountSets, first.trimmed());
        ShowInfoBox(QStringLiteral("密码修改成功！"));
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("密码修改失败！"), QString::fromUtf8(e.what()), AppInfo.LogFile,
                     PasswordChangeErrorCode);
    }
}

bool TFrmZck_JxcS_201312071006::selectedAccountSet(QString& name, QString& folder)
{
    // The two fields are checked as well as the rows, since the columns come from a layout read
    // from a file. On false, name and folder are left untouched.
    if (m_listRows.isEmpty() || m_listRows.fieldIndex(QStringLiteral("ZTM")) < 0
        || m_listRows.fieldIndex(QStringLiteral("ZTDIR")) < 0) {
        ShowInfoBox(QStringLiteral("没有可供操作的账套！"));
        return false;
    }
    name = m_listRows.fieldByName(QStringLiteral("ZTM")).asString();
    folder = m_listRows.fieldByName(QStringLiteral("ZTDIR")).asString();
    return true;
}

// True means refused, with the message already shown, so callers simply return.
bool TFrmZck_JxcS_201312071006::refuseWhileRunning(const QString& message)
{
    if (!IsServiceRunning())
        return false;
    ShowInfoBox(message);
    return true;
}

QString TFrmZck_JxcS_201312071006::chooseBackupFile(FileDialogRequest request)
{
    // Replaces whatever folder the request holds, which is why the callers leave it empty.
    request.folder = BackupDialogFolder(AppInfo.IniFile);
    const QString chosen = ChooseFile(request);
    // A cancelled dialog leaves the remembered folder as it was. If remembering fails, that is
    // logged and the chosen file is still used.
    if (!chosen.isEmpty()) {
        try {
            WriteBackupDialogFolder(AppInfo.IniFile, chosen);
        } catch (const IniWriteError& e) {
            WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, BackupFolderWriteErrorCode);
        }
    }
    return chosen;
}

void TFrmZck_JxcS_201312071006::btnBtn5Click()
{
    if (!ZangTaoGuanLiMiMaYanZen())
        return;
    TFrmZangTaoXinXi dialog(this);
    dialog.exec();
    // HadSave decides here, not the result of exec(). The edits can still be read after the dialog
    // has closed, because it lives until the end of this function.
    if (!dialog.HadSave)
        return;
    const QString name = dialog.Edtztm->text();
    const QString folder = dialog.EdtZtwjj->text();
    const QString remark = dialog.EdtBeiZu->text();
    // Compared without regard to case against the loaded rows, so "Shop" is refused when "shop"
    // exists. The field is checked first, as the list may never have loaded.
    if (m_listRows.fieldIndex(QStringLiteral("ZTM")) >= 0
        && m_listRows.locate(QStringLiteral("ZTM"), FieldValue(name), ds::LocateOption::CaseInsensitive)) {
        ShowInfoBox(QStringLiteral("已存在名为：") + name + QStringLiteral(" 的账套！"));
        return;
    }
    // Each account set needs a folder of its own: the database path is built from it, and deleting
    // an account set removes its folder.
    if (m_listRows.fieldIndex(QStringLiteral("ZTDIR")) >= 0
        && m_listRows.locate(QStringLiteral("ZTDIR"), FieldValue(folder), ds::LocateOption::CaseInsensitive)) {
        ShowInfoBox(QStringLiteral("文件夹：") + folder + QStringLiteral(" 已被其他账套占用！"));
        return;
    }
    // The database is made from the template and initialised before the list gets its row, so a
    // failure here leaves no entry that points to an unusable database.
    const CreateOutcome made =
        CreateAccountSetDatabase(AppInfo.DataPath + QLatin1String(TemplateDatabaseFileName), AppInfo.DataPath,
                                 folder, databaseAccess(QString()), ClearAllDataSql());
    switch (made.step) {
    case CreateOutcome::Done:
        break;
    case CreateOutcome::FolderFailed:
        ShowInfoBox(QStringLiteral("创建账套文件夹失败！"));
        return;
    case CreateOutcome::CopyFailed:
        ShowInfoBox(QStringLiteral("创建账套数据库失败！"));
        return;
    // From here on the outcome carries a detail text, which goes into the log along with the box.
    // The two steps above have a fixed message.
    case CreateOutcome::OpenFailed:
        ShowErrorBox(QStringLiteral("创建数据库时失败002"), made.detail, AppInfo.LogFile, OpenNewDatabaseErrorCode);
        return;
    case CreateOutcome::InitFailed:
        ShowErrorBox(QStringLiteral("初始数据库时失败002"), made.detail, AppInfo.LogFile, InitNewDatabaseErrorCode);
        return;
    }
    try {
        InsertAccountSet(m_accountSets, name, folder, remark);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, InitNewDatabaseErrorCode);
        ShowInfoBox(QStringLiteral("创建失败！"));
        return;
    }
    // The new row has to be in m_listRows for the next duplicate check to find it.
    LoadAccountSetList();
    ShowInfoBox(QStringLiteral("创建成功！"));
}

// Selection, stopped service, password and the final question come in this order, and nothing is
// changed until all four have passed.
void TFrmZck_JxcS_201312071006::btnBtn6Click()
{
    QString name, folder;
    if (!selectedAccountSet(name, folder))
        return;
    if (refuseWhileRunning(QStringLiteral("此操作必须先停止服务器工作，无客户端连接的情况下进行操作！"
                                          "在“状态”标签停止服务器。")))
        return;
    if (!ZangTaoGuanLiMiMaYanZen())
        return;
    if (AskYesNo(QStringLiteral("此操作将会彻底删除所选择账套的一切数据，且不可撤消，请谨慎操作！！")) != IDYES)
        return;
    const DeleteOutcome outcome = DeleteAccountSet(m_accountSets, AppInfo.DataPath, name, folder);
    switch (outcome.step) {
    case DeleteOutcome::Done:
        LoadAccountSetList();
        return;
    // A folder name that is turned down and a list row that cannot be removed share one message;
    // the detail in the log tells them apart.
    case DeleteOutcome::BadFolderName:
    case DeleteOutcome::RowFailed:
        ShowErrorBox(QStringLiteral("删除账套失败！"), outcome.detail, AppInfo.LogFile, DeleteAccountSetErrorCode);
        return;
    case DeleteOutcome::FolderFailed:
        ShowInfoBox(QStringLiteral("删除账套文件夹失败！请查看是否该文件夹被其他程序占用！"));
        return;
    }
}

// Unlike delete and restore, a backup does not ask for the service to be stopped. An entry
// cancelled after the password ends with the failure message, so the user knows that no backup was
// made.
void TFrmZck_JxcS_201312071006::btnBtn8Click()
{
    QString name, folder;
    if (!selectedAccountSet(name, folder))
        return;
    if (!ZangTaoGuanLiMiMaYanZen())
        return;
    const QString failed = QStringLiteral("账套数据备份失败！");
    QString target = chooseBackupFile({true, QStringLiteral("请输入备份文件名及备份位置"),
                                       QStringLiteral("备份文件(.QvBak) (*.QvBak)"),
                                       ProposedBackupName(folder, QDate::currentDate()), QString()});
    if (target.isEmpty()) {
        ShowInfoBox(failed);
        return;
    }
    // The extension is settled before the check for an existing file, so the question is about the
    // file that will really be written. The dialog may have seen a different name.
    target = WithBackupExtension(target);
    if (QFileInfo::exists(target)) {
        if (AskYesNo(QStringLiteral("文件已存在，确认覆盖目标文件吗？")) != IDYES) {
            ShowInfoBox(failed);
            return;
        }
    }
    // The folder name from the list becomes part of a path under DataPath, so one that does not
    // pass the check is logged and refused before the path is built.
    if (!IsAccountSetFolderName(folder)) {
        WriteErrorLog(QStringLiteral("not an account-set folder name: \"%1\"").arg(folder), AppInfo.LogFile,
                      BackupErrorCode);
        ShowInfoBox(failed);
        return;
    }
    const ServerSettings service = ReadServerSettings(AppInfo.IniFile);
    // Just the password is set; the other service parameters keep their defaults.
    fb::ServiceParams params;
    params.password = service.DbPassword;
    const FileOutcome outcome =
        BackupAccountSet(params, AccountSetDatabaseFile(AppInfo.DataPath, folder), target);
    switch (outcome.step) {
    case FileOutcome::Done:
        ShowInfoBox(QStringLiteral("账套数据备份成功！"));
        return;
    // A target held by another program has its own message, which tells the user what to do, and
    // is not logged.
    case FileOutcome::ReplaceFailed:
        ShowInfoBox(QStringLiteral("目标文件被其他程序访问，不能被覆盖！"));
        return;
    case FileOutcome::ServiceFailed:
        WriteErrorLog(outcome.detail, AppInfo.LogFile, BackupErrorCode);
        ShowInfoBox(failed);
        return;
    }
}

void TFrmZck_JxcS_201312071006::btnBtn10Click()
{
    QString name, folder;
    if (!selectedAccountSet(name, folder))
        return;
    if (refuseWhileRunning(QStringLiteral("此操作必须先停止服务器工作！在“状态”标签停止服务器。")))
        return;
    if (!ZangTaoGuanLiMiMaYanZen())
        return;
    const QString failed = QStringLiteral("账套数据恢复失败！");
    // The first of two questions. This one comes before the file is chosen, the second one after
    // it, naming the account set that will be overwritten.
    if (AskYesNo(QStringLiteral("此操作将会完全覆盖所选择的账套数据库，此操作不可挽回，请谨慎操作！")) != IDYES) {
        ShowInfoBox(failed);
        return;
    }
    const QString source =
        chooseBackupFile({false, QStringLiteral("请选择备份文件"), QStringLiteral("备份文件(.QvBak) (*.QvBak)"), QString(), QString()});
    if (source.isEmpty()) {
        ShowInfoBox(failed);
        return;
    }
    // ChooseFile can be replaced, so its answer is not taken as proof that the file exists.
    if (!QFileInfo::exists(source)) {
        ShowInfoBox(QStringLiteral("备份文件不存在！"));
        return;
    }
    if (AskYesNo(QStringLiteral("请再次确认，您要将要恢复的账套名为：") + name) != IDYES) {
        ShowInfoBox(failed);
        return;
    }
    if (!IsAccountSetFolderName(folder)) {
        WriteErrorLog(QStringLiteral("not an account-set folder name: \"%1\"").arg(folder), AppInfo.LogFile,
                      RestoreErrorCode);
        ShowInfoBox(failed);
        return;
    }
    const ServerSettings service = ReadServerSettings(AppInfo.IniFile);
    fb::ServiceParams params;
    params.password = service.DbPassword;
    // Source and target are the other way round from a backup: the backup file comes first, then
    // the database it overwrites.
    const FileOutcome outcome =
        RestoreAccountSet(params, source, AccountSetDatabaseFile(AppInfo.DataPath, folder));
    if (outcome.ok()) {
        ShowInfoBox(QStringLiteral("账套数据恢复成功！"));
        return;
    }
    // All failures share one message here, so the reason is found in the log alone.
    WriteErrorLog(outcome.detail, AppInfo.LogFile, RestoreErrorCode);
    ShowInfoBox(failed);
}
