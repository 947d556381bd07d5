// The expression language as templates use it: each case is a text "[expression]" in the
// report title of a small template over the sales invoice data, prepared for real.

#include "platform/report/tests/ReportTestSupport.h"

#include <random>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct Evaluated {
    QString text;
    QString error;
};

class ExpressionTest : public ::testing::Test {
protected:
    ExpressionTest() : invoice(3)
    {
        invoice.offerTo(r);
        r.functions().add(capitalsFunction());
        r.setReportTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 250)));
    }

    // Prepares a template whose title holds `content` (before a data band "Lines" over the
    // lines, which prints nothing) and answers the title's text or the preparation's error.
    Evaluated evaluate(const QString& content, const QString& displayFormat = {})
    {
        report::ReportObject o = text(content, QRectF(0, 0, 150, 6));
        o.displayFormat = displayFormat;
        report::PageTemplate page;
        page.reportTitle = band(report::BandKind::ReportTitle, 10, {o});
        report::DataSection lines;
        lines.dataSet = QStringLiteral("从表");
        lines.data = band(report::BandKind::Data, 0, {}, QStringLiteral("Lines"));
        page.sections.append(lines);
        report::Template t;
        t.pages.append(page);
        r.setTemplate(t);
        const report::PrepareResult result = r.prepare();
        if (!result.ok())
            return {{}, result.error};
        return {texts(result.report->pages.at(0)).value(0), {}};
    }

    Invoice invoice;
    report::Report r;
};

struct Case {
    const char* expression;
    const char* expected;
};

TEST_F(ExpressionTest, ValuesOfTheLanguage)
{
    const Case cases[] = {
        // fields by name and by alias, any letter case, quoted or not
        {"主表.djbh", "XS-20240301-007"},
        {"主表.单据编号", "XS-20240301-007"},
        {"主表.DJBH", "XS-20240301-007"},
        {"主表.\"单据编号\"", "XS-20240301-007"},
        {"主表.往来单位", "杭州百味食品批发部"},
        // fixed-point arithmetic: exact where a double would not be
        {"0.1 + 0.2", "0.3"},
        {"主表.je * 0.13", "46.6375"},
        {"主表.je / 3", "119.5833"},
        {"10 / 4", "2.5"},
        {"从表.dj * 3", "7.5"},
        {"7 - 10", "-3"},
        {"2 + 3 * 4", "14"},
        {"(2 + 3) * 4", "20"},
        {"-主表.je", "-358.75"},
        // texts
        {"'单号：' + 主表.djbh", "单号：XS-20240301-007"},
        {"'第' + 3 + '行'", "第3行"},
        {"'it''s'", "it's"},
        // conditions; IIF and "or" evaluate only what they need
        {"IIF(主表.je > 100, '大额', '小额')", "大额"},
        {"IIF(主表.je >= 358.75 and not (主表.je <> 358.75), 'y', 'n')", "y"},
        {"IIF(true, 1, 1 / 0)", "1"},
        {"IIF(主表.jsr = '王小明' or 1 / 0 = 1, 'y', 'n')", "y"},
        {"IIF(null, 'y', 'n')", "n"},
        {"(主表.je > 1) = false", "False"},
        {"主表.rq < DATE", "True"},
        // formats
        {"FORMATNUMBER(1234.5, '#,##0.00')", "1,234.50"},
        {"FORMATNUMBER(主表.je, '0')", "359"},
        {"FORMATDATE(主表.rq, 'yyyy年m月d日')", "2024年3月1日"},
        // aggregates over a data band, band names in any case
        {"SUM(从表.je, Lines)", "358.75"},
        {"SUM(从表.sl * 从表.dj, lines)", "358.75"},
        {"COUNT(Lines)", "3"},
        {"MIN(从表.dj, Lines)", "2.5"},
        {"MAX(从表.sl, Lines)", "15"},
        // program functions: names without regard to case, unknown names answer 0
        {"f数字转大写金额(主表.je)", "大写(358.75)"},
        {"F数字转大写金额(1)", "大写(1.00)"},
        {"fNoSuch(1, 'x')", "0"},
        // built-ins
        {"PAGE", "1"},
        {"TotalPages", "1"},
        {"LINE", "0"},
        {"DATE", "2024-03-05"},
        {"FORMATDATE(DATE, 'yyyy-mm-dd') + ' ' + TIME", "2024-03-05 14:30:00"},
    };
    for (const Case& c : cases) {
        const Evaluated e = evaluate(u'[' + QString::fromUtf8(c.expression) + u']');
        EXPECT_EQ(e.error, QString()) << c.expression;
        EXPECT_EQ(e.text, QString::fromUtf8(c.expected)) << c.expression;
    }
}

