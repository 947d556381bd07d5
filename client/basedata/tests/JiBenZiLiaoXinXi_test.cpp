// The goods, partner and employee entry forms against the real server core: each mode from the
// creator's fields to the rows in the account set and the notice queued for the lists, the
// save-and-add option, the refusals of the server turned into messages, the category choice
// through the category picker, and the keys.

#include "client/basedata/BaseDataForms.h"
#include "client/basedata/FenLeiXuanZe.h"
#include "client/basedata/SangPinZiLiaoXinXi.h"
#include "client/basedata/WangLaiDanWeiXinXi.h"
#include "client/basedata/YuanGonZiLiaoXinXi.h"
#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/FormOpener.h"
#include "common/CmdIds.h"
#include "common/IniHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

using coretest::Money;
using coretest::Null;
using coretest::Row;
using coretest::Text;

// An arbitrary number in place of a real window handle. Nothing opens a window with it; the tests
// only look for it again in the notices and in the created forms.
constexpr uint32_t ListHandle = 4711;

// Runs each test on a small seeded account set: category 五金 (A1) with its child 螺丝 (B1), one
// article G1 filed under B1, one partner W1 without a category, and employee E3 with known dates.
// Many expected rows and counts below rest on exactly these records, so adding one here changes
// results such as the count of 1 in wldwzl.
class EntryFormTest : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base SetUp would
        // otherwise carry on into the inserts without a session.
        if (HasFatalFailure())
            return;
        // The parent category comes before the child that names it in flbh, and both before the
        // article that names B1. E3 gets a sex that is not in the form's list on purpose; the
        // employee test needs such a value.
        run({QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('A1', '五金', null, 1)"),
             QStringLiteral("insert into spfl (lbbh, lbmc, flbh, cc) values ('B1', '螺丝', 'A1', 2)"),
             QStringLiteral("insert into spzl (id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm) "
                            "values ('G1', '螺丝钉', 'M4', '盒', 1.5, 2.25, '常用', 'B1', 'lsd')"),
             QStringLiteral("insert into wldwzl (id, dwmc, lxr) values ('W1', '东方商行', '老王')"),
             QStringLiteral("update ygzl set xb = '其他', csrq = '1990-5-6', rqrq = '2015-3-2' where id = 'E3'")});
    }

    // A leaf made as the lists make it, shown, and loaded (or closed).
    template <class T>
    std::unique_ptr<T> open(uint8_t mode, const QString& id = {}, const QString& lbbh = {}, const QString& lbPath = {})
    {
        // The fields are filled before ChuShiZhi and show, so the form already knows its mode, its
        // record and its category when it starts to load.
        auto form = std::make_unique<T>();
        form->DanJuXianShiFangShi = mode;
        form->IDValue = id;
        form->CmdFormHwnd = ListHandle;
        form->CurentLbbh = lbbh;
        form->CurentLbPath = lbPath;
        form->fIsShowModal = true;
        form->ChuShiZhi();
        form->show();
        form->activateWindow();
        T* shown = form.get();
        // The title label gains " @ " plus the mode once the form has loaded; a form that refuses
        // its arguments or misses its record hides itself instead. Waiting for either keeps both
        // outcomes testable. On a timeout the failure is recorded and the form is still returned.
        EXPECT_TRUE(stocktest::waitUntil(
            [shown] { return shown->lbl1->text().contains(QStringLiteral(" @ ")) || !shown->isVisible(); }));
        return form;
    }

    // Finds an input by its object name, the way the forms name their fields. An unknown name is
    // reported with that name and gives null, because EXPECT does not stop the test.
    template <class T>
    static QLineEdit* edit(T& form, const char* name)
    {
        // The word template is required because the type of form depends on T; without it the
        // compiler would read the angle bracket as a comparison.
        auto* e = form.template findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(e, nullptr) << name;
        return e;
    }

    // Decodes the command list of dm into plain records, in list order, so a test can check the
    // notices one by one.
    std::vector<TCommandInfo> queued() const
    {
        std::vector<TCommandInfo> list;
        for (int i = 0; i < dm->CmdList().CmdCount(); ++i)
            list.push_back(TCommandList::CmdInfoFromOle(dm->CmdList().ToOlle(i)));
        return list;
    }

    // Each entry of boxes() is the title, a bar and the text. Boxes titled 友情提示： are dropped, and
    // from the others only the part after the first bar is kept, so what remains here are the
    // success messages.
    QStringList saved() const
    {
        QStringList list;
        for (const QString& box : boxes())
            if (!box.startsWith(QStringLiteral("友情提示：")))
                list << box.section(u'|', 1);
        return list;
    }
};

