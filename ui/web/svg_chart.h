#pragma once

// Draws a chart into one of the page's <svg> elements: its axes with their
// ticks and numbers, from a ChartGeometry, and the data as a line through
// a dot per point or as many dots in one path. The chart is written as
// markup and put in at once: one call into the page, whatever its size.
// Only numbers and the ticks' digits go into it, never a user's text.

#include "chart_geometry.h"

#include <emscripten/val.h>

#include <string>
#include <vector>

namespace ui {

class SvgChart {
public:
    explicit SvgChart(emscripten::val svg);

    // Empties the chart.
    void clear();
    // The axes and the points, and the chart's name for a screen reader:
    // `asLine`, a line through the points and a dot (<circle>) on each, in
    // order; else many dots as one path, for a picture of thousands.
    void draw(const lesson::ChartGeometry& chart, const std::vector<lesson::ChartPoint>& points, bool asLine,
              const std::string& accessibleName);

    const emscripten::val& element() const { return svg_; }
    // The box for the chart as wide as the page now lays it out.
    lesson::ChartBox box() const;

private:
    emscripten::val svg_;
};

}  // namespace ui
