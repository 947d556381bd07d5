// Operator management against the real server core: the list, making an employee an operator
// and taking the login away again, passwords stored as digests, the permission editor opened for
// the current row, the notices that keep every open list current, and the refusals.

#include "client/basedata/BaseDataForms.h"
#include "client/basedata/CaoZuoYuanGuanLi.h"
#include "client/basedata/CaoZuoYuanQuanXianGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/FormOpener.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/LoggedInFixture.h"
#include "common/CmdIds.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <optional>

namespace {

using coretest::Int;
using coretest::Row;

// The names of a list, in its order.
QStringList namesOf(ds::DataSet& list)
{
    QStringList names;
    // Reads each row by its index instead of stepping the cursor, so a test can compare names and
    // the current row one after the other.
    for (int row = 0; row < list.recordCount(); ++row)
        names << list.displayTextAt(row, list.requireField(QStringLiteral("ygxm")));
    return names;
}

// The name on the row the cursor stands on. An empty list gives an empty string, so that a
// comparison fails plainly where there is no row to read a field from.
QString currentOf(ds::DataSet& list)
{
    return list.isEmpty() ? QString() : list.fieldByName(QStringLiteral("ygxm")).asString();
}

// Runs the dialog against the fixture's server in one process. The tests look at a change from
// three sides: the row in the database, a fresh login with the password, and the notices that a
// second session polls.
class CaoZuoYuanTest : public LoggedInFixture {
protected:
    void TearDown() override
    {
        // The dialog was built on the fixture's session, so it has to go before the base class
        // takes the fixture down.
        form.reset();
        LoggedInFixture::TearDown();
    }

    // The dialog, shown and loaded.
    TFrmCaoZuoYuanGuanLi& open()
    {
        form = std::make_unique<TFrmCaoZuoYuanGuanLi>(nullptr, session);
        form->show();
        // Two ways out of the wait: the list has its fields, or the dialog has hidden itself
        // because the load was refused. Without the second, the refusal at the end of
        // WithoutOperatorManagementTheServerRefusesEveryWrite would run into the timeout.
        EXPECT_TRUE(stocktest::waitUntil([&] { return form->ClientDataSet1.fieldCount() > 0 || !form->isVisible(); }));
        return *form;
    }

    // Puts the cursor on an operator, as the buttons act on the current row. A failed ASSERT
    // leaves this helper only, and the calling test goes on with the cursor where it was.
    void select(const char* name)
    {
        ASSERT_TRUE(form->ClientDataSet1.locate(QStringLiteral("ygxm"), FieldValue(QString::fromUtf8(name))));
    }

    // Calls the timer's handler by hand until the queue is empty. A test thereby decides when the
    // notices reach the dialog and can look at the list both before and after.
    void dispatchAll()
    {
        while (dm->CmdList().CmdCount() > 0)
            dm->tmr1Timer();
    }

    // Login flag, digest and rights of an employee.
    Row employee(const char* name)
    {
        fb::Database db = database();
        const std::vector<Row> rows = coretest::selectAll(
            db, QStringLiteral("select kdl, mm, qx from ygzl where ygxm = ") + QuotedStr(QString::fromUtf8(name)));
        // The order is that of the select: 0 is the login flag, 1 the digest, 2 the rights. Unless
        // exactly one row matches, the result is empty, so callers that index it need a name that
        // exists once.
        return rows.size() == 1 ? rows[0] : Row{};
    }

    // Uses a client of its own for each attempt and gives the password as plain text. The
    // fixture's session and any second session of the test stay logged in as they were.
    bool canLogIn(const char* name, const char* password)
    {
        servertest::Client other(*server);
        return other.login(QString::fromUtf8(name), QString::fromUtf8(password));
    }

    // The notices the other session was given, oldest first; those of logins left out.
    static std::vector<TCommandInfo> noticesOf(servertest::Client& other)
    {
        std::vector<TCommandInfo> list;
        // Polls until the server answers with Nothing, which empties the queue. Tests therefore
        // also call it before the action, just to drop what is waiting. Login notices are left out
        // because canLogIn may start further sessions between the action and the count.
        for (TCommandInfo cmd = other.poll(); cmd.MessageID != CmdId::Nothing; cmd = other.poll())
            if (cmd.MessageID != CmdId::OperatorLoggedIn)
                list.push_back(cmd);
        return list;
    }