// Two saves from one form: the first uses the category the list handed over, the second shows what
// the cleared form saves when only a name is typed.
TEST_F(EntryFormTest, AddingGoodsWithTheSaveAndAddOptionGivesTwoRowsAndStaysOpenAndEmpty)
{
    auto form = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::Add, {}, QStringLiteral("B1"),
                                             QStringLiteral("(所有)\\五金\\螺丝"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品资料信息 @ 添加"));
    EXPECT_EQ(form->lbl1->text(), form->windowTitle());
    EXPECT_TRUE(form->chkAfterSaveAdd->isVisible());
    EXPECT_TRUE(form->chkAfterSaveAdd->isChecked());  // the default
    EXPECT_EQ(edit(*form, "EdtJinJia")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(edit(*form, "EdtLbPath")->text(), QStringLiteral("(所有)\\五金\\螺丝"));

    // The blanks around the name must not reach the table: the row is expected as 垫片.
    person::typeInto(edit(*form, "edtSpmc"), QStringLiteral("  垫片 "));
    // Text that is no number becomes 0.00 on leaving the field, and 3.456 is rounded to two
    // decimals, 3.46.
    person::typeInto(edit(*form, "EdtJinJia"), QStringLiteral("abc"));
    person::typeInto(edit(*form, "EdtSouJia"), QStringLiteral("3.456"));
    edit(*form, "edtBz")->setFocus();  // leaving the price edits formats them
    EXPECT_EQ(edit(*form, "EdtJinJia")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(edit(*form, "EdtSouJia")->text(), QStringLiteral("3.46"));
    person::click(form->btn1);
    // Taken now because the second save gives the form another IDValue, and both keys are needed
    // to check the rows.
    const QString firstId = form->IDValue;

    EXPECT_TRUE(form->isVisible());
    // The category is cleared along with the texts, and the price is left empty rather than 0.00.
    // This is why the second row below has a null lbbh and zero prices.
    for (const char* name : {"edtSpmc", "EdtJinJia", "EdtLbPath", "edtLbbh"})
        EXPECT_EQ(edit(*form, name)->text(), QString()) << name;

    person::typeInto(edit(*form, "edtSpmc"), QStringLiteral("垫圈"));
    person::click(form->btn1);
    EXPECT_TRUE(form->isVisible());

    EXPECT_EQ(saved(), (QStringList{QStringLiteral("保存成功！"), QStringLiteral("保存成功！")}));
    EXPECT_EQ(firstId.size(), 17);
    EXPECT_NE(firstId, form->IDValue);
    // Leaving out G1 shows only the new rows. They are ordered by id, so the comparison also
    // expects the second key to sort after the first.
    EXPECT_EQ(rows(QStringLiteral("select id, spmc, jj, sj, lbbh from spzl where id <> 'G1' order by id")),
              (std::vector<Row>{{FieldValue(firstId), Text("垫片"), Money("0"), Money("3.46"), Text("B1")},
                                {FieldValue(form->IDValue), Text("垫圈"), Money("0"), Money("0"), Null}}));

    // One notice per save, in the order of the saves. The size is asserted because notices[0] is
    // read below.
    const std::vector<TCommandInfo> notices = queued();
    ASSERT_EQ(notices.size(), 2u);
    for (const TCommandInfo& cmd : notices) {
        EXPECT_EQ(cmd.MessageID, CmdId::RecordAdded);
        EXPECT_EQ(cmd.Par1.toString(), QStringLiteral("spzl"));
        EXPECT_EQ(cmd.CtrlFormHandle, ListHandle);
        EXPECT_TRUE(cmd.NeiRon.isArray());  // the saved row, for the lists
    }
    EXPECT_TRUE(notices[0].NeiRon.at(0).toString().contains(QStringLiteral("垫片")));
}

// Copying fills the fields from G1 but must save under a new key, so afterwards the source and the
// copy stand side by side.
TEST_F(EntryFormTest, CopyAddLoadsTheSourceAndInsertsANewRowLeavingTheSourceAlone)
{
    auto form = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::CopyAdd, QStringLiteral("G1"));
    // With the option ticked the form would stay open after saving, and the check that it closes
    // would fail.
    form->chkAfterSaveAdd->setChecked(false);
    EXPECT_EQ(edit(*form, "edtSpmc")->text(), QStringLiteral("螺丝钉"));
    EXPECT_EQ(edit(*form, "EdtJinJia")->text(), QStringLiteral("1.50"));
    // No path was passed to open, so this text comes from the record's own category: B1 lies under
    // A1, which gives the root, 五金 and 螺丝.
    EXPECT_EQ(edit(*form, "EdtLbPath")->text(), QStringLiteral("(所有)\\五金\\螺丝"));
    EXPECT_EQ(edit(*form, "edtLbbh")->text(), QStringLiteral("B1"));

    // Changing only the specification tells the two rows apart and fixes their order: sorted by
    // xhgg, the source with M4 comes before the copy with M5.
    person::typeInto(edit(*form, "edtXhgg"), QStringLiteral("M5"));
    person::click(form->btn1);
    EXPECT_FALSE(form->isVisible());

    EXPECT_NE(form->IDValue, QStringLiteral("G1"));
    EXPECT_EQ(rows(QStringLiteral("select spmc, xhgg, dw, jj, sj, bz, lbbh, jm from spzl order by xhgg")),
              (std::vector<Row>{
                  {Text("螺丝钉"), Text("M4"), Text("盒"), Money("1.5"), Money("2.25"), Text("常用"), Text("B1"), Text("lsd")},
                  {Text("螺丝钉"), Text("M5"), Text("盒"), Money("1.5"), Money("2.25"), Text("常用"), Text("B1"), Text("lsd")}}));
    // A copy is announced as an added record, not as a changed one.
    EXPECT_EQ(queuedIds(), QList<int>{CmdId::RecordAdded});
}

TEST_F(EntryFormTest, ModifyHidesTheOptionSavesTheChangeAndAlwaysCloses)
{
    // The option is stored as ticked before the form reads it. Closing after the save then proves
    // that modify mode ignores it, and the last check proves that the stored value survived.
    IniWriteBool(QStringLiteral("chkAfterSaveAdd"), QStringLiteral("SpZlXxSname"), true, ZtInfo.IniFile);
    auto form = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::Modify, QStringLiteral("G1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品资料信息 @ 修改"));
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("商品资料信息 @ 修改"));
    EXPECT_FALSE(form->chkAfterSaveAdd->isVisible());

    person::typeInto(edit(*form, "EdtSouJia"), QStringLiteral("9"));
    // The path is only the display text; it is the empty number in edtLbbh that turns into null in
    // the statement. Both are cleared, as they describe the same category.
    edit(*form, "EdtLbPath")->clear();
    edit(*form, "edtLbbh")->clear();  // filed under no category any more
    person::click(form->btn1);

    EXPECT_FALSE(form->isVisible());
    // Unlike adding and copying, modifying keeps the key, and the query without a condition shows
    // that no second row appeared.
    EXPECT_EQ(form->IDValue, QStringLiteral("G1"));
    EXPECT_EQ(rows(QStringLiteral("select id, sj, lbbh from spzl")),
              (std::vector<Row>{{Text("G1"), Money("9"), Null}}));
    const std::vector<TCommandInfo> notices = queued();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].MessageID, CmdId::RecordChanged);
    // The option is kept as it was read, although the box was hidden.
    EXPECT_TRUE(IniReadBool(QStringLiteral("chkAfterSaveAdd"), QStringLiteral("SpZlXxSname"), ZtInfo.IniFile, false));
}

