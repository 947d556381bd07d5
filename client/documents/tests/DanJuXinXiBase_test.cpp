// The document entry base driven through a small sales-out leaf against the real server core:
// each mode from the creator's fields to the rows stored, approved and posted, the notices, the
// keep-adding option, the server's refusals as messages, printing through the print hooks, the
// checks that add missing master data, the settings kept per kind, and the creator protocol.

#include "client/documents/tests/CeShiDanJu.h"

#include "client/core/FormOpener.h"
#include "client/core/ZuCuangKou.h"
#include "client/documents/DanJuDaYinHooks.h"
#include "common/CmdIds.h"
#include "common/IniHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using coretest::Int;
using coretest::Money;
using coretest::Null;
using coretest::Row;
using coretest::Text;

// ---- plain rules ----

TEST(DanJuSaveRefusalText, ClassifiesTheServersTextIgnoringCase)
{
    // Matching is done on the lowercased text, and the fallback shows that lowercased text after
    // its prefix, so "Connection LOST" comes out as "connection lost". A foreign key counts as a
    // missing handler or partner by the table it names. SPZL is neither, so it ends in the
    // fallback.
    const struct {
        const char* reStr;
        const char* shown;
    } cases[] = {
        {"violation of FOREIGN KEY constraint \"FK_XSDZB_JSRID_YGZL\" on table \"XSDZB\"", "经手人不存在！"},
        // The handler wins when both tables are named.
        {"FOREIGN KEY FK_X_WLDWID_WLDWZL ... YGZL", "经手人不存在！"},
        {"Foreign Key FK_XSDZB_WLDWID_WLDWZL", "往来单位不存在！请检查客户名称或者承运单位是否在往来单位资料中存在！"},
        {"FOREIGN KEY FK_XSDCB_SPID_SPZL", "保存到数据库失败！foreign key fk_xsdcb_spid_spzl"},
        {"violation of PRIMARY or UNIQUE KEY constraint \"UNQ_XSDZB_DJBH\"", "单据编号重复！"},
        {"此单据已审核，如需修改请先反审本单！", "保存到数据库失败！此单据已审核，如需修改请先反审本单！"},
        {"Connection LOST", "保存到数据库失败！connection lost"},
    };
    // The streamed server text names the failing row, since the cases share this one line.
    for (const auto& c : cases)
        EXPECT_EQ(DanJuSaveRefusalText(QString::fromUtf8(c.reStr)), QString::fromUtf8(c.shown)) << c.reStr;
}

// The argument is the largest id found so far. It has to fit a signed 64-bit number and leave room
// for one more, or the id becomes a stamp.
TEST(NextSpId, TheLargestNumericIdPlusOneOrATimeStamp)
{
    // "0099" is read as 99, so the result is 100 and the leading zeros are gone.
    EXPECT_EQ(NextSpId(QStringLiteral("0099")), QStringLiteral("100"));
    EXPECT_EQ(NextSpId(QStringLiteral("41")), QStringLiteral("42"));
    // 9223372036854775807 is a valid 64-bit number, but adding one would overflow it, so it gets a
    // stamp just like the empty text, the mixed ones and the 20-digit one.
    for (const char* notANumber : {"", "G1", "12a", "9223372036854775807", "99999999999999999999"}) {
        const QString id = NextSpId(QString::fromLatin1(notANumber));
        // The length tells a stamp from a number that was merely increased, and the year at its
        // front shows that it was made now.
        EXPECT_EQ(id.size(), 17) << notANumber;
        EXPECT_TRUE(id.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy")))) << notANumber;
    }
}

// ---- the form against the server ----

class DanJuXinXiTest : public DanJuFixture {};

// Two forms are open at once with the same provisional number. The first save uses it up, so the
// second save has to take another, and the stored rows are compared against both facts.
TEST_F(DanJuXinXiTest, AddingWithKeepAddingStoresTwoDocumentsWithServerNumbersAndStaysOpen)
{
    auto form = open(DanJuXianShi::Add);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售出库单 @ 添加"));
    EXPECT_EQ(form->lbl1->text(), form->windowTitle());
    EXPECT_TRUE(form->chkAfterSaveAdd->isChecked());  // the default
    EXPECT_TRUE(form->RBtnDhkck->isChecked());        // shown as a dialog
    const QString provisional = form->EdtDjbh->text();
    EXPECT_FALSE(provisional.isEmpty());
    EXPECT_TRUE(form->EdtDjbh->isReadOnly());

    // A second operator opening the same kind sees the same provisional number.
    auto other = open(DanJuXianShi::Add);
    EXPECT_EQ(other->EdtDjbh->text(), provisional);

    // One line of 2.5 times 3, which gives the 7.5 expected below as the header's total and as the
    // line's amount.
    fill(*form, "甲公司", "李四", {{"扳手", "10寸", "把", "2.5", "3"}});
    press(*form, form->btn1);
    ASSERT_TRUE(form->isVisible());
    // After a save that keeps adding, fLSH still holds the serial of the document just stored. It
    // is copied here because the queries and the notice check below look for it.
    const QString firstLsh = form->fLSH;
    EXPECT_EQ(firstLsh.size(), 17);
    EXPECT_EQ(form->EdtWldw->text(), QString());  // emptied for the next document
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("商品名称"), 1), QString());
    EXPECT_NE(form->EdtDjbh->text(), provisional);  // a fresh provisional number

    fill(*other, "乙公司", "李四", {{"螺钉", "M6", "个", "1.2", "10"}});
    // Turned off on this form alone, so the same save button now ends in a closed form.
    other->chkAfterSaveAdd->setChecked(false);
    press(*other, other->btn1);
    EXPECT_FALSE(other->isVisible());

    EXPECT_EQ(infoTexts(), (QStringList{QStringLiteral("保存成功！"), QStringLiteral("保存成功！")}));
    const std::vector<Row> stored =
        rows(QStringLiteral("select lsh, djbh, djlx, wldwid, jsrid, djje, lryid, ysh from xsdzb order by lsh"));
    // An assertion rather than an expectation, because the rows are indexed next. The query sorts
    // by serial, which puts the document saved first at index 0.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], (Row{FieldValue(firstLsh), FieldValue(provisional), Int(4), Text("P1"), Text("E2"), Money("7.5"),
                              Text("E1"), Int(0)}));
    EXPECT_NE(stored[1][1], FieldValue(provisional));  // made anew when the second document was saved
    EXPECT_EQ(rows(QStringLiteral("select spid, dj, sl, je from xsdcb where lsh = '%1'").arg(firstLsh)),
              (std::vector<Row>{{Text("G1"), Money("2.5"), Money("3"), Money("7.5")}}));

    const std::vector<TCommandInfo> notices = queued();
    // One notice for each save. Both carry the view's name in Par1 and the handle the creator gave
    // the form, which is how the creator's list can be matched to them.
    ASSERT_EQ(notices.size(), 2u);
    for (const TCommandInfo& cmd : notices) {
        EXPECT_EQ(cmd.MessageID, CmdId::RecordAdded);
        EXPECT_EQ(cmd.Par1.toString(), QStringLiteral("xsdzbst"));
        EXPECT_EQ(cmd.CtrlFormHandle, ListHandle);
    }
    // The first entry of NeiRon is a text that has the serial inside it, so it is searched and not
    // compared whole.
    EXPECT_TRUE(notices[0].NeiRon.at(0).toString().contains(firstLsh));
}

