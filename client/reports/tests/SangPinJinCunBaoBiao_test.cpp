// The stock balance report against the real server core: opening, in, out and closing quantity
// of every goods record over periods, from the movements that approval posted (returns moving
// stock their own way, the warehouse documents counted, an unapproved document not); the goods
// name and model conditions as the database applies them; the sort by title click and dialog
// that runs the statement again; the check that stops a build; and how the form looks filled.

#include "client/basedata/PaiXuSeZhi.h"
#include "client/reports/SangPinJinCunBaoBiao.h"
#include "client/reports/tests/GouXiaoBaoBiaoFixture.h"

namespace {

const QStringList JinCunLie{"SPMC", "XHGG", "DW", "QCS", "RKS", "CKS", "JCS"};

class SangPinJinCunBaoBiaoTest : public GouXiaoBaoBiaoFixture {
protected:
    TFrmSangPinJinCunBaoBiao& march()
    {
        auto& form = openForm<TFrmSangPinJinCunBaoBiao>();
        setDates(form.pnl1->DtpQ, form.pnl1->DtpZ, "2024-03-01", "2024-03-31");
        return form;
    }

    static QStringList rows(TFrmSangPinJinCunBaoBiao& form) { return shown(form.ClientDataSetZb, JinCunLie); }
};

TEST_F(SangPinJinCunBaoBiaoTest, EveryGoodsRecordWithItsOpeningInOutAndClosingQuantityOfAPeriod)
{
    addDocuments();
    const struct {
        const char* name;
        const char* from;
        const char* to;
        QStringList rows;  // in the preset's order: name descending (铁 螺 胶 扳)
    } cases[] = {
        // G1: 10 bought in February; in March 5 bought on the first day and 1 returned by a
        // customer (in), 4 sold (out); the unapproved purchase of 100 moves nothing. G2: 100
        // bought; in March 10 sent back to the supplier and 20 sold. G3: 2.5 sold. G4: 3 taken
        // in by an other stock-in document.
        {"March", "2024-03-01", "2024-03-31",
         {"铁锤|ab|把|0.00|3.00|0.00|3.00", "螺钉|M6|个|100.00|0.00|30.00|70.00", "胶带||卷|0.00|0.00|2.50|-2.50",
          "扳手|10寸|把|10.00|6.00|4.00|12.00"}},
        // A movement on the day before the start is opening stock.
        {"from the second of March", "2024-03-02", "2024-03-31",
         {"铁锤|ab|把|0.00|3.00|0.00|3.00", "螺钉|M6|个|100.00|0.00|30.00|70.00", "胶带||卷|0.00|0.00|2.50|-2.50",
          "扳手|10寸|把|15.00|1.00|4.00|12.00"}},
        {"February to April", "2024-02-01", "2024-04-30",
         {"铁锤|ab|把|0.00|3.00|0.00|3.00", "螺钉|M6|个|0.00|100.00|30.00|70.00", "胶带||卷|0.00|0.00|2.50|-2.50",
          "扳手|10寸|把|0.00|16.00|6.00|10.00"}},
        {"before any movement", "2024-01-01", "2024-01-31",
         {"铁锤|ab|把|0.00|0.00|0.00|0.00", "螺钉|M6|个|0.00|0.00|0.00|0.00", "胶带||卷|0.00|0.00|0.00|0.00",
          "扳手|10寸|把|0.00|0.00|0.00|0.00"}},
    };
    auto& form = march();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDates(form.pnl1->DtpQ, form.pnl1->DtpZ, c.from, c.to);
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ(queries(), 1);
        EXPECT_EQ(rows(form), c.rows);
        ds::DataSet& record = form.CdsTonJiTiaoJian;
        ASSERT_EQ(record.recordCount(), 1);
        ASSERT_EQ(record.fieldCount(), 2);
        EXPECT_EQ(record.fieldByName(QStringLiteral("QiRi")).asDate(), QDate::fromString(QLatin1String(c.from), Qt::ISODate));
        EXPECT_EQ(record.fieldByName(QStringLiteral("ZhiRi")).asDate(), QDate::fromString(QLatin1String(c.to), Qt::ISODate));
    }
    // The key column is read but never shown.
    EXPECT_FALSE(form.DbGrdEh1->column(form.DbGrdEh1->columnOf(QStringLiteral("SPID"))).visible);
}

