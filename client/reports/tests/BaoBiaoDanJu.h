#pragma once
// Documents of every kind saved and approved through the real server core for the reports
// over documents, on the partners, handlers and goods of BaoBiaoFixture (goods 扳手 10寸 and
// two more: ab螺钉 X and 螺母 ab); the reports opened as the menu opens them, built as a person
// builds them, and their rows and footers read back.

#include "client/documents/DanJuKinds.h"
#include "client/documents/tests/RecordingEntryForm.h"
#include "client/reports/tests/CeShiBaoBiao.h"

#include <memory>
#include <vector>

struct TLine {
    const char* spid;
    const char* price;
    const char* quantity;
};

class BaoBiaoDanJuFixture : public BaoBiaoFixture {
protected:
    void SetUp() override
    {
        BaoBiaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        run({"insert into spzl (id, spmc, xhgg, dw) values ('G2', 'ab螺钉', 'X', '个')",
             "insert into spzl (id, spmc, xhgg, dw) values ('G3', '螺母', 'ab', '个')"});
    }

    void TearDown() override
    {
        m_reports.clear();
        BaoBiaoFixture::TearDown();
    }

    // A document of kind 1 to 6 for `partner` and `handler`, dated `date`, with goods lines or,
    // for other income and expense (3, 6), the amount `amount`; approved unless told otherwise.
    // Returns its serial.
    QString trade(int djlx, const char* partner, const char* handler, const char* date, std::vector<TLine> lines,
                  const char* amount = "0", bool approve = true)
    {
        const TDanJuKindInfo* kind = FindDanJuKindByHeaderDjlx(djlx);
        Currency total = money(amount);
        QStringList sql;
        int xh = 0;
        for (const TLine& line : lines) {
            const Currency dj = money(line.price), sl = money(line.quantity);
            total += dj * sl;
            sql << QStringLiteral("insert into %1 (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', %2, %3, %4, %5, %6)")
                       .arg(QLatin1String(kind->CTb))
                       .arg(++xh)
                       .arg(QuotedStr(QString::fromLatin1(line.spid)), SqlNumber(dj), SqlNumber(sl), SqlNumber(dj * sl));
        }
        sql.prepend(QStringLiteral("insert into %1 (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx) values "
                                   "('||L|S|H||', '||D|J|B|H||', %2, %3, %4, %5, %6, current_timestamp, 'E1', 1)")
                        .arg(QLatin1String(kind->ZTb))
                        .arg(djlx)
                        .arg(QuotedStr(QString::fromLatin1(partner)), QuotedStr(QString::fromLatin1(handler)),
                             SqlNumber(total), QuotedStr(QString::fromLatin1(date))));
        return save(*kind, sql, approve);
    }

    // A receipt (kind 4, 5 and 6 documents) or payment (kind 1, 2 and 3) settlement for
    // `partner` dated `date`, paying `paid` and writing off `settled` (paid + discount) over
    // `lines` (document serial, amount; negative for a return). Returns its serial.
    QString settlement(bool receipt, const char* partner, const char* date, const char* paid, const char* settled,
                       std::vector<std::pair<QString, const char*>> lines, bool approve = true)
    {
        const TDanJuKindInfo& kind = DanJuKindInfo(receipt ? TDanJuKind::SouKuanDan : TDanJuKind::FuKuanDan);
        QStringList sql{QStringLiteral("insert into %1 (lsh, djbh, wldwid, jsrid, %2, dzje, ywrq, lrsj, lryid, yx) values "
                                       "('||L|S|H||', '||D|J|B|H||', %3, 'E1', %4, %5, %6, current_timestamp, 'E1', 1)")
                            .arg(QLatin1String(kind.ZTb), receipt ? QStringLiteral("ssje") : QStringLiteral("sfje"),
                                 QuotedStr(QString::fromLatin1(partner)), SqlNumber(money(paid)),
                                 SqlNumber(money(settled)), QuotedStr(QString::fromLatin1(date)))};
        int xh = 0;
        for (const auto& [document, amount] : lines)
            sql << QStringLiteral("insert into %1 (lsh, xh, %2, %3) values ('||L|S|H||', %4, %5, %6)")
                       .arg(QLatin1String(kind.CTb), receipt ? QStringLiteral("xsdlsh") : QStringLiteral("cgdlsh"),
                            receipt ? QStringLiteral("skje") : QStringLiteral("fkje"))
                       .arg(++xh)
                       .arg(QuotedStr(document), SqlNumber(money(amount)));
        return save(kind, sql, approve);
    }