// Saving and approving are two steps of one button. The test follows both into the database:
// approval flag and approver, stock, and the partner's balance.
TEST_F(DanJuXinXiTest, SaveAndApprovePostsTheDocumentAndClosesWhenNotKeepingOn)
{
    auto form = open(DanJuXianShi::Add);
    form->chkAfterSaveAdd->setChecked(false);
    // 2.5 times 3 plus 1 times 10 makes the total of 17.5 that the header and the balance must
    // show.
    fill(*form, "甲公司", "李四", {{"扳手", "10寸", "把", "2.5", "3"}, {"螺钉", "M6", "个", "1", "10"}});
    press(*form, form->btn3);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("保存成功！")});
    // Closing hides the form but does not free it, since the test's pointer owns it, so fLSH can
    // still be read.
    EXPECT_EQ(rows(QStringLiteral("select ysh, shrid, djje from xsdzb where lsh = '%1'").arg(form->fLSH)),
              (std::vector<Row>{{Int(1), Text("E1"), Money("17.5")}}));
    // Posting takes 3 from G1 and 10 from G2, so 47 and 990 stand for opening stocks of 50 and
    // 1000.
    EXPECT_EQ(rows(QStringLiteral("select id, kcs from spzl order by id")),
              (std::vector<Row>{{Text("G1"), Money("47")}, {Text("G2"), Money("990")}}));
    // The balance has grown by the document's total: 500 plus 17.5.
    EXPECT_EQ(rows(QStringLiteral("select ysye from wldwzl where id = 'P1'")), (std::vector<Row>{{Money("517.5")}}));
    std::vector<int> ids;
    for (const TCommandInfo& cmd : queued())
        ids.push_back(cmd.MessageID);
    // The order matters: the save reports a new record first, then the approval reports a change
    // to it.
    EXPECT_EQ(ids, (std::vector<int>{CmdId::RecordAdded, CmdId::RecordChanged}));
}

TEST_F(DanJuXinXiTest, ApprovalWithoutTheRightIsRefusedAfterTheSaveAndTheFormStillKeepsAdding)
{
    // QuanXian has one character for each right and rights are numbered from 1, so right 19 sits
    // at index 18. A '0' withdraws it.
    CurrentUser.QuanXian[19 - 1] = u'0';  // 销售出库单审核
    auto form = open(DanJuXianShi::Add);
    fill(*form, "甲公司", "李四", {{"扳手", "10寸", "把", "2.5", "3"}});
    press(*form, form->btn3);
    // The save itself succeeded, so the keep-adding option, on by default, still decides that the
    // form stays.
    EXPECT_TRUE(form->isVisible());
    // Three messages in this order: the save, the refused right, and the hint that the document is
    // stored but unapproved. The last one ends at its colon, as no further error text follows it.
    EXPECT_EQ(infoTexts(),
              (QStringList{QStringLiteral("保存成功！"), QStringLiteral("当前用户没有“销售出库单审核”权限！"),
                           QStringLiteral("单据已保存成功，但审核时失败！如需审核请到单据管理窗口找到本单据进行审核。错误：")}));
    // The failed approval does not undo the save: the row is there with ysh 0.
    EXPECT_EQ(rows(QStringLiteral("select ysh from xsdzb")), (std::vector<Row>{{Int(0)}}));
}

