#pragma once

// A chart as the picture's behaviour describes it, in the data's own units:
// its series, the marks on it, its axes' titles and its name for a screen
// reader. Each renderer places it in its own box with lesson::ChartGeometry
// and draws it in its own way.

#include "chart_axis.h"
#include "chart_geometry.h"

#include <optional>
#include <vector>

namespace ui {

enum class SeriesStyle {
    Line,  // a line through the points, a dot on each: a sequence
    Dots,  // a dot a point, for thousands of them
};

// Point i lies at (firstX + i, values[i]).
struct ChartSeries {
    std::vector<double> values;
    double firstX = 0;
    SeriesStyle style = SeriesStyle::Line;
    const char* name = "";  // for a legend; empty: no legend
};

struct PictureChart {
    std::vector<ChartSeries> series;  // the first one is what a pointer points at
    double highestX = 0;
    double highestY = 0;
    lesson::AxisScale yScale = lesson::AxisScale::Linear;
    const char* xTitle = "";
    const char* yTitle = "";
    // A point to mark (where the sequence first falls below its start), and
    // a level to draw across the chart (the start's), in the data's units.
    std::optional<lesson::ChartPoint> mark;
    std::optional<double> level;
    inductive::Text accessibleName;
};

}  // namespace ui
