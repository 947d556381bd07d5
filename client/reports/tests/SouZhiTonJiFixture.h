#pragma once
// The charted statistics against the real server core: trade documents and settlements saved
// and approved through it on the partners and handlers of BaoBiaoFixture (甲公司 in 华东, 乙商行
// in 杭州 below 华东, O'Brien in 华北) and the partner abc商行 without a category; the forms opened
// as the menu opens them, run as a person runs them, and their rows, footers and chart read back.

#include "client/documents/DanJuKinds.h"
#include "client/reports/SouZhiTonJiAnShiJianBase.h"
#include "client/reports/tests/CeShiBaoBiao.h"

#include <QLineSeries>
#include <QTabWidget>

#include <memory>
#include <vector>

class SouZhiTonJiFixture : public BaoBiaoFixture {
protected:
    void SetUp() override
    {
        BaoBiaoFixture::SetUp();
        if (HasFatalFailure())
            return;
        run({"insert into wldwzl (id, dwmc, isgys) values ('P4', 'abc商行', 1)"});
    }

    void TearDown() override
    {
        m_forms.clear();
        BaoBiaoFixture::TearDown();
    }

    // A trade document of kind 1 to 6 of `amount` for `partner` and `handler` on `date`; kinds
    // with lines carry one line of goods G1 at that price. Approved unless told otherwise.
    QString trade(int djlx, const char* partner, const char* handler, const char* date, const char* amount,
                  bool approveIt = true)
    {
        const TDanJuKindInfo* kind = FindDanJuKindByHeaderDjlx(djlx);
        const QString je = SqlNumber(money(amount));
        QStringList sql{QStringLiteral("insert into %1 (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx) "
                                       "values ('||L|S|H||', '||D|J|B|H||', %2, %3, %4, %5, %6, current_timestamp, 'E1', 1)")
                            .arg(QLatin1String(kind->ZTb))
                            .arg(djlx)
                            .arg(quoted(partner), quoted(handler), je, quoted(date))};
        if (*kind->CTb)
            sql << QStringLiteral("insert into %1 (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G1', %2, 1, %2)")
                       .arg(QLatin1String(kind->CTb), je);
        return save(*kind, sql, approveIt);
    }

    // A receipt (payment) settlement for `partner` by `handler` on `date`: `paid` received
    // (paid) and `settled` written off against a sales (purchase) document of that amount made
    // for it. Approved unless told otherwise.
    QString settlement(bool receipt, const char* partner, const char* handler, const char* date, const char* paid,
                       const char* settled, bool approveIt = true)
    {
        const QString document = trade(receipt ? 4 : 1, partner, handler, date, settled);
        const TDanJuKindInfo& kind = DanJuKindInfo(receipt ? TDanJuKind::SouKuanDan : TDanJuKind::FuKuanDan);
        const QStringList sql{
            QStringLiteral("insert into %1 (lsh, djbh, wldwid, jsrid, %2, dzje, ywrq, lrsj, lryid, yx) values "
                           "('||L|S|H||', '||D|J|B|H||', %3, %4, %5, %6, %7, current_timestamp, 'E1', 1)")
                .arg(QLatin1String(kind.ZTb), receipt ? QStringLiteral("ssje") : QStringLiteral("sfje"), quoted(partner),
                     quoted(handler), SqlNumber(money(paid)), SqlNumber(money(settled)), quoted(date)),
            QStringLiteral("insert into %1 (lsh, xh, %2, %3) values ('||L|S|H||', 1, %4, %5)")
                .arg(QLatin1String(kind.CTb), receipt ? QStringLiteral("xsdlsh") : QStringLiteral("cgdlsh"),
                     receipt ? QStringLiteral("skje") : QStringLiteral("fkje"), QuotedStr(document),
                     SqlNumber(money(settled)))};
        return save(kind, sql, approveIt);
    }

    // The form of class T as the menu opens it, shown; the fixture frees it.
    template <class T>
    T& open()
    {
        auto form = std::make_unique<T>();
        T& ref = *form;
        ref.fIsShowModal = false;
        ref.ChuShiZhi();
        ref.show();
        m_forms.push_back(std::move(form));
        return ref;
    }

    // "生成报表" as a person presses it, with the boxes and calls of the run alone recorded.
    void make(TFrmSouZhiTonJiBase& form)
    {
        presenter = {};
        connector.clear();
        press(form.btn5);
    }

    static void period(TFrmSouZhiTonJiBase& form, const char* from, const char* to)
    {
        form.dtpQ->setDate(QDate::fromString(QString::fromLatin1(from), Qt::ISODate));
        form.dtpZ->setDate(QDate::fromString(QString::fromLatin1(to), Qt::ISODate));
    }

    // The rows as shown: "label=amount/amount…" over `fields`, label first.
    static QStringList rowsOf(TFrmSouZhiTonJiBase& form, const QStringList& fields)
    {
        QStringList rows;
        ds::DataSet& set = form.ClientDataSetZb;
        for (int row = 0; row < set.recordCount(); ++row) {
            QStringList values;
            for (const QString& f : fields)
                values << set.displayTextAt(row, set.fieldIndex(f));
            const QString label = values.takeFirst();
            rows << label + u'=' + values.join(u'/');
        }
        return rows;
    }

    static QString footerOf(TFrmSouZhiTonJiBase& form, const char* field)
    {
        return form.DbGrdEh1->footerText(form.DbGrdEh1->columnOf(QString::fromLatin1(field)));
    }

    static QLineSeries* series(TFrmSouZhiTonJiBase& form, const char* name)
    {
        for (QLineSeries* s : form.DbChart1->Series())
            if (s->objectName() == QLatin1String(name))
                return s;
        return nullptr;
    }

    // The condition row's field as text.
    static QString record(TFrmSouZhiTonJiBase& form, const char* field)
    {
        form.CdsTonJiTiaoJian.first();
        return form.CdsTonJiTiaoJian.fieldByName(QString::fromLatin1(field)).asString();
    }

    static Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
    static QString quoted(const char* text) { return QuotedStr(QString::fromUtf8(text)); }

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
        if (approveIt) {
            cmd.MessageID = 1135;
            EXPECT_TRUE(dm->dmDjsh(NoPermissionNeeded, reStr, Variant::array(0), true, cmd, QString::fromLatin1(kind.ZTb), lsh))
                << reStr.toStdString();
        }
        return lsh;
    }

    std::vector<std::unique_ptr<TFrmSouZhiTonJiBase>> m_forms;
};
