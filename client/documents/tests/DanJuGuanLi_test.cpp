// The document lists against the real server core: the first load and its status line, paging,
// the left panel's filter and the find bar, title sorting, the rights each button tests, the
// record actions through the server with their notices coming back, other clients' notices,
// the refill and settings notices, opening the kind's entry form, printing through the print
// hooks, the settings kept on close, the twelve lists on their views, and a picture.

#include "client/documents/DanJuGuanLi.h"
#include "client/documents/tests/RecordingEntryForm.h"

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/DanJuDaYinHooks.h"
#include "client/documents/DanJuGuanLiSql.h"
#include "client/documents/RiQiDuan.h"
#include "client/documents/XiaoSouDanXinXi.h"
#include "common/CmdIds.h"
#include "common/IniHelpers.h"
#include "common/SCCanSuLei.h"
#include "common/TextHelpers.h"
#include "platform/dataset/ValueText.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"
#include "server/core/tests/DocumentCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

namespace {

// A sales-out document S<n> (number XSD-<n>) of a partner, with one line of 5 扳手.
QStringList salesOut(int n, const char* partner, const char* date, int ysh, const char* djje = "10")
{
    // The running number is padded to three digits, so n = 7 gives S007, and dropping the S gives
    // XSD-007. The padding keeps the text order of the numbers equal to their numeric order, which
    // the expectations on sorted pages rely on.
    const QString lsh = QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0'));
    // The first arg call fills %1 to %5 in one go, with %2 used both in the number and in the
    // remark; the second fills the %6 that is left. The amount in the header is free and need not
    // equal the line's 5 x 2 = 10. Type 4 is the one this list selects by.
    return {QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx, ysh, bz)"
                           " values ('%1', 'XSD-%2', 4, '%3', 'E2', %4, '%5', current_timestamp, 'E1', 1, %6, '第%2张')")
                .arg(lsh, lsh.mid(1), QString::fromLatin1(partner), QString::fromLatin1(djje), QString::fromLatin1(date))
                .arg(ysh),
            QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('%1', 1, 'G1', 2, 5, 10)").arg(lsh)};
}

