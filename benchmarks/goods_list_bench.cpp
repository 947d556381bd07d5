// The goods list over 100 000 goods (or "--rows N") in a tree of 110 categories, through the
// real server core in-process: opening the list to its first page, the next page, the last
// page, a find and a title click, each from the click to the rows painted, beside its floor:
// the rows that page shows fetched by key straight through Firebird's C++ interface. Then the
// memory of the run beside the data it holds.

#include "benchmarks/ClientBench.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    const int rows = bench::RowsFromArguments(argc, argv);
    bench::ClientSession session;
    session.start([rows](fb::Database& db) { bench::FillGoods(db, rows); });
    session.setFloorLegend(QStringLiteral("the rows of the page shown, fetched by key straight through Firebird's C++ "
                                          "interface from the goods table"));

    TFrmSangPinZiLiaoGuanLi* list = nullptr;
    const auto grid = [&] { return list->DbGrdEh1; };
    const auto closeList = [&] {
        if (list)
            session.close(*list);
        list = nullptr;
    };
    const auto toFirstPage = [&] {
        if (list->fCurrentPage != 1)
            bench::press(list->btn17);
    };
    const auto floor = [&] {
        return session.fetchByKeysMs(list->Lbzd.GetSql(), list->ZlSt, QStringLiteral("id"),
                                     bench::pageKeys(list->ClientDataSetZb, QStringLiteral("ID")));
    };

    session.measure(QStringLiteral("first page (opening the list)"), 3,
                    [&] { list = &session.open<TFrmSangPinZiLiaoGuanLi>(); }, grid,
                    [&] { return list->ClientDataSetZb.recordCount() == list->fRecordInAPage; }, floor, closeList);
    if (list->fRecordCount != rows || list->fRecordInAPage != 50)
        bench::fail(QStringLiteral("the list counts %1 goods").arg(list->fRecordCount));

    int page = 1;
    session.measure(QStringLiteral("next page"), 5,
                    [&] {
                        ++page;
                        bench::press(list->btn20);
                    },
                    grid, [&] { return list->fCurrentPage == page; }, floor, {});

    session.measure(QStringLiteral("last page"), 5, [&] { bench::press(list->btn16); }, grid,
                    [&] { return list->fCurrentPage == list->fPagesCount; }, floor, toFirstPage);

    // 商品名称 包含 苹果: every sixth of the goods.
    const int hits = (rows + 5) / 6;
    session.measure(QStringLiteral("find (name contains, %1 hits)").arg(bench::grouped(hits)), 5,
                    [&] {
                        list->cbb1->setCurrentText(QStringLiteral("商品名称"));
                        list->cbb2->setCurrentText(QStringLiteral("包含"));
                        list->Edt1->setText(QStringLiteral("苹果"));
                        QTest::keyClick(list->Edt1, Qt::Key_Return);
                    },
                    grid, [&] { return list->ShowsFindResults() && list->fRecordCount == hits; }, floor, {});
    // The engine alone: each statement of the find straight through Firebird's C++ interface, one
    // after the other, every row fetched. The find can be no faster than the slower of the two.
    QStringList engineTimes;
    for (const QString& statement : session.lastStatements()) {
        engineTimes << QStringLiteral("%1 ms (%2)")
                           .arg(session.rawFetchMs(statement, 5), 0, 'f', 1)
                           .arg(statement.startsWith(QLatin1String("select count"), Qt::CaseInsensitive)
                                    ? QStringLiteral("its count")
                                    : QStringLiteral("its page"));
    }
    bench::press(list->btn29);  // 关闭查找: back to every goods record

    session.measure(QStringLiteral("title click (sort by purchase price)"), 5,
                    [&] { bench::clickTitle(list->DbGrdEh1, QStringLiteral("JJ")); }, grid,
                    [&] { return list->Lbzd.SortField == QStringLiteral("JJ") && list->fRecordCount == rows; }, floor,
                    {});

    const QByteArray title = QStringLiteral("goods list (TFrmSangPinZiLiaoGuanLi), %1 goods in 110 categories, 50 rows a page")
                                 .arg(bench::grouped(rows))
                                 .toUtf8();
    session.print(title.constData(), QStringLiteral("the list holds one page of %1 rows and the tree of 110 categories")
                                         .arg(list->ClientDataSetZb.recordCount()));
    std::printf("  the find's statements alone, straight through Firebird's C++ interface (median of 5): %s\n",
                qPrintable(engineTimes.join(QStringLiteral(", "))));
    closeList();
    session.finish();
    return 0;
}
