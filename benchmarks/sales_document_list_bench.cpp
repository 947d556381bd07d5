// The sales-out document list over 100 000 documents (or "--rows N"), through the real server
// core in-process: opening the list to its first page, the last page and the left panel's
// filter by partner, each from the click to the rows painted, beside its floor: the rows that
// page shows fetched by key straight through Firebird's C++ interface. Then the memory of the
// run beside the data it holds.

#include "benchmarks/ClientBench.h"
#include "client/documents/DanJuGuanLi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    const int rows = bench::RowsFromArguments(argc, argv);
    bench::ClientSession session;
    session.start([rows](fb::Database& db) { bench::FillSalesDocuments(db, rows); });
    session.setFloorLegend(QStringLiteral("the rows of the page shown, fetched by key straight through Firebird's C++ "
                                          "interface from the header view"));

    TFrmXiaoSouDanGuanLi* list = nullptr;
    const auto grid = [&] { return list->DbGrdEhZb; };
    const auto closeList = [&] {
        if (list)
            session.close(*list);
        list = nullptr;
    };
    const auto floor = [&] {
        return session.fetchByKeysMs(list->Zbzd.GetSql(), list->ZSt, QStringLiteral("lsh"),
                                     bench::pageKeys(list->ClientDataSetZb, QStringLiteral("LSH")));
    };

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

    const QByteArray title = QStringLiteral("sales-out document list (TFrmXiaoSouDanGuanLi), %1 documents, 50 rows a page")
                                 .arg(bench::grouped(rows))
                                 .toUtf8();
    session.print(title.constData(), QStringLiteral("the list holds one page of %1 rows")
                                         .arg(list->ClientDataSetZb.recordCount()));
    closeList();
    session.finish();
    return 0;
}