TEST_F(EntryFormTest, ViewShowsTheRecordReadOnlyWithoutSaving)
{
    auto form = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::View, QStringLiteral("G1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("商品资料信息 @ 查看"));
    EXPECT_FALSE(form->btn1->isVisible());
    EXPECT_FALSE(form->chkAfterSaveAdd->isVisible());
    EXPECT_TRUE(edit(*form, "edtSpmc")->isReadOnly());
    EXPECT_EQ(edit(*form, "edtSpmc")->text(), QStringLiteral("螺丝钉"));

    // Enter in the remark field saves nothing in view mode.
    QTest::keyClick(edit(*form, "edtBz"), Qt::Key_Return);
    // The single call is the read that loaded the record. A save, whether from the key or from
    // anything else, would add another entry.
    EXPECT_EQ(connector.calls(), QStringList{QStringLiteral("smGetSj2")});
}

TEST_F(EntryFormTest, AnInvalidModeClosesWithoutReadingAndARecordThatIsGoneClosesAfterItsMessage)
{
    // The values 0 and 5 are refused as modes. W1 exists, so it is the mode and not a missing
    // record that closes the form.
    for (uint8_t mode : {uint8_t(0), uint8_t(5)}) {
        SCOPED_TRACE(mode);
        // Message boxes and server calls are cleared in each pass, so that the exact comparisons
        // below see only this pass.
        presenter = {};
        connector.clear();
        auto form = open<TFrmWangLaiDanWeiXinXi>(mode, QStringLiteral("W1"));
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|载入参数选项错误！")});
        EXPECT_EQ(connector.calls(), QStringList());
    }

    presenter = {};
    // W9 was never seeded, so a valid mode meets a record that cannot be found. This time the form
    // has to ask the server before it can close.
    auto form = open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Modify, QStringLiteral("W9"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|此记录在数据库中不存在！")});
}

TEST_F(EntryFormTest, RefusedSavesKeepTheFormOpenWithTheirMessage)
{
    // One case for each constraint the server can report here: the name is already taken by W1, or
    // the category number X9 does not exist in spfl.
    const struct {
        const char* name;
        const char* dwmc;
        const char* lbbh;
        const char* box;
    } cases[] = {
        {"a name that exists", "东方商行", "", "友情提示：|数据库中已存在相同记录！"},
        {"a category that is gone", "西方商行", "X9", "友情提示：|所属分类不存在！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter = {};
        auto form = open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Add);
        person::typeInto(edit(*form, "edtDwmc"), QString::fromUtf8(c.dwmc));
        // The number is set directly because the category picker could offer only categories that
        // exist.
        edit(*form, "edtLbbh")->setText(QString::fromUtf8(c.lbbh));
        person::click(form->btn1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(boxes(), QStringList{QString::fromUtf8(c.box)});
        // The typed name stays in the field, so the person can correct it and save again.
        EXPECT_EQ(edit(*form, "edtDwmc")->text(), QString::fromUtf8(c.dwmc));
    }
    // Only W1 is left and no notice was queued: a refused save must not make the lists believe
    // that something changed.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from wldwzl")), (std::vector<Row>{{coretest::Int(1)}}));
    EXPECT_EQ(queuedIds(), QList<int>());
}

TEST_F(EntryFormTest, AnOperatorWithoutTheAddRightIsRefusedByTheServer)
{
    // Logs in again as an operator whose rights do not cover partners. The form still opens and
    // sends the save, so the refusal comes from the server.
    loginProgramSession("李四", "pw2");  // goods rights only
    auto form = open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Add);
    person::typeInto(edit(*form, "edtDwmc"), QStringLiteral("南方商行"));
    person::click(form->btn1);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(boxes().size(), 1);
    // Only the start is compared: the fixed message, then the letter a that SaveRefusalText puts
    // before a server text it does not recognise. The wording after it is left open.
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("友情提示：|保存到数据库失败！a"))) << boxes()[0].toStdString();
    EXPECT_EQ(rows(QStringLiteral("select count(*) from wldwzl")), (std::vector<Row>{{coretest::Int(1)}}));
}