    // The prompts in the order they were asked. A prompt that was cancelled is in the list too,
    // which is how a test sees at which question a dialog stopped.
    QStringList prompts() const
    {
        QStringList list;
        for (const RecordedInput& in : presenter.inputs())
            list << in.request.prompt;
        return list;
    }

    // Owns the dialog that open() returns by reference. That reference ends with reset() or with
    // the next open().
    std::unique_ptr<TFrmCaoZuoYuanGuanLi> form;
};

// The fixture has a fourth employee, 王五, whose login flag is 0. His absence from the list is what
// shows that it is limited to those who may log in.
TEST_F(CaoZuoYuanTest, ListsTheEmployeesWhoMayLogInByName)
{
    TFrmCaoZuoYuanGuanLi& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("操作员管理"));
    EXPECT_EQ(namesOf(f.ClientDataSet1), (QStringList{"张三", "李四", "默认员工"}));
    EXPECT_EQ(f.dbgrd1->headerText(0), QStringLiteral("操作员名"));
    EXPECT_TRUE(f.dbgrd1->isReadOnly());
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(CaoZuoYuanTest, AnEmployeeMadeOperatorLogsInWithTheOldPasswordAndRights)
{
    servertest::Client other(*server);
    ASSERT_TRUE(other.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    // Drops what is queued so far, so that the single notice counted at the end can only come from
    // the add.
    noticesOf(other);
    // The starting point: the employee has a password already, but the login flag is still 0. Once
    // the flag is set the same password has to work, which shows that the add gives no new one.
    EXPECT_FALSE(canLogIn("王五", "pw3"));

    TFrmCaoZuoYuanGuanLi& f = open();
    select("李四");
    f.AddOperator(QStringLiteral("王五"));
    EXPECT_EQ(boxes(), QStringList{"友情提示：|添加操作员成功！"});
    // Flag 1, while the digest of pw3 and the 115 granted rights are those the employee record
    // holds for this employee.
    EXPECT_EQ(employee("王五"),
              (Row{Int(1), FieldValue(Md5HexOfText(QStringLiteral("pw3"))), FieldValue(QString(115, u'1'))}));
    EXPECT_TRUE(canLogIn("王五", "pw3"));

    // The list changes through the notice only; the new name goes to the end and the cursor
    // stays where it was.
    EXPECT_EQ(namesOf(f.ClientDataSet1), (QStringList{"张三", "李四", "默认员工"}));
    dispatchAll();
    EXPECT_EQ(namesOf(f.ClientDataSet1), (QStringList{"张三", "李四", "默认员工", "王五"}));
    EXPECT_EQ(currentOf(f.ClientDataSet1), QStringLiteral("李四"));

    // The other session hears of it, without the new operator's password digest.
    const std::vector<TCommandInfo> notices = noticesOf(other);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].MessageID, CmdId::OperatorAdded);
    EXPECT_EQ(notices[0].Par1.toString(), QStringLiteral("王五"));
    ASSERT_TRUE(notices[0].NeiRon.isArray());
    const QString content = notices[0].NeiRon.at(0).toString();
    EXPECT_TRUE(content.contains(QStringLiteral("王五")));
    EXPECT_FALSE(content.contains(Md5HexOfText(QStringLiteral("pw3"))));
    // Looks for the column in the packet's field list as well, in either case of letters. A packet
    // that carried the column with an empty value would pass the check for the digest but not this
    // one.
    EXPECT_FALSE(content.contains(QStringLiteral("attrname=\"mm\""), Qt::CaseInsensitive)) << content.toStdString();
}

