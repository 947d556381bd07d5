/*
 * Runs a record picker against a seeded account set and checks the page of rows, the status line,
 * the search condition and the messages that result. Most tests call the click handlers directly
 * on a picker that is never shown and load it through tmr1Timer; the last two run exec, with a
 * DialogScript working inside the modal loop. The globals AppInfo and ZtInfo carry the ini files
 * the settings come from, so they are filled before a picker is made and emptied afterwards. The
 * moc include at the end is needed because classes with Q_OBJECT are declared in this source file.
 */
#include "client/basedata/JiLuXuanZeBase.h"

#include "client/basedata/ColInfoSet.h"
#include "client/basedata/PaiXuSeZhi.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/LoggedInFixture.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "common/TextHelpers.h"
#include "platform/dataset/ValueText.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The receivable-document picker as the document forms will make it.
class TTestPicker : public TFrmJiLuXuanZeBase {
    Q_OBJECT
public:
    using TFrmJiLuXuanZeBase::TFrmJiLuXuanZeBase;
    // Supplies what the base needs before its first load: the ini section, which also begins the
    // name of the layout file, the view to select from, and the preset columns with their sort
    // order. Tests that replace ZSt do so after this call, which would overwrite it.
    void ChuShiZhi() override
    {
        sName = QStringLiteral("YsdjXzSName");
        ZSt = QStringLiteral("YSDJZBST");
        ZbzdSetPro = DefColsYsdjXz;
    }
    // Finds a control by object name and type, and gives null when there is none.
    template <class T = QWidget>
    T* part(const char* name) { return findChild<T*>(QString::fromLatin1(name)); }
};

// An entry form as "查看" opens it: it records what it was given and, like every entry form,
// writes its start mode when it closes.
class TFakeEntryForm : public TFrmBase {
    Q_OBJECT
public:
    // Has just the one group widget that the picker is expected to hide when it opens the form for
    // viewing.
    explicit TFakeEntryForm(QWidget* owner) : TFrmBase(owner)
    {
        grp1 = new QWidget(this);
        grp1->setObjectName(QStringLiteral("grp1"));
    }
    // Takes a snapshot at the moment of initialisation, so anything handed over later would not be
    // recorded. The values must stand in the order of the members of Seen.
    void ChuShiZhi() override
    {
        sName = QStringLiteral("XsdXxSname");
        fIniFile = ZtInfo.IniFile;
        seen = {DanJuXianShiFangShi, fLSH, CmdFormHwnd, fIsShowModal, grp1->isHidden(), isModal()};
    }
    // Writes false on purpose. The viewing test relies on this to show that the picker sets the
    // stored start mode again after the form has closed.
    void FormClose(TCloseAction& Action) override
    {
        TFrmBase::FormClose(Action);
        IniWriteBool(QStringLiteral("IsShowModal"), sName, false, fIniFile);
    }
    uint8_t DanJuXianShiFangShi = 0;
    QString fLSH;
    uint32_t CmdFormHwnd = 0;
    QWidget* grp1;

    struct Seen {
        uint8_t mode;
        QString lsh;
        uint32_t hwnd;
        bool modal;
        bool grp1Hidden;
        bool dialogModal;
    };
    // Static because the form is already destroyed when the test reads it. Each new opening
    // overwrites the last snapshot.
    static Seen seen;
};
TFakeEntryForm::Seen TFakeEntryForm::seen{};

