#pragma once
// A small receivable report on the statistics base, as a leaf of the family fills it in: the
// period, partner and handler panels, the receivable view, the preset of the reconciliation,
// its sums, a drill-down to a sales-out entry form and its print form; and the fixture of every
// report test: partners, handlers and goods in categories, documents of every kind saved and
// approved through the real server core, the forms opened and built as a person does it.

#include "client/basedata/tests/BaseDataListFixture.h"
#include "client/core/TemplateCache.h"
#include "client/documents/DanJuKinds.h"
#include "client/documents/tests/CeShiDanJu.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"
#include "platform/grid/DataGrid.h"

#include "common/PermissionNames.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>
#include <vector>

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

// A goods line of a trading document: goods, price, quantity.
struct TLine {
    const char* spid;
    const char* price;
    const char* quantity;
};

// A goods line of a warehouse document: goods, quantity and, in an assembly, whether it comes
// into stock (the others go out).
struct TStockLine {
    const char* spid;
    const char* quantity;
    bool in = true;
};

// Partners 甲公司 (category 华东), 乙商行 (杭州, below 华东) and O'Brien (华北); handlers 张三 and
// 王五 (category 销售部); goods G1. Documents of every kind are saved and approved through the
// server; the forms are opened as the menu opens them and built as a person builds them.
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

    // ---- documents ----

    // A document of kind 1 to 6 for `partner` and `handler`, dated `date`, with goods lines or,
    // for other income and expense (3, 6), the amount `amount`; approved unless told otherwise.
    // Returns its serial.
    QString trade(int djlx, const char* partner, const char* handler, const char* date, std::vector<TLine> lines,
                  const char* amount = "0", bool approveIt = true)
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
        return save(*kind, sql, approveIt);
    }

    // A receipt (kind 4, 5 and 6 documents) or payment (kind 1, 2 and 3) settlement for
    // `partner` by `handler` dated `date`, paying `paid` and writing off `settled` (paid +
    // discount) over `lines` (document serial, amount; negative for a return). Returns its serial.
    QString settlement(bool receipt, const char* partner, const char* date, const char* paid, const char* settled,
                       std::vector<std::pair<QString, const char*>> lines, bool approveIt = true,
                       const char* handler = "E1")
    {
        const TDanJuKindInfo& kind = DanJuKindInfo(receipt ? TDanJuKind::SouKuanDan : TDanJuKind::FuKuanDan);
        QStringList sql{QStringLiteral("insert into %1 (lsh, djbh, wldwid, jsrid, %2, dzje, ywrq, lrsj, lryid, yx) values "
                                       "('||L|S|H||', '||D|J|B|H||', %3, %4, %5, %6, %7, current_timestamp, 'E1', 1)")
                            .arg(QLatin1String(kind.ZTb), receipt ? QStringLiteral("ssje") : QStringLiteral("sfje"),
                                 QuotedStr(QString::fromLatin1(partner)), QuotedStr(QString::fromLatin1(handler)),
                                 SqlNumber(money(paid)), SqlNumber(money(settled)), QuotedStr(QString::fromLatin1(date)))};
        int xh = 0;
        for (const auto& [document, amount] : lines)
            sql << QStringLiteral("insert into %1 (lsh, xh, %2, %3) values ('||L|S|H||', %4, %5, %6)")
                       .arg(QLatin1String(kind.CTb), receipt ? QStringLiteral("xsdlsh") : QStringLiteral("cgdlsh"),
                            receipt ? QStringLiteral("skje") : QStringLiteral("fkje"))
                       .arg(++xh)
                       .arg(QuotedStr(document), SqlNumber(money(amount)));
        return save(kind, sql, approveIt);
    }

    // A warehouse document of kind 7 (stock in), 8 (stock out), 9 (count: the quantity is the
    // surplus or loss) or 10 (assembly).
    QString stock(int djlx, const char* date, std::vector<TStockLine> lines, bool approveIt = true)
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
        return save(*kind, sql, approveIt);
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

    static Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

    // ---- forms ----

    // A report of class T as the menu opens it, shown, at `size` when one is given; the fixture
    // frees it.
    template <class T>
    T& open(QSize size = QSize())
    {
        auto form = std::make_unique<T>();
        T& ref = *form;
        ref.fIsShowModal = false;
        ref.ChuShiZhi();
        if (size.isValid())
            ref.resize(size);
        ref.show();
        m_forms.push_back(std::move(form));
        return ref;
    }

    TFrmCeShiBaoBiao& openReport() { return open<TFrmCeShiBaoBiao>(); }

    static void setPeriod(TFrmCeShiBaoBiao& form, const char* from, const char* to)
    {
        form.pnl1->DtpQ->setDate(QDate::fromString(QString::fromLatin1(from), Qt::ISODate));
        form.pnl1->DtpZ->setDate(QDate::fromString(QString::fromLatin1(to), Qt::ISODate));
    }

    // "生成报表" as a person presses it, with the boxes and calls of the build alone recorded.
    template <class Form>
    void make(Form& form)
    {
        presenter = {};
        connector.clear();
        press(form.btn5);
    }
    void build(TFrmCeShiBaoBiao& form) { make(form); }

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

    // A step of a dialog script: in the basic-data list shown as a picker, chooses record `id`.
    static auto chooseRecord(const char* id)
    {
        return [id](TFrmJiBenZiLiaoGuanLiBase& list) {
            ASSERT_TRUE(stocktest::waitUntil([&] { return list.ClientDataSetZb.recordCount() > 0; }));
            ASSERT_TRUE(list.ClientDataSetZb.locate(QStringLiteral("ID"), FieldValue(QString::fromLatin1(id))));
            list.DbGrdEh1->showCurrentRecord();
            list.btn10->click();
        };
    }

    // The form as a person sees it, written to the reports' folder beside the test binaries for
    // a look; true when written.
    static bool screenshot(QWidget& form, const QString& name)
    {
        // The layouts' posted updates first (a scroll bar of the first layout goes with them).
        QCoreApplication::processEvents();
        const QString dir = QStringLiteral(STOCK_BINARY_DIR "/test-output/reports");
        QDir().mkpath(dir);
        return form.grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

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

    std::vector<std::unique_ptr<QWidget>> m_forms;
};
