// The other income and other expense entry forms against the real server core: a document
// saved, approved with its effect on the partner's balance, un-approved, modified and deleted;
// the amount rules and the other save checks; partners found or added by name; loading by
// number in view mode; keep adding; the partner hint.

#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/FormOpener.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/DocumentForms.h"
#include "client/documents/tests/DanJuXinXiFixture.h"
#include "client/documents/SouRuDanXinXi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "client/documents/ZhiChuDanXinXi.h"
#include "common/CmdIds.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Null;
using coretest::Row;
using coretest::Text;

using Form = TFrmSouZhiDanXinXiBase;
using FormFactory = std::function<std::unique_ptr<Form>()>;

// Gives both form classes a factory of the same type, so that a test table can hold either one as
// a FormFactory.
template <class T>
std::unique_ptr<Form> make()
{
    return makeForm<Form, T>();
}

// Adds the partner W1 to the shared data and opens either form through its common base class.
class SouZhiFormTest : public DanJuXinXiFixture {
protected:
    void SetUp() override
    {
        DanJuXinXiFixture::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so this one has to stop
        // by itself before it uses a database that may not be there.
        if (HasFatalFailure())
            return;
        run({QStringLiteral("insert into wldwzl (id, dwmc, lxr, iskh) values ('W1', '东方商行', '老王', 1)")});
    }

    // This overload hides the template of the same name in the base class, hence the qualified
    // call inside. A document is named by its lsh or by its djbh; an add gives neither.
    std::unique_ptr<Form> open(const FormFactory& factory, uint8_t mode, const QString& lsh = {},
                               const QString& djbh = {})
    {
        return DanJuXinXiFixture::open<Form>(factory, mode, lsh, djbh);
    }
};

// What differs between the two kinds: balance is the column of wldwzl that an approval changes,
// caption and effect are texts the form shows. Everything else comes from the kind's own table
// entry.
struct MoneyCase {
    const char* name;
    FormFactory factory;
    TDanJuKind kind;
    const char* balance;
    const char* caption;
    const char* effect;
};

// Lets a failed test print the case's name instead of the raw bytes of the struct.
void PrintTo(const MoneyCase& c, std::ostream* os)
{
    *os << c.name;
}

class SouZhiLifeTest : public SouZhiFormTest, public ::testing::WithParamInterface<MoneyCase> {};

