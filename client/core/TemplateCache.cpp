#include "client/core/TemplateCache.h"

#include "client/core/ClientSettings.h"
#include "client/core/Dm1.h"
#include "client/core/PackedAnswer.h"
#include "common/DlgBox.h"
#include "common/MyDataSet.h"
#include "common/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

constexpr uint8_t NoRightNeeded = 2;
constexpr int64_t LocalListFailedCode = 201104140920;
constexpr int64_t LocalChangesFailedCode = 201202011554;
constexpr int64_t LocalInsertFailedCode = 201104140936;
constexpr int64_t CacheNotMadeCode = 201703160950;
constexpr int64_t ServerListUnreadableCode = 201703160951;

const QString ListSql = QStringLiteral("select bh, mblx, mbm, xgsj from dymb");

// The server table's columns and types. bh is the only key: no rule on unique names, so the
// renames of one synchronisation cannot collide whatever their order.
const QString TableSql = QStringLiteral(
    "CREATE TABLE DYMB (BH VARCHAR(20) NOT NULL, XGSJ TIMESTAMP, MBLX VARCHAR(50), MBM VARCHAR(50), "
    "MB BLOB SUB_TYPE BINARY, CONSTRAINT PK_DYMB PRIMARY KEY (BH))");

QString textOf(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

std::vector<TDyMbEntry> entriesOf(ds::DataSet& set)
{
    std::vector<TDyMbEntry> entries;
    for (set.first(); !set.eof(); set.next()) {
        entries.push_back({set.fieldByName(QStringLiteral("bh")).asString(),
                           set.fieldByName(QStringLiteral("xgsj")).asDateTime(),
                           set.fieldByName(QStringLiteral("mbm")).asString()});
    }
    return entries;
}

// Fetches one template from the server and inserts it into the cache, committed by itself.
// False when the fetch failed (already shown) or the insert failed (shown here).
bool downloadTemplate(TDm1& dm, const TClientSession& session, const QString& bh)
{
    Variant data;
    if (!dm.dmGetSj1(Variant::arrayOf({QStringLiteral("select * from dymb where bh = ") + QuotedStr(bh)}), data,
                     NoRightNeeded))
        return false;
    try {
        ds::DataSet row;
        LoadPackedAnswer(row, data);
        if (row.isEmpty())
            return true;  // deleted on the server meanwhile; the next start sees its absence
        row.first();
        const auto value = [&row](const char* name) { return row.fieldByName(QLatin1String(name)).value(); };
        fb::Transaction tr = dm.SqlConXiangGuanSeZhi.startTransaction();
        tr.execute(QStringLiteral("insert into dymb(bh, xgsj, mblx, mbm, mb) values (?, ?, ?, ?, ?)"),
                   {value("bh"), value("xgsj"), value("mblx"), value("mbm"), value("mb")});
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("从服务器取回打印模板写入本地时出错！"), textOf(e), session.AppInfo.LogFile,
                     LocalInsertFailedCode);
        return false;
    }
}

}  // namespace

TDyMbSyncPlan PlanDyMbSync(const std::vector<TDyMbEntry>& server, const std::vector<TDyMbEntry>& local)
{
    QHash<QString, const TDyMbEntry*> localByKey;
    for (const TDyMbEntry& entry : local)
        localByKey.insert(entry.bh, &entry);

    TDyMbSyncPlan plan;
    QSet<QString> serverKeys;
    for (const TDyMbEntry& entry : server) {
        serverKeys.insert(entry.bh);
        const TDyMbEntry* copy = localByKey.value(entry.bh);
        if (!copy) {
            plan.Downloads << entry.bh;
        } else if (copy->xgsj != entry.xgsj) {
            plan.LocalSql << QStringLiteral("delete from dymb where bh = ") + QuotedStr(entry.bh);
            plan.Downloads << entry.bh;
        } else if (copy->mbm != entry.mbm) {
            plan.LocalSql << QStringLiteral("update dymb set mbm = ") + QuotedStr(entry.mbm)
                    + QStringLiteral(" where bh = ") + QuotedStr(entry.bh);
        }
    }
    for (const TDyMbEntry& entry : local) {
        if (!serverKeys.contains(entry.bh))
            plan.LocalSql << QStringLiteral("delete from dymb where bh = ") + QuotedStr(entry.bh);
    }
    return plan;
}

