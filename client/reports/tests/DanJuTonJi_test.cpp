// The document detail reports against the real server core: the goods lines of the approved,
// valid sales or purchase documents of a period with returns negative and their totals to the
// fen, the goods, partner and handler conditions as the database applies them; the receipt and
// payment settlements with their totals and without a goods condition; the entry form each row
// opens; the forms as they open.

#include "client/reports/DanJuTonJiBase.h"
#include "client/reports/tests/BaoBiaoDanJu.h"

namespace {

// Runs four document report forms through shared test bodies, with one constant of TLeaf
// describing each form. A constant holds a pointer to the fixture method that opens the form, the
// document kinds to store and the entry form classes its rows lead to. A parameterized test saves
// documents, opens the form on March 2024, builds it with make and reads back the condition text,
// rows and footers. The fixture takes TLeaf as its parameter while TLeaf points at the fixture's
// methods, hence the declaration ahead of both.
struct TLeaf;

// The parameter interface sits in this base so that both derived suites can call GetParam. The
// TEST_F cases on this class have no parameter and must not call it.
class DanJuTonJiTest : public BaoBiaoDanJuFixture, public ::testing::WithParamInterface<const TLeaf*> {
public:
    // Returning the base type gives each instantiation the same signature, so its address fits
    // TLeaf::open. It is public because the constants at namespace scope take that address.
    template <class T>
    TFrmDanJuTonJiBase& openAs()
    {
        return open<T>();
    }

protected:
    TFrmDanJuTonJiBase& openMarch(const TLeaf& leaf);
};

// One report and the document kinds its rows come from.
struct TLeaf {
    const char* name;
    TFrmDanJuTonJiBase& (DanJuTonJiTest::*open)();
    int normal;  // sales out / purchase in
    int ret;     // its return
    const char* entryClasses[2];  // of normal and ret; for the settlement reports the one class
};

TFrmDanJuTonJiBase& DanJuTonJiTest::openMarch(const TLeaf& leaf)
{
    TFrmDanJuTonJiBase& form = (this->*leaf.open)();
    // A report opens on the previous calendar month, so fixed dates keep the expected rows
    // independent of the day the test runs.
    period(*form.pnl1, "2024-03-01", "2024-03-31");
    return form;
}

const TLeaf Sales{"sales", &DanJuTonJiTest::openAs<TFrmXiaoSouMinXiBaoBiao>, 4, 5,
                  {"TFrmXiaoSouDanXinXi", "TFrmXiaoSouTuiHuoDanXinXi"}};
const TLeaf Purchase{"purchase", &DanJuTonJiTest::openAs<TFrmCaiGouMinXiBaoBiao>, 1, 2,
                     {"TFrmCaiGouRuKuDanXinXi", "TFrmCaiGouTuiHuoDanXinXi"}};
const TLeaf Receipts{"receipts", &DanJuTonJiTest::openAs<TFrmSouKuanDanJuBaoBiao>, 4, 5, {"TFrmSouKuanDanXinXi", ""}};
const TLeaf Payments{"payments", &DanJuTonJiTest::openAs<TFrmFuKuanDanJuBaoBiao>, 1, 2, {"TFrmFuKuanDanXinXi", ""}};

// Exact text of the condition for the period openMarch sets: 2024-03-01 appears as 2024-3-1,
// without leading zeros. Further conditions are appended behind it, so the tests compare March
// plus a fragment.
const QString March = QStringLiteral(" where yx = 1 and ysh = 1 and ywrq >= '2024-3-1' and ywrq <='2024-3-31'");

TEST_F(DanJuTonJiTest, EachReportOpensWithItsConfigurationAndConditions)
{
    const struct {
        const TLeaf& leaf;
        const char* title;
        const char* sName;
        int right;
        const char* view;
        const char* templates;
        bool goods;
        QStringList record;
    } cases[] = {
        {Sales, "销售(退货)明细报表", "XsMxDzSName", 102, "YSDJMXST", "XsMxDzMb", true,
         {"PinMin", "XinHao", "QiRi", "ZhiRi", "WangLaiDanWei", "WangLaiDanWeiFenLei", "JinSouRen", "JinSouRenFenLei"}},
        {Purchase, "采购(退货)明细报表", "CgMxDzSName", 103, "YFDJMXST", "CgMxDzMb", true,
         {"PinMin", "XinHao", "QiRi", "ZhiRi", "WangLaiDanWei", "WangLaiDanWeiFenLei", "JinSouRen", "JinSouRenFenLei"}},
        {Receipts, "收款结算单明细报表", "SkDjDzSName", 104, "SKDZBST", "SkDjDzMb", false,
         {"QiRi", "ZhiRi", "WangLaiDanWei", "WangLaiDanWeiFenLei", "JinSouRen", "JinSouRenFenLei"}},
        {Payments, "付款结算单明细报表", "FkDjDzSName", 105, "FKDZBST", "FkDjDzMb", false,
         {"QiRi", "ZhiRi", "WangLaiDanWei", "WangLaiDanWeiFenLei", "JinSouRen", "JinSouRenFenLei"}},
    };
    // addMonths clips the day and carries the year: 31 March 2024 gives 29 February 2024, so the
    // expected period is 1 to 29 February, and a run in January expects December of the year
    // before.
    const QDate month = QDate::currentDate().addMonths(-1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TFrmDanJuTonJiBase& form = (this->*c.leaf.open)();
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(form.pnl4->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(form.sName, QString::fromLatin1(c.sName));
        EXPECT_EQ(form.ConfigPath(), ZtInfo.Path);
        EXPECT_EQ(form.TonJiQx, c.right);
        EXPECT_EQ(form.Zst, QString::fromLatin1(c.view));
        EXPECT_EQ(form.DanJuMuBanName, QString::fromLatin1(c.templates));
        EXPECT_EQ(form.pnlSangPinZiLiao->isVisible(), c.goods);
        EXPECT_TRUE(form.pnlSangPinZiLiao->btnSangPinZiLiao->isEnabled());
        EXPECT_TRUE(form.btn1->isVisible());
        EXPECT_EQ(form.btn1->text(), QStringLiteral("单列排序"));
        EXPECT_EQ(form.lbl3->text(), QStringLiteral("注：\n    未审核的单据不列入统计。"));
        EXPECT_EQ(form.pnl1->QiRi(), QDate(month.year(), month.month(), 1));
        EXPECT_EQ(form.pnl1->ZhiRi(), QDate(month.year(), month.month(), month.daysInMonth()));
        EXPECT_EQ(form.Zbzd.SortField, QStringLiteral("DJBH"));
        EXPECT_EQ(form.Zbzd.SortValue.toLower(), QStringLiteral("desc"));
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ(recordFields(form), c.record);
        // A title click sorts and queries again.
        connector.clear();
        // Emitting the signal stands in for the click. The connector was cleared just before, so
        // the one query counted below belongs to this sort.
        emit form.DbGrdEh1->titleClicked(QStringLiteral("YWRQ"));
        EXPECT_EQ(form.Zbzd.SortField, QStringLiteral("YWRQ"));
        EXPECT_EQ(queries(), 1);
    }
}

class MingXiTest : public DanJuTonJiTest {
protected:
    // March: a document of three lines for 甲公司 (张三) — 扳手 10寸 2 × 12.5, ab螺钉 X 100 ×
    // 0.35, 螺母 ab 3 × 1.11 — and a return of 10 ab螺钉 × 0.35 for 乙商行 (王五); an unapproved
    // and an invalid document. February and April: one document each.
    void addDocuments(const TLeaf& leaf)
    {
        three = trade(leaf.normal, "P1", "E1", "2024-3-5", {{"G1", "12.5", "2"}, {"G2", "0.35", "100"}, {"G3", "1.11", "3"}});
        ret = trade(leaf.ret, "P2", "E3", "2024-3-9", {{"G2", "0.35", "10"}});
        // The final false leaves the document unapproved. Its 999 would stand out in the totals if
        // the ysh condition were lost.
        trade(leaf.normal, "P1", "E1", "2024-3-10", {{"G1", "999", "1"}}, "0", false);
        const QString invalid = trade(leaf.normal, "P1", "E1", "2024-3-11", {{"G1", "500", "1"}});
        // This document is approved, so yx = 0 alone keeps it out. The flag is set directly in the
        // header table, looked up by kind so that sales and purchases share the statement.
        run({QStringLiteral("update %1 set yx = 0 where lsh = %2")
                 .arg(QLatin1String(FindDanJuKindByHeaderDjlx(leaf.normal)->ZTb), QuotedStr(invalid))});
        // 29 February and 1 April touch the period on both sides, so a bound off by one day would
        // add a row.
        trade(leaf.normal, "P1", "E1", "2024-2-29", {{"G1", "7", "1"}});
        trade(leaf.normal, "P1", "E1", "2024-4-1", {{"G1", "7", "1"}});
    }

    QString three, ret;
};

TEST_P(MingXiTest, EachGoodsLineOfTheApprovedDocumentsIsARowWithReturnsNegative)
{
    const TLeaf& leaf = *GetParam();
    addDocuments(leaf);
    TFrmDanJuTonJiBase& form = openMarch(leaf);
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(form.fSqlTiaoJian, March);
    // The preset's order: number descending, so the return (another kind's numbers) and the
    // three lines of one document.
    QStringList lines;
    for (int row = 0; row < form.ClientDataSetZb.recordCount(); ++row) {
        form.ClientDataSetZb.setRecNo(row + 1);
        lines << form.ClientDataSetZb.fieldByName(QStringLiteral("LSH")).asString() + u' '
                     + form.ClientDataSetZb.fieldByName(QStringLiteral("SPMC")).asString() + u' '
                     + form.ClientDataSetZb.fieldByName(QStringLiteral("SL")).displayText() + u' '
                     + form.ClientDataSetZb.fieldByName(QStringLiteral("JE")).displayText();
    }
    // Lines of one document share its number, so the preset sort does not settle their order among
    // themselves. Both lists are sorted before they are compared.
    lines.sort();
    QStringList expected{three + QStringLiteral(" 扳手 2.00 25.00"), three + QStringLiteral(" ab螺钉 100.00 35.00"),
                         three + QStringLiteral(" 螺母 3.00 3.33"), ret + QStringLiteral(" ab螺钉 -10.00 -3.50")};
    expected.sort();
    EXPECT_EQ(lines, expected);
    // The quantities are 2 + 100 + 3 - 10 = 95, and the amounts below 25 + 35 + 3.33 - 3.50 =
    // 59.83.
    EXPECT_EQ(footer(form, "SL"), QStringLiteral("95.00"));
    EXPECT_EQ(footer(form, "JE"), QStringLiteral("59.83"));
    EXPECT_EQ(footer(form, "DJBH"), QStringLiteral("合计"));
    EXPECT_EQ(footer(form, "DJ"), QString());

    // Each line of the three-line document opens that document; the return its own form.
    registerEntryForms();
    for (int row = 0; row < form.ClientDataSetZb.recordCount(); ++row) {
        form.ClientDataSetZb.setRecNo(row + 1);
        const QString lsh = form.ClientDataSetZb.fieldByName(QStringLiteral("LSH")).asString();
        const char* entry = leaf.entryClasses[lsh == ret ? 1 : 0];
        EXPECT_EQ(view(form, form.btn9),
                  QString::fromLatin1(entry) + QStringLiteral(" mode=1 lsh=") + lsh + QStringLiteral(" modal hwnd=report"));
    }

    // The totals follow every build.
    period(*form.pnl1, "2024-03-06", "2024-03-31");
    // Starting on 6 March drops the document of the 5th and keeps the return of the 9th. Footers
    // left over from the first build would still read 95.00 and 59.83.
    make(form);
    EXPECT_EQ(column(form, "LSH"), QStringList{ret});
    EXPECT_EQ(footer(form, "SL"), QStringLiteral("-10.00"));
    EXPECT_EQ(footer(form, "JE"), QStringLiteral("-3.50"));
}

TEST_P(MingXiTest, GoodsPartnerAndHandlerConditionsNarrowTheLines)
{
    const TLeaf& leaf = *GetParam();
    addDocuments(leaf);
    // Makes a setter for the goods panel; a null name or model leaves that condition unticked. The
    // inner lambda copies the pointers because it runs after this call has returned.
    const auto goods = [](const char* nameRelation, const char* name, const char* modelRelation, const char* model) {
        return [=](TFrmDanJuTonJiBase& form) {
            TSangPinPanel& panel = *form.pnlSangPinZiLiao;
            panel.ChkSangPinZiLiao->setChecked(true);
            panel.ChkPinMin->setChecked(name != nullptr);
            if (name) {
                panel.CbbSangPinMinGx->setCurrentText(QString::fromUtf8(nameRelation));
                panel.EdtSangPinMin->setText(QString::fromUtf8(name));
            }
            panel.ChkXinHao->setChecked(model != nullptr);
            if (model) {
                panel.CbbSangPinXinHaoGx->setCurrentText(QString::fromUtf8(modelRelation));
                panel.EdtSangPinXinHao->setText(QString::fromUtf8(model));
            }
        };
    };
    const struct {
        const char* name;
        std::function<void(TFrmDanJuTonJiBase&)> set;
        // Text expected behind the period condition. A quote inside a value is doubled, so the
        // model 10' is written '10'''.
        const char* fragment;
        QStringList goods;  // SPMC of the rows, sorted
        // Footers over the matching rows: for names containing 螺 the quantities are 100 - 10 + 3 =
        // 93 and the amounts 35 - 3.50 + 3.33 = 34.83. Both are left empty, and not compared,
        // where no row matches.
        const char* sl;
        const char* je;
        const char* pinMin;
        const char* xinHao;
    } cases[] = {
        {"name contains", goods("包含", "螺", nullptr, nullptr), " and spmc  like '%螺%' escape '\\'", {"ab螺钉", "ab螺钉", "螺母"},
         "93.00", "34.83", "螺", "不限"},
        {"model not equal", goods(nullptr, nullptr, "不等于", "X"), " and xhgg <>'X'", {"扳手", "螺母"}, "5.00", "28.33",
         "不限", "X"},
        {"name and model", goods("包含", "螺", "不等于", "X"), " and spmc  like '%螺%' escape '\\' and xhgg <>'X'", {"螺母"}, "3.00",
         "3.33", "螺", "X"},
        {"a model with a quote", goods(nullptr, nullptr, "等于", "10'"), " and xhgg ='10'''", {}, "", "", "不限", "10'"},
        {"partner", [](TFrmDanJuTonJiBase& f) { byName(*f.pnlWangLaiDanWei, "等于", "乙商行"); }, " and wldw ='乙商行'",
         {"ab螺钉"}, "-10.00", "-3.50", "不限", "不限"},
        {"handler category",
         [](TFrmDanJuTonJiBase& f) {
             f.pnlJinSouRen->Chk->setChecked(true);
             f.pnlJinSouRen->RBtnFenLei->setChecked(true);
             // Of the March rows only the return was handled by 王五 of 销售部, so this category leaves
             // one row of -10.00 and -3.50.
             f.pnlJinSouRen->SetFenLei(QStringLiteral("(所有)\\销售部"), QStringLiteral("Y1"), QStringLiteral("'Y1'"));
         },
         " and JSRLBBH = 'Y1'", {"ab螺钉"}, "-10.00", "-3.50", "不限", "不限"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFrmDanJuTonJiBase& form = openMarch(leaf);
        c.set(form);
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ(form.fSqlTiaoJian, March + QString::fromUtf8(c.fragment));
        QStringList names = column(form, "SPMC");
        // Sorting goes by character code, which puts ab螺钉 before 扳手 and 螺母; the expected lists are
        // written in that order.
        names.sort();
        EXPECT_EQ(names, c.goods);
        if (!c.goods.isEmpty()) {
            EXPECT_EQ(footer(form, "SL"), QString::fromLatin1(c.sl));
            EXPECT_EQ(footer(form, "JE"), QString::fromLatin1(c.je));
        }
        EXPECT_EQ(record(form, "PinMin"), QString::fromUtf8(c.pinMin));
        EXPECT_EQ(record(form, "XinHao"), QString::fromUtf8(c.xinHao));
    }
}

// The generator names the runs sales and purchase; without it GoogleTest would number them.
INSTANTIATE_TEST_SUITE_P(SalesAndPurchase, MingXiTest, ::testing::Values(&Sales, &Purchase),
                         [](const ::testing::TestParamInfo<const TLeaf*>& info) { return std::string(info.param->name); });

// A suite of its own, so that the settlement constants are instantiated for its tests and not for
// the goods line tests.
class JieSuanTest : public DanJuTonJiTest {};

TEST_P(JieSuanTest, TheApprovedSettlementsOfThePeriodWithTheirTotals)
{
    const TLeaf& leaf = *GetParam();
    // Told apart by address, so the parameter must be the Receipts constant itself and not a copy.
    const bool receipt = &leaf == &Receipts;
    // The settlements below refer to these documents by lsh, so they are saved first. Their
    // February date lies outside the reported period.
    const QString document = trade(leaf.normal, "P1", "E1", "2024-2-1", {{"G1", "1000", "1"}});
    const QString other = trade(leaf.normal, "P2", "E3", "2024-2-1", {{"G1", "1", "1"}});
    // 300 paid against 305.5 settled leaves 5.50, the figure expected in JMJE.
    const QString first = settlement(receipt, "P1", "2024-3-10", "300", "305.5", {{document, "305.5"}});
    const QString second = settlement(receipt, "P2", "2024-3-20", "0.01", "0.01", {{other, "0.01"}});
    // Dated inside March, so the missing approval alone excludes it. The next one is approved and
    // falls one day past the period.
    settlement(receipt, "P1", "2024-3-21", "1", "1", {{document, "1"}}, false);
    settlement(receipt, "P1", "2024-4-1", "1", "1", {{document, "1"}});

    TFrmDanJuTonJiBase& form = openMarch(leaf);
    make(form);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(form.fSqlTiaoJian, March);
    EXPECT_EQ(column(form, "LSH"), (QStringList{second, first}));  // number descending
    const char* paid = receipt ? "SSJE" : "SFJE";
    EXPECT_EQ(cell(form, first, paid), QStringLiteral("300.00"));
    EXPECT_EQ(cell(form, first, "DZJE"), QStringLiteral("305.50"));
    EXPECT_EQ(cell(form, first, "JMJE"), QStringLiteral("5.50"));
    EXPECT_EQ(cell(form, first, "WLDW"), QStringLiteral("甲公司"));
    EXPECT_EQ(cell(form, first, "SHR"), QStringLiteral("张三"));
    EXPECT_EQ(footer(form, paid), QStringLiteral("300.01"));
    EXPECT_EQ(footer(form, "DZJE"), QStringLiteral("305.51"));
    EXPECT_EQ(footer(form, "JMJE"), QStringLiteral("5.50"));
    EXPECT_EQ(footer(form, "DJBH"), QStringLiteral("合计"));
    EXPECT_EQ(record(form, "WangLaiDanWei"), QStringLiteral("不限"));

    // Every row opens the settlement's entry form, under its own settings key.
    registerEntryForms();
    for (const QString& lsh : {first, second})
        EXPECT_EQ(view(form, form.btn9, lsh),
                  QString::fromLatin1(leaf.entryClasses[0]) + QStringLiteral(" mode=1 lsh=") + lsh + QStringLiteral(" modal hwnd=report"));
    EXPECT_EQ(form.DanJuXinXiSname, receipt ? QStringLiteral("SkdXxSname") : QStringLiteral("FkdXxSname"));

    // The handler narrows the rows.
    byName(*form.pnlJinSouRen, "等于", "张三");
    make(form);
    EXPECT_EQ(form.fSqlTiaoJian, March + QStringLiteral(" and jsr ='张三'"));
    // Both settlements match although the document behind the second was handled by 王五, so the
    // condition goes by the settlement's own handler.
    EXPECT_EQ(column(form, "LSH").size(), 2);
    byName(*form.pnlJinSouRen, "等于", "王五");
    make(form);
    // The new name replaces the earlier condition instead of joining it. The build finds no rows,
    // yet the chosen handler is still recorded.
    EXPECT_EQ(column(form, "LSH"), QStringList());
    EXPECT_EQ(record(form, "JinSouRen"), QStringLiteral("王五"));
}

INSTANTIATE_TEST_SUITE_P(ReceiptsAndPayments, JieSuanTest, ::testing::Values(&Receipts, &Payments),
                         [](const ::testing::TestParamInfo<const TLeaf*>& info) { return std::string(info.param->name); });

TEST_F(DanJuTonJiTest, Screenshot)
{
    trade(4, "P1", "E1", "2024-3-5", {{"G1", "12.5", "2"}, {"G2", "0.35", "100"}, {"G3", "1.11", "3"}});
    trade(5, "P2", "E3", "2024-3-9", {{"G2", "0.35", "10"}});
    TFrmDanJuTonJiBase& form = openMarch(Sales);
    form.resize(1200, 760);
    make(form);
    EXPECT_TRUE(screenshot(form, QStringLiteral("XiaoSouMinXiBaoBiao")));
    TFrmDanJuTonJiBase& receipts = openMarch(Receipts);
    receipts.resize(1200, 700);
    // Captured without a call to make, so the picture shows the form as it opens with the March
    // dates set.
    EXPECT_TRUE(screenshot(receipts, QStringLiteral("SouKuanDanJuBaoBiao")));
}

} // namespace

#include "client/documents/tests/moc_RecordingEntryForm.cpp"
