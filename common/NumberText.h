#pragma once
// Numbers as text: the decimals-driven display format, amounts in Chinese capital money words
// for printed documents, and numbers written into SQL.
//
// Every routine rounds half away from zero on the decimal value: a double is first taken as
// the shortest decimal text that reads back as the same double, so 2.675 rounds to 2.68 as
// written, not as the binary 2.67499999... Separators are always "." and ",", never a locale's.

#include "platform/base/Currency.h"

#include <QString>
#include <concepts>

// Value in the picture IntPattern + "." + Decimals zeros when Value is above 1 and IntPattern
// is not empty, else in the picture "0." + Decimals zeros. In a picture a "0" is a digit always
// shown, a "#" a digit shown when significant, a "," in the integer part asks for thousands
// separators, and the "." places the decimal point, which is left out when no decimal digit
// follows it. Other picture characters are ignored.
// FormatDecimals(2, "#,##0", 12345.6) is "12,345.60"; FormatDecimals(0, "", 2.5) is "3".
QString FormatDecimals(int Decimals, const QString& IntPattern, Currency Value);
QString FormatDecimals(int Decimals, const QString& IntPattern, double Value);

// The amount in Chinese capital money words, rounded to the fen: 50.05 is "伍拾元零伍分整",
// -0.5 "负伍角整", and any amount that rounds to zero "零元整". A run of zeros inside the
// number gives one "零", "整" closes every result, and amounts of 亿 and more use "万亿"
// up to 9999万亿 yuan. A double that is not finite or lies beyond that gives an empty text.
QString MoneyToChineseCapitals(Currency Value);
QString MoneyToChineseCapitals(double Value);

// The capital numeral ("零" to "玖") of the absolute value of a single digit -9..9;
// an empty text for any other number.
QString DigitToChineseCapital(int Digit);

// Numbers for client-built SQL: "." as the decimal point, no grouping, whatever the locale.
// Without decimals the shortest exact text ("12.5", "-3", "0.0001"); with decimals exactly that
// many, rounded half away from zero (a negative count counts as 0). A double that is not
// finite gives "inf" or "nan", which the database refuses as a number.
QString SqlNumber(Currency Value);
QString SqlNumber(Currency Value, int Decimals);
QString SqlNumber(double Value);
QString SqlNumber(double Value, int Decimals);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString SqlNumber(T Value)
{
    return QString::number(Value);
}