// Calls SaveRefusalText directly with server texts in mixed case, without a form or a save.
TEST_F(EntryFormTest, TheRefusalTextIsChosenByCaseInsensitivePartsOfTheServersText)
{
    // The second text matches both known fragments and still gives the category message, so the
    // foreign key check comes before the one for duplicates. The last matches neither: it is
    // appended in lower case after the letter a, so "Lock CONFLICT" ends up as "alock conflict".
    const struct {
        const char* reStr;
        const char* text;
    } cases[] = {
        {"violation of FOREIGN KEY constraint \"FK\"", "所属分类不存在！"},
        {"foreign key and PRIMARY or UNIQUE KEY", "所属分类不存在！"},
        {"violation of primary or unique key constraint", "数据库中已存在相同记录！"},
        {"Lock CONFLICT", "保存到数据库失败！alock conflict"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveRefusalText(QString::fromUtf8(c.reStr)), QString::fromUtf8(c.text)) << c.reStr;
}

TEST_F(EntryFormTest, AnEmptyRequiredFieldIsRefusedBeforeAnythingIsSent)
{
    // The three forms are open together so that their refusals land in one list of boxes, in the
    // order in which they are clicked below.
    auto goods = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::Add);
    auto partner = open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Add);
    auto employee = open<TFrmYuanGonZiLiaoXinXi>(XianShiFangShi::Add);
    // Cleared after opening, so that only what the save buttons cause is counted.
    presenter = {};
    connector.clear();
    // A name made of blanks alone counts as empty, like the untouched fields of the other two
    // forms.
    person::typeInto(edit(*goods, "edtSpmc"), QStringLiteral("   "));
    person::click(goods->btn1);
    person::click(partner->btn1);
    person::click(employee->btn1);
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("友情提示：|商品名称不能为空！"), QStringLiteral("友情提示：|单位名称不能为空！"),
                                    QStringLiteral("友情提示：|员工姓名不能为空！")}));
    EXPECT_EQ(connector.calls(), QStringList());
    EXPECT_TRUE(goods->isVisible() && partner->isVisible() && employee->isVisible());
}

