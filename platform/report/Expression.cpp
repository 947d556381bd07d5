/*
 * Turns the text of one report expression into a tree of nodes and computes a value from that
 * tree. Expression::parse splits the text into tokens and hands them to a recursive-descent parser
 * with one method per precedence level. Expression::bind then rewrites names and calls in place,
 * using what the NameResolver answers, and evaluate walks the bound tree, reading its data from
 * the EvaluationContext. The calls must come in that order: a bare name or call still unresolved
 * at evaluation throws. Faults found before evaluation travel as Failure, end in m_error and drop
 * the tree; evaluation leaves the tree unchanged and throws EvaluationFailure.
 */
#include "platform/report/Expression.h"

#include "platform/dataset/ValueText.h"
#include "platform/report/Values.h"

#include <vector>

namespace report {

// The parser makes only Literal, Name, Field, Negate, Not, Binary, And, Or and Call nodes; the
// other kinds come from Binder. After a successful bind no Name or Call is left, because names
// become Builtin or are removed as band names, and calls take one of the later kinds.
enum class NodeKind {
    Literal,
    Name,     // a bare identifier, resolved by bind
    Field,
    Builtin,
    Negate,
    Not,
    Binary,
    And,
    Or,
    Call,     // a call, resolved by bind into one of the kinds below
    Iif,
    FormatNumber,
    FormatDate,
    Aggregate,
    Function,
    Zero,     // a call of a name nobody registered
};

enum class AggregateKind { Sum, Count, Min, Max };

// One struct serves every kind, so `kind` decides which members mean anything: `op` only for
// Binary, `aggregate` and `band` only for Aggregate, `slot` only for a bound Field. `args` owns
// the operands in source order, and the evaluator indexes it without checks, relying on the counts
// that the parser and Binder enforce.
struct Expression::Node {
    NodeKind kind = NodeKind::Literal;
    // Counts from the offset given to parse. A binary node stands at its operator, the other nodes
    // at their first token, and error messages point there.
    int position = 0;
    FieldValue value;
    QString name;    // identifier, data set or function name
    QString member;  // field name
    BinaryOperator op = BinaryOperator::Add;
    Builtin builtin = Builtin::Page;
    AggregateKind aggregate = AggregateKind::Sum;
    FieldSlot slot;
    int band = -1;
    std::function<FieldValue(const QList<FieldValue>&)> function;
    std::vector<std::unique_ptr<Node>> args;
};

using Node = Expression::Node;

namespace {

enum class Tok { End, Number, String, Name, LParen, RParen, Comma, Dot, Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge };

// `text` holds a name, or a string's content without its quotes; `number` is set only for Number
// tokens. Both are copies, so tokens do not depend on the parsed text staying alive.
struct Token {
    Tok type = Tok::End;
    int position = 0;  // in the expression text
    QString text;
    FieldValue number;
};

// Thrown while tokenizing, parsing or binding, and caught in Expression::parse and
// Expression::bind, which turn it into an ExpressionError.
struct Failure {
    QString message;
    int position;
};

// QString holds UTF-16, so a character beyond the basic plane arrives as two surrogates, neither
// of which counts as a letter alone. Accepting both halves lets such characters stand in names.
bool isNameStart(QChar c) { return c.isLetter() || c == u'_' || c.isSurrogate(); }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.isSurrogate(); }
// ASCII digits only. QChar::isDigit would also accept the digits of other scripts, which would
// then reach the number parsers.
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

std::vector<Token> tokenize(QStringView s, int offset)
{
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.position = offset + i;
        if (isDigit(c)) {
            int j = i;
            while (j < n && isDigit(s[j]))
                ++j;
            bool decimal = false;
            // The point belongs to the number only when a digit follows. "3.25" is one token,
            // while "3." gives the number 3 and then a Dot, which the parser refuses. A sign is
            // never part of the number; parseUnary handles it.
            if (j + 1 < n && s[j] == u'.' && isDigit(s[j + 1])) {
                decimal = true;
                j += 2;
                while (j < n && isDigit(s[j]))
                    ++j;
            }
            const QStringView digits = s.mid(i, j - i);
            t.type = Tok::Number;
            if (decimal) {
                const auto v = ds::parseStrictDecimal(digits);
                if (!v)
                    throw Failure{QStringLiteral("数字超出范围"), offset + i};
                t.number = *v;
            } else {
                const auto v = ds::parseStrictInteger(digits);
                if (!v)
                    throw Failure{QStringLiteral("数字超出范围"), offset + i};
                t.number = *v;
            }
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // Quotes inside are doubled: 'it''s'.
            int j = i + 1;
            QString text;
            for (;;) {
                if (j >= n)
                    throw Failure{QStringLiteral("文字缺少结束的引号"), offset + i};
                if (s[j] == c) {
                    // For 'it''s' the third quote follows the second directly, so one quote is
                    // added and both are skipped. Only the opening kind of quote needs doubling:
                    // "it's" is read as it stands. Two quotes alone give an empty text.
                    if (j + 1 < n && s[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                text += s[j++];
            }
            t.type = Tok::String;
            t.text = text;
            i = j;
        } else if (isNameStart(c)) {
            int j = i + 1;
            while (j < n && isNamePart(s[j]))
                ++j;
            t.type = Tok::Name;
            t.text = s.mid(i, j - i).toString();
            i = j;
        } else {
            // At the end of the text this is the null character, which matches none of the second
            // characters tested below.
            const QChar next = i + 1 < n ? s[i + 1] : QChar();
            int len = 1;
            switch (c.unicode()) {
            case '(': t.type = Tok::LParen; break;
            case ')': t.type = Tok::RParen; break;
            case ',': t.type = Tok::Comma; break;
            case '.': t.type = Tok::Dot; break;
            case '+': t.type = Tok::Plus; break;
            case '-': t.type = Tok::Minus; break;
            case '*': t.type = Tok::Star; break;
            case '/': t.type = Tok::Slash; break;
            // "=" and "==" give the same token, just as "<>" and "!=" do, so the parser knows one
            // form of each.
            case '=': t.type = Tok::Eq; len = next == u'=' ? 2 : 1; break;
            case '!':
                if (next != u'=')
                    throw Failure{QStringLiteral("此处不应有字符“!”"), offset + i};
                t.type = Tok::Ne;
                len = 2;
                break;
            case '<':
                if (next == u'>') { t.type = Tok::Ne; len = 2; }
                else if (next == u'=') { t.type = Tok::Le; len = 2; }
                else t.type = Tok::Lt;
                break;
            case '>':
                if (next == u'=') { t.type = Tok::Ge; len = 2; }
                else t.type = Tok::Gt;
                break;
            default:
                throw Failure{QStringLiteral("此处不应有字符“%1”").arg(c), offset + i};
            }
            i += len;
        }
        out.push_back(std::move(t));
    }
    // The list always closes with an End token, even for an empty text. The parser relies on it to
    // stop, and its position just past the last character is where an expression that breaks off
    // early is reported.
    Token end;
    end.position = offset + n;
    out.push_back(end);
    return out;
}

// Only Name tokens qualify, so a quoted 'and' stays a text. Keywords are not a token type of their
// own; each parsing method asks for the words it knows.
bool isKeyword(const Token& t, const char* word)
{
    return t.type == Tok::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    std::unique_ptr<Node> parseAll()
    {
        if (peek().type == Tok::End)
            throw Failure{QStringLiteral("表达式为空"), peek().position};
        auto root = parseOr();
        // Whatever the grammar could not attach is caught here, such as the second number in "1 2"
        // or the second "<" in "a < b < c".
        if (peek().type != Tok::End)
            throw Failure{QStringLiteral("此处不应有“%1”").arg(describe(peek())), peek().position};
        return root;
    }

private:
    // Neither peek nor take checks bounds. The End token may be taken only where the caller throws
    // at once, as parsePrimary and the field name in parseName do; a peek after that would read
    // past the vector.
    const Token& peek() const { return m_tokens[m_pos]; }
    const Token& take() { return m_tokens[m_pos++]; }

    static QString describe(const Token& t)
    {
        switch (t.type) {
        case Tok::End: return QStringLiteral("结尾");
        case Tok::Number: return valueText(t.number);
        case Tok::String: return QStringLiteral("'%1'").arg(t.text);
        case Tok::Name: return t.text;
        default: return QStringLiteral("运算符");
        }
    }

    // Nodes are created only here, so the count covers the whole tree. It also bounds a depth that
    // DepthGuard does not see: a chain such as 1+2+3+... is parsed in a loop but nests to the
    // left, and Binder, Evaluator and anyNode recurse into it.
    std::unique_ptr<Node> make(NodeKind kind, int position)
    {
        if (++m_nodes > Expression::MaxNodes)
            throw Failure{QStringLiteral("表达式过大"), position};
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->position = position;
        return node;
    }

    // Every level of nesting passes through here, so that deep input cannot exhaust the stack.
    struct DepthGuard {
        // The outermost parseOr uses one level, and each pair of parentheses or call uses two: its
        // own guard and that of the parseOr inside. With MaxDepth 64, 31 nested pairs reach level
        // 63 and pass, while the 32nd would need 65 and fails. A sign or "not" costs one level.
        DepthGuard(Parser& p, int position) : parser(p)
        {
            if (++parser.m_depth > Expression::MaxDepth)
                throw Failure{QStringLiteral("表达式嵌套过深"), position};
        }
        ~DepthGuard() { --parser.m_depth; }
        Parser& parser;
    };

    std::unique_ptr<Node> binary(NodeKind kind, BinaryOperator op, int position, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto node = make(kind, position);
        node->op = op;
        node->args.push_back(std::move(a));
        node->args.push_back(std::move(b));
        return node;
    }

    // The lowest precedence level, and therefore the entry point for a whole expression, a
    // parenthesis and each call argument.
    std::unique_ptr<Node> parseOr()
    {
        DepthGuard guard(*this, peek().position);
        auto left = parseAnd();
        while (isKeyword(peek(), "or")) {
            // Taken in a statement of its own because C++ leaves the evaluation order of arguments
            // open: inside the call below, the right operand could be parsed before the operator
            // is consumed.
            const int at = take().position;
            // The operator is only a filler here; the evaluator goes by the kind of an Or or And
            // node and does not read `op`.
            left = binary(NodeKind::Or, BinaryOperator::Add, at, std::move(left), parseAnd());
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isKeyword(peek(), "and")) {
            const int at = take().position;
            left = binary(NodeKind::And, BinaryOperator::Add, at, std::move(left), parseNot());
        }
        return left;
    }

    // "not" binds weaker than a comparison, so "not a = b" means not (a = b). Calling itself for
    // the operand allows "not not a".
    std::unique_ptr<Node> parseNot()
    {
        if (isKeyword(peek(), "not")) {
            DepthGuard guard(*this, peek().position);
            auto node = make(NodeKind::Not, take().position);
            node->args.push_back(parseNot());
            return node;
        }
        return parseComparison();
    }

    // Takes at most one comparison operator and does not loop, so comparisons do not chain without
    // parentheses.
    std::unique_ptr<Node> parseComparison()
    {
        auto left = parseAdditive();
        BinaryOperator op;
        switch (peek().type) {
        case Tok::Eq: op = BinaryOperator::Equal; break;
        case Tok::Ne: op = BinaryOperator::NotEqual; break;
        case Tok::Lt: op = BinaryOperator::Less; break;
        case Tok::Le: op = BinaryOperator::LessEqual; break;
        case Tok::Gt: op = BinaryOperator::Greater; break;
        case Tok::Ge: op = BinaryOperator::GreaterEqual; break;
        default: return left;
        }
        const int at = take().position;
        return binary(NodeKind::Binary, op, at, std::move(left), parseAdditive());
    }

    std::unique_ptr<Node> parseAdditive()
    {
        // Looping and wrapping the previous result as the left operand makes equal operators group
        // from the left: 10 - 4 - 3 becomes (10 - 4) - 3 = 3. parseMultiplicative works the same
        // way for "*" and "/".
        auto left = parseMultiplicative();
        while (peek().type == Tok::Plus || peek().type == Tok::Minus) {
            // The reference stays valid while the right operand is parsed, because m_tokens is not
            // changed after construction.
            const Token& t = take();
            const auto op = t.type == Tok::Plus ? BinaryOperator::Add : BinaryOperator::Subtract;
            left = binary(NodeKind::Binary, op, t.position, std::move(left), parseMultiplicative());
        }
        return left;
    }

    std::unique_ptr<Node> parseMultiplicative()
    {
        auto left = parseUnary();
        while (peek().type == Tok::Star || peek().type == Tok::Slash) {
            const Token& t = take();
            const auto op = t.type == Tok::Star ? BinaryOperator::Multiply : BinaryOperator::Divide;
            left = binary(NodeKind::Binary, op, t.position, std::move(left), parseUnary());
        }
        return left;
    }

    // A sign binds tighter than any binary operator, so "-a * b" is (-a) * b. A plus leaves no
    // node and its operand is not checked for being a number.
    std::unique_ptr<Node> parseUnary()
    {
        if (peek().type == Tok::Minus || peek().type == Tok::Plus) {
            DepthGuard guard(*this, peek().position);
            const Token& t = take();
            auto operand = parseUnary();
            if (t.type == Tok::Plus)
                return operand;
            auto node = make(NodeKind::Negate, t.position);
            node->args.push_back(std::move(operand));
            return node;
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        // May take the End token; the default branch then throws before anything peeks again.
        const Token& t = take();
        switch (t.type) {
        case Tok::Number: {
            auto node = make(NodeKind::Literal, t.position);
            node->value = t.number;
            return node;
        }
        case Tok::String: {
            auto node = make(NodeKind::Literal, t.position);
            node->value = t.text;
            return node;
        }
        case Tok::LParen: {
            DepthGuard guard(*this, t.position);
            // Parentheses shape the tree but leave no node, so "(a.b)" gives the same tree as
            // "a.b".
            auto inner = parseOr();
            expect(Tok::RParen, "')'");
            return inner;
        }
        case Tok::Name: return parseName(t);
        default:
            throw Failure{QStringLiteral("此处不应有“%1”").arg(describe(t)), t.position};
        }
    }

    std::unique_ptr<Node> parseName(const Token& t)
    {
        // Keywords are tested before the dot and the bracket, so a data set or function with such
        // a name cannot be reached.
        if (isKeyword(t, "true") || isKeyword(t, "false")) {
            auto node = make(NodeKind::Literal, t.position);
            node->value = isKeyword(t, "true");
            return node;
        }
        // The node keeps its default-constructed value.
        if (isKeyword(t, "null"))
            return make(NodeKind::Literal, t.position);
        if (isKeyword(t, "and") || isKeyword(t, "or") || isKeyword(t, "not"))
            throw Failure{QStringLiteral("此处不应有“%1”").arg(t.text), t.position};
        if (peek().type == Tok::Dot) {
            take();
            // The token after the dot is taken as a field name without a keyword test, so a field
            // may be called "and" or "null". A quoted name arrives as a String token with its
            // quotes already removed.
            const Token& member = take();
            if (member.type != Tok::Name && member.type != Tok::String)
                throw Failure{QStringLiteral("“%1.”之后应为字段名").arg(t.text), member.position};
            auto node = make(NodeKind::Field, t.position);
            node->name = t.text;
            node->member = member.text;
            return node;
        }
        if (peek().type == Tok::LParen) {
            DepthGuard guard(*this, t.position);
            take();
            auto node = make(NodeKind::Call, t.position);
            node->name = t.text;
            if (peek().type != Tok::RParen) {
                for (;;) {
                    // Each argument is a full expression and must not be empty: in "f(a,)" parseOr
                    // meets the closing bracket and throws.
                    node->args.push_back(parseOr());
                    if (peek().type != Tok::Comma)
                        break;
                    take();
                }
            }
            expect(Tok::RParen, "')'");
            return node;
        }
        auto node = make(NodeKind::Name, t.position);
        node->name = t.text;
        return node;
    }

    void expect(Tok type, const char* what)
    {
        if (peek().type != type)
            throw Failure{QStringLiteral("此处应为%1").arg(QLatin1String(what)), peek().position};
        take();
    }

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    int m_nodes = 0;
};

std::optional<Builtin> builtinNamed(const QString& name)
{
    static const std::pair<const char*, Builtin> names[] = {
        {"PAGE", Builtin::Page}, {"TOTALPAGES", Builtin::TotalPages}, {"LINE", Builtin::Line},
        {"DATE", Builtin::Date}, {"TIME", Builtin::Time},
    };
    for (const auto& [text, which] : names)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return which;
    return std::nullopt;
}

std::optional<AggregateKind> aggregateNamed(const QString& name)
{
    static const std::pair<const char*, AggregateKind> names[] = {
        {"SUM", AggregateKind::Sum}, {"COUNT", AggregateKind::Count}, {"MIN", AggregateKind::Min}, {"MAX", AggregateKind::Max},
    };
    for (const auto& [text, which] : names)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return which;
    return std::nullopt;
}

bool named(const QString& name, const char* text) { return name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; }

// Resolves the tree in place, so a fault found halfway leaves some nodes resolved and others not;
// Expression::bind drops the whole tree in that case. The resolver is held by reference for the
// duration of the walk only.
class Binder {
public:
    explicit Binder(const NameResolver& resolver) : m_resolver(resolver) {}

    void bind(Node& node)
    {
        switch (node.kind) {
        // A bare name in value position can only be a built-in. Band names do not get here,
        // because bindAggregate takes them out before binding the arguments.
        case NodeKind::Name: {
            const auto which = builtinNamed(node.name);
            if (!which)
                fail(QStringLiteral("未知的名称“%1”").arg(node.name), node);
            node.kind = NodeKind::Builtin;
            node.builtin = *which;
            return;
        }
        case NodeKind::Field: {
            QString why;
            const auto slot = m_resolver.resolveField(node.name, node.member, why);
            if (!slot)
                fail(why, node);
            node.slot = *slot;
            return;
        }
        case NodeKind::Call: return bindCall(node);
        default:
            for (auto& arg : node.args)
                bind(*arg);
        }
    }

private:
    [[noreturn]] void fail(const QString& message, const Node& node) { throw Failure{message, node.position}; }

    // Both bounds are inclusive; when they are equal the message names a single count.
    void requireArgs(const Node& node, size_t low, size_t high)
    {
        if (node.args.size() < low || node.args.size() > high)
            fail(low == high ? QStringLiteral("%1需要%2个参数").arg(node.name).arg(low)
                             : QStringLiteral("%1需要%2到%3个参数").arg(node.name).arg(low).arg(high),
                 node);
    }

    // The names of the language are tried before the registered functions, so a registered
    // function called SUM or DATE is not reached. A built-in may be written with empty brackets:
    // PAGE() is the same as PAGE.
    void bindCall(Node& node)
    {
        if (const auto which = builtinNamed(node.name)) {
            requireArgs(node, 0, 0);
            node.kind = NodeKind::Builtin;
            node.builtin = *which;
            return;
        }
        if (named(node.name, "IIF")) {
            requireArgs(node, 3, 3);
            node.kind = NodeKind::Iif;
        } else if (named(node.name, "FORMATNUMBER") || named(node.name, "FORMATDATE")) {
            requireArgs(node, 2, 2);
            node.kind = named(node.name, "FORMATNUMBER") ? NodeKind::FormatNumber : NodeKind::FormatDate;
        } else if (const auto aggregate = aggregateNamed(node.name)) {
            // Returns here because bindAggregate binds the remaining arguments itself, with
            // nesting forbidden.
            return bindAggregate(node, *aggregate);
        } else if (const ReportFunction* f = m_resolver.resolveFunction(node.name)) {
            node.kind = NodeKind::Function;
            // The node keeps its own copy of the callable, so evaluation does not go back to the
            // resolver.
            node.function = f->call;
        } else {
            node.kind = NodeKind::Zero;
        }
        // The arguments of an unknown function are bound too: a wrong field name inside them fails
        // the bind, although evaluation answers 0 without looking at them.
        for (auto& arg : node.args)
            bind(*arg);
    }

    // SUM(x[, band]), MIN(x[, band]), MAX(x[, band]), COUNT([band]): the band is a bare name.
    void bindAggregate(Node& node, AggregateKind aggregate)
    {
        if (m_inAggregate)
            fail(QStringLiteral("%1不能写在另一个汇总函数之内").arg(node.name), node);
        const bool isCount = aggregate == AggregateKind::Count;
        requireArgs(node, isCount ? 0 : 1, isCount ? 1 : 2);
        QString bandName;
        // The number of arguments that are values; one more than that must be the band. SUM(x, b)
        // has 2 > 1, so b is removed and x remains. COUNT(b) has 1 > 0 and ends with no arguments,
        // and SUM(x) leaves the band name empty for the resolver to imply.
        const size_t valueArgs = isCount ? 0 : 1;
        if (node.args.size() > valueArgs) {
            const Node& last = *node.args.back();
            // This looks at the node before it is bound, so any bare name in this place is read as
            // a band, even PAGE. A quoted text or a field is refused.
            if (last.kind != NodeKind::Name)
                fail(QStringLiteral("%1的最后一个参数应为数据区名").arg(node.name), last);
            bandName = last.name;
            node.args.pop_back();
        }
        const auto band = m_resolver.resolveBand(bandName);
        if (!band)
            fail(bandName.isEmpty() ? QStringLiteral("%1在此处需要数据区名").arg(node.name)
                                    : QStringLiteral("未知的数据区“%1”").arg(bandName),
                 node);
        node.kind = NodeKind::Aggregate;
        node.aggregate = aggregate;
        node.band = *band;
        // Stays set while the value argument is bound, so an aggregate at any depth inside it, for
        // instance within IIF, is refused. A fault leaves it set, but the Binder is discarded
        // then.
        m_inAggregate = true;
        for (auto& arg : node.args)
            bind(*arg);
        m_inAggregate = false;
    }

    const NameResolver& m_resolver;
    bool m_inAggregate = false;
};

class Evaluator {
public:
    explicit Evaluator(EvaluationContext& context) : m_context(context) {}

    // Gives a ValueError the position of the innermost node that raised it. Once turned into an
    // EvaluationFailure it is no ValueError, so the enclosing eval calls let it pass with that
    // position kept.
    FieldValue eval(const Node& node)
    {
        try {
            return evalNode(node);
        } catch (const ValueError& e) {
            throw EvaluationFailure({e.message(), node.position});
        }
    }

private:
    FieldValue evalNode(const Node& node)
    {
        switch (node.kind) {
        case NodeKind::Literal: return node.value;
        case NodeKind::Field: return m_context.fieldValue(node.slot);
        case NodeKind::Builtin: return m_context.builtin(node.builtin);
        case NodeKind::Negate: return negate(eval(*node.args[0]));
        case NodeKind::Not: return !truth(*node.args[0]);
        case NodeKind::Binary: {
            const FieldValue a = eval(*node.args[0]);
            const FieldValue b = eval(*node.args[1]);
            return applyOperator(node.op, a, b);
        }
        // The second operand is not evaluated when the first decides, so a fault in it stays
        // unnoticed then. The result is a truth value, not one of the operands.
        case NodeKind::And: return truth(*node.args[0]) && truth(*node.args[1]);
        case NodeKind::Or: return truth(*node.args[0]) || truth(*node.args[1]);
        case NodeKind::Iif: return eval(*node.args[truth(*node.args[0]) ? 1 : 2]);
        case NodeKind::FormatNumber: {
            const FieldValue v = eval(*node.args[0]);
            // Evaluated before the null test, so a picture that is not text is reported even when
            // the value is null. A null value then gives an empty text.
            const QString picture = pictureOf(*node.args[1]);
            if (isNull(v))
                return QString();
            if (!isNumber(v))
                throw ValueError(QStringLiteral("FORMATNUMBER需要数字"));
            return formattedText(v, picture);
        }
        case NodeKind::FormatDate: {
            const FieldValue v = eval(*node.args[0]);
            const QString picture = pictureOf(*node.args[1]);
            if (isNull(v))
                return QString();
            if (!std::holds_alternative<QDate>(v) && !std::holds_alternative<QDateTime>(v) && !std::holds_alternative<QTime>(v))
                throw ValueError(QStringLiteral("FORMATDATE需要日期"));
            return formattedText(v, picture);
        }
        case NodeKind::Aggregate: return aggregate(node);
        case NodeKind::Function: return call(node);
        case NodeKind::Zero: return int64_t(0);
        case NodeKind::Name:
        case NodeKind::Call: break;  // resolved by bind
        }
        throw ValueError(QStringLiteral("表达式尚未关联数据"));
    }

    // A condition's fault is reported where the condition stands.
    bool truth(const Node& node)
    {
        const FieldValue v = eval(node);
        try {
            return truthOf(v);
        } catch (const ValueError& e) {
            throw EvaluationFailure({e.message(), node.position});
        }
    }

    // A null picture is refused as well, since only a text passes. The fault is placed at the
    // picture, not at the function name.
    QString pictureOf(const Node& node)
    {
        const FieldValue p = eval(node);
        if (!std::holds_alternative<QString>(p))
            throw EvaluationFailure({QStringLiteral("格式串应为文字"), node.position});
        return std::get<QString>(p);
    }

    FieldValue aggregate(const Node& node)
    {
        // Over no rows, or only null values, SUM gives 0 while MIN and MAX give null. COUNT starts
        // at 0 and counts every visited row, whatever its fields hold.
        FieldValue result = node.aggregate == AggregateKind::Min || node.aggregate == AggregateKind::Max ? FieldValue(FieldNull{}) : FieldValue(int64_t(0));
        m_context.forEachRow(node.band, [&] {
            if (node.aggregate == AggregateKind::Count) {
                result = applyOperator(BinaryOperator::Add, result, int64_t(1));
                return;
            }
            // The context has made another row current for each visit, so the same argument node
            // yields that row's value.
            const FieldValue v = eval(*node.args[0]);
            if (isNull(v))
                return;
            switch (node.aggregate) {
            case AggregateKind::Sum:
                // Without this test a text would reach the "+" operator, which also joins texts.
                if (!isNumber(v))
                    throw EvaluationFailure({QStringLiteral("SUM需要数字"), node.args[0]->position});
                result = applyOperator(BinaryOperator::Add, result, v);
                break;
            case AggregateKind::Min:
                // The strict comparison keeps the first of several equal values. MAX does the
                // same.
                if (isNull(result) || compare(v, result) < 0)
                    result = v;
                break;
            case AggregateKind::Max:
                if (isNull(result) || compare(v, result) > 0)
                    result = v;
                break;
            case AggregateKind::Count: break;
            }
        });
        return result;
    }

    FieldValue call(const Node& node)
    {
        QList<FieldValue> args;
        // Evaluated outside the try block, so a fault in an argument keeps its own position and is
        // not reported as an error of the function.
        for (const auto& arg : node.args)
            args.append(eval(*arg));
        // A registered entry without a callable answers 0, like an unknown name, but only after
        // its arguments have been evaluated.
        if (!node.function)
            return int64_t(0);
        try {
            return node.function(args);
        } catch (const EvaluationFailure&) {
            throw;
        } catch (const std::exception& e) {
            throw EvaluationFailure({QStringLiteral("%1出错：%2").arg(node.name, QString::fromUtf8(e.what())), node.position});
        } catch (...) {
            throw EvaluationFailure({QStringLiteral("%1出错").arg(node.name), node.position});
        }
    }

    EvaluationContext& m_context;
};

// Tests a node before its arguments and stops at the first match.
bool anyNode(const Node& node, const std::function<bool(const Node&)>& test)
{
    if (test(node))
        return true;
    for (const auto& arg : node.args)
        if (anyNode(*arg, test))
            return true;
    return false;
}

} // namespace

// The fallback ignores the slot; a context that knows display formats overrides it.
QString EvaluationContext::fieldText(const FieldSlot&, const FieldValue& value) const { return valueText(value); }

// Defined here and not in the header because destroying or replacing the unique_ptr needs the
// complete Node type.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Expression Expression::parse(QStringView text, int offset)
{
    Expression e;
    // Checked before tokenizing, so the work on an overlong text is never begun. The length counts
    // UTF-16 units, and exactly MaxLength is still accepted.
    if (text.size() > MaxLength) {
        e.m_error = ExpressionError{QStringLiteral("表达式超过%1个字符").arg(MaxLength), offset};
        return e;
    }
    try {
        e.m_root = Parser(tokenize(text, offset)).parseAll();
    } catch (const Failure& f) {
        e.m_root.reset();
        e.m_error = ExpressionError{f.message, f.position};
    }
    return e;
}

bool Expression::bind(const NameResolver& resolver)
{
    // After a failed parse this leaves the parse error in place.
    if (!m_root)
        return false;
    try {
        Binder(resolver).bind(*m_root);
        return true;
    } catch (const Failure& f) {
        m_error = ExpressionError{f.message, f.position};
        // With the tree gone, isValid is false and evaluate throws the error stored above.
        m_root.reset();
        return false;
    }
}

FieldValue Expression::evaluate(EvaluationContext& context) const
{
    // The fallback message serves an Expression that was default-constructed or moved from, which
    // has neither a tree nor necessarily an error.
    if (!m_root)
        throw EvaluationFailure(m_error.value_or(ExpressionError{QStringLiteral("无效的表达式"), 0}));
    return Evaluator(context).eval(*m_root);
}

// Meaningful only after bind; before it TOTALPAGES is still a Name or Call node and the answer is
// false. It looks at the whole tree, so an IIF branch that is never taken counts too.
bool Expression::usesTotalPages() const
{
    return m_root && anyNode(*m_root, [](const Node& n) { return n.kind == NodeKind::Builtin && n.builtin == Builtin::TotalPages; });
}

// Also needs a bound tree, since the parser leaves SUM and the others as Call nodes.
bool Expression::usesAggregates() const
{
    return m_root && anyNode(*m_root, [](const Node& n) { return n.kind == NodeKind::Aggregate; });
}

// Parentheses and a leading plus leave no node, so "+(a.b)" still counts as a bare field. Before
// bind the slot returned holds -1 for both indexes.
std::optional<FieldSlot> Expression::bareField() const
{
    if (m_root && m_root->kind == NodeKind::Field)
        return m_root->slot;
    return std::nullopt;
}

} // namespace report