TEST_F(CaoZuoYuanTest, AddTakesTheEmployeeChosenInTheEmployeeList)
{
    ProgramSession = session;  // the employee list works on the program's session
    // The guard clears the global session on each way out, a failed ASSERT included, so the next
    // test does not find a session whose fixture is gone.
    const auto restore = qScopeGuard([] { ProgramSession = {}; });
    TFrmCaoZuoYuanGuanLi& f = open();
    auto loaded = [](TFrmYuanGonZiLiaoGuanLi& list) {
        return stocktest::waitUntil([&] {
            // The field is looked up first, because the dataset has no fields until the answer has
            // come. The wait also needs at least one row, so an empty employee list counts as not
            // loaded.
            return list.ClientDataSetZb.fieldIndex(QStringLiteral("ygxm")) >= 0 && !list.ClientDataSetZb.isEmpty();
        });
    };
    // The steps are queued before the first click, since the checks follow each click directly.
    // The first step serves the click that chooses an employee, the second the click after which
    // the list is closed without a choice.
    DialogScript script;
    script.then<TFrmYuanGonZiLiaoGuanLi>([&loaded](TFrmYuanGonZiLiaoGuanLi& list) {
        ASSERT_TRUE(loaded(list));
        EXPECT_TRUE(list.btn10->isVisible());
        ASSERT_TRUE(list.ClientDataSetZb.locate(QStringLiteral("ygxm"), FieldValue(QStringLiteral("王五"))));
        person::click(list.btn10);
    });
    script.then<TFrmYuanGonZiLiaoGuanLi>([&loaded](TFrmYuanGonZiLiaoGuanLi& list) {
        ASSERT_TRUE(loaded(list));
        list.close();
    });
    script.failAfter();

    person::click(f.btn1);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|添加操作员成功！"});
    EXPECT_EQ(employee("王五")[0], Int(1));

    // Closing the list without a choice adds nobody.
    presenter = {};
    // Forgets the calls of the first round, among them the write that made the employee an
    // operator. Otherwise the check for smExCmd below would find that one.
    connector.clear();
    person::click(f.btn1);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(boxes(), QStringList());
    // Only the write is ruled out, not every call, because the employee list has to load its rows
    // before it can be closed.
    EXPECT_FALSE(connector.calls().contains(QStringLiteral("smExCmd")));
}

TEST_F(CaoZuoYuanTest, AnOperatorAlreadyListedIsNotAddedAgain)
{
    fb::Database db = database();
    // Inserted before the dialog opens, so that Tom is in the list it loads. The lower-case "tom"
    // in the loop then has to be recognised as the same operator.
    db.execute(QStringLiteral("insert into ygzl (id, ygxm, kdl) values ('E9', 'Tom', 1)"));
    TFrmCaoZuoYuanGuanLi& f = open();
    select("李四");
    connector.clear();
    for (const char* name : {"李四", "tom"}) {
        SCOPED_TRACE(name);
        presenter = {};
        f.AddOperator(QString::fromUtf8(name));
        EXPECT_EQ(boxes(), QStringList{"友情提示：|此员工已经是操作员！"});
        // Finding the listed name must not leave the cursor on it: asking for "tom" keeps the user
        // on the row chosen before.
        EXPECT_EQ(currentOf(f.ClientDataSet1), QStringLiteral("李四"));
    }
    // The calls were cleared after the load, so an empty list means that the dialog refuses from
    // its own rows, without asking the server.
    EXPECT_EQ(connector.calls(), QStringList());
}

