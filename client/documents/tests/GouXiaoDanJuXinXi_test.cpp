// The four trading entry forms (sales out and return, purchase in and return) against the real
// server core: a document from the grid to the rows stored, approved with its stock and balance
// effect, un-approved, modified and deleted; the statements' details; the price suggestion of
// each mode; the save checks; the row buttons; view mode; the partner hint; and the settings.

#include "client/basedata/ColInfoSet.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/FormOpener.h"
#include "client/documents/CaiGouRuKuDanXinXi.h"
#include "client/documents/CaiGouTuiHuoDanXinXi.h"
#include "client/documents/CanKaoDanJia.h"
#include "client/documents/DocumentForms.h"
#include "client/documents/tests/DanJuXinXiFixture.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "client/documents/XiaoSouDanXinXi.h"
#include "client/documents/XiaoSouTuiHuoDanXinXi.h"
#include "client/core/tests/DialogScript.h"
#include "common/CmdIds.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Null;
using coretest::Row;
using coretest::Text;

using Form = TFrmGouXiaoDanJuXinXiBase;
using FormFactory = std::function<std::unique_ptr<Form>()>;

// Gives each concrete form a factory with the same signature that returns the base type, so the
// case tables below can hold them side by side as FormFactory values.
template <class T>
std::unique_ptr<Form> make()
{
    return makeForm<Form, T>();
}

// Adds goods and partners to the document fixture and offers the steps the trading tests share.
// goods reads a record through the server as a goods list would hold it, fillRow puts it into a
// grid line and computes the line, and cell reads a value back by caption, so tests don't depend
// on column positions.
class GouXiaoFormTest : public DanJuXinXiFixture {
protected:
    void SetUp() override
    {
        DanJuXinXiFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Later checks compute from these figures: G1 starts with a stock of 10, a purchase price
        // of 1.5 and a sales price of 2.25; G2 has no stock and the prices 0.3 and 0.5. W1 is
        // flagged as a customer, W2 as a logistics company.
        run({QStringLiteral("insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, jm, kcs) "
                            "values ('G1', '螺丝钉', 'M4', '盒', 1.5, 2.25, '常用', 'lsd', 10)"),
             QStringLiteral("insert into spzl (id, spmc, xhgg, dw, jj, sj, kcs) values ('G2', '垫片', 'D8', '个', 0.3, 0.5, 0)"),
             QStringLiteral("insert into wldwzl (id, dwmc, lxr, lxdh, lxdz, iskh) "
                            "values ('W1', '东方商行', '老王', '555-1', '东路1号', 1)"),
             QStringLiteral("insert into wldwzl (id, dwmc, lxr, lxdh, iswlgs) values ('W2', '顺风物流', '小李', '555-2', 1)")});
    }

    // An existing document is named by its serial or by its number; a new one by neither.
    std::unique_ptr<Form> open(const FormFactory& factory, uint8_t mode, const QString& lsh = {},
                               const QString& djbh = {})
    {
        return DanJuXinXiFixture::open<Form>(factory, mode, lsh, djbh);
    }

    // The goods record as the goods list or hint holds it.
    ds::DataSet& goods(const char* id)
    {
        // The same column list builds the select and is later handed to the form with the record,
        // so fields and columns match.
        DefColsSpzl(goodsCols);
        Variant data;
        // The answer is an array with one packet per statement; only the first is read, as one
        // statement is sent.
        EXPECT_TRUE(dm->dmGetSj2(Variant::arrayOf({goodsCols.GetSql() + QStringLiteral(" from spzl where id = ")
                                                   + QuotedStr(QString::fromLatin1(id))}),
                                 data, 2));
        QString error;
        EXPECT_TRUE(ds::loadXmlPacket(goodsRecord, data.at(0).toString(), &error)) << error.toStdString();
        // The reference is to the fixture's own data set. The next call loads over it, so use one
        // record before asking for another.
        return goodsRecord;
    }

    // Row `row` filled as a person picks the goods and types the quantity, the cursor then leaving.
    void fillRow(Form& form, int row, const char* id, const char* quantity)
    {
        // The goods go into the current row, so the cell must be set first. Choosing goods then
        // moves the cursor on to the quantity, which is why the quantity below is written by row
        // and not at the cursor.
        form.StrGrd1->setCurrentCell(form.StrGrd1->ColOfCaption(QStringLiteral("商品名称")), row);
        ASSERT_TRUE(form.SangPinZiDonSangPin(goods(id), goodsCols));
        form.StrGrd1->SetCellValue(QStringLiteral("数量"), row, QString::fromLatin1(quantity));
        // Setting a cell from code does not compute anything by itself here; this call stands for
        // the cursor leaving the row and updates the line amount and the document total.
        form.JiSuanJinE(row);
    }

    // Captions are Chinese, so they must be read as UTF-8; fromLatin1 would garble them and no
    // column would match.
    static QString cell(const Form& form, const char* caption, int row)
    {
        return form.StrGrd1->GetCellValue(QString::fromUtf8(caption), row);
    }

    TCols_qv goodsCols;
    ds::DataSet goodsRecord;
};

// ---- one document of each kind, from entry to deletion ----

struct TradeCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits or underscores.
    const char* name;
    FormFactory factory;
    TDanJuKind kind;
    int stockSign;        // the stock change per unit on approval
    // A column of wldwzl: ysye for the two sales kinds, yfye for the two purchase kinds.
    const char* balance;  // the partner's balance the document moves
    // +1 where approval raises that balance by the document total, -1 where it lowers it.
    int balanceSign;
};

