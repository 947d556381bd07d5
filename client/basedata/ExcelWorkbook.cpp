/*
 * Reads a worksheet as named fields over numbered records and converts single cells to the kinds
 * of value a table column takes. A workbook has to be opened first, then OpenTable selects a sheet
 * in the reader and caches its titles; FieldIndex searches that cache, while RecordCount and Value
 * ask the reader about the selected sheet. The CellAs functions keep no state and work by testing
 * which alternative the cell variant holds. Where they return an optional, a blank cell still
 * gives a value, and nullopt is kept for content of the wrong kind.
 */
#include "client/basedata/ExcelWorkbook.h"

#include "common/NumberText.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

void TExcelWorkbook::Open(const QString& file)
{
    // Closing first also drops the cached titles, so when open throws, FieldNames does not go on
    // describing the earlier file.
    Close();
    m_book.open(file);
}

void TExcelWorkbook::Close()
{
    m_book.close();
    m_fieldNames.clear();
}

void TExcelWorkbook::OpenTable(const QString& sheet)
{
    // Sheet names are matched exactly, letter case included, unlike field names. A missing sheet
    // throws before anything is changed, so the table selected before stays usable with its
    // titles.
    const int index = m_book.sheetNames().indexOf(sheet);
    if (index < 0)
        throw xls::Error(QStringLiteral("The workbook has no worksheet \"%1\"").arg(sheet));
    m_book.selectSheet(index);
    m_fieldNames.clear();
    for (int column = 0; column < m_book.columnCount(); ++column) {
        // Titles go through CellAsText, so a numeric title such as 2024 still gets a name. A sheet
        // without rows has no titles to read, and its columns become F1, F2 and so on.
        const QString name = m_book.rowCount() > 0 ? CellAsText(m_book.cell(0, column)).trimmed() : QString();
        m_fieldNames << (name.isEmpty() ? QStringLiteral("F%1").arg(column + 1) : name);
    }
}

int TExcelWorkbook::FieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        // With two columns of the same title the leftmost wins; the other cannot be reached by its
        // name.
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TExcelWorkbook::RecordCount() const
{
    // Row 0 holds the titles: 11 rows give 10 records and one row gives none. The test keeps an
    // empty sheet from giving -1.
    return m_book.rowCount() > 1 ? m_book.rowCount() - 1 : 0;
}

xls::CellValue TExcelWorkbook::Value(int record, int field) const
{
    return m_book.cell(record + 1, field);
}

namespace {

// The number 0 is not blank; what counts as blank is a cell without a value or a text of nothing
// but white space.
bool isBlank(const xls::CellValue& cell)
{
    if (std::holds_alternative<std::monostate>(cell))
        return true;
    const QString* text = std::get_if<QString>(&cell);
    return text && text->trimmed().isEmpty();
}

// A number as a sheet may show it: blanks around it, a currency sign before it ("¥5.00", "-$3"
// or "¥ -3") and thousands separators, which Currency::parse takes.
QString numberText(const QString& text)
{
    QString t = text.trimmed();
    QString sign;
    // A sign in front of the currency sign is set aside so that the symbol can be found: "-$3"
    // becomes "-" and "$3", then "-3".
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        sign = t.left(1);
        t = t.mid(1).trimmed();
    }
    // The yen sign is looked for in its normal and its full-width form. The loop stops after one
    // symbol, so "$$5" keeps a "$" and does not read as an integer.
    for (const QChar symbol : {QChar(0x00A5), QChar(0xFFE5), QChar(u'$')}) {
        if (t.startsWith(symbol)) {
            t = t.mid(1).trimmed();
            break;
        }
    }
    // In "¥ -3" the sign follows the symbol and is still part of t, so t is returned with it. A
    // sign on both sides, as in "-$-3", is not a number.
    if (sign.isEmpty() || (!t.startsWith(u'-') && !t.startsWith(u'+')))
        return sign + t;
    return QString();  // two signs
}

// The largest magnitude a Currency holds, in whole units.
constexpr double CurrencyLimit = double(std::numeric_limits<int64_t>::max() / Currency::Factor);

}  // namespace

