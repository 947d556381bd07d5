// The receipt and payment settlement forms against the real server core: the refresh and the
// allocation over open documents of both signs, saving and approving (the server posts the
// settled amounts and lowers the partner's balance), un-approving, the server's refusals, the
// save checks, loading, modifying, the grid's cells, picking open documents and viewing a
// settled document. The twins run the same cases where their behaviour is the same.

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/basedata/ColInfoSet.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/core/FormOpener.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/tests/DanJuXinXiFixture.h"
#include "client/documents/tests/RecordingEntryForm.h"
#include "client/documents/FuKuanDanXinXi.h"
#include "client/documents/SouKuanDanXinXi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "client/documents/YinSouDanJuXuanZe.h"
#include "common/CmdIds.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Row;
using coretest::Text;

// What differs between the two twins in the tests.
struct TJieSuanCase {
    // Also becomes the test name suffix and part of the screenshot's file name, so it has to be
    // plain letters or digits and differ between the twins.
    const char* name;
    // Returns the base type, so the shared tests can drive either twin without knowing which one
    // they hold.
    std::function<std::unique_ptr<TFrmJieSuanDanXinXiBase>()> make;
    const char* docTable;          // table of the settled documents
    // The three kinds stand in one fixed order that prefix[] below and JieSuanKind().DanJuLeiXin[]
    // follow too: index 1 is the return in all of them.
    int djlx[3];                   // normal, return, other
    const char* prefix[3];         // number prefixes of those kinds
    const char* headerTable;
    const char* lineTable;
    const char* docColumn;
    const char* amountColumn;
    const char* headerAmount;
    const char* balance;           // the partner's balance the settlement lowers
    uint8_t docUnapproveRight;     // un-approve right of the normal kind
    uint8_t unapproveRight;        // un-approve right of the settlement
    const char* settledRefusal;
    const char* exceedsOpen;
    const char* sName;             // settings key of the entry form
    // Has to agree with the balances that SetUp gives partner P1: 500 in ysye for the receipt and
    // 300 in yfye for the payment.
    const char* balanceBefore;
    const char* balanceAfter;      // after a settlement of 100
};

// The receipt has to stay first: SouKuanDanXinXiTest takes kCases[0] without looking at the name.
const TJieSuanCase kCases[] = {
    {"Receipt", [] { return std::make_unique<TFrmSouKuanDanXinXi>(); }, "xsdzb", {4, 5, 6}, {"XSD", "XTD", "SRD"},
     "skdzb", "skdcb", "xsdlsh", "skje", "ssje", "ysye", 20, 74, "已有收款记录，此单不能反审！",
     " 收款金额应该小于应收余额！", "SkdXxSname", "500", "400"},
    {"Payment", [] { return std::make_unique<TFrmFuKuanDanXinXi>(); }, "cgdzb", {1, 2, 3}, {"CGD", "CTD", "ZCD"},
     "fkdzb", "fkdcb", "cgdlsh", "fkje", "sfje", "yfye", 38, 80, "已有付款记录，此单不能反审！",
     " 付款金额应该小于应付余额！", "FkdXxSname", "300", "200"},
};

