/*
 * Turns a rule row of bhgz into a document number in two steps that share the caller's
 * transaction: ReadNumberRule decodes the row, MakeNewNumber builds the head, looks up the largest
 * number below it and counts up to the first free one. With prefix "XS", digits 4, 2, 2, 3 and 5
 * March 2024 the head is "XS20240305"; if "XS20240305007" is the largest, the next is
 * "XS20240305008". Engine failures are logged here and come back as false or an empty number, not
 * as exceptions.
 */
#include "server/core/Numbering.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "platform/dataset/ValueText.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "server/core/DocumentNames.h"
#include "server/core/ServerLog.h"

#include <optional>

namespace {

constexpr qint64 RuleQueryFailedCode = 201003162138;
constexpr qint64 LastNumberQueryFailedCode = 20100316;
constexpr qint64 TakenQueryFailedCode = 201312071423;

const QString DefaultBhw = QStringLiteral("4223");

// Digit `i` of bhw when it is one of `allowed`, else `fallback`.
int ruleDigit(const QString& bhw, int i, const QString& allowed, int fallback)
{
    // For example "4193" gives year 4, month 2 and day 2 by fallback, since 1 and 9 are not
    // allowed there, and serial 3.
    const QChar c = bhw.at(i);
    return allowed.contains(c) ? c.digitValue() : fallback;
}

int columnOf(const fb::ResultSet& rs, const char* name)
{
    // The rule is read with "select *", so columns are found by name, not by position.
    for (int i = 0; i < rs.columnCount(); ++i) {
        if (rs.columns()[size_t(i)].alias.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    }
    // ReadNumberRule catches this like a failed query: it is logged and the rule counts as
    // unreadable.
    throw fb::Error(std::string("bhgz has no column ") + name);
}

// The first column of the first row, or nothing when the select finds no row.
std::optional<QString> firstValue(fb::Transaction& tr, const QString& sql)
{
    fb::Statement st = tr.prepare(sql);
    fb::ResultSet rs = st.openCursor();
    if (!rs.next())
        return std::nullopt;
    const QString value = ds::plainText(rs.value(0));
    rs.close();
    return value;
}

// The serial part of an existing number, read as an integer; 0 when it is not one.
int serialOf(const QString& number, qsizetype headLength)
{
    // A tail with letters, or one too large for int, gives 0, so counting starts at 1 and the
    // search for a free number does the rest.
    bool ok = false;
    const int serial = number.mid(headLength).toInt(&ok);
    return ok ? serial : 0;
}

} // namespace

bool ReadNumberRule(fb::Transaction& tr, const QString& stName, TBianHaoGuiZeInfo& rule,
                    const QString& logFile)
{
    const QString sql = QStringLiteral("select * from bhgz where stm = ") + QuotedStr(stName);
    int rows = 0;
    QString stm, qz, bhw;
    try {
        fb::Statement st = tr.prepare(sql);
        fb::ResultSet rs = st.openCursor();
        const int stmColumn = columnOf(rs, "stm");
        const int qzColumn = columnOf(rs, "qz");
        const int bhwColumn = columnOf(rs, "bhw");
        // A second row is fetched only to learn that the key is not unique; its values overwrite
        // the first ones, but the default rule is used then.
        while (rows < 2 && rs.next()) {
            ++rows;
            stm = ds::plainText(rs.value(stmColumn));
            qz = ds::plainText(rs.value(qzColumn));
            bhw = ds::plainText(rs.value(bhwColumn));
        }
        rs.close();
    } catch (const std::exception& e) {
        WriteErrorLog(EngineMessage(e), logFile, RuleQueryFailedCode);
        return false;
    }
    if (rows != 1) {
        rule = TBianHaoGuiZeInfo{stName, QStringLiteral("No."), 4, 2, 2, 3};
        return true;
    }
    // Must come before the digits are taken, because ruleDigit reads positions 0 to 3 without a
    // length check.
    if (bhw.size() < 4)
        bhw = DefaultBhw;
    rule.MinCen = stm;
    rule.QianZui = qz;
    rule.Nian = ruleDigit(bhw, 0, QStringLiteral("024"), 4);
    rule.Yue = ruleDigit(bhw, 1, QStringLiteral("02"), 2);
    rule.Ri = ruleDigit(bhw, 2, QStringLiteral("02"), 2);
    rule.Sun = ruleDigit(bhw, 3, QStringLiteral("0123456"), 4);
    return true;
}

QString NumberHead(const TBianHaoGuiZeInfo& rule, const QDate& day)
{
    QString head = rule.QianZui;
    if (rule.Nian == 0)
        return head;
    // With two year digits, two month digits and no day digits, 5 March 2024 adds "2403".
    head += day.toString(rule.Nian == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
    if (rule.Yue == 2)
        head += day.toString(QStringLiteral("MM"));
    if (rule.Ri == 2)
        head += day.toString(QStringLiteral("dd"));
    return head;
}

QString MakeNewNumber(fb::Transaction& tr, const TBianHaoGuiZeInfo& rule, const QString& stName,
                      const QDate& day, const QString& logFile)
{
    // Numbers are unique in the header table, which other kinds share: a number that a document
    // of another kind carries is taken as well.
    const QString table = DocumentTableOfView(stName);
    if (table.isEmpty())
        return {};
    const QString head = NumberHead(rule, day);
    // STARTING WITH takes the prefix literally: "%" and "_" in it are characters.
    const QString lastSql = QStringLiteral("select djbh from ") + table + QStringLiteral(" where djbh starting with ")
        + QuotedStr(head) + QStringLiteral(" and CHAR_LENGTH(djbh) = ") + QString::number(head.size() + rule.Sun)
        + QStringLiteral(" order by djbh desc rows 1 to 1");
    // Stays 1 when no number has this head and width yet, so each new day or prefix starts again
    // at 1.
    int serial = 1;
    try {
        // All numbers compared have the same length, so for digit serials the largest text is also
        // the largest serial.
        if (const std::optional<QString> last = firstValue(tr, lastSql))
            serial = serialOf(*last, head.size()) + 1;
    } catch (const std::exception& e) {
        WriteErrorLog(EngineMessage(e) + QStringLiteral(" sql:") + lastSql, logFile, LastNumberQueryFailedCode);
        return {};
    }
    for (;; ++serial) {
        // Padding never cuts: with width 3, serial 1000 becomes four digits. The width filter
        // above then still finds 999, and the loop steps past 1000 and whatever follows it.
        const QString candidate = head + QString::number(serial).rightJustified(rule.Sun, u'0');
        const QString takenSql = QStringLiteral("select djbh from ") + table + QStringLiteral(" where djbh = ")
            + QuotedStr(candidate);
        try {
            if (!firstValue(tr, takenSql))
                return candidate;
        } catch (const std::exception& e) {
            WriteErrorLog(EngineMessage(e) + QStringLiteral(" sql:") + takenSql, logFile, TakenQueryFailedCode);
            return {};
        }
    }
}

std::unique_lock<std::mutex> NumberingLocks::Lock(const QString& dbDir)
{
    std::mutex* lock = nullptr;
    {
        // The registry lock covers only the lookup. The account set's own mutex is waited for
        // after it is released, so a long save in one set does not hold up the others.
        const std::lock_guard guard(m_registryLock);
        std::unique_ptr<std::mutex>& slot = m_locks[dbDir.toLower()];
        if (!slot)
            slot = std::make_unique<std::mutex>();
        // Slots are never erased, so the pointer stays valid for as long as this object lives.
        lock = slot.get();
    }
    return std::unique_lock<std::mutex>(*lock);
}
