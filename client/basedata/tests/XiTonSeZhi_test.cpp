// The system settings dialog against the real server core: the save that replaces the table's
// rows and announces the settings, its refusal, and the cancel.

#include "client/basedata/BaseDataForms.h"
#include "client/basedata/XiTonSeZhi.h"
#include "client/core/FormOpener.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/LoggedInFixture.h"
#include "common/CmdIds.h"
#include "server/core/tests/AccountSetFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using coretest::Int;
using coretest::Row;
using coretest::Text;

// The session's settings and the two table rows start with different company names, so a test can
// tell which of them the dialog shows. Having two rows also shows whether a save replaced the
// whole table or left it alone.
class XiTonSeZhiTest : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        TXtszInfo& x = session.XtszInfo;
        x = {2, 3, 1, "旧公司", "旧地址", "老王", "010-1", "010-2", "100000", "old.example", "old@example.com", false, 7};
        fb::Database db = database();
        coretest::runAll(db, {"insert into xtsz (djxsw, gsm) values (2, '甲')", "insert into xtsz (djxsw, gsm) values (3, '乙')"});
    }

    std::unique_ptr<TFrmXiTonSeZhi> openDialog()
    {
        auto form = std::make_unique<TFrmXiTonSeZhi>(nullptr, session);
        form->show();
        return form;
    }

    // Reads the rows through a database object obtained for this call, so the result is what the
    // table holds and not what the dialog or the session believes.
    std::vector<Row> table()
    {
        fb::Database db = database();
        return coretest::selectAll(db, QStringLiteral("select djxsw, slxsw, jexsw, gsm, gsdz, lxr, dh, cz, yb, wz, yj from xtsz"));
    }

    // Flattens the settings into one string, so that a single comparison covers all of them. The
    // tip switch gives 0 or 1; the starting settings therefore end in 0|7.
    static QString settingsText(const TXtszInfo& x)
    {
        return QStringList{QString::number(x.DanJiaXiaoSu), QString::number(x.SuLiangXiaoSu), QString::number(x.JinEXiaoSu),
                           x.GonSiMin, x.GonSiDiZhi, x.LianXiRen, x.DianHua, x.CuanZen, x.YouBian, x.WangZan, x.YouJian,
                           QString::number(x.QiYonShiShiTiShi), QString::number(x.ShiShiTiShiHs)}
            .join(u'|');
    }

    // Reads the input fields in the same order as settingsText, but without the two real-time tip
    // values at its end.
    static QString shown(const TFrmXiTonSeZhi& f)
    {
        return QStringList{QString::number(f.seDjxsw->value()), QString::number(f.seSlxs->value()),
                           QString::number(f.seJexs->value()), f.edtGsmc->text(), f.edtLxdz->text(), f.edtLxr->text(),
                           f.edtLxdh->text(), f.edtCz->text(), f.edtYb->text(), f.EdtWangZan->text(), f.edtDzyx->text()}
            .join(u'|');
    }
};

TEST_F(XiTonSeZhiTest, SaveLeavesOneTrimmedRowAndAnnouncesIt)
{
    auto form = openDialog();
    EXPECT_EQ(shown(*form), QStringLiteral("2|3|1|旧公司|旧地址|老王|010-1|010-2|100000|old.example|old@example.com"));
    EXPECT_EQ(form->pgc1->currentIndex(), 0);

    // The blanks around the name must go, while the apostrophe, which would end a text literal in
    // SQL, must be stored as typed.
    person::typeInto(form->edtGsmc, QStringLiteral("  O'Hara 商行 "));
    person::typeInto(form->edtLxdz, QStringLiteral(" 北京路1号"));
    person::typeInto(form->edtLxr, QStringLiteral("张三 "));
    person::typeInto(form->edtYb, QStringLiteral("2000001"));  // six digits at most
    form->seDjxsw->setValue(4);
    // Zero is a valid setting and must reach the table as 0, not fall back to the earlier 3.
    form->seSlxs->setValue(0);
    form->seJexs->setValue(0);
    // A field the user empties must be stored as empty text and not keep the old number.
    form->edtCz->clear();
    // Waiting notices are thrown away first, so that the one counted after the click comes from
    // this save.
    while (dm->CmdList().CmdCount() > 0)
        dm->CmdList().DelFirstCommand();
    person::click(form->btn1);

    EXPECT_TRUE(presenter.messages().empty()) << boxes().join(u'\n').toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(table(), (std::vector<Row>{{Int(4), Int(0), Int(0), Text("O'Hara 商行"), Text("北京路1号"), Text("张三"),
                                           Text("010-1"), Text(""), Text("200000"), Text("old.example"),
                                           Text("old@example.com")}}));
    // The real-time tip switches are no table values and stay.
    const QString saved = QStringLiteral("4|0|0|O'Hara 商行|北京路1号|张三|010-1||200000|old.example|old@example.com|0|7");
    // The session holds the new values already, before the notice has been handled.
    EXPECT_EQ(settingsText(session.XtszInfo), saved);

    // The notice carries the stored row; every client, this one too, takes its settings from it.
    ASSERT_EQ(dm->CmdList().CmdCount(), 1);
    EXPECT_EQ(dm->CmdList().FirstCommand()->MessageID, CmdId::SettingsChanged);
    // Spoils one value on purpose: it returns to 0 only if the notice is applied. The timer
    // handler is called by hand, so the test does not wait for the clock.
    session.XtszInfo.JinEXiaoSu = 2;
    dm->tmr1Timer();
    EXPECT_EQ(settingsText(session.XtszInfo), saved);
}