// googletest finds this by argument-dependent lookup and prints the name for a parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const TJieSuanCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds what the parameterised tests and the receipt-only tests have in common. The documents are
// not stored here, because only the derived classes know which side they test.
class JieSuanDanXinXiBaseTest : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before the database is used.
        if (HasFatalFailure())
            return;
        // P1 carries both balances, so one row serves both twins. P2 owns a document that must not
        // show up for P1, and P3 has no documents at all, which gives the case with nothing open.
        run({QStringLiteral("insert into wldwzl (id, dwmc, ysye, yfye, jm) values ('P1', '甲公司', 500, 300, 'jgs')"),
             QStringLiteral("insert into wldwzl (id, dwmc, jm) values ('P2', '乙公司', 'ygs')"),
             QStringLiteral("insert into wldwzl (id, dwmc, jm) values ('P3', '丙公司', 'bgs')")});
    }

    // The open and the closed documents of one side: A (80 open), C (a return, 30 owed back)
    // and B (60 with 10 settled) are open documents of 甲公司 in that order of their dates;
    // D is not approved, E is settled, F belongs to 乙公司.
    void storeDocuments(const TJieSuanCase& c)
    {
        // The amounts go into the statement without quotes, so djje and yjje have to be valid SQL
        // numbers. The handler E1 and yx = 1 are the same for every document.
        const auto doc = [&c](const char* lsh, int kind, const char* suffix, const char* partner, const char* djje,
                              const char* yjje, const char* date, int approved) {
            // Turns the stored kind back into its index, so that the number gets the prefix of its
            // kind: kind 5 of the receipt gives index 1 and thus XTD.
            const int prefix = kind == c.djlx[0] ? 0 : kind == c.djlx[1] ? 1 : 2;
            // The arg() calls fill the markers in groups: %1 to %4 with the first four texts, %5
            // with the kind, %6 to %9 with partner, amounts and date, and %10 with the approval. A
            // new marker has to keep this order.
            return QStringLiteral("insert into %1 (lsh, djbh, djlx, wldwid, jsrid, djje, yjje, ywrq, yx, ysh) values "
                                  "('%2', '%3-%4', %5, '%6', 'E1', %7, %8, '%9', 1, %10)")
                .arg(QLatin1String(c.docTable), QLatin1String(lsh), QLatin1String(c.prefix[prefix]),
                     QLatin1String(suffix))
                .arg(kind)
                .arg(QLatin1String(partner), QLatin1String(djje), QLatin1String(yjje), QLatin1String(date))
                .arg(approved);
        };
        // C is S3 but dated before B, which is S2, so a list sorted by lsh would differ from one
        // sorted by date. D, E and F are dated before A: if one were read by mistake it would
        // stand at the top and move the other rows. The return is stored with a positive 30 and
        // turns negative only in the settlement.
        run({doc("S1", c.djlx[0], "A", "P1", "80", "0", "2024-3-1", 1),
             doc("S3", c.djlx[1], "C", "P1", "30", "0", "2024-3-2", 1),
             doc("S2", c.djlx[2], "B", "P1", "60", "10", "2024-3-3", 1),
             doc("S4", c.djlx[0], "D", "P1", "40", "0", "2024-2-1", 0),
             doc("S5", c.djlx[0], "E", "P1", "25", "25", "2024-2-2", 1),
             doc("S6", c.djlx[0], "F", "P2", "70", "0", "2024-2-3", 1)});
    }

    // `kind` is the index 0 to 2, not the djlx value: number(c, 1, "C") gives XTD-C for the
    // receipt and CTD-C for the payment.
    static QString number(const TJieSuanCase& c, int kind, const char* suffix)
    {
        return QLatin1String(c.prefix[kind]) + QLatin1Char('-') + QLatin1String(suffix);
    }

    template <class Form>
    static Form* shown(Form* form, uint8_t mode, const QString& lsh)
    {
        return ShowAsCreatorDoes(form, mode, lsh);
    }

    // Used for the two save buttons, btn1 and btn3; click() below serves the buttons whose effect
    // the tests read directly afterwards.
    static void press(TFrmJieSuanDanXinXiBase& form, QAbstractButton* button) { PressAndWait(form, button); }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Partner and received amount typed in, as a person does: the amount is written back when
    // the focus moves on.
    static void fillHeader(TFrmJieSuanDanXinXiBase& form, const char* partner, const char* received,
                           const char* discount = "0")
    {
        // setText does not send textEdited as typed keys do; the tests of the partner hint
        // therefore type the name instead.
        form.EdtWangLaiDanWei->setText(QString::fromUtf8(partner));
        person::typeInto(form.EdtShiJinE, QString::fromLatin1(received));
        person::typeInto(form.EdtYouHuiJinE, QString::fromLatin1(discount));
        // Takes the focus out of the discount edit, which would otherwise still hold the typed
        // text when the totals are read.
        form.EdtBeiZu->setFocus();
    }

    // Cells of the grid by caption, rows 1 to `rows`: number, kind text, amount, balance.
    static std::vector<std::array<QString, 4>> gridLines(const TFrmJieSuanDanXinXiBase& form, int rows)
    {
        // Two of the captions differ between the twins and come from the form's own kind, so the
        // same helper reads both.
        const TJieSuanKind& k = form.JieSuanKind();
        std::vector<std::array<QString, 4>> lines;
        // Row 0 holds the captions. A row without content gives four empty strings, which equal a
        // default array; tests ask for one row more than they expect to prove that nothing
        // follows.
        for (int row = 1; row <= rows; ++row)
            lines.push_back({form.StrGrd1->GetCellValue(QStringLiteral("业务单号"), row),
                             form.StrGrd1->GetCellValue(QStringLiteral("单据类型"), row),
                             form.StrGrd1->GetCellValue(QString::fromUtf8(k.BenCi), row),
                             form.StrGrd1->GetCellValue(QString::fromUtf8(k.YuE), row)});
        return lines;
    }

    // Columns are looked up by caption because their order is a stored layout that the user can
    // change, as the column dialog test does.
    static int column(const TFrmJieSuanDanXinXiBase& form, const char* captionText)
    {
        return form.StrGrd1->ColOfCaption(QString::fromUtf8(captionText));
    }

    // The information boxes shown, from box number `from` on.
    QStringList infoTexts(size_t from = 0) const
    {
        QStringList list;
        const std::vector<RecordedMessage>& shown = presenter.messages();
        // `from` counts boxes of every caption, not only the ones kept here, so it has to come
        // from boxCount() and not from the size of an earlier list.
        for (size_t i = from; i < shown.size(); ++i)
            if (shown[i].caption == QStringLiteral("友情提示："))
                list << shown[i].text;
        return list;
    }
    // Taken before a step and handed to infoTexts() afterwards, it leaves out the boxes of earlier
    // steps.
    size_t boxCount() const { return presenter.messages().size(); }

    // Calls the server through the data module without a form, as another operator's approval
    // would arrive. With `approve` false it un-approves; when the server refuses, the result is
    // false and reStr holds its message.
    bool approve(uint8_t right, const QString& table, const QString& lsh, bool approve, QString& reStr)
    {
        TCommandInfo cmd;
        cmd.MessageID = CmdId::RecordChanged;
        return dm->dmDjsh(right, reStr, Variant::array(0), approve, cmd, table, lsh);
    }

    // The picture is for looking at and is compared with nothing; the test only checks that it
    // could be written.
    void screenshot(QWidget& form, const QString& name)
    {
        const QString path = QStringLiteral(STOCK_BINARY_DIR "/") + name + QStringLiteral(".png");
        EXPECT_TRUE(form.grab().save(path)) << path.toStdString();
    }
};

// Each TEST_P of this class runs once per entry of kCases and takes all names of tables, columns
// and captions from GetParam().
class JieSuanDanXinXiTest : public JieSuanDanXinXiBaseTest, public ::testing::WithParamInterface<TJieSuanCase> {
protected:
    void SetUp() override
    {
        JieSuanDanXinXiBaseTest::SetUp();
        if (!HasFatalFailure())
            storeDocuments(GetParam());
    }

    // The caller owns the form, so its fields, such as fLSH, can still be read after a save has
    // closed it.
    std::unique_ptr<TFrmJieSuanDanXinXiBase> open(uint8_t mode, const QString& lsh = {})
    {
        std::unique_ptr<TFrmJieSuanDanXinXiBase> form = GetParam().make();
        shown(form.get(), mode, lsh);
        return form;
    }

    // Sorted by lsh, so the rows are A, B, C, while the grid shows A, C, B.
    std::vector<Row> settledAmounts()
    {
        return rows(QStringLiteral("select lsh, yjje from %1 where lsh in ('S1', 'S2', 'S3') order by lsh")
                        .arg(QLatin1String(GetParam().docTable)));
    }

    std::vector<Row> partnerBalance()
    {
        return rows(QStringLiteral("select %1 from wldwzl where id = 'P1'").arg(QLatin1String(GetParam().balance)));
    }

    // Sorted by xh, so the result also shows in which order the grid rows were stored.
    std::vector<Row> lines(const QString& lsh)
    {
        const TJieSuanCase& c = GetParam();
        return rows(QStringLiteral("select xh, %1, %2 from %3 where lsh = '%4' order by xh")
                        .arg(QLatin1String(c.docColumn), QLatin1String(c.amountColumn), QLatin1String(c.lineTable), lsh));
    }
};

