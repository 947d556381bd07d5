#pragma once
// Goods in categories and a month of trading and warehouse documents saved and approved through
// the real server core, for the reports over goods, sales and purchases: the operating profit,
// the stock balance and the goods sales and purchase statistics. The report procedures are
// installed as the login does it. Every figure the tests expect is worked out by hand from the
// documents below.

#include "client/core/LoginSchemaAdditions.h"
#include "client/reports/tests/BaoBiaoDanJu.h"

// On the partners 甲公司 (P1, 华东), 乙商行 (P2, 杭州 below 华东) and O'Brien (P3, 华北) and the
// handlers 张三 (E1) and 王五 (E3, 销售部) of BaoBiaoFixture, with the documents of
// BaoBiaoDanJuFixture, whose goods G2 and G3 take other names here:
//   goods categories 五金 (C1) with 紧固件 (C11) below it, and 杂货 (C2);
//   goods G1 扳手 10寸 (五金, purchase price 3), G2 螺钉 M6 (紧固件, 0.5), G3 胶带 '' (杂货, 2),
//   G4 铁锤 ab (五金, 1).
class GouXiaoBaoBiaoFixture : public BaoBiaoDanJuFixture {
protected:
    void SetUp() override
    {
        BaoBiaoDanJuFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(UpgradeDbStruct(*dm, ProgramSession)) << boxes().join(u'\n').toStdString();
        run({"insert into spfl (lbbh, lbmc, flbh, cc) values ('C1', '五金', null, 1)",
             "insert into spfl (lbbh, lbmc, flbh, cc) values ('C11', '紧固件', 'C1', 2)",
             "insert into spfl (lbbh, lbmc, flbh, cc) values ('C2', '杂货', null, 1)",
             "update spzl set lbbh = 'C1', jj = 3 where id = 'G1'",
             "update spzl set spmc = '螺钉', xhgg = 'M6', dw = '个', jj = 0.5, lbbh = 'C11' where id = 'G2'",
             "update spzl set spmc = '胶带', xhgg = '', dw = '卷', jj = 2, lbbh = 'C2' where id = 'G3'",
             "insert into spzl (id, spmc, xhgg, dw, jj, lbbh) values ('G4', '铁锤', 'ab', '把', 1, 'C1')"});
    }

    // The documents of the tests, all valid and approved but the one marked:
    //   purchase in     P1 张三  2024-02-10  G1 10 x 4, G2 100 x 0.3              70
    //   purchase in     P2 王五  2024-03-01  G1 5 x 5.5                          27.5
    //   purchase in     P1 张三  2024-03-02  G1 100 x 100, not approved       10000
    //   purchase return P1 张三  2024-03-06  G2 10 x 0.3                            3
    //   sales out       P1 张三  2024-03-10  G1 4 x 8.125, G2 20 x 1.01          52.7
    //   sales out       P2 王五  2024-03-20  G3 2.5 x 4                            10
    //   sales return    P1 王五  2024-03-25  G1 1 x 8                               8
    //   sales out       P1 张三  2024-04-02  G1 2 x 8                              16
    //   other income    P1 张三  2024-03-15                                     12.34
    //   other expense   P2 王五  2024-03-16                                      7.01
    //   other stock-in     张三  2024-03-31  G4 3
    void addDocuments()
    {
        trade(1, "P1", "E1", "2024-2-10", {{"G1", "4", "10"}, {"G2", "0.3", "100"}});
        trade(1, "P2", "E3", "2024-3-1", {{"G1", "5.5", "5"}});
        trade(1, "P1", "E1", "2024-3-2", {{"G1", "100", "100"}}, "0", false);
        trade(2, "P1", "E1", "2024-3-6", {{"G2", "0.3", "10"}});
        trade(4, "P1", "E1", "2024-3-10", {{"G1", "8.125", "4"}, {"G2", "1.01", "20"}});
        trade(4, "P2", "E3", "2024-3-20", {{"G3", "4", "2.5"}});
        trade(5, "P1", "E3", "2024-3-25", {{"G1", "8", "1"}});
        trade(4, "P1", "E1", "2024-4-2", {{"G1", "8", "2"}});
        trade(6, "P1", "E1", "2024-3-15", {}, "12.34");
        trade(3, "P2", "E3", "2024-3-16", {}, "7.01");
        stock(7, "2024-3-31", {{"G4", "3"}});
    }

    // A form of class T as the menu opens it, shown at a screen's size.
    template <class T>
    T& openForm()
    {
        return open<T>(QSize(1280, 760));
    }

    static void setDates(QDateEdit* from, QDateEdit* to, const char* first, const char* last)
    {
        from->setDate(QDate::fromString(QString::fromLatin1(first), Qt::ISODate));
        to->setDate(QDate::fromString(QString::fromLatin1(last), Qt::ISODate));
    }

    // A field over the result rows as shown, or a whole row's shown fields joined by "|".
    static QStringList shown(const ds::DataSet& set, const QStringList& fields)
    {
        QStringList rows;
        for (int row = 0; row < set.recordCount(); ++row) {
            QStringList cells;
            for (const QString& field : fields)
                cells << set.displayTextAt(row, set.fieldIndex(field));
            rows << cells.join(u'|');
        }
        return rows;
    }
};
