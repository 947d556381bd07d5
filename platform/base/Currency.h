#pragma once
// Fixed-point money and quantity type: a signed 64-bit count of ten-thousandths.
// Every amount, price and quantity of the system travels in this type, from the database's
// scaled NUMERIC through data packets into grids; no double is used for amounts.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr int Scale = 4;
    static constexpr int64_t Factor = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static constexpr Currency fromInt(int64_t units) { return fromRaw(units * Factor); }
    // A value with the given number of decimals (a scaled integer as the database stores it):
    // fromScaled(12345, 2) is 123.45. Scales beyond 4 round half away from zero.
    static Currency fromScaled(int64_t value, int scale);
    // Whether fromScaled(value, scale) holds the value exactly, without saturating.
    static bool fitsScaled(int64_t value, int scale);
    // Nearest value to a double, rounding half away from zero at four decimals; NaN gives zero,
    // values beyond the range saturate.
    static Currency fromDouble(double value);
    // Parses "123", "-1.5", "+0.25", "1,234.5" (grouping commas allowed in the integer part),
    // surrounding blanks ignored. More than four decimals round half away from zero.
    // Empty or malformed text, or a value out of range, gives nullopt.
    static std::optional<Currency> parse(const QString& text);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Factor); }
    // The value as a scaled integer with the given decimals (0..4), rounding half away from zero.
    int64_t toScaled(int scale) const;

    // Rounded half away from zero to the given decimals (0..4).
    Currency rounded(int decimals) const;

    // Text with exactly `decimals` decimals (0..4), rounded half away from zero, "." as the
    // decimal point, optional thousands grouping with ",". Never a locale's separators.
    QString toString(int decimals = 4, bool grouping = false) const;
    // Shortest exact text in the C locale for SQL: "12.5", "-3", "0.0001".
    QString toSqlText() const;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Product of two fixed-point values (price x quantity), rounded half away from zero
    // to four decimals; computed in 128 bits so that no intermediate overflows.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t n) const { return fromRaw(m_raw * n); }
    // Quotient rounded half away from zero to four decimals; division by zero gives zero.
    Currency operator/(Currency o) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    int64_t m_raw = 0;
};
