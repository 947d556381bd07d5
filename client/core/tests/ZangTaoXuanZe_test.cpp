// The account-set choice: the server's list, the local folders kept in line with it, entering
// a set, and the refusals.

#include "client/core/ZangTaoXuanZe.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/StartFormsFixture.h"
#include "common/IniHelpers.h"
#include "platform/grid/DataGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

class ZangTaoXuanZeTest : public StartFormsFixture {
protected:
    void SetUp() override
    {
        StartFormsFixture::SetUp();
        writeFile(home + "defzt/dymb.mdb", "cache");
        writeFile(AppInfo.DataPath + "zt01/Set.Ini");
        writeFile(AppInfo.DataPath + "old/data.db");
    }

    std::unique_ptr<TFrmZangTaoXuanZe> open()
    {
        auto form = std::make_unique<TFrmZangTaoXuanZe>();
        form->fIsShowModal = true;
        form->ChuShiZhi();
        form->show();
        return form;
    }

    QString current(TFrmZangTaoXuanZe& f, const char* field) { return f.Cds1.fieldByName(field).asString(); }
};

TEST_F(ZangTaoXuanZeTest, ListsTheSetsRemovesUnlistedFoldersAndEntersTheLastChoice)
{
    serveAccountSets({{"一号账套", "zt01"}, {"二号账套", "zt02"}});
    IniWriteString("LastZangTao", "LastZangTao", "二号账套", AppInfo.IniFile);

    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("账套选择"));
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(form->Cds1.recordCount(), 2);
    EXPECT_EQ(current(*form, "ztm"), QStringLiteral("二号账套"));
    EXPECT_EQ(form->DbGrd1->currentRow(), 1);
    EXPECT_EQ(form->DbGrd1->column(0).caption, QStringLiteral("账套名"));
    EXPECT_EQ(form->DbGrd1->column(2).caption, QStringLiteral("建立时间"));
    EXPECT_EQ(form->Cds1.displayTextAt(0, form->Cds1.fieldIndex("JLRQ")), QStringLiteral("2024-01-01 08:30:05"));
    EXPECT_FALSE(QFileInfo::exists(AppInfo.DataPath + "old"));
    EXPECT_TRUE(QFileInfo::exists(AppInfo.DataPath + "zt01/Set.Ini"));
    for (QPushButton* hidden : {form->btn2, form->btn3, form->btn4})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(form->btn5->isVisible());
    EXPECT_TRUE(form->lbl2->isVisible());
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/ZangTaoXuanZe.png")));

    person::click(form->btn1);
    EXPECT_TRUE(form->HadSelect);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ZtInfo.Name, QStringLiteral("二号账套"));
    EXPECT_EQ(ZtInfo.DirName, QStringLiteral("zt02"));
    EXPECT_EQ(ZtInfo.Path, AppInfo.DataPath + "zt02/");
    EXPECT_EQ(ZtInfo.IniFile, AppInfo.DataPath + "zt02/Set.Ini");
    EXPECT_TRUE(QFileInfo::exists(AppInfo.DataPath + "zt02/dymb.mdb"));  // made from defzt
    EXPECT_EQ(IniReadString("LastZangTao", "LastZangTao", AppInfo.IniFile, {}), QStringLiteral("二号账套"));
}

TEST_F(ZangTaoXuanZeTest, WithoutARememberedChoiceTheFirstSetIsCurrent)
{
    serveAccountSets({{"一号账套", "zt01"}, {"二号账套", "zt02"}});
    auto form = open();
    EXPECT_EQ(current(*form, "ztm"), QStringLiteral("一号账套"));
    person::click(form->btn1);
    EXPECT_EQ(ZtInfo.DirName, QStringLiteral("zt01"));
    EXPECT_TRUE(QFileInfo::exists(AppInfo.DataPath + "zt01/Set.Ini"));  // the existing folder is kept
    EXPECT_FALSE(QFileInfo::exists(AppInfo.DataPath + "zt01/dymb.mdb"));
}