// Makes GoogleTest print the case by name; otherwise it would dump the bytes of the struct.
void PrintTo(const TradeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs the body below once for each trading kind, with the expected effects taken from the case.
class GouXiaoLifeTest : public GouXiaoFormTest, public ::testing::WithParamInterface<TradeCase> {};

// The steps build on one another through the same serial: save with approval, a refused change,
// un-approval, a change, then deletion. The order matters, because an approved document cannot be
// modified.
TEST_P(GouXiaoLifeTest, SavedApprovedUnapprovedModifiedAndDeleted)
{
    const TradeCase& c = GetParam();
    // Table names, type code and number prefix come from the kind's own entry, so the one test
    // body can check four kinds stored in two pairs of tables.
    const TDanJuKindInfo& kind = DanJuKindInfo(c.kind);
    const QString header = QString::fromLatin1(kind.ZTb);
    const QString lines = QString::fromLatin1(kind.CTb);
    const QString balance = QString::fromLatin1(c.balance);

    auto form = open(c.factory, DanJuXianShi::Add);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->lbl1->text(), form->windowTitle());
    EXPECT_TRUE(form->EdtDjbh->text().startsWith(QString::fromLatin1(kind.BianHaoQianZhui)));
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    // With the box checked the form would stay open for the next document, and the wait for it to
    // close would fail.
    form->chkAfterSaveAdd->setChecked(false);
    form->EdtWangLaiDanWei->setText(QStringLiteral("东方商行"));
    // The quote has to survive both the insert and the later load into the form.
    form->EdtBeiZu->setText(QStringLiteral("O'Brien 的货"));
    fillRow(*form, 1, "G1", "4");
    fillRow(*form, 3, "G2", "10");  // row 2 stays empty and is skipped
    // Sales kinds suggest sj and purchase kinds jj. The field name is compared as std::string
    // because comparing two char pointers would compare addresses.
    const QString price = form->GouXiaoKind().SpJiaGeZd == std::string("sj") ? QStringLiteral("2.25") : QStringLiteral("1.50");
    EXPECT_EQ(cell(*form, "单价", 1), price);
    EXPECT_EQ(cell(*form, "数量", 1), QStringLiteral("4.00"));
    // For the sales kinds this is 4 x 2.25 + 10 x 0.50 = 14.00, for the purchase kinds 4 x 1.50 +
    // 10 x 0.30 = 9.00.
    const Currency total = *Currency::parse(cell(*form, "金额", 1)) + *Currency::parse(cell(*form, "金额", 3));
    EXPECT_EQ(form->EdtDanJuJinE->text(), total.toString(2));

    form->btn3Click();  // 保存/审核
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|保存成功！")});
    EXPECT_TRUE(stocktest::waitUntil([&] { return !form->isVisible(); }));
    // The serial is known only after the save; the remaining steps find the document by it.
    const QString lsh = form->fLSH;
    ASSERT_FALSE(lsh.isEmpty());
    // Saving and approving are announced separately, so one click queues two commands, in this
    // order.
    EXPECT_EQ(queuedIds(), (QList<int>{CmdId::RecordAdded, CmdId::RecordChanged}));

    // Neither contact nor logistics was switched on: both flags are 0, the carrier is null and the
    // contact is an empty text. The last 1 is the approval.
    EXPECT_EQ(rows(QStringLiteral("select djlx, wldwid, jsrid, lryid, djje, bz, wldwxx, wlxx, cydwid, dflxr, yx, ysh from ")
                   + header + QStringLiteral(" where lsh = ") + QuotedStr(lsh)),
              (std::vector<Row>{{Int(kind.Djlx), Text("W1"), Text("E1"), Text("E1"), FieldValue(total),
                                 Text("O'Brien 的货"), Int(0), Int(0), Null, Text(""), Int(1), Int(1)}}));
    EXPECT_EQ(rows(QStringLiteral("select xh, spid, sl from ") + lines + QStringLiteral(" where lsh = ") + QuotedStr(lsh)
                   + QStringLiteral(" order by xh")),
              (std::vector<Row>{{Int(1), Text("G1"), Money("4")}, {Int(2), Text("G2"), Money("10")}}));
    // The stock of 10 becomes 6 when goods go out and 14 when they come in.
    EXPECT_EQ(value(QStringLiteral("select kcs from spzl where id = 'G1'")),
              FieldValue(Currency::fromInt(10 + 4 * c.stockSign)));
    // The balance starts at zero, so after approval it equals the signed total: 14.00 for a sale,
    // -14.00 for its return.
    EXPECT_EQ(value(QStringLiteral("select ") + balance + QStringLiteral(" from wldwzl where id = 'W1'")),
              FieldValue(c.balanceSign > 0 ? total : -total));

    // An approved document is not modified: the server's refusal is shown and the form stays.
    {
        // Boxes pile up over the whole test, so the count before the attempt shows that exactly
        // one was added.
        const qsizetype before = boxes().size();
        auto refused = open(c.factory, DanJuXianShi::Modify, lsh);
        refused->btn1Click();
        ASSERT_EQ(boxes().size(), before + 1);
        // Only the start is compared, since further text follows the fixed part.
        EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("友情提示：|保存到数据库失败！"))) << boxes().last().toStdString();
        EXPECT_TRUE(refused->isVisible());
    }

    QString reStr;
    // The false asks for un-approval. reStr takes the reason of a refusal and is printed if the
    // call fails.
    ASSERT_TRUE(approve(kind, lsh, false, reStr)) << reStr.toStdString();
    // Un-approval must take back exactly what approval did: stock is 10 again and the balance
    // below is zero.
    EXPECT_EQ(value(QStringLiteral("select kcs from spzl where id = 'G1'")), FieldValue(Currency::fromInt(10)));
    EXPECT_EQ(value(QStringLiteral("select ") + balance + QStringLiteral(" from wldwzl where id = 'W1'")),
              FieldValue(Currency()));

    // Modify: the document comes back as stored; one quantity changes.
    const qsizetype seen = boxes().size();
    auto modify = open(c.factory, DanJuXianShi::Modify, lsh);
    ASSERT_TRUE(modify->isVisible());
    EXPECT_TRUE(modify->lbl1->text().endsWith(QStringLiteral(" @ 修改")));
    // Keeping on adding makes no sense for an existing document, so the box is hidden and the form
    // closes after the save.
    EXPECT_TRUE(modify->chkAfterSaveAdd->isHidden());
    EXPECT_EQ(modify->EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));
    EXPECT_EQ(modify->EdtBeiZu->text(), QStringLiteral("O'Brien 的货"));
    EXPECT_EQ(modify->EdtDanJuJinE->text(), total.toString(2));
    // The second goods now stand in row 2, not in row 3 where they were entered, because the gap
    // was not stored.
    EXPECT_EQ(cell(*modify, "商品名称", 2), QStringLiteral("垫片"));
    EXPECT_EQ(cell(*modify, "数量", 2), QStringLiteral("10.00"));
    // No JiSuanJinE call follows this change; the save is clicked with the new quantity just
    // written into the cell.
    modify->StrGrd1->SetCellValue(QStringLiteral("数量"), 2, QStringLiteral("3"));
    modify->btn1Click();
    EXPECT_EQ(boxes().mid(seen), QStringList{QStringLiteral("友情提示：|保存成功！")});
    EXPECT_TRUE(stocktest::waitUntil([&] { return !modify->isVisible(); }));
    // The cells are read after the save. With a quantity of 3 the sales kinds come to 9.00 + 1.50
    // = 10.50, the purchase kinds to 6.00 + 0.90 = 6.90.
    const Currency changed = *Currency::parse(cell(*modify, "金额", 1)) + *Currency::parse(cell(*modify, "金额", 2));
    // btn1 saves without approving, unlike btn3 above, so the approval flag stays 0 and the
    // document can be deleted afterwards.
    EXPECT_EQ(rows(QStringLiteral("select djje, ysh from ") + header + QStringLiteral(" where lsh = ") + QuotedStr(lsh)),
              (std::vector<Row>{{FieldValue(changed), Int(0)}}));
    EXPECT_EQ(rows(QStringLiteral("select xh, spid, sl from ") + lines + QStringLiteral(" where lsh = ") + QuotedStr(lsh)
                   + QStringLiteral(" order by xh")),
              (std::vector<Row>{{Int(1), Text("G1"), Money("4")}, {Int(2), Text("G2"), Money("3")}}));

    // The count below looks at the line table, because lines left behind would belong to no
    // document.
    ASSERT_TRUE(remove(kind, lsh, reStr)) << reStr.toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from ") + lines + QStringLiteral(" where lsh = ") + QuotedStr(lsh)),
              (std::vector<Row>{{Int(0)}}));
}

