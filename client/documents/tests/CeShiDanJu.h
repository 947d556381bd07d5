/*
 * Gives the entry-form framework a concrete document to work on, and the tests a fixture that
 * fills the database and drives it. In a save, BeforeSaveCheck turns the typed names into ids and
 * leaves them in WldwId, EdtJsrId and SpIds; SetSaveSql reads them from there, so the check has to
 * run first. FillCtrls goes the other way and fills boxes and grid from the stored document. For
 * hints, the GetGrp methods supply the search text and the place, and ShiShiTiShiSelected writes
 * the chosen record back.
 */
#pragma once
// A small sales-out entry form on the entry base, as a leaf of the framework fills it in: the
// kind's configuration, a number box, partner and handler boxes, one line grid, the load, the
// check through the base's master-data checks, and the statements of the save. The tests of
// the framework drive it against the real server core.

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/documents/DanJuDaYinHooks.h"
#include "client/core/tests/DialogScript.h"
#include "client/documents/DanJuXinXiBase.h"
#include "client/documents/ShiShiTiShiBase.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "client/documents/tests/DanJuXinXiFixture.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/MyStringGrid2.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <QFormLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <memory>

// The boxes and the grid are children of pnl3 and are deleted by Qt with the form, so the plain
// pointers below own nothing.
class TFrmCeShiXiaoSouDan : public TFrmDanJuXinXiBase {
public:
    explicit TFrmCeShiXiaoSouDan(QWidget* owner = nullptr) : TFrmDanJuXinXiBase(owner)
    {
        setWindowTitle(QStringLiteral("销售出库单"));
        EdtDjbh = lineEdit("EdtDjbh");
        EdtWldw = lineEdit("EdtWldw");
        EdtJsr = lineEdit("EdtJsr");
        EdtJsrId = lineEdit("EdtJsrId");
        // Holds the id that belongs to the name in EdtJsr. It stays hidden because it is filled by
        // the load and the handler check, not by typing.
        EdtJsrId->hide();
        StrGrd1 = new TMyStringGrid2(pnl3);
        StrGrd1->setObjectName(QStringLiteral("StrGrd1"));
        SetTag(StrGrd1, OwnEnterTag);
        auto* header = new QFormLayout;
        header->addRow(QStringLiteral("单据编号"), EdtDjbh);
        header->addRow(QStringLiteral("往来单位"), EdtWldw);
        header->addRow(QStringLiteral("经手人"), EdtJsr);
        auto* layout = new QVBoxLayout(pnl3);
        layout->addLayout(header);
        layout->addWidget(StrGrd1, 1);
        // The partner box asks for its hint after every key but Enter.
        EdtWldw->installEventFilter(this);
    }

    void ChuShiZhi() override
    {
        // Runs after the constructor, so EdtDjbh exists when the base is given its pointer to the
        // number box.
        SetDanJuKind(TDanJuKind::XiaoSouDan);
        fDjBhEdt = EdtDjbh;
    }

    bool ChuShiUi() override
    {
        TFrmDanJuXinXiBase::ChuShiUi();
        // The captions come from Cbzd, and the load, the save and the tests address cells by
        // caption, so this has to happen before any of them. Six rows are the caption row and five
        // lines.
        Cbzd.FillStrGrdCol(StrGrd1);
        StrGrd1->setRowCount(6);
        return true;
    }

