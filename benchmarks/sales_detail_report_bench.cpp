// The sales detail report (销售(退货)明细报表, TFrmXiaoSouMinXiBaoBiao) over the lines of 100 000
// approved sales-out documents, through the real server core in-process: "生成报表" for the whole
// year, from the click to the rows painted with their footer, beside its select sent straight
// through TDm1::dmGetSj2; then the memory of the run beside the data it holds.

#include "benchmarks/ClientBench.h"
#include "client/reports/DanJuTonJiBase.h"

#include <QDateEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    bench::ClientSession session;
    session.start([](fb::Database& db) { bench::FillSalesDocuments(db, bench::Rows); });

    auto& report = session.open<TFrmXiaoSouMinXiBaoBiao>();
    report.pnl1->DtpQ->setDate(QDate(2024, 1, 1));
    report.pnl1->DtpZ->setDate(QDate(2024, 12, 31));
    session.measure(QStringLiteral("build (the whole of 2024)"), 3, [&] { bench::press(report.btn5); },
                    [&] { return report.DbGrdEh1; },
                    [&] { return report.HasRows() && report.ClientDataSetZb.recordCount() == bench::Rows; });

    session.print("sales detail report (TFrmXiaoSouMinXiBaoBiao), lines of 100 000 sales-out documents",
                  QStringLiteral("the report holds %1 rows (its packet %2 MB)")
                      .arg(report.ClientDataSetZb.recordCount())
                      .arg(session.lastPacketBytes() / 1048576.0, 0, 'f', 1));
    session.close(report);
    session.finish();
    return 0;
}