// A return carries the signs of its forward document reversed, both for stock and for balance.
// Sales out takes goods from stock and raises ysye; purchase in adds goods and raises yfye.
INSTANTIATE_TEST_SUITE_P(
    FourKinds, GouXiaoLifeTest,
    ::testing::Values(TradeCase{"XiaoSouDan", make<TFrmXiaoSouDanXinXi>, TDanJuKind::XiaoSouDan, -1, "ysye", +1},
                      TradeCase{"XiaoSouTuiHuoDan", make<TFrmXiaoSouTuiHuoDanXinXi>, TDanJuKind::XiaoSouTuiHuoDan, +1,
                                "ysye", -1},
                      TradeCase{"CaiGouRuKuDan", make<TFrmCaiGouRuKuDanXinXi>, TDanJuKind::CaiGouRuKuDan, +1, "yfye", +1},
                      TradeCase{"CaiGouTuiHuoDan", make<TFrmCaiGouTuiHuoDanXinXi>, TDanJuKind::CaiGouTuiHuoDan, -1,
                                "yfye", -1}),
    [](const ::testing::TestParamInfo<TradeCase>& info) { return std::string(info.param.name); });

// ---- what the statements store ----

TEST_F(GouXiaoFormTest, ContactAndLogisticsAreStoredOnlyWhenSwitchedOn)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    form->chkAfterSaveAdd->setChecked(false);
    form->EdtWangLaiDanWei->setText(QStringLiteral("东方商行"));
    form->ChkWangLaiDanWei->setChecked(true);
    // setChecked does not emit clicked, so the click handler is called by hand to unfold the group
    // and enable its edits.
    form->ChkWangLaiDanWeiClick();
    EXPECT_EQ(form->grp2->height(), 61);
    form->EdtDuiFangLianXiRen->setText(QStringLiteral("老王"));
    form->ChkWangLaiDanWei->setChecked(false);  // the text stays in the edit, but is not saved
    form->ChkWangLaiDanWeiClick();
    EXPECT_EQ(form->grp2->height(), 34);
    EXPECT_FALSE(form->EdtDuiFangLianXiRen->isEnabled());
    form->ChkWuLiuXinXi->setChecked(true);
    form->ChkWuLiuXinXiClick();
    EXPECT_TRUE(form->grp3->isEnabled());
    form->EdtCenYunDanWei->setText(QStringLiteral("新运输公司"));  // not yet a partner
    form->EdtYunDanHao->setText(QStringLiteral("YD-1"));
    fillRow(*form, 1, "G1", "1");
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/XiaoSouDanXinXi.png")));
    // The question comes up inside btn1Click, so its answer has to be queued beforehand.
    presenter.queueAnswer(MessageResult::Yes);  // add the carrier
    form->btn1Click();
    ASSERT_TRUE(stocktest::waitUntil([&] { return !form->isVisible(); }));
    // A partner added from the carrier box is flagged as a logistics company only, neither as
    // customer nor as supplier.
    EXPECT_EQ(rows(QStringLiteral("select iskh, isgys, iswlgs from wldwzl where dwmc = '新运输公司'")),
              (std::vector<Row>{{Int(0), Int(0), Int(1)}}));
    // The join finds the carrier by the stored id, which proves that the document refers to the
    // partner just created. The contact is empty although its edit still holds a text.
    EXPECT_EQ(rows(QStringLiteral("select d.dflxr, d.wldwxx, d.wlxx, d.ydhm, w.dwmc from xsdzb d "
                                  "join wldwzl w on w.id = d.cydwid where d.lsh = ")
                   + QuotedStr(form->fLSH)),
              (std::vector<Row>{{Text(""), Int(0), Int(1), Text("YD-1"), Text("新运输公司")}}));

    // Logistics switched off again in modify mode: the carrier goes, the contact data comes.
    auto modify = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Modify, form->fLSH);
    EXPECT_TRUE(modify->ChkWuLiuXinXi->isChecked());
    EXPECT_EQ(modify->EdtCenYunDanWei->text(), QStringLiteral("新运输公司"));
    modify->ChkWuLiuXinXi->setChecked(false);
    modify->ChkWuLiuXinXiClick();
    EXPECT_EQ(modify->grp3->height(), 0);
    // The click handler is not called here, yet the contact is stored below: the save goes by the
    // state of the box, not by the folded group.
    modify->ChkWangLaiDanWei->setChecked(true);
    modify->EdtDuiFangLianXiRen->setText(QStringLiteral("老王"));
    modify->btn1Click();
    ASSERT_TRUE(stocktest::waitUntil([&] { return !modify->isVisible(); }));
    // Switching logistics off must clear the old values and not just skip them: the carrier
    // becomes null and the waybill number an empty text.
    EXPECT_EQ(rows(QStringLiteral("select dflxr, wldwxx, wlxx, cydwid, ydhm from xsdzb where lsh = ")
                   + QuotedStr(form->fLSH)),
              (std::vector<Row>{{Text("老王"), Int(1), Int(0), Null, Text("")}}));
}

TEST_F(GouXiaoFormTest, AmountsAreRoundedPerLineAndTheTotalIsTheirSum)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    // The price has blanks around it and a third decimal. It is trimmed and rounded half up to
    // 1.01, which binary floating point would miss, as 1.005 is stored there slightly too low.
    for (int row : {1, 2}) {
        form->StrGrd1->SetCellValue(QStringLiteral("商品名称"), row, QStringLiteral("螺丝钉"));
        form->StrGrd1->SetCellValue(QStringLiteral("单价"), row, QStringLiteral(" 1.005 "));
        form->StrGrd1->SetCellValue(QStringLiteral("数量"), row, QStringLiteral("1"));
        form->JiSuanJinE(row);
    }
    EXPECT_EQ(cell(*form, "单价", 1), QStringLiteral("1.01"));
    EXPECT_EQ(cell(*form, "金额", 1), QStringLiteral("1.01"));
    // 1.01 + 1.01 = 2.02. Adding the unrounded prices would give 2.01 and disagree with the lines
    // shown.
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("2.02"));

    // A row whose goods name is emptied is cleared when the cursor leaves it; bad numbers are 0.
    form->StrGrd1->SetCellValue(QStringLiteral("商品名称"), 2, QString());
    // The row still had a price and a quantity; with the name gone the whole row is emptied and
    // its 1.01 leaves the total.
    form->JiSuanJinE(2);
    EXPECT_EQ(cell(*form, "单价", 2), QString());
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("1.01"));
    // Text that is no number counts as zero, which takes the line amount and the total down to
    // 0.00 as well.
    form->StrGrd1->SetCellValue(QStringLiteral("单价"), 1, QStringLiteral("abc"));
    form->JiSuanJinE(1);
    EXPECT_EQ(cell(*form, "单价", 1), QStringLiteral("0.00"));
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("0.00"));
}