    void SetSelfReadOnly() override
    {
        TFrmDanJuXinXiBase::SetSelfReadOnly();
        // Stops the user from opening a cell editor; SetCellValue still works, so a document can
        // be loaded into a read-only form.
        StrGrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    void DelSelfText() override
    {
        TFrmDanJuXinXiBase::DelSelfText();
        StrGrd1->DelContent();
    }

    // Both queries use ClientDataSet1, so the header has to be copied into the boxes before the
    // second OpenSql replaces it. False means that a query failed or that the serial does not lead
    // to exactly one document.
    bool FillCtrls() override
    {
        if (!OpenSql(QStringLiteral("select djbh, wldw, jsr, jsrid from xsdzbst where lsh = ") + QuotedStr(fLSH)))
            return false;
        if (ClientDataSet1.recordCount() != 1) {
            ShowInfoBox(QStringLiteral("此单据不存在！"));
            return false;
        }
        ClientDataSet1.first();
        EdtDjbh->setText(ClientDataSet1.fieldByName(QStringLiteral("djbh")).asString());
        EdtWldw->setText(ClientDataSet1.fieldByName(QStringLiteral("wldw")).asString());
        EdtJsr->setText(ClientDataSet1.fieldByName(QStringLiteral("jsr")).asString());
        EdtJsrId->setText(ClientDataSet1.fieldByName(QStringLiteral("jsrid")).asString());
        if (!OpenSql(QStringLiteral("select spmc, xhgg, dw, dj, sl from xsdcbst where lsh = ") + QuotedStr(fLSH)
                     + QStringLiteral(" order by xh")))
            return false;
        // Has to come before the loop, which takes displayText and so depends on the formats set
        // here.
        Cbzd.FormatCds(ClientDataSet1);
        int row = 1;
        for (ClientDataSet1.first(); !ClientDataSet1.eof(); ClientDataSet1.next(), ++row) {
            if (row >= StrGrd1->RowCount())
                StrGrd1->AppendRows(1);
            for (const char* f : {"spmc", "xhgg", "dw", "dj", "sl"}) {
                // Leads from the database field to the caption the grid knows. The index is used
                // directly, so all five fields have to be configured in Cbzd.
                const int c = Cbzd.IndexOfDbZdm(QString::fromLatin1(f));
                StrGrd1->SetCellValue(Cbzd.ColInfos[size_t(c)].CxXsm, row,
                                      ClientDataSet1.fieldByName(QString::fromLatin1(f)).displayText());
            }
        }
        return true;
    }

    bool BeforeSaveCheck() override
    {
        // Trimming comes first, so that a box or cell holding only blanks counts as empty in the
        // checks and in SetSaveSql.
        TrimAllTexts(this);
        StrGrd1->TrimContent();
        TWldwInfo wldw;
        wldw.dwmc = EdtWldw->text();
        wldw.iskh = true;
        if (!JianCaWangLaiDanWei(wldw, QStringLiteral("往来单位")))
            return false;
        // Kept only after the check has succeeded; the id is found by it from the typed name.
        WldwId = wldw.id;
        // The goods are checked only if the handler passed, so a save stops at the first fault.
        // SpIds receives the goods ids that SetSaveSql takes line by line.
        return JianCaJinSouRen(EdtJsr, EdtJsrId) && JianCaSangPin(StrGrd1, SpIds);
    }

    Variant SetSaveSql() override
    {
        const bool add = IsAddMode();
        // A new document has no serial yet, so a quoted placeholder takes its place in header and
        // lines alike. An existing one uses its own serial.
        const QString lsh = add ? QStringLiteral("'||L|S|H||'") : QuotedStr(fLSH);
        Variant sql = Variant::array(0);
        Currency total;
        QStringList lines;
        int xh = 0;
        for (int row = 1; row < StrGrd1->RowCount(); ++row) {
            // Has to skip the same rows as the goods check, or the ids in SpIds would shift
            // against the lines. With goods in rows 2 and 5, row 2 takes SpIds[0] and row 5 takes
            // SpIds[1].
            if (StrGrd1->GetCellValue(QStringLiteral("商品名称"), row).isEmpty())
                continue;
            // The third argument is the value used when the cell gives no number, so an empty
            // price counts as 0.
            const Currency dj = StrGrd1->GetCellValue(QStringLiteral("单价"), row, Currency());
            const Currency sl = StrGrd1->GetCellValue(QStringLiteral("数量"), row, Currency());
            const Currency je = dj * sl;
            total = total + je;
            const QString spid = QuotedStr(SpIds.at(xh));
            // Raised between its two uses: before this it is the zero-based index into SpIds,
            // after it the line number starting at 1.
            ++xh;
            // The lines are collected apart because the header statement goes first but needs the
            // total of all of them.
            lines << QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values (%1, %2, %3, %4, %5, %6)")
                         .arg(lsh)
                         .arg(xh)
                         .arg(spid, SqlNumber(dj), SqlNumber(sl), SqlNumber(je));
        }
        const QString jsrid = JsrIdOverride.isEmpty() ? EdtJsrId->text() : JsrIdOverride;
        if (add) {
            sql.append(QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx) "
                                      "values ('||L|S|H||', '||D|J|B|H||', 4, %1, %2, %3, '2024-3-15', "
                                      "current_timestamp, %4, 1)")
                           .arg(QuotedStr(WldwId), QuotedStr(jsrid), SqlNumber(total), QuotedStr(CurrentUser.ID)));
        } else {
            sql.append(QStringLiteral("update xsdzb set wldwid = %1, jsrid = %2, djje = %3 where lsh = %4")
                           .arg(QuotedStr(WldwId), QuotedStr(jsrid), SqlNumber(total), lsh));
            // The old lines have to be deleted before the new ones are inserted, since the
            // numbering starts at 1 again. The header is updated in place and keeps its number,
            // date and entry person.
            sql.append(QStringLiteral("delete from xsdcb where lsh = ") + lsh);
        }
        for (const QString& line : lines)
            sql.append(line);
        return sql;
    }

    Variant SetCmdSql() override
    {
        // Reads the saved document back by the same placeholder or serial that the save uses, so
        // both have to change together.
        return Variant::arrayOf({QStringLiteral("select lsh, djbh from xsdzbst where lsh = ")
                                 + (IsAddMode() ? QStringLiteral("'||L|S|H||'") : QuotedStr(fLSH))});
    }

    // False means that no hint is wanted, because the box has lost the focus or is empty. The
    // place is the lower left corner of the box in form coordinates: a box at (80, 40) that is 24
    // high and 200 wide gives left 80, top 64 and width 400.
    bool GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override
    {
        if (!EdtWldw->hasFocus() || EdtWldw->text().trimmed().isEmpty())
            return false;
        Str1 = EdtWldw->text().trimmed();
        const QPoint at = EdtWldw->mapTo(this, QPoint(0, EdtWldw->height()));
        vLeft = at.x();
        vTop = at.y();
        vWidth = EdtWldw->width() * 2;
        WldwSsTs->setOwnered(EdtWldw);
        return true;
    }

    bool GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth) override
    {
        const int col = StrGrd1->Col();
        // The column is recognised by its caption in row 0, so the test holds in whatever order
        // the columns stand.
        if (StrGrd1->Cells(col, 0) != QStringLiteral("商品名称"))
            return false;
        Str1 = StrGrd1->Cells(col, StrGrd1->Row()).trimmed();
        // Starts right of column 0 and halfway down the grid. With a grid 600 wide and a column 0
        // of 40, the hint is 560 wide.
        const QPoint at = StrGrd1->mapTo(this, QPoint(StrGrd1->ColWidths(0), StrGrd1->height() / 2));
        vLeft = at.x();
        vTop = at.y();
        vWidth = StrGrd1->width() - StrGrd1->ColWidths(0);
        return !Str1.isEmpty();
    }

    void ShiShiTiShiSelected(TFraShiShiTiShiBase* frame) override
    {
        // The frame itself tells which hint was used. For a partner only the name is taken over;
        // its id is looked up by BeforeSaveCheck.
        if (frame == WldwSsTs)
            EdtWldw->setText(frame->Cds1.fieldByName(QStringLiteral("dwmc")).asString());
        else
            FillRowFromSpTiShi(StrGrd1, StrGrd1->Row());
    }

    QLineEdit* EdtDjbh;
    QLineEdit* EdtWldw;
    QLineEdit* EdtJsr;
    QLineEdit* EdtJsrId;
    TMyStringGrid2* StrGrd1;
    // Both id fields are results of the last BeforeSaveCheck. SpIds has one entry per goods line,
    // not per grid row.
    QString WldwId;
    TStrArr_qv SpIds;
    QString JsrIdOverride;  // a handler id written instead of the resolved one

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the key before the box does, so the text is still the old one here.
        // Posting the request lets the key reach the box first, and the hint is then searched with
        // the new text.
        if (watched == EdtWldw && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                PostHintMessage(wmPartnerHint);
        }
        return TFrmDanJuXinXiBase::eventFilter(watched, event);
    }