TEST_F(XiTonSeZhiTest, RefusedSaveKeepsTheDialogTheSettingsAndTheTable)
{
    login("李四", "pw2");  // without right 3
    // Taken after the login, so that it is the state right before the dialog opens.
    const QString before = settingsText(session.XtszInfo);
    auto form = openDialog();
    person::typeInto(form->edtGsmc, QStringLiteral("新公司"));
    form->seJexs->setValue(4);
    person::click(form->btn1);
    ASSERT_EQ(presenter.messages().size(), 1u);
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("友情提示：|系统设置保存失败!")));
    // The box also passes on the reason, which names the right that is needed.
    EXPECT_TRUE(boxes().last().contains(QStringLiteral("系统设置 权限"))) << boxes().last().toStdString();
    // The dialog stays open with the typed name in it, so the input is not lost.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edtGsmc->text(), QStringLiteral("新公司"));
    EXPECT_EQ(settingsText(session.XtszInfo), before);
    // Both starting rows are still there, where a successful save would have left one.
    EXPECT_EQ(table().size(), 2u);
}

TEST_F(XiTonSeZhiTest, CancelKeepsTheSettingsAndTheNextOpeningShowsThemAgain)
{
    TFormRegistry forms;
    RegisterBaseDataForms(forms);
    ScopedFormRegistry use(forms);
    const QString before = settingsText(session.XtszInfo);
    ProgramSession.XtszInfo = session.XtszInfo;  // the registered dialog works on the program's session

    DialogScript script;
    // Queues one step for each of the two openings below. The second must find the old name and
    // the 2 again, although the first typed over both before it cancelled.
    for (int opening = 0; opening < 2; ++opening) {
        script.then<TFrmXiTonSeZhi>([](TFrmXiTonSeZhi& d) {
            EXPECT_EQ(d.edtGsmc->text(), QStringLiteral("旧公司"));
            EXPECT_EQ(d.seDjxsw->value(), 2);
            person::typeInto(d.edtGsmc, QStringLiteral("改过"));
            d.seDjxsw->setValue(0);
            d.pgc1->setCurrentIndex(1);
            person::click(d.btn2);
        });
    }
    script.failAfter();
    // True although the dialog is cancelled, so this result does not tell how the dialog was
    // closed.
    EXPECT_TRUE(ShowModalForm(QStringLiteral("TFrmXiTonSeZhi"), nullptr));
    EXPECT_TRUE(ShowModalForm(QStringLiteral("TFrmXiTonSeZhi"), nullptr));
    // Both queued steps have run, and no other dialog came up.
    EXPECT_TRUE(script.finished() && script.unexpected().isEmpty());
    EXPECT_EQ(settingsText(ProgramSession.XtszInfo), before);
    EXPECT_EQ(table().size(), 2u);
    // ProgramSession outlives this test, so it goes back to default values for the tests that
    // follow.
    ProgramSession.XtszInfo = TXtszInfo{};
}

TEST_F(XiTonSeZhiTest, Screenshots)
{
    auto form = openDialog();
    // Saving an image does not create folders, so the folder must exist first. mkpath also
    // succeeds when it is already there.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/XiTonSeZhi.png")));
    // The picture shows just the current page, so the second page needs a picture of its own.
    form->pgc1->setCurrentIndex(1);
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/XiTonSeZhi2.png")));
}

}  // namespace