bool EnsureDyMbDatabase(const QString& folder, const QString& adminPassword, QString* error)
{
    const QString file = folder + QLatin1String(DyMbFileName);
    if (QFileInfo::exists(file))
        return true;
    // Built under another name and renamed when complete, so an interrupted attempt never
    // leaves a cache without its table.
    const QString building = file + QStringLiteral(".new");
    QFile::remove(building);
    try {
        QDir().mkpath(folder);
        fb::ConnectParams params;
        params.database = building;
        params.user = QStringLiteral("sysdba");
        params.password = adminPassword;
        params.charset = QStringLiteral("UTF8");
        fb::Database db = fb::Database::create(params);
        db.execute(TableSql);
        db.close();
    } catch (const std::exception& e) {
        QFile::remove(building);
        if (error)
            *error = textOf(e);
        return false;
    }
    if (QFile::rename(building, file))
        return true;
    QFile::remove(building);
    if (QFileInfo::exists(file))
        return true;  // made by someone else meanwhile
    if (error)
        *error = QStringLiteral("无法写入文件 ") + QDir::toNativeSeparators(file);
    return false;
}

bool EnsureDefztFolder(const TAppInfo_qv& app, QString* error)
{
    return EnsureDyMbDatabase(app.AppPath + QStringLiteral("defzt/"), ReadDm1Settings(app.IniFile).DbAdminPassword,
                              error);
}

bool GetDyMb(TDm1& dm, TClientSession& session, IBusyPanel& panel)
{
    const QString& logFile = session.AppInfo.LogFile;
    QString error;
    if (!EnsureDyMbDatabase(session.ZtInfo.Path, ReadDm1Settings(session.AppInfo.IniFile).DbAdminPassword, &error)) {
        ShowErrorBox(QStringLiteral("建立本地打印模板库失败！"), error, logFile, CacheNotMadeCode);
        return false;
    }
    if (!dm.ConToDyMbDb())
        return false;
    TBusyScope busy(panel, QStringLiteral("正在从服务器更新单据模板。。。"));

    Variant data;
    if (!dm.dmGetSj1(Variant::arrayOf({ListSql}), data, NoRightNeeded))
        return false;
    std::vector<TDyMbEntry> server;
    try {
        ds::DataSet list;
        LoadPackedAnswer(list, data);
        server = entriesOf(list);
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("读取服务器的打印模板列表失败！"), textOf(e), logFile, ServerListUnreadableCode);
        return false;
    }

    std::vector<TDyMbEntry> local;
    try {
        TMyDataSet query(dm.SqlConXiangGuanSeZhi);
        query.SetCommandText(ListSql);
        query.Open();
        local = entriesOf(query.Cds());
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("从服务器取回打印模板时出错！"), textOf(e), logFile, LocalListFailedCode);
        return false;
    }

    const TDyMbSyncPlan plan = PlanDyMbSync(server, local);
    QString current;
    try {
        fb::Transaction tr = dm.SqlConXiangGuanSeZhi.startTransaction();
        for (const QString& sql : plan.LocalSql) {
            current = sql;
            tr.execute(sql);
        }
        tr.commit();
    } catch (const std::exception& e) {
        // The transaction has rolled back on leaving its scope.
        ShowErrorBox(QStringLiteral("在从服务端下载模板时失败！"), textOf(e) + current, logFile, LocalChangesFailedCode);
        return false;
    }

    const qsizetype total = plan.Downloads.size();
    for (qsizetype i = 0; i < total; ++i) {
        busy.SetText(QStringLiteral("共需要更新 %1 个模板，当前正在更新第 %2 个。").arg(total).arg(i + 1));
        if (!downloadTemplate(dm, session, plan.Downloads[i]))
            return false;
    }
    return true;
}
