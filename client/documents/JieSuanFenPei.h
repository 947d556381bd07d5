#pragma once
// The money rules of the receipt and payment settlements, apart from their form: how the
// written-off amount is spread over the partner's open documents, and the check of the lines
// before a settlement is saved. Amounts are Currency throughout, exact to the ten-thousandth.
//
// Open balances are signed: a sales or purchase document still to be received or paid has a
// positive balance, a return still owed back a negative one. A line amount has the sign of its
// document's balance and does not exceed it in size.

#include "platform/base/Currency.h"

#include <QString>

#include <vector>

// One grid row of a settlement: row i of the vector is grid row i + 1.
struct TJieSuanHang {
    QString Djbh;   // "业务单号"; empty when the row names no document
    Currency YuE;   // "应收余额" / "应付余额", signed
    Currency JinE;  // "本次收款" / "本次付款"
};

// The automatic allocation of `pool` (the written-off amount) over the rows that name a
// document, in row order. First every negative balance is settled in full, which enlarges the
// pool; then every positive balance takes what the pool still holds, up to its size, and a
// zero balance takes 0. Rows without a document keep their amount. Returns the pool left over:
// above 0 when the pool exceeds the positive balances. A negative pool ends as a negative
// amount on the first positive row.
Currency ZiDonFenPei(std::vector<TJieSuanHang>& rows, Currency pool);

// What the line check of a settlement found.
struct TJieSuanJianCa {
    enum TJieGuo {
        TongGuo,       // the lines fit: Rows and Total are set
        ChongFu,       // Row repeats the number of an earlier row ("第n行重复！")
        BuXiangFu,     // Row's amount does not fit its balance
        MeiYouJiLu,    // no row with a document and an amount
        WeiFenPeiWan,  // the lines hold less than the written-off amount
        FenPeiGuoDuo,  // the lines hold more than the written-off amount
    };
    TJieGuo JieGuo = TongGuo;
    int Row = 0;            // the grid row named by ChongFu and BuXiangFu
    std::vector<int> Rows;  // grid rows that will be stored, in grid order
    Currency Total;         // sum of their amounts
};

// Checks the rows against the written-off amount `dzje`. Rows without a number are skipped; a
// number equal to an earlier row's, ignoring letter case, is a repeat; a row whose amount is 0
// is neither checked further nor stored. For balance b and amount a: b > 0 needs 0 <= a <= b,
// b = 0 allows no amount, b < 0 needs b <= a <= 0.
TJieSuanJianCa JianCaJieSuanHang(const std::vector<TJieSuanHang>& rows, Currency dzje);