TEST_F(DanJuXinXiTest, SaveApprovePrintPrintsOnlyAnApprovedDocument)
{
    std::vector<TDanJuDaYinData> printed;
    // The chooser hook answers at once in place of a dialog, so the button press can run through
    // to the print hook without anyone choosing a template.
    DanJuDaYinHooks().XuanZeMuBan = [](QWidget*, const QString&) {
        return TMuBanXuanZe{MbXzDy, QStringLiteral("k"), QStringLiteral("f")};
    };
    // The print hook keeps a copy of what it is given, so the data can be looked at after the
    // press has finished.
    DanJuDaYinHooks().DaYin = [&](QWidget*, const TDanJuDaYinData& data) { printed.push_back(data); };

    auto form = open(DanJuXianShi::Add);
    fill(*form, "甲公司", "李四", {{"扳手", "10寸", "把", "2.5", "3"}});
    press(*form, form->btn4);
    // Guards the access to the first element below.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].MuBan.XuanZeJieGuo, MbXzDy);
    // The packet must belong to the document just saved. fLSH still names it, although the form is
    // ready for the next one.
    EXPECT_TRUE(printed[0].ZbXml.contains(form->fLSH));
    EXPECT_TRUE(form->isVisible());  // keeps adding

    // When the approval fails nothing is printed.
    CurrentUser.QuanXian[19 - 1] = u'0';
    // The right was withdrawn while the form was open, and it still counts for this press.
    // Refilling the same form works because the first save emptied it.
    fill(*form, "甲公司", "李四", {{"扳手", "10寸", "把", "2.5", "3"}});
    press(*form, form->btn4);
    EXPECT_EQ(printed.size(), 1u);
    // Both documents were stored, and the failed approval shows as 0 on the second. Sorting by
    // serial gives the order of the saves.
    EXPECT_EQ(rows(QStringLiteral("select ysh from xsdzb order by lsh")), (std::vector<Row>{{Int(1)}, {Int(0)}}));
}

TEST_F(DanJuXinXiTest, AddingFromAnExistingDocumentSavesANewOneAndLeavesTheSourceAlone)
{
    // An unapproved document with serial L1 and number XSD-L1, whose total of 7.5 must come
    // through the copy unchanged.
    const QString source = storeDocument("L1", false);
    auto form = open(DanJuXianShi::CopyAdd, source);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售出库单 @ 添加"));
    EXPECT_EQ(form->EdtWldw->text(), QStringLiteral("甲公司"));
    EXPECT_NE(form->EdtDjbh->text(), QStringLiteral("XSD-L1"));  // a provisional new number
    form->chkAfterSaveAdd->setChecked(false);
    // Changing the quantity from 3 to 1 makes the copy worth 2.5, so the two totals tell the copy
    // and its source apart.
    form->StrGrd1->SetCellValue(QStringLiteral("数量"), 1, QStringLiteral("1"));
    press(*form, form->btn1);
    EXPECT_FALSE(form->isVisible());
    // The form was opened with the source's serial in fLSH. The save must replace it, or it would
    // have written over the source.
    EXPECT_NE(form->fLSH, source);
    // The new serial sorts before "L1", so the copy is the first row.
    EXPECT_EQ(rows(QStringLiteral("select lsh, djje from xsdzb order by lsh")),
              (std::vector<Row>{{FieldValue(form->fLSH), Money("2.5")}, {Text("L1"), Money("7.5")}}));
}

