#pragma once
// Display pictures as the grids and reports use them: "0.00", "#,##0.00", "0.##" for numbers,
// "yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss" for dates and times ("mm" right after an hour means
// minutes, "nn" always does).

#include "platform/base/Currency.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <cstdint>

namespace ds {

// Numbers by a picture: "0" a digit always shown, "#" a digit shown when significant, "," in the
// integer part switches thousands grouping on, "." the decimal point; other characters and
// quoted text are written as they stand. Only the first ";" section is used. The value is
// rounded half away from zero at the picture's last decimal; "-" precedes a negative value
// unless all shown digits are zero.
QString formatNumber(Currency value, QStringView picture);
QString formatNumber(int64_t value, QStringView picture);
QString formatNumber(double value, QStringView picture);

// A date and time by a picture of y, m, d, h, n, s, z runs (yy or yyyy; m/mm month or, after an
// hour, minute; d/dd; h/hh; n/nn; s/ss; z/zzz milliseconds); other characters and quoted text
// are written as they stand.
QString formatDateTime(const QDate& date, const QTime& time, QStringView picture);

} // namespace ds
