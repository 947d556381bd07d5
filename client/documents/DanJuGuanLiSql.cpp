#include "client/documents/DanJuGuanLiSql.h"

#include "common/TextHelpers.h"

#include <QStringList>

QString RelationCondition(const QString& relation, const QString& value)
{
    if (relation == QStringLiteral("不包含"))
        return QStringLiteral(" not like ") + LikeContains(value);
    if (relation == QStringLiteral("等于"))
        return QStringLiteral(" = ") + QuotedStr(value);
    if (relation == QStringLiteral("不等于"))
        return QStringLiteral(" <> ") + QuotedStr(value);
    return QStringLiteral(" like ") + LikeContains(value);
}

QString SqlDate(const QDate& date)
{
    return QuotedStr(date.toString(QStringLiteral("yyyy-M-d")));
}

QString DanJuGuanLiFilterCondition(const TDanJuGuanLiFilter& f)
{
    QStringList lines;
    if (f.SenHe)
        lines << QStringLiteral(" (ysh = ") + (f.YiSenHe ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(')');
    if (f.JieQing)
        lines << QStringLiteral(" (yjq =") + (f.YiJieQing ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(')');
    if (f.WangLaiDanWei)
        lines << QStringLiteral("(wldw ") + RelationCondition(f.WangLaiDanWeiGx, f.WangLaiDanWeiMc) + QLatin1Char(')');
    if (f.JinSouRen)
        lines << QStringLiteral("(jsr ") + RelationCondition(f.JinSouRenGx, f.JinSouRenXm) + QLatin1Char(')');
    if (f.YeWuRiQi)
        lines << QStringLiteral(" (ywrq between ") + SqlDate(f.RiQiQ) + QStringLiteral(" and ") + SqlDate(f.RiQiZ) +
                     QLatin1Char(')');
    if (lines.isEmpty())
        return {};
    return QStringLiteral(" where ") + lines.join(QStringLiteral(" and "));
}
