/*
 * Takes a print request from template choice to the print form, reaching the chooser and the form
 * through two stored functions so that callers need not know either. Callers build the selects
 * with the two SQL helpers and pass them in a job. The document is fetched and checked here, and
 * the raw packets are then handed on for the form to parse itself.
 */
#include "client/documents/DanJuDaYinHooks.h"

#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/core/FormOpener.h"
#include "common/ColsQv.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"

namespace {

constexpr qint64 NoTemplateChooserCode = 201104121530;

}  // namespace

// The function-local static is built on first use, so registration does not depend on
// initialization order between source files.
TDanJuDaYinHooks& DanJuDaYinHooks()
{
    static TDanJuDaYinHooks hooks;
    return hooks;
}

QString DanJuDaYinSql(const TCols_qv& cols, const QString& view, const QString& Lsh)
{
    return cols.GetSql() + QStringLiteral(" from ") + view + QStringLiteral(" where lsh = ") + QuotedStr(Lsh);
}

QString DanJuMingXiDaYinSql(const TCols_qv& cols, const QString& view, const QString& Lsh)
{
    return DanJuDaYinSql(cols, view, Lsh) + QStringLiteral(" order by xh");
}

bool DanJuDaYinByJob(const TDanJuDaYinJob& job)
{
    const TDanJuDaYinHooks& hooks = DanJuDaYinHooks();
    if (!hooks.XuanZeMuBan || !hooks.DaYin) {
        WriteErrorLog(QStringLiteral("单据打印：打印窗口尚未登记"), AppInfo.LogFile, NoTemplateChooserCode);
        return false;
    }

    TDanJuDaYinData data;
    data.DanJuDaYinClass = job.DanJuDaYinClass;
    data.MuBanLeiXin = job.MuBanLeiXin;
    data.MuBan = hooks.XuanZeMuBan(job.Owner, job.MuBanLeiXin);
    if (data.MuBan.XuanZeJieGuo == MbXzQx)
        return false;

    if (!CurrentUser.GetQuanXian(job.DjDyQx)) {
        ShowInfoBox(RefusalText(job.DjDyQx, TRefusal::Button));
        return false;
    }

    Variant sql = Variant::arrayOf({job.ZbSql});
    if (!job.CbSql.isEmpty())
        sql.append(job.CbSql);
    Variant result;
    if (!Dm1 || !Dm1->dmGetSj2(sql, result, job.DjDyQx))
        return false;
    ds::DataSet header;
    QString error;
    // The answer must hold one packet per select, which guarantees that at(1) below exists
    // whenever a line select was sent.
    if (!result.isArray() || result.size() != sql.size() || !ds::loadXmlPacket(header, result.at(0).toString(), &error)
        || header.recordCount() != 1) {
        ShowInfoBox(QStringLiteral("此单据不存在！"));
        return false;
    }
    header.first();
    // A header without the ysh column is treated as not approved.
    if (header.fieldIndex(QStringLiteral("ysh")) < 0 || header.fieldByName(QStringLiteral("ysh")).asInteger() != 1) {
        ShowInfoBox(QStringLiteral("此单据未审核，不能打印！"));
        return false;
    }
    data.ZbXml = result.at(0).toString();
    if (!job.CbSql.isEmpty())
        data.CbXml = result.at(1).toString();
    hooks.DaYin(job.Owner, data);
    return true;
}