TEST_F(CaoZuoYuanTest, RemovingTakesOnlyTheLoginAwayAndEveryOpenListFollows)
{
    servertest::Client other(*server);
    ASSERT_TRUE(other.login(QStringLiteral("默认员工"), QString()));
    noticesOf(other);
    const Row before = employee("李四");

    TFrmCaoZuoYuanGuanLi& f = open();
    select("李四");
    person::click(f.btn2);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_EQ(presenter.messages()[0].caption, QStringLiteral("朔岚棠简易进销存系统"));
    EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("操作员删除成功！"));
    // The whole row is compared with only its flag changed from 1 to 0. A removal that also
    // emptied the password or the rights would fail here, and adding the operator again could not
    // bring them back.
    Row expected = before;
    expected[0] = Int(0);
    EXPECT_EQ(employee("李四"), expected);
    EXPECT_FALSE(canLogIn("李四", "pw2"));

    // Delivers the removal notice, after which the name is out of the list. The add further down
    // depends on this, because AddOperator refuses a name that is still listed.
    dispatchAll();
    EXPECT_EQ(namesOf(f.ClientDataSet1), (QStringList{"张三", "默认员工"}));
    const std::vector<TCommandInfo> notices = noticesOf(other);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].MessageID, CmdId::OperatorRemoved);
    EXPECT_EQ(notices[0].Par1.toString(), QStringLiteral("李四"));

    // Back again, with the old password and rights.
    f.AddOperator(QStringLiteral("李四"));
    // Equal to the row read before the removal: flag, digest and rights together.
    EXPECT_EQ(employee("李四"), before);
    EXPECT_TRUE(canLogIn("李四", "pw2"));
}

TEST_F(CaoZuoYuanTest, ANameWithAQuoteIsWrittenAsItsOwnValue)
{
    fb::Database db = database();
    // The doubled quote is SQL's way to write one quote, so the stored name is O'Neil. The dialog
    // below is given the name with its single quote.
    db.execute(QStringLiteral("insert into ygzl (id, ygxm, kdl, qx) values ('E8', 'O''Neil', 0, '')"));
    TFrmCaoZuoYuanGuanLi& f = open();
    f.AddOperator(QStringLiteral("O'Neil"));
    // The new row comes with the notice, so the dispatch has to precede the select, which would
    // not find the name otherwise.
    dispatchAll();
    select("O'Neil");
    presenter.queueInput(QStringLiteral("on"));
    person::click(f.btn4);
    EXPECT_EQ(boxes(), (QStringList{"友情提示：|添加操作员成功！", "友情提示：|密码修改成功!"}));
    EXPECT_TRUE(canLogIn("O'Neil", "on"));
    // Nobody else was touched.
    EXPECT_EQ(employee("李四"), (Row{Int(1), FieldValue(Md5HexOfText(QStringLiteral("pw2"))),
                                     FieldValue(servertest::RightsOf({84, 85}))}));
    // Three operators from the fixture and the one added make 4. A statement whose condition fell
    // apart at the quote could have set the flag of 王五 too, and the count would be 5.
    EXPECT_EQ(coretest::countOf(db, QStringLiteral("ygzl"), QStringLiteral("kdl = 1")), 4);
}

TEST_F(CaoZuoYuanTest, TheLoggedInOperatorCannotBeRemoved)
{
    TFrmCaoZuoYuanGuanLi& f = open();
    select("张三");
    // Cleared after the load, so that the empty list of calls below proves the refusal comes
    // before anything is sent.
    connector.clear();
    person::click(f.btn2);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|当前登录操作员不能被删除!"});
    EXPECT_EQ(connector.calls(), QStringList());
    EXPECT_EQ(employee("张三")[0], Int(1));
}

TEST_F(CaoZuoYuanTest, AnotherOperatorsPasswordIsStoredAsItsDigest)
{
    TFrmCaoZuoYuanGuanLi& f = open();
    select("李四");

    // An empty optional stands for a cancelled input box. It is not the same as an empty text,
    // which is a valid new password in the loop below.
    presenter.queueInput(std::nullopt);
    connector.clear();
    person::click(f.btn4);
    EXPECT_EQ(prompts(), QStringList{"请输入新密码!"});
    EXPECT_EQ(connector.calls(), QStringList());

    // One password with characters outside ASCII and one that is empty. Both have to be stored as
    // the digest of their text and work at the next login, and neither leaves pw2 valid.
    for (const char* password : {"新的pw", ""}) {
        SCOPED_TRACE(password);
        // A new presenter in each pass also drops the inputs recorded before, so the count of 1
        // shows that another operator's password is asked for once, without the old one and
        // without a confirmation.
        presenter = {};
        presenter.queueInput(QString::fromUtf8(password));
        person::click(f.btn4);
        EXPECT_EQ(boxes(), QStringList{"友情提示：|密码修改成功!"});
        ASSERT_EQ(presenter.inputs().size(), 1u);
        EXPECT_EQ(presenter.inputs()[0].request.passwordChar, QLatin1Char('*'));
        EXPECT_EQ(presenter.inputs()[0].request.maxLength, 0);
        EXPECT_EQ(presenter.inputs()[0].value, QString());
        EXPECT_EQ(employee("李四")[1], FieldValue(Md5HexOfText(QString::fromUtf8(password))));
        EXPECT_TRUE(canLogIn("李四", password));
        EXPECT_FALSE(canLogIn("李四", "pw2"));
    }
    // The changed row belongs to someone else. The digest in the own session has to stay that of
    // pw1, or this client would go on with a password that is not its own.
    EXPECT_EQ(session.CurrentUser.Pass, Md5HexOfText(QStringLiteral("pw1")));
    // The new password must not turn up as plain text in the server's log.
    EXPECT_FALSE(server->log().contains(QStringLiteral("新的pw")));
}

