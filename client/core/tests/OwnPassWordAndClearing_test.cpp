// Changing the own password and clearing all data, against the real server core: the answers
// the user gives, what reaches the server, and what the account set holds afterwards.

#include "client/core/ClearAllData.h"
#include "client/core/PassWordChange.h"
#include "client/core/tests/LoggedInFixture.h"
#include "platform/ui/InputTextDialog.h"
#include "server/core/DatabaseBuilder.h"

#include <QDir>
#include <QTest>

#include <optional>

namespace {

using coretest::countOf;

// The input boxes are answered from a queue, so the answers must be queued before
// ChangeOwnPassWord runs. What the server then accepts is tried with a separate client.
class OwnPassWordTest : public LoggedInFixture {
protected:
    // Answers are used in the order given. An empty optional is a cancelled box, while an empty
    // string is a confirmed entry without text.
    void answer(std::initializer_list<std::optional<QString>> inputs)
    {
        for (const std::optional<QString>& input : inputs)
            presenter.queueInput(input);
    }

    QStringList prompts() const
    {
        QStringList list;
        for (const RecordedInput& in : presenter.inputs())
            list << in.request.prompt;
        return list;
    }

    bool canLogIn(const QString& password)
    {
        // This client has its own connection, so the attempt neither touches the session under
        // test nor shows up in the connector's record of calls.
        servertest::Client other(*server);
        return other.login(QStringLiteral("张三"), password);
    }
};

const QString kOld = QStringLiteral("先输入旧密码!");
const QString kNew = QStringLiteral("请输入当前操作员新密码!");
const QString kConfirm = QStringLiteral("请确认您的新密码!");

TEST_F(OwnPassWordTest, NothingIsSentUnlessTheOldPasswordIsRightAndBothNewOnesAgree)
{
    const struct {
        const char* name;
        // Each row queues as many inputs as it expects prompts, so a change that asks further than
        // it should shows up in the list of prompts.
        std::vector<std::optional<QString>> inputs;
        QStringList prompts;
        QStringList boxes;
    } cases[] = {
        {"wrong old password", {"pw9"}, {kOld}, {"友情提示：|旧密码输入错误!"}},
        {"different new passwords", {"pw1", "neu1", "neu2"}, {kOld, kNew, kConfirm}, {"友情提示：|两次所输入的密码不相同!"}},
        {"cancelled at the old password", {std::nullopt}, {kOld}, {}},
        {"cancelled at the new password", {"pw1", std::nullopt}, {kOld, kNew}, {}},
        {"cancelled at the confirmation", {"pw1", "neu", std::nullopt}, {kOld, kNew, kConfirm}, {}},
    };
    const QString digest = session.CurrentUser.Pass;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the recorded boxes and inputs, so each row is compared with its own only. The
        // object is assigned in place and stays the one installed by the fixture.
        presenter = {};
        connector.clear();
        for (const std::optional<QString>& input : c.inputs)
            presenter.queueInput(input);

        EXPECT_FALSE(ChangeOwnPassWord(*dm, session));
        EXPECT_EQ(prompts(), c.prompts);
        EXPECT_EQ(boxes(), c.boxes);
        // No call goes out even for the wrong old password, so that entry is judged on the client.
        EXPECT_EQ(connector.calls(), QStringList());
        EXPECT_EQ(session.CurrentUser.Pass, digest);
    }
    // Asked of the server itself, once after all rows: the old password must still be the valid
    // one.
    EXPECT_TRUE(canLogIn(QStringLiteral("pw1")));
}

TEST_F(OwnPassWordTest, TheNewPasswordLogsInTheOldNoLongerAndTheSessionGoesOn)
{
    answer({"pw1", "新密码", "新密码"});
    ASSERT_TRUE(ChangeOwnPassWord(*dm, session)) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(boxes(), QStringList{"友情提示：|密码修改成功！"});
    for (const RecordedInput& in : presenter.inputs()) {
        EXPECT_EQ(in.request.passwordChar, QLatin1Char('*'));
        EXPECT_EQ(in.value, QString());  // every entry starts empty
    }
    // The session must take over the digest of the new password, made in the same way as the one
    // login sends.
    EXPECT_EQ(session.CurrentUser.Pass, Md5HexOfText(QStringLiteral("新密码")));

    EXPECT_TRUE(canLogIn(QStringLiteral("新密码")));
    EXPECT_FALSE(canLogIn(QStringLiteral("pw1")));
    // Calls of the running client authenticate with the new digest.
    Variant data;
    EXPECT_TRUE(dm->dmGetSj2(Variant::arrayOf({QStringLiteral("select * from xtsz")}), data, 2));

    // An empty password is a password too.
    answer({"新密码", "", ""});
    ASSERT_TRUE(ChangeOwnPassWord(*dm, session));
    // The entry was an empty string and this is a null one; both have no characters and so give
    // the same digest.
    EXPECT_TRUE(canLogIn(QString()));
}

