// The numbering rule dialog against the real server core: loading a stored rule with the values
// the lists force, the sample number, and saving with its refusals.

#include "client/basedata/BaseDataForms.h"
#include "client/basedata/BianHaoGuiZe.h"
#include "client/core/FormOpener.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/LoggedInFixture.h"
#include "server/core/tests/AccountSetFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Info = TFrmBianHaoBuiZe::TBianHaoGuiZeInfo;

// Covers the numbering rule from the pure sample function up to the dialog opened by name. Sample
// needs only a rule and a date, so it is checked without a session; the other tests log in, put a
// rule in table bhgz, drive the dialog's lists and buttons, and then read the table or the
// collected messages. Here the numbers after the prefix are the widths of year, month, day and
// serial: XS with 4, 2, 2, 3 on 15 March 2024 gives XS, 20240315 and 001.
TEST(BianHaoGuiZeSample, PrefixDatePartAndSerial)
{
    const QDate day(2024, 3, 15);
    const struct {
        Info rule;
        const char* sample;
    } cases[] = {
        {{"", "XS", 4, 2, 2, 3}, "XS20240315001"},
        {{"", "No.", 2, 0, 0, 1}, "No.241"},
        {{"", "", 0, 2, 2, 6}, "000001"},   // without year digits there is no date part
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFrmBianHaoBuiZe::Sample(c.rule, day), QString::fromUtf8(c.sample)) << c.sample;
}

class BianHaoGuiZeTest : public LoggedInFixture {
protected:
    // The dialog of rule `key`, shown, once its rule has loaded.
    std::unique_ptr<TFrmBianHaoBuiZe> openDialog(const char* key = "xsdzbst")
    {
        // The key is set before show(), so that it is in place when the rule is read. The sample
        // number serves as the sign that loading is over: it holds at least the serial, so it is
        // not empty even for a rule without prefix and date.
        auto form = std::make_unique<TFrmBianHaoBuiZe>(nullptr, session);
        form->lbl1->setText(QStringLiteral("销售出库单编号设置"));
        form->RuleName = QString::fromLatin1(key);
        form->show();
        EXPECT_TRUE(stocktest::waitUntil([&] { return !form->edtSl->text().isEmpty(); }));
        return form;
    }

    void storeRule(const char* key, const char* qz, const char* bhw)
    {
        // Deleting first leaves one row for the key at most, whatever an earlier case stored. With
        // a null bhw nothing is inserted, and the dialog meets a key without a rule.
        fb::Database db = database();
        coretest::runAll(db, {QStringLiteral("delete from bhgz where stm = '%1'").arg(QLatin1String(key))});
        if (bhw)
            coretest::runAll(db, {QStringLiteral("insert into bhgz (stm, qz, bhw) values ('%1', '%2', '%3')")
                                      .arg(QLatin1String(key), QString::fromUtf8(qz), QLatin1String(bhw))});
    }

    std::vector<coretest::Row> storedRule(const char* key)
    {
        // Reads the table directly, so a check of what was saved does not lean on what the dialog
        // displays. The result is empty when the key has no row.
        fb::Database db = database();
        return coretest::selectAll(db, QStringLiteral("select qz, bhw from bhgz where stm = '%1'").arg(QLatin1String(key)));
    }

    static QString shown(const TFrmBianHaoBuiZe& form)
    {
        // Prefix, year, month, day, serial: the four numbers stand in the same order as the
        // characters of bhw, so 4223 reads as 4|2|2|3.
        return QStringList{form.edtBhqz->text(), form.cbbNws->currentText(), form.cbbYws->currentText(),
                           form.cbbRws->currentText(), form.cbbSxhws->currentText()}
            .join(u'|');
    }

    // Text in single quotes is literal to QDate, so the letters of a prefix and the digits of the
    // serial are not taken for date fields.
    static QString today(const char* format) { return QDate::currentDate().toString(QString::fromUtf8(format)); }
};