TEST_F(CaoZuoYuanTest, TheOwnPasswordNeedsTheOldOneAndTwoEqualNewOnes)
{
    const QString oldPrompt = QStringLiteral("此为当前登录用户需要先输入旧密码!");
    const QString newPrompt = QStringLiteral("请输入当前操作员新密码!");
    const QString confirmPrompt = QStringLiteral("请确认您的新密码!");
    // Each case gives the answers in the order of the questions and the prompts that must have
    // been shown. A wrong old password ends after one prompt, while two different new ones are
    // noticed only after the third. Cancelling shows no message at any step.
    const struct {
        const char* name;
        std::vector<std::optional<QString>> inputs;
        QStringList prompts;
        QStringList boxes;
    } refused[] = {
        {"wrong old password", {"pw9"}, {oldPrompt}, {"友情提示：|旧密码输入错误!"}},
        {"different new passwords", {"pw1", "a", "b"}, {oldPrompt, newPrompt, confirmPrompt},
         {"友情提示：|两次所输入的密码不相同!"}},
        {"cancelled at the old password", {std::nullopt}, {oldPrompt}, {}},
        {"cancelled at the confirmation", {"pw1", "a", std::nullopt}, {oldPrompt, newPrompt, confirmPrompt}, {}},
    };
    TFrmCaoZuoYuanGuanLi& f = open();
    select("张三");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        presenter = {};
        connector.clear();
        for (const std::optional<QString>& input : c.inputs)
            presenter.queueInput(input);
        person::click(f.btn4);
        EXPECT_EQ(prompts(), c.prompts);
        EXPECT_EQ(boxes(), c.boxes);
        // Holds for the wrong old password too, so that check is made in the client without a call
        // to the server.
        EXPECT_EQ(connector.calls(), QStringList());
    }
    // After four refused attempts the old password still has to be the valid one.
    EXPECT_TRUE(canLogIn("张三", "pw1"));

    presenter = {};
    for (const char* input : {"pw1", "neu", "neu"})
        presenter.queueInput(QString::fromUtf8(input));
    person::click(f.btn4);
    EXPECT_EQ(boxes(), QStringList());  // success says nothing
    // The session's digest changes along with the stored one. This is the counterpart to changing
    // another operator's password, where it stays as it is.
    EXPECT_EQ(session.CurrentUser.Pass, Md5HexOfText(QStringLiteral("neu")));
    EXPECT_EQ(employee("张三")[1], FieldValue(Md5HexOfText(QStringLiteral("neu"))));
    EXPECT_TRUE(canLogIn("张三", "neu"));
    // The running client goes on with the new digest.
    Variant data;
    EXPECT_TRUE(dm->dmGetSj2(Variant::arrayOf({QStringLiteral("select * from xtsz")}), data, 2));
}