// Runs once for each kind. The document is saved with its approval, un-approved, modified without
// approval and deleted, and every step works on the lsh of the first save.
TEST_P(SouZhiLifeTest, SavedApprovedUnapprovedModifiedAndDeleted)
{
    const MoneyCase& c = GetParam();
    const TDanJuKindInfo& kind = DanJuKindInfo(c.kind);
    const QString table = QString::fromLatin1(kind.ZTb);
    const QString balance = QString::fromLatin1(c.balance);

    auto form = open(c.factory, DanJuXianShi::Add);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->lbl1->text(), QString::fromUtf8(c.caption) + QStringLiteral(" @ 添加"));
    EXPECT_EQ(form->lbl5->text(), QString::fromUtf8(c.effect));
    EXPECT_TRUE(form->grp1->isHidden());
    EXPECT_TRUE(form->EdtDjbh->text().startsWith(QString::fromLatin1(kind.BianHaoQianZhui)));
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    form->chkAfterSaveAdd->setChecked(false);
    // The blanks around the name must not matter: the row below is stored with W1.
    form->EdtWangLaiDanWei->setText(QStringLiteral(" 东方商行 "));
    form->EdtWangLaiDanWeiID->setText(QStringLiteral("stale"));  // the name decides
    // A negative amount is allowed; only zero is refused. It also shows that the balance takes the
    // sign over unchanged.
    form->EdtDanJuJinE->setText(QStringLiteral("-50"));
    form->EdtBeiZu->setText(QStringLiteral("O'Brien"));
    form->DtpYeWuRiQi->setDate(QDate(2024, 3, 5));
    // Saves and approves at once, so ysh is 1 in the row below and the balance has already moved.
    form->btn3Click();
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|保存成功！")});
    // The closing is waited for, since the form need not be gone yet when the click handler
    // returns.
    ASSERT_TRUE(stocktest::waitUntil([&] { return !form->isVisible(); }));
    const QString lsh = form->fLSH;
    EXPECT_EQ(rows(QStringLiteral("select djlx, wldwid, jsrid, lryid, djje, ywrq, bz, yx, ysh from ") + table
                   + QStringLiteral(" where lsh = ") + QuotedStr(lsh)),
              (std::vector<Row>{{Int(kind.Djlx), Text("W1"), Text("E1"), Text("E1"), Money("-50"),
                                 FieldValue(QDate(2024, 3, 5)), Text("O'Brien"), Int(1), Int(1)}}));
    // The balance started at zero, so after the approval it equals the amount, -50. The
    // un-approval below has to bring it back to zero.
    EXPECT_EQ(value(QStringLiteral("select ") + balance + QStringLiteral(" from wldwzl where id = 'W1'")),
              FieldValue(*Currency::parse(QStringLiteral("-50"))));
    // Saving with approval announces two things in this order: the new record, then its change.
    EXPECT_EQ(queuedIds(), (QList<int>{CmdId::RecordAdded, CmdId::RecordChanged}));

    QString reStr;
    // The false asks for the approval to be taken back; the same helper serves both directions.
    ASSERT_TRUE(approve(kind, lsh, false, reStr)) << reStr.toStdString();
    EXPECT_EQ(value(QStringLiteral("select ") + balance + QStringLiteral(" from wldwzl where id = 'W1'")),
              FieldValue(Currency()));

    // The boxes pile up over the whole test, so the count so far marks where those of the
    // modification begin.
    const qsizetype seen = boxes().size();
    auto modify = open(c.factory, DanJuXianShi::Modify, lsh);
    ASSERT_TRUE(modify->isVisible());
    EXPECT_EQ(modify->EdtDanJuJinE->text(), QStringLiteral("-50.00"));
    EXPECT_EQ(modify->EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));
    EXPECT_EQ(modify->EdtWangLaiDanWeiID->text(), QStringLiteral("W1"));
    EXPECT_EQ(modify->DtpYeWuRiQi->date(), QDate(2024, 3, 5));
    // The modification is saved with btn1, which does not approve: ysh stays 0 and only the amount
    // changes.
    modify->EdtDanJuJinE->setText(QStringLiteral("120.5"));
    modify->btn1Click();
    EXPECT_EQ(boxes().mid(seen), QStringList{QStringLiteral("友情提示：|保存成功！")});
    ASSERT_TRUE(stocktest::waitUntil([&] { return !modify->isVisible(); }));
    EXPECT_EQ(rows(QStringLiteral("select djje, djlx, ysh from ") + table + QStringLiteral(" where lsh = ") + QuotedStr(lsh)),
              (std::vector<Row>{{Money("120.5"), Int(kind.Djlx), Int(0)}}));

    ASSERT_TRUE(remove(kind, lsh, reStr)) << reStr.toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from ") + table), (std::vector<Row>{{Int(0)}}));
}

