// The goods, partner and employee lists as modal pickers, as documents, reports and operator
// management open them: choosing with the button, a double click or Enter, refusing an empty
// page, closing without a choice, and a record added while picking chosen at once.

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/SangPinZiLiaoGuanLi.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/basedata/tests/BaseDataListFixture.h"

#include <QTableView>

namespace {

// Runs PickBaseData for real: each test first queues its user actions in a DialogScript, then
// enters the picker's modal call, and checks what comes back after the call returns. A choice
// comes back as the hidden picker itself, whose data set still stands on the chosen row, while
// closing gives null. Rows come from inserts made through the fixture, and message boxes are
// collected by the presenter and compared through boxes().
class PickerTest : public BaseDataListFixture {
protected:
    // Plays the user in the picker of class T once it has loaded.
    template <class T>
    std::unique_ptr<T> pick(const std::function<void(T&)>& act)
    {
        // The script has to be queued before PickBaseData, since that call returns only when the
        // picker has closed.
        DialogScript script;
        script.then<T>([&](T& picker) {
            // A fatal failure here leaves only the lambda, so act is skipped on a list that never
            // loaded and pick still runs to its end.
            ASSERT_TRUE(stocktest::waitUntil([&] { return picker.ClientDataSetZb.fieldCount() > 0; }));
            act(picker);
        });
        script.failAfter();
        std::unique_ptr<T> chosen = PickBaseData<T>(nullptr);
        // Non-fatal checks, because gtest's ASSERT macros need a function returning void and this
        // one returns the picker.
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
        return chosen;
    }

    // Row counts from 0 in the order shown. The column looked up is DWMC, so this helper fits the
    // partner list.
    static void activateRow(TFrmJiBenZiLiaoGuanLiBase& picker, int row, bool byEnter)
    {
        QTableView* view = picker.DbGrdEh1->view();
        // visualRect gives viewport coordinates, so the mouse events go to the viewport while the
        // key goes to the view itself. The single click first makes the row current, which Enter
        // relies on.
        const QPoint at = view->visualRect(view->model()->index(row, picker.DbGrdEh1->columnOf(QStringLiteral("DWMC"))))
                              .center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (byEnter)
            QTest::keyClick(view, Qt::Key_Return);
        else
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(PickerTest, TheChosenRowIsTheCurrentRowOfTheClosedPicker)
{
    run({"insert into wldwzl (id, dwmc, lxr, lxdh, lxdz) values ('W1', '甲公司', '张', '1', '北街')",
         "insert into wldwzl (id, dwmc, lxr, lxdh, lxdz) values ('W2', '乙公司', '李', '2', '南街')",
         "insert into wldwzl (id, dwmc, lxr, lxdh, lxdz) values ('W3', '丙公司', '王', '3', '西街')"});
    // The button case moves the data set to W2 by key; the other two count rows on screen, so they
    // also need the list to show W1, W2, W3 in that order: row 2 is W3 and row 0 is W1.
    const struct {
        const char* name;
        std::function<void(TFrmWangLaiDanWeiGuanLi&)> act;
        const char* chosen;
    } cases[] = {
        {"选择", [](TFrmWangLaiDanWeiGuanLi& p) { setCurrent(p, "W2"); click(p, "btn10"); }, "W2"},
        {"double click", [](TFrmWangLaiDanWeiGuanLi& p) { activateRow(p, 2, false); }, "W3"},
        {"Enter", [](TFrmWangLaiDanWeiGuanLi& p) { activateRow(p, 0, true); }, "W1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the check for no boxes covers this case alone.
        presenter = {};
        QString key;
        std::unique_ptr<TFrmWangLaiDanWeiGuanLi> picker = pick<TFrmWangLaiDanWeiGuanLi>([&](TFrmWangLaiDanWeiGuanLi& p) {
            key = p.sName;
            EXPECT_FALSE(p.btn10->isHidden());
            c.act(p);
        });
        EXPECT_EQ(key, QStringLiteral("WldwXzSname"));
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->HadSelect);
        EXPECT_TRUE(picker->isHidden());
        EXPECT_EQ(currentValue(*picker, "ID"), QString::fromLatin1(c.chosen));
        EXPECT_EQ(boxes(), QStringList());
    }
    // The fields the documents read.
    std::unique_ptr<TFrmWangLaiDanWeiGuanLi> picker =
        pick<TFrmWangLaiDanWeiGuanLi>([](TFrmWangLaiDanWeiGuanLi& p) { setCurrent(p, "W2"); click(p, "btn10"); });
    ASSERT_NE(picker, nullptr);
    // Only the first pair spells out its type; the braces after it take the same one.
    for (const auto& [field, value] : {std::pair{"dwmc", "乙公司"}, {"lxr", "李"}, {"lxdh", "2"}, {"lxdz", "南街"}})
        EXPECT_EQ(currentValue(*picker, field), QString::fromUtf8(value)) << field;
}

TEST_F(PickerTest, AnEmptyPageRefusesTheChoiceAndClosingChoosesNothing)
{
    bool stayedOpen = false;
    // The test inserts no goods, so the button finds no row to choose.
    auto picker = pick<TFrmSangPinZiLiaoGuanLi>([&](TFrmSangPinZiLiaoGuanLi& p) {
        click(p, "btn10");
        // Noted before close(), because afterwards the picker is hidden in either case.
        stayedOpen = p.isVisible();
        p.close();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes(), QStringList{"友情提示：|没有可供选择的记录！"});
    EXPECT_EQ(picker, nullptr);
}

TEST_F(PickerTest, ARecordAddedWhilePickingCanBeChosenAtOnce)
{
    auto picker = pick<TFrmYuanGonZiLiaoGuanLi>([&](TFrmYuanGonZiLiaoGuanLi& p) {
        EXPECT_EQ(p.sName, QStringLiteral("YgzlXzSname"));
        TCommandInfo cmd;
        cmd.MessageID = CmdId::RecordAdded;
        cmd.Par1 = QStringLiteral("ygzl");
        cmd.CtrlFormHandle = p.Handle();
        QString reStr;
        // The select uses the list's own column set, so the new row comes back with the columns
        // the picker shows.
        ASSERT_TRUE(dm->dmExcSql(Variant::arrayOf({QStringLiteral("insert into ygzl (id, ygxm) values ('E9', '新员工')")}),
                                 Variant::arrayOf({p.Lbzd.GetSql() + QStringLiteral(" from ygzl where id = 'E9'")}), reStr,
                                 cmd, 96))
            << reStr.toStdString();
        // Runs the queued commands until none is left, which brings the new row into the open
        // picker. Nothing calls setCurrent afterwards, so the button returns E9 only if the added
        // record has become the current one.
        dispatchAll();
        click(p, "btn10");
    });
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(currentValue(*picker, "ygxm"), QStringLiteral("新员工"));
}

} // namespace
