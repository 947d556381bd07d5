// The reference price dialog against the server core: the six prices from the goods record and
// the approved movements, overall and with the document's partner, the cases that show "无",
// the choice with its rounding and the kind remembered per entry form, and the refusals.

#include "client/documents/CanKaoDanJia.h"
#include "client/documents/tests/CeShiDanJu.h"
#include "common/IniHelpers.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Gives goods G1 one purchase (djlx 1) and one sale (djlx 4) with each of the partners P1 and P2,
// so that the last prices overall and per partner can be told apart.
class CanKaoDanJiaTest : public DanJuFixture {
protected:
    void SetUp() override
    {
        DanJuFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before the database is used.
        if (HasFatalFailure())
            return;
        const char* movement = "insert into spcrkjl (spid, djlsh, djbh, ywrq, djlx, bds, dj, je, wldwid) values ";
        // The sales price has four decimals to make rounding visible. Sale D is inserted last but
        // dated earliest, so taking the last inserted row instead of the latest date would give a
        // wrong price.
        run({QStringLiteral("update spzl set sj = 12.3456 where id = 'G1'"),
             QString::fromUtf8(movement) + QStringLiteral("('G1', 'A', 'CGD-A', '2024-2-1', 1, 4, 1.5, 6, 'P1')"),
             QString::fromUtf8(movement) + QStringLiteral("('G1', 'B', 'CGD-B', '2024-3-1', 1, 4, 1.8, 7.2, 'P2')"),
             QString::fromUtf8(movement) + QStringLiteral("('G1', 'C', 'XSD-C', '2024-3-5', 4, -1, 3.3, -3.3, 'P1')"),
             QString::fromUtf8(movement) + QStringLiteral("('G1', 'D', 'XSD-D', '2024-1-5', 4, -1, 2.9, -2.9, 'P2')")});
    }

    // The dialog as a purchase or sales form opens it, shown until its prices are in (or it closed).
    std::unique_ptr<TFrmCanKaoDanJia> open(const char* partner, const char* goods, const char* model = "10寸",
                                           const char* unit = "箱")
    {
        auto dlg = std::make_unique<TFrmCanKaoDanJia>();
        dlg->sName = QStringLiteral("XsdXxSname");
        dlg->Wldw = QString::fromUtf8(partner);
        dlg->Spzl = {QString::fromUtf8(goods), QString::fromUtf8(model), QString::fromUtf8(unit)};
        dlg->show();
        TFrmCanKaoDanJia* shown = dlg.get();
        // Closing counts as finished, since unknown goods close the dialog. A missing price still
        // fills its edit with "无", so a text that is not empty shows that the answer has arrived.
        EXPECT_TRUE(stocktest::waitUntil([shown] {
            return !shown->isVisible() || (!shown->tmr1.isActive() && shown->isEnabled() && !shown->EdtMoCiJinJia->text().isEmpty());
        }));
        QCoreApplication::processEvents();  // a posted close
        return dlg;
    }

    // The order is that of DanJiaS: preset purchase and sales price, last purchase and sales price
    // overall, then the same two with the partner.
    static QStringList prices(const TFrmCanKaoDanJia& dlg)
    {
        QStringList texts;
        for (const DanJiaInfo& info : dlg.DanJiaS)
            texts << info.DanJiaEdt->text();
        return texts;
    }
};

TEST(CanKaoDanJiaSql, GoodsAndPartnerAreQuotedAndTheLastPriceIsTheLatestMovement)
{
    EXPECT_EQ(TFrmCanKaoDanJia::FirstSql({QStringLiteral("扳'手"), QStringLiteral("10寸"), {}}, {}),
              QStringList{QStringLiteral("select id, jj, sj, dw from spzl where spmc = '扳''手' and xhgg = '10寸'")});
    // The partner query is the second statement; without a partner, as above, the list holds the
    // goods query alone.
    EXPECT_EQ(TFrmCanKaoDanJia::FirstSql({QStringLiteral("a"), QStringLiteral("b"), {}}, QStringLiteral("O'K")).value(1),
              QStringLiteral("select id from wldwzl where dwmc = 'O''K'"));
    EXPECT_EQ(TFrmCanKaoDanJia::MoCiSql(QStringLiteral("G1"), 4, false, {}),
              QStringLiteral("select dj from spcrkjl where spid = 'G1' and djlx = 4 order by ywrq desc rows 1 to 1"));
    // An empty partner ID still restricts the query, rather than widening it to the movements of
    // all partners.
    EXPECT_EQ(TFrmCanKaoDanJia::MoCiSql(QStringLiteral("G1"), 1, true, {}),
              QStringLiteral("select dj from spcrkjl where spid = 'G1' and djlx = 1 and wldwid = '' order by ywrq desc rows 1 to 1"));
}