TEST(PassWordDialog, Picture)
{
    InputTextRequest request{QStringLiteral("友情提示"), kOld, QLatin1Char('*'), 0};
    // The box is filled in advance so that the picture shows the masking character instead of an
    // empty field.
    InputTextDialog dialog(request, QStringLiteral("secret"));
    dialog.show();
    // Grabbed only once the window is really on screen; a timeout ends the test before a picture
    // is saved.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, stocktest::WaitMs));
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/PassWordChange.png")));
}

// ---- clearing all data ----

class ClearAllDataTest : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        fb::Database db = database();
        // The rows refer to each other and go in with the referred ones first: group F1, article
        // G1 in it, partner P1, then document S1 with a line for G1.
        coretest::runAll(db, {
            "insert into spfl (lbbh, lbmc, cc) values ('F1', '五金', 1)",
            "insert into spzl (id, spmc, lbbh) values ('G1', '扳手', 'F1')",
            "insert into wldwzl (id, dwmc) values ('P1', '甲公司')",
            "insert into xsdzb (lsh, djbh, djlx, wldwid, djje) values ('S1', 'XSD-1', 4, 'P1', 5)",
            "insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('S1', 1, 'G1', 5, 1, 5)",
            "insert into xtsz (djxsw, slxsw, jexsw, gsm) values (2, 2, 2, '甲')",
            "insert into dymb (bh, mblx, mbm) values ('20240301080000001', 'XsdMb', '销售单')",
        });
        // The login in the base SetUp was recorded too; dropping it lets the tests compare the
        // complete list of calls.
        connector.clear();
    }
};

TEST_F(ClearAllDataTest, AnsweringNoSendsNothing)
{
    presenter.queueAnswer(MessageResult::No);
    EXPECT_FALSE(ClearAllData(*dm, session));
    EXPECT_EQ(boxes(), QStringList{"友情提示：|此操作将清除所有单据记录和基本资料，不可挽回，请谨慎使用！！！"});
    EXPECT_EQ(connector.calls(), QStringList());
    // The flag stays set, so closing the program later still asks for confirmation.
    EXPECT_TRUE(session.NeedCloseConfirm);
}

TEST_F(ClearAllDataTest, WithoutTheRightTheServerRefusesAndNothingChanges)
{
    // Replaces the data module by one logged in as an operator without this right. The question
    // still appears first and is answered Yes, so message 0 is the question and message 1 the
    // server's refusal, which names the right.
    login("李四", "pw2");
    presenter.queueAnswer(MessageResult::Yes);
    EXPECT_FALSE(ClearAllData(*dm, session));
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_TRUE(presenter.messages()[1].text.startsWith(QStringLiteral("清除数据失败！")));
    EXPECT_TRUE(presenter.messages()[1].text.contains(QStringLiteral("清除所有数据"))) << presenter.messages()[1].text.toStdString();
    EXPECT_TRUE(session.NeedCloseConfirm);
    fb::Database db = database();
    EXPECT_EQ(countOf(db, QStringLiteral("xsdcb")), 1);
    EXPECT_EQ(countOf(db, QStringLiteral("ygzl")), 4);  // the default employee and the three of the fixture
}

TEST_F(ClearAllDataTest, ClearingLeavesTheStartingRowsAndEndsTheProgramWithoutTheQuestion)
{
    presenter.queueAnswer(MessageResult::Yes);
    ASSERT_TRUE(ClearAllData(*dm, session)) << boxes().join(u'\n').toStdString();
    // All the clearing goes out as a single call.
    EXPECT_EQ(connector.calls(), QStringList{"smExCmd"});
    ASSERT_EQ(presenter.messages().size(), 2u);
    EXPECT_EQ(presenter.messages()[1].text, QStringLiteral("数据清除成功，软件将自动关闭！"));
    EXPECT_FALSE(session.NeedCloseConfirm);

    // Opened only after the clearing, so it reads what was committed.
    fb::Database db = database();
    for (const char* table : {"skdzb", "fkdzb", "cgdzb", "ckpddzb", "spckdzb", "spczdzb", "sprkdzb", "xsdzb", "xsdcb",
                              "spcrkjl", "wldwfl", "wldwzl", "spfl", "spzl", "ygfl", "xtsz"})
        EXPECT_EQ(countOf(db, QLatin1String(table)), 0) << table;
    // bhgz and ygzl are missing from the list above because they do not end empty: they come back
    // to their starting rows, which for ygzl means that the fixture's three employees are gone.
    EXPECT_EQ(countOf(db, QStringLiteral("bhgz")), 12);
    EXPECT_EQ(coretest::selectAll(db, QStringLiteral("select ygxm, kdl from ygzl")),
              (std::vector<coretest::Row>{{coretest::Text("默认员工"), coretest::Int(1)}}));
    // Templates are not data: the fixture's and the account set's starter ones stay.
    EXPECT_EQ(countOf(db, QStringLiteral("dymb")), int64_t(StarterTemplates().size()) + 1);
}

}  // namespace