TEST_F(BianHaoGuiZeTest, StoredRuleLoadsWithTheValuesTheListsForce)
{
    // Each character of bhw is judged by itself, then a zero spreads to the right over the date.
    // In 3209 the year 3 is not offered and becomes 0, which clears month and day, and the serial
    // 9 becomes 3. In 2426 the month 4 becomes 0, which clears the day although its 2 is valid. A
    // key without a row gets the prefix No. and the same widths as 4203.
    const struct {
        const char* bhw;  // nullptr: no row
        const char* shown;
        const char* sample;  // date format of today's sample
    } cases[] = {
        {"4223", "XS|4|2|2|3", "'XS'yyyyMMdd'001'"},
        {"42", "XS|4|2|0|3", "'XS'yyyyMM'001'"},        // not four characters: 4203
        {"0222", "XS|0|0|0|2", "'XS01'"},               // a year of 0 forces month and day
        {"4x2y", "XS|4|2|2|3", "'XS'yyyyMMdd'001'"},    // no digit: 2 for the month, 3 for the serial
        {"3209", "XS|0|0|0|3", "'XS001'"},              // digits the lists do not offer
        {"2426", "XS|2|0|0|6", "'XS'yy'000001'"},
        {nullptr, "No.|4|2|0|3", "'No.'yyyyMM'001'"},
    };
    for (const auto& c : cases) {
        storeRule("xsdzbst", "XS", c.bhw);
        auto form = openDialog();
        EXPECT_EQ(shown(*form), QString::fromUtf8(c.shown)) << (c.bhw ? c.bhw : "no row");
        EXPECT_EQ(form->edtSl->text(), today(c.sample)) << (c.bhw ? c.bhw : "no row");
    }
    // The replacement of unusable values is silent: no case may bring up a message.
    EXPECT_TRUE(presenter.messages().empty());
}

TEST_F(BianHaoGuiZeTest, ListsForceTheirValuesAtOnceAndTheSampleFollows)
{
    storeRule("xsdzbst", "XS", "4223");
    auto form = openDialog();
    // A month of 0 takes the day with it, so 4|2|2|3 becomes 4|0|0|3.
    form->cbbYws->setCurrentText(QStringLiteral("0"));
    EXPECT_EQ(shown(*form), QStringLiteral("XS|4|0|0|3"));
    EXPECT_EQ(form->edtSl->text(), today("'XS'yyyy'001'"));

    // Month and day are set back to 2 first, month before day, so that the year of 0 has both to
    // clear.
    form->cbbYws->setCurrentText(QStringLiteral("2"));
    form->cbbRws->setCurrentText(QStringLiteral("2"));
    form->cbbNws->setCurrentText(QStringLiteral("0"));
    EXPECT_EQ(shown(*form), QStringLiteral("XS|0|0|0|3"));
    EXPECT_EQ(form->edtSl->text(), QStringLiteral("XS001"));

    // The year is still 0, so the sample is just the cut prefix and a serial of five digits.
    person::typeInto(form->edtBhqz, QStringLiteral("ABCDEFGH"));  // six characters at most
    form->cbbSxhws->setCurrentText(QStringLiteral("5"));
    EXPECT_EQ(form->edtSl->text(), QStringLiteral("ABCDEF00001"));
}

