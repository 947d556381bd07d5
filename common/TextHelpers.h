#pragma once
// Small text helpers shared by both programs: splitting and repeating text, the dotted IPv4
// test, choose-one-of-two helpers and the quoting of SQL string literals.

#include <QString>
#include <QStringList>
#include <cstdint>

// A list of strings: split results, sort fields, SQL statement lists.
using TStrArr_qv = QStringList;

// Splits Text at every Separator. The empty text gives no element, a text without the
// separator (or an empty separator) one element; "a,,b" gives a, "" and b, ",a" gives "" and a,
// and a trailing separator adds no element ("a,b," gives a and b).
TStrArr_qv SplitStr(const QString& Text, const QString& Separator);

// S repeated Count times; empty for a Count of 0 or below.
QString RepeatStr(const QString& S, int Count);

// True when Text, split at "." as SplitStr does, gives exactly four parts that each read as a
// decimal integer (an optional sign and digits). There is no range test: "999.1.1.1" passes,
// and so does "192.168.1.1." since the trailing dot adds no part.
bool IsIPv4Text(const QString& Text);

inline QString IfThenStr(bool Cond, const QString& A, const QString& B) { return Cond ? A : B; }
inline int IfThenInt(bool Cond, int A, int B) { return Cond ? A : B; }
inline int64_t IfThenInt64(bool Cond, int64_t A, int64_t B) { return Cond ? A : B; }

// An SQL string literal: S in single quotes, every single quote inside it doubled.
// Every text that goes into client-built SQL passes through here.
QString QuotedStr(const QString& S);

// The condition operand that matches the texts containing S as typed: the LIKE pattern
// "%" + S + "%" with "%", "_" and the escape character inside S escaped, quoted, followed by its
// ESCAPE clause, so that field + " like " + LikeContains(S) finds only the typed characters.
QString LikeContains(const QString& S);
