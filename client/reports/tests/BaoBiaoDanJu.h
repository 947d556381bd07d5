#pragma once
// The reports over documents, on the partners, handlers and goods of BaoBiaoFixture (goods 扳手
// 10寸 and two more: ab螺钉 X and 螺母 ab): their conditions set, their rows, condition record
// and drill-down read back.

#include "client/documents/DanJuKinds.h"
#include "client/documents/tests/RecordingEntryForm.h"
#include "client/reports/tests/CeShiBaoBiao.h"

#include <memory>
#include <vector>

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
        script.failAfter();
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

    TFormRegistry m_entryForms;
    ScopedFormRegistry m_useEntryForms{m_entryForms};
};