TEST_F(DanJuXinXiTest, EnterMovesOnUnlessTheControlTakesItAndUpDownNeverReachTheControl)
{
    auto form = open(DanJuXianShi::Add);
    form->EdtWldw->setFocus();
    // The box has no use for Enter itself, so the key moves the focus on to the handler box.
    QTest::keyClick(form->EdtWldw, Qt::Key_Return);
    EXPECT_TRUE(form->EdtJsr->hasFocus());

    TMyStringGrid2& grid = *form->StrGrd1;
    grid.setFocus();
    // The arguments are column, then row, so the current line is row 2, the value Row() is tested
    // against after the two arrow keys.
    grid.setCurrentCell(1, 2);
    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    QTest::keyClick(grid.viewport(), Qt::Key_Up);
    EXPECT_EQ(grid.Row(), 2);
    QTest::keyClick(grid.viewport(), Qt::Key_Return);  // the grid's own Enter
    // The grid may answer Enter by opening a cell editor, which is a child of the grid, so the
    // focus may be on the grid itself or on something inside it.
    EXPECT_TRUE(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(infoTexts().isEmpty());  // no button was pressed
}

TEST_F(DanJuXinXiTest, ModifyHidesKeepAddingReplacesTheDocumentAndCloses)
{
    const QString lsh = storeDocument("L1", false);
    // Keep-adding is stored as on before the form opens. The form closing after the save then
    // shows that the modify mode does not follow the setting.
    IniWriteBool(QStringLiteral("chkAfterSaveAdd"), QStringLiteral("XsdXxSname"), true, ZtInfo.IniFile);
    auto form = open(DanJuXianShi::Modify, lsh);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售出库单 @ 修改"));
    EXPECT_FALSE(form->chkAfterSaveAdd->isVisible());
    EXPECT_EQ(form->EdtDjbh->text(), QStringLiteral("XSD-L1"));
    EXPECT_EQ(form->EdtWldw->text(), QStringLiteral("甲公司"));
    // The stored quantity of 3 is shown with two decimals.
    EXPECT_EQ(form->StrGrd1->GetCellValue(QStringLiteral("数量"), 1), QStringLiteral("3.00"));

    // 4 times 2.5 gives the new total of 10 expected below.
    form->StrGrd1->SetCellValue(QStringLiteral("数量"), 1, QStringLiteral("4"));
    press(*form, form->btn1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->fLSH, lsh);
    // A single row with the old serial and number shows that the document was replaced in place
    // and not stored a second time.
    EXPECT_EQ(rows(QStringLiteral("select lsh, djbh, djje from xsdzb")),
              (std::vector<Row>{{Text("L1"), Text("XSD-L1"), Money("10")}}));
    const std::vector<TCommandInfo> notices = queued();
    // One change notice and no added notice, so a list refreshes the row it has.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].MessageID, CmdId::RecordChanged);
    EXPECT_EQ(notices[0].Par1.toString(), QStringLiteral("xsdzbst"));
}

TEST_F(DanJuXinXiTest, TheServersRefusalsKeepTheFormOpenWithTheirMessage)
{
    // An approved document cannot be modified.
    const QString lsh = storeDocument("L1", true);
    // An approved document still loads in the modify mode. The refusal comes from the server when
    // the save button is pressed.
    auto form = open(DanJuXianShi::Modify, lsh);
    press(*form, form->btn1);
    EXPECT_TRUE(form->isVisible());
    // value(0) gives an empty text when there is no message, so a missing one fails the comparison
    // without reading past the list.
    EXPECT_EQ(infoTexts().value(0), QStringLiteral("保存到数据库失败！此单据已审核，如需修改请先反审本单！"));

    // The engine's own text of a missing handler.
    auto added = open(DanJuXianShi::Add);
    fill(*added, "甲公司", "李四", {{"扳手", "10寸", "把", "2.5", "3"}});
    // The name typed in belongs to a known employee, but the id sent is replaced by one that does
    // not exist. The document therefore gets as far as the server, whose foreign key refuses it.
    added->JsrIdOverride = QStringLiteral("NOBODY");
    press(*added, added->btn1);
    EXPECT_TRUE(added->isVisible());
    // Index 1, because both forms report to the same presenter and the first refusal is already in
    // its list.
    EXPECT_EQ(infoTexts().value(1), QStringLiteral("经手人不存在！"));
    // A refused save leaves the serial empty, so the form does not pass for one with a stored
    // document.
    EXPECT_EQ(added->fLSH, QString());
    // The one row is the approved document stored at the start.
    EXPECT_EQ(count(QStringLiteral("xsdzb")), 1);
}

TEST_F(DanJuXinXiTest, ViewIsReadOnlyAndOnlyPrints)
{
    const QString lsh = storeDocument("L1", true);
    auto form = open(DanJuXianShi::View, lsh);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售出库单 @ 查看"));
    EXPECT_FALSE(form->btn1->isVisible());
    EXPECT_FALSE(form->btn3->isVisible());
    EXPECT_FALSE(form->chkAfterSaveAdd->isVisible());
    EXPECT_EQ(form->btn4->text(), QStringLiteral("打印"));
    EXPECT_TRUE(form->EdtWldw->isReadOnly());
    EXPECT_EQ(form->EdtDjbh->text(), QStringLiteral("XSD-L1"));

    // Counts the calls so that the chooser can cancel the first time (MbXzQx) and ask for a
    // preview the second time (MbXzYl).
    int chooserCalls = 0;
    std::vector<TDanJuDaYinData> printed;
    DanJuDaYinHooks().XuanZeMuBan = [&](QWidget* owner, const QString& kind) {
        ++chooserCalls;
        // The owner must be the form itself and the kind its own template key.
        EXPECT_EQ(owner, form.get());
        EXPECT_EQ(kind, QStringLiteral("XsdMb"));
        return TMuBanXuanZe{chooserCalls == 1 ? MbXzQx : MbXzYl, QStringLiteral("20240101000000000"),
                            ZtInfo.Path + QStringLiteral("temp.fr3")};
    };
    DanJuDaYinHooks().DaYin = [&](QWidget*, const TDanJuDaYinData& data) { printed.push_back(data); };

    // Cancelling the chooser prints nothing, shows nothing and keeps the form.
    press(*form, form->btn4);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(infoTexts().isEmpty());

    press(*form, form->btn4);
    // In the view mode a finished print closes the form, while a cancelled choice above left it
    // open.
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(printed.size(), 1u);
    // The print form is named by a text and not by a type, so a changed spelling would show up
    // here and not at compile time.
    EXPECT_EQ(printed[0].DanJuDaYinClass, QStringLiteral("TFrmXiaoSouDanDaYin"));
    EXPECT_EQ(printed[0].MuBan.XuanZeJieGuo, MbXzYl);
    // The packets are loaded back into data sets, which proves that they are well formed and lets
    // their rows and columns be counted.
    ds::DataSet header, lines;
    QString error;
    ASSERT_TRUE(ds::loadXmlPacket(header, printed[0].ZbXml, &error));
    ASSERT_TRUE(ds::loadXmlPacket(lines, printed[0].CbXml, &error));
    EXPECT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.fieldCount(), form->Zbzd.ColCount());  // the header preset's columns
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.fieldCount(), form->Cbzd.ColCount());
}

TEST_F(DanJuXinXiTest, PrintingRefusesAnUnapprovedOrMissingDocumentAndAMissingRight)
{
    // One form goes through three refusals, with one condition changed before each call, so each
    // message can be put down to its own cause.
    int printed = 0;
    DanJuDaYinHooks().XuanZeMuBan = [](QWidget*, const QString&) {
        return TMuBanXuanZe{MbXzDy, QStringLiteral("k"), QStringLiteral("f")};
    };
    DanJuDaYinHooks().DaYin = [&](QWidget*, const TDanJuDaYinData&) { ++printed; };

    storeDocument("L1", false);
    auto form = open(DanJuXianShi::View, QStringLiteral("L1"));
    EXPECT_FALSE(form->DanJuDaYin());
    // The document is looked up by fLSH at each call, so changing the serial is enough to make it
    // a missing one.
    form->fLSH = QStringLiteral("GONE");
    EXPECT_FALSE(form->DanJuDaYin());
    // The serial still points to nothing here, yet the message is about the right. The right is
    // therefore tested before the document is looked up.
    CurrentUser.QuanXian[21 - 1] = u'0';  // 销售出库单打印
    EXPECT_FALSE(form->DanJuDaYin());
    // The chooser hook would have agreed to print, so the zero comes from the refusals and not
    // from a cancelled choice.
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(infoTexts(), (QStringList{QStringLiteral("此单据未审核，不能打印！"), QStringLiteral("此单据不存在！"),
                                        QStringLiteral("当前用户没有“销售出库单打印”权限！")}));
}