TEST_F(CaoZuoYuanTest, TheOwnPasswordNeedsNoOperatorManagement)
{
    // A login whose operator lost right 4 since: the own password still changes.
    fb::Database db = database();
    // Four characters are enough to grant right 4, the fourth one, which the dialog needs for its
    // list to load.
    db.execute(QStringLiteral("update ygzl set qx = '1111' where ygxm = '张三'"));
    TFrmCaoZuoYuanGuanLi& f = open();
    select("张三");
    // Taken away only after open(), because without the right the list would not load and there
    // would be no row to select. The change goes directly to the database, so the client gets no
    // notice of it.
    db.execute(QStringLiteral("update ygzl set qx = '0' where ygxm = '张三'"));
    for (const char* input : {"pw1", "neu", "neu"})
        presenter.queueInput(QString::fromUtf8(input));
    person::click(f.btn4);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(canLogIn("张三", "neu"));
}

TEST_F(CaoZuoYuanTest, WithoutOperatorManagementTheServerRefusesEveryWrite)
{
    TFrmCaoZuoYuanGuanLi& f = open();
    fb::Database db = database();
    // The dialog is already loaded at this point. Its buttons still send their commands, and the
    // refusal has to come from the server.
    db.execute(QStringLiteral("update ygzl set qx = '0' where ygxm = '张三'"));
    const QString refusal = QStringLiteral("该操作需要：操作员管理 权限");

    f.AddOperator(QStringLiteral("王五"));
    select("李四");
    person::click(f.btn2);
    // Queued right before the password button, the one of the three actions that asks for an
    // input.
    presenter.queueInput(QStringLiteral("x"));
    person::click(f.btn4);
    // Three actions, three messages in the order of the clicks. Each puts its own text and error
    // number around the same reason from the server.
    EXPECT_EQ(boxes(), (QStringList{"软件出错：|添加操作员失败!错误：" + refusal + "错误号为：201102181442",
                                    "软件出错：|删除操作员失败!错误：" + refusal + "错误号为：201005120737",
                                    "软件出错：|修改用户密码错误!错误：" + refusal + "错误号为：201005120737"}));
    EXPECT_EQ(employee("王五")[0], Int(0));
    EXPECT_EQ(employee("李四")[0], Int(1));
    EXPECT_TRUE(canLogIn("李四", "pw2"));

    // Nor does the list open.
    presenter = {};
    // Destroys the old dialog first. open() builds the new one before it assigns it, so otherwise
    // both would exist for a moment.
    form.reset();
    open();
    EXPECT_EQ(presenter.messages().size(), 1u);
    // A dialog that cannot load its list closes by itself after the one message.
    EXPECT_TRUE(stocktest::waitUntil([&] { return !form->isVisible(); }));
}

