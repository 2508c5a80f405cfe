#pragma once

// A chart of the picture, painted with QPainter: its axes with their round
// ticks and numbers, their titles, the series as a line with dots or as
// dots alone with a small legend, the mark and the level. The point of the
// first series under the pointer, and one clicked, are reported by index.

#include "picture_chart.h"

#include <QColor>
#include <QPolygonF>
#include <QWidget>

#include <optional>

namespace ui {

class ChartView : public QWidget {
    Q_OBJECT

public:
    // The colours, for a look at the pixels too.
    static const QColor kFirstSeriesColour;
    static const QColor kSecondSeriesColour;
    static const QColor kMarkColour;
    static const QColor kLevelColour;

    explicit ChartView(QWidget* parent = nullptr);

    void draw(const PictureChart& chart);
    void clear();
    // What is drawn; none once cleared.
    const std::optional<PictureChart>& chart() const { return chart_; }

    // Whether the pointer points at the first series' points: hovered and
    // chosen are reported, and the point under the pointer is ringed.
    void setPointable(bool pointable);

    // Lengths at the zoom's factor: the margins, the dots, the fonts.
    void setScale(qreal factor);
    qreal scale() const { return scale_; }

    // Where the chart places its data in the widget, at its size and scale;
    // only while a chart is drawn.
    lesson::ChartGeometry geometry() const;

signals:
    // The index of the first series' point under the pointer, -1 for none.
    void pointHovered(int index);
    void pointChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont tickFont() const;
    // The nearest point of the first series, if near enough to `at`.
    std::optional<std::size_t> pointAt(const QPointF& at) const;
    void paintAxes(QPainter& painter, const lesson::ChartGeometry& geometry) const;
    void paintSeries(QPainter& painter, const lesson::ChartGeometry& geometry) const;
    void paintDots(QPainter& painter, const QPolygonF& points, const QColor& colour, qreal radius) const;
    void paintLegend(QPainter& painter, const lesson::ChartGeometry& geometry) const;

    std::optional<PictureChart> chart_;
    qreal scale_ = 1;
    bool pointable_ = false;
    int hovered_ = -1;
};

}  // namespace ui