// Fixture for tests that drive real list windows by their buttons. Writes go to the database
// through run() or the server, and notices wait in dm's queue until dispatchAll(), so a test can
// look at the list before and after a notice. Boxes and server calls are recorded by presenter and
// connector.
class DanJuGuanLiTest : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, so this one has to look
        // for it before it writes to the database.
        if (HasFatalFailure())
            return;
        // The stock of 50 is the base for the approval test: approving a document with its one
        // line of 5 must leave 45. P3 carries a quote so that filters and finds also meet a name
        // that needs escaping.
        run({QStringLiteral("insert into spzl (id, spmc, xhgg, dw, kcs) values ('G1', '扳手', '10寸', '把', 50)"),
             QStringLiteral("insert into wldwzl (id, dwmc) values ('P1', '华南五金')"),
             QStringLiteral("insert into wldwzl (id, dwmc) values ('P2', '甲公司')"),
             QStringLiteral("insert into wldwzl (id, dwmc) values ('P3', 'O''Neil五金行')")});
        // The hooks are shared by the whole program, so a copy is kept here for TearDown to put
        // back.
        savedHooks = DanJuDaYinHooks();
    }

    void TearDown() override
    {
        // Some tests install hooks that capture their own local variables by reference; these must
        // not stay installed once the test body has ended.
        DanJuDaYinHooks() = savedHooks;
        // The lists work on the session's objects, so they are destroyed while the session still
        // stands, before the base takes it down.
        m_lists.clear();
        ProgramSessionFixture::TearDown();
    }

    // Three documents: S001 (甲公司, approved), S002 (华南五金), S003 (O'Neil五金行).
    void addThree()
    {
        // The amounts fall while the numbers rise (30, 12, 8.5), so a sort by amount gives another
        // order than a sort by number. S001 is written as already approved, without a posting,
        // which is why the stock still stands at 50 afterwards.
        QStringList sql = salesOut(1, "P2", "2017-3-2", 1, "30");
        sql << salesOut(2, "P1", "2017-3-15", 0, "12") << salesOut(3, "P3", "2017-4-1", 0, "8.5");
        run(sql);
    }

    // A list of class T as the menu opens it, shown and loaded. The fixture frees it.
    template <class T = TFrmXiaoSouDanGuanLi>
    T& open()
    {
        // The reference is taken before the pointer moves into m_lists. It stays good when further
        // lists are opened, because a growing vector moves the pointers and not the windows.
        auto list = std::make_unique<T>();
        T& ref = *list;
        ref.ChuShiZhi();
        // Calls made up to this point are dropped, so that after open() the connector holds what
        // showing and loading the list asked for.
        connector.clear();
        ref.show();
        // The load runs after the window is shown, and the flag drops when the first display is
        // done. A list that hides itself also ends the wait. This is an EXPECT because an ASSERT
        // needs a function that returns void.
        EXPECT_TRUE(stocktest::waitUntil([&] { return !ref.IsSouCixianShi || ref.isHidden(); }));
        m_lists.push_back(std::move(list));
        return ref;
    }

    void dispatchAll()
    {
        // Runs the timer's handler by hand until the queue is empty, so a test decides itself when
        // notices take effect and need not wait for the timer.
        while (dm->CmdList().CmdCount() > 0)
            dm->tmr1Timer();
    }

    // Gives the field's display text for the rows of the loaded page, in the order of the data
    // set, so an amount comes back formatted, such as "8.50". An unknown field has a negative
    // index and gives an empty list.
    static QStringList column(TFrmDanJuGuanLiBase& list, const char* field)
    {
        QStringList values;
        ds::DataSet& set = list.ClientDataSetZb;
        const int index = set.fieldIndex(QString::fromLatin1(field));
        for (int row = 0; index >= 0 && row < set.recordCount(); ++row)
            values << set.displayTextAt(row, index);
        return values;
    }

    // Reads the plain value of the current row, not its display text: an amount of 99 comes back
    // as "99" whatever the number of decimals. An empty set gives an empty string.
    static QString current(TFrmDanJuGuanLiBase& list, const char* field)
    {
        ds::DataSet& set = list.ClientDataSetZb;
        return set.isEmpty() ? QString() : ds::plainText(set.value(QString::fromLatin1(field)));
    }

    // Moves the data set first and then lets the grid follow. If the key is not on the loaded
    // page, the assertion fails the test but returns from this helper only; the caller goes on.
    static void setCurrent(TFrmDanJuGuanLiBase& list, const char* lsh)
    {
        ASSERT_TRUE(list.ClientDataSetZb.locate(QStringLiteral("LSH"), FieldValue(QString::fromLatin1(lsh))));
        list.DbGrdEhZb->showCurrentRecord();
    }

    // Collects the text runs set in bold, in reading order. In the status line those are the bare
    // numbers, so the result shows both the values and that the words between them are not bold.
    static QStringList boldParts(TFrmDanJuGuanLiBase& list)
    {
        QStringList parts;
        for (QTextBlock block = list.REdt1->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() == QFont::Bold)
                    parts << it.fragment().text();
        return parts;
    }

    // The message boxes shown since the last reset, oldest first. Input prompts are kept apart, in
    // presenter.inputs().
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : presenter.messages())
            texts << m.text;
        return texts;
    }

    int calls(const char* method) const { return int(connector.calls().count(QString::fromLatin1(method))); }

    // Assigning a fresh presenter also throws away answers and inputs that were queued but not
    // used, so a test has to queue them after this call.
    void clearRecords()
    {
        presenter = {};
        connector.clear();
    }

    // The header row of a document as the list's follow-up selects read it.
    QString headerPacket(TFrmDanJuGuanLiBase& list, const QString& lsh)
    {
        // One select is sent, so the answer is an array with one packet in it. The select is built
        // from the list's own columns, which gives the packet the fields the list expects in a
        // notice.
        Variant data;
        EXPECT_TRUE(dm->dmGetSj2(Variant::arrayOf({DanJuDaYinSql(list.Zbzd, list.ZSt, lsh)}), data, 2));
        return data.at(0).toString();
    }

    // Builds a notice as it would arrive from the server. Par1 names the view, Par2 the document's
    // key, and the packet holds the row; without a packet the content is an empty array. A handle
    // of 0 belongs to no list, while list.Handle() makes it that list's own notice.
    static TCommandInfo notice(int id, const char* par1, const QString& packet, uint32_t handle = 0, const QString& par2 = {})
    {
        TCommandInfo cmd;
        cmd.MessageID = id;
        cmd.Par1 = Variant::fromString(QString::fromLatin1(par1));
        cmd.Par2 = Variant::fromString(par2);
        cmd.NeiRon = packet.isEmpty() ? Variant::array(0) : Variant::arrayOf({packet});
        cmd.CtrlFormHandle = handle;
        return cmd;
    }

    QString logText() const
    {
        // A log that cannot be opened reads as empty text, so an expected entry then fails as
        // missing.
        QFile file(AppInfo.LogFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TDanJuDaYinHooks savedHooks;
    // The pointers are to the base class, so lists of different kinds can be kept together, as the
    // printing test does.
    std::vector<std::unique_ptr<TFrmDanJuGuanLiBase>> m_lists;
};

// ---- loading and paging ----

TEST_F(DanJuGuanLiTest, FirstLoadShowsEveryHeaderNewestNumberFirst)
{
    addThree();
    auto& list = open();

    EXPECT_EQ(list.windowTitle(), QStringLiteral("销售出库单据管理"));
    EXPECT_EQ(list.sName, QStringLiteral("XsdGlSname"));
    // The preset sort is by number, descending, so the last document added stands first.
    EXPECT_EQ(column(list, "DJBH"), (QStringList{"XSD-003", "XSD-002", "XSD-001"}));
    EXPECT_EQ(column(list, "WLDW"), (QStringList{"O'Neil五金行", "华南五金", "甲公司"}));
    EXPECT_EQ(column(list, "DJJE"), (QStringList{"8.50", "12.00", "30.00"}));
    // The parts are the total, the page size, the number of pages, the current page and the rows
    // on it: 3 documents at 50 a page make 1 page with 3 rows.
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共3条. 50条/页.共1页第1页.当前页：3条"));
    EXPECT_EQ(boldParts(list), (QStringList{"3", "50", "1", "1", "3"}));
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S003"));
    // The count and the page's keys come from the header table, the page's rows from the view.
    EXPECT_TRUE(list.PageSelectSql(QString(), 1)
                    .endsWith(QStringLiteral(" from XSDZB a where a.DJLX = 4 order by a.DJBH DESC rows 1 to 50) k"
                                             " left join xsdzbst v on v.LSH = k.K_KEY")));
    EXPECT_EQ(list.CountSql(QString()), DanJuCountStatement(QStringLiteral("xsdzbst"), QString()));
    // The view's name is passed in, yet the statement must not read from it. The test ignores case
    // because SQL names the same view in either case.
    EXPECT_FALSE(list.CountSql(QString()).contains(QStringLiteral("xsdzbst"), Qt::CaseInsensitive));
    // The count and the first page arrive in a single round trip.
    EXPECT_EQ(connector.calls(), QStringList{"smGetSj2"});

    // Keys are loaded but neither shown nor offered to the find bar.
    EXPECT_FALSE(list.DbGrdEhZb->column(list.DbGrdEhZb->columnOf(QStringLiteral("LSH"))).visible);
    EXPECT_EQ(list.cbb1->findText(QStringLiteral("LSH")), -1);
    EXPECT_EQ(list.cbb1->currentText(), QStringLiteral("单据编号"));
    EXPECT_EQ(list.cbb2->currentText(), QStringLiteral("包含"));
    // The arrow up stands for descending order here; the sorting test shows the arrow down after a
    // click has turned it to ascending.
    EXPECT_EQ(list.DbGrdEhZb->headerText(list.DbGrdEhZb->columnOf(QStringLiteral("DJBH"))), QStringLiteral("单据编号↑"));
    EXPECT_EQ(list.btn22->text(), QStringLiteral("单列排序"));
    EXPECT_TRUE(list.btn11->isHidden());

    // The filter lines start disabled on the preset period "本月".
    for (QWidget* w : std::initializer_list<QWidget*>{list.RBtnYiSenHe, list.RBtnWeiJieQin, list.EdtWangLaiDanWei,
                                                      list.btnJinSouRen, list.CbbRiQiDuan, list.DtpQ, list.DtpZ})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Both radio buttons can be on at once because approval and settlement are separate choices in
    // the left panel.
    EXPECT_TRUE(list.RBtnYiSenHe->isChecked());
    EXPECT_TRUE(list.RBtnWeiJieQin->isChecked());
    EXPECT_EQ(list.CbbRiQiDuan->currentText(), QStringLiteral("本月"));
    EXPECT_EQ(list.DtpQ->date(), RiQiDuanDates(QStringLiteral("本月"), QDate::currentDate())->first);
    EXPECT_EQ(list.DtpZ->date(), QDate::currentDate());
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(DanJuGuanLiTest, AnEmptyListHasNoPagesAndNothingToActOn)
{
    auto& list = open();
    // The page number stays 1 even with 0 pages, so the paging code has no page 0 to deal with.
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共0条. 50条/页.共0页第1页.当前页：0条"));
    clearRecords();
    // View, modify, delete, approve, un-approve and print all need a current row and share one
    // refusal. The presenter is renewed in each round so that one button's box cannot stand in for
    // another's.
    for (QPushButton* b : {list.btn4, list.btn6, list.btn7, list.btn28, list.btn29, list.btn9}) {
        presenter = {};
        b->click();
        EXPECT_EQ(boxTexts(), QStringList{"当前没有可供操作的记录！"}) << b->objectName().toStdString();
    }
    // With no pages the list stands on its first and its last page at once.
    list.btn23->click();
    list.btn21->click();
    // The first text is skipped because it is the refusal left over from the last button of the
    // loop.
    EXPECT_EQ(boxTexts().mid(1), (QStringList{"当前已是最后一页!", "当前已是第一页!"}));
    EXPECT_EQ(calls("smGetSj2"), 0);
}

// Moving through the pages or sorting them reads no count; refreshing and a new condition do.
TEST_F(DanJuGuanLiTest, PagingKeepsTheCountThatRefreshReadsAgain)
{
    // Sixty documents at 50 a page give a second page of 10, which makes a wrong count or a
    // shifted page visible in the numbers.
    QStringList sql;
    for (int i = 1; i <= 60; ++i)
        sql << salesOut(i, "P1", "2017-3-1", 0);
    run(sql);
    auto& list = open();
    run(salesOut(61, "P1", "2017-3-1", 0));  // written behind the list's back, no notice

    // Page 2 of the 60 counted: the rows after those on page 1, read from the far end.
    list.btn23->click();
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共60条. 50条/页.共2页第2页.当前页：10条"));
    // The table really holds 61 rows, so counting from the start would put XSD-011 first on page
    // 2, a second time after page 1. Reading the last 60 - 50 = 10 rows from the far end gives
    // XSD-010 to XSD-001, which follows on from the page already shown.
    EXPECT_EQ(column(list, "DJBH").first(), QStringLiteral("XSD-010"));
    // The click turns the order to ascending and reads the page again, still with the old count of
    // 60.
    list.DbGrdEhZbTitleClick(QStringLiteral("DJBH"));
    EXPECT_EQ(list.fRecordCount, 60);
    list.btn17->click();  // 刷新
    // The refresh counts anew and finds 61, so the second page now has 61 - 50 = 11 rows.
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共61条. 50条/页.共2页第2页.当前页：11条"));
    // The last page read from the far end holds the same rows as read from the start.
    list.btn24->click();
    list.btn25->click();
    EXPECT_EQ(column(list, "DJBH").size(), 11);
    // In ascending order page 1 ends at XSD-050, so the last page runs from XSD-051 to XSD-061.
    EXPECT_EQ(column(list, "DJBH").first(), QStringLiteral("XSD-051"));
}

TEST_F(DanJuGuanLiTest, PagingMovesWithinThePagesAndRefusesToLeaveThem)
{
    QStringList sql;
    for (int i = 1; i <= 120; ++i)
        sql << salesOut(i, "P1", "2017-3-1", 0);
    run(sql);
    auto& list = open();
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共120条. 50条/页.共3页第1页.当前页：50条"));

    // The steps build on each other: each click starts from the page the one before it left. For
    // the two buttons that ask for a number, an input without a value means the prompt was
    // cancelled; a null box means that no message may appear.
    const struct {
        QPushButton* button;
        std::optional<QString> input;
        int page;
        const char* box;
    } steps[] = {
        {list.btn21, {}, 1, "当前已是第一页!"},
        {list.btn24, {}, 1, "当前已是第一页!"},
        {list.btn23, {}, 2, nullptr},
        {list.btn25, {}, 3, nullptr},
        {list.btn23, {}, 3, "当前已是最后一页!"},
        {list.btn25, {}, 3, "当前已是最后一页!"},
        {list.btn24, {}, 1, nullptr},
        {list.btn26, QStringLiteral("4"), 1, "输入的值应该为1到总页数之间!"},
        {list.btn26, QStringLiteral("0"), 1, "输入的值应该为1到总页数之间!"},
        {list.btn26, QStringLiteral("x"), 1, "输入的值应该为1到总页数之间!"},
        {list.btn26, std::nullopt, 1, nullptr},
        {list.btn26, QStringLiteral(" 3 "), 3, nullptr},
        {list.btn21, {}, 2, nullptr},
        {list.btn17, {}, 2, nullptr},
        {list.btn27, QStringLiteral("0"), 2, "输入的值应该为大于0的整数!"},
        {list.btn27, QStringLiteral("-5"), 2, "输入的值应该为大于0的整数!"},
        {list.btn27, QStringLiteral("abc"), 2, "输入的值应该为大于0的整数!"},
        {list.btn27, std::nullopt, 2, nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString() + " " + s.input.value_or(QStringLiteral("-")).toStdString());
        presenter = {};
        // Only these two buttons open a prompt, so an answer is queued for them alone. The
        // presenter was renewed just before, which keeps an unused answer from reaching a later
        // step.
        if (s.button == list.btn26 || s.button == list.btn27)
            presenter.queueInput(s.input);
        s.button->click();
        EXPECT_EQ(list.fCurrentPage, s.page);
        EXPECT_EQ(boxTexts(), s.box ? QStringList{QString::fromUtf8(s.box)} : QStringList());
    }

    list.btn25->click();
    // 120 documents less two full pages of 50 leave 20.
    EXPECT_EQ(list.ClientDataSetZb.recordCount(), 20);
    // Page 3 starts at row 2 x 50 + 1 = 101, and its end is not cut down to the 120 rows there
    // are. With the newest number first, the page begins at XSD-020.
    EXPECT_TRUE(list.PageSelectSql(list.fSqlTiaoJian, 3).contains(QStringLiteral(" rows 101 to 150) k")));
    EXPECT_EQ(column(list, "DJBH").first(), QStringLiteral("XSD-020"));
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共120条. 50条/页.共3页第3页.当前页：20条"));

    // A new page size starts again on page 1, asked with the current size filled in.
    presenter = {};
    presenter.queueInput(QStringLiteral("200"));
    list.btn27->click();
    // Fatal, because the next lines read the first entry.
    ASSERT_EQ(presenter.inputs().size(), 1u);
    EXPECT_EQ(presenter.inputs()[0].request.prompt,
              QStringLiteral("请输入每页欲显示记录数。视网络状况，建议取值：局域网时300以下；互联网时50以下。此值不宜过大，以免造成载入缓慢。"));
    EXPECT_EQ(presenter.inputs()[0].value, QStringLiteral("50"));
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共120条. 200条/页.共1页第1页.当前页：120条"));
    presenter = {};
    list.btn26->click();
    EXPECT_EQ(boxTexts(), QStringList{"共计仅有一页!"});
    // With a single page the button refuses before it asks for a number.
    EXPECT_TRUE(presenter.inputs().empty());
}

// ---- filter and find ----

TEST_F(DanJuGuanLiTest, TheFilterJoinsTheTickedLinesAndCloseFindShowsAllAgain)
{
    addThree();
    // S004 is the one document that is approved, has 五金 in its partner's name and is dated in
    // March, so the three filter lines together must leave it alone on the list.
    run(salesOut(4, "P1", "2017-3-20", 1));
    auto& list = open();

    clearRecords();
    // The find panel widens when the button that closes the find appears, so its width without the
    // button is kept for comparison.
    const int findPanelWidth = list.pnl3->width();
    list.btn18->click();
    EXPECT_EQ(boxTexts(), QStringList{"至少有一个查找条件！"});
    EXPECT_EQ(calls("smGetSj2"), 0);

    // Ticking a line enables its own controls. The line for the person is left unticked, and its
    // box must stay disabled.
    list.ChkSenHeZuangTai->setChecked(true);
    list.ChkWangLaiDanWei->setChecked(true);
    list.ChkYeWuRiQi->setChecked(true);
    EXPECT_TRUE(list.RBtnWeiSenHe->isEnabled());
    EXPECT_TRUE(list.EdtWangLaiDanWei->isEnabled());
    EXPECT_FALSE(list.EdtJinSouRenXm->isEnabled());
    list.EdtWangLaiDanWei->setText(QStringLiteral("五金"));
    list.DtpQ->setDate(QDate(2017, 3, 1));
    list.DtpZ->setDate(QDate(2017, 3, 31));
    list.btn18->click();
    // The ticked lines are joined with "and" in the panel's order. The first tests ysh = 1 because
    // "approved" is the preset choice, the name is wrapped in % for "contains", and the dates are
    // written without leading zeros.
    EXPECT_EQ(list.fSqlTiaoJian, QStringLiteral(" where  (ysh = 1) and (wldw  like '%五金%' escape '\\') and "
                                                " (ywrq between '2017-3-1' and '2017-3-31')"));
    EXPECT_EQ(column(list, "DJBH"), QStringList{"XSD-004"});
    EXPECT_EQ(list.fCurrentPage, 1);
    EXPECT_FALSE(list.btn11->isHidden());
    // The panel grows by exactly the button's width and one layout spacing, so the other controls
    // keep their room.
    EXPECT_EQ(list.pnl3->width(), findPanelWidth + list.pnl3->layout()->spacing() + list.btn11->width());

    // The March period stays ticked through these cases. It is why the search for O'Neil五金行 finds
    // nothing, as S003 is dated 1 April, and why "not 甲公司" among the approved documents leaves
    // S004.
    const struct {
        bool approved;
        const char* relation;
        const char* name;
        QStringList numbers;
    } cases[] = {
        {false, "包含", "五金", {"XSD-002"}},  // S003 is dated April
        {false, "等于", "O'Neil五金行", {}},
        {true, "不包含", "五金", {"XSD-001"}},
        {true, "不等于", "甲公司", {"XSD-004"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relation);
        (c.approved ? list.RBtnYiSenHe : list.RBtnWeiSenHe)->setChecked(true);
        list.CbbWangLaiDanWei->setCurrentText(QString::fromUtf8(c.relation));
        list.EdtWangLaiDanWei->setText(QString::fromUtf8(c.name));
        list.btn18->click();
        EXPECT_EQ(column(list, "DJBH"), c.numbers);
    }
    // A quote in the name is doubled inside the literal.
    list.ChkYeWuRiQi->setChecked(false);
    list.RBtnWeiSenHe->setChecked(true);
    list.CbbWangLaiDanWei->setCurrentText(QStringLiteral("等于"));
    list.EdtWangLaiDanWei->setText(QStringLiteral("O'Neil五金行"));
    list.btn18->click();
    EXPECT_EQ(column(list, "DJBH"), QStringList{"XSD-003"});
    EXPECT_TRUE(list.fSqlTiaoJian.endsWith(QStringLiteral("(wldw  = 'O''Neil五金行')")));

    list.btn11->click();
    EXPECT_EQ(list.fSqlTiaoJian, QString());
    EXPECT_EQ(column(list, "DJBH").size(), 4);
    EXPECT_TRUE(list.btn11->isHidden());
    // Hiding the button gives its width back, so opening and closing a find again and again does
    // not make the panel creep wider.
    EXPECT_EQ(list.pnl3->width(), findPanelWidth);
}

TEST_F(DanJuGuanLiTest, ThePeriodBoxSetsBothDates)
{
    auto& list = open();
    for (const QString& item : {QStringLiteral("前1月"), QStringLiteral("本周"), QStringLiteral("前2年")}) {
        list.CbbRiQiDuan->setCurrentText(item);
        // The expected dates come from the same function the program has, so this tests that the
        // box is connected to both date fields, not how a period is worked out.
        const auto dates = RiQiDuanDates(item, QDate::currentDate());
        EXPECT_EQ(list.DtpQ->date(), dates->first) << item.toStdString();
        EXPECT_EQ(list.DtpZ->date(), dates->second) << item.toStdString();
    }
    EXPECT_EQ(list.CbbRiQiDuan->count(), 15);
    EXPECT_EQ(list.CbbRiQiDuan->maxVisibleItems(), 12);
}

TEST_F(DanJuGuanLiTest, TheFindBuildsItsConditionByTheColumnsKind)
{
    addThree();
    auto& list = open();
    // The column is set first because choosing one refills the list of comparisons and may swap
    // the input box. The return key in the text box starts the search, so this helper serves
    // columns that are searched by text.
    const auto find = [&](const char* caption, const char* op, const char* text) {
        clearRecords();
        list.cbb1->setCurrentText(QString::fromUtf8(caption));
        list.cbb2->setCurrentText(QString::fromUtf8(op));
        list.Edt1->setText(QString::fromUtf8(text));
        QTest::keyClick(list.Edt1, Qt::Key_Return);
    };

    // The amount is a numeric column, so text that is not a number is refused before a query is
    // sent, and the list does not count as filtered.
    find("单据金额", "<", "abc");
    EXPECT_EQ(boxTexts(), QStringList{"请输入正确的“数字”"});
    EXPECT_EQ(calls("smGetSj2"), 0);
    EXPECT_TRUE(list.btn11->isHidden());

    // The blanks are cut off in the box as well as in the condition. 8.5 and 12 are below 12.5,
    // while the 30 of XSD-001 is not.
    find("单据金额", "<", " 12.5 ");
    EXPECT_EQ(list.Edt1->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(list.fSqlTiaoJian.endsWith(QStringLiteral("DJJE < 12.5"))) << list.fSqlTiaoJian.toStdString();
    EXPECT_EQ(column(list, "DJBH"), (QStringList{"XSD-003", "XSD-002"}));
    EXPECT_FALSE(list.btn11->isHidden());

    // Matches only if the quote is escaped inside the pattern; otherwise the literal would end
    // after the O and the select would fail.
    find("往来单位", "包含", "O'N");
    EXPECT_EQ(column(list, "DJBH"), QStringList{"XSD-003"});

    // A yes/no column offers two comparisons and needs no value, so the text box is disabled and
    // the search has to be started with the button.
    list.cbb1->setCurrentText(QStringLiteral("已审核"));
    EXPECT_EQ(list.cbb2->count(), 2);
    EXPECT_EQ(list.cbb2->currentText(), QStringLiteral("=真"));
    EXPECT_FALSE(list.Edt1->isEnabled());
    list.btn12->click();
    EXPECT_TRUE(list.fSqlTiaoJian.endsWith(QStringLiteral("YSH = 1")));
    EXPECT_EQ(column(list, "DJBH"), QStringList{"XSD-001"});

    list.cbb1->setCurrentText(QStringLiteral("业务日期"));
    // isVisibleTo asks whether the control would show with the list, so the result does not depend
    // on the state of the window itself.
    EXPECT_TRUE(list.dtp1->isVisibleTo(&list));
    EXPECT_FALSE(list.Edt1->isVisibleTo(&list));
    EXPECT_EQ(list.dtp1->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    list.cbb2->setCurrentText(QStringLiteral(">"));
    list.dtp1->setDateTime(QDateTime(QDate(2017, 3, 10), QTime(15, 0)));
    list.btn12->click();
    // S001 is dated 2 March and drops out; 15 March and 1 April lie after the chosen day.
    EXPECT_EQ(column(list, "DJBH"), (QStringList{"XSD-003", "XSD-002"}));

    // Closing the find forgets the condition; the column chosen is kept for the next opening.
    list.btn11->click();
    EXPECT_EQ(column(list, "DJBH").size(), 3);
    // Closing the list writes the chosen column to the settings file, which is read directly here.
    list.close();
    EXPECT_EQ(IniReadString(QStringLiteral("Cbb1Text"), QStringLiteral("XsdGlSname"), ZtInfo.IniFile, {}),
              QStringLiteral("业务日期"));
}

// ---- sort ----

TEST_F(DanJuGuanLiTest, TitleClicksSortThePageAndMarkTheTitle)
{
    addThree();
    auto& list = open();
    list.btn23->click();  // page numbers stay as they are: there is one page
    // The list is loaded with this column descending, so one click on the same title turns it to
    // ascending.
    emit list.DbGrdEhZb->titleClicked(QStringLiteral("DJBH"));
    EXPECT_EQ(column(list, "DJBH"), (QStringList{"XSD-001", "XSD-002", "XSD-003"}));
    EXPECT_EQ(list.DbGrdEhZb->headerText(list.DbGrdEhZb->columnOf(QStringLiteral("DJBH"))), QStringLiteral("单据编号↓"));
    // A click on another column starts ascending, here 8.5, 12, 30, and the mark moves away from
    // the number's title.
    emit list.DbGrdEhZb->titleClicked(QStringLiteral("DJJE"));
    EXPECT_EQ(column(list, "DJBH"), (QStringList{"XSD-003", "XSD-002", "XSD-001"}));
    EXPECT_EQ(list.DbGrdEhZb->headerText(list.DbGrdEhZb->columnOf(QStringLiteral("DJBH"))), QStringLiteral("单据编号"));
    EXPECT_EQ(list.Zbzd.SortField, QStringLiteral("DJJE"));

    // Under a multi-column sort only a listed column answers.
    list.Zbzd.SortType = MuiltFieldSort;
    list.Zbzd.SortFields = {QStringLiteral("WLDW")};
    list.Zbzd.SortValues = {QStringLiteral("asc")};
    clearRecords();
    emit list.DbGrdEhZb->titleClicked(QStringLiteral("DJJE"));
    EXPECT_EQ(calls("smGetSj2"), 0);
    // The title's field is matched without regard to case. The listed direction was "asc", so the
    // click turns it and the partners come back in descending order.
    emit list.DbGrdEhZb->titleClicked(QStringLiteral("wldw"));
    EXPECT_EQ(column(list, "WLDW"), (QStringList{"甲公司", "华南五金", "O'Neil五金行"}));
}

// ---- record actions ----

TEST_F(DanJuGuanLiTest, EveryButtonTestsItsOwnRight)
{
    addThree();
    // The new login comes before the list is opened, so the list works with the rights of this
    // user.
    loginProgramSession("李四", "pw2");  // goods rights only
    DanJuDaYinHooks().XuanZeMuBan = [](QWidget*, const QString&) {
        return TMuBanXuanZe{MbXzYl, QStringLiteral("1"), QStringLiteral("temp.fr3")};
    };
    // The chooser hook answers "preview", so without the rights test the print button could go on
    // towards printing; reaching this hook fails the test.
    DanJuDaYinHooks().DaYin = [](QWidget*, const TDanJuDaYinData&) { ADD_FAILURE() << "printed"; };
    auto& list = open();
    const struct {
        QPushButton* button;
        const char* refusal;
    } cases[] = {
        {list.btn5, "当前用户没有“销售出库单添加”权限！"}, {list.btn6, "当前用户没有“销售出库单修改”权限！"},
        {list.btn7, "当前用户没有“销售出库单删除”权限！"}, {list.btn28, "当前用户没有“销售出库单审核”权限！"},
        {list.btn29, "当前用户没有“销售出库单反审”权限！"}, {list.btn9, "当前用户没有“销售出库单打印”权限！"},
    };
    for (const auto& c : cases) {
        clearRecords();
        c.button->click();
        EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(c.refusal)}) << c.button->objectName().toStdString();
        // The refusal comes from the client, before the server is asked for anything.
        EXPECT_TRUE(connector.calls().isEmpty());
    }
}

TEST_F(DanJuGuanLiTest, ApproveUnApproveAndDeleteGoThroughTheServerAndComeBackAsNotices)
{
    addThree();
    auto& list = open();
    setCurrent(list, "S002");

    clearRecords();
    list.btn28->click();
    // Approval stores the user who is logged in as the approver and takes the line's 5 pieces from
    // the stock: 50 - 5 = 45.
    EXPECT_EQ(boxTexts(), QStringList{"单据审核成功！"});
    EXPECT_EQ(rows("select ysh, shrid from xsdzb where lsh = 'S002'"),
              (std::vector<coretest::Row>{{coretest::Int(1), coretest::Text("E1")}}));
    EXPECT_EQ(rows("select kcs from spzl where id = 'G1'"), std::vector<coretest::Row>{{coretest::Money("45")}});
    // The list waits for its notice like every other open list.
    EXPECT_EQ(queuedIds(), QList<int>{CmdId::RecordChanged});
    EXPECT_EQ(current(list, "YSH"), QStringLiteral("0"));
    // The cursor is moved away on purpose, so that its return to S002 can come from nothing but
    // the notice.
    setCurrent(list, "S003");
    dispatchAll();
    EXPECT_EQ(column(list, "YSH"), (QStringList{"0", "1", "1"}));
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S002"));  // its own notice: on the changed row
    // S001 was inserted as approved without an approver, so its name stays empty; S002 shows the
    // user who approved it through the list.
    EXPECT_EQ(column(list, "SHR"), (QStringList{"", "张三", ""}));

    // Modifying and deleting an approved document are refused, the first on the client.
    clearRecords();
    // The loaded row already says approved, which is enough to refuse a change. The delete asks
    // for confirmation first and is then turned down by the server, so two boxes appear.
    list.btn6->click();
    EXPECT_EQ(boxTexts(), QStringList{"单据已审核，如需修改请先反审本单！"});
    EXPECT_TRUE(connector.calls().isEmpty());
    presenter = {};
    presenter.queueAnswer(MessageResult::Yes);
    list.btn7->click();
    EXPECT_EQ(boxTexts(), (QStringList{"此操作将彻底从数据库中删除本单据，不可恢复！！！",
                                        "单据删除失败！此单据已审核，如需删除请先反审本单！"}));

    presenter = {};
    list.btn29->click();
    EXPECT_EQ(boxTexts(), QStringList{"单据反审成功！"});
    // Un-approving gives the 5 pieces back, 45 + 5 = 50.
    EXPECT_EQ(rows("select kcs from spzl where id = 'G1'"), std::vector<coretest::Row>{{coretest::Money("50")}});
    dispatchAll();
    EXPECT_EQ(current(list, "YSH"), QStringLiteral("0"));

    // Any answer but No deletes.
    clearRecords();
    list.btn7->click();  // no answer queued: No
    EXPECT_EQ(calls("smDjSc"), 0);
    presenter.queueAnswer(MessageResult::Yes);
    list.btn7->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("单据删除成功！"));
    EXPECT_EQ(rows("select count(*) from xsdzb where lsh = 'S002'"), std::vector<coretest::Row>{{coretest::Int(0)}});
    // The document is gone from the table, but the row stays on the page until the notice is
    // dispatched.
    EXPECT_EQ(column(list, "LSH").size(), 3);
    dispatchAll();
    EXPECT_EQ(column(list, "LSH"), (QStringList{"S003", "S001"}));
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共2条. 50条/页.共1页第1页.当前页：2条"));

    // A failed approval tells the server's text.
    run({QStringLiteral("insert into skdzb (lsh, djbh, wldwid, ssje, dzje, ywrq, yx) values "
                        "('K1', 'SKD-1', 'P2', 30, 30, '2017-3-3', 1)"),
         QStringLiteral("insert into skdcb (lsh, xh, xsdlsh, skje) values ('K1', 1, 'S001', 30)")});
    setCurrent(list, "S001");
    presenter = {};
    list.btn29->click();
    EXPECT_EQ(boxTexts(), QStringList{"单据反审失败！已有收款记录，此单不能反审！"});

    // A delete that a receipt refuses names the receipt, and the document stays.
    run({QStringLiteral("insert into skdcb (lsh, xh, xsdlsh, skje) values ('K1', 2, 'S003', 1)")});
    setCurrent(list, "S003");
    presenter = {};
    presenter.queueAnswer(MessageResult::Yes);
    list.btn7->click();
    EXPECT_EQ(boxTexts().last(),
              QStringLiteral("单据删除失败！此单据已被收款单 SKD-1 引用，不能删除！如需删除，请先从该收款单中删除本单据。"));
    EXPECT_EQ(rows("select count(*) from xsdzb where lsh = 'S003'"), std::vector<coretest::Row>{{coretest::Int(1)}});
    // Confirms that the refused delete has left no notice behind that would take the row away.
    dispatchAll();
    EXPECT_EQ(column(list, "LSH"), (QStringList{"S003", "S001"}));
}

TEST_F(DanJuGuanLiTest, ViewAddAndModifyOpenTheKindsEntryFormForThisList)
{
    addThree();
    // A registry of its own replaces the program's for the length of this test, so the test
    // decides which entry classes exist. The seen list is static and has to be emptied, or forms
    // from an earlier test would be counted.
    TFormRegistry forms;
    const ScopedFormRegistry use(forms);
    TRecordingEntryForm::seen.clear();
    auto& list = open();

    // The entry class has not registered: nothing opens.
    list.btn4->click();
    EXPECT_TRUE(TRecordingEntryForm::seen.empty());
    // The missing class leaves its name in the log, which shows why no form came up.
    EXPECT_TRUE(logText().contains(QStringLiteral("TFrmXiaoSouDanXinXi")));

    TRecordingEntryForm::Register(forms, QStringLiteral("TFrmXiaoSouDanXinXi"));
    // The forms are modal, so a click does not return until its form is closed. The script must
    // therefore be ready before the first click; it rejects the three forms in turn.
    DialogScript script;
    for (int i = 0; i < 3; ++i)
        script.then<TRecordingEntryForm>([](TRecordingEntryForm& form) { form.reject(); });
    script.failAfter();
    setCurrent(list, "S002");
    list.btn4->click();
    list.btn5->click();
    list.btn6->click();
    setCurrent(list, "S001");
    clearRecords();
    list.btn6->click();  // approved: refused before anything opens
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.unexpected().isEmpty());
    EXPECT_EQ(boxTexts(), QStringList{"单据已审核，如需修改请先反审本单！"});

    ASSERT_EQ(TRecordingEntryForm::seen.size(), 3u);
    // Adding passes an empty key even though S002 is the current row. The list's handle goes along
    // so that a notice about a saved document can name the list it came from.
    const struct {
        uint8_t mode;
        const char* lsh;
    } expected[] = {{DanJuXianShi::View, "S002"}, {DanJuXianShi::Add, ""}, {DanJuXianShi::Modify, "S002"}};
    for (size_t i = 0; i < 3; ++i) {
        const TEntryFormSeen& seen = TRecordingEntryForm::seen[i];
        EXPECT_EQ(seen.mode, expected[i].mode);
        EXPECT_EQ(seen.lsh, QString::fromLatin1(expected[i].lsh));
        EXPECT_EQ(seen.cmdFormHwnd, list.Handle());
        EXPECT_TRUE(seen.showModal);
    }
}

TEST_F(DanJuGuanLiTest, AChangeSavedInTheEntryFormComesBackToTheListAsItsOwnNotice)
{
    addThree();
    TFormRegistry forms;
    const ScopedFormRegistry use(forms);
    forms.RegisterEntryClass<TFrmXiaoSouDanXinXi>(QStringLiteral("TFrmXiaoSouDanXinXi"));
    auto& list = open();
    setCurrent(list, "S002");

    DialogScript script;
    QString loadedNumber;
    script.then<TFrmXiaoSouDanXinXi>([&](TFrmXiaoSouDanXinXi& form) {
        // The number box turning read-only is taken as the sign that the document has been loaded.
        // Reading or editing before that could meet an empty form, or have the edit overwritten by
        // the load.
        EXPECT_TRUE(stocktest::waitUntil([&] { return form.EdtDjbh->isReadOnly(); }));
        loadedNumber = form.EdtDjbh->text();
        form.EdtBeiZu->setText(QStringLiteral("改过的备注"));
        form.btn1Click();
    });
    script.failAfter();
    clearRecords();
    list.btn6->click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(loadedNumber, QStringLiteral("XSD-002"));
    EXPECT_EQ(boxTexts(), QStringList{"保存成功！"});
    EXPECT_EQ(rows("select bz from xsdzb where lsh = 'S002'"), std::vector<coretest::Row>{{coretest::Text("改过的备注")}});

    // The entry form's notice names this list: the row changes and the cursor stays on it.
    setCurrent(list, "S001");
    EXPECT_EQ(queuedIds(), QList<int>{CmdId::RecordChanged});
    dispatchAll();
    EXPECT_EQ(column(list, "BZ"), (QStringList{"第003张", "改过的备注", "第001张"}));
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S002"));
}

TEST_F(DanJuGuanLiTest, PrintingReadsTheDocumentAgainAndHandsItToThePrintForm)
{
    addThree();
    std::vector<TDanJuDaYinData> printed;
    // The hook captures this by reference, so the test can change the user's choice between clicks
    // without installing a new hook. It starts as "cancelled".
    TMuBanXuanZeJieGuo answer = MbXzQx;
    QStringList chooserKinds;
    DanJuDaYinHooks().XuanZeMuBan = [&](QWidget*, const QString& kind) {
        chooserKinds << kind;
        return TMuBanXuanZe{answer, QStringLiteral("20240101000000001"), ZtInfo.Path + QStringLiteral("temp.fr3")};
    };
    DanJuDaYinHooks().DaYin = [&](QWidget*, const TDanJuDaYinData& data) { printed.push_back(data); };
    auto& list = open();

    // Cancelled in the chooser: nothing is read, nothing shown.
    setCurrent(list, "S001");
    clearRecords();
    list.btn9->click();
    // The chooser comes before the document is read, and it is asked for the templates of this
    // list's kind.
    EXPECT_EQ(chooserKinds, QStringList{"XsdMb"});
    EXPECT_TRUE(connector.calls().isEmpty());
    EXPECT_TRUE(boxTexts().isEmpty());

    answer = MbXzYl;
    setCurrent(list, "S002");
    list.btn9->click();
    EXPECT_EQ(boxTexts(), QStringList{"此单据未审核，不能打印！"});
    // Un-approved by someone else after the list was loaded: the print reads the header again.
    run({QStringLiteral("update xsdzb set ysh = 0 where lsh = 'S001'")});
    setCurrent(list, "S001");
    presenter = {};
    list.btn9->click();
    EXPECT_EQ(boxTexts(), QStringList{"此单据未审核，不能打印！"});
    EXPECT_TRUE(printed.empty());

    // Set back without a notice or a refresh; the print must find the new state by itself.
    run({QStringLiteral("update xsdzb set ysh = 1 where lsh = 'S001'")});
    answer = MbXzDy;
    presenter = {};
    list.btn9->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(printed[0].DanJuDaYinClass, QStringLiteral("TFrmXiaoSouDanDaYin"));
    EXPECT_EQ(printed[0].MuBanLeiXin, QStringLiteral("XsdMb"));
    EXPECT_EQ(printed[0].MuBan.XuanZeJieGuo, MbXzDy);
    EXPECT_EQ(printed[0].MuBan.MuBanMin, QStringLiteral("20240101000000001"));
    // The print form gets the document as XML packets. Loading them back shows that they are
    // complete and readable: one header, and one line that carries the name of the goods.
    ds::DataSet header;
    ds::DataSet lines;
    QString error;
    ASSERT_TRUE(ds::loadXmlPacket(header, printed[0].ZbXml, &error)) << error.toStdString();
    ASSERT_TRUE(ds::loadXmlPacket(lines, printed[0].CbXml, &error)) << error.toStdString();
    EXPECT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.fieldByName(QStringLiteral("DJBH")).asString(), QStringLiteral("XSD-001"));
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.fieldByName(QStringLiteral("SPMC")).asString(), QStringLiteral("扳手"));

    // The other income list has no lines: it reads the header only.
    run({QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, yx, ysh) values "
                        "('R1', 'SRD-1', 6, 'P1', 'E2', 88, '2017-3-3', 1, 1)")});
    auto& income = open<TFrmSouRuDanGuanLi>();
    income.btn9->click();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].DanJuDaYinClass, QStringLiteral("TFrmSouRuDanDaYin"));
    EXPECT_EQ(printed[1].MuBanLeiXin, QStringLiteral("SrdMb"));
    // A kind without lines hands over an empty text, which the receiver has to expect in place of
    // a packet.
    EXPECT_TRUE(printed[1].CbXml.isEmpty());
}

