#pragma once
// What the basic-data lists compute without a window: the statements they send (page, count,
// category condition, find condition, category and record writes), the page count and the
// status line. Every text that comes from the user or from the database goes into SQL through
// QuotedStr.

#include "common/ColsQv.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// ---- reading ----

// The condition of a category choice: none for the top node (no keys), " where lbbh = 'k'"
// for one category, or " where lbbh in ('k1','k2',...)" when its sub-categories count too
// (keys: the node and its descendants in pre-order).
QString CategoryCondition(const QStringList& keys, bool withSubCategories);

// The select list of the column set, " from " + relation, and the condition.
QString ListSelectSql(const TCols_qv& cols, const QString& relation, const QString& condition);
QString ListCountSql(const QString& relation, const QString& condition);

// One column of a sort and its direction as it stands ("DESC", "asc", or empty).
struct TSortKey {
    QString field;
    QString direction;
};
// The column set's sort. With `tieKey` (a unique column) that column follows in the direction
// of the last one unless the sort names it already, so that rows of equal values come in one
// order, the same on every page and read from either end.
QList<TSortKey> SortKeys(const TCols_qv& cols, const QString& tieKey = {});
// The order of those keys, as they stand ("SPMC DESC", "a asc,b desc", "SPMC DESC,ID DESC").
QString SortClause(const TCols_qv& cols, const QString& tieKey = {});
// baseSelect + " order by " + the sort + " rows " + first + " to " + last of page `page`.
QString PageSql(const QString& baseSelect, const TCols_qv& cols, int page, int rowsPerPage,
                const QString& tieKey = {});

// Pages of `records` rows at `rowsPerPage` a page: 0 for no rows, a started page counts.
int PageCount(int records, int rowsPerPage);

// "共…条. …条/页.共…页第…页.当前页：…条".
QString StatusText(int records, int rowsPerPage, int pages, int page, int rowsOnPage);
struct TTextRange {
    int start = 0;
    int length = 0;
    bool operator==(const TTextRange&) const = default;
};
// Where the numbers stand in `text`: each found as text from the end of the one before.
QList<TTextRange> NumberRanges(const QString& text, const QList<int>& numbers);

// ---- find ----

// The operators the find bar offers for a data kind, and the one preselected.
struct TFindOperators {
    QStringList items;
    QString selected;
};
TFindOperators FindOperatorsFor(TSuJuLeiXin_qv kind);

// What the user asked the find bar for.
struct TFindRequest {
    QString field;     // the column's DbZdm
    TSuJuLeiXin_qv kind = sjlxWb;
    QString op;        // one of FindOperatorsFor(kind).items
    QString text;      // the value edit, for numbers and text
    QDateTime date;    // the date picker, for dates
};
// The condition " where ..." that replaces the category condition; nothing when a number
// does not read as one.
std::optional<QString> FindCondition(const TFindRequest& request);
// The fall-back value of the number conversion; typed as such it is refused as well.
constexpr qint64 FindNumberFallback = -9987567899LL;
// The number text as the find sends it: trimmed; nothing when it is no number.
std::optional<QString> FindNumberText(const QString& typed);

// ---- writing ----

// The insert of a category row; an empty parent is written as null.
QString CategoryInsertSql(const QString& table, const QString& key, const QString& name, const QString& parent,
                          int depth);
QString CategoryRenameSql(const QString& table, const QString& key, const QString& name);
QString CategoryDeleteSql(const QString& table, const QString& key);
// The follow-up select whose row the notice of an added or renamed category carries.
QString CategoryRowSql(const QString& table, const QString& key);

QString RecordDeleteSql(const QString& table, const QString& id);

// What holds a record (or, with `category`, the records of a category and its sub-categories)
// whose delete the server refused, in words: an employee who is an operator, or documents that
// use them. Empty for any other refusal.
QString DeleteRefusalText(const QString& ReStr, bool category);
