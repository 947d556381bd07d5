#include "client/documents/RiQiDuan.h"

namespace {

// The Sunday of the week that holds `day` (Qt counts Monday 1 to Sunday 7).
QDate sundayOf(const QDate& day)
{
    return day.addDays(-(day.dayOfWeek() % 7));
}

QDate firstOfMonth(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

const QStringList& RiQiDuanItems()
{
    static const QStringList items{
        QStringLiteral("今天"), QStringLiteral("昨天"),  QStringLiteral("前天"),  QStringLiteral("本月"),
        QStringLiteral("前1月"), QStringLiteral("前2月"), QStringLiteral("前3月"), QStringLiteral("本周"),
        QStringLiteral("前1周"), QStringLiteral("前2周"), QStringLiteral("前3周"), QStringLiteral("今年"),
        QStringLiteral("前1年"), QStringLiteral("前2年"), QStringLiteral("前3年"),
    };
    return items;
}

std::optional<std::pair<QDate, QDate>> RiQiDuanDates(const QString& item, const QDate& today)
{
    // The items come in groups: the offset within a group is how far back it goes.
    const int at = int(RiQiDuanItems().indexOf(item));
    switch (at) {
    case 0:  // 今天
        return std::pair{today, today};
    case 1:  // 昨天, 前天
    case 2: {
        const QDate day = today.addDays(-at);
        return std::pair{day, day};
    }
    case 3:  // 本月
        return std::pair{firstOfMonth(today), today};
    case 4:  // 前1月, 前2月, 前3月
    case 5:
    case 6: {
        const QDate start = firstOfMonth(today.addMonths(-(at - 3)));
        return std::pair{start, start.addDays(start.daysInMonth() - 1)};
    }
    case 7:  // 本周
        return std::pair{sundayOf(today), today};
    case 8:  // 前1周, 前2周, 前3周
    case 9:
    case 10: {
        const QDate start = sundayOf(today.addDays(-7 * (at - 7)));
        return std::pair{start, start.addDays(6)};
    }
    case 11:  // 今年
        return std::pair{QDate(today.year(), 1, 1), today};
    case 12:  // 前1年, 前2年, 前3年
    case 13:
    case 14: {
        const int year = today.addMonths(-12 * (at - 11)).year();
        return std::pair{QDate(year, 1, 1), QDate(year, 12, 31)};
    }
    default:
        return std::nullopt;
    }
}