// 105 approved sales documents of 甲公司, 5 unapproved ones and 10 of 乙公司.
class RecordPicker : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        // The pickers read these globals and not the session object, so they must be set before a
        // picker is created.
        AppInfo = session.AppInfo;
        ZtInfo = session.ZtInfo;
        fb::Database db = database();
        QStringList sql{
            QStringLiteral("insert into wldwzl (id, dwmc) values ('W1', '甲公司')"),
            QStringLiteral("insert into wldwzl (id, dwmc) values ('W2', '乙公司')"),
        };
        for (int i = 1; i <= 120; ++i) {
            // Numbers are padded to three digits, 7 as 007, so that sorting DJBH as text gives the
            // same order as sorting by number.
            const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            // Rows 1 to 110 belong to the first partner, and of these 106 to 110 are unapproved,
            // which leaves the 105 rows most tests work with. Row 7, for example, gets the amount
            // 70, the 8th of March and the remark "select a".
            const bool second = i > 110;
            sql << QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, djje, yjje, ywrq, ysh, bz) values "
                                  "('L%1', 'XS%1', 4, '%2', %3, 0, '2024-03-%4', %5, '%6')")
                       .arg(n, second ? QStringLiteral("W2") : QStringLiteral("W1"), QString::number(i * 10),
                            QString::number(1 + i % 28), (i > 105 && i <= 110) ? QStringLiteral("0") : QStringLiteral("1"),
                            i == 7 ? QStringLiteral("select a") : QStringLiteral("第%1张").arg(i));
        }
        db.executeScript(sql);
    }
    void TearDown() override
    {
        // Cleared before the base tears the session down, so that no later test works with the
        // paths of this one.
        AppInfo = {};
        ZtInfo = {};
        LoggedInFixture::TearDown();
    }

    // A picker on 甲公司's approved documents, loaded as its first tick loads it.
    std::unique_ptr<TTestPicker> openPicker(const QString& restriction = QStringLiteral("ysh = 1 and wldw = ")
                                                                             + QuotedStr(QStringLiteral("甲公司")))
    {
        // The restriction is set before the first load because that load already applies it. The
        // picker is not shown, so the tick that would load it is called by hand.
        auto picker = std::make_unique<TTestPicker>();
        picker->XianZhiTiaoJian = restriction;
        picker->fIsShowModal = true;
        picker->ChuShiZhi();
        picker->tmr1Timer();
        return picker;
    }

    // Gives the displayed text of a field. The row counts from 0 here, while setRecNo and recNo
    // count from 1.
    static QString cell(const TTestPicker& p, int row, const char* field)
    {
        return ds::plainText(p.Cds1.valueAt(row, p.Cds1.fieldIndex(QString::fromLatin1(field))));
    }
    // Lists the texts of all boxes so far. Longer tests skip the ones already checked with mid.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : presenter.messages())
            texts << m.text;
        return texts;
    }
    // Counts only the reading calls to the server, which shows whether a search or a page change
    // really went out.
    int queries() const { return int(connector.calls().count(QStringLiteral("smGetSj2"))); }
};

TEST(RecordPickerSql, PageOneTakesTheFirstRowsLaterPagesARange)
{
    TCols_qv cols;
    cols.ColInfos = {{.DbZdm = "DJBH", .CxXsm = "单据编号"}, {.DbZdm = "BZ", .CxXsm = "备注"}};
    cols.SortField = QStringLiteral("DJBH");
    cols.SortValue = QStringLiteral("DESC");
    // The searched word is itself a keyword, so the check shows that the builder passes the
    // condition through unchanged.
    const QString cond = QStringLiteral(" where bz like '%select%' escape '\\'");
    EXPECT_EQ(JiLuXuanZePageSql(cols, "V", cond, 1, 50),
              QStringLiteral("select first 50 skip 0 DJBH,BZ from V  where bz like '%select%' escape '\\' order by DJBH DESC"));
    // Page 0 is treated like page 1, so no negative offset can arise.
    EXPECT_EQ(JiLuXuanZePageSql(cols, "V", cond, 0, 50).left(22), QStringLiteral("select first 50 skip 0"));
    // The range counts from 1 and includes both ends: page 2 with 50 rows runs from (2 - 1) * 50 +
    // 1 = 51 to 100.
    EXPECT_EQ(JiLuXuanZePageSql(cols, "V", QString(), 2, 50),
              QStringLiteral("select DJBH,BZ from V  order by DJBH DESC rows 51 to 100"));
    // With several sort fields the two lists are read in pairs and the single SortField is
    // ignored.
    cols.SortType = MuiltFieldSort;
    cols.SortFields = {QStringLiteral("BZ"), QStringLiteral("DJBH")};
    cols.SortValues = {QStringLiteral("asc"), QStringLiteral("desc")};
    EXPECT_TRUE(JiLuXuanZePageSql(cols, "V", QString(), 3, 10).endsWith(" order by BZ asc,DJBH desc rows 21 to 30"));
}

