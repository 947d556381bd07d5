#pragma once
// The schema additions the client makes right after login: three purchase-cost columns of the
// goods table with the operating-profit procedure YYLLBB, and the marker column aabb of the
// stock movement log with the stock-balance procedure SPJCBB. Each pair goes to the server as
// one write (one transaction) and only while its marker column is missing.

#include "client/core/ClientGlobals.h"

#include <QStringList>

class TDm1;

// The writes, in the order they are sent. The procedures are created or replaced, so an account
// set that holds an older text of either is brought up to date by the same write.
QStringList GoodsCostAdditionSql();    // marker: spzl.cgsl
QStringList StockLogAdditionSql();     // marker: spcrkjl.aabb

// YYLLBB(I_QR, I_ZR, I_WLDW, I_JSR): the ten rows of the operating-profit statement.
QString YyllbbProcedureSql();
// SPJCBB(QR, ZR): opening, in, out and closing quantity of every goods record.
QString SpjcbbProcedureSql();

// The start-up step: checks both markers and sends the missing additions. A failed read has
// already been shown by the query call; a failed write shows the server's message here. False
// ends the start-up.
bool UpgradeDbStruct(TDm1& dm, const TClientSession& session);
