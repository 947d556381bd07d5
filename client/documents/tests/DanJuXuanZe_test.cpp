// The open-document pickers against the real server core: only the partner's approved
// documents with an open balance are listed, also through a search, and "查看" opens the
// current row's document read-only in the entry form of its kind.

#include "client/documents/YinFuDanJuXuanZe.h"
#include "client/documents/YinSouDanJuXuanZe.h"
#include "client/documents/tests/RecordingEntryForm.h"

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/core/tests/DialogScript.h"
#include "common/TextHelpers.h"
#include "platform/dataset/ValueText.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Seeds one small database for the picker tests and gives them shared steps: openPicker loads a
// picker without showing it, column reads what its grid would display, click presses a button by
// object name, and viewEveryRow walks the rows. Message boxes are recorded in presenter and opened
// entry forms in the static TRecordingEntryForm::seen, so a test that reuses either must empty it
// first.
class DanJuXuanZeTest : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the inserts would run on a session that was not set up.
        if (HasFatalFailure())
            return;
        // Each arg call fills the lowest numbered markers still left, so the calls must follow the
        // numbering; %2 serves both the serial and the number. The call for S4 gives number D-S4
        // with amount 150 and 20 settled, which leaves 130 open.
        const auto doc = [](const char* table, const char* lsh, int djlx, const char* partner, const char* djje,
                            const char* yjje, int ysh) {
            return QStringLiteral("insert into %1 (lsh, djbh, djlx, wldwid, jsrid, djje, yjje, ywrq, yx, ysh) values "
                                  "('%2', 'D-%2', %3, '%4', 'E2', %5, %6, '2024-3-1', 1, %7)")
                .arg(QLatin1String(table), QLatin1String(lsh))
                .arg(djlx)
                .arg(QLatin1String(partner), QLatin1String(djje), QLatin1String(yjje))
                .arg(ysh);
        };
        // P1 gets three open approved documents on either side, one of each type code. S7, S8 and
        // S9 each break one condition of the restriction, so a lost condition shows up as one
        // extra row.
        run({QStringLiteral("insert into wldwzl (id, dwmc) values ('P1', '甲公司')"),
             QStringLiteral("insert into wldwzl (id, dwmc) values ('P2', '乙公司')"),
             QStringLiteral("insert into wldwzl (id, dwmc) values ('P3', 'O''Neil')"),
             doc("xsdzb", "S4", 4, "P1", "150", "20", 1),
             doc("xsdzb", "S5", 5, "P1", "30", "0", 1),
             doc("xsdzb", "S6", 6, "P1", "88", "0", 1),
             doc("xsdzb", "S7", 4, "P1", "40", "40", 1),  // settled
             doc("xsdzb", "S8", 4, "P1", "60", "0", 0),   // not approved
             doc("xsdzb", "S9", 4, "P2", "70", "0", 1),   // another partner
             doc("cgdzb", "C1", 1, "P1", "200", "0", 1),
             doc("cgdzb", "C2", 2, "P1", "50", "10", 1),
             doc("cgdzb", "C3", 3, "P1", "40", "0", 1),
             doc("cgdzb", "C4", 1, "P3", "5", "0", 1)});
    }

    // A picker on the open documents of `partner`, as the settlement forms make it, loaded as
    // its first tick loads it.
    template <class T>
    std::unique_ptr<T> openPicker(const char* partner)
    {
        auto picker = std::make_unique<T>();
        // The restriction must be in place before the load below. It compares the partner's name,
        // not its id, and QuotedStr doubles an inner quote: O'Neil becomes 'O''Neil'.
        picker->XianZhiTiaoJian =
            QStringLiteral("ysh = 1 and yjye <> 0 and wldw = ") + QuotedStr(QString::fromUtf8(partner));
        picker->fIsShowModal = true;
        picker->ChuShiZhi();
        // Calling the tick directly fills Cds1 before the picker is returned, so the tests can
        // read rows without running an event loop.
        picker->tmr1Timer();
        return picker;
    }

    // Returns the texts as displayed, so decimals and signs are compared too. A field that is not
    // found gives an empty list, which fails the comparison instead of reading a wrong column.
    static QStringList column(const TFrmJiLuXuanZeBase& p, const char* field)
    {
        QStringList values;
        const int index = p.Cds1.fieldIndex(QString::fromLatin1(field));
        for (int row = 0; index >= 0 && row < p.Cds1.recordCount(); ++row)
            values << p.Cds1.displayTextAt(row, index);
        return values;
    }

    // The assertion leaves this helper only; the calling test goes on after a missing button, with
    // the failure recorded.
    static void click(TFrmJiLuXuanZeBase& p, const char* button)
    {
        auto* b = p.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : presenter.messages())
            texts << m.text;
        return texts;
    }

    // "查看" on each row in turn; the class names of the entry forms that opened.
    QStringList viewEveryRow(TFrmJiLuXuanZeBase& p)
    {
        // The list is static and outlives each picker, so forms from an earlier walk would be
        // counted again.
        TRecordingEntryForm::seen.clear();
        DialogScript script;
        // One handler per row is queued before the first click, because the entry form is shown
        // modally and has to be rejected from inside that click.
        for (int row = 0; row < p.Cds1.recordCount(); ++row)
            script.then<TRecordingEntryForm>([](TRecordingEntryForm& form) { form.reject(); });
        script.failAfter();
        for (int row = 0; row < p.Cds1.recordCount(); ++row) {
            // Record numbers count from 1, while the loop counts from 0.
            p.Cds1.setRecNo(row + 1);
            click(p, "btnBtnbtn4");
        }
        // Catches a row whose click opened no form, since its handler would still be waiting.
        EXPECT_TRUE(script.finished());
        QStringList classes;
        for (const TEntryFormSeen& seen : TRecordingEntryForm::seen) {
            classes << seen.className;
            EXPECT_EQ(seen.mode, DanJuXianShi::View);
            // The opened form must name this picker as the one it was called from.
            EXPECT_EQ(seen.cmdFormHwnd, p.Handle());
            EXPECT_TRUE(seen.showModal);
            EXPECT_TRUE(seen.grp1Hidden);
        }
        return classes;
    }
};

