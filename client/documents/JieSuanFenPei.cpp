/*
 * Spreads a settlement amount over signed document balances, and checks line amounts against such
 * a total. The allocation rewrites the rows in place, while the check only reads them. Neither
 * keeps state between calls.
 */
#include "client/documents/JieSuanFenPei.h"

#include <algorithm>

Currency ZiDonFenPei(std::vector<TJieSuanHang>& rows, Currency pool)
{
    // Negative balances go first so that one further down can still fund a row above it: balances
    // 100, -30, 50 with pool 80 become 100, -30, 10 and leave 0.
    for (TJieSuanHang& row : rows) {
        if (!row.Djbh.isEmpty() && row.YuE < Currency()) {
            row.JinE = row.YuE;
            pool -= row.YuE;
        }
    }
    for (TJieSuanHang& row : rows) {
        if (row.Djbh.isEmpty())
            continue;
        if (row.YuE > Currency()) {
            // Once the pool is 0, later positive rows get 0, overwriting any amount they held.
            row.JinE = std::min(row.YuE, pool);
            pool -= row.JinE;
        } else if (row.YuE.isZero()) {
            row.JinE = Currency();
        }
    }
    return pool;
}

namespace {

bool fitsBalance(Currency amount, Currency balance)
{
    if (balance > Currency())
        return amount >= Currency() && amount <= balance;
    if (balance < Currency())
        return amount >= balance && amount <= Currency();
    return amount.isZero();
}

}  // namespace

TJieSuanJianCa JianCaJieSuanHang(const std::vector<TJieSuanHang>& rows, Currency dzje)
{
    TJieSuanJianCa result;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TJieSuanHang& row = rows[i];
        const int gridRow = int(i) + 1;
        if (row.Djbh.isEmpty())
            continue;
        // Runs before the zero-amount skip, so a repeated number is refused even without an
        // amount.
        const bool repeated = std::any_of(rows.begin(), rows.begin() + ptrdiff_t(i), [&row](const TJieSuanHang& earlier) {
            return earlier.Djbh.compare(row.Djbh, Qt::CaseInsensitive) == 0;
        });
        if (repeated)
            return {TJieSuanJianCa::ChongFu, gridRow, {}, {}};
        if (row.JinE.isZero())
            continue;
        if (!fitsBalance(row.JinE, row.YuE))
            return {TJieSuanJianCa::BuXiangFu, gridRow, {}, {}};
        result.Rows.push_back(gridRow);
        result.Total += row.JinE;
    }
    // Comes before the totals, so having no lines is refused even when dzje is 0, whereas lines of
    // 100 and -100 then pass.
    if (result.Rows.empty())
        result.JieGuo = TJieSuanJianCa::MeiYouJiLu;
    else if (result.Total < dzje)
        result.JieGuo = TJieSuanJianCa::WeiFenPeiWan;
    else if (result.Total > dzje)
        result.JieGuo = TJieSuanJianCa::FenPeiGuoDuo;
    return result;
}