TEST_F(DanJuXinXiTest, AWrongModeOrAMissingDocumentClosesTheForm)
{
    // 0 is none of the modes. The form is shown first and closes itself in its deferred start,
    // which open() waits for.
    auto wrong = open(0);
    EXPECT_FALSE(wrong->isVisible());
    auto missing = open(DanJuXianShi::Modify, QStringLiteral("GONE"));
    EXPECT_FALSE(missing->isVisible());
    EXPECT_EQ(infoTexts(), (QStringList{QStringLiteral("载入参数选项错误！"), QStringLiteral("此单据不存在！")}));
}

// A form freed while it is shown, with the focus in one of its boxes: whatever answers the
// focus leaving the box (a grid hiding the goods hint, say) still finds both hints there.
TEST_F(DanJuXinXiTest, TheHintsOutliveTheFocusLeavingAFreedForm)
{
    auto form = open(DanJuXianShi::Add);
    ASSERT_TRUE(form->isVisible());
    // A window becomes active through the event loop. Until then setFocus does not give the box
    // the focus, and the test would have nothing to observe.
    ASSERT_TRUE(stocktest::waitUntil([&] { return form->isActiveWindow(); }));
    form->EdtWldw->setFocus();
    ASSERT_TRUE(form->EdtWldw->hasFocus());
    // A QPointer becomes null when its object is destroyed, so the handler can ask whether a hint
    // still exists without touching freed memory.
    const QPointer<TFraShiShiTiShiBase> hints[] = {form->WldwSsTs, form->SpSsTs};
    QPointer<QLineEdit> box = form->EdtWldw;
    int focusLeft = 0;
    int hintsThere = 0;
    // As the receiver of the connection, this child ends it when it is destroyed, so the handler
    // cannot run later on variables of this test that are gone.
    auto* watcher = new QObject(form.get());  // lives as long as the form's children
    QObject::connect(qApp, &QApplication::focusChanged, watcher, [&](QWidget* old, QWidget*) {
        if (old != box.data())
            return;
        ++focusLeft;
        // Adds 1 when both hints still exist and 0 otherwise. Equal counts at the end mean that
        // they were there when the focus left.
        hintsThere += !hints[0].isNull() && !hints[1].isNull();
    });
    // Frees the form while it is visible and focused. The focus change is sent from within the
    // destruction, which is the moment under test.
    form.reset();
    EXPECT_EQ(focusLeft, 1);
    EXPECT_EQ(hintsThere, 1);
}

