#pragma once

// A chart's drawing area and its two axes: x from 0 to the highest,
// linear; y from 0 (or 1) to a round value, linear or logarithmic. Places
// points in the area, in the chart's own units (an SVG's viewBox), and
// finds the point nearest to where the user points.

#include "chart_axis.h"

#include <optional>
#include <vector>

namespace lesson {

struct ChartPoint {
    double x;
    double y;
};

// The whole chart and, inside it, the area where the points go; the rest
// is room for the ticks' numbers.
struct ChartBox {
    double width;
    double height;
    double plotLeft;
    double plotTop;
    double plotRight;
    double plotBottom;
};

// The chart of a sequence and of an interval alike, for a chart drawn
// `width` CSS px wide: one unit of the SVG's viewBox a CSS px, so that its
// numbers have the size the page gives them on a phone as on a desktop;
// never narrower than a 320 px phone leaves it, about half as high as wide.
ChartBox ChartBoxFor(double width);

class ChartGeometry {
public:
    // For data up to (highestX, highestY).
    ChartGeometry(const ChartBox& box, double highestX, double highestY, AxisScale yScale);

    const ChartBox& box() const { return box_; }
    const ChartAxis& xAxis() const { return xAxis_; }
    const ChartAxis& yAxis() const { return yAxis_; }
    ChartPoint place(double x, double y) const { return {xAxis_.place(x), yAxis_.place(y)}; }
    // The points of a sequence: value i at step i.
    std::vector<ChartPoint> placeSequence(const std::vector<double>& values) const;

private:
    ChartBox box_;
    ChartAxis xAxis_;
    ChartAxis yAxis_;
};

// The index of the point nearest to `at`, if it lies within `radius`.
std::optional<std::size_t> NearestPoint(const std::vector<ChartPoint>& points, ChartPoint at, double radius);

}  // namespace lesson