TEST_P(JieSuanDanXinXiTest, RefreshAllocatesOverBothSignsAndApprovalPostsTheSettledAmountsAndTheBalance)
{
    // The amounts are chosen to come out even: 80 - 30 + 50 is exactly the 100 received, so all
    // three documents end up fully settled.
    const TJieSuanCase& c = GetParam();
    auto form = open(DanJuXianShi::Add);
    ASSERT_TRUE(form->isVisible());
    const TJieSuanKind& k = form->JieSuanKind();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(k.Caption) + QStringLiteral(" @ 添加"));
    EXPECT_EQ(form->lbl5->text(), QString::fromUtf8(k.ZuoYong));
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    EXPECT_EQ(form->DtpYeWuRiQi->date(), QDate::currentDate());
    // A new form starts with the cursor on the number column, where a document is picked.
    EXPECT_EQ(form->StrGrd1->Col(), column(*form, "业务单号"));
    // With the box checked the form would stay open for the next entry after saving, and the check
    // below that it has closed would fail.
    form->chkAfterSaveAdd->setChecked(false);

    fillHeader(*form, "甲公司", "100");
    EXPECT_EQ(form->EdtShiJinE->text(), QStringLiteral("100.00"));
    // The amount to write off is received plus discount, here 100 + 0.
    EXPECT_EQ(form->EdtDiZangJinE->text(), QStringLiteral("100.00"));
    click(form->SpeedButton2);

    // Only the approved, open documents of the partner, oldest first; the return is settled in
    // full and enlarges the pool for the two others.
    const QString normal = QString::fromUtf8(k.DanJuLeiXin[0].Djlx2);
    const QString ret = QString::fromUtf8(k.DanJuLeiXin[1].Djlx2);
    const QString other = QString::fromUtf8(k.DanJuLeiXin[2].Djlx2);
    using L = std::array<QString, 4>;
    // The return adds its 30 to the 100, which makes a pool of 130. A takes 80 and leaves 50,
    // which is what B still has open (60 less the 10 settled before). The empty fourth row shows
    // that D, E and F were left out.
    EXPECT_EQ(gridLines(*form, 4),
              (std::vector<L>{{number(c, 0, "A"), normal, QStringLiteral("80.00"), QStringLiteral("80.00")},
                              {number(c, 1, "C"), ret, QStringLiteral("-30.00"), QStringLiteral("-30.00")},
                              {number(c, 2, "B"), other, QStringLiteral("50.00"), QStringLiteral("50.00")},
                              {}}));
    // What is left to allocate is the written-off amount less the signed sum of the lines: 100 -
    // (80 - 30 + 50) = 0.
    EXPECT_EQ(form->EdtKeXiaoYuE->text(), QStringLiteral("0.00"));
    EXPECT_EQ(form->StrGrd1->GetCellValue(QString::fromUtf8(k.YiJie), 3), QStringLiteral("10.00"));
    screenshot(*form, QStringLiteral("JieSuanDan_") + QLatin1String(c.name));

    // btn3 saves and approves in one go; btn1, used in other tests, only saves.
    press(*form, form->btn3);
    EXPECT_FALSE(form->isVisible());
    // Exactly one box: a failed approval would add a second one after the message that saving
    // worked.
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("保存成功！")});
    const QString lsh = form->fLSH;
    // The header is already approved (ysh = 1), and the operator E1 stands both as handler and as
    // the one who entered it.
    EXPECT_EQ(rows(QStringLiteral("select %1, dzje, wldwid, jsrid, lryid, ysh, yx from %2 where lsh = '%3'")
                       .arg(QLatin1String(c.headerAmount), QLatin1String(c.headerTable), lsh)),
              (std::vector<Row>{{Money("100"), Money("100"), Text("P1"), Text("E1"), Text("E1"), Int(1), Int(1)}}));
    // xh follows the grid from top to bottom, not the lsh of the documents, and the return keeps
    // its negative sign in the line.
    EXPECT_EQ(lines(lsh), (std::vector<Row>{{Int(1), Text("S1"), Money("80")},
                                            {Int(2), Text("S3"), Money("-30")},
                                            {Int(3), Text("S2"), Money("50")}}));
    // A return's settled amount grows toward its amount as well.
    EXPECT_EQ(settledAmounts(), (std::vector<Row>{{Text("S1"), Money("80")}, {Text("S2"), Money("60")},
                                                  {Text("S3"), Money("30")}}));
    // The balance falls by the net 100 and not by the 130 of the two normal lines: 500 to 400 for
    // the receipt, 300 to 200 for the payment.
    EXPECT_EQ(partnerBalance(), (std::vector<Row>{{Money(c.balanceAfter)}}));

    // One message for the new record and one for its approval, in that order. They are read before
    // the approve() calls below, which hand over a RecordChanged of their own.
    QList<int> ids = queuedIds();
    EXPECT_EQ(ids, (QList<int>{CmdId::RecordAdded, CmdId::RecordChanged}));

    // A settled document cannot be un-approved while the settlement names it.
    QString reStr;
    EXPECT_FALSE(approve(c.docUnapproveRight, QLatin1String(c.docTable), QStringLiteral("S1"), false, reStr));
    EXPECT_EQ(reStr, QString::fromUtf8(c.settledRefusal));

    // Un-approving the settlement takes everything back.
    EXPECT_TRUE(approve(c.unapproveRight, QLatin1String(c.headerTable), lsh, false, reStr)) << reStr.toStdString();
    // B returns to 10 and not to 0: only what this settlement posted is taken back, and the 10
    // from before stays.
    EXPECT_EQ(settledAmounts(), (std::vector<Row>{{Text("S1"), Money("0")}, {Text("S2"), Money("10")},
                                                  {Text("S3"), Money("0")}}));
    EXPECT_EQ(partnerBalance(), (std::vector<Row>{{Money(c.balanceBefore)}}));
}