TEST_F(DanJuXinXiTest, SettingsOfTheKindAreKeptOnCloseAndTheNextStartChoiceAtOnce)
{
    const QString ini = ZtInfo.IniFile;
    const QString key = QStringLiteral("XsdXxSname");
    auto form = open(DanJuXianShi::Add);
    form->RBtnBqck->click();
    // The default handed to the read is the opposite of the expected value, here and below, so a
    // key that was not written fails the test.
    EXPECT_FALSE(IniReadBool(QStringLiteral("IsShowModal"), key, ini, true));
    form->RBtnDhkck->click();
    EXPECT_TRUE(IniReadBool(QStringLiteral("IsShowModal"), key, ini, false));

    form->chkAfterSaveAdd->setChecked(false);
    form->StrGrd1->setColWidths(1, 133);
    // Copies the grid's sort and widths into the preset. The close stores the preset, so a width
    // changed in the grid alone would not reach the file.
    form->Cbzd.SetColSortAndWidthFromStrGrd(form->StrGrd1);  // what a leaf does before the base closes
    // Closes without saving a document. The settings must be kept on this way out too.
    press(*form, form->btn2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(IniReadBool(QStringLiteral("chkAfterSaveAdd"), key, ini, true));
    EXPECT_TRUE(QFileInfo::exists(ZtInfo.Path + QStringLiteral("XsdXxSnamedb2.db")));

    // A new form of the same kind reads both back: the option from the ini file and the width of
    // 133 from the kind's own database file.
    auto again = open(DanJuXianShi::Add);
    EXPECT_FALSE(again->chkAfterSaveAdd->isChecked());
    EXPECT_EQ(again->StrGrd1->ColWidths(1), 133);
}

// ---- master data added on the fly ----

TEST_F(DanJuXinXiTest, HandlerCheckResolvesOneMatchAndAddsOnlyWhenTheUserAgrees)
{
    auto form = open(DanJuXianShi::Add);
    const int64_t employees = count(QStringLiteral("ygzl"));
    // Plain edit boxes are enough, because the check works on the two boxes it is handed and not
    // on the form's own.
    QLineEdit name, id;
    name.setText(QStringLiteral("李四"));
    EXPECT_TRUE(form->JianCaJinSouRen(&name, &id));
    EXPECT_EQ(id.text(), QStringLiteral("E2"));

    // An unknown name is added only when the user agrees.
    name.setText(QStringLiteral("赵'六"));
    // The answer is queued before the call, since the question is asked and answered inside it.
    presenter.queueAnswer(MessageResult::No);
    // Removes the id E2 left by the first check, so that the empty id below is a result of the
    // refusal.
    id.clear();
    EXPECT_FALSE(form->JianCaJinSouRen(&name, &id));
    EXPECT_EQ(id.text(), QString());
    EXPECT_EQ(count(QStringLiteral("ygzl")), employees);

    presenter.queueAnswer(MessageResult::Yes);
    ASSERT_TRUE(form->JianCaJinSouRen(&name, &id));
    EXPECT_EQ(id.text().size(), 15);
    EXPECT_EQ(rows(QStringLiteral("select id from ygzl where ygxm = '赵''六'")), (std::vector<Row>{{FieldValue(id.text())}}));
    // The question is recorded on both tries, whichever answer it got.
    EXPECT_EQ(infoTexts(), (QStringList{QStringLiteral("经手人在员工资料中并不存在，需要加入吗？"),
                                        QStringLiteral("经手人在员工资料中并不存在，需要加入吗？")}));
    const std::vector<TCommandInfo> notices = queued();
    // The declined try sends nothing, so one notice stands for the one record added.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Par1.toString(), QStringLiteral("ygzl"));
    // Document notices carry the list's handle. This one has 0, as no list asked for the new
    // employee.
    EXPECT_EQ(notices[0].CtrlFormHandle, 0u);
}

TEST_F(DanJuXinXiTest, PartnerCheckAddsTheRecordWithItsDetailsAndRoles)
{
    auto form = open(DanJuXianShi::Add);
    // The check looks the partner up by name and writes the id it finds into the same structure.
    TWldwInfo known;
    known.dwmc = QStringLiteral("甲公司");
    EXPECT_TRUE(form->JianCaWangLaiDanWei(known, QStringLiteral("往来单位")));
    EXPECT_EQ(known.id, QStringLiteral("P1"));

    // Values are given by position: name, no id yet, address, phone, contact, then three role
    // flags. The middle flag is the one that arrives in iswlgs, while the query below lists the
    // columns in another order.
    TWldwInfo carrier{QStringLiteral("快运"), {}, QStringLiteral("北街1号"), QStringLiteral("555"), QStringLiteral("老陈"),
                      false, true, false};
    presenter.queueAnswer(MessageResult::No);
    EXPECT_FALSE(form->JianCaWangLaiDanWei(carrier, QStringLiteral("承运单位")));
    presenter.queueAnswer(MessageResult::Yes);
    ASSERT_TRUE(form->JianCaWangLaiDanWei(carrier, QStringLiteral("承运单位")));
    EXPECT_EQ(rows(QStringLiteral("select id, lxr, lxdh, lxdz, iskh, isgys, iswlgs from wldwzl where dwmc = '快运'")),
              (std::vector<Row>{{FieldValue(carrier.id), Text("老陈"), Text("555"), Text("北街1号"), Int(0), Int(0), Int(1)}}));
    // The second argument becomes part of the question, so the user reads which role the unknown
    // partner was entered for.
    EXPECT_EQ(infoTexts().value(0), QStringLiteral("当前承运单位在资料中并不存在，需要加入吗？"));
}

TEST_F(DanJuXinXiTest, GoodsCheckTestsQuantitiesUnitsAndAddsUnknownGoods)
{
    auto form = open(DanJuXianShi::Add);
    TMyStringGrid2& grid = *form->StrGrd1;
    TStrArr_qv ids;
    // Cells are addressed by caption, so the helper does not depend on the column order.
    const auto line = [&](int row, const char* name, const char* model, const char* unit, const char* qty) {
        grid.SetCellValue(QStringLiteral("商品名称"), row, QString::fromUtf8(name));
        grid.SetCellValue(QStringLiteral("型号规格"), row, QString::fromUtf8(model));
        grid.SetCellValue(QStringLiteral("单位"), row, QString::fromUtf8(unit));
        grid.SetCellValue(QStringLiteral("数量"), row, QString::fromUtf8(qty));
    };

    // A grid without any goods is refused before anything else is looked at.
    EXPECT_FALSE(form->JianCaSangPin(&grid, ids));
    // Row 1 stays empty and is passed over, and the message counts grid rows, so it speaks of row
    // 2.
    line(2, "扳手", "10寸", "把", "abc");  // not a number reads as 0
    EXPECT_FALSE(form->JianCaSangPin(&grid, ids));
    line(2, "扳手", "10寸", "箱", "1");
    line(3, "新品", "X1", "只", "2");
    // Answers are used up in the order of the rows: Ok for the wrong unit in row 2, then No for
    // the unknown goods in row 3.
    presenter.queueAnswer(MessageResult::Ok);  // the unit
    presenter.queueAnswer(MessageResult::No);
    EXPECT_FALSE(form->JianCaSangPin(&grid, ids));
    // A declined question adds nothing: still the two goods of the fixture.
    EXPECT_EQ(count(QStringLiteral("spzl")), 2);

    // With numeric ids the new one follows the largest, without its leading zeros.
    run({QStringLiteral("update spzl set id = '0042' where id = 'G1'"),
         QStringLiteral("update spzl set id = '0099' where id = 'G2'")});
    // The unit in the grid is still the wrong one, so the warning comes again and needs another
    // answer.
    presenter.queueAnswer(MessageResult::Ok);
    presenter.queueAnswer(MessageResult::Yes);
    ASSERT_TRUE(form->JianCaSangPin(&grid, ids)) << infoTexts().join(QLatin1Char('|')).toStdString();
    // One id for each filled row, in row order. The same list went through the refused checks, and
    // nothing of theirs is left in it.
    EXPECT_EQ(ids, (TStrArr_qv{QStringLiteral("0042"), QStringLiteral("100")}));
    EXPECT_EQ(rows(QStringLiteral("select spmc, xhgg, dw from spzl where id = '100'")),
              (std::vector<Row>{{Text("新品"), Text("X1"), Text("只")}}));
    EXPECT_EQ(infoTexts(), (QStringList{QStringLiteral("至少有一个商品条目！"), QStringLiteral("第2行商品数量不能为0!"),
                                        QStringLiteral("商品：\n扳手/10寸\n计量单位错误，将自动使用正确的计量单位！"),
                                        QStringLiteral("商品：\n新品/X1\n在商品资料中不存在，要增加该商品吗？"),
                                        QStringLiteral("商品：\n扳手/10寸\n计量单位错误，将自动使用正确的计量单位！"),
                                        QStringLiteral("商品：\n新品/X1\n在商品资料中不存在，要增加该商品吗？")}));
    const std::vector<TCommandInfo> notices = queued();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Par1.toString(), QStringLiteral("spzl"));
}