TEST_F(EntryFormTest, APartnerNameWithAQuoteIsSavedAsTyped)
{
    auto form = open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Modify, QStringLiteral("W1"));
    EXPECT_EQ(edit(*form, "edtLxr")->text(), QStringLiteral("老王"));
    person::typeInto(edit(*form, "edtDwmc"), QStringLiteral("O'Brien's"));
    // The text imitates the end of one value and the start of another assignment. If its quotes
    // were not doubled in the statement, the update would fail or set lbbh; here the whole text is
    // stored in lxdz and lbbh stays null.
    person::typeInto(edit(*form, "edtLxdz"), QStringLiteral("x', lbbh = 'A1"));
    person::click(form->btn1);
    EXPECT_EQ(rows(QStringLiteral("select dwmc, lxdz, lbbh from wldwzl")),
              (std::vector<Row>{{Text("O'Brien's"), Text("x', lbbh = 'A1"), Null}}));
}

// The statements as the server receives them: every column of the kind in its place, texts
// quoted, prices at the price decimals, an empty category as null, the new key first.
TEST_F(EntryFormTest, TheSaveStatementsNameEveryColumnOfTheKind)
{
    // Fixes the number of price decimals the statements use, so that 1.5 is written as 1.50 below.
    ProgramSession.XtszInfo.DanJiaXiaoSu = 2;
    // Builds the statement of a form that is never shown and sends nothing. Mode and key are set
    // after ChuShiZhi, then the texts, and SetSaveSql fills the one element of the array. The key
    // K'1 holds a quote so that its doubling in the where clause is checked too.
    const auto statement = [](TFrmJiBenZiLiaoXinXiBase& form, uint8_t mode,
                              std::initializer_list<std::pair<const char*, const char*>> texts) {
        form.ChuShiZhi();
        form.DanJuXianShiFangShi = mode;
        form.IDValue = QStringLiteral("K'1");
        for (const auto& [name, text] : texts)
            form.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
        Variant sql = Variant::array(1);
        form.SetSaveSql(sql);
        return sql.at(0).toString();
    };

    TFrmSangPinZiLiaoXinXi goods;
    // A price that is no number, here abc, is written as 0.00 and not refused at this point.
    EXPECT_EQ(statement(goods, XianShiFangShi::Modify,
                        {{"edtSpmc", "螺丝'钉"}, {"EdtJinJia", "1.5"}, {"EdtSouJia", "abc"}, {"edtLbbh", "B1"}}),
              QStringLiteral("update spzl set   spmc = '螺丝''钉', xhgg = '', dw = '', jj = 1.50, sj = 0.00, bz = '', "
                             "lbbh = 'B1', jm = '' where id = 'K''1'"));
    // The same form is used again, so the name and the prices of the previous call are still in
    // its fields and turn up in the insert. Only the category was emptied, and the key K'1 gave
    // way to a new one of 17 characters.
    const QString insert = statement(goods, XianShiFangShi::CopyAdd, {{"edtLbbh", ""}});
    EXPECT_EQ(goods.IDValue.size(), 17);
    EXPECT_EQ(insert, QStringLiteral("insert into spzl(Id, spmc, xhgg, dw, jj, sj, bz, lbbh, jm) values ('")
                          + goods.IDValue + QStringLiteral("','螺丝''钉','','',1.50,0.00,'',null,'')"));

    TFrmWangLaiDanWeiXinXi partner;
    EXPECT_EQ(statement(partner, XianShiFangShi::Modify, {{"edtDwmc", "东方"}, {"EdtCz", "88"}, {"EdtJianMa", "df"}}),
              QStringLiteral("update wldwzl set   dwmc = '东方', khh = '', zh = '', sh = '', lxr = '', lxdh = '', "
                             "cz = '88', lxdz = '', dzyx = '', bz = '', lbbh = null, jm = 'df' where id = 'K''1'"));
    // Only the beginning is compared, because the key that follows is made anew on each run.
    EXPECT_TRUE(statement(partner, XianShiFangShi::Add, {})
                    .startsWith(QStringLiteral("insert into wldwzl(id, dwmc, khh, zh, sh, lxr,lxdh, cz, lxdz, dzyx, "
                                               "bz, lbbh, jm) values ('")));

    TFrmYuanGonZiLiaoXinXi employee;
    // The sex and both dates were not touched, so the form's starting values appear: the first
    // item 男, and 2010-1-7 written without leading zeros.
    EXPECT_EQ(statement(employee, XianShiFangShi::Modify, {{"EdtYgxm", "张三"}, {"edtBz", "x"}}),
              QStringLiteral("update ygzl set   ygxm = '张三', xb = '男', csrq = '2010-1-7', rqrq = '2010-1-7', "
                             "sfzh = '', sjhm = '', dzyj = '', bz = 'x', lbbh = null, jm = '' where id = 'K''1'"));

    // A mode that saves nothing is told and leaves the statement empty.
    EXPECT_EQ(statement(employee, XianShiFangShi::View, {}), QString());
    // The exact list also shows that none of the earlier statements in this test raised a message.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|传入参数错误，无法获得sql！")});
}