private:
    QLineEdit* lineEdit(const char* name)
    {
        auto* edit = new QLineEdit(pnl3);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    }
};

// Goods, partners and a logged-in client on the program's session; the leaf opened as a list
// opens it; a few readers of what the server and the presenter saw.
class DanJuFixture : public ProgramSessionFixture {
protected:
    void SetUp() override
    {
        ProgramSessionFixture::SetUp();
        // A fatal assertion leaves only the base's SetUp, so without this test the inserts would
        // run on a session that was not set up.
        if (HasFatalFailure())
            return;
        run({QStringLiteral("insert into spzl (id, spmc, xhgg, dw, jj, sj, kcs, jm) values ('G1', '扳手', '10寸', '把', 2, 3, 50, 'bs')"),
             QStringLiteral("insert into spzl (id, spmc, xhgg, dw, kcs, jm) values ('G2', '螺钉', 'M6', '个', 1000, 'ld')"),
             QStringLiteral("insert into wldwzl (id, dwmc, ysye, jm) values ('P1', '甲公司', 500, 'jgs')"),
             QStringLiteral("insert into wldwzl (id, dwmc, jm) values ('P2', '乙公司', 'ygs')")});
    }

    void TearDown() override
    {
        // The hooks are shared by the whole program; clearing them keeps those set by one test
        // from acting in the next.
        DanJuDaYinHooks() = {};
        ProgramSessionFixture::TearDown();
    }