// An income changes ysye and an expense yfye. The last argument names the two runs after their
// kinds instead of numbering them.
INSTANTIATE_TEST_SUITE_P(
    TwoKinds, SouZhiLifeTest,
    ::testing::Values(MoneyCase{"SouRuDan", make<TFrmSouRuDanXinXi>, TDanJuKind::SouRuDan, "ysye", "其他收入单信息",
                                "本单审核后，应收增加。"},
                      MoneyCase{"ZhiChuDan", make<TFrmZhiChuDanXinXi>, TDanJuKind::ZhiChuDan, "yfye", "其他支出单信息",
                                "本单审核后，应付增加。"}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

// change spoils one thing in a form that is otherwise ready to be saved, and message is the text
// of the box that must then appear.
struct CheckCase {
    const char* name;
    std::function<void(Form&)> change;
    const char* message;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class SouZhiCheckTest : public SouZhiFormTest, public ::testing::WithParamInterface<CheckCase> {};

// The form first gets a known partner and an amount of 10, so the single change made by the case
// is the only reason for the refusal.
TEST_P(SouZhiCheckTest, ASaveIsRefusedWithItsMessage)
{
    const CheckCase& c = GetParam();
    auto form = open(make<TFrmSouRuDanXinXi>, DanJuXianShi::Add);
    form->EdtWangLaiDanWei->setText(QStringLiteral("东方商行"));
    form->EdtDanJuJinE->setText(QStringLiteral("10"));
    c.change(*form);
    form->btn1Click();
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|") + QString::fromUtf8(c.message));
    EXPECT_TRUE(form->isVisible());
    // The header table must be empty, so a refusal comes before anything is written.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from xsdzb")), (std::vector<Row>{{Int(0)}}));
}

// An amount of zero, an empty one and one that is no number share a message, since all three count
// as zero. In the last case no answer is queued for the question, so the partner is not added and
// the save ends there.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SouZhiCheckTest,
    ::testing::Values(
        CheckCase{"ZeroAmount", [](Form& f) { f.EdtDanJuJinE->setText(QStringLiteral("0.00")); }, "单据金额应该为非0的数字！"},
        CheckCase{"EmptyAmount", [](Form& f) { f.EdtDanJuJinE->clear(); }, "单据金额应该为非0的数字！"},
        CheckCase{"NoNumberAmount", [](Form& f) { f.EdtDanJuJinE->setText(QStringLiteral("abc")); },
                  "单据金额应该为非0的数字！"},
        CheckCase{"NoHandler", [](Form& f) { f.EdtJinSouRen->clear(); }, "经手人不能为空！"},
        CheckCase{"NoPartner", [](Form& f) { f.EdtWangLaiDanWei->setText(QStringLiteral("   ")); }, "往来单位不能为空！"},
        CheckCase{"UnknownPartnerNotAdded", [](Form& f) { f.EdtWangLaiDanWei->setText(QStringLiteral("无名氏")); },
                  "当前往来单位在资料中并不存在，需要加入吗？"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The amount is put in order when the focus leaves its box, not while the text is set. abc becomes
// 0.00, and 1,234.5 loses its separator and gains a digit: 1234.50.
TEST_F(SouZhiFormTest, AnAmountThatIsNoNumberReadsZeroWhenLeft)
{
    auto form = open(make<TFrmSouRuDanXinXi>, DanJuXianShi::Add);
    form->EdtDanJuJinE->setFocus();
    form->EdtDanJuJinE->setText(QStringLiteral("abc"));
    form->EdtBeiZu->setFocus();
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("0.00"));
    form->EdtDanJuJinE->setFocus();
    form->EdtDanJuJinE->setText(QStringLiteral("1,234.5"));
    form->EdtBeiZu->setFocus();
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("1234.50"));
}

TEST_F(SouZhiFormTest, AnExpenseForANewPartnerAddsItAsCustomer)
{
    auto form = open(make<TFrmZhiChuDanXinXi>, DanJuXianShi::Add);
    form->chkAfterSaveAdd->setChecked(true);
    form->EdtWangLaiDanWei->setText(QStringLiteral("新供应商"));
    form->EdtDanJuJinE->setText(QStringLiteral("8"));
    // Queued before the click, because the question whether to add the partner is asked and
    // answered while btn1Click runs.
    presenter.queueAnswer(MessageResult::Yes);
    form->btn1Click();
    // The new partner is marked as a customer only, even though it was entered on an expense.
    EXPECT_EQ(rows(QStringLiteral("select iskh, isgys, iswlgs from wldwzl where dwmc = '新供应商'")),
              (std::vector<Row>{{Int(1), Int(0), Int(0)}}));
    // The join succeeds only if the document holds the id of the partner that was just added.
    EXPECT_EQ(rows(QStringLiteral("select w.dwmc, d.djlx from cgdzb d join wldwzl w on w.id = d.wldwid")),
              (std::vector<Row>{{Text("新供应商"), Int(3)}}));

    // Kept open for the next one: everything empty but the handler and the date; the empty
    // amount stops the next save at once.
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->EdtDanJuJinE->text(), QString());
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QString());
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    EXPECT_FALSE(form->EdtDjbh->text().isEmpty());
    form->btn1Click();
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|单据金额应该为非0的数字！"));
}

TEST_F(SouZhiFormTest, OpenedByNumberInViewModeEverythingIsFilledAndReadOnly)
{
    run({QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, bz) "
                        "values ('S1', 'SRD-9', 6, 'W1', 'E3', 75.5, '2024-2-29', '租金')")});
    // Only the number is given; the form has to find the key S1 by itself.
    auto form = open(make<TFrmSouRuDanXinXi>, DanJuXianShi::View, QString(), QStringLiteral("SRD-9"));
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->fLSH, QStringLiteral("S1"));
    EXPECT_EQ(form->EdtDjbh->text(), QStringLiteral("SRD-9"));
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("王五"));
    EXPECT_EQ(form->EdtJinSouRenID->text(), QStringLiteral("E3"));
    EXPECT_EQ(form->EdtDanJuJinE->text(), QStringLiteral("75.50"));
    EXPECT_EQ(form->EdtBeiZu->text(), QStringLiteral("租金"));
    EXPECT_EQ(form->DtpYeWuRiQi->date(), QDate(2024, 2, 29));
    EXPECT_TRUE(form->EdtDanJuJinE->isReadOnly());
    // View mode leaves nothing to save, so the save button is hidden and btn4 offers printing.
    EXPECT_TRUE(form->btn1->isHidden());
    EXPECT_EQ(form->btn4->text(), QStringLiteral("打印"));

    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/SouRuDanXinXi.png")));

    // An expense of that number does not exist: the views keep the kinds apart.
    auto expense = open(make<TFrmZhiChuDanXinXi>, DanJuXianShi::View, QString(), QStringLiteral("SRD-9"));
    // The form finds no record and closes by itself, which can take a few turns of the event loop.
    EXPECT_TRUE(stocktest::waitUntil([&] { return !expense->isVisible(); }));
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|此记录在数据库中不存在！"));
}