TEST_P(JieSuanDanXinXiTest, RemovingRowsKeepsOneRowToTypeIn)
{
    auto form = open(DanJuXianShi::Add);
    fillHeader(*form, "甲公司", "100", "0");
    click(form->SpeedButton2);
    TMyStringGrid2& grid = *form->StrGrd1;
    // More clicks than there are filled rows, so the later ones meet a grid that has no documents
    // left. The cell is set anew each time because removing works on the current row.
    for (int i = 0; i < 10; ++i) {
        grid.setCurrentCell(column(*form, "备注"), 1);
        click(form->SpeedButton4);
    }
    // RowCount includes the caption row, so 2 means one row to type in.
    EXPECT_EQ(grid.RowCount(), 2);
    for (int col = 1; col < grid.ColCount(); ++col)
        EXPECT_EQ(grid.Cells(col, 1), QString()) << grid.Cells(col, 0).toStdString();
    // No line takes anything any more, so the whole 100 is free again.
    EXPECT_EQ(form->EdtKeXiaoYuE->text(), QStringLiteral("100.00"));
}

TEST_P(JieSuanDanXinXiTest, DiscountIsWrittenOffRowsCanBeRemovedAndTheStoredSettlementLoadsReadOnly)
{
    const TJieSuanCase& c = GetParam();
    // Has to be written before the form is opened, as the form takes its row count from the
    // settings when it starts.
    IniWriteInteger(QStringLiteral("StrGrd1RowCount"), QLatin1String(c.sName), 1, ZtInfo.IniFile);
    auto form = open(DanJuXianShi::Add);
    EXPECT_EQ(form->StrGrd1->RowCount(), TFrmJieSuanDanXinXiBase::DefaultRowCount);  // a stored 1 gives the default
    // Kept to show later that the form offers another number once this settlement is saved.
    const QString provisional = form->EdtDjbh->text();
    fillHeader(*form, "甲公司", "100", "5");
    EXPECT_EQ(form->EdtDiZangJinE->text(), QStringLiteral("105.00"));
    click(form->SpeedButton2);
    EXPECT_EQ(form->EdtKeXiaoYuE->text(), QStringLiteral("5.00"));  // 135 in the pool, 130 open

    // Removing works on the current row. The column is one that holds no number or amount, so
    // moving the cursor there changes no value.
    form->StrGrd1->setCurrentCell(column(*form, "备注"), 2);  // the return
    click(form->SpeedButton4);
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("业务单号"), 2), number(c, 2, "B"));
    // Removing a row does not allocate again: A and B keep 80 and 50, so 105 - 130 leaves -25.
    EXPECT_EQ(form->EdtKeXiaoYuE->text(), QStringLiteral("-25.00"));
    // Allocates again over the rows still in the grid, without bringing the removed return back. A
    // takes 80 of the 105 and B gets the remaining 25.
    click(form->SpeedButton1);
    EXPECT_EQ(form->EdtKeXiaoYuE->text(), QStringLiteral("0.00"));
    // The quotes in the remark have to survive the way into the database; the stored line is
    // compared with the same text below.
    form->StrGrd1->SetCellValue(QStringLiteral("备注"), 2, QStringLiteral("尾款 'x'"));

    press(*form, form->btn1);
    ASSERT_TRUE(form->isVisible());  // keeps adding
    // fLSH still names the settlement just saved, although the form has been emptied for the next
    // one.
    const QString lsh = form->fLSH;
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QString());
    // The handler is filled in again for the next entry, while the partner is left empty.
    EXPECT_EQ(form->EdtJinSouRen->text(), QStringLiteral("张三"));
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("业务单号"), 1), QString());
    EXPECT_NE(form->EdtDjbh->text(), provisional);
    form->close();

    // The header keeps both amounts: 100 received and 105 written off, the difference being the
    // discount. ysh is 0 because btn1 does not approve.
    EXPECT_EQ(rows(QStringLiteral("select %1, dzje, ysh from %2 where lsh = '%3'")
                       .arg(QLatin1String(c.headerAmount), QLatin1String(c.headerTable), lsh)),
              (std::vector<Row>{{Money("100"), Money("105"), Int(0)}}));
    // After the middle row was removed the lines are numbered 1 and 2 without a gap.
    EXPECT_EQ(rows(QStringLiteral("select xh, %1, %2, bz from %3 where lsh = '%4' order by xh")
                       .arg(QLatin1String(c.docColumn), QLatin1String(c.amountColumn), QLatin1String(c.lineTable), lsh)),
              (std::vector<Row>{{Int(1), Text("S1"), Money("80"), Text("")}, {Int(2), Text("S2"), Money("25"), Text("尾款 'x'")}}));
    EXPECT_EQ(settledAmounts()[0], (Row{Text("S1"), Money("0")}));  // nothing posted before approval

    // Leaves out the box of the save above, so that only the refusals of view mode are counted.
    const size_t before = boxCount();
    DialogScript script;  // the handler and partner buttons open nothing in view mode
    script.failAfter();
    std::unique_ptr<TFrmJieSuanDanXinXiBase> view = open(DanJuXianShi::View, lsh);
    ASSERT_TRUE(view->isVisible());
    const TJieSuanKind& k = view->JieSuanKind();
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8(k.Caption) + QStringLiteral(" @ 查看"));
    EXPECT_EQ(view->EdtShiJinE->text(), QStringLiteral("100.00"));
    EXPECT_EQ(view->EdtYouHuiJinE->text(), QStringLiteral("5.00"));
    EXPECT_EQ(view->EdtDiZangJinE->text(), QStringLiteral("105.00"));
    EXPECT_EQ(view->EdtKeXiaoYuE->text(), QStringLiteral("0.00"));
    EXPECT_EQ(view->EdtWangLaiDanWei->text(), QStringLiteral("甲公司"));
    using L = std::array<QString, 4>;
    // B shows 25 against a balance of 50: this settlement is not approved, so B still has 60 - 10
    // open and not 25.
    EXPECT_EQ(gridLines(*view, 2),
              (std::vector<L>{{number(c, 0, "A"), QString::fromUtf8(k.DanJuLeiXin[0].Djlx2), QStringLiteral("80.00"), QStringLiteral("80.00")},
                              {number(c, 2, "B"), QString::fromUtf8(k.DanJuLeiXin[2].Djlx2), QStringLiteral("25.00"), QStringLiteral("50.00")}}));
    EXPECT_TRUE(view->EdtShiJinE->isReadOnly());
    EXPECT_EQ(view->StrGrd1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Each of these four buttons answers with one refusal box.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{view->SpeedButton1, view->SpeedButton2, view->SpeedButton4, view->btn10})
        click(b);
    // These two buttons do nothing in view mode, without any box; that is why four messages are
    // expected below and not six.
    click(view->btn5);
    click(view->btn6);
    EXPECT_EQ(infoTexts(before), QStringList(4, QStringLiteral("在查看单据时不支持本操作！")));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(',').toStdString();
    // Closing stores the grid's row count, in view mode too. The count is changed first so that
    // the value read back can only come from this form.
    view->StrGrd1->setRowCount(11);
    view->close();
    EXPECT_EQ(IniReadInteger(QStringLiteral("StrGrd1RowCount"), view->sName, ZtInfo.IniFile, 0), 11);
}