std::optional<qint64> CellAsInteger(const xls::CellValue& cell)
{
    if (isBlank(cell))
        return 0;
    if (const qint64* whole = std::get_if<qint64>(&cell))
        return *whole;
    if (const double* number = std::get_if<double>(&cell)) {
        // llround has no defined result for a value outside qint64, so large magnitudes are
        // refused first. NaN needs the isfinite test because its comparison with the bound is
        // false.
        if (!std::isfinite(*number) || std::fabs(*number) >= 9.2e18)
            return std::nullopt;
        return qint64(std::llround(*number));
    }
    if (const QString* text = std::get_if<QString>(&cell)) {
        QString digits = numberText(*text);
        // Thousands separators only between digits, as Currency::parse takes them.
        if (digits.startsWith(u',') || digits.endsWith(u',') || digits.contains(QStringLiteral(",,")))
            return std::nullopt;
        digits.remove(u',');
        bool ok = false;
        // The whole text has to be a number within qint64: "¥1,234" arrives as "1234", while
        // "12abc" leaves ok false.
        const qint64 value = digits.toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<Currency> CellAsCurrency(const xls::CellValue& cell)
{
    if (isBlank(cell))
        return Currency();
    if (const qint64* whole = std::get_if<qint64>(&cell)) {
        // A Currency keeps its value multiplied by Currency::Factor in 64 bits, so the range is
        // checked before the conversion can overflow.
        if (double(*whole) > CurrencyLimit || double(*whole) < -CurrencyLimit)
            return std::nullopt;
        return Currency::fromInt(*whole);
    }
    if (const double* number = std::get_if<double>(&cell)) {
        if (!std::isfinite(*number) || std::fabs(*number) > CurrencyLimit)
            return std::nullopt;
        return Currency::fromDouble(*number);
    }
    if (const QString* text = std::get_if<QString>(&cell))
        return Currency::parse(numberText(*text));
    return std::nullopt;
}

// Texts are returned with their blanks; a caller that needs them trimmed does it itself, as
// OpenTable does.
QString CellAsText(const xls::CellValue& cell)
{
    if (const qint64* whole = std::get_if<qint64>(&cell))
        return QString::number(*whole);
    if (const double* number = std::get_if<double>(&cell))
        return SqlNumber(*number);
    if (const QString* text = std::get_if<QString>(&cell))
        return *text;
    if (const QDate* date = std::get_if<QDate>(&cell))
        return date->toString(QStringLiteral("yyyy-MM-dd"));
    if (const QDateTime* dateTime = std::get_if<QDateTime>(&cell))
        return dateTime->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (const QTime* time = std::get_if<QTime>(&cell))
        return time->toString(QStringLiteral("hh:mm:ss"));
    return {};
}

std::optional<bool> CellAsBoolean(const xls::CellValue& cell)
{
    if (isBlank(cell))
        return false;
    if (const qint64* whole = std::get_if<qint64>(&cell))
        return *whole != 0;
    if (const double* number = std::get_if<double>(&cell))
        return *number != 0;
    if (const QString* text = std::get_if<QString>(&cell)) {
        const QString word = text->trimmed();
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        // Other words are tried as numbers: "1" is true, "0.0" is false, and "yes" gives nullopt.
        const double value = word.toDouble(&ok);
        return ok ? std::optional<bool>(value != 0) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<TCellDateTime> CellAsDateTime(const xls::CellValue& cell)
{
    if (isBlank(cell))
        return TCellDateTime{true, {}};
    // This starts out invalid and stays so for numbers, times and unreadable texts, which the
    // check at the end turns into nullopt.
    QDateTime value;
    if (const QDate* date = std::get_if<QDate>(&cell)) {
        value = QDateTime(*date, QTime(0, 0));
    } else if (const QDateTime* dateTime = std::get_if<QDateTime>(&cell)) {
        value = *dateTime;
    } else if (const QString* text = std::get_if<QString>(&cell)) {
        static const QRegularExpression pattern(QStringLiteral(
            R"(^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
        const QRegularExpressionMatch m = pattern.match(text->trimmed());
        if (m.hasMatch()) {
            // The pattern checks the shape and QDate and QTime the ranges: "2024-2-30" matches but
            // is no valid date. Parts of the time that are absent capture nothing and read as 0,
            // so "2024/3/15" means midnight.
            const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
            if (date.isValid() && time.isValid())
                value = QDateTime(date, time);
        }
    }
    if (!value.isValid())
        return std::nullopt;
    return TCellDateTime{false, value};
}
