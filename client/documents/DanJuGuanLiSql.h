#pragma once
// What the document lists compute without a window: the condition of the left panel's filter,
// the relation it builds for a name, and the count of a kind. Every text from the user goes into
// SQL through QuotedStr. The page and find statements, and the counts under a condition, are
// those of the basic-data lists (client/basedata/JiBenZiLiaoGuanLiSql.h).

#include "client/basedata/KeyedListSql.h"

#include <QDate>
#include <QString>

// " like " + LikeContains(v), " not like " + LikeContains(v), " = 'v'" or " <> 'v'" for the
// relations "包含", "不包含", "等于" and "不等于" (any other text counts as "包含"); the value is
// taken as it is, untrimmed.
QString RelationCondition(const QString& relation, const QString& value);

// The lines of the left panel: each is used when its box is ticked.
struct TDanJuGuanLiFilter {
    bool SenHe = false;        // approval line
    bool YiSenHe = true;       // "已审核" chosen, else "未审核"
    bool JieQing = false;      // settled line
    bool YiJieQing = false;    // "已结清" chosen, else "未结清"
    bool WangLaiDanWei = false;
    QString WangLaiDanWeiGx;   // relation box
    QString WangLaiDanWeiMc;   // partner name as typed
    bool JinSouRen = false;
    QString JinSouRenGx;
    QString JinSouRenXm;       // handler name as typed
    bool YeWuRiQi = false;
    QDate RiQiQ;               // from
    QDate RiQiZ;               // to
};

// The condition of the ticked lines in the order approval, settled, partner, handler, date,
// the first introduced by " where ", the others by " and "; empty when no line is ticked.
QString DanJuGuanLiFilterCondition(const TDanJuGuanLiFilter& filter);

// A date as the document conditions write it: "yyyy-m-d", quoted.
QString SqlDate(const QDate& date);

// The header view `ZSt` of a kind as the header table it reads (client/basedata/KeyedListSql.h):
// the kind's rows of the table, the columns taken over, computed and looked up by name. An
// unknown view has an empty table, and the list then reads the view alone.
TListSource DanJuListSource(const QString& ZSt);

// How the count of a kind that shares its header table chooses its way of counting (see
// DanJuCountStatement); each at least 1.
struct TKindCountLimits {
    int fewOfTheKind = 1000;  // counted by the kind index below this many
    int sample = 1000;        // the table's first records that tell the larger kind
};

// The count statement of the list on header view `ZSt` under `condition` (empty or " where ..."),
// as column jls. Without a condition, a kind that shares its table with other kinds is counted
// without reading the kind of every record, which costs more than the rest of the count: a kind
// of fewer than `fewOfTheKind` documents, or one that holds at most two thirds of the table's
// first `sample` records, by its index; else as the table's records less the other kinds'. Any
// other list and condition count as ListCountStatement counts them.
QString DanJuCountStatement(const QString& ZSt, const QString& condition, const TKindCountLimits& limits = {});
