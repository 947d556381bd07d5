// The sales-out document list over 100 000 documents, through the real server core in-process:
// opening the list to its first page, the last page and the left panel's filter by partner,
// each from the click to the rows painted, beside the same statements sent straight through
// TDm1::dmGetSj2; then the memory of the run beside the data it holds.

#include "benchmarks/ClientBench.h"
#include "client/documents/DanJuGuanLi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    bench::ClientSession session;
    session.start([](fb::Database& db) { bench::FillSalesDocuments(db, bench::Rows); });

    TFrmXiaoSouDanGuanLi* list = nullptr;
    const auto grid = [&] { return list->DbGrdEhZb; };
    const auto closeList = [&] {
        if (list)
            session.close(*list);
        list = nullptr;
    };

    session.measure(QStringLiteral("first page (opening the list)"), 3,
                    [&] { list = &session.open<TFrmXiaoSouDanGuanLi>(); }, grid,
                    [&] { return !list->IsSouCixianShi && list->ClientDataSetZb.recordCount() > 0; }, closeList);
    if (list->fRecordCount != bench::Rows || list->fRecordInAPage != 50)
        bench::fail(QStringLiteral("the list counts %1 documents").arg(list->fRecordCount));

    session.measure(QStringLiteral("last page"), 5, [&] { bench::press(list->btn25); }, grid,
                    [&] { return list->fCurrentPage == list->fPagesCount; },
                    [&] {
                        if (list->fCurrentPage != 1)
                            bench::press(list->btn24);
                    });

    // 往来单位 包含 客户007, as the partner picker leaves it: every 200th document.
    const QString partner = bench::PartnerName(7);
    session.measure(QStringLiteral("filter by partner (500 hits)"), 5,
                    [&] {
                        list->ChkWangLaiDanWei->setChecked(true);
                        list->CbbWangLaiDanWei->setCurrentText(QStringLiteral("包含"));
                        list->EdtWangLaiDanWei->setText(partner);
                        bench::press(list->btn18);
                    },
                    grid,
                    [&] { return list->ShowsFindResults() && list->fRecordCount == bench::Rows / bench::Partners; });

    session.print("sales-out document list (TFrmXiaoSouDanGuanLi), 100 000 documents, 50 rows a page",
                  QStringLiteral("the list holds one page of %1 rows (its packet %2 KB)")
                      .arg(list->ClientDataSetZb.recordCount())
                      .arg(session.lastPacketBytes() / 1024.0, 0, 'f', 1));
    closeList();
    session.finish();
    return 0;
}
