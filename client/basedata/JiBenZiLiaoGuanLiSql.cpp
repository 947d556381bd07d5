/*
 * Builds the SQL and display texts of the basic-data lists in plain functions that send nothing
 * and keep no state between calls. For a page, CategoryCondition or FindCondition supplies the
 * where part, ListSelectSql and ListCountSql append it to the relation, and PageSql adds the order
 * and the row range. A condition brings its own leading " where ", so an empty one can be appended
 * without leaving a stray keyword. Table, column and operator texts are joined in as they stand,
 * so callers must take them from the list's own settings and from FindOperatorsFor, not from typed
 * text.
 */
#include "client/basedata/JiBenZiLiaoGuanLiSql.h"

#include "common/TextHelpers.h"
#include "platform/base/Currency.h"

namespace {

const QString Where = QStringLiteral(" where ");

// Quotes each key by itself before joining: a and b become 'a','b'. CategoryCondition returns
// before calling it with no keys, which would give an invalid "in ()".
QString quotedList(const QStringList& keys)
{
    QStringList quoted;
    for (const QString& key : keys)
        quoted << QuotedStr(key);
    return quoted.join(QLatin1Char(','));
}

} // namespace

// ---- reading ----

QString CategoryCondition(const QStringList& keys, bool withSubCategories)
{
    if (keys.isEmpty())
        return {};
    if (withSubCategories)
        return Where + QStringLiteral("lbbh in (") + quotedList(keys) + QLatin1Char(')');
    // Uses only the first key, the chosen node itself; any descendants behind it are ignored.
    return Where + QStringLiteral("lbbh = ") + QuotedStr(keys.first());
}

QString ListSelectSql(const TCols_qv& cols, const QString& relation, const QString& condition)
{
    return cols.GetSql() + QStringLiteral(" from ") + relation + condition;
}

QString ListCountSql(const QString& relation, const QString& condition)
{
    // Needs the same relation and condition as the page select, or the page count will not fit the
    // rows.
    return QStringLiteral("select count(*) as jls from ") + relation + condition;
}

QList<TSortKey> SortKeys(const TCols_qv& cols, const QString& tieKey)
{
    QList<TSortKey> keys;
    if (cols.SortType == MuiltFieldSort) {
        for (qsizetype i = 0; i < cols.SortFields.size(); ++i)
            keys.append({cols.SortFields[i], cols.SortValues.value(i)});
    } else {
        keys.append({cols.SortField, cols.SortValue});
    }
    // A blank last field means there is no usable sort to extend, so the tie key is left out.
    if (tieKey.isEmpty() || keys.isEmpty() || keys.last().field.trimmed().isEmpty())
        return keys;
    // The sort may name the key in another case: with tie key "ID", "SPMC DESC,id asc" stays as it
    // is and the column is not listed twice.
    for (const TSortKey& k : keys)
        if (k.field.trimmed().compare(tieKey, Qt::CaseInsensitive) == 0)
            return keys;
    // One direction for the whole sort lets one index serve it.
    keys.append({tieKey, keys.last().direction});
    return keys;
}

QString SortClause(const TCols_qv& cols, const QString& tieKey)
{
    QStringList parts;
    for (const TSortKey& k : SortKeys(cols, tieKey))
        parts << k.field + QLatin1Char(' ') + k.direction;
    return parts.join(QLatin1Char(','));
}

QString PageSql(const QString& baseSelect, const TCols_qv& cols, int page, int rowsPerPage, const QString& tieKey)
{
    // Pages count from 1 and both ends are included: page 3 at 20 rows gives 41 to 60. Widening to
    // qint64 before the multiplication keeps large page numbers from overflowing int.
    const qint64 first = qint64(page - 1) * rowsPerPage + 1;
    const qint64 last = qint64(page) * rowsPerPage;
    return baseSelect + QStringLiteral(" order by ") + SortClause(cols, tieKey) + QStringLiteral(" rows ") +
           QString::number(first) + QStringLiteral(" to ") + QString::number(last);
}

int PageCount(int records, int rowsPerPage)
{
    // Guards the division below against a page size of zero.
    if (rowsPerPage <= 0)
        return 0;
    // 41 records at 20 a page give 2 full pages and a remainder of 1, so 3; 40 give 2. Testing the
    // remainder avoids adding to records, which could overflow near the int limit.
    return records / rowsPerPage + (records % rowsPerPage == 0 ? 0 : 1);
}

QString StatusText(int records, int rowsPerPage, int pages, int page, int rowsOnPage)
{
    // Each arg call fills the lowest marker still left, so the calls must stay in the order of the
    // numbers in the text.
    return QStringLiteral("共%1条. %2条/页.共%3页第%4页.当前页：%5条")
        .arg(records)
        .arg(rowsPerPage)
        .arg(pages)
        .arg(page)
        .arg(rowsOnPage);
}

QList<TTextRange> NumberRanges(const QString& text, const QList<int>& numbers)
{
    QList<TTextRange> ranges;
    // The numbers must come in text order. In "共20条. 20条/页" the first 20 is found at 1 and moves
    // the start to 3, so the second is found at 6 and not at 1 again.
    qsizetype from = 0;
    for (int number : numbers) {
        const QString digits = QString::number(number);
        const qsizetype at = text.indexOf(digits, from);
        // A number that is not found adds no range and leaves the start where it was, so those
        // after it can still match.
        if (at < 0)
            continue;
        ranges.append({int(at), int(digits.size())});
        from = at + digits.size();
    }
    return ranges;
}