    // A warehouse document of kind 7 (stock in), 8 (stock out), 9 (count: the quantity is the
    // surplus or loss) or 10 (assembly: `in` lines come into stock, the others go out).
    struct TStockLine {
        const char* spid;
        const char* quantity;
        bool in = true;
    };
    QString stock(int djlx, const char* date, std::vector<TStockLine> lines, bool approve = true)
    {
        const TDanJuKindInfo* kind = nullptr;
        for (const TDanJuKindInfo& k : DanJuKinds())
            if (k.Djlx == djlx && !k.DjlxInHeader && k.Djlx != 0)
                kind = &k;
        QStringList sql{QStringLiteral("insert into %1 (lsh, djbh, jsrid, ywrq, lrsj, lryid, yx) values "
                                       "('||L|S|H||', '||D|J|B|H||', 'E1', %2, current_timestamp, 'E1', 1)")
                            .arg(QLatin1String(kind->ZTb), QuotedStr(QString::fromLatin1(date)))};
        int xh = 0;
        for (const TStockLine& line : lines) {
            const QString spid = QuotedStr(QString::fromLatin1(line.spid));
            const QString sl = SqlNumber(money(line.quantity));
            if (djlx == 10)
                sql << QStringLiteral("insert into spczdcb (lsh, xh, spid, lx, sl) values ('||L|S|H||', %1, %2, %3, %4)")
                           .arg(++xh)
                           .arg(spid)
                           .arg(line.in ? 1 : 2)
                           .arg(sl);
            else
                sql << QStringLiteral("insert into %1 (lsh, xh, spid, %2) values ('||L|S|H||', %3, %4, %5)")
                           .arg(QLatin1String(kind->CTb), djlx == 9 ? QStringLiteral("sysl") : QStringLiteral("sl"))
                           .arg(++xh)
                           .arg(spid, sl);
        }
        return save(*kind, sql, approve);
    }

    // Approves a document saved before, by its kind.
    void approve(const TDanJuKindInfo& kind, const QString& lsh)
    {
        QString reStr;
        TCommandInfo cmd;
        cmd.MessageID = 1135;
        cmd.Par1 = QString::fromLatin1(kind.ZSt);
        EXPECT_TRUE(dm->dmDjsh(NoPermissionNeeded, reStr, Variant::array(0), true, cmd, QString::fromLatin1(kind.ZTb), lsh))
            << reStr.toStdString();
    }

    // The report of class T as the menu opens it, shown; the fixture frees it.
    template <class T>
    T& open()
    {
        auto form = std::make_unique<T>();
        T& ref = *form;
        ref.fIsShowModal = false;
        ref.ChuShiZhi();
        ref.show();
        m_reports.push_back(std::move(form));
        return ref;
    }

    // "生成报表" as a person presses it, with the boxes and calls of the build alone recorded.
    void make(TFrmTonJiBase& form)
    {
        presenter = {};
        connector.clear();
        press(form.btn5);
    }

    static void period(TQiZhiRiQiPanel& panel, const char* from, const char* to)
    {
        panel.DtpQ->setDate(QDate::fromString(QString::fromLatin1(from), Qt::ISODate));
        panel.DtpZ->setDate(QDate::fromString(QString::fromLatin1(to), Qt::ISODate));
    }

    static void byName(TMinChenFenLeiPanel& panel, const char* relation, const char* name)
    {
        panel.Chk->setChecked(true);
        panel.RBtnMin->setChecked(true);
        panel.CbbMinGx->setCurrentText(QString::fromUtf8(relation));
        panel.EdtMin->setText(QString::fromUtf8(name));
    }

