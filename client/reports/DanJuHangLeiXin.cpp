/*
 * Serves reports that mix several kinds of documents: it resolves a row's kind code to an entry
 * form, adds the opening row and reads result packets, reporting a packet that cannot be read.
 */
#include "client/reports/DanJuHangLeiXin.h"

#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuKinds.h"
#include "common/DlgBox.h"
#include "platform/dataset/XmlPacket.h"

namespace {

constexpr qint64 TempResultUnreadableCode = 201202011001;

} // namespace

bool DanJuXinXiOfDjlx(int djlx, const QList<int>& codes, TDanJuXinClass& DanJuXinXiClass, QString& DanJuXinXiSname)
{
    // On false both output arguments keep their former values.
    if (!codes.contains(djlx))
        return false;
    for (const TDanJuKindInfo& kind : DanJuKinds()) {
        // The settlements carry no code of their own (0), like the opening rows.
        if (kind.Djlx != 0 && kind.Djlx == djlx) {
            DanJuXinXiClass = TDanJuXinClass(QString::fromUtf8(kind.EntryClass));
            DanJuXinXiSname = QString::fromUtf8(kind.EntrySName);
            return true;
        }
    }
    return false;
}

void InsertQiQianHang(ds::DataSet& rows, const QList<QPair<QString, FieldValue>>& values)
{
    // The insert goes in before the current row, so the cursor has to stand on the first one.
    rows.first();
    rows.insert();
    for (const auto& [field, value] : values)
        rows.setValue(field, value);
    rows.post();
    // Leaves the cursor on the top row of the set.
    rows.first();
}

bool LoadTempResult(ds::DataSet& set, const QString& xml)
{
    QString error;
    if (ds::loadXmlPacket(set, xml, &error))
        return true;
    ShowErrorBox(QStringLiteral("结果集转换失败！"), error, AppInfo.LogFile, TempResultUnreadableCode);
    return false;
}