// ---- notices ----

TEST_F(DanJuGuanLiTest, AnotherClientsDocumentsAppearChangeAndGo)
{
    addThree();
    auto& list = open();
    setCurrent(list, "S002");

    // A second connection to the same server. Its notices reach this client as those of a
    // stranger, with no list handle, so they must not move the cursor.
    servertest::Client other(*server);
    ASSERT_TRUE(other.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    // Runs the change on the other client, waits until the server has passed the notice on, and
    // then lets the list handle it. The select sent along supplies the row for the notice; after a
    // delete there is no row left to read. A delete names the view in lower case because the list
    // compares that name exactly.
    const auto otherWrites = [&](const QStringList& sql, int id, const QString& lsh) {
        TCommandInfo cmd = notice(id, id == CmdId::RecordDeleted ? "xsdzbst" : "XSDZBST", QString(), 0, lsh);
        const Variant openSql = id == CmdId::RecordDeleted
                                    ? Variant::array(0)
                                    : Variant::arrayOf({DanJuDaYinSql(list.Zbzd, QStringLiteral("xsdzbst"), lsh)});
        TsmExCmd_Out answer;
        ASSERT_TRUE(other.execute(sql, openSql, cmd, 2, answer)) << answer.ReStr.toStdString();
        ASSERT_TRUE(stocktest::waitUntil([&] { return queuedIds().contains(id); }));
        dispatchAll();
    };

    otherWrites(salesOut(9, "P2", "2017-5-1", 0), CmdId::RecordAdded, QStringLiteral("S009"));
    // A new document goes to the end of the page, whatever the sort order, and the total is raised
    // without counting again.
    EXPECT_EQ(column(list, "DJBH"), (QStringList{"XSD-003", "XSD-002", "XSD-001", "XSD-009"}));
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S002"));
    EXPECT_EQ(list.fRecordCount, 4);
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共4条. 50条/页.共1页第1页.当前页：4条"));

    otherWrites({QStringLiteral("update xsdzb set bz = '改过' where lsh = 'S003'")}, CmdId::RecordChanged,
                QStringLiteral("S003"));
    EXPECT_EQ(column(list, "BZ").first(), QStringLiteral("改过"));
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S002"));

    otherWrites({QStringLiteral("delete from xsdzb where lsh = 'S001'")}, CmdId::RecordDeleted, QStringLiteral("S001"));
    EXPECT_EQ(column(list, "LSH"), (QStringList{"S003", "S002", "S009"}));
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S002"));
    EXPECT_EQ(list.fRecordCount, 3);

    // While a search result is shown new documents stay out; changes still come in.
    list.cbb1->setCurrentText(QStringLiteral("往来单位"));
    list.Edt1->setText(QStringLiteral("五金"));
    list.btn12->click();
    EXPECT_EQ(column(list, "LSH"), (QStringList{"S003", "S002"}));
    // The partner of S010 is 华南五金, which would satisfy the search, yet the row is not added, since
    // the list does not test a notice against its condition.
    otherWrites(salesOut(10, "P1", "2017-5-2", 0), CmdId::RecordAdded, QStringLiteral("S010"));
    EXPECT_EQ(column(list, "LSH"), (QStringList{"S003", "S002"}));
    otherWrites({QStringLiteral("update xsdzb set bz = '又改' where lsh = 'S002'")}, CmdId::RecordChanged,
                QStringLiteral("S002"));
    EXPECT_EQ(column(list, "BZ"), (QStringList{"改过", "又改"}));
}

// A list opened while another client's "added" notices still wait in the queue reads those
// documents itself: each shows once, on whatever page holds it, and the count stays the truth.
TEST_F(DanJuGuanLiTest, NoticesQueuedBeforeTheListWasReadNeverShowADocumentTwice)
{
    addThree();
    servertest::Client other(*server);
    ASSERT_TRUE(other.login(QStringLiteral("李四"), QStringLiteral("pw2")));
    TCols_qv cols;
    auto& probe = open();  // only for the select of the notice's row
    // The columns are copied, as the select for the notice has to be built from them after the
    // probe has been closed.
    cols = probe.Zbzd;
    probe.close();
    // With the newest number first, S008 sorts to the very top and S000 to the very end, so one of
    // them lies on the first page and the other does not.
    for (int n : {0, 8}) {
        const QString lsh = QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0'));
        TCommandInfo cmd = notice(CmdId::RecordAdded, "XSDZBST", QString(), 0, lsh);
        TsmExCmd_Out answer;
        ASSERT_TRUE(other.execute(salesOut(n, "P2", "2017-5-1", 0),
                                  Variant::arrayOf({DanJuDaYinSql(cols, QStringLiteral("xsdzbst"), lsh)}), cmd, 2, answer))
            << answer.ReStr.toStdString();
    }
    // Both notices have to be waiting before the list is opened; otherwise the test would not meet
    // the case it is about.
    ASSERT_TRUE(stocktest::waitUntil([&] { return queuedIds().count(CmdId::RecordAdded) == 2; }));

    // Four rows a page, the newest number first: S008 is on it, S000 on the second page.
    auto& list = open();
    // Sets the page size directly and reads again: 5 documents at 4 a page make 2 pages, with S000
    // alone on the second.
    list.fRecordInAPage = 4;
    ASSERT_TRUE(list.DbGrd1Fill());
    const QStringList page = column(list, "LSH");
    ASSERT_EQ(page, (QStringList{"S008", "S003", "S002", "S001"}));
    dispatchAll();
    EXPECT_EQ(column(list, "LSH"), page);
    // The count already included both documents, so the notices must leave it at 5 and not raise
    // it to 7.
    EXPECT_EQ(list.REdt1->toPlainText(), QStringLiteral("共5条. 4条/页.共2页第1页.当前页：4条"));

    // An added notice for a row the page holds replaces it.
    list.ExecuteCmd(notice(CmdId::RecordAdded, "xsdzbst", headerPacket(list, page.first())));
    EXPECT_EQ(column(list, "LSH"), page);
    EXPECT_EQ(list.fRecordCount, 5);
}

TEST_F(DanJuGuanLiTest, NoticesAreMatchedByViewAndMoveTheCursorOnlyForThisList)
{
    addThree();
    auto& list = open();
    setCurrent(list, "S003");
    // Written without a notice, so the list knows nothing of S007 until the test hands it the
    // packet.
    run(salesOut(7, "P1", "2017-6-1", 0));
    const QString packet = headerPacket(list, QStringLiteral("S007"));

    // Another kind's view, or a notice whose delete names the view in other letters, is no
    // concern of this list.
    list.ExecuteCmd(notice(CmdId::RecordAdded, "cgdzbst", packet));
    list.ExecuteCmd(notice(CmdId::RecordDeleted, "XSDZBST", QString(), 0, QStringLiteral("S003")));
    EXPECT_EQ(column(list, "LSH").size(), 3);

    // Added through this list's own entry form: the cursor follows the new row.
    list.ExecuteCmd(notice(CmdId::RecordAdded, "XsdZbSt", packet, list.Handle()));
    EXPECT_EQ(column(list, "LSH").last(), QStringLiteral("S007"));
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S007"));
    EXPECT_EQ(list.fRecordCount, 4);

    // Deleted from here: the row goes and the cursor stays where the delete left it.
    list.ExecuteCmd(notice(CmdId::RecordDeleted, "xsdzbst", QString(), list.Handle(), QStringLiteral("S007")));
    EXPECT_EQ(column(list, "LSH"), (QStringList{"S003", "S002", "S001"}));
    EXPECT_EQ(list.fRecordCount, 3);

    // A packet that cannot be read is logged and changes nothing.
    list.ExecuteCmd(notice(CmdId::RecordAdded, "xsdzbst", QStringLiteral("<DATAPACKET")));
    list.ExecuteCmd(notice(CmdId::RecordChanged, "xsdzbst", QString()));
    EXPECT_EQ(column(list, "LSH").size(), 3);
    EXPECT_EQ(logText().count(QStringLiteral("201010052128")), 2);
    EXPECT_TRUE(boxTexts().isEmpty());

    // A refill loads the page again and stays on the row it was on.
    run({QStringLiteral("update xsdzb set djje = 99 where lsh = 'S002'")});
    setCurrent(list, "S002");
    clearRecords();
    list.ExecuteCmd(notice(CmdId::ListRefill, "xsdzbst", QString()));
    // A refill costs one round trip. The amount 99 shows that the row was read again, and the
    // cursor is put back by the document's key.
    EXPECT_EQ(calls("smGetSj2"), 1);
    EXPECT_EQ(current(list, "LSH"), QStringLiteral("S002"));
    EXPECT_EQ(current(list, "DJJE"), QStringLiteral("99"));
}

TEST_F(DanJuGuanLiTest, ASettingsNoticePutsThePresetBackWithTheNewDecimals)
{
    addThree();
    auto& list = open();
    emit list.DbGrdEhZb->titleClicked(QStringLiteral("WLDW"));
    EXPECT_EQ(list.Zbzd.SortField, QStringLiteral("WLDW"));

    XtszInfo.JinEXiaoSu = 3;
    clearRecords();
    list.ExecuteCmd(notice(CmdId::SettingsChanged, "", QString()));
    // The new decimals are applied to the rows already loaded, so nothing is asked of the server.
    EXPECT_TRUE(connector.calls().isEmpty());
    // The rows are formatted again in the order they were loaded in.
    EXPECT_EQ(column(list, "DJJE"), (QStringList{"8.500", "12.000", "30.000"}));
    // The preset sort is restored in the settings, while the rows themselves wait for the next
    // load. With this data both orders happen to be S003, S002, S001.
    EXPECT_EQ(list.Zbzd.SortField, QStringLiteral("DJBH"));
    EXPECT_EQ(list.Zbzd.SortValue.toLower(), QStringLiteral("desc"));
    list.btn17->click();
    EXPECT_EQ(column(list, "DJBH"), (QStringList{"XSD-003", "XSD-002", "XSD-001"}));

    // The preset's sort is what the layout file keeps.
    list.close();
    TCols_qv saved;
    DefColsXsdZb(saved);
    // The defaults would already name a sort field, so it is cleared first; what stands there
    // afterwards must come from the file.
    saved.SortField.clear();
    saved.SetFromFile(list.LayoutFile());
    EXPECT_EQ(saved.SortField, QStringLiteral("DJBH"));
}

// ---- settings ----

TEST_F(DanJuGuanLiTest, ClosingKeepsThePageSizeTheFindColumnAndTheLayout)
{
    addThree();
    {
        auto& list = open();
        presenter.queueInput(QStringLiteral("2"));
        list.btn27->click();
        list.cbb1->setCurrentText(QStringLiteral("往来单位"));
        emit list.DbGrdEhZb->titleClicked(QStringLiteral("DJJE"));
        list.close();
        EXPECT_TRUE(QFile::exists(ZtInfo.Path + QStringLiteral("XsdGlSname_db1.db")));
        // The width is stored although nobody moved the panel. The fallback of 0 tells a stored
        // value from a missing one.
        EXPECT_EQ(IniReadInteger(QStringLiteral("PnlLeftWidth"), list.sName, ZtInfo.IniFile, 0), 186);
    }
    auto& again = open();
    EXPECT_EQ(again.fRecordInAPage, 2);
    EXPECT_EQ(again.cbb1->currentText(), QStringLiteral("往来单位"));
    EXPECT_EQ(again.Zbzd.SortField, QStringLiteral("DJJE"));
    // Three documents at the restored size of 2 make 2 pages.
    EXPECT_EQ(again.REdt1->toPlainText(), QStringLiteral("共3条. 2条/页.共2页第1页.当前页：2条"));
    // Closing writes the settings, so the list has to be closed before the test plants its own
    // value, or the 2 would overwrite it.
    again.close();

    IniWriteInteger(QStringLiteral("fRecordInAPage"), QStringLiteral("XsdGlSname"), -3, ZtInfo.IniFile);
    // A stored size below 1 cannot be used for paging, so the list falls back to 50.
    EXPECT_EQ(open().fRecordInAPage, 50);
}

// ---- the twelve lists ----

TEST_F(DanJuGuanLiTest, EveryKindsListOpensByItsClassNameOnItsOwnView)
{
    // One document of every kind, stored as its entry form would store it.
    run({QStringLiteral("delete from spzl"), QStringLiteral("delete from wldwzl")});
    run(coretest::kPostingData);
    int n = 0;
    for (const coretest::DocumentKindCase& c : coretest::documentKindCases()) {
        QStringList sql;
        ++n;
        // Taken by value because replace() changes the string in place. The statements of one
        // document share the same n, which keeps its header and lines under one key, K1 for the
        // first document.
        for (QString s : c.save)
            sql << s.replace(coretest::kLshPlaceholder, QStringLiteral("K%1").arg(n))
                       .replace(coretest::kNumberPlaceholder, QStringLiteral("N-%1").arg(n));
        run(sql);
    }

    TFormRegistry forms;
    RegisterDanJuGuanLiForms(forms);
    // The rows are looked up by the number of the kind, so their order must follow that of the
    // kinds. settled and partner say whether the settlement and the partner part of the left panel
    // are shown.
    const struct {
        const char* caption;
        bool settled;
        bool partner;
    } expected[] = {
        {"销售出库单据管理", true, true},     {"销售退货入库单据管理", true, true}, {"采购入库单据管理", true, true},
        {"采购退货出库单据管理", true, true}, {"其他收入单据管理", true, true},     {"其他支出单据管理", true, true},
        {"收款结算单据管理", false, true},    {"付款结算单据管理", false, true},    {"其他出库单据管理", false, false},
        {"其他入库单据管理", false, false},   {"仓库盘点单据管理", false, false},   {"商品拆装单据管理", false, false},
    };
    for (const TDanJuKindInfo& kind : DanJuKinds()) {
        SCOPED_TRACE(kind.ListClass);
        const auto& e = expected[size_t(kind.Kind)];
        // The list is made from its class name, as through the registry in the program, and freed
        // at the end of each round, so it does not go into m_lists.
        std::unique_ptr<QDialog> created(forms.Create(QString::fromUtf8(kind.ListClass), nullptr));
        auto* list = qobject_cast<TFrmDanJuGuanLiBase*>(created.get());
        ASSERT_NE(list, nullptr);
        list->ChuShiZhi();
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(e.caption));
        EXPECT_EQ(list->sName, QString::fromUtf8(kind.ListSName));
        EXPECT_EQ(list->ZSt, QString::fromUtf8(kind.ZSt));
        EXPECT_EQ(list->ZTb, QString::fromUtf8(kind.ZTb));
        EXPECT_EQ(list->DanJuXinXiClass.ClassName, QString::fromUtf8(kind.EntryClass));
        presenter = {};
        list->show();
        ASSERT_TRUE(stocktest::waitUntil([&] { return !list->IsSouCixianShi || list->isHidden(); }));
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u' ').toStdString();
        EXPECT_EQ(list->pnl4->isVisibleTo(list), e.settled);
        EXPECT_EQ(list->pnlLeftTop->isVisibleTo(list), e.partner);
        // The list counts in the header table, while this counts in the view; equal numbers show
        // that the two agree for this kind.
        const auto count = rows(QStringLiteral("select count(*) from ") + QString::fromUtf8(kind.ZSt));
        EXPECT_EQ(list->fRecordCount, int(std::get<int64_t>(count.at(0).at(0))));
        // Keeps two zeros from passing as a match: the document stored above must really be there.
        EXPECT_GE(list->fRecordCount, 1);
        EXPECT_EQ(list->Cbzd.ColCount() > 0, kind.HasLines());
        list->close();
    }
}

TEST_F(DanJuGuanLiTest, Screenshot)
{
    addThree();
    run(salesOut(4, "P1", "2017-3-20", 1));
    auto& list = open();
    // A fixed size keeps the picture comparable from run to run.
    list.resize(1180, 560);
    list.ChkWangLaiDanWei->setChecked(true);
    list.EdtWangLaiDanWei->setText(QStringLiteral("五金"));
    list.cbb1->setCurrentText(QStringLiteral("往来单位"));
    list.Edt1->setText(QStringLiteral("五金"));
    list.btn12->click();
    ASSERT_FALSE(list.btn11->isHidden());
    // Saving a picture does not create its folder, so that is done first.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(list.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/DanJuGuanLi.png")));
}

}  // namespace

#include "moc_RecordingEntryForm.cpp"