// ---- find ----

TFindOperators FindOperatorsFor(TSuJuLeiXin_qv kind)
{
    // FindCondition compares the text and true/false labels literally, so a label changed here
    // must change there too. The signs for numbers and dates go into the SQL as they are.
    switch (kind) {
    case sjlxWb:
        return {{QStringLiteral("包含"), QStringLiteral("不包含"), QStringLiteral("等于"), QStringLiteral("不等于")},
                QStringLiteral("包含")};
    case sjlxLj:
        return {{QStringLiteral("=真"), QStringLiteral("=假")}, QStringLiteral("=真")};
    default:  // numbers and dates
        return {{QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("=")}, QStringLiteral("=")};
    }
}

std::optional<QString> FindNumberText(const QString& typed)
{
    const QString text = typed.trimmed();
    // The parse only decides whether the text is a number; the trimmed text itself is returned.
    // FindCondition puts it into the SQL without quotes, so this check must not be skipped.
    const std::optional<Currency> value = Currency::parse(text);
    if (!value || *value == Currency::fromInt(FindNumberFallback))
        return std::nullopt;
    return text;
}

std::optional<QString> FindCondition(const TFindRequest& request)
{
    const QString head = Where + request.field + QLatin1Char(' ');
    switch (request.kind) {
    case sjlxZs:
    case sjlxXs: {
        const std::optional<QString> number = FindNumberText(request.text);
        if (!number)
            return std::nullopt;
        return head + request.op + QLatin1Char(' ') + *number;
    }
    case sjlxRq:
        // A plain date is compared without its time of day, while the date-time kind below keeps
        // hours, minutes and seconds.
        return head + request.op + QLatin1Char(' ') + QuotedStr(request.date.toString(QStringLiteral("yyyy-MM-dd")));
    case sjlxRqsj:
        return head + request.op + QLatin1Char(' ') +
               QuotedStr(request.date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case sjlxLj:
        // Any operator other than "=假" is taken as true.
        return head + (request.op == QStringLiteral("=假") ? QStringLiteral("= 0") : QStringLiteral("= 1"));
    case sjlxWb:
        break;
    }
    const QString like = LikeContains(request.text);
    if (request.op == QStringLiteral("不包含"))
        return head + QStringLiteral("not like ") + like;
    if (request.op == QStringLiteral("等于"))
        return head + QStringLiteral("= ") + QuotedStr(request.text);
    if (request.op == QStringLiteral("不等于"))
        return head + QStringLiteral("<> ") + QuotedStr(request.text);
    // Reached for "包含" and for any operator not named above.
    return head + QStringLiteral("like ") + like;
}

// ---- writing ----

QString CategoryInsertSql(const QString& table, const QString& key, const QString& name, const QString& parent,
                          int depth)
{
    // The values must follow the order of the column list. Key k, name n, no parent and depth 1
    // end in values ('k','n',null,1).
    return QStringLiteral("insert into ") + table + QStringLiteral(" (lbbh, lbmc, flbh, cc) values (") + QuotedStr(key) +
           QLatin1Char(',') + QuotedStr(name) + QLatin1Char(',') +
           (parent.isEmpty() ? QStringLiteral("null") : QuotedStr(parent)) + QLatin1Char(',') + QString::number(depth) +
           QLatin1Char(')');
}

QString CategoryRenameSql(const QString& table, const QString& key, const QString& name)
{
    // Only the name changes; the key that records and sub-categories refer to stays the same.
    return QStringLiteral("update ") + table + QStringLiteral(" set lbmc = ") + QuotedStr(name) +
           QStringLiteral(" where lbbh = ") + QuotedStr(key);
}

QString CategoryDeleteSql(const QString& table, const QString& key)
{
    return QStringLiteral("delete from ") + table + QStringLiteral(" where lbbh = ") + QuotedStr(key);
}

QString CategoryRowSql(const QString& table, const QString& key)
{
    return QStringLiteral("select lbbh, lbmc, flbh, cc from ") + table + QStringLiteral(" where lbbh = ") +
           QuotedStr(key);
}

QString RecordDeleteSql(const QString& table, const QString& id)
{
    return QStringLiteral("delete from ") + table + QStringLiteral(" where id = ") + QuotedStr(id);
}

QString DeleteRefusalText(const QString& ReStr, bool category)
{
    // Tested before the broader "FOREIGN", so a reply holding both words is explained by the
    // operator account.
    if (ReStr.contains(QLatin1String("CtrlMemberCanNotDelete"), Qt::CaseInsensitive)) {
        return category ? QStringLiteral("此分类或其下级分类中有操作员类型的员工，不能删除！如果需要删除，请先从操作员管理中删除这些员工！")
                        : QStringLiteral("此员工为操作员类型，不能被删除，如果需要删除，请先从操作员管理中删除该员工！");
    }
    if (ReStr.contains(QLatin1String("FOREIGN"), Qt::CaseInsensitive)) {
        return category ? QStringLiteral("此分类或其下级分类中的资料已在单据中使用，不能删除！如需删除，请先删除所有和这些资料相关的单据！")
                        : QStringLiteral("此条记录已在使用中，如需删除，请先删除所有和本记录相关的单据！");
    }
    // DeleteRecord takes the empty text as unexplained and shows the server's reply itself.
    return {};
}
