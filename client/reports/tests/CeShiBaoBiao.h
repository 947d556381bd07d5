#pragma once
// A small receivable report on the statistics base, as a leaf of the family fills it in: the
// period, partner and handler panels, the receivable view, the preset of the reconciliation,
// its sums, a drill-down to a sales-out entry form and its print form; and a fixture with
// partners, handlers and goods in categories and documents saved and approved through the real
// server core.

#include "client/basedata/tests/BaseDataListFixture.h"
#include "client/core/TemplateCache.h"
#include "client/documents/tests/CeShiDanJu.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"
#include "platform/grid/DataGrid.h"

#include "common/PermissionNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class TFrmCeShiBaoBiaoDaYin : public TFrmBaoBiaoDaYinBase {
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override
    {
        setWindowTitle(QStringLiteral("测试报表打印"));
        ZbzdSetPro = DefColsYsJsdz;
        TiaoJianZiDuan = TiaoJianZiDuanOf({QStringLiteral("QiRi"), QStringLiteral("ZhiRi"),
                                           QStringLiteral("WangLaiDanWei"), QStringLiteral("WangLaiDanWeiFenLei")});
    }
};

class TFrmCeShiBaoBiao : public TFrmTonJiBase {
public:
    explicit TFrmCeShiBaoBiao(QWidget* owner = nullptr) : TFrmTonJiBase(owner)
    {
        setWindowTitle(QStringLiteral("测试应收报表"));
        pnl4->setText(QStringLiteral("测试应收报表"));
        AddQiZhiRiQi();
        AddWangLaiDanWei();
        AddJinSouRen();
        btn9 = AddToolButton(QStringLiteral("btn9"), QStringLiteral("查看单据"));
        btn2 = AddToolButton(QStringLiteral("btn2"), QStringLiteral("置列显示"));
        connect(btn9, &QToolButton::clicked, this, &TFrmCeShiBaoBiao::ChaKanDanJu);
        connect(btn2, &QToolButton::clicked, this, &TFrmCeShiBaoBiao::ZhiLieXianShi);
        BindTitleSort();
        btn1->show();
    }

    void ChuShiZhi() override
    {
        sName = QStringLiteral("CeShiBbSName");
        fConfigPath = ZtInfo.Path;
        ZbzdSetPro = DefColsYsJsdz;
        TonJiQx = 100;
        DanJuMuBanName = QStringLiteral("CeShiBbMb");
        BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmCeShiBaoBiaoDaYin>;
        TiaoJianZiDuan = QStringList{QStringLiteral("QiRi"), QStringLiteral("ZhiRi"), QStringLiteral("WangLaiDanWei"),
                                     QStringLiteral("WangLaiDanWeiFenLei")};
    }

    bool BeforetonJiCheck() override
    {
        ++Checks;
        return TiaoJianCheck();
    }

    bool SetSqlTiaoJian() override
    {
        QString condition = QStringLiteral(" where yx = 1 and ysh = 1 and ywrq >= ") + RiQiSql(pnl1->QiRi())
                            + QStringLiteral(" and ywrq <=") + RiQiSql(pnl1->ZhiRi());
        if (!AppendTiaoJian(condition))
            return false;
        fSqlTiaoJian = condition;
        SetTonJiTiaoJianCds();
        return true;
    }

    bool OpenDb() override
    {
        ++Queries;
        if (ThrowInOpenDb)
            ClientDataSetZb.fieldByName(QStringLiteral("NO_SUCH_FIELD"));
        return OpenSelect(OrderedSelect(View, fSqlTiaoJian));
    }

    bool SetJieGuoCap() override
    {
        ++Footers;
        return SetFooterSums({QStringLiteral("DJJE"), QStringLiteral("YJJE"), QStringLiteral("YJYE")});
    }

    QString View = QStringLiteral("YSDJZBST");
    QString fSqlTiaoJian;
    bool ThrowInOpenDb = false;
    int Checks = 0;
    int Queries = 0;
    int Footers = 0;
    QToolButton* btn9;
    QToolButton* btn2;

protected:
    bool DanJuXinXiOfRow(TDanJuXinClass& DanJuXinXiClass, QString& DanJuXinXiSname) override
    {
        if (ClientDataSetZb.fieldByName(QStringLiteral("djlx")).asInteger() != 4)
            return false;
        DanJuXinXiClass = TDanJuXinClass(QStringLiteral("TFrmCeShiXiaoSouDan"));
        DanJuXinXiSname = QStringLiteral("XsdXxSname");
        return true;
    }
};