TEST_F(RecordPicker, FirstLoadShowsPageOneOfTheRestrictedRows)
{
    auto p = openPicker();
    EXPECT_EQ(p->Cds1.recordCount(), 50);
    EXPECT_EQ(cell(*p, 0, "DJBH"), QStringLiteral("XS105"));  // the preset sorts DJBH descending
    // 105 rows at 50 a page make two full pages and one of 5, so three pages.
    EXPECT_EQ(p->StatusText(), QStringLiteral("共105条. 50条/页.共3页第1页.当前页：50条"));
    EXPECT_EQ(p->part<QTextEdit>("REdt1")->toPlainText(), p->StatusText());
    EXPECT_EQ(p->part<QPushButton>("btn22")->text(), QStringLiteral("单列排序"));
    // Mind the arrows: ↑ marks descending order here, and ↓ marks ascending, as the title click
    // test shows.
    EXPECT_EQ(p->DbGrdEhZb->headerText(p->DbGrdEhZb->columnOf("DJBH")), QStringLiteral("单据编号↑"));
    // The first column is always hidden, so the search starts on the first offered one.
    EXPECT_EQ(p->part<QComboBox>("Cbb1")->currentText(), QStringLiteral("单据编号"));
    EXPECT_EQ(p->part<QComboBox>("Cbb2")->currentText(), QStringLiteral("包含"));
    // The total and the rows of the page are both known after a single read.
    EXPECT_EQ(queries(), 1);
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(RecordPicker, SettingsComeFromTheApplicationIni)
{
    // A stored page size that is not positive is ignored in favour of 50.
    IniWriteInteger(QStringLiteral("fRecordInAPage"), QStringLiteral("YsdjXzSName"), -3, AppInfo.IniFile);
    IniWriteString(QStringLiteral("Cbb1Text"), QStringLiteral("YsdjXzSName"), QStringLiteral("业务日期"), AppInfo.IniFile);
    auto p = openPicker();
    EXPECT_EQ(p->fRecordInAPage, 50);
    EXPECT_EQ(p->part<QComboBox>("Cbb1")->currentText(), QStringLiteral("业务日期"));
    // isVisibleTo asks whether the control would show along with the picker. The picker is never
    // shown, so isVisible would be false for both controls.
    EXPECT_TRUE(p->part<QDateTimeEdit>("Dtp1")->isVisibleTo(p.get()));
    EXPECT_FALSE(p->part<QLineEdit>("Edt1")->isVisibleTo(p.get()));
    EXPECT_EQ(p->part<QDateTimeEdit>("Dtp1")->displayFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(p->part<QComboBox>("Cbb2")->currentText(), QStringLiteral("="));
}

TEST_F(RecordPicker, PagesMoveWithinTheirBounds)
{
    auto p = openPicker();
    // On page 1 both the step back and the jump to the first page refuse with a message; further
    // down, the step forward and the jump to the last page do the same on page 3.
    p->btn21Click();
    p->btn24Click();
    EXPECT_EQ(boxTexts(), (QStringList{"当前已是第一页!", "当前已是第一页!"}));
    p->btn25Click();
    EXPECT_EQ(p->StatusText(), QStringLiteral("共105条. 50条/页.共3页第3页.当前页：5条"));
    p->btn23Click();
    p->btn25Click();
    EXPECT_EQ(boxTexts().mid(2), (QStringList{"当前已是最后一页!", "当前已是最后一页!"}));
    p->btn21Click();
    // The order is descending, so page 1 holds 105 to 056 and page 2 starts with 055.
    EXPECT_EQ(cell(*p, 0, "DJBH"), QStringLiteral("XS055"));  // rows 51 to 100
    EXPECT_EQ(p->fCurrentPage, 2);

    // Blanks around the typed page number are ignored.
    presenter.queueInput(QStringLiteral(" 3 "));
    p->btn26Click();
    EXPECT_EQ(p->fCurrentPage, 3);
    // One page too many, zero, and text: each gives the same message and leaves the page as it is.
    for (const char* wrong : {"4", "0", "x"}) {
        presenter.queueInput(QString::fromLatin1(wrong));
        p->btn26Click();
    }
    EXPECT_EQ(boxTexts().mid(4), QStringList(3, QStringLiteral("输入的值应该为1到总页数之间!")));
    EXPECT_EQ(p->fCurrentPage, 3);
}

TEST_F(RecordPicker, PageSizeChangesWhileOpenOnly)
{
    auto p = openPicker();
    // Starting from the last page makes it visible that a new page size goes back to page 1.
    p->btn25Click();
    presenter.queueInput(QStringLiteral("100"));
    p->btn27Click();
    // The input box offers the size in use as its starting value.
    EXPECT_EQ(presenter.inputs().back().value, QStringLiteral("50"));
    EXPECT_TRUE(presenter.inputs().back().request.prompt.startsWith(QStringLiteral("请输入每页欲显示记录数。视网络状况")));
    EXPECT_EQ(p->StatusText(), QStringLiteral("共105条. 100条/页.共2页第1页.当前页：100条"));
    for (const char* wrong : {"0", "-5", "ab"}) {
        presenter.queueInput(QString::fromLatin1(wrong));
        p->btn27Click();
    }
    EXPECT_EQ(boxTexts(), QStringList(3, QStringLiteral("输入的值应该为大于0的整数!")));
    EXPECT_EQ(p->fRecordInAPage, 100);
    // The 0 is the default passed to the read, so the new size was not written to the ini file.
    EXPECT_EQ(IniReadInteger(QStringLiteral("fRecordInAPage"), QStringLiteral("YsdjXzSName"), AppInfo.IniFile, 0), 0);
}

TEST_F(RecordPicker, SearchStartsOnPageOneAndClosingShowsAllAgain)
{
    auto p = openPicker();
    // The search starts from page 3, which a result of one page does not have, so it has to go
    // back to page 1.
    p->btn25Click();
    person::typeInto(p->part<QLineEdit>("Edt1"), QStringLiteral("XS01"));
    p->btnBtnbtn12Click();
    // Only XS010 to XS019 contain XS01, which makes ten rows.
    EXPECT_EQ(p->StatusText(), QStringLiteral("共10条. 50条/页.共1页第1页.当前页：10条"));
    EXPECT_TRUE(p->FIsFindEr);
    EXPECT_FALSE(p->part<QPushButton>("btnBtn1")->isHidden());
    // The search is put in front of the fixed restriction and joined with and, so it can only
    // narrow the rows, never reach those of the other partner.
    EXPECT_EQ(p->fsqlTiaoJian,
              QStringLiteral(" where DJBH like '%XS01%' escape '\\' and ysh = 1 and wldw = '甲公司'"));

    p->btnBtn1Click();
    EXPECT_EQ(p->StatusText(), QStringLiteral("共105条. 50条/页.共3页第1页.当前页：50条"));
    EXPECT_FALSE(p->FIsFindEr);
    EXPECT_TRUE(p->part<QPushButton>("btnBtn1")->isHidden());
}

TEST_F(RecordPicker, SearchValuesAreTakenAsTyped)
{
    auto p = openPicker();
    auto* cbb1 = p->part<QComboBox>("Cbb1");
    cbb1->setCurrentText(QStringLiteral("备注"));
    // Rebuilds the list of operators for the chosen column, so an operator may be picked only
    // after this call.
    p->Cbb1Change();
    person::typeInto(p->part<QLineEdit>("Edt1"), QStringLiteral("select"));
    p->btnBtnbtn12Click();
    ASSERT_EQ(p->Cds1.recordCount(), 1);
    EXPECT_EQ(cell(*p, 0, "BZ"), QStringLiteral("select a"));
    p->part<QComboBox>("Cbb2")->setCurrentText(QStringLiteral("等于"));
    // If the quotes ended the literal, the condition would be true for every row. Taken as typed,
    // the text matches no remark.
    person::typeInto(p->part<QLineEdit>("Edt1"), QStringLiteral("x' or '1'='1"));
    p->btnBtnbtn12Click();
    // Without rows there are 0 pages, yet the current page is still given as 1.
    EXPECT_EQ(p->StatusText(), QStringLiteral("共0条. 50条/页.共0页第1页.当前页：0条"));
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(RecordPicker, SearchOperatorsFollowTheColumnKind)
{
    auto p = openPicker();
    auto* cbb1 = p->part<QComboBox>("Cbb1");
    auto* cbb2 = p->part<QComboBox>("Cbb2");
    auto* edt1 = p->part<QLineEdit>("Edt1");
    struct Case {
        const char* caption;
        QStringList items;
        QString selected;
        bool editEnabled;
    };
    // One column each for text, number and logical values. For the logical one the operator
    // already holds the value, so the input field is disabled.
    const QList<Case> cases = {
        {"单据编号", {"包含", "不包含", "等于", "不等于"}, "包含", true},
        {"单据金额", {">", "<", "="}, "=", true},
        {"已审核", {"=真", "=假"}, "=真", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        cbb1->setCurrentText(QString::fromUtf8(c.caption));
        p->Cbb1Change();
        QStringList items;
        for (int i = 0; i < cbb2->count(); ++i)
            items << cbb2->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(cbb2->currentText(), c.selected);
        EXPECT_EQ(edt1->isEnabled(), c.editEnabled);
    }
    // Forces a data type the picker does not know onto the remark column, which is the way to
    // reach the message below.
    p->Zbzd.ColInfos[size_t(p->Zbzd.IndexOfDbZdm("BZ"))].Sjlx = TSuJuLeiXin_qv(9);
    cbb1->setCurrentText(QStringLiteral("备注"));
    p->Cbb1Change();
    EXPECT_EQ(boxTexts(), QStringList{"出现未经认证的数据类型，请将此错误报告给我们。编号：200911121618"});
}

TEST_F(RecordPicker, NumberSearchRefusesText)
{
    auto p = openPicker();
    p->part<QComboBox>("Cbb1")->setCurrentText(QStringLiteral("单据金额"));
    p->Cbb1Change();
    const int before = queries();
    // The second value reads as a number but is refused just like the text and the empty input.
    // None of them sends a query or starts a search.
    for (const char* wrong : {"abc", "-9987567899", ""}) {
        person::typeInto(p->part<QLineEdit>("Edt1"), QString::fromLatin1(wrong));
        p->btnBtnbtn12Click();
    }
    EXPECT_EQ(boxTexts(), QStringList(3, QStringLiteral("请输入正确的“数字”")));
    EXPECT_EQ(queries(), before);
    EXPECT_FALSE(p->FIsFindEr);

    p->part<QComboBox>("Cbb2")->setCurrentText(QStringLiteral(">"));
    // Blanks around the number are ignored. Document 100 has exactly 1000 and is left out by the
    // strict comparison.
    person::typeInto(p->part<QLineEdit>("Edt1"), QStringLiteral(" 1000 "));
    p->btnBtnbtn12Click();
    EXPECT_EQ(p->fRecordCount, 5);  // 甲公司's 101 to 105
}

TEST_F(RecordPicker, LogicalAndDateSearches)
{
    // Without a restriction the rows of both partners are included, and the condition below holds
    // the search alone, with no trailing and.
    auto p = openPicker(QString());
    p->part<QComboBox>("Cbb1")->setCurrentText(QStringLiteral("已审核"));
    p->Cbb1Change();
    p->part<QComboBox>("Cbb2")->setCurrentText(QStringLiteral("=假"));
    p->btnBtnbtn12Click();
    EXPECT_EQ(p->fRecordCount, 5);
    EXPECT_EQ(p->fsqlTiaoJian, QStringLiteral(" where YSH = 0"));

    p->part<QComboBox>("Cbb1")->setCurrentText(QStringLiteral("业务日期"));
    p->Cbb1Change();
    p->part<QDateTimeEdit>("Dtp1")->setDate(QDate(2024, 3, 2));
    // Each search replaces the one before. All five documents found here are approved, so nothing
    // could be found if the condition on YSH were still in force.
    p->btnBtnbtn12Click();
    EXPECT_EQ(p->fRecordCount, 5);  // i % 28 == 1: 1, 29, 57, 85, 113
}

TEST_F(RecordPicker, NoRowsMeansNothingToChoose)
{
    auto p = openPicker(QStringLiteral("1 = 0"));
    EXPECT_EQ(p->fPagesCount, 0);
    EXPECT_EQ(p->StatusText(), QStringLiteral("共0条. 50条/页.共0页第1页.当前页：0条"));
    p->btnBtn4Click();
    // The double click on an empty grid stays silent. Three actions therefore leave only two
    // messages, from the choose button and the step forward.
    p->DbGrdEhZbDblClick();
    p->btn23Click();
    EXPECT_EQ(boxTexts(), (QStringList{"没有可供选择的记录！", "当前已是最后一页!"}));
    EXPECT_FALSE(p->HasSelected);
}

TEST_F(RecordPicker, AFailedLaterLoadKeepsTheRowsAndThePage)
{
    auto p = openPicker();
    // Changed after the first load, so the following loads fail while a good page is already on
    // screen.
    p->ZSt = QStringLiteral("NO_SUCH_VIEW");
    p->btn23Click();
    person::typeInto(p->part<QLineEdit>("Edt1"), QStringLiteral("XS"));
    p->btnBtnbtn12Click();
    EXPECT_EQ(presenter.messages().size(), 2u);  // the wrapper's reports
    // Rows, page number, search state and condition must still describe the page on screen. If the
    // condition of the failed search stayed, the next page change would use it.
    EXPECT_EQ(p->Cds1.recordCount(), 50);
    EXPECT_EQ(p->fCurrentPage, 1);
    EXPECT_FALSE(p->FIsFindEr);
    EXPECT_EQ(p->fsqlTiaoJian, QStringLiteral(" where ysh = 1 and wldw = '甲公司'"));
    EXPECT_EQ(p->DbGrdEhZb->dataSet(), &p->Cds1);
    // A new page size whose page cannot be read leaves the size of the page on screen.
    presenter.queueInput(QStringLiteral("20"));
    p->btn27Click();
    EXPECT_EQ(p->fRecordInAPage, 50);
    EXPECT_EQ(p->Cds1.recordCount(), 50);
}

TEST_F(RecordPicker, TitleClicksAndTheSortDialogReorder)
{
    auto p = openPicker();
    // Clicking the title of the column already sorted by reverses its order, here from descending
    // to ascending.
    p->DbGrdEhZbTitleClick(QStringLiteral("DJBH"));
    EXPECT_EQ(cell(*p, 0, "DJBH"), QStringLiteral("XS001"));
    EXPECT_EQ(p->DbGrdEhZb->headerText(p->DbGrdEhZb->columnOf("DJBH")), QStringLiteral("单据编号↓"));

    DialogScript script;
    script.then<TFrmPaiXuSeZhi>([](TFrmPaiXuSeZhi& d) {
        d.findChild<QRadioButton*>("RBtn2")->click();
        ASSERT_EQ(d.SortRowCaption(0), QStringLiteral("单据编号"));  // the preset's sort
        // Takes the preset sort by DJBH out before the amount is added, which is why that header
        // has no arrow at the end.
        d.btn4Click();
        d.findChild<QListWidget*>("lst1")->setCurrentRow(2);  // 单据金额, descending
        d.btn3Click();
        d.btn1Click();
    });
    script.failAfter();
    p->btn22Click();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(p->part<QPushButton>("btn22")->text(), QStringLiteral("多列排序"));
    // The amount grows with the number, so the highest amount of the restricted rows, 1050,
    // belongs to XS105.
    EXPECT_EQ(cell(*p, 0, "DJBH"), QStringLiteral("XS105"));
    EXPECT_EQ(p->DbGrdEhZb->headerText(p->DbGrdEhZb->columnOf("DJJE")), QStringLiteral("单据金额↑"));
    EXPECT_EQ(p->DbGrdEhZb->headerText(p->DbGrdEhZb->columnOf("DJBH")), QStringLiteral("单据编号"));
}

TEST_F(RecordPicker, ColumnDialogRebuildsTheGrid)
{
    auto p = openPicker();
    DialogScript script;
    script.then<TFrmColInfoSet>([](TFrmColInfoSet& d) {
        d.findChild<TMyStringGrid2*>("StrGrd1")->setCurrentCell(1, 1);  // 单据编号
        // Hides the selected column, and the next click accepts the dialog.
        d.btn5Click();
        d.btn2Click();
    });
    script.failAfter();
    p->btnBtnbtn13Click();
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(p->DbGrdEhZb->column(p->DbGrdEhZb->columnOf("DJBH")).visible);
    // A hidden column is still found by name and keeps its arrow, because hiding it does not
    // change the sort.
    EXPECT_EQ(p->DbGrdEhZb->headerText(p->DbGrdEhZb->columnOf("DJBH")), QStringLiteral("单据编号↑"));
}

TEST_F(RecordPicker, ViewingARowKeepsTheEntryFormsStartMode)
{
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "was true" : "missing");
        // Removing the file makes the first pass start without a stored value, while the second
        // starts with true.
        QFile::remove(ZtInfo.IniFile);
        if (before)
            IniWriteBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), true, ZtInfo.IniFile);
        auto p = openPicker();
        p->DanJuXinXiClass = DanJuXinXiClassOf<TFakeEntryForm>();
        p->DanJuXinXiSname = QStringLiteral("XsdXxSname");
        // Record numbers start at 1 and the order is descending, so record 3 is document 103.
        p->Cds1.setRecNo(3);
        DialogScript script;
        script.then<TFakeEntryForm>([](TFakeEntryForm& f) { f.reject(); });
        script.failAfter();
        p->btnBtnbtn4Click();
        EXPECT_TRUE(script.finished());
        const TFakeEntryForm::Seen& seen = TFakeEntryForm::seen;
        EXPECT_EQ(seen.mode, 1);
        EXPECT_EQ(seen.lsh, QStringLiteral("L103"));
        EXPECT_EQ(seen.hwnd, p->Handle());
        EXPECT_TRUE(seen.modal);
        EXPECT_TRUE(seen.grp1Hidden);
        // The form wrote false as it closed, so true here comes from the picker. The default is
        // false, which shows that the value is really stored, also in the pass that began without
        // one.
        EXPECT_TRUE(IniReadBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), ZtInfo.IniFile, false));
        // The closed form must not stay behind as a child of the picker, or each viewing would add
        // one more.
        EXPECT_TRUE(p->findChildren<TFakeEntryForm*>().isEmpty());
    }
}