TEST_F(EntryFormTest, EmployeesKeepTheirDatesAndAnUnknownSexShowsTheFirstItem)
{
    auto form = open<TFrmYuanGonZiLiaoXinXi>(XianShiFangShi::Modify, QStringLiteral("E3"));
    auto* sex = form->findChild<QComboBox*>(QStringLiteral("cbbXb"));
    auto* born = form->findChild<QDateEdit*>(QStringLiteral("dtp1"));
    // The seeded 其他 is not in the list, so the box falls back to its first item. Saving without
    // touching it would write 男.
    EXPECT_EQ(sex->currentText(), QStringLiteral("男"));
    EXPECT_EQ(born->date(), QDate(1990, 5, 6));
    sex->setCurrentIndex(1);
    born->setDate(QDate(1991, 12, 31));
    person::click(form->btn1);
    // The second date was loaded and written back unchanged as 2015-3-2, and kdl is not among the
    // columns the update names.
    EXPECT_EQ(rows(QStringLiteral("select xb, csrq, rqrq, kdl from ygzl where id = 'E3'")),
              (std::vector<Row>{{Text("女"), QDate(1991, 12, 31), QDate(2015, 3, 2), coretest::Int(0)}}));

    auto fresh = open<TFrmYuanGonZiLiaoXinXi>(XianShiFangShi::Add);
    // A new employee starts with this fixed date and not with today's.
    EXPECT_EQ(fresh->findChild<QDateEdit*>(QStringLiteral("dtp2"))->date(), QDate(2010, 1, 7));
    EXPECT_EQ(fresh->findChild<QComboBox*>(QStringLiteral("cbbXb"))->currentText(), QStringLiteral("男"));
}