TEST_F(SangPinJinCunBaoBiaoTest, TheNameAndModelConditionsNarrowTheGoodsAsTheDatabaseAppliesThem)
{
    addDocuments();
    const struct {
        const char* name;
        bool byName;
        const char* nameRelation;
        const char* nameText;
        bool byModel;
        const char* modelRelation;
        const char* modelText;
        const char* condition;  // between the procedure and the order
        QStringList goods;
    } cases[] = {
        {"neither line ticked: every goods record", false, "等于", "", false, "等于", "", "", {"铁锤", "螺钉", "胶带", "扳手"}},
        {"name contains", true, "包含", "扳", false, "等于", "", " where spmc  like '%扳%' escape '\\'", {"扳手"}},
        {"name does not contain", true, "不包含", "扳", false, "等于", "", " where spmc  not like '%扳%' escape '\\'",
         {"铁锤", "螺钉", "胶带"}},
        {"name equal", true, "等于", "螺钉", false, "等于", "", " where spmc ='螺钉'", {"螺钉"}},
        // The model alone opens the where clause; an empty model matches the empty ones only.
        {"an empty model", false, "等于", "", true, "等于", "", " where  xhgg =''", {"胶带"}},
        {"model other than", false, "等于", "", true, "不等于", "ab", " where  xhgg <>'ab'", {"螺钉", "胶带", "扳手"}},
        {"name and model", true, "包含", "锤", true, "包含", "a", " where spmc  like '%锤%' escape '\\' and  xhgg  like '%a%' escape '\\'", {"铁锤"}},
        // A ticked name with an empty text is a condition like any other.
        {"an empty name", true, "等于", "", false, "等于", "", " where spmc =''", {}},
        {"a quote in the name", true, "等于", "a'b", false, "等于", "", " where spmc ='a''b'", {}},
        // "%" and "_" are the characters typed, not wildcards.
        {"an underscore", true, "包含", "_", false, "等于", "", " where spmc  like '%\\_%' escape '\\'", {}},
        {"a percent sign", true, "包含", "%", false, "等于", "", " where spmc  like '%\\%%' escape '\\'", {}},
    };
    auto& form = march();
    TSangPinPanel& goods = *form.pnlSangPinZiLiao;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        goods.ChkSangPinZiLiao->setChecked(true);
        goods.ChkPinMin->setChecked(c.byName);
        goods.CbbSangPinMinGx->setCurrentText(QString::fromUtf8(c.nameRelation));
        goods.EdtSangPinMin->setText(QString::fromUtf8(c.nameText));
        goods.ChkXinHao->setChecked(c.byModel);
        goods.CbbSangPinXinHaoGx->setCurrentText(QString::fromUtf8(c.modelRelation));
        goods.EdtSangPinXinHao->setText(QString::fromUtf8(c.modelText));
        EXPECT_EQ(form.JinCunSelect(), QStringLiteral("select SPID,SPMC,XHGG,DW,QCS,RKS,CKS,JCS from  SPJCBB('2024-3-1','2024-3-31')")
                                           + QString::fromUtf8(c.condition) + QStringLiteral(" order by spmc DESC"));
        make(form);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ(shown(form.ClientDataSetZb, {"SPMC"}), c.goods);
    }
    // With the switch off the lines are not read.
    goods.ChkSangPinZiLiao->setChecked(false);
    EXPECT_FALSE(form.JinCunSelect()->contains(QStringLiteral("where")));
}

