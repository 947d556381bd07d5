#include "client/basedata/KeyedListSql.h"

#include "client/basedata/JiBenZiLiaoGuanLiSql.h"

#include <algorithm>

namespace {

// ---- the condition, read back ----

struct Token {
    enum Kind { Word, Literal, Symbol } kind;
    QString text;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Words, quoted texts (quotes doubled inside), numbers and the comparison symbols; nothing for
// anything else.
std::optional<QList<Token>> tokenize(const QString& text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(text[i]))
                ++i;
            tokens.append({Token::Word, text.mid(start, i - start)});
        } else if (c == QLatin1Char('\'')) {
            const qsizetype start = i++;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (text[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            tokens.append({Token::Literal, text.mid(start, i - start)});
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
                                   && i + 1 < n && (text[i + 1].isDigit() || text[i + 1] == QLatin1Char('.')))) {
            const qsizetype start = i++;
            while (i < n && (text[i].isDigit() || text[i] == QLatin1Char('.')))
                ++i;
            tokens.append({Token::Literal, text.mid(start, i - start)});
        } else if (text.mid(i, 2) == QLatin1String("<>") || text.mid(i, 2) == QLatin1String("<=")
                   || text.mid(i, 2) == QLatin1String(">=")) {
            tokens.append({Token::Symbol, text.mid(i, 2)});
            i += 2;
        } else if (QStringLiteral("=<>(),").contains(c)) {
            tokens.append({Token::Symbol, QString(c)});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

bool isKeyword(const Token& t, const char* word)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, const char* symbol)
{
    return t.kind == Token::Symbol && t.text == QLatin1String(symbol);
}

bool isComparison(const Token& t)
{
    return t.kind == Token::Symbol && QStringList{"=", "<>", "<", ">", "<=", ">="}.contains(t.text);
}

bool isDescending(const QString& direction)
{
    return direction.trimmed().compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
}

bool isPlainDirection(const QString& direction)
{
    const QString d = direction.trimmed();
    return d.isEmpty() || d.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0 || isDescending(d);
}

// Translates what a list puts into a condition and a sort, over the view, into the same over
// the table (alias a) and the joins it needs. Conditions are conjunctions of comparisons of a
// column with literals, each false for a null column; that is what lets a looked-up name be
// read through an inner join, starting from the looked-up table.
class Translator {
public:
    explicit Translator(const TListSource& source) : m_source(source) {}

    // The terms of `condition` joined with " and ", over the table; nothing when a term is not
    // one of the list's shapes or names a column the source does not describe.
    std::optional<QString> condition(const QString& condition)
    {
        const std::optional<QList<Token>> tokens = tokenize(condition);
        if (!tokens)
            return std::nullopt;
        m_tokens = *tokens;
        m_at = 0;
        if (m_tokens.isEmpty())
            return QString();
        if (!isKeyword(m_tokens[0], "where"))
            return std::nullopt;
        ++m_at;
        std::optional<QString> terms = conjunction();
        if (!terms || m_at != m_tokens.size())
            return std::nullopt;
        return terms;
    }

    // The sort column over the table; left joins for looked-up names (they may be null).
    std::optional<QString> sortExpression(const QString& column)
    {
        return expression(column, false);
    }

    QString joins() const
    {
        QString text;
        bool led = false;
        for (const Join& j : m_joins) {
            text += (j.inner ? QStringLiteral(" join ") : QStringLiteral(" left join ")) + j.lookup.table +
                    QLatin1Char(' ') + j.alias + QStringLiteral(" on a.") + j.lookup.keyColumn + QStringLiteral(" = ") +
                    j.alias + QStringLiteral(".ID");
            // The first name looked up by a condition leads the join: kept off the looked-up
            // table's key index, the engine starts from the few records it finds and reaches the
            // table through its foreign-key index, also where index statistics are stale.
            if (j.inner && !led) {
                text += QStringLiteral(" || ''");
                led = true;
            }
        }
        return text;
    }
    // The joins a count needs: those of the condition.
    QString conditionJoins() const
    {
        Translator only(m_source);
        for (const Join& j : m_joins)
            if (j.inner)
                only.m_joins.append(j);
        return only.joins();
    }

private:
    struct Join {
        TLookupColumn lookup;
        QString alias;
        bool inner;
    };

    std::optional<QString> conjunction()
    {
        QStringList terms;
        for (;;) {
            std::optional<QString> t = term();
            if (!t)
                return std::nullopt;
            terms << *t;
            if (m_at < m_tokens.size() && isKeyword(m_tokens[m_at], "and")) {
                ++m_at;
                continue;
            }
            return terms.join(QStringLiteral(" and "));
        }
    }

    const Token* next()
    {
        return m_at < m_tokens.size() ? &m_tokens[m_at++] : nullptr;
    }

    std::optional<QString> literal()
    {
        const Token* t = next();
        if (!t || t->kind != Token::Literal)
            return std::nullopt;
        return t->text;
    }

    std::optional<QString> term()
    {
        const Token* first = next();
        if (!first)
            return std::nullopt;
        if (isSymbol(*first, "(")) {
            std::optional<QString> inside = conjunction();
            const Token* close = next();
            if (!inside || !close || !isSymbol(*close, ")"))
                return std::nullopt;
            return QLatin1Char('(') + *inside + QLatin1Char(')');
        }
        if (first->kind != Token::Word || isReserved(*first))
            return std::nullopt;
        std::optional<QString> column = expression(first->text, true);
        const std::optional<QString> rest = predicate();
        if (!column || !rest)
            return std::nullopt;
        return *column + QLatin1Char(' ') + *rest;
    }

    static bool isReserved(const Token& t)
    {
        for (const char* word : {"where", "and", "or", "not", "like", "between", "in", "is", "null", "escape"})
            if (isKeyword(t, word))
                return true;
        return false;
    }

    // What follows the column: a comparison with a literal, [not] like with an optional escape,
    // between two literals, or in a list of literals.
    std::optional<QString> predicate()
    {
        const Token* op = next();
        if (!op)
            return std::nullopt;
        if (isComparison(*op)) {
            const std::optional<QString> value = literal();
            return value ? std::optional<QString>(op->text + QLatin1Char(' ') + *value) : std::nullopt;
        }
        QString text;
        if (isKeyword(*op, "not")) {
            op = next();
            if (!op || !isKeyword(*op, "like"))
                return std::nullopt;
            text = QStringLiteral("not ");
        }
        if (isKeyword(*op, "like")) {
            const std::optional<QString> pattern = literal();
            if (!pattern)
                return std::nullopt;
            text += QStringLiteral("like ") + *pattern;
            if (m_at < m_tokens.size() && isKeyword(m_tokens[m_at], "escape")) {
                ++m_at;
                const std::optional<QString> escape = literal();
                if (!escape)
                    return std::nullopt;
                text += QStringLiteral(" escape ") + *escape;
            }
            return text;
        }
        if (isKeyword(*op, "between")) {
            const std::optional<QString> from = literal();
            const Token* conj = next();
            const std::optional<QString> to = literal();
            if (!from || !conj || !isKeyword(*conj, "and") || !to)
                return std::nullopt;
            return QStringLiteral("between ") + *from + QStringLiteral(" and ") + *to;
        }
        if (isKeyword(*op, "in")) {
            const Token* open = next();
            if (!open || !isSymbol(*open, "("))
                return std::nullopt;
            QStringList values;
            for (;;) {
                const std::optional<QString> value = literal();
                const Token* sep = next();
                if (!value || !sep)
                    return std::nullopt;
                values << *value;
                if (isSymbol(*sep, ")"))
                    break;
                if (!isSymbol(*sep, ","))
                    return std::nullopt;
            }
            return QStringLiteral("in (") + values.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return std::nullopt;
    }

    std::optional<QString> expression(const QString& column, bool inCondition)
    {
        if (m_source.isTable())
            return QStringLiteral("a.") + column;
        for (const QString& c : m_source.tableColumns)
            if (c.compare(column, Qt::CaseInsensitive) == 0)
                return QStringLiteral("a.") + c;
        for (const TComputedColumn& c : m_source.computed)
            if (c.column.compare(column, Qt::CaseInsensitive) == 0)
                return QLatin1Char('(') + c.expression + QLatin1Char(')');
        for (const TLookupColumn& c : m_source.lookups)
            if (c.column.compare(column, Qt::CaseInsensitive) == 0)
                return join(c, inCondition) + QLatin1Char('.') + c.field;
        return std::nullopt;
    }

    // The alias of the join that looks up `lookup`, one per key column: inner for a condition,
    // left for a sort; a sort reuses a condition's join, whose rows all have the name.
    QString join(const TLookupColumn& lookup, bool inner)
    {
        for (Join& j : m_joins) {
            if (j.lookup.keyColumn.compare(lookup.keyColumn, Qt::CaseInsensitive) == 0) {
                j.inner = j.inner || inner;
                return j.alias;
            }
        }
        const QString alias = QStringLiteral("j%1").arg(m_joins.size() + 1);
        m_joins.append({lookup, alias, inner});
        return alias;
    }

    const TListSource& m_source;
    QList<Token> m_tokens;
    qsizetype m_at = 0;
    QList<Join> m_joins;
};

QString whereClause(const TListSource& source, const QString& terms)
{
    QStringList parts;
    if (!source.restriction.isEmpty())
        parts << source.restriction;
    if (!terms.isEmpty())
        parts << QLatin1Char('(') + terms + QLatin1Char(')');
    return parts.isEmpty() ? QString() : QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
}

bool isUnique(const TListSource& source, const QString& column)
{
    if (column.compare(source.key, Qt::CaseInsensitive) == 0)
        return true;
    for (const QString& c : source.uniqueColumns)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

std::optional<QString> KeyedCountSql(const TListSource& source, const QString& condition)
{
    if (source.table.isEmpty() || source.key.isEmpty())
        return std::nullopt;
    Translator translator(source);
    const std::optional<QString> terms = translator.condition(condition);
    if (!terms)
        return std::nullopt;
    return QStringLiteral("select count(*) as jls from ") + source.table + QStringLiteral(" a") +
           translator.conditionJoins() + whereClause(source, *terms);
}

std::optional<QString> KeyedPageSql(const TListSource& source, const TCols_qv& cols, const QString& condition,
                                    int page, int rowsPerPage, int total)
{
    if (source.table.isEmpty() || source.key.isEmpty() || rowsPerPage <= 0)
        return std::nullopt;
    Translator translator(source);
    const std::optional<QString> terms = translator.condition(condition);
    if (!terms)
        return std::nullopt;

    const QList<TSortKey> sortKeys = SortKeys(cols, source.tieKey());
    if (sortKeys.isEmpty())
        return std::nullopt;
    QStringList sortExpressions, directions;
    for (const TSortKey& key : sortKeys) {
        const std::optional<QList<Token>> tokens = tokenize(key.field);
        if (!tokens || tokens->size() != 1 || tokens->front().kind != Token::Word)
            return std::nullopt;
        const std::optional<QString> e = translator.sortExpression(key.field);
        if (!e)
            return std::nullopt;
        sortExpressions << *e;
        directions << key.direction;
    }

    qint64 first = qint64(page - 1) * rowsPerPage + 1;
    qint64 last = qint64(page) * rowsPerPage;
    // In a total order a page in the second half is the same rows read from the far end, which
    // an index reaches without walking the rows before it. A unique leading column alone
    // decides the order; else every column does, the key last.
    const qsizetype deciding = isUnique(source, sortKeys.front().field) ? 1
                               : source.keyBreaksTies                     ? sortKeys.size()
                                                                          : 0;
    const bool plainDirections = std::all_of(directions.begin(), directions.begin() + deciding, isPlainDirection);
    const bool reversed = deciding > 0 && plainDirections && total >= 0 && first <= total && 2 * first > total;
    // The sort columns the keys carry out for the rows' own order, named as in a single-column sort.
    const auto sortAlias = [&](qsizetype i) {
        return deciding == 1 ? QStringLiteral("K_SORT") : QStringLiteral("K_SORT%1").arg(i + 1);
    };
    QStringList order;
    if (reversed) {
        const qint64 reversedFirst = std::max<qint64>(1, total - last + 1);
        last = total - first + 1;
        first = reversedFirst;
        for (qsizetype i = 0; i < deciding; ++i)
            order << sortExpressions[i] + (isDescending(directions[i]) ? QStringLiteral(" asc") : QStringLiteral(" desc"));
    } else {
        for (qsizetype i = 0; i < sortExpressions.size(); ++i)
            order << sortExpressions[i] + QLatin1Char(' ') + directions[i];
    }

    QString keys = QStringLiteral("select a.") + source.key + QStringLiteral(" as K_KEY");
    QStringList rowOrder;
    if (reversed) {
        for (qsizetype i = 0; i < deciding; ++i) {
            keys += QStringLiteral(", ") + sortExpressions[i] + QStringLiteral(" as ") + sortAlias(i);
            rowOrder << QStringLiteral("k.") + sortAlias(i) + QLatin1Char(' ') + directions[i].trimmed();
        }
    }
    keys += QStringLiteral(" from ") + source.table + QStringLiteral(" a") + translator.joins() +
            whereClause(source, *terms) + QStringLiteral(" order by ") + order.join(QLatin1Char(',')) +
            QStringLiteral(" rows ") + QString::number(first) + QStringLiteral(" to ") + QString::number(last);
    // The left join reads the keys in their order, each row of the relation by its key.
    QString sql = cols.GetSql() + QStringLiteral(" from (") + keys + QStringLiteral(") k left join ") +
                  source.relation + QStringLiteral(" v on v.") + source.key + QStringLiteral(" = k.K_KEY");
    if (reversed)
        sql += QStringLiteral(" order by ") + rowOrder.join(QLatin1Char(','));
    return sql;
}

QString ListCountStatement(const TListSource& source, const QString& condition)
{
    if (source.isTable())
        return ListCountSql(source.relation, condition);  // already on the table
    return KeyedCountSql(source, condition).value_or(ListCountSql(source.relation, condition));
}

QString ListPageStatement(const TListSource& source, const TCols_qv& cols, const QString& condition, int page,
                          int rowsPerPage, int total)
{
    if (std::optional<QString> keyed = KeyedPageSql(source, cols, condition, page, rowsPerPage, total))
        return *keyed;
    return PageSql(ListSelectSql(cols, source.relation, condition), cols, page, rowsPerPage, source.tieKey());
}
