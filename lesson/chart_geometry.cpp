#include "chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace lesson {

// Room on the left for a tick's number of up to 8 digits with its spaces
// ("30 000 000"), below for the x axis's numbers, on the right for half of
// the last one.
ChartBox ChartBoxFor(double width)
{
    constexpr double kNarrowest = 280;
    width = std::max(std::round(width), kNarrowest);
    const double height = std::round(std::clamp(width * 0.47, 220.0, 320.0));
    return {width, height, 88, 12, width - 28, height - 28};
}

ChartGeometry::ChartGeometry(const ChartBox& box, double highestX, double highestY, AxisScale yScale)
    : box_(box),
      xAxis_(AxisScale::Linear, highestX, box.plotLeft, box.plotRight, AxisEnd::AtHighest),
      yAxis_(yScale, highestY, box.plotBottom, box.plotTop)
{
}

std::vector<ChartPoint> ChartGeometry::placeSequence(const std::vector<double>& values) const
{
    std::vector<ChartPoint> points;
    points.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        points.push_back(place(static_cast<double>(i), values[i]));
    return points;
}

std::optional<std::size_t> NearestPoint(const std::vector<ChartPoint>& points, ChartPoint at, double radius)
{
    std::optional<std::size_t> nearest;
    double best = radius * radius;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double dx = points[i].x - at.x;
        const double dy = points[i].y - at.y;
        const double distance = dx * dx + dy * dy;
        if (distance < best || (!nearest && distance <= best)) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace lesson
