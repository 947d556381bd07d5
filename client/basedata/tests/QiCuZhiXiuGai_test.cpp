// The opening-value forms: what they show of the row they are given, what they check, and the
// one statement they hand back.

#include "client/basedata/QiCuZhiXiuGaiBase.h"
#include "client/core/ClientGlobals.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A field of 50 characters that keeps the default type of ds::Field.
ds::Field text(const char* name)
{
    ds::Field field;
    field.name = QString::fromLatin1(name);
    field.size = 50;
    return field;
}

// Four decimals hold the test amounts in full, such as 12.3456, so any rounding seen later comes
// from the form.
ds::Field money(const char* name)
{
    ds::Field field;
    field.name = QString::fromLatin1(name);
    field.type = ds::FieldType::Fixed;
    field.size = 18;
    field.decimals = 4;
    return field;
}

class QiCuZhiXiuGaiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XtszInfo = {};
        // The two settings differ so that a result shows which one a form uses: with 3 decimals
        // 12.3456 becomes 12.346, and with 1 decimal 100.25 becomes 100.3.
        XtszInfo.SuLiangXiaoSu = 3;
        XtszInfo.JinEXiaoSu = 1;
        AppInfo.LogFile = dir.filePath(QStringLiteral("Log.txt"));
        // The quote in the id checks the SQL text, where G'1 has to appear as 'G''1'.
        goods.load({{text("id"), text("spmc"), text("xhgg"), money("qcs")},
                    {{QStringLiteral("G'1"), QStringLiteral("螺丝钉"), QStringLiteral("M4"), *Currency::parse(QStringLiteral("12.3456"))}}});
        partners.load({{text("id"), text("dwmc"), money("qcys"), money("qcyf")},
                       {{QStringLiteral("W1"), QStringLiteral("东方商行"), *Currency::parse(QStringLiteral("100.25")),
                         *Currency::parse(QStringLiteral("-3"))}}});
    }

    void TearDown() override
    {
        XtszInfo = {};
        AppInfo = {};
    }

    // ZlCds is set before show because the form reads its row when it is shown. The form keeps
    // only a pointer, so the data set must outlive it.
    template <class T>
    std::unique_ptr<T> open(ds::DataSet& rows)
    {
        auto form = std::make_unique<T>();
        form->ZlCds = &rows;
        form->show();
        return form;
    }

    // Joins caption and text, so one comparison checks both parts of a message box.
    QStringList boxes() const
    {
        QStringList list;
        for (const RecordedMessage& m : presenter.messages())
            list << m.caption + QLatin1Char('|') + m.text;
        return list;
    }

    QTemporaryDir dir;
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter usePresenter{presenter};
    ds::DataSet goods;
    ds::DataSet partners;
};

TEST_F(QiCuZhiXiuGaiTest, TheGoodsFormShowsTheRowAndBuildsTheUpdateOfItsOpeningStock)
{
    auto form = open<TFrmSangPinQiCuSuXiuGai>(goods);
    EXPECT_EQ(form->lbl1->text(), QStringLiteral("商品期初数修改"));
    EXPECT_EQ(form->ZlID, QStringLiteral("G'1"));
    EXPECT_EQ(form->Edt1->text(), QStringLiteral("螺丝钉 / M4"));
    EXPECT_EQ(form->EdtQiCuSu->text(), QStringLiteral("12.346"));

    const struct {
        const char* typed;
        const char* sql;  // empty: refused
    } cases[] = {
        {"7.25", "update spzl set qcs = 7.250 where id = 'G''1'"},
        {"abc", "update spzl set qcs = 0.000 where id = 'G''1'"},
        {"0", "update spzl set qcs = 0.000 where id = 'G''1'"},
        {"-0.5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new form is opened for each case because an accepted value closes the form and leaves
        // HadSave and ExeSql filled.
        auto each = open<TFrmSangPinQiCuSuXiuGai>(goods);
        // Assigning an empty presenter drops earlier messages but keeps the same object, so
        // usePresenter still refers to it.
        presenter = {};
        each->EdtQiCuSu->setText(QString::fromLatin1(c.typed));
        each->btn1Click();
        const bool refused = *c.sql == 0;
        EXPECT_EQ(each->HadSave, !refused);
        // A refused value leaves the form open for another try, while an accepted one closes it.
        EXPECT_EQ(each->isVisible(), refused);
        if (refused) {
            EXPECT_EQ(boxes(), QStringList{QStringLiteral("友情提示：|期初数应该为大于或者等于0的数！")});
        } else {
            // The size is asserted first because at(0) on an empty list would stop the whole test
            // program.
            ASSERT_EQ(each->ExeSql.size(), 1);
            EXPECT_EQ(each->ExeSql.at(0).toString(), QString::fromLatin1(c.sql));
        }
    }
}

TEST_F(QiCuZhiXiuGaiTest, ThePartnerFormBuildsTheUpdateOfBothOpeningBalances)
{
    auto form = open<TFrmWangLaiDanWeiQiCuXiuGai>(partners);
    EXPECT_EQ(form->Edt1->text(), QStringLiteral("东方商行"));
    // Amounts use 1 decimal and halves round away from zero here, so 100.25 shows as 100.3 and -3
    // as -3.0.
    EXPECT_EQ(form->EdtQiCuYinSou->text(), QStringLiteral("100.3"));
    EXPECT_EQ(form->EdtQiCuYinFu->text(), QStringLiteral("-3.0"));

    // Unreadable text becomes 0.0 as in the goods form, but a negative balance is accepted here:
    // -20.04 is rounded to -20.0 and saved.
    form->EdtQiCuYinSou->setText(QStringLiteral("x1"));
    form->EdtQiCuYinFu->setText(QStringLiteral("-20.04"));
    form->btn1Click();
    EXPECT_TRUE(form->HadSave);
    EXPECT_EQ(form->ExeSql.at(0).toString(), QStringLiteral("update wldwzl set qcys = 0.0, qcyf = -20.0 where id = 'W1'"));
}

TEST_F(QiCuZhiXiuGaiTest, CancelOrARowThatIsMissingSavesNothing)
{
    auto form = open<TFrmWangLaiDanWeiQiCuXiuGai>(partners);
    form->btn2Click();
    EXPECT_FALSE(form->HadSave);
    EXPECT_FALSE(form->isVisible());

    ds::DataSet empty;
    // The data set has its fields but no row, so the form finds nothing to read.
    empty.setFields({text("id"), text("dwmc"), money("qcys"), money("qcyf")});
    auto none = open<TFrmWangLaiDanWeiQiCuXiuGai>(empty);
    // The form may close only after show has returned, so the test waits for it to disappear.
    EXPECT_TRUE(stocktest::waitUntil([&] { return !none->isVisible(); }));
    EXPECT_FALSE(none->HadSave);
    ASSERT_EQ(boxes().size(), 1);
    // Only the start is compared, which leaves room for further detail after the fixed words.
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("软件出错：|数据读取错误!")));
}

TEST_F(QiCuZhiXiuGaiTest, Screenshot)
{
    auto form = open<TFrmWangLaiDanWeiQiCuXiuGai>(partners);
    // The folder has to exist before the picture is saved, as saving does not create it.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(form->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/WangLaiDanWeiQiCuXiuGai.png")));
}

} // namespace
