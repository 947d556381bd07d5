// The connection settings dialog: its checks, the keys it reads and writes, and a person
// filling it in.

#include "client/core/ClientGlobals.h"
#include "client/core/FuWuQiPeiZhi.h"
#include "client/core/tests/DialogScript.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests the connection settings at two levels. Tables of typed values go straight to
// CheckConnectionInput, which returns a refusal text or fills a TLianJieInfo. The dialog tests
// then write an ini file, open the dialog on it, type and click as a person would, and compare the
// dialog's fields, its LjInfo and what ReadConnectionSettings finds in the file afterwards. The
// refusal texts below are compared word for word, so a change of wording in the dialog has to be
// made here too.
const QString BadIp = QStringLiteral("请输入合格的IP地址串！");
const QString NoDomain = QStringLiteral("域名不能为空！");
const QString NoKind = QStringLiteral("请选择一个连接方式！");
const QString BadPort = QStringLiteral("数据服务端口号应该为1~65535之间的数字！此端口是服务端数据服务监听端口。");

TEST(ConnectionInput, ChecksAddressThenPort)
{
    struct Case {
        // Filled by position: IP chosen, domain chosen, Ip, Domain, Port, number account chosen,
        // account, password.
        TConnectionInput input;
        QString refusal;
        ConType kind;
        QString host;
        int port;
    };
    // Blanks around a value are dropped, so " 1687 " gives 1687, while a domain of two blanks
    // counts as empty. The port limits are tried from both sides: 1 and 65535 pass, 0 and 65536
    // are refused, as are letters and an empty text. Only the field of the chosen kind counts: a
    // good domain does not help when IP is chosen and its field is empty.
    const Case cases[] = {
        {{true, false, " 192.168.1.10 ", "", " 1687 ", false, "", ""}, "", ConIp, "192.168.1.10", 1687},
        {{true, false, "192.168.1", "", "1687", false, "", ""}, BadIp, ConIp, "", 0},
        {{true, false, "999.1.1.1", "", "65535", false, "", ""}, "", ConIp, "999.1.1.1", 65535},  // checked at connect
        {{true, false, "", "srv.example", "1687", false, "", ""}, BadIp, ConIp, "", 0},
        {{false, true, "", "  ", "1687", false, "", ""}, NoDomain, ConIp, "", 0},
        {{false, true, "1.2.3.4", " srv.example ", "1", false, "", ""}, "", ConDomainname, "srv.example", 1},
        {{false, false, "1.2.3.4", "srv.example", "1687", false, "", ""}, NoKind, ConIp, "", 0},
        {{true, false, "1.2.3.4", "", "0", false, "", ""}, BadPort, ConIp, "", 0},
        {{true, false, "1.2.3.4", "", "65536", false, "", ""}, BadPort, ConIp, "", 0},
        {{true, false, "1.2.3.4", "", "port", false, "", ""}, BadPort, ConIp, "", 0},
        {{true, false, "1.2.3.4", "", "", false, "", ""}, BadPort, ConIp, "", 0},
        {{true, false, "1.2", "", "0", false, "", ""}, BadIp, ConIp, "", 0},  // the address is checked first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.input.Ip + "|" + c.input.Domain + "|" + c.input.Port).toStdString());
        TLianJieInfo info;
        // Marker values: whatever the check does not write still holds them afterwards.
        info.NumAccountNum = 77;
        info.HostName = QStringLiteral("before");
        const TConnectionCheck check = CheckConnectionInput(c.input, info);
        EXPECT_EQ(check.Refusal, c.refusal);
        // The flag separates a refused port from the other refusals, so a caller need not compare
        // texts.
        EXPECT_EQ(check.PortRefused, c.refusal == BadPort);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(info.LianJieLeiXin, c.kind);
            EXPECT_EQ(info.HostName, c.host);
            EXPECT_EQ(info.SuJuFuWuDuanKou, c.port);
        } else {
            EXPECT_EQ(info.HostName, QStringLiteral("before"));
        }
        // Choosing an IP or a domain keeps the stored account number, so switching the kind loses
        // nothing.
        EXPECT_EQ(info.NumAccountNum, 77);
    }
}

