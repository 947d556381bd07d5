// The sales-out document list over 100 000 documents (or "--rows N"), through the real server
// core in-process: opening the list to its first page, the last page and the left panel's
// filter by partner, each from the click to the rows painted, beside its floor: the rows that
// page shows fetched by key straight through Firebird's C++ interface. The same table holds a
// sales return for every hundred documents, whose list is opened too. Then the memory of the
// run beside the data it holds.

#include "benchmarks/ClientBench.h"
#include "client/documents/DanJuGuanLi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// `returns` approved sales returns XTD0000000... in the sales table, partners in turn.
void FillSalesReturns(fb::Database& db, int returns)
{
    db.execute(QStringLiteral(
                   "execute block as declare i integer = 0; declare lsh varchar(20); begin"
                   " while (i < %1) do begin"
                   "  lsh = 'R' || lpad(cast(i as varchar(10)), 7, '0');"
                   "  insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, bz, yx, ysh, shrid, shsj)"
                   "   values (:lsh, 'XTD' || lpad(cast(:i as varchar(10)), 7, '0'), 5,"
                   "   'P' || lpad(cast(mod(:i, %2) as varchar(3)), 3, '0'), 'E2', mod(:i, 97) + 1,"
                   "   dateadd(mod(:i, 366) day to date '2024-01-01'), timestamp '2024-01-01 08:00:00', 'E1',"
                   "   '退' || :i, 1, 1, 'E1', timestamp '2024-01-02 08:00:00');"
                   "  insert into xsdcb (lsh, xh, spid, dj, sl, je) values (:lsh, 1,"
                   "   'G' || lpad(cast(mod(:i, 1000) as varchar(6)), 6, '0'), 1, mod(:i, 97) + 1, mod(:i, 97) + 1);"
                   "  i = i + 1;"
                   " end "
                   "end")
                   .arg(returns)
                   .arg(bench::Partners));
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    const int rows = bench::RowsFromArguments(argc, argv);
    const int returns = rows / 100;
    bench::ClientSession session;
    session.start([rows, returns](fb::Database& db) {
        bench::FillSalesDocuments(db, rows);
        FillSalesReturns(db, returns);
    });
    session.setFloorLegend(QStringLiteral("the rows of the page shown, fetched by key straight through Firebird's C++ "
                                          "interface from the header view"));

    TFrmXiaoSouDanGuanLi* list = nullptr;
    const auto grid = [&] { return list->DbGrdEhZb; };
    const auto closeList = [&] {
        if (list)
            session.close(*list);
        list = nullptr;
    };
    const auto floorOf = [&](TFrmDanJuGuanLiBase& form) {
        return session.fetchByKeysMs(form.Zbzd.GetSql(), form.ZSt, QStringLiteral("lsh"),
                                     bench::pageKeys(form.ClientDataSetZb, QStringLiteral("LSH")));
    };
    const auto floor = [&] { return floorOf(*list); };

    session.measure(QStringLiteral("first page (opening the list)"), 3,
                    [&] { list = &session.open<TFrmXiaoSouDanGuanLi>(); }, grid,
                    [&] { return !list->IsSouCixianShi && list->ClientDataSetZb.recordCount() > 0; }, floor,
                    closeList);
    if (list->fRecordCount != rows || list->fRecordInAPage != 50)
        bench::fail(QStringLiteral("the list counts %1 documents").arg(list->fRecordCount));

    session.measure(QStringLiteral("last page"), 5, [&] { bench::press(list->btn25); }, grid,
                    [&] { return list->fCurrentPage == list->fPagesCount; }, floor,
                    [&] {
                        if (list->fCurrentPage != 1)
                            bench::press(list->btn24);
                    });

    // 往来单位 包含 客户007, as the partner picker leaves it: every 200th document.
    const QString partner = bench::PartnerName(7);
    session.measure(QStringLiteral("filter by partner (%1 hits)").arg(bench::grouped(rows / bench::Partners)), 5,
                    [&] {
                        list->ChkWangLaiDanWei->setChecked(true);
                        list->CbbWangLaiDanWei->setCurrentText(QStringLiteral("包含"));
                        list->EdtWangLaiDanWei->setText(partner);
                        bench::press(list->btn18);
                    },
                    grid, [&] { return list->ShowsFindResults() && list->fRecordCount == rows / bench::Partners; },
                    floor, {});

    const QString holds = QStringLiteral("the list holds one page of %1 rows").arg(list->ClientDataSetZb.recordCount());
    closeList();

    // The returns' list, its kind a hundredth of the table.
    TFrmXiaoSouTuiHuoDanGuanLi* returnList = nullptr;
    session.measure(QStringLiteral("sales-return list, first page (%1 returns)").arg(bench::grouped(returns)), 3,
                    [&] { returnList = &session.open<TFrmXiaoSouTuiHuoDanGuanLi>(); },
                    [&] { return returnList->DbGrdEhZb; },
                    [&] { return !returnList->IsSouCixianShi && returnList->ClientDataSetZb.recordCount() > 0; },
                    [&] { return floorOf(*returnList); },
                    [&] {
                        if (returnList)
                            session.close(*returnList);
                        returnList = nullptr;
                    });
    if (returnList->fRecordCount != returns)
        bench::fail(QStringLiteral("the return list counts %1 documents").arg(returnList->fRecordCount));
    session.close(*returnList);

    const QByteArray title =
        QStringLiteral("sales-out document list (TFrmXiaoSouDanGuanLi), %1 documents and %2 returns, 50 rows a page")
            .arg(bench::grouped(rows), bench::grouped(returns))
            .toUtf8();
    session.print(title.constData(), holds);
    session.finish();
    return 0;
}
