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

    using BaoBiaoFixture::settlement;
    using BaoBiaoFixture::trade;

    // A trade document of kind 1 to 6 of `amount` for `partner` and `handler` on `date`; kinds
    // with lines carry one line of goods G1 at that price. Approved unless told otherwise.
    QString trade(int djlx, const char* partner, const char* handler, const char* date, const char* amount,
                  bool approveIt = true)
    {
        if (djlx == 3 || djlx == 6)
            return BaoBiaoFixture::trade(djlx, partner, handler, date, std::vector<TLine>(), amount, approveIt);
        return BaoBiaoFixture::trade(djlx, partner, handler, date, {{"G1", amount, "1"}}, "0", approveIt);
    }

    // A receipt (payment) settlement for `partner` by `handler` on `date`: `paid` received
    // (paid) and `settled` written off against a sales (purchase) document of that amount made
    // for it. Approved unless told otherwise.
    QString settlement(bool receipt, const char* partner, const char* handler, const char* date, const char* paid,
                       const char* settled, bool approveIt = true)
    {
        const QString document = trade(receipt ? 4 : 1, partner, handler, date, settled);
        return BaoBiaoFixture::settlement(receipt, partner, date, paid, settled, {{document, settled}}, approveIt, handler);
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

};
