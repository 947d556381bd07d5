/*
 * Turns the rows of bound data sets into Qt chart lines, working everything out anew on each
 * change instead of patching single points. The centre is rebuild: it reads values and labels,
 * lets draw split each series into unbroken runs, and then sets the X labels, the Y range and the
 * shadows. That order matters, since placeDepth converts pixels with the final axis ranges. Data
 * set signals, binding calls and resizing all end in rebuild, while Set3D and a changed plot area
 * only redo the shadows.
 */
#include "client/reports/DbLineChart.h"

#include "platform/dataset/DataSet.h"

#include <QCategoryAxis>
#include <QChart>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <QFontMetrics>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int MarkerSize = 7;
constexpr int DepthPixels = 5;       // how far the 3D view's shadow line lies behind
constexpr int LabelGap = 10;         // room between two X labels
constexpr double Slant = -45;        // the angle of X labels that do not fit level

QImage squareMarker(const QColor& color)
{
    QImage image(MarkerSize, MarkerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(color.darker(130));
    // A one pixel outline covers one pixel more than the given size, so 6 by 6 fills the 7 by 7
    // image exactly.
    painter.drawRect(0, 0, MarkerSize - 1, MarkerSize - 1);
    return image;
}

// The value a row plots; nothing for NULL and anything that is no number.
std::optional<double> plotValue(const FieldValue& value)
{
    if (const auto* c = std::get_if<Currency>(&value))
        return c->toDouble();
    if (const auto* i = std::get_if<int64_t>(&value))
        return double(*i);
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    return std::nullopt;
}

// Returns the field's index, or -1 when the data set has no such field; rebuild then leaves the
// series without values.
int fieldOf(const ds::DataSet& data, const QString& name)
{
    for (int f = 0; f < data.fieldCount(); ++f) {
        if (data.field(f).name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return -1;
}

// The legend has markers only for series already in the chart, so this has to follow newLine.
void hideFromLegend(QChart* chart, QLineSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

// The runs of consecutive rows that have a value.
QList<QList<QPointF>> runsOf(const QList<double>& values)
{
    // A point's x is its row position, so gaps keep their width. The values 3, NaN, 5, 6 give two
    // runs: (0,3) and then (2,5), (3,6). Nothing but NaN gives no run at all.
    QList<QList<QPointF>> runs;
    bool open = false;
    for (qsizetype pos = 0; pos < values.size(); ++pos) {
        if (std::isnan(values.at(pos))) {
            open = false;
            continue;
        }
        if (!open)
            runs.append(QList<QPointF>());
        runs.last().append(QPointF(double(pos), values.at(pos)));
        open = true;
    }
    return runs;
}

} // namespace

TDbLineChart::TDbLineChart(QWidget* parent) : QChartView(parent), m_chart(new QChart)
{
    setRenderHint(QPainter::Antialiasing);
    m_chart->setTitle(QStringLiteral("折线图"));
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_axisX = new QCategoryAxis;
    // Puts a label at its category's end value, which placeLabels sets to the row position, so the
    // text stands under the point.
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_axisY = new QValueAxis;
    m_axisY->setLabelFormat(QStringLiteral("%.2f"));
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    setChart(m_chart);
    // The shadow's offset is fixed in pixels, so its axis coordinates change whenever the plot
    // area does.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeDepth(); });
    rebuild();
}

TDbLineChart::~TDbLineChart() = default;

void TDbLineChart::SetTitle(const QString& title)
{
    m_chart->setTitle(title);
}

// Both axes must already belong to the chart, and the series has to be added before it can be
// attached to them. The chart owns the series from then on.
QLineSeries* TDbLineChart::newLine(const QPen& pen, const QImage& marker, bool markers)
{
    auto* line = new QLineSeries;
    line->setPen(pen);
    line->setColor(pen.color());
    line->setPointsVisible(markers);
    if (markers) {
        line->setMarkerSize(MarkerSize);
        line->setLightMarker(marker);
    }
    line->setPointLabelsVisible(false);
    m_chart->addSeries(line);
    line->attachAxis(m_axisX);
    line->attachAxis(m_axisY);
    return line;
}

QLineSeries* TDbLineChart::AddSeries(const QString& name, const QString& title, const QColor& color, bool inLegend)
{
    QPen depthPen(color.darker(170));
    depthPen.setWidth(3);
    QLineSeries* depth = newLine(depthPen, QImage(), false);
    depth->setVisible(false);
    hideFromLegend(m_chart, depth);

    QPen pen(color);
    pen.setWidth(2);
    QLineSeries* series = newLine(pen, squareMarker(color), true);
    series->setObjectName(name);
    series->setName(title);
    if (!inLegend)
        hideFromLegend(m_chart, series);

    Binding binding;
    binding.series = series;
    // The first shadow always exists; draw copies its pen for the shadows of further runs.
    binding.depths = {depth};
    m_bindings.append(binding);
    return series;
}

// The pointer leads into m_bindings and is good only until that list changes. A series not made by
// AddSeries gives null.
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
    // Several series may share one data set; the unique connection keeps a single change from
    // running rebuild once for each of them.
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
    // Cleared before the search below, so that this binding does not count as a remaining user of
    // the data set.
    binding->data = nullptr;
    const bool stillUsed = std::any_of(m_bindings.cbegin(), m_bindings.cend(),
                                       [data](const Binding& b) { return b.data == data; });
    // The signals are shared by all series on the same data set and are cut only when the last one
    // leaves.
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
    m_points = 0;
    bool labelled = false;
    // Both bounds start at zero, so the Y axis always takes in the zero line: values of 120 and
    // 300 span 0 to 300, and -50 and 20 span -50 to 20.
    double low = 0;
    double high = 0;
    for (Binding& b : m_bindings) {
        b.values.clear();
        const ds::DataSet* data = b.data;
        const int valueField = data ? fieldOf(*data, b.valueField) : -1;
        if (data && valueField >= 0) {
            for (int pos = 0; pos < data->recordCount(); ++pos) {
                const std::optional<double> y = plotValue(data->valueAt(pos, valueField));
                // A row without a value still takes a place, which keeps the index equal to the
                // row position.
                b.values.append(y.value_or(std::nan("")));
                if (y) {
                    low = std::min(low, *y);
                    high = std::max(high, *y);
                }
            }
            // The labels come from the first series whose value field is found; the others share
            // them by row position.
            if (!labelled) {
                const int labelField = fieldOf(*data, b.labelField);
                for (int pos = 0; pos < data->recordCount(); ++pos)
                    m_labels.append(data->displayTextAt(pos, labelField));
                labelled = true;
            }
            m_points = std::max(m_points, int(b.values.size()));
        }
        draw(b);
    }
    placeLabels();
    // Equal bounds mean that there are no values or only zeros; the axis then starts from 0 to 1
    // instead of an empty range.
    if (high == low)
        high = low + 1;
    m_axisY->setRange(low, high);
    // May widen the range to round tick values, so the shadows are placed only afterwards.
    m_axisY->applyNiceNumbers();
    placeDepth();
}

void TDbLineChart::draw(Binding& b)
{
    const QList<QList<QPointF>> runs = runsOf(b.values);
    // One line for each run, so that the line breaks where a row has no value.
    while (b.pieces.size() < runs.size() - 1) {
        // The main series draws the first run, so three runs need two pieces. Each piece comes
        // with a shadow, keeping depths one longer than pieces.
        QLineSeries* piece = newLine(b.series->pen(), b.series->lightMarker(), true);
        hideFromLegend(m_chart, piece);
        b.pieces.append(piece);
        QLineSeries* depth = newLine(b.depths.constFirst()->pen(), QImage(), false);
        depth->setVisible(m_3d);
        hideFromLegend(m_chart, depth);
        b.depths.append(depth);
    }
    b.series->replace(runs.isEmpty() ? QList<QPointF>() : runs.constFirst());
    // Pieces left over from an earlier load with more gaps are emptied and kept for reuse.
    for (qsizetype i = 0; i < b.pieces.size(); ++i)
        b.pieces.at(i)->replace(i + 1 < runs.size() ? runs.at(i + 1) : QList<QPointF>());
}

void TDbLineChart::placeLabels()
{
    // One category per row; as many labels as their text leaves room for, level when they all
    // fit, slanted otherwise.
    for (const QString& label : m_axisX->categoriesLabels())
        m_axisX->remove(label);
    const QFontMetrics metrics(m_axisX->labelsFont());
    int widest = 0;
    for (const QString& label : std::as_const(m_labels))
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const double width = std::max(1.0, m_chart->plotArea().width());
    const double level = widest + LabelGap;
    // Example: with a widest label of 60, a font height of 14 and 20 rows on 600 pixels, level
    // labels need 20 * 70 = 1400 and do not fit. A slanted one takes about 62, which leaves room
    // for 9 - 1 = 8, so the step is 3 and rows 0, 3, up to 18 are labelled.
    const double slanted = (widest + metrics.height()) * std::cos(qDegreesToRadians(Slant)) + LabelGap;
    const bool allLevel = m_labels.size() * level <= width;
    const int room = std::max(1, int(width / (allLevel ? level : slanted)) - 1);
    const int step = allLevel ? 1 : std::max(1, int(std::ceil(double(m_labels.size()) / room)));
    QStringList used;
    for (int i = 0; i < m_labels.size(); i += step) {
        QString label = m_labels.at(i);
        while (used.contains(label))  // the axis holds every label once
            label += QChar(0x200B);
        // Repeated texts differ only by invisible zero width spaces, which AxisLabels strips
        // again.
        used << label;
        m_axisX->append(label, i);
    }
    m_axisX->setLabelsAngle(allLevel ? 0 : int(Slant));
    m_axisX->setStartValue(-0.5);
    // Half a slot is left on either side: four rows span -0.5 to 3.5, and no rows still give a
    // range of width 1.
    m_axisX->setRange(-0.5, std::max(0, m_points - 1) + 0.5);
}

void TDbLineChart::Set3D(bool on)
{
    m_3d = on;
    placeDepth();
}

void TDbLineChart::placeDepth()
{
    const QRectF area = m_chart->plotArea();
    // Axis units per pixel: a range of 10 across 500 pixels gives 0.02, so the 5 pixel offset
    // becomes 0.1. Without an area the offset is zero.
    const double xPerPixel = area.width() > 0 ? (m_axisX->max() - m_axisX->min()) / area.width() : 0;
    const double yPerPixel = area.height() > 0 ? (m_axisY->max() - m_axisY->min()) / area.height() : 0;
    for (Binding& b : m_bindings) {
        // Line i and shadow i belong together: the main series first, then the pieces in run
        // order.
        QList<QLineSeries*> lines{b.series};
        lines += b.pieces;
        for (qsizetype i = 0; i < lines.size() && i < b.depths.size(); ++i) {
            QList<QPointF> shadow;
            // A hidden main series gets empty shadows, so none is left standing alone.
            if (m_3d && b.series->isVisible()) {
                for (const QPointF& p : lines.at(i)->points())
                    shadow.append(QPointF(p.x() + DepthPixels * xPerPixel, p.y() + DepthPixels * yPerPixel));
            }
            b.depths.at(i)->replace(shadow);
            b.depths.at(i)->setVisible(m_3d);
        }
    }
}

void TDbLineChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // How many labels fit depends on the plot's width, so they are thinned out again for the new
    // size.
    rebuild();
}

QStringList TDbLineChart::Labels() const
{
    return m_labels;
}

QStringList TDbLineChart::AxisLabels() const
{
    QStringList labels;
    for (const QString& label : m_axisX->categoriesLabels())
        labels << QString(label).remove(QChar(0x200B));
    return labels;
}

QList<double> TDbLineChart::Values(const QLineSeries* series) const
{
    const Binding* binding = bindingOf(series);
    return binding ? binding->values : QList<double>();
}

QList<QLineSeries*> TDbLineChart::Series() const
{
    QList<QLineSeries*> series;
    for (const Binding& b : m_bindings)
        series << b.series;
    return series;
}