// Partners 甲公司 (category 华东), 乙商行 (杭州, below 华东) and O'Brien (华北); handlers 张三 and
// 王五 (category 销售部); goods G1; documents saved and approved through the server.
class BaoBiaoFixture : public BaseDataListFixture {
protected:
    void SetUp() override
    {
        BaseDataListFixture::SetUp();
        if (HasFatalFailure())
            return;
        run({"insert into wldwfl (lbbh, lbmc, flbh, cc) values ('F1', '华东', null, 1)",
             "insert into wldwfl (lbbh, lbmc, flbh, cc) values ('F11', '杭州', 'F1', 2)",
             "insert into wldwfl (lbbh, lbmc, flbh, cc) values ('F2', '华北', null, 1)",
             "insert into wldwzl (id, dwmc, lbbh, iskh) values ('P1', '甲公司', 'F1', 1)",
             "insert into wldwzl (id, dwmc, lbbh, iskh) values ('P2', '乙商行', 'F11', 1)",
             "insert into wldwzl (id, dwmc, lbbh, iskh) values ('P3', 'O''Brien', 'F2', 1)",
             "insert into ygfl (lbbh, lbmc, flbh, cc) values ('Y1', '销售部', null, 1)",
             "update ygzl set lbbh = 'Y1' where id = 'E3'",
             "insert into spzl (id, spmc, xhgg, dw) values ('G1', '扳手', '10寸', '把')"});
    }

    void TearDown() override
    {
        m_forms.clear();
        BaseDataListFixture::TearDown();
    }

    // One document of kind 4 (sales out), 5 (sales return) or 6 (other income) for `partner`
    // and `handler`, dated `date`, of `lines` (price, quantity) of goods G1 or, for income, of
    // the amount `amount`; saved and, unless told otherwise, approved. Returns its serial.
    QString saveDocument(int djlx, const char* partner, const char* handler, const char* date,
                         std::vector<std::pair<const char*, const char*>> lines, const char* amount = "0",
                         bool approve = true)
    {
        Currency total = *Currency::parse(QString::fromLatin1(amount));
        Variant sql = Variant::array(0);
        QStringList lineSql;
        int xh = 0;
        for (const auto& [price, quantity] : lines) {
            const Currency dj = *Currency::parse(QString::fromLatin1(price));
            const Currency sl = *Currency::parse(QString::fromLatin1(quantity));
            total = total + dj * sl;
            lineSql << QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', %1, 'G1', %2, %3, %4)")
                           .arg(++xh)
                           .arg(SqlNumber(dj), SqlNumber(sl), SqlNumber(dj * sl));
        }
        sql.append(QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx) values "
                                  "('||L|S|H||', '||D|J|B|H||', %1, %2, %3, %4, %5, current_timestamp, 'E1', 1)")
                       .arg(djlx)
                       .arg(QuotedStr(QString::fromLatin1(partner)), QuotedStr(QString::fromLatin1(handler)),
                            SqlNumber(total), QuotedStr(QString::fromLatin1(date))));
        for (const QString& line : lineSql)
            sql.append(line);
        const QString view = djlx == 4 ? QStringLiteral("xsdzbst") : djlx == 5 ? QStringLiteral("xsthdzbst")
                                                                                : QStringLiteral("srdzbst");
        QString lsh, reStr;
        TCommandInfo cmd;
        cmd.MessageID = 1134;
        cmd.Par1 = view;
        EXPECT_TRUE(dm->dmDjbcA(sql, Variant::array(0), lsh, reStr, view, cmd, NoPermissionNeeded)) << reStr.toStdString();
        if (approve) {
            cmd.MessageID = 1135;
            EXPECT_TRUE(dm->dmDjsh(NoPermissionNeeded, reStr, Variant::array(0), true, cmd, QStringLiteral("xsdzb"), lsh))
                << reStr.toStdString();
        }
        return lsh;
    }

    // The report as the menu opens it, shown; the fixture frees it.
    TFrmCeShiBaoBiao& openReport()
    {
        auto form = std::make_unique<TFrmCeShiBaoBiao>();
        TFrmCeShiBaoBiao& ref = *form;
        ref.fIsShowModal = false;
        ref.ChuShiZhi();
        ref.show();
        m_forms.push_back(std::move(form));
        return ref;
    }

    static void setPeriod(TFrmCeShiBaoBiao& form, const char* from, const char* to)
    {
        form.pnl1->DtpQ->setDate(QDate::fromString(QString::fromLatin1(from), Qt::ISODate));
        form.pnl1->DtpZ->setDate(QDate::fromString(QString::fromLatin1(to), Qt::ISODate));
    }

    void build(TFrmCeShiBaoBiao& form)
    {
        presenter = {};
        connector.clear();
        press(form.btn5);
    }

    static void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A field over the result rows, in the order shown.
    static QStringList column(TFrmTonJiBase& form, const char* field)
    {
        QStringList values;
        ds::DataSet& set = form.ClientDataSetZb;
        const int index = set.fieldIndex(QString::fromLatin1(field));
        for (int row = 0; index >= 0 && row < set.recordCount(); ++row)
            values << set.displayTextAt(row, index);
        return values;
    }

    // The footer under the column of `field`.
    static QString footer(TFrmTonJiBase& form, const char* field)
    {
        return form.DbGrdEh1->footerText(form.DbGrdEh1->columnOf(QString::fromLatin1(field)));
    }

    int queries() const { return int(connector.calls().count(QStringLiteral("smGetSj2"))); }

private:
    std::vector<std::unique_ptr<TFrmTonJiBase>> m_forms;
};
