#pragma once
// The server's address display and the outside name service: finding the public IPv4 address in
// a fetched page and the meaning of the name service's answers to the server's calls.

#include "common/NameService.h"

#include <QString>

// Log numbers of the address services.
inline constexpr qint64 AddressReportRequestErrorCode = 201108191005;
inline constexpr qint64 NameServiceAnswerErrorCode = 201108201034;

// The first dotted group of four numbers in the page; empty when there is none.
QString FindIPv4(const QString& page);

// The machine's first IPv4 address other than loopback; "127.0.0.1" when it has none.
QString LocalIPv4Address();

// What an answer of the name service means.
struct NameServiceVerdict {
    int result = -1;       // the number after "JieGuo:", -1 when the answer holds no marker
    QString text;          // what the window shows
    bool succeeded() const { return result == 3; }
};

// Judges an answer to a report or a password change by its markers, the first that is found of
// "JieGuo:3", "JieGuo:0", "JieGuo:1", "JieGuo:2"; a report's success names the date after
// "EndDate:".
NameServiceVerdict JudgeNameServiceAnswer(const QString& answer, NameServiceCall call);