TEST_F(DanJuXuanZeTest, TheReceivablePickerListsThePartnersOpenApprovedDocumentsOnly)
{
    auto p = openPicker<TFrmYinSouDanJuXuanZe>("甲公司");
    EXPECT_EQ(p->windowTitle(), QStringLiteral("应收单据选择(销售单/退货单)"));
    EXPECT_EQ(p->sName, QStringLiteral("YsdjXzSName"));
    EXPECT_EQ(column(*p, "DJBH"), (QStringList{"D-S6", "D-S5", "D-S4"}));
    EXPECT_EQ(column(*p, "DJLX2"), (QStringList{"收入单", "销售退货入库单", "销售出库单"}));
    // The open balance is amount less settled, negated for a return: S6 is 88 - 0, S5 is -(30 - 0)
    // and S4 is 150 - 20.
    EXPECT_EQ(column(*p, "YJYE"), (QStringList{"88.00", "-30.00", "130.00"}));
    EXPECT_TRUE(boxTexts().isEmpty());

    // A search keeps the restriction: the settled and the unapproved documents stay out.
    auto* cbb1 = p->findChild<QComboBox*>(QStringLiteral("Cbb1"));
    cbb1->setCurrentText(QStringLiteral("单据编号"));
    p->Cbb1Change();
    // This text also fits D-S9 of the other partner, so three rows prove that the search is added
    // to the restriction and does not replace it.
    p->findChild<QLineEdit*>(QStringLiteral("Edt1"))->setText(QStringLiteral("D-S"));
    click(*p, "btnBtnbtn12");
    EXPECT_EQ(column(*p, "DJBH"), (QStringList{"D-S6", "D-S5", "D-S4"}));
}

TEST_F(DanJuXuanZeTest, ThePayablePickerListsPurchasesReturnsAndExpenses)
{
    auto p = openPicker<TFrmYinFuDanJuXuanZe>("甲公司");
    EXPECT_EQ(p->windowTitle(), QStringLiteral("应付单据选择(采购单/退货单)"));
    EXPECT_EQ(p->sName, QStringLiteral("YfdjXzSName"));
    EXPECT_EQ(column(*p, "DJBH"), (QStringList{"D-C3", "D-C2", "D-C1"}));
    // C2 is a return with 50 - 10 open, hence -40.00; C3 and C1 have nothing settled and show
    // their full amounts.
    EXPECT_EQ(column(*p, "YJYE"), (QStringList{"40.00", "-40.00", "200.00"}));
    // A partner name with a quote is compared as written.
    auto q = openPicker<TFrmYinFuDanJuXuanZe>("O'Neil");
    EXPECT_EQ(column(*q, "DJBH"), QStringList{"D-C4"});
}

