#pragma once
// Goods in categories and a month of trading and warehouse documents saved and approved through
// the real server core, for the reports over goods, sales and purchases: the operating profit,
// the stock balance and the goods sales and purchase statistics. The report procedures are
// installed as the login does it. Every figure the tests expect is worked out by hand from the
// documents below.

#include "client/core/LoginSchemaAdditions.h"
#include "client/documents/DanJuKinds.h"
#include "client/reports/tests/CeShiBaoBiao.h"
#include "common/NumberText.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>
#include <vector>

struct TGouXiaoHang {
    const char* spid;
    const char* price;
    const char* quantity;
};

// On top of BaoBiaoFixture's partners 甲公司 (P1, 华东), 乙商行 (P2, 杭州 below 华东) and O'Brien
// (P3, 华北) and handlers 张三 (E1) and 王五 (E3, 销售部):
//   goods categories 五金 (C1) with 紧固件 (C11) below it, and 杂货 (C2);
//   goods G1 扳手 10寸 (五金, purchase price 3), G2 螺钉 M6 (紧固件, 0.5), G3 胶带 '' (杂货, 2),
//   G4 铁锤 ab (五金, 1).
class GouXiaoBaoBiaoFixture : public BaoBiaoFixture {
protected:
    void SetUp() override
    {
        BaoBiaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(UpgradeDbStruct(*dm, ProgramSession)) << boxes().join(u'\n').toStdString();
        run({"insert into spfl (lbbh, lbmc, flbh, cc) values ('C1', '五金', null, 1)",
             "insert into spfl (lbbh, lbmc, flbh, cc) values ('C11', '紧固件', 'C1', 2)",
             "insert into spfl (lbbh, lbmc, flbh, cc) values ('C2', '杂货', null, 1)",
             "update spzl set lbbh = 'C1', jj = 3 where id = 'G1'",
             "insert into spzl (id, spmc, xhgg, dw, jj, lbbh) values ('G2', '螺钉', 'M6', '个', 0.5, 'C11')",
             "insert into spzl (id, spmc, xhgg, dw, jj, lbbh) values ('G3', '胶带', '', '卷', 2, 'C2')",
             "insert into spzl (id, spmc, xhgg, dw, jj, lbbh) values ('G4', '铁锤', 'ab', '把', 1, 'C1')"});
    }

    void TearDown() override
    {
        m_forms.clear();
        BaoBiaoFixture::TearDown();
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
        stockIn("2024-3-31", {{"G4", "0", "3"}});
    }

    static Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

    // A trading document of kind 1 to 6 with its goods lines, or for other income and expense
    // (6, 3) of `amount`; saved through the server and approved unless told otherwise.
    QString trade(int djlx, const char* partner, const char* handler, const char* date,
                  std::vector<TGouXiaoHang> lines, const char* amount = "0", bool approve = true)
    {
        const TDanJuKindInfo* kind = FindDanJuKindByHeaderDjlx(djlx);
        Currency total = money(amount);
        QStringList sql;
        int xh = 0;
        for (const TGouXiaoHang& line : lines) {
            const Currency dj = money(line.price), sl = money(line.quantity);
            total = total + dj * sl;
            sql << QStringLiteral("insert into %1 (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', %2, %3, %4, %5, %6)")
                       .arg(QLatin1String(kind->CTb))
                       .arg(++xh)
                       .arg(QuotedStr(QString::fromLatin1(line.spid)), SqlNumber(dj), SqlNumber(sl), SqlNumber(dj * sl));
        }
        sql.prepend(QStringLiteral("insert into %1 (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx) values "
                                   "('||L|S|H||', '||D|J|B|H||', %2, %3, %4, %5, %6, current_timestamp, 'E1', 1)")
                        .arg(QLatin1String(kind->ZTb))
                        .arg(djlx)
                        .arg(QuotedStr(QString::fromLatin1(partner)), QuotedStr(QString::fromLatin1(handler)),
                             SqlNumber(total), QuotedStr(QString::fromLatin1(date))));
        return save(*kind, sql, approve);
    }

    // An other stock-in document of handler 张三 with its lines (the price is not used).
    QString stockIn(const char* date, std::vector<TGouXiaoHang> lines)
    {
        const TDanJuKindInfo& kind = DanJuKindInfo(TDanJuKind::SangPinRuKuDan);
        QStringList sql{QStringLiteral("insert into %1 (lsh, djbh, jsrid, ywrq, lrsj, lryid, yx) values "
                                       "('||L|S|H||', '||D|J|B|H||', 'E1', %2, current_timestamp, 'E1', 1)")
                            .arg(QLatin1String(kind.ZTb), QuotedStr(QString::fromLatin1(date)))};
        int xh = 0;
        for (const TGouXiaoHang& line : lines)
            sql << QStringLiteral("insert into %1 (lsh, xh, spid, sl) values ('||L|S|H||', %2, %3, %4)")
                       .arg(QLatin1String(kind.CTb))
                       .arg(++xh)
                       .arg(QuotedStr(QString::fromLatin1(line.spid)), SqlNumber(money(line.quantity)));
        return save(kind, sql, true);
    }

    // A form of class T as the menu opens it, shown at a screen's size; the fixture frees it.
    template <class T>
    T& openForm()
    {
        auto form = std::make_unique<T>();
        T& ref = *form;
        ref.fIsShowModal = false;
        ref.ChuShiZhi();
        ref.resize(1280, 760);
        ref.show();
        m_forms.push_back(std::move(form));
        return ref;
    }

    static void setDates(QDateEdit* from, QDateEdit* to, const char* first, const char* last)
    {
        from->setDate(QDate::fromString(QString::fromLatin1(first), Qt::ISODate));
        to->setDate(QDate::fromString(QString::fromLatin1(last), Qt::ISODate));
    }

    // "生成报表" as a person presses it, with the boxes and calls of the run alone recorded.
    template <class Form>
    void runReport(Form& form)
    {
        presenter = {};
        connector.clear();
        press(form.btn5);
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

    // The form as a person sees it, written beside the test binaries for a look.
    static void screenshot(QWidget& form, const char* name)
    {
        // The layouts' posted updates first (a scroll bar of the first layout goes with them).
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/test-output/reports"));
        form.grab().save(QStringLiteral(STOCK_BINARY_DIR "/test-output/reports/") + QString::fromLatin1(name)
                         + QStringLiteral(".png"));
    }

private:
    QString save(const TDanJuKindInfo& kind, const QStringList& sql, bool approve)
    {
        Variant statements = Variant::array(0);
        for (const QString& s : sql)
            statements.append(s);
        const QString view = QString::fromLatin1(kind.ZSt).toLower();
        QString lsh, reStr;
        TCommandInfo cmd;
        cmd.MessageID = 1134;
        cmd.Par1 = view;
        EXPECT_TRUE(dm->dmDjbcA(statements, Variant::array(0), lsh, reStr, view, cmd, NoPermissionNeeded))
            << reStr.toStdString();
        if (approve) {
            cmd.MessageID = 1135;
            EXPECT_TRUE(dm->dmDjsh(NoPermissionNeeded, reStr, Variant::array(0), true, cmd, QString::fromLatin1(kind.ZTb), lsh))
                << reStr.toStdString();
        }
        return lsh;
    }

    std::vector<std::unique_ptr<QWidget>> m_forms;
};