TEST(ConnectionInput, ANumberAccountNeedsItsNumberAndPassword)
{
    const QString empty = QStringLiteral("数字账号或者密码不能为空！");
    const struct {
        const char* account;
        const char* pass;
        const char* port;
        QString refusal;
    } cases[] = {
        {" 1001 ", " pw ", "1687", ""},
        {"", "pw", "1687", empty},
        {"1001", "  ", "1687", empty},
        {"1001", "pw", "0", BadPort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        TLianJieInfo info;
        info.HostName = QStringLiteral("before");
        // Neither IP nor domain is chosen, yet this is not refused as a missing kind, because the
        // sixth value chooses the number account. The address and domain are filled in to show
        // that they are ignored.
        const TConnectionCheck check =
            CheckConnectionInput({false, false, "1.2.3.4", "srv.example", c.port, true, c.account, c.pass}, info);
        EXPECT_EQ(check.Refusal, c.refusal);
        EXPECT_EQ(info.HostName, QStringLiteral("before"));  // kept for the other kinds
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(info.LianJieLeiXin, ConNumAccount);
            EXPECT_EQ(info.NumAccountNum, 1001);
            EXPECT_EQ(info.NumAccountPass, QStringLiteral("pw"));
            EXPECT_EQ(info.SuJuFuWuDuanKou, 1687);
        } else {
            // After a refusal the kind and the number are still those of a freshly made
            // TLianJieInfo.
            EXPECT_EQ(info.LianJieLeiXin, ConIp);
            EXPECT_EQ(info.NumAccountNum, 0);
        }
    }
}

// Gives each test its own folder and ini path, and collects message boxes in `boxes` instead of
// showing them, so that a refusal does not block the test waiting for a click.
class ConnectionDialogTest : public ::testing::Test {
protected:
    // AppInfo is global and outlives the test, so the log path is set anew for each test's folder.
    ConnectionDialogTest() { AppInfo.LogFile = dir.filePath(QStringLiteral("Log.txt")); }

    void writeIni(const char* text)
    {
        // WriteOnly empties an existing file, so a loop that calls this repeatedly starts each
        // case with that case's keys alone. The file is closed and flushed on return, before a
        // dialog reads it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Must stay above `ini`, whose initializer asks it for the path.
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("Set.Ini"));
    RecordingMessagePresenter boxes;
    // Declared after `boxes`, so it is destroyed before the presenter it refers to.
    ScopedMessagePresenter useBoxes{boxes};
};

TEST_F(ConnectionDialogTest, StoredSettingsAreShownAndOnlyTheCheckedKindIsEditable)
{
    struct Case {
        const char* ini;
        bool domain;
        QString ip, name, port;
    };
    const Case cases[] = {
        {"", false, "", "", "1687"},
        {"[FuWuSeZhi]\nLianJieLeiXin=1\nHostName=srv.example\nSuJuFuWuDuanKou=2000\n", true, "", "srv.example", "2000"},
        {"[FuWuSeZhi]\nLianJieLeiXin=2\nHostName=10.0.0.5\nSuJuFuWuDuanKou=2001\n", false, "10.0.0.5", "", "2001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        writeIni(c.ini);
        TfrmFuWuQiPeiZhi dialog(ini);
        // A child of a hidden dialog is never visible, so the visibility check below means
        // something only after this call.
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("服务器信息配置"));
        EXPECT_EQ(dialog.RBtnYuMin->isChecked(), c.domain);
        EXPECT_EQ(dialog.RBtnIP->isChecked(), !c.domain);
        EXPECT_EQ(dialog.EdtIP->text(), c.ip);
        EXPECT_EQ(dialog.EdtYuMin->text(), c.name);
        EXPECT_EQ(dialog.EdtSuJuFuWu->text(), c.port);
        EXPECT_EQ(dialog.EdtIP->isEnabled(), !c.domain);
        EXPECT_EQ(dialog.EdtYuMin->isEnabled(), c.domain);
        EXPECT_FALSE(dialog.grpSuZiZangHao->isVisible());  // no name service set
        EXPECT_FALSE(dialog.pnl3->text().isEmpty());
    }
}

