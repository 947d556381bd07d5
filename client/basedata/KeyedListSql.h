#pragma once
// The fast statements of the paged lists. A list reads one relation, a table or a view over
// one table; its count and the keys of a page are read from that table alone, and only the
// page's rows go through the relation, by key:
//
//   select <columns> from (select a.KEY as K_KEY from TABLE a ... order by ... rows x to y) k
//   left join RELATION v on v.KEY = k.K_KEY
//
// They give the rows, order and counts of the plain statements (ListCountSql, PageSql). A
// condition or sort that they cannot translate exactly gives nothing, and the caller sends the
// plain statements instead.

#include "common/ColsQv.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A view column computed from the table's columns (alias a).
struct TComputedColumn {
    QString column;      // "YJQ"
    QString expression;  // "IIF(a.YJJE = a.DJJE, 1, 0)"
};

// A view column looked up by a key column of the table, through a left join on the looked-up
// table's primary key ID; the key column has a foreign-key index.
struct TLookupColumn {
    QString column;     // "WLDW"
    QString keyColumn;  // "WLDWID"
    QString table;      // "WLDWZL"
    QString field;      // "DWMC"
};

struct TListSource {
    QString relation;     // what the list shows
    QString table;        // the table behind it
    QString restriction;  // the table's rows the relation holds, over alias a; empty: all
    QString key;          // the table's primary key, under the same name in the relation
    QStringList uniqueColumns;  // further unique columns of the table
    // The key follows every sort as its last column (SortKeys), in the plain statements as in
    // these; any sort is then a total order.
    bool keyBreaksTies = false;
    // For a view: the columns it takes unchanged from the table, those it computes and those
    // it looks up. Anything else in a condition or sort is left to the plain statements. For
    // the table itself these stay empty and every column is the table's.
    QStringList tableColumns;
    QList<TComputedColumn> computed;
    QList<TLookupColumn> lookups;

    bool isTable() const { return relation.compare(table, Qt::CaseInsensitive) == 0; }
    QString tieKey() const { return keyBreaksTies ? key : QString(); }
};

// The count under `condition` (empty or " where ..."), as column jls.
std::optional<QString> KeyedCountSql(const TListSource& source, const QString& condition);

// Page `page` at `rowsPerPage` under `condition` in the sort of `cols`, the columns of `cols`.
// `total`, when known (>= 0), is the count under the same condition: a page in the second half
// of a total order (led by a unique column, or any sort where the key breaks ties) is then read
// from the other end.
std::optional<QString> KeyedPageSql(const TListSource& source, const TCols_qv& cols, const QString& condition,
                                    int page, int rowsPerPage, int total);

// The statements to send: the fast ones where they exist, else the plain ones.
QString ListCountStatement(const TListSource& source, const QString& condition);
QString ListPageStatement(const TListSource& source, const TCols_qv& cols, const QString& condition, int page,
                          int rowsPerPage, int total);