TEST_F(ExpressionTest, TextsWithSeveralExpressionsAndDisplayFormats)
{
    EXPECT_EQ(evaluate(QStringLiteral("数量[从表.sl]，单价[从表.dj]，[[单位]")).text, QStringLiteral("数量1，单价2.5，[单位]"));
    EXPECT_EQ(evaluate(QStringLiteral("单价[从表.dj]"), QStringLiteral("#,##0.00")).text, QStringLiteral("单价2.50"));
    EXPECT_EQ(evaluate(QStringLiteral("[主表.rq]"), QStringLiteral("yyyy/mm/dd")).text, QStringLiteral("2024/03/01"));
    // A picture applies to numbers and dates only.
    EXPECT_EQ(evaluate(QStringLiteral("[主表.djbh]"), QStringLiteral("0.00")).text, QStringLiteral("XS-20240301-007"));
    // Without a picture of its own a bare field shows as its data set shows it.
    invoice.lines->setDisplayFormat(QStringLiteral("dj"), QStringLiteral("0.000"));
    EXPECT_EQ(evaluate(QStringLiteral("[从表.dj]")).text, QStringLiteral("2.500"));
    EXPECT_EQ(evaluate(QStringLiteral("[从表.dj * 1]")).text, QStringLiteral("2.5"));
}

struct ErrorCase {
    const char* expression;
    const char* message;
    int position;  // 1-based, in the text "[expression]"
};

TEST_F(ExpressionTest, ErrorsNameTheFaultAndWhereItIs)
{
    const ErrorCase cases[] = {
        {"主表.nosuch", "数据集“主表”中没有字段“nosuch”", 2},
        {"nosuch.x", "未知的数据集“nosuch”", 2},
        {"foo", "未知的名称“foo”", 2},
        {"1 +", "此处不应有“结尾”", 5},
        {"'abc", "“[”缺少对应的“]”", 1},
        {"2 * (3 + 4", "此处应为')'", 12},
        {"1 $ 2", "此处不应有字符“$”", 4},
        {"SUM(SUM(从表.je, Lines), Lines)", "SUM不能写在另一个汇总函数之内", 6},
        {"SUM(从表.je, Nothing)", "未知的数据区“Nothing”", 2},
        {"SUM(从表.je)", "SUM在此处需要数据区名", 2},
        {"IIF(1, 2)", "IIF需要3个参数", 2},
        {"'a' * 2", "文字与数字不能相乘", 6},
        {"IIF(主表.djbh, 1, 2)", "文字不能作为条件", 6},
        {"1 / (主表.je - 主表.je)", "除数为零", 4},
        {"9999999999999 * 9999999999999", "数字超出范围", 16},
        {"FORMATNUMBER(主表.djbh, '0')", "FORMATNUMBER需要数字", 2},
    };
    for (const ErrorCase& c : cases) {
        const QString content = u'[' + QString::fromUtf8(c.expression) + u']';
        const Evaluated e = evaluate(content);
        EXPECT_TRUE(e.error.contains(QString::fromUtf8(c.message))) << c.expression << " gave: " << e.error.toStdString();
        EXPECT_TRUE(e.error.contains(QStringLiteral("的第%1个字符）").arg(c.position))) << c.expression << " gave: " << e.error.toStdString();
        EXPECT_TRUE(e.error.startsWith(QStringLiteral("报表标题，对象1："))) << e.error.toStdString();
        EXPECT_EQ(r.prepared(), nullptr);
    }
    EXPECT_TRUE(evaluate(QStringLiteral("合计 [SUM(从表.je, Lines)")).error.contains(QStringLiteral("“[”缺少对应的“]”（位于“合计 [SUM(从表.je, Lines)”的第4个字符）")));
}