// Saves two employees in turn: only the one who is logged in may change the name held in
// CurrentUser.
TEST_F(EntryFormTest, RenamingTheLoggedInOperatorRenamesTheSessionsOperator)
{
    // E3 is not the session's operator, so the rename reaches the table but CurrentUser keeps its
    // name.
    auto other = open<TFrmYuanGonZiLiaoXinXi>(XianShiFangShi::Modify, QStringLiteral("E3"));
    person::typeInto(edit(*other, "EdtYgxm"), QStringLiteral("王六"));
    person::click(other->btn1);
    EXPECT_EQ(CurrentUser.Name, QStringLiteral("张三"));

    auto self = open<TFrmYuanGonZiLiaoXinXi>(XianShiFangShi::Modify, QStringLiteral("E1"));
    person::typeInto(edit(*self, "EdtYgxm"), QStringLiteral("张三丰"));
    person::click(self->btn1);
    EXPECT_EQ(CurrentUser.Name, QStringLiteral("张三丰"));

    // The session goes on under the new name: the server checks the operator by it.
    presenter = {};
    // Opening the record asks the server again. If the session still used the old name, the
    // request would be refused with a message box, and the check for no boxes would fail.
    auto again = open<TFrmYuanGonZiLiaoXinXi>(XianShiFangShi::View, QStringLiteral("E1"));
    EXPECT_EQ(edit(*again, "EdtYgxm")->text(), QStringLiteral("张三丰"));
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(EntryFormTest, EnterMovesToTheNextControlAndSavesFromTheRemarkField)
{
    auto form = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::Add);
    // Unticked so that the save from the remark field also closes the form, which is checked at
    // the end.
    form->chkAfterSaveAdd->setChecked(false);
    QLineEdit* jianMa = edit(*form, "EdtJianMa");
    // The form gives the focus to this field after opening. The test stops here if that does not
    // happen, as the key press below depends on it.
    ASSERT_TRUE(stocktest::waitUntil([&] { return jianMa->hasFocus(); }));
    QTest::keyClick(jianMa, Qt::Key_Return);
    EXPECT_TRUE(stocktest::waitUntil([&] { return edit(*form, "edtSpmc")->hasFocus(); }));
    // Neither opening in add mode nor the Enter that moved the focus has called the server.
    EXPECT_EQ(connector.calls(), QStringList());

    person::typeInto(edit(*form, "edtSpmc"), QStringLiteral("扳手"));
    // The key is sent straight to the last field, without walking through those between. Here the
    // same key saves instead of moving on.
    QTest::keyClick(edit(*form, "edtBz"), Qt::Key_Return);
    EXPECT_EQ(saved(), QStringList{QStringLiteral("保存成功！")});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rows(QStringLiteral("select spmc from spzl where id <> 'G1'")), (std::vector<Row>{{Text("扳手")}}));
}

// The choice is stored per kind of record: switching it off for partners must not switch it off
// for goods.
TEST_F(EntryFormTest, TheSaveAndAddOptionIsRememberedPerKind)
{
    {
        // The inner block closes and destroys this form before the next is opened, so the next one
        // can know the choice only from the settings.
        auto form = open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Add);
        form->chkAfterSaveAdd->setChecked(false);
        form->close();
    }
    EXPECT_FALSE(open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Add)->chkAfterSaveAdd->isChecked());
    // Nothing was stored for goods, so they still show the default.
    EXPECT_TRUE(open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::Add)->chkAfterSaveAdd->isChecked());
}