TEST_P(JieSuanDanXinXiTest, TheServerRefusesToApproveASettlementOfMoreThanIsStillOpen)
{
    const TJieSuanCase& c = GetParam();
    // Both operators read the open documents before either approves.
    auto late = open(DanJuXianShi::Add);
    // This form has to read the documents first and be saved last: its grid then still shows 80,
    // -30 and 50 as open after the other settlement has used them up.
    late->chkAfterSaveAdd->setChecked(false);
    fillHeader(*late, "甲公司", "100");
    click(late->SpeedButton2);
    auto first = open(DanJuXianShi::Add);
    first->chkAfterSaveAdd->setChecked(false);
    fillHeader(*first, "甲公司", "100");
    click(first->SpeedButton2);
    press(*first, first->btn3);
    // Stops the test here if the first settlement was not posted, since the refusal below would
    // then have nothing to rest on.
    ASSERT_EQ(partnerBalance(), (std::vector<Row>{{Money(c.balanceAfter)}})) << "the first settlement is posted";

    const size_t before = boxCount();
    // Saving goes through with the old balances; only the approval compares them with what is open
    // now. A is named because its line asks for 80 while nothing of it is open any more.
    press(*late, late->btn3);
    EXPECT_FALSE(late->isVisible());
    // Two boxes in this order: the settlement is stored, then the approval fails with the server's
    // reason attached.
    EXPECT_EQ(infoTexts(before),
              (QStringList{QStringLiteral("保存成功！"),
                           QStringLiteral("单据已保存成功，但审核时失败！如需审核请到单据管理窗口找到本单据进行审核。错误：")
                               + QStringLiteral("单据：") + number(c, 0, "A") + QString::fromUtf8(c.exceedsOpen)}));
    // The whole approval was rolled back: the second settlement is stored, not posted.
    EXPECT_EQ(rows(QStringLiteral("select ysh from %1 where lsh = '%2'").arg(QLatin1String(c.headerTable), late->fLSH)),
              (std::vector<Row>{{Int(0)}}));
    // These are the amounts of the first settlement, each posted once.
    EXPECT_EQ(settledAmounts(), (std::vector<Row>{{Text("S1"), Money("80")}, {Text("S2"), Money("60")},
                                                  {Text("S3"), Money("30")}}));
    EXPECT_EQ(partnerBalance(), (std::vector<Row>{{Money(c.balanceAfter)}}));
}

// Covers every TEST_P of the class, also the one further down, because googletest expands them
// only when the program starts. The names end in /Receipt and /Payment, which lets a filter pick
// one twin.
INSTANTIATE_TEST_SUITE_P(Twins, JieSuanDanXinXiTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TJieSuanCase>& info) { return std::string(info.param.name); });

// ---- the receipt form alone: what the twins share in code ----

class SouKuanDanXinXiTest : public JieSuanDanXinXiBaseTest {
protected:
    void SetUp() override
    {
        JieSuanDanXinXiBaseTest::SetUp();
        if (!HasFatalFailure())
            storeDocuments(kCases[0]);
    }

    std::unique_ptr<TFrmSouKuanDanXinXi> open(uint8_t mode, const QString& lsh = {})
    {
        auto form = std::make_unique<TFrmSouKuanDanXinXi>();
        shown(form.get(), mode, lsh);
        return form;
    }

    // A new receipt of 100 from 甲公司 over its refreshed open documents A 80, C -30, B 50.
    std::unique_ptr<TFrmSouKuanDanXinXi> refreshed()
    {
        // Nothing is left to allocate in this form and it could be saved as it stands, so a test
        // that changes one thing knows the cause of any refusal.
        auto form = open(DanJuXianShi::Add);
        form->chkAfterSaveAdd->setChecked(false);
        fillHeader(*form, "甲公司", "100");
        click(form->SpeedButton2);
        return form;
    }
};