TEST_F(SouZhiFormTest, EnterTakesThePartnerNameFromTheHint)
{
    auto form = open(make<TFrmZhiChuDanXinXi>, DanJuXianShi::Add);
    // Each kind keeps the layout of its partner hint under its own name.
    EXPECT_EQ(form->WldwSsTs->sName, QStringLiteral("ZcdWldwSsts"));
    person::typeInto(form->EdtWangLaiDanWei, QStringLiteral("东方"));
    // Waits for rows as well as for the frame, since Enter needs a highlighted row to take.
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->WldwSsTs->isVisible() && !form->WldwSsTs->Cds1.isEmpty(); }));
    EXPECT_EQ(form->WldwSsTs->width(), form->EdtWangLaiDanWei->width());
    QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);
    EXPECT_FALSE(form->WldwSsTs->isVisible());
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));
    // Besides taking the name, Enter moves on to the amount, so the user can go on typing.
    EXPECT_TRUE(form->EdtDanJuJinE->hasFocus());
}

// Enter comes before the hint that the typed key asked for: when that hint is worked out the
// focus has left the partner edit, and it stays closed.
TEST_F(SouZhiFormTest, ThePartnerHintStaysClosedAfterAFastEnter)
{
    // Both functions return the base class pointer and so have the same type, which is what lets
    // them stand in one list.
    for (const auto maker : {make<TFrmSouRuDanXinXi>, make<TFrmZhiChuDanXinXi>}) {
        auto form = open(maker, DanJuXianShi::Add);
        SCOPED_TRACE(form->sName.toStdString());
        person::typeInto(form->EdtWangLaiDanWei, QStringLiteral("东"));
        QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);
        // Delivers the hint message that is still waiting from the typed character. Without it the
        // hint would be closed only because nobody had asked for it yet.
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(form->WldwSsTs->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form->EdtDanJuJinE);
        // The typed character stays as it is: no hint was open, so there was no row to complete it
        // from.
        EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("东"));
    }
}

TEST_F(SouZhiFormTest, ThePickersFillPartnerAndHandler)
{
    // Builds the step that plays the user in a picker: wait until the list is loaded, find the
    // record by its id, bring the grid to it and press the button that hands it back. Without the
    // wait, locate could search an empty list.
    const auto pick = [](const char* id) {
        return [id](TFrmJiBenZiLiaoGuanLiBase& list) {
            ASSERT_TRUE(stocktest::waitUntil([&] { return list.ClientDataSetZb.recordCount() > 0; }));
            ASSERT_TRUE(list.ClientDataSetZb.locate(QStringLiteral("ID"), FieldValue(QString::fromLatin1(id))));
            list.DbGrdEh1->showCurrentRecord();
            list.btn10->click();
        };
    };
    // The steps are laid down before the form opens, since each picker runs and closes inside the
    // key press or click that opens it. They stand in the order in which the pickers appear,
    // partner first.
    DialogScript script;
    script.then<TFrmWangLaiDanWeiGuanLi>(pick("W1"));
    script.then<TFrmYuanGonZiLiaoGuanLi>(pick("E3"));
    script.failAfter();
    auto form = open(make<TFrmSouRuDanXinXi>, DanJuXianShi::Add);
    form->EdtWangLaiDanWei->setFocus();
    QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);  // empty: the picker
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("东方商行"));
    EXPECT_EQ(form->EdtWangLaiDanWeiID->text(), QStringLiteral("W1"));
    EXPECT_EQ(form->focusWidget(), form->EdtDanJuJinE);  // the form takes the focus back after the picker
    // Opens the employee list, whose choice replaces the default handler E1 by E3.
    form->btn5Click();
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("王五"));
    EXPECT_EQ(form->EdtJinSouRenID->text(), QStringLiteral("E3"));
    EXPECT_TRUE(script.finished());
}