// A price typed into its cell (the editor with the ellipsis) and "保存" clicked straight away:
// the typed price is the one stored.
TEST_F(GouXiaoFormTest, APriceStillInItsCellEditorIsSaved)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    form->chkAfterSaveAdd->setChecked(false);
    form->EdtWangLaiDanWei->setText(QStringLiteral("东方商行"));
    fillRow(*form, 1, "G1", "2");
    // Keyboard focus exists only in an active window; without the wait the keys below might reach
    // no editor.
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->isActiveWindow(); }));
    form->StrGrd1->setFocus();
    form->StrGrd1->setCurrentCell(form->StrGrd1->ColOfCaption(QStringLiteral("单价")), 1);
    QTest::keyClick(form->StrGrd1, Qt::Key_3);  // opens the cell's editor with the key
    // Once focus is on a child of the grid's viewport the editor is open, and the remaining keys
    // must go to it, not to the grid.
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->StrGrd1->viewport()->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".5"));
    // The button is clicked as a person would do it, with the editor still open. Calling btn1Click
    // directly would not test that path.
    person::click(form->btn1);
    ASSERT_TRUE(stocktest::waitUntil([&] { return !form->isVisible(); }));
    // The keys 3 and .5 make 3.5, which replaces the suggested 2.25; with a quantity of 2 the
    // amount is 7.
    EXPECT_EQ(rows(QStringLiteral("select dj, sl, je from xsdcb where lsh = ") + QuotedStr(form->fLSH)),
              (std::vector<Row>{{Money("3.5"), Money("2"), Money("7")}}));
}

// Checks the statement texts without running them, so ids, amounts and the total are put into the
// edits directly instead of being looked up or computed. One form is then switched through the
// three modes.
TEST_F(GouXiaoFormTest, StatementsOfAnAddAndAModify)
{
    auto form = open(make<TFrmCaiGouRuKuDanXinXi>, DanJuXianShi::Add);
    form->EdtDinDanHao->setText(QStringLiteral("D'1"));
    form->EdtWangLaiDanWeiID->setText(QStringLiteral("W1"));
    form->EdtJinSouRenID->setText(QStringLiteral("E1"));
    form->DtpYeWuRiQi->setDate(QDate(2024, 3, 5));
    form->StrGrd1->SetCellValue(QStringLiteral("商品名称"), 2, QStringLiteral("螺丝钉"));
    form->StrGrd1->SetCellValue(QStringLiteral("单价"), 2, QStringLiteral("1.50"));
    form->StrGrd1->SetCellValue(QStringLiteral("数量"), 2, QStringLiteral("2.00"));
    form->StrGrd1->SetCellValue(QStringLiteral("金额"), 2, QStringLiteral("3.00"));
    form->StrGrd1->SetCellValue(QStringLiteral("备注"), 2, QStringLiteral("x'y"));
    form->EdtDanJuJinE->setText(QStringLiteral("3.00"));
    // Holds an id for each filled line, not for each grid row: the first entry belongs to the
    // goods in row 2.
    form->SpIdS = {QStringLiteral("G1")};
    const Variant add = form->SetSaveSql();
    // One insert for the header and one for the single line.
    ASSERT_EQ(add.size(), 2);
    // In add mode the serial and the number are markers, not values. The missing carrier is
    // written as null while empty texts stay empty texts, and quotes are doubled.
    EXPECT_EQ(add.at(0).toString(),
              QStringLiteral("insert into cgdzb(LSH,DJBH,DDH,WLDWID,dflxr,dfdh,dfdz,JSRID,CYDWID,CYR,CYDH,YDHM,DJJE,YWRQ,"
                             "LRSJ,LRYID,BZ,djlx,wldwxx,wlxx,YX) values ('||L|S|H||','||D|J|B|H||','D''1','W1','','','',"
                             "'E1',null,'','','',3.00,'2024-3-5',current_timestamp,'E1','',1,0,0,1)"));
    // Line values are written as plain numbers, 1.50 as 1.5 and 2.00 as 2, while the header above
    // takes its amount as shown, 3.00.
    EXPECT_EQ(add.at(1).toString(),
              QStringLiteral("insert into cgdcb(lsh, xh, spid, dj, sl, je, bz) values ('||L|S|H||',1,'G1',1.5,2,3,'x''y')"));
    // The header is read back from the view under the same serial marker as in the inserts.
    EXPECT_EQ(form->SetCmdSql().at(0).toString(), form->Zbzd.GetSql() + QStringLiteral(" from cgdzbst where lsh = '||L|S|H||'"));

    form->DanJuXianShiFangShi = DanJuXianShi::Modify;
    // A stored document has a real serial, which must now replace the marker in every statement.
    form->fLSH = QStringLiteral("L9");
    const Variant change = form->SetSaveSql();
    // Update of the header, deletion of the old lines and insertion of the new ones. The deletion
    // has to come before the insertion, or it would remove the new lines too.
    ASSERT_EQ(change.size(), 3);
    EXPECT_TRUE(change.at(0).toString().startsWith(QStringLiteral("update cgdzb set  djbh = ")));
    EXPECT_TRUE(change.at(0).toString().endsWith(QStringLiteral(", lrsj = current_timestamp, lryid = 'E1', djlx = 1, "
                                                                "wldwxx = 0, wlxx = 0, bz = '' where lsh = 'L9'")));
    EXPECT_EQ(change.at(1).toString(), QStringLiteral("delete from cgdcb where lsh = 'L9'"));
    EXPECT_TRUE(change.at(2).toString().contains(QStringLiteral("values ('L9',1,'G1',")));

    form->DanJuXianShiFangShi = DanJuXianShi::View;
    // View mode has nothing to save: the result is empty and a message is shown, so a caller must
    // be ready for an array without statements.
    EXPECT_EQ(form->SetSaveSql().size(), 0);
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|传入参数错误，无法获得sql！"));
}

// ---- price suggestion ----

struct PriceCase {
    const char* name;
    FormFactory factory;
    // The index chosen in CbbZiDonDanJia: 0 zero, 1 the preset price, 2 the last price of all
    // partners, 3 the last price of this partner.
    int mode;
    // An empty text means that no partner has been entered yet.
    const char* partner;
    const char* goods;
    // The text expected in the price cell, with its two decimals.
    const char* expected;
};