TEST_F(SouKuanDanXinXiTest, TheSaveCheckNamesTheRowOrTheDocumentAndStoresNothing)
{
    using Form = TFrmSouKuanDanXinXi;
    // Writes into the cell without an editor, so wrong values reach the save check as they are.
    const auto cell = [](Form& f, const char* captionText, int row, const char* text) {
        f.StrGrd1->SetCellValue(QString::fromUtf8(captionText), row, QString::fromUtf8(text));
    };
    // Changes only the amount to write off; the lines in the grid keep their old amounts until
    // SpeedButton1 allocates again.
    const auto amount = [](Form& f, const char* text) {
        person::typeInto(f.EdtShiJinE, QString::fromLatin1(text));
        f.EdtBeiZu->setFocus();
    };
    const struct {
        const char* name;
        // The totals are chosen so that the right check is reached. With 160 received only 100 can
        // be placed, so 60 stay over; with 90 the lines still add up to 100. The two row cases
        // keep the sum at 100 (81 - 30 + 49 and 80 + 30 - 10), so the totals agree and only the
        // row itself is wrong.
        std::function<void(Form&)> change;
        const char* message;
    } cases[] = {
        {"more received than open", [&](Form& f) { amount(f, "160"); click(f.SpeedButton1); }, "尚有部分销账金额未分配！"},
        {"lines above the written-off amount", [&](Form& f) { amount(f, "90"); },
         "销账金额分配错误，应收单据本次收款总额已大于销账金额！"},
        {"an amount above its balance", [&](Form& f) { cell(f, "本次收款", 1, "81"); cell(f, "本次收款", 3, "49"); },
         "第1行本次收款和应收余额不相符合！"},
        {"a return with a positive amount", [&](Form& f) { cell(f, "本次收款", 2, "30"); cell(f, "本次收款", 3, "-10"); },
         "第2行本次收款和应收余额不相符合！"},
        {"the same document twice, in other letter case",
         [&](Form& f) {
             // Row 4 repeats the document of row 1 in lower case. The comparison ignores case, and
             // the message names the later of the two rows.
             cell(f, "业务单号", 4, "xsd-a");
             cell(f, "应收余额", 4, "80");
         },
         "第4行重复！"},
        {"nothing to settle",
         [&](Form& f) {
             // Both the written-off amount and the lines become 0, so the totals agree, and the
             // three rows still name their documents; what is missing is a line with an amount.
             amount(f, "0");
             for (int row = 1; row <= 3; ++row)
                 cell(f, "本次收款", row, "0");
         },
         "至少有一条收款记录！"},
        {"un-approved since it was read", [this](Form&) { run({QStringLiteral("update xsdzb set ysh = 0 where lsh = 'S2'")}); },
         "单号为：SRD-B 的单据尚未审核！"},
        {"moved to another partner since",
         [this](Form&) { run({QStringLiteral("update xsdzb set wldwid = 'P2' where lsh = 'S1'")}); },
         "单号为：XSD-A 的单据不属于当前往来单位！"},
        {"deleted since", [this](Form&) { run({QStringLiteral("delete from xsdzb where lsh = 'S3'")}); },
         "单号为：XTD-C 的单据不存在！"},
        {"no partner", [](Form& f) { f.EdtWangLaiDanWei->clear(); }, "往来单位不能为空！"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to each failure in the loop, which would otherwise not show which
        // case it belongs to.
        SCOPED_TRACE(c.name);
        auto form = refreshed();
        c.change(*form);
        // Counted after the change, so that only the boxes of the save itself are compared.
        const size_t before = boxCount();
        press(*form, form->btn1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(infoTexts(before), QStringList{QString::fromUtf8(c.message)});
        // The table stays empty over all cases, so a settlement stored by mistake would also fail
        // the cases after it.
        EXPECT_EQ(rows(QStringLiteral("select count(*) from skdzb")), (std::vector<Row>{{Int(0)}}));
        form->close();
        // Undoes the un-approval and the move to P2 for the next case. The deleted return is not
        // put back, so that case has to come after all cases that count on C in row 2; the one
        // without a partner does not need it.
        run({QStringLiteral("update xsdzb set ysh = 1, wldwid = 'P1' where lsh in ('S1', 'S2')")});
    }
}

TEST_F(SouKuanDanXinXiTest, ModifyReplacesTheLinesKeepsTheEnteringOperatorAndAnApprovedOneIsRefused)
{
    auto form = refreshed();
    press(*form, form->btn1);
    const QString lsh = form->fLSH;
    // Gives the stored settlement another operator and an old entry time, so that the check after
    // modifying can tell a kept value from a newly written one.
    run({QStringLiteral("update skdzb set lryid = 'E3', lrsj = '2024-1-1 08:00:00' where lsh = '%1'").arg(lsh)});

    auto modify = open(DanJuXianShi::Modify, lsh);
    ASSERT_TRUE(modify->isVisible());
    EXPECT_FALSE(modify->chkAfterSaveAdd->isVisible());
    EXPECT_EQ(modify->EdtDiZangJinE->text(), QStringLiteral("100.00"));
    // The row of the return is searched for, so the test does not depend on the order in which a
    // stored settlement is loaded.
    int returnRow = 0;
    for (int row = 1; row <= 3; ++row)
        if (modify->StrGrd1->GetCellValue(QStringLiteral("业务单号"), row) == QStringLiteral("XTD-C"))
            returnRow = row;
    // Without this stop a missing return would make the test remove whatever the caption row index
    // leads to.
    ASSERT_GT(returnRow, 0);
    modify->StrGrd1->setCurrentCell(1, returnRow);
    click(modify->SpeedButton4);
    // Without the return the two others need 80 + 50, so 130 is the amount that settles both in
    // full and leaves nothing over.
    fillHeader(*modify, "甲公司", "130");
    click(modify->SpeedButton1);
    press(*modify, modify->btn1);
    EXPECT_FALSE(modify->isVisible());

    // The entering operator stays E3 while the entry time is written anew. The time is reduced to
    // 1 or 0 in the query because its exact value cannot be known in advance.
    const std::vector<Row> header =
        rows(QStringLiteral("select ssje, dzje, lryid, iif(lrsj > timestamp '2024-1-2 00:00:00', 1, 0) from skdzb "
                           "where lsh = '%1'").arg(lsh));
    EXPECT_EQ(header, (std::vector<Row>{{Money("130"), Money("130"), Text("E3"), Int(1)}}));
    // Reads all lines of the settlement: exactly two means that the old ones, with the return
    // among them, were replaced and not added to.
    EXPECT_EQ(rows(QStringLiteral("select xsdlsh, skje from skdcb where lsh = '%1' order by xsdlsh").arg(lsh)),
              (std::vector<Row>{{Text("S1"), Money("80")}, {Text("S2"), Money("50")}}));
    // The new lines are numbered from 1 again.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from skdcb where lsh = '%1' and xh in (1, 2)").arg(lsh)),
              (std::vector<Row>{{Int(2)}}));

    // Approved by another operator while the form is open: the server refuses the change.
    auto again = open(DanJuXianShi::Modify, lsh);
    QString reStr;
    ASSERT_TRUE(approve(73, QStringLiteral("skdzb"), lsh, true, reStr)) << reStr.toStdString();
    const size_t before = boxCount();
    press(*again, again->btn1);
    // After a refused save the form stays open with its entries.
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(infoTexts(before), QStringList{QStringLiteral("保存到数据库失败！此单据已审核，如需修改请先反审本单！")});
}

TEST_F(SouKuanDanXinXiTest, CellsAreNormalisedWhenLeftTheNumberColumnTakesNoTypingAndEnterMovesOn)
{
    auto form = refreshed();
    TMyStringGrid2* grid = form->StrGrd1;
    const int benCi = column(*form, "本次收款");
    const int djbh = column(*form, "业务单号");
    grid->setCurrentCell(benCi + 1, 1);  // the refresh left the focus in the grid
    grid->setCurrentCell(benCi, 1);
    // The editor gets the focus only once events have run, so the keys must wait for it; sent
    // earlier they would go to another widget.
    ASSERT_TRUE(stocktest::waitUntil([grid] { return grid->viewport()->isAncestorOf(QApplication::focusWidget()); }))
        << "the editor is always shown";
    QWidget* editor = QApplication::focusWidget();
    // Selects the old 80.00 so that the typed text replaces it. The blank typed before 12.5 has to
    // be gone from the cell afterwards.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(" 12.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->Col(), benCi + 1);  // Enter acts as Tab
    EXPECT_EQ(grid->GetCellValue(QStringLiteral("本次收款"), 1), QStringLiteral("12.50"));
    EXPECT_EQ(form->EdtKeXiaoYuE->text(), QStringLiteral("67.50"));  // 100 - (12.5 - 30 + 50)

    // The number column has an editor that takes the focus but no text: neither the letters nor
    // Backspace may change XSD-A, which is checked after the cell has been left.
    grid->setCurrentCell(djbh, 1);
    ASSERT_TRUE(stocktest::waitUntil([grid] { return grid->viewport()->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    grid->setCurrentCell(benCi, 1);
    EXPECT_EQ(grid->GetCellValue(QStringLiteral("业务单号"), 1), QStringLiteral("XSD-A"));

    // A row without a document keeps no amounts.
    grid->setCurrentCell(benCi, 5);
    // The amount is put in while the cell is current; it is the move to the next column that
    // clears it, because row 5 names no document.
    grid->SetCellValue(QStringLiteral("本次收款"), 5, QStringLiteral("12"));
    grid->setCurrentCell(benCi + 1, 5);
    EXPECT_EQ(grid->GetCellValue(QStringLiteral("本次收款"), 5), QString());

    // Leaving the grid puts its cursor back on the number column.
    form->EdtBeiZu->setFocus();
    EXPECT_EQ(grid->Col(), djbh);
    // Only the column is put back; the row the operator was in is kept.
    EXPECT_EQ(grid->Row(), 5);
}

TEST_F(SouKuanDanXinXiTest, PickingWritesTheChosenDocumentsFromTheCurrentRowWithoutAllocating)
{
    auto form = open(DanJuXianShi::Add);
    const int djbh = column(*form, "业务单号");
    // Calls the grid's button handler directly. Without a partner it only shows a message, as
    // there is nothing to choose documents by.
    form->StrGrd1EditButtonClick(djbh, 1);
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("请先填入往来单位！")});

    // P3 exists but has no documents, so the refresh ends with a message and not with an empty
    // list.
    fillHeader(*form, "丙公司", "100");
    click(form->SpeedButton2);
    EXPECT_EQ(infoTexts().last(), QStringLiteral("当前单位没有未结单据！"));

    form->EdtWangLaiDanWei->setText(QStringLiteral("甲公司"));
    // Row 2 already holds a number, so the test also shows that picking overwrites the current
    // row.
    form->StrGrd1->SetCellValue(QStringLiteral("业务单号"), 2, QStringLiteral("旧的"));
    DialogScript script;
    script.failAfter();
    // Starts at a value no list can have, so a picker that never opened cannot pass for one that
    // listed something.
    int listed = -1;
    // Runs while the picker is open inside StrGrd1EditButtonClick, so everything done to the
    // picker has to be queued here before that call.
    script.then<TFrmYinSouDanJuXuanZe>([&listed](TFrmYinSouDanJuXuanZe& picker) {
        stocktest::waitUntil([&picker] { return !picker.Cds1.isEmpty(); });
        listed = picker.Cds1.recordCount();
        // Each row is added to the selection; a plain selection would keep only the last one. Rows
        // 0 and 1 leave SRD-B out.
        QTableView* view = picker.DbGrdEhZb->view();
        for (int row : {0, 1})
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        picker.btnBtn4Click();
    });
    form->StrGrd1->setCurrentCell(djbh, 2);
    form->StrGrd1EditButtonClick(djbh, 2);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(listed, 3);  // A, B and C: open, approved and of the partner

    // The picker lists by number, descending: XTD-C, XSD-A.
    using L = std::array<QString, 4>;
    // Filling starts at the current row 2, so row 1 stays empty. Both documents come with their
    // whole open balance, although -30 + 80 makes only 50 of the 100 received.
    EXPECT_EQ(gridLines(*form, 4),
              (std::vector<L>{{},
                              {QStringLiteral("XTD-C"), QStringLiteral("销售退货入库单"), QStringLiteral("-30.00"), QStringLiteral("-30.00")},
                              {QStringLiteral("XSD-A"), QStringLiteral("销售出库单"), QStringLiteral("80.00"), QStringLiteral("80.00")},
                              {}}));
    // The cursor moves on to the amount, the next thing to be typed.
    EXPECT_EQ(form->StrGrd1->Col(), column(*form, "本次收款"));
}

TEST_F(SouKuanDanXinXiTest, TheColumnDialogAsksFirstAndASavedLayoutEmptiesAndRebuildsTheGrid)
{
    auto form = refreshed();
    const size_t before = boxCount();
    click(form->btn10);  // answered No
    // Has to stop the test when no box was shown, because the next line reads the last one.
    ASSERT_EQ(presenter.messages().size(), before + 1);
    EXPECT_EQ(presenter.messages().back().text, QStringLiteral("注意，执行此操作，将会清空表格内的数据！！！"));
    // After the No the refreshed rows are still there.
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("业务单号"), 1), QStringLiteral("XSD-A"));

    // The answer has to be waiting before the click, because the question is asked while the click
    // is being handled.
    presenter.queueAnswer(MessageResult::Yes);
    DialogScript script;
    script.failAfter();
    // Moving the first column down swaps it with the second, so 备注 comes before 本次收款 in the
    // captions checked below.
    script.then<TFrmColInfoSet>([](TFrmColInfoSet& dlg) {
        dlg.btn4Click();  // the first column one place down
        dlg.btn2Click();
    });
    click(form->btn10);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(form->StrGrd1->Cells(1, 0), QStringLiteral("备注"));
    EXPECT_EQ(form->StrGrd1->Cells(2, 0), QStringLiteral("本次收款"));
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("业务单号"), 1), QString());
    // The rows are gone but the header keeps its 100, so all of it is free to allocate again.
    EXPECT_EQ(form->EdtKeXiaoYuE->text(), QStringLiteral("100.00"));
    form->close();

    auto next = open(DanJuXianShi::Add);  // the layout is kept for the next form
    EXPECT_EQ(next->StrGrd1->Cells(1, 0), QStringLiteral("备注"));
}