TEST_F(EntryFormTest, TheCategoryButtonFilesTheRecordUnderTheChosenCategory)
{
    auto form = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::Modify, QStringLiteral("G1"));
    DialogScript script;
    QString preselected;
    uint8_t addRight = 0;
    // The steps inside the picker are queued before the button is clicked, because the click
    // returns only after the picker has closed.
    script.then<TfrmFenLeiXuanZe>([&](TfrmFenLeiXuanZe& picker) {
        // The picker loads its tree after opening; reading the preselected node earlier would find
        // null.
        ASSERT_TRUE(stocktest::waitUntil([&] { return picker.SelectedNode() != nullptr; }));
        preselected = picker.SelectedNode()->text(0);
        addRight = picker.FlTjQx;
        // The first top-level node is the root (所有), so its first child is 五金.
        picker.tv1->setCurrentItem(picker.tv1->topLevelItem(0)->child(0));  // 五金
        person::click(picker.btn1);
    });
    script.failAfter();
    person::click(form->findChild<QPushButton*>(QStringLiteral("btn3")));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(preselected, QStringLiteral("螺丝"));
    EXPECT_EQ(addRight, 82);
    // The path and the number change together: 螺丝 is gone from the path, and the number went from
    // B1 to A1. Until the save below this is only in the form's fields.
    EXPECT_EQ(edit(*form, "EdtLbPath")->text(), QStringLiteral("(所有)\\五金"));
    EXPECT_EQ(edit(*form, "edtLbbh")->text(), QStringLiteral("A1"));

    person::click(form->btn1);
    EXPECT_EQ(rows(QStringLiteral("select lbbh from spzl")), (std::vector<Row>{{Text("A1")}}));
}

// Buttons know the entry forms only by class name, so each name has to be registered and lead to
// its own form with the arguments passed on.
TEST_F(EntryFormTest, TheLaunchersNewRecordButtonsFindTheEntryFormsByName)
{
    TFormRegistry forms;
    RegisterBaseDataForms(forms);
    TFormArgs args;
    args.DanJuXianShiFangShi = XianShiFangShi::Add;
    args.CmdFormHwnd = ListHandle;
    for (const char* name : {"TFrmSangPinZiLiaoXinXi", "TFrmWangLaiDanWeiXinXi", "TFrmYuanGonZiLiaoXinXi"}) {
        SCOPED_TRACE(name);
        // Created without a parent, so this pointer is the only owner and deletes the form at the
        // end of each pass.
        const std::unique_ptr<QDialog> form(forms.Create(QString::fromLatin1(name), nullptr, args));
        auto* entry = dynamic_cast<TFrmJiBenZiLiaoXinXiBase*>(form.get());
        ASSERT_NE(entry, nullptr);
        // The cast only shows that it is some entry form. The class name from the meta object
        // shows that it is the one asked for, so two swapped registrations would be noticed.
        EXPECT_STREQ(entry->metaObject()->className(), name);
        EXPECT_EQ(entry->DanJuXianShiFangShi, XianShiFangShi::Add);
        EXPECT_EQ(entry->CmdFormHwnd, ListHandle);
    }
}

TEST_F(EntryFormTest, Screenshots)
{
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    auto goods = open<TFrmSangPinZiLiaoXinXi>(XianShiFangShi::Modify, QStringLiteral("G1"));
    EXPECT_TRUE(goods->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/SangPinZiLiaoXinXi.png")));
    auto partner = open<TFrmWangLaiDanWeiXinXi>(XianShiFangShi::Add);
    EXPECT_TRUE(partner->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/WangLaiDanWeiXinXi.png")));
    // The three pictures also cover three modes: modify, add and view.
    auto employee = open<TFrmYuanGonZiLiaoXinXi>(XianShiFangShi::View, QStringLiteral("E3"));
    EXPECT_TRUE(employee->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/YuanGonZiLiaoXinXi.png")));
}

} // namespace