TEST_F(DanJuXuanZeTest, ViewOpensTheDocumentInTheEntryFormOfItsKind)
{
    TFormRegistry forms;
    // Declared after forms, so it is destroyed first and the registry outlives the scope in which
    // it is in use.
    const ScopedFormRegistry use(forms);
    for (const char* name : {"TFrmXiaoSouDanXinXi", "TFrmXiaoSouTuiHuoDanXinXi", "TFrmSouRuDanXinXi",
                             "TFrmCaiGouRuKuDanXinXi", "TFrmCaiGouTuiHuoDanXinXi", "TFrmZhiChuDanXinXi"})
        TRecordingEntryForm::Register(forms, QString::fromLatin1(name));

    auto ys = openPicker<TFrmYinSouDanJuXuanZe>("甲公司");
    EXPECT_EQ(viewEveryRow(*ys), (QStringList{"TFrmSouRuDanXinXi", "TFrmXiaoSouTuiHuoDanXinXi", "TFrmXiaoSouDanXinXi"}));
    QStringList serials;
    // The serials are collected here because the next viewEveryRow call empties the list.
    for (const TEntryFormSeen& seen : TRecordingEntryForm::seen)
        serials << seen.lsh;
    EXPECT_EQ(serials, (QStringList{"S6", "S5", "S4"}));

    auto yf = openPicker<TFrmYinFuDanJuXuanZe>("甲公司");
    EXPECT_EQ(viewEveryRow(*yf),
              (QStringList{"TFrmZhiChuDanXinXi", "TFrmCaiGouTuiHuoDanXinXi", "TFrmCaiGouRuKuDanXinXi"}));
    EXPECT_TRUE(boxTexts().isEmpty());

    // A kind the picker's view does not hold is not opened.
    for (TFrmJiLuXuanZeBase* p : {static_cast<TFrmJiLuXuanZeBase*>(ys.get()), static_cast<TFrmJiLuXuanZeBase*>(yf.get())}) {
        // Both records are emptied for each picker, so the single message expected below can come
        // from this click only.
        presenter = {};
        TRecordingEntryForm::seen.clear();
        p->Cds1.first();
        p->Cds1.edit();
        // Each picker gets a type code that belongs to the other one: 1 is a purchase, 4 a sale.
        // The change is made in the loaded row, not in the database.
        p->Cds1.setValue(QStringLiteral("DJLX"), FieldValue(int64_t(p == ys.get() ? 1 : 4)));
        p->Cds1.post();
        click(*p, "btnBtnbtn4");
        EXPECT_EQ(boxTexts(), QStringList{"未知单据类型！"});
        EXPECT_TRUE(TRecordingEntryForm::seen.empty());
    }
}

TEST_F(DanJuXuanZeTest, APartnerWithoutOpenDocumentsHasNothingToViewOrChoose)
{
    // The name begins with that of a partner who does have an open document, S9. A comparison by
    // prefix would therefore list a row here.
    auto p = openPicker<TFrmYinSouDanJuXuanZe>("乙公司的分店");
    EXPECT_EQ(p->Cds1.recordCount(), 0);
    // Viewing and choosing have separate messages, and the order of the two clicks is the order
    // expected in the list.
    click(*p, "btnBtnbtn4");
    click(*p, "btnBtn4");
    EXPECT_EQ(boxTexts(), (QStringList{"当前没有可供操作的记录！", "没有可供选择的记录！"}));
    EXPECT_FALSE(p->HasSelected);
}

TEST_F(DanJuXuanZeTest, Screenshot)
{
    auto p = openPicker<TFrmYinSouDanJuXuanZe>("甲公司");
    p->show();
    ASSERT_TRUE(stocktest::waitUntil([&] { return p->Cds1.recordCount() == 3; }));
    // Saving a picture does not create folders, so without this step the save would fail in a
    // fresh build directory.
    QDir().mkpath(QStringLiteral(STOCK_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(p->grab().save(QStringLiteral(STOCK_BINARY_DIR "/screenshots/YinSouDanJuXuanZe.png")));
    p->hide();
}

}  // namespace

#include "moc_RecordingEntryForm.cpp"
