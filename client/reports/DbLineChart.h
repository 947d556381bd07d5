#pragma once
// TDbLineChart, the line chart of the charted statistics: line series bound to a data set, one
// point per visible row in the data set's row order, the point labels from a label field along
// the X axis and the values from each series' value field. A bound chart follows its data set
// (load, index, filter, inserted, changed and removed rows). A row without a value (NULL) has no
// point: the line breaks there rather than dropping to zero. The X labels are thinned out and
// slanted by the room their text needs, so each one shows whole. The "3D" view draws every line
// a second time, darker and a few pixels behind and above, as depth.

#include <QChartView>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

class QChart;
class QLineSeries;
class QCategoryAxis;
class QValueAxis;
namespace ds {
class DataSet;
}

class TDbLineChart : public QChartView {
    Q_OBJECT
public:
    explicit TDbLineChart(QWidget* parent = nullptr);
    ~TDbLineChart() override;

    // The chart's title ("折线图" unless the form gives another).
    void SetTitle(const QString& title);

    // A new line series (objectName `name`) with its legend title, its colour for line and
    // points, square point markers and no value marks; unbound until BindSeries.
    QLineSeries* AddSeries(const QString& name, const QString& title, const QColor& color, bool inLegend = true);

    // Binds `series` to `data`: labels from `labelField`, values from `valueField` (field
    // names, case ignored). The points are read at once and again on every change of `data`.
    void BindSeries(QLineSeries* series, const ds::DataSet* data, const QString& labelField,
                    const QString& valueField);
    // Leaves the series without data and without points.
    void DetachSeries(QLineSeries* series);

    // Reads the points of every bound series again.
    void Refresh();

    // The depth effect of the "3D" view.
    void Set3D(bool on);
    bool Is3D() const { return m_3d; }

    // What the chart shows, for checks: the X labels in row order, the labels the axis writes,
    // and a series' value of each row (NaN for a row without one).
    QStringList Labels() const;
    QStringList AxisLabels() const;
    QList<double> Values(const QLineSeries* series) const;
    QList<QLineSeries*> Series() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Binding {
        QLineSeries* series = nullptr;     // in the legend; draws the first run of values
        QList<QLineSeries*> pieces;        // further runs after a row without a value
        QList<QLineSeries*> depths;        // the shadow lines of the 3D view, one per run
        QPointer<const ds::DataSet> data;
        QString labelField;
        QString valueField;
        QList<double> values;              // per row, NaN without a value
    };

    Binding* bindingOf(const QLineSeries* series);
    const Binding* bindingOf(const QLineSeries* series) const;
    void follow(const ds::DataSet* data);
    void rebuild();
    void draw(Binding& binding);
    void placeLabels();
    void placeDepth();
    QLineSeries* newLine(const QPen& pen, const QImage& marker, bool markers);

    QChart* m_chart;
    QCategoryAxis* m_axisX;
    QValueAxis* m_axisY;
    QList<Binding> m_bindings;
    QStringList m_labels;
    int m_points = 0;
    bool m_3d = false;
};