// Goods ids are texts: "9" is their text maximum among 1 to 27, and 10 is taken. The new id is
// one more than the largest id that is a number; without such an id it is a time stamp.
TEST_F(DanJuXinXiTest, GoodsAddedOnTheFlyTakeTheNumericMaximumPlusOne)
{
    QStringList oneTo27;
    for (int i = 1; i <= 27; ++i)
        oneTo27 << QString::number(i);
    // In the third case "012" counts as 12, so 13 follows, and "A99" and "zz" are passed over
    // although they are larger as texts. In the last case the stamp is an ordinary number and
    // grows by one.
    const struct {
        const char* what;
        QStringList ids;  // besides the fixture's G1 and G2
        const char* expected;  // null: a 17-digit stamp
    } cases[] = {
        {"ids 1 to 27", oneTo27, "28"},
        {"only ids that are no numbers", {"A99", "9x"}, nullptr},
        {"numbers beside other ids", {"A99", "zz", "5", "012", "3"}, "13"},
        {"a number too long for 64 bits is left out", {"99999999999999999999", "41"}, "42"},
        {"a numeric stamp", {"20240315100000001", "7"}, "20240315100000002"},
    };
    auto form = open(DanJuXianShi::Add);
    TMyStringGrid2& grid = *form->StrGrd1;
    // The line is filled in once and checked again in each case; only the goods table changes
    // between them.
    grid.SetCellValue(QStringLiteral("商品名称"), 1, QStringLiteral("新品"));
    grid.SetCellValue(QStringLiteral("型号规格"), 1, QStringLiteral("X1"));
    grid.SetCellValue(QStringLiteral("单位"), 1, QStringLiteral("只"));
    grid.SetCellValue(QStringLiteral("数量"), 1, QStringLiteral("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the goods added by the case before. If they stayed, the check would find
        // them and make no new id.
        run({QStringLiteral("delete from spzl where id not in ('G1', 'G2')")});
        // The prefix keeps these names different from the one in the grid, so none of them can
        // match it.
        for (const QString& id : c.ids)
            run({QStringLiteral("insert into spzl (id, spmc) values (%1, %2)").arg(QuotedStr(id), QuotedStr(QStringLiteral("旧") + id))});
        // Drops the messages of the case before, so the single expected text below belongs to this
        // case. It comes before queueAnswer because it would drop the queued answer as well.
        presenter = {};
        presenter.queueAnswer(MessageResult::Yes);
        TStrArr_qv ids;
        ASSERT_TRUE(form->JianCaSangPin(&grid, ids)) << infoTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(ids.size(), 1);
        if (c.expected) {
            EXPECT_EQ(ids[0], QString::fromLatin1(c.expected));
        } else {
            EXPECT_EQ(ids[0].size(), 17);
            EXPECT_TRUE(ids[0].startsWith(QDate::currentDate().toString(QStringLiteral("yyyy"))));
        }
        // Looks the id up in the table, which shows that the id returned is the one the new goods
        // were stored under.
        EXPECT_EQ(rows(QStringLiteral("select spmc from spzl where id = %1").arg(QuotedStr(ids[0]))),
                  (std::vector<Row>{{Text("新品")}}));
        EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("商品：\n新品/X1\n在商品资料中不存在，要增加该商品吗？")});
    }
}

TEST_F(DanJuXinXiTest, TheStockCountTestsTheSurplusColumnInstead)
{
    auto form = open(DanJuXianShi::Add);
    // The kind's key selects the rule: under this one the check reads the surplus column and has
    // its own message for zero.
    form->sName = QStringLiteral("CkPddXxSname");
    // A grid of its own, because the form's grid has a quantity column and the check has to manage
    // without one.
    TMyStringGrid2 grid;
    grid.setColCount(5);
    grid.setRowCount(2);
    const char* captions[] = {"商品名称", "型号规格", "单位", "损溢数量"};
    const char* cells[] = {"扳手", "10寸", "把", ""};
    for (int c = 0; c < 4; ++c) {
        // Column first, then row. Column 0 is left blank and the captions go to columns 1 to 4 of
        // row 0, where the check finds them by text.
        grid.setCells(c + 1, 0, QString::fromUtf8(captions[c]));
        grid.setCells(c + 1, 1, QString::fromUtf8(cells[c]));
    }
    TStrArr_qv ids;
    // The empty surplus cell reads as 0, and a line without a difference has no place in the
    // count.
    EXPECT_FALSE(form->JianCaSangPin(&grid, ids));
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("第1行商品损溢数量为0，不需要加入盘点!")});
    // A shortage is a negative surplus and is valid; zero is what gets refused.
    grid.setCells(4, 1, QStringLiteral("-2"));
    EXPECT_TRUE(form->JianCaSangPin(&grid, ids));  // without a 数量 column
    EXPECT_EQ(ids, TStrArr_qv{QStringLiteral("G1")});
}

// ---- creators ----

