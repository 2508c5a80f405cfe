// One axis of a chart: its round ticks and where values fall.

#include "chart_axis.h"
#include "grouped_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using lesson::AxisScale;

// Checks an axis in two ways: a table of highest values with the ticks expected for them, and a
// few positions worked out by hand. Each row builds one ChartAxis, and its ticks, labels, ends and
// positions are then held against each other as well as against the row. The end mode decides
// whether the axis runs on to a round tick or stops at the highest value.
struct TickCase {
    lesson::AxisScale scale;
    double highest;
    std::vector<double> ticks;
    lesson::AxisEnd end = lesson::AxisEnd::Round;
};

class ChartAxisTest : public testing::TestWithParam<TickCase> {};

TEST_P(ChartAxisTest, RoundTicksFromTheLowestToAtLeastTheHighest)
{
    const TickCase& c = GetParam();
    // The lowest value goes to position 100 and the highest to 0, so positions shrink as values
    // grow, as y does on a screen.
    const lesson::ChartAxis axis(c.scale, c.highest, 100, 0, c.end);
    std::vector<double> values;
    for (const lesson::AxisTick& tick : axis.ticks()) {
        values.push_back(tick.value);
        EXPECT_EQ(tick.label, lesson::GroupedNumber(tick.value));
        EXPECT_DOUBLE_EQ(tick.position, axis.place(tick.value));
    }
    EXPECT_EQ(values, c.ticks);
    EXPECT_EQ(axis.lowest(), c.ticks.front());
    // A Round axis ends on its last tick. An AtHighest axis ends at the value itself, but not
    // below 1, so that a highest value of 0 still leaves a range to divide by.
    if (c.end == lesson::AxisEnd::Round)
        EXPECT_EQ(axis.highest(), c.ticks.back());
    else
        EXPECT_EQ(axis.highest(), std::max(c.highest, 1.0));
    EXPECT_GE(axis.highest(), c.highest);
    // With AtHighest the last tick may stop short of the end: for 2002 it is 2000.
    EXPECT_LE(axis.ticks().back().value, axis.highest());
    EXPECT_DOUBLE_EQ(axis.place(axis.lowest()), 100);
    EXPECT_DOUBLE_EQ(axis.place(axis.highest()), 0);
}

// For 111 the step is 50, which gives a last tick of 150 when rounded and 100 when ending at the
// highest. On the logarithmic scale 10 is its own end, while 11 needs the next power, 100.
INSTANTIATE_TEST_SUITE_P(
    Scales, ChartAxisTest,
    testing::Values(TickCase{AxisScale::Linear, 0, {0, 1}}, TickCase{AxisScale::Linear, 1, {0, 1}},
                    TickCase{AxisScale::Linear, 3, {0, 1, 2, 3}}, TickCase{AxisScale::Linear, 10, {0, 2, 4, 6, 8, 10}},
                    TickCase{AxisScale::Linear, 111, {0, 50, 100, 150}},
                    TickCase{AxisScale::Linear, 9232, {0, 2000, 4000, 6000, 8000, 10000}},
                    TickCase{AxisScale::Linear, 2002, {0, 500, 1000, 1500, 2000, 2500}},
                    TickCase{AxisScale::Linear, 2002, {0, 500, 1000, 1500, 2000}, lesson::AxisEnd::AtHighest},
                    TickCase{AxisScale::Linear, 111, {0, 50, 100}, lesson::AxisEnd::AtHighest},
                    TickCase{AxisScale::Linear, 100, {0, 20, 40, 60, 80, 100}, lesson::AxisEnd::AtHighest},
                    TickCase{AxisScale::Linear, 0, {0, 1}, lesson::AxisEnd::AtHighest},
                    TickCase{AxisScale::Logarithmic, 0, {1, 10}}, TickCase{AxisScale::Logarithmic, 1, {1, 10}},
                    TickCase{AxisScale::Logarithmic, 10, {1, 10}}, TickCase{AxisScale::Logarithmic, 11, {1, 10, 100}},
                    TickCase{AxisScale::Logarithmic, 9232, {1, 10, 100, 1000, 10000}}));

TEST(ChartAxis, PlacesValuesInProportionAndOutsideOnesAtTheEnds)
{
    const lesson::ChartAxis linear(AxisScale::Linear, 10, 0, 200);
    EXPECT_DOUBLE_EQ(linear.place(5), 100);
    EXPECT_DOUBLE_EQ(linear.place(-3), 0);
    EXPECT_DOUBLE_EQ(linear.place(40), 200);
    // Three decades share 300 units, 100 each, so 10 lies at 200 and 100 at 100. Zero and NaN have
    // no logarithm to place and go to the lowest end.
    const lesson::ChartAxis log(AxisScale::Logarithmic, 1000, 300, 0);
    EXPECT_DOUBLE_EQ(log.place(10), 200);
    EXPECT_DOUBLE_EQ(log.place(100), 100);
    EXPECT_DOUBLE_EQ(log.place(0), 300);
    EXPECT_DOUBLE_EQ(log.place(std::nan("")), 300);
}

}  // namespace