TEST_F(SangPinJinCunBaoBiaoTest, ATitleClickOrTheSortDialogRunsTheStatementAgainInTheNewOrder)
{
    addDocuments();
    auto& form = march();
    connector.clear();
    // Before the first build a title click changes the sort but runs nothing.
    form.DbGrdEh1TitleBtnClick(QStringLiteral("SPMC"));
    EXPECT_EQ(queries(), 0);
    form.DbGrdEh1TitleBtnClick(QStringLiteral("SPMC"));  // back to descending
    make(form);
    connector.clear();

    // Conditions changed without a new build: the re-sort runs those of the last build.
    setDates(form.pnl1->DtpQ, form.pnl1->DtpZ, "2024-04-01", "2024-04-30");
    form.pnlSangPinZiLiao->ChkSangPinZiLiao->setChecked(true);
    form.pnlSangPinZiLiao->ChkPinMin->setChecked(true);
    form.pnlSangPinZiLiao->EdtSangPinMin->setText(QStringLiteral("扳手"));
    form.DbGrdEh1TitleBtnClick(QStringLiteral("JCS"));
    EXPECT_EQ(queries(), 1);
    form.CdsTonJiTiaoJian.first();
    EXPECT_EQ(form.CdsTonJiTiaoJian.fieldByName(QStringLiteral("ZhiRi")).asDate(), QDate(2024, 3, 31));
    EXPECT_EQ(shown(form.ClientDataSetZb, {"SPMC", "JCS"}),
              (QStringList{"胶带|-2.50", "铁锤|3.00", "扳手|12.00", "螺钉|70.00"}));
    EXPECT_TRUE(form.DbGrdEh1->headerText(form.DbGrdEh1->columnOf(QStringLiteral("JCS"))).endsWith(u'↓'));
    form.DbGrdEh1TitleBtnClick(QStringLiteral("JCS"));
    EXPECT_EQ(shown(form.ClientDataSetZb, {"SPMC"}), (QStringList{"螺钉", "扳手", "铁锤", "胶带"}));

    // The sort dialog saves a sort by unit, then closing balance descending.
    DialogScript script;
    script.then<TFrmPaiXuSeZhi>([](TFrmPaiXuSeZhi& dialog) {
        dialog.Lbzd->SortType = MuiltFieldSort;
        dialog.Lbzd->SortFields = {QStringLiteral("DW"), QStringLiteral("JCS")};
        dialog.Lbzd->SortValues = {QStringLiteral("asc"), QStringLiteral("desc")};
        dialog.HadSave = true;
        dialog.accept();
    });
    script.failAfter();
    connector.clear();
    press(form.btn1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(queries(), 1);
    EXPECT_EQ(form.btn1->text(), QStringLiteral("多列排序"));
    EXPECT_EQ(shown(form.ClientDataSetZb, {"DW", "SPMC"}), (QStringList{"个|螺钉", "卷|胶带", "把|扳手", "把|铁锤"}));
}

TEST_F(SangPinJinCunBaoBiaoTest, AStartAfterTheEndStopsTheBuildBeforeAnyQuery)
{
    auto& form = march();
    setDates(form.pnl1->DtpQ, form.pnl1->DtpZ, "2024-04-01", "2024-03-31");
    make(form);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|统计时间段中止日应该大于等于起日！")});
    EXPECT_EQ(queries(), 0);
    EXPECT_FALSE(form.IsActive());
}

TEST_F(SangPinJinCunBaoBiaoTest, TheGoodsPanelStartsClosedAndTheFilledFormAsAPersonSeesIt)
{
    addDocuments();
    auto& form = march();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("商品库存结存报表"));
    EXPECT_FALSE(form.lbl3->isHidden());
    EXPECT_FALSE(form.btn1->isHidden());
    EXPECT_EQ(form.btn1->text(), QStringLiteral("单列排序"));
    TSangPinPanel& goods = *form.pnlSangPinZiLiao;
    EXPECT_TRUE(goods.ChkSangPinZiLiao->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{goods.btnSangPinZiLiao, goods.ChkPinMin, goods.CbbSangPinMinGx,
                                                      goods.EdtSangPinMin, goods.ChkXinHao, goods.CbbSangPinXinHaoGx,
                                                      goods.EdtSangPinXinHao})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    goods.ChkSangPinZiLiao->click();
    goods.ChkXinHao->click();
    EXPECT_TRUE(goods.btnSangPinZiLiao->isEnabled());
    EXPECT_FALSE(goods.EdtSangPinMin->isEnabled());
    EXPECT_TRUE(goods.EdtSangPinXinHao->isEnabled());
    goods.ChkXinHao->setChecked(false);
    goods.ChkSangPinZiLiao->setChecked(false);

    make(form);
    ASSERT_EQ(form.ClientDataSetZb.recordCount(), 4);
    EXPECT_TRUE(form.DbGrdEh1->headerText(form.DbGrdEh1->columnOf(QStringLiteral("SPMC"))).endsWith(u'↑'));
    EXPECT_TRUE(screenshot(form, QStringLiteral("SangPinJinCunBaoBiao")));
}

} // namespace