TEST_F(CaoZuoYuanTest, NoticesKeepTheCursorOnTheRowTheUserHad)
{
    TFrmCaoZuoYuanGuanLi& f = open();
    // Hands a notice straight to the dialog, past server and queue, so a case can use names that
    // no employee has. Only the name in Par1 is filled in and no content is attached, so an added
    // row has to take its name from there.
    auto notice = [&f](int32_t id, const char* name, uint32_t handle) {
        TCommandInfo cmd;
        cmd.MessageID = id;
        cmd.Par1 = Variant::fromString(QString::fromUtf8(name));
        cmd.CtrlFormHandle = handle;
        f.ExecuteCmd(cmd);
    };
    // The rule for the cursor: a notice from elsewhere leaves it on the operator the user had, one
    // sent by this dialog moves it to the new name. If the current operator is removed, the row
    // that follows becomes current: with 李四 gone from the three names, that is 默认员工. Names compare
    // without regard to case, and an unknown name or another kind of notice changes nothing.
    const struct {
        const char* name;
        const char* extra;  // an operator added elsewhere before
        const char* current;
        int32_t id;
        const char* par1;
        bool own;  // the notice names this dialog as its sender
        QStringList names;
        const char* after;
    } cases[] = {
        {"added elsewhere", nullptr, "李四", CmdId::OperatorAdded, "王五", false, {"张三", "李四", "默认员工", "王五"}, "李四"},
        {"added by this dialog", nullptr, "李四", CmdId::OperatorAdded, "王五", true, {"张三", "李四", "默认员工", "王五"}, "王五"},
        {"another removed", nullptr, "默认员工", CmdId::OperatorRemoved, "李四", false, {"张三", "默认员工"}, "默认员工"},
        {"removed ignoring case", "tom", "张三", CmdId::OperatorRemoved, "TOM", false, {"张三", "李四", "默认员工"}, "张三"},
        {"the current one removed", nullptr, "李四", CmdId::OperatorRemoved, "李四", false, {"张三", "默认员工"}, "默认员工"},
        {"unknown name removed", nullptr, "李四", CmdId::OperatorRemoved, "赵六", false, {"张三", "李四", "默认员工"}, "李四"},
        {"follow-up select failed", nullptr, "李四", CmdId::Nothing, "王五", false, {"张三", "李四", "默认员工"}, "李四"},
        {"other notice", nullptr, "李四", CmdId::RecordAdded, "ygzl", false, {"张三", "李四", "默认员工"}, "李四"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a freshly loaded list, using the dialog's own statement. The
        // notices are made up and write nothing to the database, so the same three names come back
        // each time.
        f.ClientDataSet1.clear();
        Variant list;
        ASSERT_TRUE(dm->dmGetSj2(Variant::arrayOf({TFrmCaoZuoYuanGuanLi::ListSql()}), list, 4));
        QString error;
        ASSERT_TRUE(ds::loadXmlPacket(f.ClientDataSet1, list.at(0).toString(), &error));
        if (c.extra)
            notice(CmdId::OperatorAdded, c.extra, 0);
        // Comes after the extra operator was added, so the starting row is the one named in the
        // case whatever that notice did to the cursor.
        select(c.current);
        notice(c.id, c.par1, c.own ? f.Handle() : 0);
        EXPECT_EQ(namesOf(f.ClientDataSet1), c.names);
        EXPECT_EQ(currentOf(f.ClientDataSet1), QString::fromUtf8(c.after));
    }
}

TEST_F(CaoZuoYuanTest, RightsOpensTheEditorForTheCurrentRow)
{
    TFrmCaoZuoYuanGuanLi& f = open();
    select("李四");
    QString edited;
    DialogScript script;
    script.then<TFrmCaoZuoYuanQuanXianGuanLi>([&edited](TFrmCaoZuoYuanQuanXianGuanLi& editor) {
        // The label stays empty until the operator has been loaded, so its text serves as the sign
        // that the editor is ready. It is copied here because the comparison comes after the
        // editor has closed.
        stocktest::waitUntil([&] { return !editor.lbl1->text().isEmpty(); });
        edited = editor.lbl1->text();
        person::click(editor.btn2);
    });
    script.failAfter();
    person::click(f.btn3);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(edited, QStringLiteral("李四"));
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(CaoZuoYuanTest, TheMenuOpensItByName)
{
    TFormRegistry registry;
    // Puts this registry in use until the end of the test, so the name below is looked up among
    // the forms registered here.
    ScopedFormRegistry use(registry);
    RegisterBaseDataForms(registry);
    ProgramSession = session;  // the menu's dialog works on the program's session
    const auto restore = qScopeGuard([] { ProgramSession = {}; });
    QStringList listed;
    DialogScript script;
    script.then<TFrmCaoZuoYuanGuanLi>([&listed](TFrmCaoZuoYuanGuanLi& dialog) {
        stocktest::waitUntil([&] { return dialog.ClientDataSet1.fieldCount() > 0; });
        // Copied while the dialog is open, since the checks run after ShowModalForm has returned.
        // The click on Btn5 closes the dialog and lets it return.
        listed = namesOf(dialog.ClientDataSet1);
        person::click(dialog.Btn5);
    });
    script.failAfter();
    EXPECT_TRUE(ShowModalForm(QStringLiteral("TFrmCaoZuoYuanGuanLi"), nullptr));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(listed, (QStringList{"张三", "李四", "默认员工"}));
}

TEST_F(CaoZuoYuanTest, Picture)
{
    TFrmCaoZuoYuanGuanLi& f = open();
    // Saving a picture does not create missing directories, so the path has to exist first. The
    // test checks that the file can be written, not what it shows.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(f.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/CaoZuoYuanGuanLi.png")));
}

}  // namespace