void PrintTo(const PriceCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds a short trading history on top of the common goods and partners. The latest entries are
// deliberately of the wrong kind for most cases, so a lookup that ignores the type code returns
// 9.00 or 1.20.
class GouXiaoPriceTest : public GouXiaoFormTest, public ::testing::WithParamInterface<PriceCase> {
protected:
    void SetUp() override
    {
        GouXiaoFormTest::SetUp();
        if (HasFatalFailure())
            return;
        // Earlier documents: W1 bought G1 at 3 on 1 March, W3 at 2.8 on 2 March; a sales return of
        // G1 at 9 and a purchase in of G1 at 1.2 are the latest of all.
        run({QStringLiteral("insert into wldwzl (id, dwmc) values ('W3', '西城商店')"),
             QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, ywrq) values ('S1', 'XSD-1', 4, 'W1', '2024-3-1')"),
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S1', 1, 'G1', 3, 1, 3)"),
             QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, ywrq) values ('S2', 'XSD-2', 4, 'W3', '2024-3-2')"),
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S2', 1, 'G1', 2.8, 1, 2.8)"),
             QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, ywrq) values ('S3', 'XTD-1', 5, 'W1', '2024-3-9')"),
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S3', 1, 'G1', 9, 1, 9)"),
             QStringLiteral("insert into cgdzb (lsh, djbh, djlx, wldwid, ywrq) values ('C1', 'CGD-1', 1, 'W1', '2024-3-9')"),
             QStringLiteral("insert into cgdcb (lsh, xh, spid, dj, sl, je) values ('C1', 1, 'G1', 1.2, 1, 1.2)")});
    }
};

TEST_P(GouXiaoPriceTest, ChosenGoodsGetThePriceOfTheMode)
{
    const PriceCase& c = GetParam();
    auto form = open(c.factory, DanJuXianShi::Add);
    // Mode and partner are set before the goods are chosen, because the price is looked up at the
    // moment of choosing.
    form->CbbZiDonDanJia->setCurrentIndex(c.mode);
    form->EdtWangLaiDanWei->setText(QString::fromUtf8(c.partner));
    form->StrGrd1->setCurrentCell(1, 1);
    ASSERT_TRUE(form->SangPinZiDonSangPin(goods(c.goods), goodsCols));
    EXPECT_EQ(cell(*form, "单价", 1), QString::fromLatin1(c.expected));
    // The second character of the goods id decides which name is expected: G1 or G2.
    EXPECT_EQ(cell(*form, "商品名称", 1), QString::fromUtf8(c.goods[1] == '1' ? "螺丝钉" : "垫片"));
    // With the price filled in, the cursor moves on to the quantity, the next value a person has
    // to type.
    EXPECT_EQ(form->StrGrd1->Cells(form->StrGrd1->Col(), 0), QStringLiteral("数量"));
    // Falling back to another price happens silently, without a message.
    EXPECT_EQ(boxes(), QStringList());
}

// LastOverall takes 2.80 of 2 March over 3.00 of 1 March and passes over the later return at 9.
// ReturnTakesSalesOut gives 3.00 for the same reason: a return looks at sales out, not at earlier
// returns. Where no partner or no earlier sale is found, the preset price is used, 2.25 for G1 and
// 0.50 for G2.
INSTANTIATE_TEST_SUITE_P(
    Modes, GouXiaoPriceTest,
    ::testing::Values(PriceCase{"Zero", make<TFrmXiaoSouDanXinXi>, 0, "东方商行", "G1", "0.00"},
                      PriceCase{"Preset", make<TFrmXiaoSouDanXinXi>, 1, "东方商行", "G1", "2.25"},
                      PriceCase{"LastOverall", make<TFrmXiaoSouDanXinXi>, 2, "", "G1", "2.80"},
                      PriceCase{"LastOfPartner", make<TFrmXiaoSouDanXinXi>, 3, "东方商行", "G1", "3.00"},
                      PriceCase{"LastOfNoPartnerIsPreset", make<TFrmXiaoSouDanXinXi>, 3, "", "G1", "2.25"},
                      PriceCase{"NeverSoldIsPreset", make<TFrmXiaoSouDanXinXi>, 2, "", "G2", "0.50"},
                      PriceCase{"ReturnTakesSalesOut", make<TFrmXiaoSouTuiHuoDanXinXi>, 3, "东方商行", "G1", "3.00"},
                      PriceCase{"PurchasePreset", make<TFrmCaiGouRuKuDanXinXi>, 1, "", "G1", "1.50"},
                      PriceCase{"PurchaseReturnTakesPurchaseIn", make<TFrmCaiGouTuiHuoDanXinXi>, 2, "", "G1", "1.20"}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

// ---- checks before a save ----

struct CheckCase {
    const char* name;
    // Spoils one thing on a form that is otherwise ready to save, so the refusal can be traced to
    // that change.
    std::function<void(Form&)> change;
    // The message without the title, which the test puts in front.
    const char* message;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs the test below for each way of spoiling the document.
class GouXiaoCheckTest : public GouXiaoFormTest, public ::testing::WithParamInterface<CheckCase> {};

// The partner and one goods line are filled in first; the handler is already there in a new form.
// A refusal must leave the form open and the database without a document.
TEST_P(GouXiaoCheckTest, ASaveIsRefusedWithItsMessage)
{
    const CheckCase& c = GetParam();
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    form->EdtWangLaiDanWei->setText(QStringLiteral("东方商行"));
    fillRow(*form, 1, "G1", "2");
    c.change(*form);
    form->btn1Click();
    // The last box is compared because the refusal is what ends the attempt.
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|") + QString::fromUtf8(c.message));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from xsdzb")), (std::vector<Row>{{Int(0)}}));
}

