#pragma once
// The period presets of the date conditions: a named period ("本月", "前1周" …) and the first
// and last day it stands for, seen from a given day. The document lists and the report
// conditions offer the same fifteen items in the same order.
//
// Weeks run from Sunday to Saturday. Going back n months keeps the day of the month where that
// month has it and otherwise takes the month's last day; only the month and year of that day
// matter.

#include <QDate>
#include <QStringList>

#include <optional>
#include <utility>

// The items in the order the period boxes list them.
const QStringList& RiQiDuanItems();

// The first and last day of `item` seen from `today`; nothing for a text that is no item.
std::optional<std::pair<QDate, QDate>> RiQiDuanDates(const QString& item, const QDate& today);