TEST_F(ConnectionDialogTest, APersonCorrectsARefusedPortAndTheSettingsAreSaved)
{
    // The account keys belong to a kind that is not chosen here; they are present to show at the
    // end that saving a domain keeps them.
    writeIni("[FuWuSeZhi]\nLianJieLeiXin=0\nHostName=10.0.0.5\nNumAccountNum=42\nNumAccountPass=x\n");
    TfrmFuWuQiPeiZhi dialog(ini);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, stocktest::WaitMs));

    QTest::mouseClick(dialog.RBtnYuMin, Qt::LeftButton);
    EXPECT_TRUE(dialog.EdtYuMin->isEnabled());
    EXPECT_FALSE(dialog.EdtIP->isEnabled());
    person::typeInto(dialog.EdtYuMin, QStringLiteral("  srv.example "));
    person::typeInto(dialog.EdtSuJuFuWu, QStringLiteral("0"));
    person::click(dialog.btn1);
    // A refusal shows one box, leaves the dialog open and unsaved, and puts the focus on the port,
    // so that the person can correct it at once.
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, BadPort);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.HadSave);
    EXPECT_TRUE(dialog.EdtSuJuFuWu->hasFocus());

    person::typeInto(dialog.EdtSuJuFuWu, QStringLiteral("2100"));
    person::click(dialog.btn1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.HadSave);
    EXPECT_EQ(dialog.LjInfo.LianJieLeiXin, ConDomainname);
    EXPECT_EQ(dialog.LjInfo.HostName, QStringLiteral("srv.example"));
    EXPECT_EQ(dialog.LjInfo.SuJuFuWuDuanKou, 2100);
    // Read back from the file, since LjInfo alone would not prove that anything was written.
    const TLianJieInfo stored = ReadConnectionSettings(ini);
    EXPECT_EQ(stored.LianJieLeiXin, ConDomainname);
    EXPECT_EQ(stored.HostName, QStringLiteral("srv.example"));
    EXPECT_EQ(stored.SuJuFuWuDuanKou, 2100);
    EXPECT_EQ(stored.NumAccountNum, 42);
    EXPECT_EQ(stored.NumAccountPass, QStringLiteral("x"));
}

TEST_F(ConnectionDialogTest, WithANameServiceTheNumberAccountIsOfferedAndItsPasswordStoredProtected)
{
    // Kind, host and port equal the third case of the stored settings test. Only NameServiceUrl
    // differs, and it alone makes the group visible and the number account the checked kind.
    writeIni("[FuWuSeZhi]\nLianJieLeiXin=2\nHostName=10.0.0.5\nSuJuFuWuDuanKou=2001\nNumAccountNum=1001\n"
             "NumAccountPass=secret\nNameServiceUrl=http://ns.example/\n");
    TfrmFuWuQiPeiZhi dialog(ini);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.grpSuZiZangHao->isVisible());
    EXPECT_TRUE(dialog.RBtnSuZiZangHao->isChecked());
    EXPECT_FALSE(dialog.RBtnIP->isChecked());
    EXPECT_EQ(dialog.EdtSuZiZangHao->text(), QStringLiteral("1001"));
    EXPECT_EQ(dialog.EdtSuZiZangHaoMiMa->text(), QStringLiteral("secret"));
    EXPECT_EQ(dialog.EdtSuZiZangHaoMiMa->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.EdtSuZiZangHao->isEnabled());
    EXPECT_FALSE(dialog.EdtIP->isEnabled());

    person::typeInto(dialog.EdtSuZiZangHao, QStringLiteral("12x34"));  // digits only
    EXPECT_EQ(dialog.EdtSuZiZangHao->text(), QStringLiteral("1234"));
    person::typeInto(dialog.EdtSuZiZangHaoMiMa, QString());
    person::click(dialog.btn1);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("数字账号或者密码不能为空！"));
    EXPECT_FALSE(dialog.HadSave);

    person::typeInto(dialog.EdtSuZiZangHaoMiMa, QStringLiteral("新密码"));
    person::click(dialog.btn1);
    EXPECT_TRUE(dialog.HadSave);
    EXPECT_EQ(dialog.LjInfo.LianJieLeiXin, ConNumAccount);
    EXPECT_EQ(dialog.LjInfo.NumAccountNum, 1234);
    EXPECT_EQ(dialog.LjInfo.NumAccountPass, QStringLiteral("新密码"));
    // The host of the earlier settings survives saving a number account.
    EXPECT_EQ(dialog.LjInfo.HostName, QStringLiteral("10.0.0.5"));

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Both checks are needed: the password would also be absent if nothing had been written, and
    // the "aes:" mark shows that it was stored in protected form. Reading the settings turns it
    // back into the typed text.
    EXPECT_FALSE(text.contains(QStringLiteral("新密码")));
    EXPECT_TRUE(text.contains(QStringLiteral("NumAccountPass=aes:")));
    const TLianJieInfo stored = ReadConnectionSettings(ini);
    EXPECT_EQ(stored.LianJieLeiXin, ConNumAccount);
    EXPECT_EQ(stored.NumAccountNum, 1234);
    EXPECT_EQ(stored.NumAccountPass, QStringLiteral("新密码"));
}

TEST_F(ConnectionDialogTest, CancelSavesNothing)
{
    writeIni("[FuWuSeZhi]\nHostName=10.0.0.5\n");
    TfrmFuWuQiPeiZhi dialog(ini);
    dialog.show();
    person::typeInto(dialog.EdtIP, QStringLiteral("10.0.0.6"));
    person::click(dialog.btn2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.HadSave);
    EXPECT_EQ(ReadConnectionSettings(ini).HostName, QStringLiteral("10.0.0.5"));
}

} // namespace