TEST_F(ExpressionTest, ExpressionsAreBoundedAndFunctionsCannotBreakOut)
{
    const QString deep = QString(200, u'(') + u'1' + QString(200, u')');
    EXPECT_TRUE(evaluate(u'[' + deep + u']').error.contains(QStringLiteral("表达式嵌套过深")));
    const QString chain = QStringLiteral("1") + QStringLiteral(" + 1").repeated(1500);
    EXPECT_TRUE(evaluate(u'[' + chain + u']').error.contains(QStringLiteral("表达式超过4000个字符")));
    const QString wide = QStringLiteral("1") + QStringLiteral("+1").repeated(900);
    EXPECT_EQ(evaluate(u'[' + wide + u']').text, QStringLiteral("901"));
    const QString tooWide = QStringLiteral("1") + QStringLiteral("+1").repeated(1100);
    EXPECT_TRUE(evaluate(u'[' + tooWide + u']').error.contains(QStringLiteral("表达式过大")));

    report::ReportFunction throwing;
    throwing.name = QStringLiteral("fThrows");
    throwing.call = [](const QList<FieldValue>&) -> FieldValue { throw std::runtime_error("disk on fire"); };
    r.functions().add(throwing);
    const QString thrown = evaluate(QStringLiteral("[fthrows()]")).error;
    EXPECT_TRUE(thrown.contains(QStringLiteral("fthrows出错：disk on fire"))) << thrown.toStdString();

    // A function receives its arguments evaluated, in order.
    QList<FieldValue> seen;
    report::ReportFunction recording;
    recording.name = QStringLiteral("fRecord");
    recording.call = [&](const QList<FieldValue>& args) -> FieldValue { seen = args; return QStringLiteral("ok"); };
    r.functions().add(recording);
    EXPECT_EQ(evaluate(QStringLiteral("[fRecord(主表.je, 'x', 2 * 3)]")).text, QStringLiteral("ok"));
    EXPECT_EQ(seen, (QList<FieldValue>{money("358.75"), QStringLiteral("x"), int64_t(6)}));
}

} // namespace

namespace {

// Expressions put together from random tokens: each one either prepares or is refused with a
// message; none crashes, hangs or throws out of the preparation.
TEST_F(ExpressionTest, RandomExpressionsEndInAResult)
{
    const char* const tokens[] = {"主表.je", "从表.sl", "主表.djbh", "主表.rq", "1", "0", "2.5", "'x'", "null", "true", "+", "-", "*", "/",
                                  "=", "<>", "<", ">=", "and", "or", "not", "(", ")", ",", "IIF(", "SUM(", "COUNT(", "MIN(", "MAX(",
                                  "FORMATNUMBER(", "FORMATDATE(", "f数字转大写金额(", "fX(", "Lines", "PAGE", "LINE", "DATE", "'0.00'", "["};
    std::mt19937 random(7);  // fixed: the same expressions on every run
    int prepared = 0;
    for (int i = 0; i < 1500; ++i) {
        QString expression;
        const int length = 1 + int(random() % 12);
        for (int k = 0; k < length; ++k)
            expression += QString::fromUtf8(tokens[random() % std::size(tokens)]) + u' ';
        const Evaluated e = evaluate(u'[' + expression + u']');
        if (e.error.isEmpty())
            ++prepared;
        else
            EXPECT_TRUE(e.error.startsWith(QStringLiteral("报表标题，对象1："))) << e.error.toStdString();
    }
    EXPECT_GT(prepared, 50);
}

} // namespace