TEST_F(CanKaoDanJiaTest, ShowsTheSixPricesRoundedAndReturnsTheShownValue)
{
    auto dlg = open("甲公司", "扳手");
    ASSERT_TRUE(dlg->isVisible());
    // 12.3456 shows as 12.35. Overall the latest purchase is B at 1.80 and the latest sale C at
    // 3.30; with this partner they are A at 1.50 and again C.
    EXPECT_EQ(prices(*dlg), (QStringList{"2.00", "12.35", "1.80", "3.30", "1.50", "3.30"}));
    EXPECT_EQ(dlg->EdtSangPin->text(), QStringLiteral("扳手\\10寸\\把"));  // the goods' own unit
    EXPECT_EQ(dlg->EdtDanWei->text(), QStringLiteral("甲公司"));
    EXPECT_TRUE(dlg->RBtnYuSeSouJia->isChecked());  // nothing chosen before: the preset sales price

    dlg->btn1->click();
    EXPECT_TRUE(dlg->HadSelect);
    // The choice returns the rounded 12.35, not the stored 12.3456.
    EXPECT_EQ(dlg->SelDanJia, *Currency::parse(QStringLiteral("12.35")));
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(CanKaoDanJiaTest, TheChosenKindIsExclusiveAndPreselectedNextTime)
{
    auto dlg = open("乙公司", "扳手");
    // This partner's latest sale is D at 2.90, although C is newer overall.
    EXPECT_EQ(prices(*dlg), (QStringList{"2.00", "12.35", "1.80", "3.30", "1.80", "2.90"}));
    dlg->RBtnMoCiJinJia->click();
    int checked = 0;
    for (const DanJiaInfo& info : dlg->DanJiaS)
        checked += info.DanJiaRBtn->isChecked();
    EXPECT_EQ(checked, 1);
    dlg->btn1->click();
    EXPECT_EQ(dlg->SelDanJia, *Currency::parse(QStringLiteral("1.8")));
    // Kinds are stored by their position from 0, so 2 is the last purchase price.
    EXPECT_EQ(IniReadInteger(QStringLiteral("XsdXxSname"), QStringLiteral("LastSelectDanJia"), ZtInfo.IniFile, -1), 2);

    auto again = open("乙公司", "扳手");
    EXPECT_TRUE(again->RBtnMoCiJinJia->isChecked());
    EXPECT_FALSE(again->RBtnYuSeSouJia->isChecked());

    // A stored kind outside the six falls back to the preset sales price.
    IniWriteInteger(QStringLiteral("XsdXxSname"), QStringLiteral("LastSelectDanJia"), 9, ZtInfo.IniFile);
    auto odd = open("乙公司", "扳手");
    EXPECT_TRUE(odd->RBtnYuSeSouJia->isChecked());
}

TEST_F(CanKaoDanJiaTest, MissingPricesShowNoneAndCannotBeChosen)
{
    auto unmoved = open("甲公司", "螺钉", "M6", "个");
    // The preset prices come from the goods record and show as zero, while prices taken from
    // movements show "无" when there are none.
    EXPECT_EQ(prices(*unmoved), (QStringList{"0.00", "0.00", "无", "无", "无", "无"}));
    unmoved->RBtnMociSouJia->click();
    unmoved->btn1->click();
    // A refused choice leaves the dialog open.
    EXPECT_TRUE(unmoved->isVisible());
    EXPECT_FALSE(unmoved->HadSelect);

    auto noPartner = open("", "扳手");
    EXPECT_EQ(noPartner->EdtDanWei->text(), QStringLiteral("(无)"));
    EXPECT_EQ(prices(*noPartner).mid(4), (QStringList{"无", "无"}));

    // An unknown partner costs only the two partner prices; the dialog stays open, unlike with
    // unknown goods.
    auto unknownPartner = open("丙公司", "扳手");
    ASSERT_TRUE(unknownPartner->isVisible());
    EXPECT_EQ(unknownPartner->EdtDanWei->text(), QStringLiteral("丙公司(不存在)"));
    EXPECT_EQ(prices(*unknownPartner), (QStringList{"2.00", "12.35", "1.80", "3.30", "无", "无"}));

    // The first message belongs to the refused choice, the second to the unknown partner; an empty
    // partner raises none.
    EXPECT_EQ(infoTexts(), (QStringList{QStringLiteral("所选择的单价无效！"), QStringLiteral("往来单位资料中不存该单位名称！")}));
}

TEST_F(CanKaoDanJiaTest, UnknownGoodsCloseTheDialogWithoutAChoice)
{
    // The quote in the name also sends the escaped query through a real lookup.
    auto dlg = open("甲公司", "扳'手");
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->HadSelect);
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("商品资料中不存在该商品！")});
}

TEST_F(CanKaoDanJiaTest, Screenshot)
{
    auto dlg = open("甲公司", "扳手");
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    // Only the saving is checked; the picture is not compared with anything.
    EXPECT_TRUE(dlg->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/CanKaoDanJia.png")));
}

}  // namespace
