// The line chart of the charted statistics on a data set of its own: a row without a value
// breaks its line instead of dropping to zero, and the X labels of a long range show whole at
// the sizes a report window takes.

#include "client/reports/DbLineChart.h"
#include "platform/dataset/DataSet.h"

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row a day of March 2024 with "rq" and an amount "je", the days in `empty` without one.
void fillMarch(ds::DataSet& set, const QList<int>& empty)
{
    ds::Table table;
    ds::Field rq;
    rq.name = QStringLiteral("rq");
    rq.type = ds::FieldType::Date;
    rq.displayFormat = QStringLiteral("yyyy-mm-dd");
    ds::Field je;
    je.name = QStringLiteral("je");
    je.type = ds::FieldType::Fixed;
    table.fields = {rq, je};
    for (int d = 1; d <= 31; ++d)
        table.rows.push_back({FieldValue(QDate(2024, 3, d)),
                              empty.contains(d) ? FieldValue(FieldNull{}) : FieldValue(Currency::fromInt(d))});
    set.load(std::move(table));
}

// The texts of the chart's X labels as drawn.
QStringList drawnLabels(TDbLineChart& chart)
{
    QStringList texts;
    for (QGraphicsItem* item : chart.scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->toPlainText().startsWith(u"2024-"))
            texts << text->toPlainText();
    }
    return texts;
}

TEST(DbLineChart, ARowWithoutAValueBreaksTheLineAndDrawsNoPoint)
{
    ds::DataSet set;
    fillMarch(set, {5, 6, 31});
    TDbLineChart chart;
    QLineSeries* line = chart.AddSeries(QStringLiteral("lnsrsJianMianJinE"), QStringLiteral("平均价"), Qt::red);
    chart.BindSeries(line, &set, QStringLiteral("rq"), QStringLiteral("je"));

    const QList<double> values = chart.Values(line);
    ASSERT_EQ(values.size(), 31);
    EXPECT_TRUE(std::isnan(values.at(4)) && std::isnan(values.at(5)) && std::isnan(values.at(30)));
    EXPECT_DOUBLE_EQ(values.at(6), 7);
    // Days 1 to 4 on the line in the legend, 7 to 30 on a second piece: nothing on the zero line.
    EXPECT_EQ(line->points().size(), 4);
    int drawn = 0;
    for (QAbstractSeries* s : chart.chart()->series()) {
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) {
            ++drawn;
            EXPECT_NE(p.y(), 0) << "day " << p.x() + 1;
        }
    }
    EXPECT_EQ(drawn, 28);

    // Values for every day join the line again, and the 3D view shadows each piece.
    fillMarch(set, {});
    EXPECT_EQ(line->points().size(), 31);
    chart.Set3D(true);
    fillMarch(set, {10});
    int shadowed = 0;
    for (QAbstractSeries* s : chart.chart()->series())
        shadowed += s->isVisible() ? int(static_cast<QLineSeries*>(s)->points().size()) : 0;
    EXPECT_EQ(shadowed, 2 * 30);
}

TEST(DbLineChart, TheDayLabelsOfAMonthShowWhole)
{
    ds::DataSet set;
    fillMarch(set, {});
    for (const int width : {760, 1040, 1280, 1900}) {
        TDbLineChart chart;
        QLineSeries* line = chart.AddSeries(QStringLiteral("lnsrsDanJuJinE"), QStringLiteral("金额"), Qt::blue);
        chart.resize(width, 600);
        chart.show();
        chart.BindSeries(line, &set, QStringLiteral("rq"), QStringLiteral("je"));
        QCoreApplication::processEvents();
        const QStringList axis = chart.AxisLabels();
        ASSERT_GE(axis.size(), 4) << width;
        EXPECT_EQ(axis.first(), QStringLiteral("2024-03-01"));
        const QStringList drawn = drawnLabels(chart);
        EXPECT_EQ(drawn.size(), axis.size()) << width;
        for (const QString& text : drawn)
            EXPECT_TRUE(axis.contains(text)) << width << ": " << text.toStdString();
    }
}

} // namespace
