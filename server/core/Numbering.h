#pragma once
// Document numbers: the numbering rule of a document kind (table bhgz) and the next free number
// under it. A number is prefix + date part + serial, the serial left-padded with zeros to the
// rule's width.

#include "platform/fb/Transaction.h"

#include <QDate>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

struct TBianHaoGuiZeInfo {
    QString MinCen;          // rule key: the kind's header view
    QString QianZui;         // prefix
    int Nian = 4;            // year digits: 0, 2 or 4
    int Yue = 2;             // month digits: 0 or 2
    int Ri = 2;              // day digits: 0 or 2
    int Sun = 3;             // serial digits: 0 to 6
};

// The rule of stName ("select * from bhgz where stm = " the quoted name). Without exactly one
// row the default applies: prefix "No.", year, month, day and a 3-digit serial. Digits of bhw
// outside their choices fall back to 4, 2, 2, 4; a bhw shorter than four characters counts as
// "4223". False (logged) only when the query fails.
bool ReadNumberRule(fb::Transaction& tr, const QString& stName, TBianHaoGuiZeInfo& rule,
                    const QString& logFile);

// Prefix and date part of the numbers made on `day`. Without year digits there is no date part.
QString NumberHead(const TBianHaoGuiZeInfo& rule, const QDate& day);

// The next number of the rule of header view stName on `day`: one more than the serial of the
// largest number with this head and width in the view's header table, stepping past numbers that
// are taken there (by any kind that shares the table). Empty when
// stName is not a document header view or a query fails (logged). The number is free only at
// the moment it is chosen: callers that save it hold the account set's NumberingLocks lock.
QString MakeNewNumber(fb::Transaction& tr, const TBianHaoGuiZeInfo& rule, const QString& stName,
                      const QDate& day, const QString& logFile);

// One lock per account set (folder name, letter case ignored), held from making a document
// number until the document that carries it is committed.
class NumberingLocks {
public:
    std::unique_lock<std::mutex> Lock(const QString& dbDir);

private:
    std::mutex m_registryLock;
    std::map<QString, std::unique_ptr<std::mutex>> m_locks;
};
