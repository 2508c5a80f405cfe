#pragma once

// Draws a chart of the picture into one of the page's <svg> elements: its
// axes with their ticks, numbers and titles, the start's level, the series
// (a line through a dot per point, or many dots in one path), a legend
// where there are two, and the marked point. The chart is written as
// markup and put in at once: one call into the page, whatever its size.
// Only numbers, the ticks' digits and the picture's fixed titles go into
// it, never a user's text.

#include "chart_geometry.h"
#include "picture_chart.h"

#include <emscripten/val.h>

#include <vector>

namespace ui {

class SvgChart {
public:
    explicit SvgChart(emscripten::val svg);

    // Empties the chart.
    void clear();
    // Draws the chart as wide as the page now lays it out, named for a
    // screen reader; returns where the first series' points lie, in the
    // units of the chart's viewBox.
    std::vector<lesson::ChartPoint> draw(const PictureChart& chart);

    const emscripten::val& element() const { return svg_; }
    // The width that the page now gives the chart, in CSS px.
    double width() const;

private:
    emscripten::val svg_;
};

}  // namespace ui
