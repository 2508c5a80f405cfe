#pragma once

// One axis of a chart: the values it spans, from 0 (linear) or 1
// (logarithmic) up to the highest or a round value above it, the round
// values it marks, and where a value falls between the axis's two ends on
// the screen.

#include "runtime_values.h"

#include <vector>

namespace lesson {

enum class AxisScale { Linear, Logarithmic };
// Whether the axis ends at a round value at or above the highest (a value
// axis, so that its top tick frames the data) or at the highest itself (the
// steps or the numbers, whose last is the chart's right edge).
enum class AxisEnd { Round, AtHighest };

struct AxisTick {
    double value;
    double position;  // on the screen, between the axis's two ends
    inductive::Text label;
};

class ChartAxis {
public:
    // An axis for values up to `highest`, drawn from `start` (its lowest
    // value) to `end` (its highest) on the screen; `end` may be less than
    // `start`, as an upward y axis is.
    ChartAxis(AxisScale scale, double highest, double start, double end, AxisEnd axisEnd = AxisEnd::Round);

    AxisScale scale() const { return scale_; }
    double lowest() const { return lowest_; }
    double highest() const { return highest_; }
    // Linear: at most about 6 ticks, 1, 2 or 5 times a power of ten apart
    // (whole numbers at least 1 apart), none past the axis's end.
    // Logarithmic: every power of ten.
    const std::vector<AxisTick>& ticks() const { return ticks_; }
    // Where the value falls on the screen; a value outside the axis is
    // placed at its nearer end (below 1 on a logarithmic axis: at 1).
    double place(double value) const;

private:
    double fraction(double value) const;

    AxisScale scale_;
    double lowest_;
    double highest_;
    double start_;
    double end_;
    std::vector<AxisTick> ticks_;
};

}  // namespace lesson
