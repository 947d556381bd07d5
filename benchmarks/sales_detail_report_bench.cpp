// The sales detail report (销售(退货)明细报表, TFrmXiaoSouMinXiBaoBiao) over the lines of 100 000
// approved sales-out documents ("--rows N" for another count), through the real server core
// in-process: "生成报表" for the whole year, from the click to the rows painted with their footer,
// beside its select sent straight through TDm1::dmGetSj2 and beside its floor, the report's select
// fetched straight through Firebird's C++ interface; then the memory of the run beside the data it
// holds.

#include "benchmarks/ClientBench.h"
#include "client/reports/DanJuTonJiBase.h"

#include <QDateEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    const int rows = bench::RowsFromArguments(argc, argv);
    // At 1 000 000 lines the year's answer takes 25 s and more, about the client's default call
    // time-out of 30 s, past which the click ends in the lost-connection box; beyond 100 000 lines
    // the figure is the wait of a client whose time-out was raised.
    TDm1Settings settings;
    if (rows > bench::Rows)
        settings.CallTimeoutSeconds = 600;
    bench::ClientSession session;
    session.start([rows](fb::Database& db) { bench::FillSalesDocuments(db, rows); }, settings);

    auto& report = session.open<TFrmXiaoSouMinXiBaoBiao>();
    report.pnl1->DtpQ->setDate(QDate(2024, 1, 1));
    report.pnl1->DtpZ->setDate(QDate(2024, 12, 31));
    session.measure(QStringLiteral("build (the whole of 2024)"), 3, [&] { bench::press(report.btn5); },
                    [&] { return report.DbGrdEh1; },
                    [&] { return report.HasRows() && report.ClientDataSetZb.recordCount() == rows; });

    // The floor: the same rows straight from the database, on an attachment of its own.
    const QString select = report.OrderedSelect(report.Zst, report.fSqlTiaoJian);
    size_t rawRows = 0;
    const double rawMs = session.rawFetchMs(select, 3, &rawRows);

    const QByteArray title =
        QStringLiteral("sales detail report (TFrmXiaoSouMinXiBaoBiao), lines of %1 sales-out documents")
            .arg(bench::grouped(rows))
            .toUtf8();
    session.print(title.constData(),
                  QStringLiteral("the report holds %1 rows (its packet %2 MB)")
                      .arg(report.ClientDataSetZb.recordCount())
                      .arg(session.lastPacketBytes() / 1048576.0, 0, 'f', 1));
    std::printf("  floor: the report's select fetched straight through Firebird's C++ interface: %.1f ms (%zu rows)\n",
                rawMs, rawRows);
    if (settings.CallTimeoutSeconds != TDm1Settings{}.CallTimeoutSeconds)
        std::printf("  the client's call time-out raised from %d s to %d s for this size\n",
                    TDm1Settings{}.CallTimeoutSeconds, settings.CallTimeoutSeconds);
    session.close(report);
    session.finish();
    return 0;
}