TEST_F(SouKuanDanXinXiTest, ThePartnerHintShowsUnderItsEditAndEnterTakesItOrOpensThePartnerList)
{
    auto form = open(DanJuXianShi::Add);
    person::typeInto(form->EdtWangLaiDanWei, QStringLiteral("甲"));
    TFraShiShiTiShiBase* hint = form->WldwSsTs;
    // The hint appears some time after the key, so the test waits for both the list and its
    // content; the single match is what Enter takes below.
    ASSERT_TRUE(stocktest::waitUntil([hint] { return hint->isVisible() && hint->Cds1.recordCount() == 1; }));
    // The position is worked out in the form's coordinates, since the hint is placed over the
    // whole form and not inside the edit's own container.
    const QPoint under = form->EdtWangLaiDanWei->mapTo(form.get(), QPoint(0, form->EdtWangLaiDanWei->height()));
    EXPECT_EQ(hint->geometry().topLeft(), under);
    EXPECT_EQ(hint->width(), form->EdtWangLaiDanWei->width() * 2);
    EXPECT_EQ(hint->Tag, 1);
    QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("甲公司"));
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->EdtShiJinE);

    // An empty partner edit opens the partner list as a picker.
    DialogScript script;
    script.failAfter();
    bool picked = false;
    script.then<TFrmWangLaiDanWeiGuanLi>([&picked](TFrmWangLaiDanWeiGuanLi& list) {
        picked = true;
        // Closes the list without a choice; the test only wants to know that it was opened.
        list.reject();
    });
    form->EdtWangLaiDanWei->clear();
    form->EdtWangLaiDanWei->setFocus();
    QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(script.unexpected().isEmpty());
}

