// The goods list over 100 000 goods in a tree of 110 categories, through the real server core
// in-process: opening the list to its first page, the next page, the last page, a find and a
// title click, each from the click to the rows painted, beside the same statements sent
// straight through TDm1::dmGetSj2; then the memory of the run beside the data it holds.

#include "benchmarks/ClientBench.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    const auto app = bench::OffscreenApplication(argc, argv);
    bench::ClientSession session;
    session.start([](fb::Database& db) { bench::FillGoods(db, bench::Rows); });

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

    session.measure(QStringLiteral("first page (opening the list)"), 3,
                    [&] { list = &session.open<TFrmSangPinZiLiaoGuanLi>(); }, grid,
                    [&] { return list->ClientDataSetZb.recordCount() == list->fRecordInAPage; }, closeList);
    if (list->fRecordCount != bench::Rows || list->fRecordInAPage != 50)
        bench::fail(QStringLiteral("the list counts %1 goods").arg(list->fRecordCount));

    int page = 1;
    session.measure(QStringLiteral("next page"), 5,
                    [&] {
                        ++page;
                        bench::press(list->btn20);
                    },
                    grid, [&] { return list->fCurrentPage == page; });

    session.measure(QStringLiteral("last page"), 5, [&] { bench::press(list->btn16); }, grid,
                    [&] { return list->fCurrentPage == list->fPagesCount; }, toFirstPage);

    // 商品名称 包含 苹果: every sixth of the goods.
    session.measure(QStringLiteral("find (name contains, 16 667 hits)"), 5,
                    [&] {
                        list->cbb1->setCurrentText(QStringLiteral("商品名称"));
                        list->cbb2->setCurrentText(QStringLiteral("包含"));
                        list->Edt1->setText(QStringLiteral("苹果"));
                        QTest::keyClick(list->Edt1, Qt::Key_Return);
                    },
                    grid, [&] { return list->ShowsFindResults() && list->fRecordCount == (bench::Rows + 5) / 6; });
    bench::press(list->btn29);  // 关闭查找: back to every goods record

    session.measure(QStringLiteral("title click (sort by purchase price)"), 5,
                    [&] { bench::clickTitle(list->DbGrdEh1, QStringLiteral("JJ")); }, grid,
                    [&] { return list->Lbzd.SortField == QStringLiteral("JJ") && list->fRecordCount == bench::Rows; });

    session.print("goods list (TFrmSangPinZiLiaoGuanLi), 100 000 goods in 110 categories, 50 rows a page",
                  QStringLiteral("the list holds one page of %1 rows (its packet %2 KB) and the tree of 110 categories")
                      .arg(list->ClientDataSetZb.recordCount())
                      .arg(session.lastPacketBytes() / 1024.0, 0, 'f', 1));
    closeList();
    session.finish();
    return 0;
}