// Compares the text of the statements without running them, so the ids can be set by hand and need
// not exist. The quote in W'1 and in the remark has to come out doubled.
TEST_F(SouZhiFormTest, StatementsOfAnAddAndAModify)
{
    auto form = open(make<TFrmSouRuDanXinXi>, DanJuXianShi::Add);
    form->EdtWangLaiDanWeiID->setText(QStringLiteral("W'1"));
    form->EdtJinSouRenID->setText(QStringLiteral("E1"));
    // Comes out as 12.35: the amount is rounded to two decimals before it goes into the statement.
    form->EdtDanJuJinE->setText(QStringLiteral("12.345"));
    form->EdtBeiZu->setText(QStringLiteral("a'b"));
    form->DtpYeWuRiQi->setDate(QDate(2024, 12, 1));
    // The key and the number are not written as values in an add; the statement carries markers in
    // their places.
    EXPECT_EQ(form->SetSaveSql().at(0).toString(),
              QStringLiteral("insert into xsdzb(LSH,DJBH,WLDWID,JSRID,DJJE,YWRQ,LRSJ,LRYID,BZ,djlx,YX) values "
                             "('||L|S|H||','||D|J|B|H||','W''1','E1',12.35,'2024-12-1',current_timestamp,'E1','a''b',6,1)"));
    // SetSaveSql goes by the mode at the moment of the call, so the same form can now give the
    // update. It takes the key from fLSH and the number from the edit, and leaves yx alone.
    form->DanJuXianShiFangShi = DanJuXianShi::Modify;
    form->fLSH = QStringLiteral("L1");
    form->EdtDjbh->setText(QStringLiteral("SRD-1"));
    EXPECT_EQ(form->SetSaveSql().at(0).toString(),
              QStringLiteral("update xsdzb set  djbh = 'SRD-1', wldwid = 'W''1', jsrid = 'E1', djje = 12.35, "
                             "ywrq = '2024-12-1', lrsj = current_timestamp, lryid = 'E1', djlx = 6, bz = 'a''b' "
                             "where lsh = 'L1'"));
    // A document is read through srdzbst although it is stored in xsdzb, with the column list that
    // Zbzd supplies.
    EXPECT_EQ(form->SetCmdSql().at(0).toString(), form->Zbzd.GetSql() + QStringLiteral(" from srdzbst where lsh = 'L1'"));
}

TEST(SouZhiRegistration, TheLauncherFindsBothFormsByClassName)
{
    TFormRegistry forms;
    RegisterDocumentForms(forms);
    for (TDanJuKind kind : {TDanJuKind::SouRuDan, TDanJuKind::ZhiChuDan}) {
        const QString name = QString::fromUtf8(DanJuKindInfo(kind).EntryClass);
        // Created without an owner, so the pointer here is the only one that deletes the dialog.
        std::unique_ptr<QDialog> created(forms.Create(name, nullptr));
        // The cast gives null both for an unknown class name and for a dialog of another class, so
        // one check covers the two.
        auto* form = qobject_cast<TFrmSouZhiDanXinXiBase*>(created.get());
        ASSERT_NE(form, nullptr) << name.toStdString();
        // The name and the border style are compared only after this call, which sets the form up
        // for its kind.
        form->ChuShiZhi();
        EXPECT_EQ(form->sName, QString::fromUtf8(DanJuKindInfo(kind).EntrySName));
        EXPECT_EQ(form->BorderStyle(), TBorderStyle::Dialog);
    }
}

}  // namespace