// Enter comes before the hint that the typed key asked for: when that hint is worked out the
// focus has left the partner edit, and it stays closed.
TEST_P(JieSuanDanXinXiTest, ThePartnerHintStaysClosedAfterAFastEnter)
{
    auto form = open(DanJuXianShi::Add);
    person::typeInto(form->EdtWangLaiDanWei, QStringLiteral("甲"));
    QTest::keyClick(form->EdtWangLaiDanWei, Qt::Key_Return);
    // Delivers the events queued by the typed key, so the check below comes after the hint had its
    // chance to open.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(form->WldwSsTs->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->EdtShiJinE);
    // The typed text stays as it is: with no hint open, Enter has nothing to take over and only
    // moves on.
    EXPECT_EQ(form->EdtWangLaiDanWei->text(), QStringLiteral("甲"));
}

TEST_F(SouKuanDanXinXiTest, ViewingASettledDocumentOpensItsKindByNumberAndKeepsHowItOpensNextTime)
{
    // Declared before the scope object that uses it, so it is destroyed after it.
    TFormRegistry forms;
    const ScopedFormRegistry useForms(forms);
    // Only the form for sales returns is registered, so the click opens the recording form only if
    // the kind of the row was matched correctly.
    TRecordingEntryForm::Register(forms, QStringLiteral("TFrmXiaoSouTuiHuoDanXinXi"));
    // The list is static and would still hold what earlier tests in the same program recorded.
    TRecordingEntryForm::seen.clear();
    const std::vector<TEntryFormSeen>& seen = TRecordingEntryForm::seen;
    // The stored setting asks for a window that is not modal. The form is opened modally all the
    // same, and the check at the end shows that the setting itself is left at false.
    IniWriteBool(QStringLiteral("IsShowModal"), QStringLiteral("XsThdXxSname"), false, ZtInfo.IniFile);

    auto form = refreshed();
    // Row 2 is the return C, the kind whose form is registered above.
    form->StrGrd1->setCurrentCell(1, 2);
    DialogScript script;
    script.then<TRecordingEntryForm>([](TRecordingEntryForm& entry) { entry.reject(); });
    script.failAfter();
    click(form->SpeedButton3);
    EXPECT_TRUE(script.finished());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mode, DanJuXianShi::View);
    EXPECT_EQ(seen[0].djbh, QStringLiteral("XTD-C"));
    // The settlement row hands over only the document's number; lsh stays empty and the opened
    // form has to find the document by djbh.
    EXPECT_EQ(seen[0].lsh, QString());
    EXPECT_EQ(seen[0].cmdFormHwnd, form->Handle());
    EXPECT_TRUE(seen[0].showModal);
    EXPECT_TRUE(seen[0].grp1Hidden);
    EXPECT_FALSE(IniReadBool(QStringLiteral("IsShowModal"), QStringLiteral("XsThdXxSname"), ZtInfo.IniFile, true));

    const size_t before = boxCount();
    // Row 5 is empty, so there is nothing to open.
    form->StrGrd1->setCurrentCell(1, 5);
    click(form->SpeedButton3);
    // A purchase kind is not among the kinds a receipt settles, so no form belongs to it even
    // though the row still has a number.
    form->StrGrd1->SetCellValue(QStringLiteral("单据类型"), 1, QStringLiteral("采购入库单"));
    form->StrGrd1->setCurrentCell(1, 1);
    click(form->SpeedButton3);
    EXPECT_EQ(infoTexts(before), (QStringList{QStringLiteral("选择行没有记录！"), QStringLiteral("未知单据类型！")}));
    // Neither of the two clicks opened another form.
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace

#include "moc_RecordingEntryForm.cpp"