// In the last case the message is a question. No answer is queued, so it is not answered with Yes,
// the partner is not added and the save stops.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GouXiaoCheckTest,
    ::testing::Values(
        CheckCase{"NoHandler", [](Form& f) { f.EdtJinSouRen->setText(QStringLiteral("  ")); }, "经手人不能为空！"},
        CheckCase{"NoPartner", [](Form& f) { f.EdtWangLaiDanWei->clear(); }, "往来单位不能为空！"},
        CheckCase{"NoCarrier",
                  [](Form& f) {
                      f.ChkWuLiuXinXi->setChecked(true);
                      // setChecked alone does not run the click handler, so it is called as well,
                      // as a real click would do.
                      f.ChkWuLiuXinXiClick();
                  },
                  "使用物流信息为勾选状态，则承运单位一栏不能为空！"},
        CheckCase{"NoGoods", [](Form& f) { f.StrGrd1->DelContent(); }, "至少有一个商品条目！"},
        CheckCase{"ZeroQuantity", [](Form& f) { f.StrGrd1->SetCellValue(QStringLiteral("数量"), 1, QStringLiteral("0")); },
                  "第1行商品数量不能为0!"},
        CheckCase{"UnknownPartnerNotAdded", [](Form& f) { f.EdtWangLaiDanWei->setText(QStringLiteral("无名氏")); },
                  "当前往来单位在资料中并不存在，需要加入吗？"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// ---- the grid's rows and view mode ----

TEST_F(GouXiaoFormTest, RowButtonsKeepTwoDataRowsAndTheMenuRemovesAnyRowButTheLast)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    TMyStringGrid2* grid = form->StrGrd1;
    // The header line plus seven lines for data.
    EXPECT_EQ(grid->RowCount(), 8);
    // More clicks than there are rows to give. The button stops at three, the header and two data
    // rows, and shows no message.
    for (int i = 0; i < 10; ++i)
        form->btn8Click();
    EXPECT_EQ(grid->RowCount(), 3);
    form->btn9Click();
    EXPECT_EQ(grid->RowCount(), 4);
    // Each row is named after its number, so the test can tell which one was removed.
    for (int row : {1, 2, 3})
        grid->SetCellValue(QStringLiteral("商品名称"), row, QString::number(row));
    grid->setCurrentCell(1, 2);
    form->N1Click();
    EXPECT_EQ(grid->RowCount(), 3);
    // Row 2 was removed and row 3 has moved up into its place.
    EXPECT_EQ(cell(*form, "商品名称", 2), QStringLiteral("3"));
    grid->setCurrentCell(1, 2);
    form->N1Click();
    // The menu goes below the button's limit, down to the header and a single data row.
    EXPECT_EQ(grid->RowCount(), 2);
    // The only line left is emptied, not removed: the grid keeps a line to type in, and the
    // total follows.
    grid->SetCellValue(QStringLiteral("单价"), 1, QStringLiteral("2"));
    grid->SetCellValue(QStringLiteral("数量"), 1, QStringLiteral("3"));
    form->JiSuanJinE(1);
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("6.00"));
    form->N1Click();
    EXPECT_EQ(grid->RowCount(), 2);
    for (const char* caption : {"商品名称", "单价", "数量", "金额"})
        EXPECT_EQ(cell(*form, caption, 1), QString()) << caption;
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("0.00"));
    // The menu's other entry adds a row, even right after the last one was emptied.
    form->N2Click();
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(GouXiaoFormTest, ViewModeShowsTheDocumentLockedAndRefusesRowChanges)
{
    // The header amount of 24.5 matches the ten lines of 2.45 inserted below. The contact flag is
    // 1, so the stored contact has to appear in the form.
    run({QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, wldwxx, dflxr) "
                        "values ('S1', 'XSD-7', 4, 'W1', 'E1', 24.5, '2024-3-1', 1, '老王')")});
    QStringList values;
    // Ten lines do not fit into the seven data rows of a new form, so loading has to enlarge the
    // grid.
    for (int xh = 1; xh <= 10; ++xh)
        values << QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S1', %1, 'G1', 2.45, 1, 2.45)").arg(xh);
    run(values);
    // The serial is left empty and the document is found by its number.
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::View, QString(), QStringLiteral("XSD-7"));
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->fLSH, QStringLiteral("S1"));  // opened by number, printed by serial
    EXPECT_EQ(form->btn4->text(), QStringLiteral("打印"));
    EXPECT_TRUE(form->btn1->isHidden());
    EXPECT_TRUE(form->CbbZiDonDanJia->isHidden());
    EXPECT_FALSE(form->ChkWangLaiDanWei->isEnabled());
    // The edit is read-only, not disabled as the check box is.
    EXPECT_TRUE(form->EdtWangLaiDanWei->isReadOnly());
    EXPECT_EQ(form->EdtDuiFangLianXiRen->text(), QStringLiteral("老王"));
    EXPECT_EQ(form->DtpYeWuRiQi->date(), QDate(2024, 3, 1));
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("24.50"));
    EXPECT_EQ(form->StrGrd1->RowCount(), 11);  // grown to the ten lines
    EXPECT_EQ(cell(*form, "单价", 10), QStringLiteral("2.45"));
    EXPECT_EQ(form->StrGrd1->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Adding a row, removing one and setting up the columns are each refused with the same
    // message, which makes three equal boxes.
    form->btn9Click();
    form->btn8Click();
    form->btn10Click();
    EXPECT_EQ(boxes(), QStringList(3, QStringLiteral("友情提示：|在查看单据时，不支持该操作！")));
    form->close();
    // Closing writes the row count to the ini file under the section of this kind, in view mode
    // too. It includes the header line: ten lines plus one.
    EXPECT_EQ(IniReadInteger(QStringLiteral("StrGrd1RowCount"), QStringLiteral("XsdXxSname"), ProgramSession.ZtInfo.IniFile, 0),
              11);
}

TEST_F(GouXiaoFormTest, AMissingDocumentClosesTheForm)
{
    // The form opens before it finds that the serial does not exist, so the test waits for it to
    // close again.
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Modify, QStringLiteral("nope"));
    EXPECT_TRUE(stocktest::waitUntil([&] { return !form->isVisible(); }));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|此记录在数据库中不存在！")});
}

// After the save the same form has to serve for a second document: lines and partner are emptied,
// while the handler with its id and a document number are filled in again.
TEST_F(GouXiaoFormTest, KeepAddingEmptiesTheGridAndRestoresTheHandler)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    form->chkAfterSaveAdd->setChecked(true);
    form->EdtWangLaiDanWei->setText(QStringLiteral("东方商行"));
    fillRow(*form, 1, "G1", "1");
    form->btn1Click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cell(*form, "商品名称", 1), QString());
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QString());
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    EXPECT_EQ(form->EdtJinSouRenID->text(), QStringLiteral("E1"));
    EXPECT_FALSE(form->EdtDjbh->text().isEmpty());
    // One stored line shows that the document was saved before the grid was emptied.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from xsdcb")), (std::vector<Row>{{Int(1)}}));
}

// ---- hints and keys ----

TEST_F(GouXiaoFormTest, EnterTakesThePartnerFromTheHint)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    form->ChkWangLaiDanWei->setChecked(true);
    form->ChkWangLaiDanWeiClick();
    // Typed key by key, because the hint answers to a person's typing. The text is only the
    // beginning of the partner's name.
    person::typeInto(form->EdtWangLaiDanWei, QStringLiteral("东方"));
    // Waiting for visibility is not enough; Enter needs a loaded row to take over.
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->WldwSsTs->isVisible() && !form->WldwSsTs->Cds1.isEmpty(); }));
    EXPECT_EQ(form->WldwSsTs->ownered(), form->EdtWangLaiDanWei);
    EXPECT_EQ(form->WldwSsTs->width(), 2 * form->EdtWangLaiDanWei->width());
    QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);
    EXPECT_FALSE(form->WldwSsTs->isVisible());
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));
    // The contact fields are filled from the same record because the contact group was switched on
    // above.
    EXPECT_EQ(form->EdtDuiFangLianXiRen->text(), QStringLiteral("老王"));
    EXPECT_EQ(form->EdtDuiFangDiZhi->text(), QStringLiteral("东路1号"));
    // Taking a partner finishes this box, and the focus moves on.
    EXPECT_FALSE(form->EdtWangLaiDanWei->hasFocus());
}