TEST_F(DanJuXinXiTest, TheCreatorProtocolTestsTheRightAndRestoresTheChoiceItHid)
{
    // The creator finds the form class by name, so registering the test leaf under that name makes
    // it the form that opens. The scope object puts this registry in use until the test ends.
    TFormRegistry registry;
    registry.RegisterEntryClass<TFrmCeShiXiaoSouDan>(QStringLiteral("TFrmXiaoSouDanXinXi"));
    ScopedFormRegistry use(registry);
    storeDocument("L1", false);
    const TDanJuXinXiOpen refused{TDanJuXinClass(QStringLiteral("TFrmXiaoSouDanXinXi")), QStringLiteral("XsdXxSname"),
                                  DanJuXianShi::Modify, QStringLiteral("L1"), 17, false, false};
    CurrentUser.QuanXian[17 - 1] = u'0';
    // The right is tested before a form is made, so the call returns without entering a modal loop
    // and needs nobody to close it.
    EXPECT_FALSE(OpenDanJuXinXi(nullptr, ListHandle, refused));
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("当前用户没有“销售出库单修改”权限！")});

    IniWriteBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), true, ZtInfo.IniFile);
    bool sawGrp1Hidden = false;
    QString loadedNumber;
    // The opening call below blocks until the dialog closes. The timer runs inside the dialog's
    // own event loop and plays the user there.
    QTimer::singleShot(0, [&] {
        stocktest::waitUntil([] { return dynamic_cast<TFrmCeShiXiaoSouDan*>(QApplication::activeModalWidget()); });
        auto* form = dynamic_cast<TFrmCeShiXiaoSouDan*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // The document is loaded in the deferred start. Before Timer1 has stopped, the number box
        // would not yet show XSD-L1.
        stocktest::waitUntil([form] { return !form->Timer1.isActive(); });
        // Copied into locals while the dialog is up, as the checks run after it has closed.
        sawGrp1Hidden = !form->grp1->isVisible();
        loadedNumber = form->EdtDjbh->text();
        EXPECT_EQ(form->CmdFormHwnd, ListHandle);
        form->RBtnBqck->click();  // the form writes its choice …
        // Ends the modal loop, which lets the opening call return.
        form->btn2->click();
    });
    EXPECT_TRUE(OpenDanJuXinXi(nullptr, ListHandle,
                               {TDanJuXinClass(QStringLiteral("TFrmXiaoSouDanXinXi")), QStringLiteral("XsdXxSname"),
                                DanJuXianShi::View, QStringLiteral("L1"), 0, false, true}));
    EXPECT_TRUE(sawGrp1Hidden);
    EXPECT_EQ(loadedNumber, QStringLiteral("XSD-L1"));
    // … and the creator puts back what it read.
    EXPECT_TRUE(IniReadBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), ZtInfo.IniFile, false));
}

// With "IsShowModal" off the form opens as a tab of the main window, not modal; a creator that
// forces the dialog (the lists of the kinds without lines) gets one whatever the setting says.
TEST_F(DanJuXinXiTest, TheCreatorOpensATabWhenTheKindSaysSoUnlessItForcesTheDialog)
{
    TFormRegistry registry;
    registry.RegisterEntryClass<TFrmCeShiXiaoSouDan>(QStringLiteral("TFrmXiaoSouDanXinXi"));
    ScopedFormRegistry use(registry);
    storeDocument("L1", false);
    // Kept because constructing the main window replaces the program's session, and the forms need
    // the logged-in one.
    const TClientSession loggedIn = ProgramSession;
    TFrmZuCuangKou window(dir.filePath(QStringLiteral("home")));
    ProgramSession = loggedIn;  // the window starts a program of its own; this one is logged in already
    window.resize(1100, 700);
    window.show();
    // The window's delayed start is stopped, and the application part is called directly on the
    // restored session.
    window.StartupTimer().stop();
    window.ChuShiHuaApp();
    IniWriteBool(QStringLiteral("IsShowModal"), QStringLiteral("XsdXxSname"), false, ZtInfo.IniFile);
    TDanJuXinXiOpen open{TDanJuXinClass(QStringLiteral("TFrmXiaoSouDanXinXi")), QStringLiteral("XsdXxSname"),
                         DanJuXianShi::View, QStringLiteral("L1"), 0, false, false};

    // A tab does not block, so the call returns at once and the form can be examined from here
    // without a timer.
    EXPECT_TRUE(OpenDanJuXinXi(nullptr, ListHandle, open));
    auto* tab = dynamic_cast<TFrmCeShiXiaoSouDan*>(window.ActiveMdiChild());
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->fIsShowModal);
    EXPECT_EQ(tab->CmdFormHwnd, ListHandle);
    // The tab loads its document in its own deferred start, after the call has returned.
    EXPECT_TRUE(stocktest::waitUntil([tab] { return tab->EdtDjbh->text() == QStringLiteral("XSD-L1"); }));
    EXPECT_TRUE(tab->RBtnBqck->isChecked());

    bool modal = false;
    QTimer::singleShot(0, [&] {
        stocktest::waitUntil([] { return dynamic_cast<TFrmCeShiXiaoSouDan*>(QApplication::activeModalWidget()); });
        auto* form = dynamic_cast<TFrmCeShiXiaoSouDan*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Both the flag and the radio button must say dialog, although the stored setting is still
        // off.
        modal = form->fIsShowModal && form->RBtnDhkck->isChecked();
        form->btn2->click();
    });
    // The same request as before with this one member changed, so the dialog can be due to nothing
    // else.
    open.ForceModal = true;
    EXPECT_TRUE(OpenDanJuXinXi(nullptr, ListHandle, open));
    EXPECT_TRUE(modal);
    // The tab from the first call is still open. A count of one means that the second form was not
    // added to the window's children.
    const QList<TFrmBase*> children = window.MdiChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](TFrmBase* f) { return dynamic_cast<TFrmCeShiXiaoSouDan*>(f) != nullptr; }),
              1);  // the dialog is no tab
}

}  // namespace
