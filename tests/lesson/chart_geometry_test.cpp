// A chart's box, its points and the point nearest to a pointer.

#include "chart_geometry.h"
#include "lesson_test_support.h"
#include "proof_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using inductive::kRuleTripleAddOne;
using lesson::AxisScale;
using lesson_test::Transcript;

// Lays a real sequence out in a chart's box on both scales, then checks the box for several widths
// and the search for the point nearest to a pointer. The sequence goes from the engine's
// transcript through ProofFigures, whose step count and peak set the two axes, to placeSequence,
// which gives a point for each value at the same index. Later checks use that shared index to get
// from a point back to its value.
TEST(ChartGeometry, TheSequenceInTheBoxInOrderWithThePeakHighest)
{
    const lesson::ProofFigures figures(Transcript("27", kRuleTripleAddOne));
    for (const AxisScale scale : {AxisScale::Linear, AxisScale::Logarithmic}) {
        const lesson::ChartGeometry chart(lesson::ChartBoxFor(656), figures.steps(), figures.peak(), scale);
        const std::vector<lesson::ChartPoint> points = chart.placeSequence(figures.values());
        ASSERT_EQ(points.size(), figures.values().size());
        const lesson::ChartBox& box = chart.box();
        EXPECT_DOUBLE_EQ(points.front().x, box.plotLeft);
        EXPECT_DOUBLE_EQ(points.back().x, box.plotRight);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_GE(points[i].x, box.plotLeft);
            EXPECT_LE(points[i].x, box.plotRight);
            EXPECT_GE(points[i].y, box.plotTop);
            EXPECT_LE(points[i].y, box.plotBottom);
            // The first point has no point before it to compare with.
            if (i > 0) {
                EXPECT_GT(points[i].x, points[i - 1].x);
                // Larger values are higher up (smaller y).
                EXPECT_EQ(points[i].y<points[i - 1].y, figures.values()[i]> figures.values()[i - 1]) << i;
            }
        }
        // The smallest y is the highest point on the chart; its index leads back to the value,
        // which must be the peak.
        const auto top =
            std::min_element(points.begin(), points.end(),
                             [](const lesson::ChartPoint& a, const lesson::ChartPoint& b) { return a.y < b.y; });
        EXPECT_EQ(figures.values()[static_cast<std::size_t>(top - points.begin())], figures.peak());
        // The last value is 1. The linear axis runs from 0 to 10000 for the peak of 9232, so 1
        // lies a ten-thousandth of the plot's height above the bottom; the logarithmic axis starts
        // at 1, so it lies on the bottom itself.
        EXPECT_DOUBLE_EQ(points.back().y, box.plotBottom - (box.plotBottom - box.plotTop) *
                                                               (scale == AxisScale::Linear ? 1 / 10000.0 : 0));
    }
}

TEST(ChartGeometry, ABoxAsWideAsTheChartIsDrawnAndNoNarrowerThanAPhoneLeaves)
{
    for (const double width : {100.0, 296.0, 656.0, 2000.0}) {
        const lesson::ChartBox box = lesson::ChartBoxFor(width);
        // Widths under 280 are raised to it: 100 gives a box of 280, while 296 stays as it is.
        EXPECT_EQ(box.width, std::max(width, 280.0)) << width;
        EXPECT_GE(box.height, 220) << width;
        EXPECT_LE(box.height, 320) << width;
        EXPECT_LT(box.plotLeft, box.plotRight) << width;
        EXPECT_LT(box.plotTop, box.plotBottom) << width;
        EXPECT_LE(box.plotRight, box.width) << width;
        EXPECT_LE(box.plotBottom, box.height) << width;
    }
}

TEST(ChartGeometry, TheNearestPointWithinTheRadius)
{
    const std::vector<lesson::ChartPoint> points{{0, 0}, {10, 0}, {20, 0}, {20, 5}};
    EXPECT_EQ(lesson::NearestPoint(points, {9, 1}, 24), 1u);
    EXPECT_EQ(lesson::NearestPoint(points, {21, 4}, 24), 3u);
    // Of two as near, the first.
    EXPECT_EQ(lesson::NearestPoint(points, {5, 0}, 24), 0u);
    // The radius is inclusive: {44, 0} is exactly 24 from {20, 0}, and {20, 5} is a little
    // farther. One unit more to the right and nothing is found.
    EXPECT_EQ(lesson::NearestPoint(points, {44, 0}, 24), 2u);
    EXPECT_EQ(lesson::NearestPoint(points, {45, 0}, 24), std::nullopt);
    EXPECT_EQ(lesson::NearestPoint({}, {0, 0}, 24), std::nullopt);
}

}  // namespace