TEST_F(ZangTaoXuanZeTest, AListThatCannotBeHadTouchesNoFolderAndClosesTheChoice)
{
    struct Case {
        const char* what;
        ScriptedServer::Answer answer;
        QStringList boxes;
    };
    const QString failed = QStringLiteral("取得账套列表失败!");
    const Case cases[] = {
        {"refused", answerWith(false, TsmGetZtLst_OutToOle({QString()})), {failed}},
        {"transport", failTransport(QStringLiteral("断开")), {QStringLiteral("网络错误！错误号为：201104061607"), failed}},
        {"not a packet", answerWith(true, TsmGetZtLst_OutToOle({QStringLiteral("<html>")})), {failed}},
        {"no folder column",
         answerWith(true, TsmGetZtLst_OutToOle({operatorNames({QStringLiteral("张三")})})), {failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presenter = RecordingMessagePresenter();
        server.on(QStringLiteral("smGetZtLst"), c.answer);
        auto form = open();
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_TRUE(QFileInfo::exists(AppInfo.DataPath + "old/data.db"));
        EXPECT_TRUE(stocktest::waitUntil([&] { return !form->isVisible(); }));
        EXPECT_FALSE(form->HadSelect);
    }
}

TEST_F(ZangTaoXuanZeTest, EnteringIsRefusedWithoutAUsableSet)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> sets;
        bool removeTemplate;
        QString box;
        const char* notMade;
    };
    const Case cases[] = {
        {"empty list", {}, false, QStringLiteral("没有登录的账套"), nullptr},
        {"folder leaves data", {{"坏账套", "../outside"}}, false, QStringLiteral("账套文件夹名不合法：../outside"),
         "../outside"},
        {"no template", {{"三号账套", "zt03"}}, true,
         QStringLiteral("写入文件失败，请查看软件是否具有当前目录读写权限！"), "zt03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        presenter = RecordingMessagePresenter();
        if (c.removeTemplate)
            QDir(home + "defzt").removeRecursively();
        serveAccountSets(c.sets);
        auto form = open();
        person::click(form->btn1);
        EXPECT_EQ(boxTexts(), QStringList{c.box});
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->HadSelect);
        if (c.notMade) {
            EXPECT_FALSE(QFileInfo::exists(AppInfo.DataPath + c.notMade));
        }
    }
}

TEST_F(ZangTaoXuanZeTest, TheGridLayoutIsKeptBetweenOpenings)
{
    serveAccountSets({{"一号账套", "zt01"}});
    {
        auto form = open();
        form->DbGrd1->view()->horizontalHeader()->resizeSection(0, 150);
        person::click(form->btn5);
        EXPECT_FALSE(form->HadSelect);
    }
    EXPECT_TRUE(QFileInfo::exists(AppInfo.SetPath + "ztxzSnamedg1.db"));
    auto again = open();
    EXPECT_EQ(again->DbGrd1->column(0).width, 150);
}

TEST_F(ZangTaoXuanZeTest, ANoticeAddsRowsToTheList)
{
    serveAccountSets({{"一号账套", "zt01"}});
    auto form = open();
    TCommandInfo cmd;
    cmd.MessageID = TFrmZangTaoXuanZe::CmdZtListRowsAdded;
    cmd.NeiRon = Variant::array(1);
    cmd.NeiRon[0] = Variant::fromString(accountSets({{"二号账套", "zt02"}, {"三号账套", "zt03"}}));
    form->ExecuteCmd(cmd);
    cmd.MessageID = 1134;  // other notices leave the list alone
    form->ExecuteCmd(cmd);
    ASSERT_EQ(form->Cds1.recordCount(), 3);
    EXPECT_EQ(form->Cds1.displayTextAt(2, form->Cds1.fieldIndex("ZTDIR")), QStringLiteral("zt03"));
}

} // namespace
