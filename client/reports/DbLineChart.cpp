#include "client/reports/DbLineChart.h"

#include "platform/dataset/DataSet.h"

#include <QCategoryAxis>
#include <QChart>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MarkerSize = 7;
constexpr int DepthPixels = 5;       // how far the 3D view's shadow line lies behind
constexpr int LabelPixels = 56;      // room one X label needs before labels are thinned out
constexpr int RotateFrom = 10;       // from this many labels on they are drawn slanted

QImage squareMarker(const QColor& color)
{
    QImage image(MarkerSize, MarkerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(color.darker(130));
    painter.drawRect(0, 0, MarkerSize - 1, MarkerSize - 1);
    return image;
}

double plotValue(const FieldValue& value)
{
    if (const auto* c = std::get_if<Currency>(&value))
        return c->toDouble();
    if (const auto* i = std::get_if<int64_t>(&value))
        return double(*i);
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    return 0;  // NULL and anything that is no number draws on the zero line
}

int fieldOf(const ds::DataSet& data, const QString& name)
{
    for (int f = 0; f < data.fieldCount(); ++f) {
        if (data.field(f).name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return -1;
}

void hideFromLegend(QChart* chart, QLineSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

TDbLineChart::TDbLineChart(QWidget* parent) : QChartView(parent), m_chart(new QChart)
{
    setRenderHint(QPainter::Antialiasing);
    m_chart->setTitle(QStringLiteral("折线图"));
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_axisX = new QCategoryAxis;
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_axisY = new QValueAxis;
    m_axisY->setLabelFormat(QStringLiteral("%.2f"));
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    setChart(m_chart);
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeDepth(); });
    rebuild();
}

TDbLineChart::~TDbLineChart() = default;

void TDbLineChart::SetTitle(const QString& title)
{
    m_chart->setTitle(title);
}

QLineSeries* TDbLineChart::AddSeries(const QString& name, const QString& title, const QColor& color, bool inLegend)
{
    auto* depth = new QLineSeries;
    QPen depthPen(color.darker(170));
    depthPen.setWidth(3);
    depth->setPen(depthPen);
    depth->setVisible(false);
    m_chart->addSeries(depth);
    depth->attachAxis(m_axisX);
    depth->attachAxis(m_axisY);
    hideFromLegend(m_chart, depth);

    auto* series = new QLineSeries;
    series->setObjectName(name);
    series->setName(title);
    QPen pen(color);
    pen.setWidth(2);
    series->setPen(pen);
    series->setColor(color);
    series->setPointsVisible(true);
    series->setMarkerSize(MarkerSize);
    series->setLightMarker(squareMarker(color));
    series->setPointLabelsVisible(false);
    m_chart->addSeries(series);
    series->attachAxis(m_axisX);
    series->attachAxis(m_axisY);
    if (!inLegend)
        hideFromLegend(m_chart, series);

    m_bindings.append(Binding{series, depth, nullptr, QString(), QString()});
    return series;
}

TDbLineChart::Binding* TDbLineChart::bindingOf(const QLineSeries* series)
{
    for (Binding& b : m_bindings) {
        if (b.series == series)
            return &b;
    }
    return nullptr;
}

const TDbLineChart::Binding* TDbLineChart::bindingOf(const QLineSeries* series) const
{
    return const_cast<TDbLineChart*>(this)->bindingOf(series);
}

void TDbLineChart::follow(const ds::DataSet* data)
{
    connect(data, &ds::DataSet::reset, this, &TDbLineChart::rebuild, Qt::UniqueConnection);
    connect(data, &ds::DataSet::rowInserted, this, &TDbLineChart::rebuild, Qt::UniqueConnection);
    connect(data, &ds::DataSet::rowRemoved, this, &TDbLineChart::rebuild, Qt::UniqueConnection);
    connect(data, &ds::DataSet::rowChanged, this, &TDbLineChart::rebuild, Qt::UniqueConnection);
}

void TDbLineChart::BindSeries(QLineSeries* series, const ds::DataSet* data, const QString& labelField,
                              const QString& valueField)
{
    Binding* binding = bindingOf(series);
    if (!binding)
        return;
    binding->data = data;
    binding->labelField = labelField;
    binding->valueField = valueField;
    if (data)
        follow(data);
    rebuild();
}

void TDbLineChart::DetachSeries(QLineSeries* series)
{
    Binding* binding = bindingOf(series);
    if (!binding)
        return;
    const ds::DataSet* data = binding->data;
    binding->data = nullptr;
    const bool stillUsed = std::any_of(m_bindings.cbegin(), m_bindings.cend(),
                                       [data](const Binding& b) { return b.data == data; });
    if (data && !stillUsed)
        disconnect(data, nullptr, this, nullptr);
    rebuild();
}

void TDbLineChart::Refresh()
{
    rebuild();
}

void TDbLineChart::rebuild()
{
    m_labels.clear();
    bool labelled = false;
    double low = 0;
    double high = 0;
    int points = 0;
    for (Binding& b : m_bindings) {
        QList<QPointF> values;
        const ds::DataSet* data = b.data;
        const int valueField = data ? fieldOf(*data, b.valueField) : -1;
        if (data && valueField >= 0) {
            const int labelField = fieldOf(*data, b.labelField);
            for (int pos = 0; pos < data->recordCount(); ++pos) {
                const double y = plotValue(data->valueAt(pos, valueField));
                values.append(QPointF(pos, y));
                low = std::min(low, y);
                high = std::max(high, y);
            }
            if (!labelled) {
                for (int pos = 0; pos < data->recordCount(); ++pos)
                    m_labels.append(data->displayTextAt(pos, labelField));
                labelled = true;
            }
            points = std::max(points, int(values.size()));
        }
        b.series->replace(values);
    }

    // The X axis: one category per point, thinned out when they would not fit.
    for (const QString& label : m_axisX->categoriesLabels())
        m_axisX->remove(label);
    const int room = std::max(1, int(m_chart->plotArea().width()) / LabelPixels);
    const int step = std::max(1, int(std::ceil(double(m_labels.size()) / room)));
    QStringList used;
    for (int i = 0; i < m_labels.size(); i += step) {
        QString label = m_labels.at(i);
        while (used.contains(label))  // the axis holds every label once
            label += QChar(0x200B);
        used << label;
        m_axisX->append(label, i);
    }
    m_axisX->setLabelsAngle(used.size() >= RotateFrom ? -45 : 0);
    m_axisX->setStartValue(-0.5);
    m_axisX->setRange(-0.5, std::max(0, points - 1) + 0.5);

    if (high == low)
        high = low + 1;
    m_axisY->setRange(low, high);
    m_axisY->applyNiceNumbers();
    placeDepth();
}

void TDbLineChart::Set3D(bool on)
{
    m_3d = on;
    placeDepth();
}

void TDbLineChart::placeDepth()
{
    const QRectF area = m_chart->plotArea();
    const double xPerPixel = area.width() > 0 ? (m_axisX->max() - m_axisX->min()) / area.width() : 0;
    const double yPerPixel = area.height() > 0 ? (m_axisY->max() - m_axisY->min()) / area.height() : 0;
    for (Binding& b : m_bindings) {
        QList<QPointF> shadow;
        if (m_3d && b.series->isVisible()) {
            for (const QPointF& p : b.series->points())
                shadow.append(QPointF(p.x() + DepthPixels * xPerPixel, p.y() + DepthPixels * yPerPixel));
        }
        b.depth->replace(shadow);
        b.depth->setVisible(m_3d);
    }
}

void TDbLineChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    rebuild();
}

QStringList TDbLineChart::Labels() const
{
    return m_labels;
}

QList<double> TDbLineChart::Values(const QLineSeries* series) const
{
    QList<double> values;
    if (series) {
        for (const QPointF& p : series->points())
            values << p.y();
    }
    return values;
}

QList<QLineSeries*> TDbLineChart::Series() const
{
    QList<QLineSeries*> series;
    for (const Binding& b : m_bindings)
        series << b.series;
    return series;
}