TEST_F(GouXiaoFormTest, TypedGoodsShowTheHintUnderTheRow)
{
    auto form = open(make<TFrmCaiGouRuKuDanXinXi>, DanJuXianShi::Add);
    form->StrGrd1->setFocus();
    // Column first, then row: this is the goods name in the second data row, so the hint can be
    // told apart from one placed at the top.
    form->StrGrd1->setCurrentCell(1, 2);
    QTest::keyClick(form->StrGrd1, Qt::Key_L);  // opens the cell's editor with the key
    // The first key opened an editor that now has the focus, so the second one must go there.
    // Together they give ls, the beginning of the code lsd stored with G1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->SpSsTs->isVisible() && !form->SpSsTs->Cds1.isEmpty(); }));
    // Both positions are in the form's coordinates; mapTo converts the grid's origin before the
    // comparison.
    EXPECT_GT(form->SpSsTs->y(), form->StrGrd1->mapTo(form.get(), QPoint(0, 0)).y());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form->SpSsTs->isVisible());
    EXPECT_EQ(cell(*form, "商品名称", 2), QStringLiteral("螺丝钉"));
    // A purchase document takes the purchase price of 1.50, not the sales price of 2.25.
    EXPECT_EQ(cell(*form, "单价", 2), QStringLiteral("1.50"));
    EXPECT_EQ(form->StrGrd1->Cells(form->StrGrd1->Col(), 0), QStringLiteral("数量"));
}

// The record lists as pickers: the first chosen row fills the partner, the handler and a line.
TEST_F(GouXiaoFormTest, EnterInAnEmptyBoxOpensItsPicker)
{
    // Builds a handler for any of the record lists: wait until it has loaded, go to the record
    // with the given value, make the grid show it as current, then choose it.
    const auto pick = [](const char* field, const char* id) {
        return [field, id](TFrmJiBenZiLiaoGuanLiBase& list) {
            ASSERT_TRUE(stocktest::waitUntil([&] { return list.ClientDataSetZb.recordCount() > 0; }));
            ASSERT_TRUE(list.ClientDataSetZb.locate(QString::fromLatin1(field), FieldValue(QString::fromLatin1(id))));
            list.DbGrdEh1->showCurrentRecord();
            list.btn10->click();
        };
    };
    // The handlers are used up in the order in which the test opens the lists. The partner list
    // comes twice, first for the partner and at the end for the carrier.
    DialogScript script;
    script.then<TFrmWangLaiDanWeiGuanLi>(pick("ID", "W1"));
    script.then<TFrmYuanGonZiLiaoGuanLi>(pick("ID", "E3"));
    script.then<TFrmSangPinZiLiaoGuanLi>(pick("ID", "G1"));
    script.then<TFrmWangLaiDanWeiGuanLi>(pick("ID", "W2"));
    script.failAfter();

    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    form->EdtWangLaiDanWei->setFocus();
    QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));
    EXPECT_EQ(form->EdtWangLaiDanWeiID->text(), QStringLiteral("W1"));
    EXPECT_EQ(form->EdtDuiFangDianHua->text(), QStringLiteral("555-1"));
    EXPECT_EQ(form->focusWidget(), form->EdtDinDanHao);  // the form takes the focus back after the picker

    // A new form already has a handler in this box, and Enter opens the list only from an empty
    // one.
    form->EdtJinSouRen->clear();
    form->EdtJinSouRen->setFocus();
    QTest::keyClick(form->EdtJinSouRen, Qt::Key_Return);
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("王五"));
    EXPECT_EQ(form->EdtJinSouRenID->text(), QStringLiteral("E3"));

    form->StrGrd1->setFocus();
    form->StrGrd1->setCurrentCell(1, 1);
    // The goods name in row 1 is empty, so Enter in the grid opens the goods list.
    QTest::keyClick(form->StrGrd1, Qt::Key_Return);
    EXPECT_EQ(cell(*form, "商品名称", 1), QStringLiteral("螺丝钉"));
    EXPECT_EQ(cell(*form, "单价", 1), QStringLiteral("2.25"));
    EXPECT_EQ(form->StrGrd1->Cells(form->StrGrd1->Col(), 0), QStringLiteral("数量"));
    // Enter outside an empty goods name moves to the next cell.
    QTest::keyClick(form->StrGrd1, Qt::Key_Return);
    EXPECT_EQ(form->StrGrd1->Cells(form->StrGrd1->Col(), 0), QStringLiteral("金额"));

    form->ChkWuLiuXinXi->setChecked(true);
    form->ChkWuLiuXinXiClick();
    // The carrier is chosen by its button, and the contact stored with that partner becomes the
    // name of the carrying person.
    form->btn7Click();
    EXPECT_EQ(form->EdtCenYunDanWei->text(), QStringLiteral("顺风物流"));
    EXPECT_EQ(form->EdtCenYunRen->text(), QStringLiteral("小李"));
    // All four lists must have been opened, and no other dialog beside them.
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.unexpected(), QStringList());
}

TEST_F(GouXiaoFormTest, ThePriceCellTakesAReferencePrice)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    const int price = form->StrGrd1->ColOfCaption(QStringLiteral("单价"));
    // The script does not exist yet, so a dialog opened here would have no handler.
    form->StrGrd1EditButtonClick(price, 1);  // no goods in the row: no dialog

    DialogScript script;
    script.then<TFrmCanKaoDanJia>([](TFrmCanKaoDanJia& dlg) {
        // The prices arrive after the dialog is shown; choosing before that would take over an
        // empty value.
        ASSERT_TRUE(stocktest::waitUntil([&] { return dlg.isEnabled() && !dlg.EdtYuSeJinJia->text().isEmpty(); }));
        dlg.RBtnYuSeJinJia->setChecked(true);
        dlg.btn1Click();
    });
    script.failAfter();
    fillRow(*form, 1, "G1", "2");
    form->StrGrd1EditButtonClick(price, 1);
    EXPECT_TRUE(script.finished());
    // The row had the suggested sales price of 2.25, so 1.50 can only come from the dialog.
    EXPECT_EQ(cell(*form, "单价", 1), QStringLiteral("1.50"));
    EXPECT_EQ(script.unexpected(), QStringList());
}

// Goes through three outcomes: the question declined, the setup left without saving, and the setup
// saved. Only the last may empty the grid.
TEST_F(GouXiaoFormTest, TheColumnSetupEmptiesTheGridOnlyWhenSaved)
{
    auto form = open(make<TFrmXiaoSouDanXinXi>, DanJuXianShi::Add);
    fillRow(*form, 1, "G1", "2");
    form->btn10Click();  // the question answered No
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|注意，执行此操作，将会清空表格内的数据！！！"));
    EXPECT_EQ(cell(*form, "商品名称", 1), QStringLiteral("螺丝钉"));

    DialogScript script;
    // Two handlers for the two openings below: btn6 leaves the setup without saving, btn2 saves
    // it.
    script.then<TFrmColInfoSet>([](TFrmColInfoSet& dlg) { dlg.btn6Click(); });
    script.then<TFrmColInfoSet>([](TFrmColInfoSet& dlg) { dlg.btn2Click(); });
    script.failAfter();
    // One answer serves one question, so another Yes is queued before the second click.
    presenter.queueAnswer(MessageResult::Yes);
    form->btn10Click();
    EXPECT_EQ(cell(*form, "商品名称", 1), QStringLiteral("螺丝钉"));
    presenter.queueAnswer(MessageResult::Yes);
    form->btn10Click();
    EXPECT_EQ(cell(*form, "商品名称", 1), QString());
    // The total has to follow the emptied grid.
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->StrGrd1->Cells(1, 0), QStringLiteral("商品名称"));
    EXPECT_TRUE(script.finished());

    // Changes the width of the second data column, so closing the form has something new to store.
    form->StrGrd1->setColWidths(2, 133);
    form->close();
    // The settings are read from the file into a fresh column list, independent of the form, to
    // show that the width was really written.
    TCols_qv saved;
    DefColsXsdCb(saved);
    saved.SetFromFile(ProgramSession.ZtInfo.Path + QStringLiteral("XsdXxSnamedb2.db"));
    EXPECT_EQ(saved.ColInfos[size_t(saved.IndexOfCxXsm(QStringLiteral("型号规格")))].Lk, 133);
}

