// The remote methods through the real transport against copies of the template: login, the gate,
// queries, writes and their notices, numbers, templates, the check and the lists.
#include "server/core/tests/ServerFixture.h"

#include "common/CmdIds.h"
#include "platform/dataset/CborPacket.h"
#include "platform/dataset/ValueText.h"
#include "platform/dataset/XmlPacket.h"

namespace {

using namespace servertest;

// The values of one field over the rows of a data packet, as text.
QStringList column(const Variant& packet, const char* field)
{
    // The form is chosen by the type of the packet: bytes are read as CBOR, anything else as XML
    // text. A test can therefore compare packed and unpacked answers with the same expected list.
    QString error;
    const std::optional<ds::Table> table = packet.type() == Variant::Type::Bytes
        ? ds::readCborPacket(packet.toBytes(), &error)
        : ds::readXmlPacket(packet.toString(), &error);
    // ADD_FAILURE records the failure without leaving the test, so the caller still compares an
    // empty list. Without the recorded failure, an expectation of no rows would also pass on an
    // unreadable packet.
    if (!table) {
        ADD_FAILURE() << "not a data packet: " << error.toStdString();
        return {};
    }
    // The comparison ignores case because Firebird reports unquoted names in capitals, while the
    // tests ask for "spmc" or "n". The loop runs to the end, so if two fields share a name the
    // last one is taken.
    qsizetype index = -1;
    for (qsizetype i = 0; i < table->fields.size(); ++i) {
        if (table->fields[i].name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0) {
        ADD_FAILURE() << "no field " << field;
        return {};
    }
    QStringList values;
    for (const ds::Row& row : table->rows)
        values << ds::plainText(row[size_t(index)]);
    return values;
}

// Builds the notice that a client hands in with its write. The handle 7 is an arbitrary mark that
// the relay test looks for again at the receiving session.
TCommandInfo notice(int32_t id, const char* par1)
{
    TCommandInfo cmd;
    cmd.MessageID = id;
    cmd.Par1 = Variant::fromString(QString::fromUtf8(par1));
    cmd.Par2 = Variant::fromString(QString());
    cmd.CtrlFormHandle = 7;
    return cmd;
}

// Both texts go into the SQL literals as they are, so neither may contain a single quote. The unit
// is fixed to "个", which the transaction test relies on as the value before its procedure changes
// it.
QString goodsInsert(const char* id, const char* name)
{
    return QStringLiteral("insert into spzl (id, spmc, xhgg, dw) values ('%1', '%2', '', '个')")
        .arg(QString::fromUtf8(id), QString::fromUtf8(name));
}

// GoogleTest builds a new fixture object for each test, so each starts with its own home folder,
// fresh account sets and a server on its own port. Rows, sessions and log lines of one test cannot
// show up in another.
class ServerMethods : public ::testing::Test {
protected:
    RunningServer server;
};

// The table covers the refusals, and the part after it looks at what a successful login leaves in
// the client and in the server's session list.
TEST_F(ServerMethods, LoginChecksNameAndPasswordAmongTheOperators)
{
    struct Case {
        const char* dbDir;
        const char* name;
        const char* password;
        bool ok;
        const char* reStr;
    };
    // The texts separate three kinds of refusal: a wrong password for a known operator, a name
    // that is not among the operators, and an account set that cannot be used. "PW1" fails because
    // the digest depends on case, and the name containing quotes has to be looked up as plain
    // text, which makes it just another unknown user.
    const Case cases[] = {
        {"zt01", "张三", "pw1", true, ""},
        {"zt01", "默认员工", "", true, ""},  // no password stored: the digest of the empty one
        {"zt01", "张三", "PW1", false, "用户密码错误！"},
        {"zt01", "赵六", "pw1", false, "此用户不存在！"},
        {"zt01", "王五", "pw3", false, "此用户不存在！"},  // an employee who may not log in
        {"zt01", "x' or '1'='1", "pw1", false, "此用户不存在！"},
        {"zt99", "张三", "pw1", false, "服务端出错！1"},
        {"../zt01", "张三", "pw1", false, "服务端出错！1"},
    };
    // A new client for each row keeps the session and operator of a successful login out of the
    // next case.
    for (const Case& c : cases) {
        Client client(server, QString::fromLatin1(c.dbDir));
        // The start value differs from all expected texts, so a successful login has to deliver an
        // empty text of its own.
        QString reStr = QStringLiteral("unset");
        EXPECT_EQ(client.login(QString::fromUtf8(c.name), QString::fromUtf8(c.password), &reStr), c.ok) << c.name;
        EXPECT_EQ(reStr, QString::fromUtf8(c.reStr)) << c.name;
    }

    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    // The client typed in just a name and a password, so the ID and the rights checked below come
    // from the server's answer.
    EXPECT_EQ(client.SessionId.size(), 15);
    EXPECT_EQ(client.User.ID, QStringLiteral("E1"));
    EXPECT_EQ(client.User.Name, QStringLiteral("张三"));
    EXPECT_EQ(client.User.QuanXian, QString(115, u'1'));
    EXPECT_TRUE(server.sessions.HasSession(client.SessionId));

    // The same session logging in to another account set gets a new identifier.
    const QString first = client.SessionId;
    // The client keeps its SessionId, and login sends it along in the pre-filled answer. That is
    // how the server can tell which session is moving and drop it, as the last check expects.
    client.DbDir = QStringLiteral("zt02");
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    EXPECT_NE(client.SessionId, first);
    EXPECT_FALSE(server.sessions.HasSession(first));
}

// The order of the logins matters: the two listeners must have sessions before the second client
// logs in, or there would be nobody to notify.
TEST_F(ServerMethods, ALoginIsAnnouncedToTheOtherSessionsOfTheAccountSet)
{
    Client first(server);
    Client elsewhere(server, QStringLiteral("zt02"));
    ASSERT_TRUE(first.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    ASSERT_TRUE(elsewhere.login(QStringLiteral("张三"), QStringLiteral("pw1")));

    Client second(server);
    ASSERT_TRUE(second.login(QStringLiteral("张三"), QStringLiteral("pw1")));

    // A poll hands out one notice. Had the login in zt02 been announced here as well, it would
    // have come first and its session identifier would not match that of the second client.
    const TCommandInfo seen = first.poll();
    EXPECT_EQ(seen.MessageID, CmdId::OperatorLoggedIn);
    EXPECT_EQ(seen.Par1.toString(), QStringLiteral("张三"));
    EXPECT_EQ(seen.Par2.toString(), second.SessionId);
    // After its one notice the first session's queue is empty. The newcomer is not told of its own
    // login, and the session in the other account set hears nothing.
    EXPECT_EQ(first.poll().MessageID, CmdId::Nothing);
    EXPECT_EQ(second.poll().MessageID, CmdId::Nothing);
    EXPECT_EQ(elsewhere.poll().MessageID, CmdId::Nothing);
}

// This operator holds rights 84 and 85 alone, so the same harmless select can be allowed or
// refused purely by the right number sent with it.
TEST_F(ServerMethods, TheGateVerifiesTheOperatorAndTheRightOnEveryCall)
{
    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    const QStringList select = {QStringLiteral("select id from spzl")};

    struct Case {
        int needQx;
        bool ok;
        const char* reStr;
    };
    // Right n is character n of a string of 115, so 1 and 115 are the limits and 0 and 116 fall
    // just outside them. Right 85 is granted; 2 passes although its character is '0' for this
    // operator; 86 is a real right that is missing, and the refusal names it.
    const Case cases[] = {
        {85, true, ""},
        {2, true, ""},  // needs no right
        {86, false, "该操作需要：商品删除 权限"},
        {0, false, "该操作需要的权限编号0不存在！"},
        {116, false, "该操作需要的权限编号116不存在！"},
    };
    for (const Case& c : cases) {
        TsmGetSj_Out answer;
        EXPECT_EQ(client.query(select, c.needQx, answer), c.ok) << c.needQx;
        EXPECT_EQ(answer.ReStr, QString::fromUtf8(c.reStr)) << c.needQx;
    }

    // The rights the client holds do not count: the database's do.
    client.User.QuanXian = QString(115, u'1');
    // The select and right 86 are the same as in the refused case above; the difference is the
    // full rights string that the client now sends.
    TsmGetSj_Out answer;
    EXPECT_FALSE(client.query(select, 86, answer));

    // Nor does an earlier login: the operator is verified again.
    client.User.Pass = Md5HexOfText(QStringLiteral("guess"));
    // Number 2 passed before with this same operator, so the refusal here can come from the
    // changed digest alone.
    EXPECT_FALSE(client.query(select, 2, answer));
    EXPECT_EQ(answer.ReStr, QStringLiteral("用户密码错误！"));
}

// Runs the same two selects through smGetSj2 and smGetSj1 and expects equal rows from both, with
// only the packet form differing.
TEST_F(ServerMethods, QueriesAnswerOnePacketPerSelectInBothForms)
{
    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    TsmExCmd_Out written;
    ASSERT_TRUE(client.execute({goodsInsert("G1", "扳手"), goodsInsert("G2", "螺钉")}, Variant(),
                               notice(CmdId::Nothing, "spzl"), 84, written))
        << written.ReStr.toStdString();

    // Both selects are ordered by id because the expected lists are compared in order. The filter
    // on kdl leaves out E3, who is an employee without login.
    const QStringList selects = {QStringLiteral("select id, spmc from spzl order by id"),
                                 QStringLiteral("select ygxm from ygzl where kdl = 1 order by id")};
    for (const bool packed : {false, true}) {
        TsmGetSj_Out answer;
        ASSERT_TRUE(client.query(selects, 2, answer, packed)) << answer.ReStr.toStdString();
        EXPECT_EQ(answer.ReStr, QString());
        ASSERT_EQ(answer.JgData.size(), 2);
        // The type is checked separately because column reads either form and would not notice if
        // the two were exchanged.
        EXPECT_EQ(answer.JgData.at(0).type(), packed ? Variant::Type::Bytes : Variant::Type::String);
        EXPECT_EQ(column(answer.JgData.at(0), "spmc"), (QStringList{QStringLiteral("扳手"), QStringLiteral("螺钉")}));
        EXPECT_EQ(column(answer.JgData.at(1), "ygxm"), (QStringList{QStringLiteral("默认员工"), QStringLiteral("张三"),
                                                                    QStringLiteral("李四")}));
    }
}

// The good select comes first on purpose, to show that its packet survives the failure of the one
// after it.
TEST_F(ServerMethods, AFailingSelectFailsTheQueryAndKeepsTheEarlierPackets)
{
    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    TsmGetSj_Out answer;
    EXPECT_FALSE(client.query({QStringLiteral("select id from spzl"), QStringLiteral("select nosuchcolumn from spzl")},
                              2, answer));
    EXPECT_EQ(answer.ReStr, QStringLiteral("201101261431数据库查询失败！"));
    // The answer still has a place for both selects, so a client can tell by position which one
    // failed.
    ASSERT_EQ(answer.JgData.size(), 2);
    // The goods table is empty after the reset, so no rows is the right result. It also proves
    // that the packet is readable and has the field, since column would otherwise record a
    // failure.
    EXPECT_EQ(column(answer.JgData.at(0), "id"), QStringList());
    EXPECT_TRUE(answer.JgData.at(1).isEmpty());
    EXPECT_TRUE(server.log().contains(QStringLiteral("201101261431")));
    EXPECT_TRUE(server.log().contains(QStringLiteral(" ML:select nosuchcolumn from spzl")));
}

// The selects of one call may run side by side on connections of their own, but a select that
// writes (as a report procedure does) keeps them in one transaction: the next select of the call
// sees its write, the write is kept when the call succeeds and undone when a later select fails.
TEST_F(ServerMethods, ASelectThatWritesStaysInTheTransactionOfItsCall)
{
    // The unit of G1 is the witness: it starts as "个", a failing call tries to make it "千克", and a
    // successful call makes it "箱".
    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    TsmExCmd_Out written;
    // The procedure updates the row and returns one record, so a plain select on it writes. Its
    // whole text is one list entry, and the semicolons inside belong to the procedure body.
    ASSERT_TRUE(client.execute({goodsInsert("G1", "扳手"),
                                QStringLiteral("create procedure SET_UNIT (U varchar(20)) returns (N integer) as begin"
                                               " update spzl set dw = :U where id = 'G1'; N = 1; suspend; end")},
                               Variant(), notice(CmdId::Nothing, "spzl"), 84, written))
        << written.ReStr.toStdString();
    // Reads the unit in a call of its own, after the call under test has ended, so it shows what
    // was kept rather than what was seen inside that transaction. A failed read gives an empty
    // list, which matches neither expected unit.
    const auto unit = [&] {
        TsmGetSj_Out answer;
        EXPECT_TRUE(client.query({QStringLiteral("select dw from spzl where id = 'G1'")}, 2, answer));
        return answer.JgData.size() == 1 ? column(answer.JgData.at(0), "dw") : QStringList();
    };

    // The first select has already changed the unit to "千克" when the second one fails on an
    // unknown column. Reading "个" afterwards shows that the write was undone with the call.
    TsmGetSj_Out answer;
    EXPECT_FALSE(client.query({QStringLiteral("select N from SET_UNIT('千克')"), QStringLiteral("select nosuchcolumn from spzl")},
                              2, answer));
    EXPECT_EQ(answer.ReStr, QStringLiteral("201101261431数据库查询失败！"));
    EXPECT_EQ(unit(), QStringList{QStringLiteral("个")});

    ASSERT_TRUE(client.query({QStringLiteral("select N from SET_UNIT('箱')"), QStringLiteral("select dw from spzl where id = 'G1'"),
                              QStringLiteral("select spmc from spzl where id = 'G1'")},
                             2, answer))
        << answer.ReStr.toStdString();
    ASSERT_EQ(answer.JgData.size(), 3);
    EXPECT_EQ(column(answer.JgData.at(0), "n"), QStringList{QStringLiteral("1")});
    // The second select has to see "箱" before the call is finished, which works only if it shares
    // the transaction of the first. The read after it then shows that the value was kept.
    EXPECT_EQ(column(answer.JgData.at(1), "dw"), QStringList{QStringLiteral("箱")});
    EXPECT_EQ(column(answer.JgData.at(2), "spmc"), QStringList{QStringLiteral("扳手")});
    EXPECT_EQ(unit(), QStringList{QStringLiteral("箱")});
}

// The third insert repeats the id G1, so two valid inserts precede the failing one and would
// remain if the statements were committed one by one.
TEST_F(ServerMethods, AWriteRunsWholeOrNotAtAll)
{
    Client writer(server);
    Client other(server);
    ASSERT_TRUE(writer.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    ASSERT_TRUE(other.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    while (writer.poll().MessageID != CmdId::Nothing) {}  // the login notice

    TsmExCmd_Out answer;
    EXPECT_FALSE(writer.execute({goodsInsert("G1", "扳手"), goodsInsert("G2", "螺钉"), goodsInsert("G1", "重复")},
                                Client::texts({QStringLiteral("select * from spzl")}), notice(CmdId::RecordAdded, "spzl"),
                                84, answer));
    EXPECT_TRUE(answer.ReStr.startsWith(QStringLiteral("201101261431"))) << answer.ReStr.toStdString();
    EXPECT_TRUE(answer.ReStr.contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << answer.ReStr.toStdString();
    // The count is taken on a separate connection, outside the writer's session, so it sees what
    // was really committed.
    fb::Database db = server.attach();
    EXPECT_EQ(coretest::countOf(db, QStringLiteral("spzl")), 0);
    // This client logged in last, so no login notice is waiting for it, and a notice found here
    // could only come from the failed write.
    EXPECT_EQ(other.poll().MessageID, CmdId::Nothing);

    // Logged statements hide password digests.
    EXPECT_FALSE(writer.execute({QStringLiteral("update ygzl set MM= 'a1b2''c3', nosuch = 1 where id = 'E1'")},
                                Variant(), notice(CmdId::Nothing, "ygzl"), 2, answer));
    // The unknown column makes the statement fail and so reach the log. The masked literal
    // contains a doubled quote, which belongs to the value: masking must run on to the closing
    // quote, or "c3" would remain after the stars.
    EXPECT_TRUE(server.log().contains(QStringLiteral("set MM= '***', nosuch = 1"))) << server.log().toStdString();
    EXPECT_FALSE(server.log().contains(QStringLiteral("a1b2")));
}

// Three sessions show the reach of a notice: the writer gets it in its answer, the colleague in
// the same account set gets it by polling, and the session in zt02 gets nothing.
TEST_F(ServerMethods, AWritesNoticeReachesTheOtherSessionsWithTheFollowUpRows)
{
    Client writer(server);
    Client colleague(server);
    Client elsewhere(server, QStringLiteral("zt02"));
    ASSERT_TRUE(writer.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    ASSERT_TRUE(colleague.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    ASSERT_TRUE(elsewhere.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    // The colleague's login is waiting in the writer's queue. Unless it is taken out first, the
    // later check that the writer receives no notice of its own write would find it.
    while (writer.poll().MessageID != CmdId::Nothing) {}  // the login notice

    // The middle entry is empty and the last has blanks around it. Results keep the positions of
    // their selects, so the empty one yields an empty value instead of moving the third result up.
    const Variant followUp = Client::texts({QStringLiteral("select id, spmc from spzl where id = 'G9'"), QString(),
                                            QStringLiteral("  select count(*) as n from spzl  ")});
    TsmExCmd_Out answer;
    ASSERT_TRUE(writer.execute({goodsInsert("G9", "锤子")}, followUp, notice(CmdId::RecordAdded, "spzl"), 84, answer))
        << answer.ReStr.toStdString();
    EXPECT_EQ(answer.ReStr, QString());
    ASSERT_EQ(answer.Cmd.NeiRon.size(), 3);
    // The follow-up select finds the row just inserted, so it runs after the insert has taken
    // effect.
    EXPECT_EQ(column(answer.Cmd.NeiRon.at(0), "spmc"), QStringList{QStringLiteral("锤子")});
    EXPECT_TRUE(answer.Cmd.NeiRon.at(1).isEmpty());
    EXPECT_EQ(column(answer.Cmd.NeiRon.at(2), "n"), QStringList{QStringLiteral("1")});

    const TCommandInfo relayed = colleague.poll();
    EXPECT_EQ(relayed.MessageID, CmdId::RecordAdded);
    EXPECT_EQ(relayed.Par1.toString(), QStringLiteral("spzl"));
    EXPECT_EQ(relayed.CtrlFormHandle, 7u);
    // The colleague receives the same rows that the writer got in its answer and needs no query of
    // its own.
    EXPECT_TRUE(relayed.NeiRon == answer.Cmd.NeiRon);
    EXPECT_EQ(writer.poll().MessageID, CmdId::Nothing);
    EXPECT_EQ(elsewhere.poll().MessageID, CmdId::Nothing);
}

// Once the write is committed, the answer must stay True whatever happens to the notice; a client
// told of a failure might enter the same record again.
TEST_F(ServerMethods, ACommittedWriteStaysReportedAsCommittedWhenItsNoticeFails)
{
    Client writer(server);
    Client colleague(server);
    ASSERT_TRUE(writer.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    ASSERT_TRUE(colleague.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    fb::Database db = server.attach();

    // A follow-up select that fails: the notice turns into "nothing" and is not relayed.
    TsmExCmd_Out answer;
    // The caller is not told of the failed follow-up: the text is empty, and only the changed
    // message number and the log show it.
    EXPECT_TRUE(writer.execute({goodsInsert("G1", "扳手")}, Client::texts({QStringLiteral("select nosuch from spzl")}),
                               notice(CmdId::RecordAdded, "spzl"), 84, answer));
    EXPECT_EQ(answer.ReStr, QString());
    EXPECT_EQ(answer.Cmd.MessageID, CmdId::Nothing);
    EXPECT_TRUE(server.log().contains(QStringLiteral("201101272257")));

    // A follow-up list the relay cannot read: committed all the same, with the relay's text.
    Variant unreadable = Variant::array(1);
    // The entry is itself an array where a select text is expected, so the failure arises in
    // reading the list and not in the database.
    unreadable[0] = Variant::arrayOf({Variant::fromString(QStringLiteral("select 1 from rdb$database"))});
    EXPECT_TRUE(writer.execute({goodsInsert("G2", "螺钉")}, unreadable, notice(CmdId::RecordAdded, "spzl"), 84, answer));
    EXPECT_EQ(answer.ReStr, QStringLiteral("命令执行成功，但数据同步发生错误，不影响正常使用。"));

    // Both goods are there although neither notice could be delivered.
    EXPECT_EQ(coretest::countOf(db, QStringLiteral("spzl")), 2);
    EXPECT_EQ(colleague.poll().MessageID, CmdId::Nothing);
}

// Asks for a number, saves a document under it and asks again. The saved document is what moves
// the serial on.
TEST_F(ServerMethods, NewDocumentNumbersFollowTheRuleAndTheSavedNumbers)
{
    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    const auto number = [&](const char* dbDir, const char* stName, QString& text) {
        Variant varOut = TsmGetNewBianHao_OutToOle({});
        const bool ok = client.call("smGetNewBianHao",
                                    TsmGetNewBianHao_inToOle({QString(), QString::fromLatin1(stName), QString::fromLatin1(dbDir)}),
                                    varOut).toBool();
        text = TsmGetNewBianHao_OutFromOle(varOut).ReStr;
        return ok;
    };
    // The reset rules: prefix, four-digit year, month, no day, four-digit serial. The date is read
    // around the call, so a call across midnight still finds its month.
    const auto headsAround = [](const std::function<void()>& call) {
        // The month is read before and after the call, and either is accepted. For a call from 31
        // January into 1 February 2024 the heads would be "XSD-202401" and "XSD-202402".
        const QString before = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        call();
        return QStringList{QStringLiteral("XSD-") + before,
                           QStringLiteral("XSD-") + QDate::currentDate().toString(QStringLiteral("yyyyMM"))};
    };

    QString first;
    QStringList heads = headsAround([&] { EXPECT_TRUE(number("zt01", "xsdzbst", first)); });
    // The head is 10 characters long, 4 for "XSD-" and 6 for year and month, so the serial starts
    // at position 10. The first number in January 2024 would be "XSD-2024010001".
    EXPECT_TRUE(heads.contains(first.left(10)) && first.mid(10) == QStringLiteral("0001")) << first.toStdString();

    TsmExCmd_Out saved;
    // The row stores the first number in djbh, so the next request has to count on from it to
    // 0002.
    ASSERT_TRUE(client.execute({QStringLiteral("insert into xsdzb (lsh, djbh, djlx) values ('L1', '%1', 4)").arg(first)},
                               Variant(), notice(CmdId::RecordAdded, "xsdzbst"), 16, saved))
        << saved.ReStr.toStdString();
    QString second;
    heads = headsAround([&] { EXPECT_TRUE(number("zt01", "xsdzbst", second)); });
    EXPECT_EQ(second, first.left(10) + QStringLiteral("0002"));

    QString text;
    // The two refusals differ in their text: a name that gets no number leaves it empty, while an
    // unusable account-set folder is reported as a server error.
    EXPECT_FALSE(number("zt01", "ygzl", text));
    EXPECT_EQ(text, QString());
    EXPECT_FALSE(number("zt01/..", "xsdzbst", text));
    EXPECT_EQ(text, QStringLiteral("服务端错误2"));
}

// Follows one template through adding, reading back, a refused duplicate and a replacement, then
// has an operator without the right try to add another.
TEST_F(ServerMethods, TemplatesAreStoredReplacedAndReadBack)
{
    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    // Wraps the file in a packet of one row with the single binary field "mb", the form that both
    // adding and replacing take.
    const auto packetOf = [](const QByteArray& file) {
        ds::Field mb;
        mb.name = QStringLiteral("mb");
        mb.type = ds::FieldType::Binary;
        return Variant::fromBytes(ds::writeCborPacket({mb}, {ds::Row{FieldValue(file)}}));
    };
    const QByteArray original("<?xml version=\"1.0\"?><TfrxReport>销售单</TfrxReport>\0\xff", 52);
    // The second taken off leaves room for a stored time that is less precise than the clock read
    // here.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    // The name contains a quote to show that it is stored as text; it is compared again after
    // reading back.
    TsmMbJr_in add{client.User, 8, client.DbDir, QStringLiteral("xsd"), QStringLiteral("O'Brien 格式"), packetOf(original)};
    Variant varOut = TsmMbJr_outToOle({});
    ASSERT_TRUE(client.call("smMbJr", TsmMbJr_inToOle(add), varOut).toBool()) << TsmMbJr_outFromOle(varOut).ReStr.toStdString();
    const TsmMbJr_out added = TsmMbJr_outFromOle(varOut);
    EXPECT_EQ(added.ReStr, QString());
    EXPECT_EQ(added.bh.size(), 17);
    EXPECT_GE(Variant::fromDateTime(added.xgsj).toDateTime(), before);

    TsmGetSj_Out read;
    // The packed form is requested because the result is read with toBytes and the CBOR reader
    // below.
    ASSERT_TRUE(client.query({QStringLiteral("select mb, mbm, xgsj from dymb where bh = '%1'").arg(added.bh)}, 2, read, true));
    QString error;
    const std::optional<ds::Table> table = ds::readCborPacket(read.JgData.at(0).toBytes(), &error);
    ASSERT_TRUE(table && table->rows.size() == 1) << error.toStdString();
    EXPECT_EQ(std::get<QByteArray>(table->rows[0][0]), original);
    EXPECT_EQ(std::get<QString>(table->rows[0][1]), QStringLiteral("O'Brien 格式"));
    // The times must be exactly equal, so the answer has to carry the time as the database keeps
    // it, not a more precise one from before storing.
    EXPECT_EQ(Variant::fromDateTime(std::get<QDateTime>(table->rows[0][2])).toDouble(), added.xgsj);

    // The same kind and name again is refused; so is a template change without right 8.
    varOut = TsmMbJr_outToOle({});
    EXPECT_FALSE(client.call("smMbJr", TsmMbJr_inToOle(add), varOut).toBool());
    EXPECT_EQ(TsmMbJr_outFromOle(varOut).ReStr, QStringLiteral("存在相同名称的模板！"));

    const QByteArray changed("<TfrxReport>新</TfrxReport>");
    // The new contents are always the same; the caller varies just the template number, once an
    // existing one and once one that was never given out.
    const auto replace = [&](const QString& bh, TsmMbXg_out& answer) {
        Variant out = TsmMbXg_outToOle({});
        const bool ok = client.call("smMbXg", TsmMbXg_inToOle({client.User, 8, client.DbDir, bh, packetOf(changed)}), out).toBool();
        answer = TsmMbXg_outFromOle(out);
        return ok;
    };
    TsmMbXg_out replaced;
    ASSERT_TRUE(replace(added.bh, replaced)) << replaced.ReStr.toStdString();
    // Not a strict comparison, because both changes may fall within the same step of the clock.
    EXPECT_GE(replaced.xgsj, added.xgsj);
    fb::Database db = server.attach();
    EXPECT_EQ(coretest::selectOne(db, QStringLiteral("select mb from dymb where bh = '%1'").arg(added.bh)), FieldValue(changed));
    EXPECT_FALSE(replace(QStringLiteral("20000101000000000"), replaced));
    EXPECT_EQ(replaced.ReStr, QStringLiteral("此模板不存在！"));

    Client clerk(server);
    ASSERT_TRUE(clerk.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    varOut = TsmMbJr_outToOle({});
    // The name is new, so the refusal cannot be the one for duplicates; it must come from the
    // missing right 8.
    TsmMbJr_in other{clerk.User, 8, clerk.DbDir, QStringLiteral("xsd"), QStringLiteral("另一个"), packetOf(original)};
    EXPECT_FALSE(clerk.call("smMbJr", TsmMbJr_inToOle(other), varOut).toBool());
    EXPECT_EQ(TsmMbJr_outFromOle(varOut).ReStr, QStringLiteral("该操作需要：打印模板管理 权限"));
    // One row of this kind is left: neither the duplicate nor the refused template was stored.
    EXPECT_EQ(coretest::countOf(db, QStringLiteral("dymb"), QStringLiteral("mblx = 'xsd'")), 1);
}

// Uses zt02 because the fixture leaves it without the version scripts, whereas zt01 is already
// current.
TEST_F(ServerMethods, TheCheckBringsAFreshAccountSetToTheCurrentVersion)
{
    Client client(server, QStringLiteral("zt02"));
    struct Case {
        const char* dbDir;
        bool ok;
        const char* message;
    };
    // The second case names the same account set in capitals after the first has updated it, so it
    // also shows that checking a current set again succeeds. The empty name is refused with a
    // text.
    for (const Case& c : {Case{"zt02", true, ""}, Case{"ZT02", true, ""}, Case{"", false, "服务器错误2"}}) {
        Variant varOut = Variant::fromString(QString());
        EXPECT_EQ(client.call("smDbCheck", Variant::fromString(QString::fromLatin1(c.dbDir)), varOut).toBool(), c.ok)
            << c.dbDir;
        EXPECT_EQ(varOut.toString(), QString::fromUtf8(c.message)) << c.dbDir;
    }
    fb::Database db = server.attach(QStringLiteral("zt02"));
    // The expected value is given as a 64-bit integer because a FieldValue equals another only if
    // the type it holds matches too.
    EXPECT_EQ(coretest::selectOne(db, QStringLiteral("select ver_no from version_number")),
              FieldValue(int64_t(CurrentDbVersion)));
}

// Both lists are fetched without a login, as a login screen needs them before there is an
// operator.
TEST_F(ServerMethods, TheListsOfAccountSetsAndOperators)
{
    Client client(server);
    Variant sets;
    ASSERT_TRUE(client.call("smGetZtLst", Variant(), sets).toBool());
    const QString xml = TsmGetZtLst_OutFromOle(sets).ZtLst;
    EXPECT_EQ(column(Variant::fromString(xml), "ztdir"), (QStringList{QStringLiteral("zt01"), QStringLiteral("zt02")}));
    EXPECT_EQ(column(Variant::fromString(xml), "ztm"), (QStringList{QStringLiteral("一号账套"), QStringLiteral("二号账套")}));

    Variant operators;
    ASSERT_TRUE(client.call("smGetYhLb", TsmGetYhLb_InToOle({QStringLiteral("zt01")}), operators).toBool());
    // E3 is missing because kdl is 0. The order is not that of the ids, by which the default
    // operator would come first.
    EXPECT_EQ(column(operators, "ygxm"),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("默认员工")}));
    EXPECT_FALSE(client.call("smGetYhLb", TsmGetYhLb_InToOle({QStringLiteral("zt99")}), operators).toBool());
}

// Checks the session in the server's own list before and after the exit, so the second check
// cannot pass merely because the session never existed.
TEST_F(ServerMethods, ExitEndsTheSession)
{
    Client client(server);
    ASSERT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));
    ASSERT_TRUE(server.sessions.HasSession(client.SessionId));
    Variant unused;
    EXPECT_TRUE(client.call("smExit", TsmExit_inToOle({client.SessionId}), unused).toBool());
    EXPECT_FALSE(server.sessions.HasSession(client.SessionId));

    // A record that is not the one-element array: logged, and the call answers False.
    EXPECT_FALSE(client.call("smExit", Variant::fromString(client.SessionId), unused).toBool());
    // Unlike a malformed query record, which raises an error at the client, this one is noticed
    // just through the False answer and the log entry.
    EXPECT_TRUE(server.log().contains(QStringLiteral("201105060822")));
}

// Two failures that reach the client as exceptions, told apart by their kind: one from a call on a
// working connection, one from connecting.
TEST_F(ServerMethods, MalformedRecordsAndWrongConnectionPasswordsFailTheCall)
{
    Client client(server);
    Variant varOut;
    try {
        client.call("smGetSj2", Variant::fromString(QStringLiteral("select 1 from rdb$database")), varOut);
        ADD_FAILURE() << "a malformed record was answered";
    } catch (const rpc::Error& e) {
        // Remote means that the server answered with an error, so the connection itself did not
        // break; the text names the record that could not be read.
        EXPECT_EQ(e.kind(), rpc::ErrorKind::Remote);
        EXPECT_TRUE(e.text().contains(QStringLiteral("TsmGetSj_in"))) << e.text().toStdString();
    }
    // The connection stays usable.
    EXPECT_TRUE(client.login(QStringLiteral("张三"), QStringLiteral("pw1")));

    // The bare transport client is used because the constructor of the fixture's Client connects
    // at once with the right password.
    rpc::Client intruder;
    try {
        intruder.connect(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("000000000000"), kCallTimeoutMs);
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const rpc::Error& e) {
        EXPECT_EQ(e.kind(), rpc::ErrorKind::AuthFailed);
    }
}

} // namespace