    // The value of `field` in the row of the document `lsh`, as shown.
    static QString cell(TFrmTonJiBase& form, const QString& lsh, const char* field, const char* key = "LSH")
    {
        ds::DataSet& set = form.ClientDataSetZb;
        const int keyIndex = set.fieldIndex(QString::fromLatin1(key));
        const int index = set.fieldIndex(QString::fromLatin1(field));
        for (int row = 0; keyIndex >= 0 && index >= 0 && row < set.recordCount(); ++row)
            if (set.valueAt(row, keyIndex) == FieldValue(lsh))
                return set.displayTextAt(row, index);
        return QStringLiteral("<no row>");
    }

    // The field of the first row, as shown.
    static QString first(TFrmTonJiBase& form, const char* field)
    {
        ds::DataSet& set = form.ClientDataSetZb;
        return set.isEmpty() ? QStringLiteral("<no row>") : set.displayTextAt(0, set.fieldIndex(QString::fromLatin1(field)));
    }

    // The condition record's field as text.
    static QString record(TFrmTonJiBase& form, const char* field)
    {
        form.CdsTonJiTiaoJian.first();
        return form.CdsTonJiTiaoJian.fieldByName(QString::fromLatin1(field)).asString();
    }

    static QStringList recordFields(TFrmTonJiBase& form)
    {
        QStringList names;
        for (const ds::Field& f : form.CdsTonJiTiaoJian.fields())
            names << f.name;
        return names;
    }

    // Every entry form class of the kinds table, registered as a recording stand-in.
    void registerEntryForms()
    {
        TRecordingEntryForm::seen.clear();
        for (const TDanJuKindInfo& kind : DanJuKinds())
            TRecordingEntryForm::Register(m_entryForms, QString::fromUtf8(kind.EntryClass));
    }

    // "查看单据" on the current row: what was opened, "" for nothing.
    QString view(TFrmTonJiBase& form, QToolButton* button)
    {
        TRecordingEntryForm::seen.clear();
        DialogScript script;
        script.then<TRecordingEntryForm>([](TRecordingEntryForm& entry) { entry.reject(); });
        script.failAfter(20000);
        presenter = {};
        press(button);
        if (TRecordingEntryForm::seen.empty())
            return QString();
        const TEntryFormSeen& seen = TRecordingEntryForm::seen.back();
        return QStringLiteral("%1 mode=%2 lsh=%3%4%5")
            .arg(seen.className)
            .arg(seen.mode)
            .arg(seen.lsh, seen.showModal ? QStringLiteral(" modal") : QString(),
                 seen.cmdFormHwnd == form.Handle() ? QStringLiteral(" hwnd=report") : QString());
    }

    // The same on the first row whose `key` is `lsh`.
    QString view(TFrmTonJiBase& form, QToolButton* button, const QString& lsh, const char* key = "LSH")
    {
        EXPECT_TRUE(form.ClientDataSetZb.locate(QString::fromLatin1(key), FieldValue(lsh))) << lsh.toStdString();
        return view(form, button);
    }

    static Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

    TFormRegistry m_entryForms;
    ScopedFormRegistry m_useEntryForms{m_entryForms};

private:
    QString save(const TDanJuKindInfo& kind, const QStringList& statements, bool approveIt)
    {
        Variant sql = Variant::array(0);
        for (const QString& s : statements)
            sql.append(s);
        QString lsh, reStr;
        TCommandInfo cmd;
        cmd.MessageID = 1134;
        cmd.Par1 = QString::fromLatin1(kind.ZSt);
        EXPECT_TRUE(dm->dmDjbcA(sql, Variant::array(0), lsh, reStr, QString::fromLatin1(kind.ZSt), cmd, NoPermissionNeeded))
            << reStr.toStdString();
        if (approveIt)
            approve(kind, lsh);
        return lsh;
    }

    std::vector<std::unique_ptr<TFrmTonJiBase>> m_reports;
};