// ---- settings and registration ----

TEST_F(GouXiaoFormTest, SettingsAreKeptPerKind)
{
    const QString ini = ProgramSession.ZtInfo.IniFile;
    // Both values are out of range: the list has no entry 9, and one row would leave the header
    // alone. The form must fall back to entry 1 and eight rows.
    IniWriteInteger(QStringLiteral("CbbZiDonDanJia"), QStringLiteral("CgdXxSname"), 9, ini);
    IniWriteInteger(QStringLiteral("StrGrd1RowCount"), QStringLiteral("CgdXxSname"), 1, ini);
    auto form = open(make<TFrmCaiGouRuKuDanXinXi>, DanJuXianShi::Add);
    EXPECT_EQ(form->CbbZiDonDanJia->currentIndex(), 1);
    // The captions of the price modes depend on the kind; a purchase form speaks of purchase
    // prices.
    EXPECT_EQ(form->CbbZiDonDanJia->itemText(3), QStringLiteral("当前单位末次进价"));
    EXPECT_EQ(form->StrGrd1->RowCount(), 8);
    EXPECT_EQ(form->lbl5->text(), QStringLiteral("本单审核后，库存增加，应付增加。"));
    form->CbbZiDonDanJia->setCurrentIndex(3);
    form->ChkWangLaiDanWei->setChecked(true);
    // The settings are written when the form closes, so it has to be closed before the second one
    // is opened.
    form->close();

    auto again = open(make<TFrmCaiGouRuKuDanXinXi>, DanJuXianShi::Add);
    EXPECT_EQ(again->CbbZiDonDanJia->currentIndex(), 3);
    EXPECT_TRUE(again->ChkWangLaiDanWei->isChecked());
    // The restored check mark must also enable the contact edits, without a click.
    EXPECT_TRUE(again->EdtDuiFangDiZhi->isEnabled());
    // The purchase return has a section of its own and still starts with the defaults.
    auto other = open(make<TFrmCaiGouTuiHuoDanXinXi>, DanJuXianShi::Add);
    EXPECT_EQ(other->CbbZiDonDanJia->currentIndex(), 1);
    EXPECT_FALSE(other->ChkWangLaiDanWei->isChecked());

    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    again->ChkWuLiuXinXi->setChecked(true);
    again->ChkWuLiuXinXiClick();
    EXPECT_TRUE(again->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/CaiGouRuKuDanXinXi.png")));
}

// Every kind's new entry form shows its document amounts as the computed ones are shown: with
// the amount decimals of the settings from the start, not a bare "0".
TEST_F(GouXiaoFormTest, EveryNewEntryFormShowsItsAmountsWithTheAmountDecimals)
{
    // XtszInfo is shared by the whole program. The destructor puts it back even when an assertion
    // leaves the test early, so later tests keep their decimals.
    struct RestoreSettings {
        TXtszInfo saved = XtszInfo;
        ~RestoreSettings() { XtszInfo = saved; }
    } restore;
    // Three decimals differ from the two seen in the other tests, so 0.000 cannot come from a
    // fixed format.
    XtszInfo.JinEXiaoSu = 3;
    TFormRegistry forms;
    RegisterDocumentForms(forms);
    QStringList kindsWithAmounts;
    for (const TDanJuKindInfo& kind : DanJuKinds()) {
        TFormArgs args;
        args.DanJuXianShiFangShi = DanJuXianShi::Add;
        // The form is created without a parent, so the unique_ptr is its sole owner.
        std::unique_ptr<QDialog> created(forms.Create(QString::fromUtf8(kind.EntryClass), nullptr, args));
        auto* form = qobject_cast<TFrmDanJuXinXiBase*>(created.get());
        ASSERT_NE(form, nullptr) << kind.EntryClass;
        ShowAsCreatorDoes(form, DanJuXianShi::Add);
        // No kind is expected to have all four edits; a missing one is passed over.
        for (const char* name : {"EdtDanJuJinE", "EdtShiSouJinE", "EdtYouHuiJinE", "EdtDiZangJinE"}) {
            if (auto* amount = form->findChild<QLineEdit*>(QLatin1String(name))) {
                EXPECT_EQ(amount->text(), QStringLiteral("0.000")) << kind.EntryClass << " " << name;
                // A kind with several amount edits is counted once.
                if (!kindsWithAmounts.contains(kind.KindName()))
                    kindsWithAmounts << kind.KindName();
            }
        }
        form->close();
    }
    // Purchase and sales, other income and expense, receipts and payments.
    EXPECT_EQ(kindsWithAmounts.size(), 8) << kindsWithAmounts.join(u',').toStdString();
}

// Works without the session fixture: creating the forms and setting their start values is enough,
// and they are never shown.
TEST(GouXiaoRegistration, TheLauncherFindsTheFourFormsByClassName)
{
    TFormRegistry forms;
    RegisterDocumentForms(forms);
    for (TDanJuKind kind : {TDanJuKind::XiaoSouDan, TDanJuKind::XiaoSouTuiHuoDan, TDanJuKind::CaiGouRuKuDan,
                            TDanJuKind::CaiGouTuiHuoDan}) {
        const QString name = QString::fromUtf8(DanJuKindInfo(kind).EntryClass);
        TFormArgs args;
        args.DanJuXianShiFangShi = DanJuXianShi::Add;
        std::unique_ptr<QDialog> created(forms.Create(name, nullptr, args));
        // The cast gives null for a form of another family, so it checks the registered class and
        // not just that something was created.
        auto* form = qobject_cast<TFrmGouXiaoDanJuXinXiBase*>(created.get());
        ASSERT_NE(form, nullptr) << name.toStdString();
        // Must run before the checks below, which read the start values of the form.
        form->ChuShiZhi();
        // The settings name comes from the kind's entry, which keeps the sections of the four
        // forms apart.
        EXPECT_EQ(form->sName, QString::fromUtf8(DanJuKindInfo(kind).EntrySName));
        EXPECT_EQ(form->DanJuXianShiFangShi, DanJuXianShi::Add);
        EXPECT_EQ(form->fDjBhEdt, form->EdtDjbh);
    }
}

}  // namespace
