#include "chart_axis.h"

#include "grouped_number.h"

#include <algorithm>
#include <cmath>

namespace lesson {

namespace {

constexpr int kLinearTickTarget = 5;

// The round step, 1, 2 or 5 times a power of ten and at least 1, that cuts
// [0, highest] into about kLinearTickTarget parts.
double RoundStep(double highest)
{
    const double raw = std::max(highest / kLinearTickTarget, 1.0);
    double magnitude = 1;
    while (magnitude * 10 <= raw)
        magnitude *= 10;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw * (1 - 1e-9))
            return factor * magnitude;
    }
    return 10 * magnitude;
}

}  // namespace

ChartAxis::ChartAxis(AxisScale scale, double highest, double start, double end, AxisEnd axisEnd)
    : scale_(scale), lowest_(scale == AxisScale::Linear ? 0 : 1), start_(start), end_(end)
{
    if (!std::isfinite(highest))
        highest = 0;
    if (scale_ == AxisScale::Linear) {
        // Below 1 (a single point), the axis spans 0 to 1.
        const bool round = axisEnd == AxisEnd::Round || highest < 1;
        const double step = RoundStep(highest);
        const double steps = highest / step;
        const int count =
            round ? std::max(1, static_cast<int>(std::ceil(steps - 1e-9))) : static_cast<int>(std::floor(steps + 1e-9));
        highest_ = round ? count * step : highest;
        for (int i = 0; i <= count; ++i)
            ticks_.push_back({i * step, 0, GroupedNumber(i * step)});
    } else {
        double value = 1;
        ticks_.push_back({value, 0, GroupedNumber(value)});
        do {
            value *= 10;
            ticks_.push_back({value, 0, GroupedNumber(value)});
        } while (value < highest);
        highest_ = value;
    }
    for (AxisTick& tick : ticks_)
        tick.position = place(tick.value);
}

double ChartAxis::fraction(double value) const
{
    value = std::clamp(value, lowest_, highest_);
    // The axis's end exactly: on 32-bit x86, log10(h) / log10(h) can come out
    // a little off 1 (one of the two kept at extended precision).
    if (value == highest_)
        return 1;
    if (scale_ == AxisScale::Linear)
        return (value - lowest_) / (highest_ - lowest_);
    return std::log10(value) / std::log10(highest_);
}

double ChartAxis::place(double value) const
{
    if (std::isnan(value))
        value = lowest_;
    return start_ + fraction(value) * (end_ - start_);
}

}  // namespace lesson