TEST_F(RecordPicker, AFailedFirstLoadClosesThePicker)
{
    TTestPicker p;
    p.ChuShiZhi();
    // Set after ChuShiZhi, which would put the working view back.
    p.ZSt = QStringLiteral("NO_SUCH_VIEW");
    p.fIsShowModal = true;
    DialogScript script;
    // No steps are queued; the script only keeps a picker that fails to close from blocking the
    // test. That it has not timed out shows the picker closed by itself.
    script.failAfter();
    EXPECT_EQ(p.exec(), QDialog::Rejected);
    EXPECT_FALSE(script.timedOut());
    EXPECT_FALSE(p.HasSelected);
    EXPECT_EQ(presenter.messages().size(), 1u);
}

// As a person uses it: the picker opens, loads, a row is chosen with 确定; the layout is kept.
TEST_F(RecordPicker, ChoosingARowAndKeepingTheLayout)
{
    TTestPicker p;
    p.XianZhiTiaoJian = QStringLiteral("ysh = 1 and wldw = ") + QuotedStr(QStringLiteral("甲公司"));
    p.fIsShowModal = true;
    p.ChuShiZhi();
    // Prepared before exec, which does not return until the picker has closed.
    DialogScript script;
    script.then<TTestPicker>([](TTestPicker& d) {
        // Here the picker's own timer loads the rows, so the script waits for the full first page
        // before it selects one.
        ASSERT_TRUE(stocktest::waitUntil([&] { return d.Cds1.recordCount() == 50; }));
        // Grid rows count from 0, so this is the third row: after XS105 and XS104 comes XS103.
        d.DbGrdEhZb->setCurrentRow(2);
        QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
        d.grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/JiLuXuanZeBase.png"));
        person::click(d.part<QPushButton>("btnBtn4"));
    });
    script.failAfter();
    p.exec();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(p.HasSelected);
    // The rows are still readable after the picker has closed, which is how a caller gets the
    // chosen record. The 1 is taken off because recNo starts at 1.
    EXPECT_EQ(cell(p, p.Cds1.recNo() - 1, "DJBH"), QStringLiteral("XS103"));
    EXPECT_TRUE(QFile::exists(AppInfo.SetPath + QStringLiteral("YsdjXzSName_db1.db")));
}

} // namespace

#include "JiLuXuanZeBase_test.moc"