TEST_F(BianHaoGuiZeTest, SavingReplacesTheRowOrTellsWhyNot)
{
    // The year of 0 clears month and day on loading, so saving without touching the lists turns
    // 0222 into 0002. The quote in the new prefix must reach the table unchanged.
    storeRule("xsdzbst", "XS", "0222");
    auto form = openDialog();
    person::typeInto(form->edtBhqz, QStringLiteral("O'K"));
    person::click(form->BitBtn1);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|单据编号规则修改成功！")});
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    // The forced month and day are stored as zeros.
    EXPECT_EQ(storedRule("xsdzbst"), (std::vector<coretest::Row>{{coretest::Text("O'K"), coretest::Text("0002")}}));

    // A prefix another kind uses.
    form = openDialog();
    // CGD- is the prefix of the rule cgdzbst. After the refusal the dialog stays open with its
    // input, and the next step goes on in it.
    person::typeInto(form->edtBhqz, QStringLiteral("CGD-"));
    person::click(form->BitBtn1);
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|已经有其他单据使用了该前缀！单据前缀不可相同！"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(storedRule("xsdzbst"), (std::vector<coretest::Row>{{coretest::Text("O'K"), coretest::Text("0002")}}));

    // An empty prefix is a prefix like any other.
    form->edtBhqz->clear();
    // The dialog was loaded from 0002, so changing only the year gives 2002. Month and day stay 0
    // when the year comes back.
    form->cbbNws->setCurrentText(QStringLiteral("2"));
    person::click(form->BitBtn1);
    EXPECT_EQ(boxes().last(), QStringLiteral("友情提示：|单据编号规则修改成功！"));
    EXPECT_EQ(storedRule("xsdzbst"), (std::vector<coretest::Row>{{coretest::Text(""), coretest::Text("2002")}}));

    // Without right 5 the server refuses, and the old row stays.
    login("李四", "pw2");
    // A new dialog is opened after the login, so that it works under the second operator's
    // session.
    form = openDialog();
    person::typeInto(form->edtBhqz, QStringLiteral("LS"));
    person::click(form->BitBtn1);
    // Only the start of the text is fixed; what follows must name the right that is lacking.
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("友情提示：|修改单据编号规则失败！")));
    EXPECT_TRUE(boxes().last().contains(QStringLiteral("编号规则设置"))) << boxes().last().toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(storedRule("xsdzbst"), (std::vector<coretest::Row>{{coretest::Text(""), coretest::Text("2002")}}));

    // 取消 writes nothing.
    person::click(form->BitBtn2);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(storedRule("xsdzbst"), (std::vector<coretest::Row>{{coretest::Text(""), coretest::Text("2002")}}));
}

TEST_F(BianHaoGuiZeTest, MenuOpensItWithTitleAndKeyAndAFailedLoadClosesIt)
{
    TFormRegistry forms;
    RegisterBaseDataForms(forms);
    // Declared after the registry it points to, so it is destroyed first and the registry outlives
    // its use.
    ScopedFormRegistry use(forms);
    TFormArgs args;
    args.Title = QStringLiteral("采购入库单编号设置");
    args.RuleName = QStringLiteral("cgdzbst");

    DialogScript script;
    QString seen;
    script.then<TFrmBianHaoBuiZe>([&](TFrmBianHaoBuiZe& d) {
        EXPECT_TRUE(stocktest::waitUntil([&] { return !d.edtSl->text().isEmpty(); }));
        // Collected while the dialog is open, since it is out of reach once ShowModalForm returns.
        // The title and key come from args, the prefix from the stored rule.
        seen = d.lbl1->text() + u'|' + d.RuleName + u'|' + d.edtBhqz->text();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    script.failAfter();
    // True here although the dialog was left with Escape, so the result does not tell whether
    // anything was accepted.
    EXPECT_TRUE(ShowModalForm(QStringLiteral("TFrmBianHaoBuiZe"), nullptr, args));
    EXPECT_TRUE(script.finished() && script.unexpected().isEmpty());
    EXPECT_EQ(seen, QStringLiteral("采购入库单编号设置|cgdzbst|CGD-"));

    // Without a connection the rule cannot be read: the call says so and the dialog closes.
    dm->CloseDm();
    // The handler does nothing, so the modal call can end in time only if the dialog closes by
    // itself.
    script.then<TFrmBianHaoBuiZe>([](TFrmBianHaoBuiZe&) {});
    EXPECT_TRUE(ShowModalForm(QStringLiteral("TFrmBianHaoBuiZe"), nullptr, args));
    EXPECT_TRUE(script.finished() && !script.timedOut());
    // Messages add up over the whole test, so this also shows that the first opening brought up
    // none.
    ASSERT_EQ(presenter.messages().size(), 1u);
}

TEST_F(BianHaoGuiZeTest, Screenshot)
{
    auto form = openDialog();
    // QPixmap::save does not create folders, so the path has to exist before the picture is
    // written.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/BianHaoGuiZe.png")));
}

}  // namespace