    // The leaf as a list makes it: fields, ChuShiZhi, shown, loaded (or closed).
    std::unique_ptr<TFrmCeShiXiaoSouDan> open(uint8_t mode, const QString& lsh = {})
    {
        // The caller owns the form, so it stays readable after it has closed itself, for instance
        // after a save or a failed load.
        auto form = std::make_unique<TFrmCeShiXiaoSouDan>();
        ShowAsCreatorDoes(form.get(), mode, lsh);
        return form;
    }

    static void fill(TFrmCeShiXiaoSouDan& form, const char* partner, const char* handler,
                     std::initializer_list<std::array<const char*, 5>> lines)
    {
        person::typeInto(form.EdtWldw, QString::fromUtf8(partner));
        person::typeInto(form.EdtJsr, QString::fromUtf8(handler));
        // Removes the lines of an earlier call, so that a shorter second list leaves no old goods
        // below it.
        form.StrGrd1->DelContent();
        int row = 1;
        for (const auto& line : lines) {
            const char* captions[] = {"商品名称", "型号规格", "单位", "单价", "数量"};
            for (int i = 0; i < 5; ++i)
                form.StrGrd1->SetCellValue(QString::fromUtf8(captions[i]), row, QString::fromUtf8(line[size_t(i)]));
            ++row;
        }
    }

    // Saves through `button` and waits until the form has finished with it.
    static void press(TFrmCeShiXiaoSouDan& form, QPushButton* button) { PressAndWait(form, button); }

    int64_t count(const QString& relation)
    {
        // Reads through a database object of its own and not through the form's data set, so it
        // shows what is really stored.
        fb::Database db = database();
        return coretest::countOf(db, relation);
    }

    std::vector<TCommandInfo> queued() const
    {
        std::vector<TCommandInfo> list;
        for (int i = 0; i < dm->CmdList().CmdCount(); ++i)
            list.push_back(TCommandList::CmdInfoFromOle(dm->CmdList().ToOlle(i)));
        return list;
    }

    QStringList infoTexts() const
    {
        QStringList list;
        // Only boxes with this caption are listed; messages shown under another caption are left
        // out of the comparison.
        for (const RecordedMessage& m : presenter.messages())
            if (m.caption == QStringLiteral("友情提示："))
                list << m.text;
        return list;
    }

    // A sales-out document stored as the form stores it, approved or not.
    QString storeDocument(const char* lsh, bool approved)
    {
        // The amounts agree with each other: 2.5 * 3 = 7.5 stands in the line and in the header.
        // djlx 4 is the value SetSaveSql writes too.
        run({QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, yx, ysh) values "
                            "('%1', 'XSD-%1', 4, 'P1', 'E2', 7.5, '2024-3-1', 1, %2)")
                 .arg(QLatin1String(lsh))
                 .arg(approved ? 1 : 0),
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('%1', 1, 'G1', 2.5, 3, 7.5)")
                 .arg(QLatin1String(lsh))});
        return QString::fromLatin1(lsh);
    }
};
