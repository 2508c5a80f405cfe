// The task's interval checked through the engine, with its records.

#include "interval_check.h"
#include "lesson_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using inductive::kRuleAddOne;
using inductive::kRuleTripleAddOne;
using lesson_test::Sequence;

class IntervalTest : public testing::TestWithParam<inductive::RuleIndex> {};

TEST_P(IntervalTest, EveryNumberOfTheTaskReachesOneWithItsRecords)
{
    const inductive::RuleIndex rule = GetParam();
    lesson::IntervalCheck interval(lesson::kTaskIntervalFirst, lesson::kTaskIntervalLast, rule);
    EXPECT_EQ(interval.size(), 2001);
    EXPECT_FALSE(interval.done());
    // In slices, as the page does it.
    while (!interval.advance(300)) {}
    ASSERT_EQ(interval.checked(), 2001);
    EXPECT_EQ(interval.reachedOne(), 2001);

    lesson::IntervalRecord most, highest;
    double sum = 0;
    for (long long n = lesson::kTaskIntervalFirst; n <= lesson::kTaskIntervalLast; ++n) {
        const std::vector<double> values = Sequence(n, rule);
        const int steps = static_cast<int>(values.size()) - 1;
        const double peak = *std::max_element(values.begin(), values.end());
        EXPECT_EQ(interval.steps()[static_cast<std::size_t>(n - lesson::kTaskIntervalFirst)], steps) << n;
        sum += steps;
        if (steps > most.figure)
            most = {static_cast<inductive::Long>(n), static_cast<double>(steps)};
        if (peak > highest.figure)
            highest = {static_cast<inductive::Long>(n), peak};
    }
    EXPECT_EQ(interval.mostSteps().number, most.number);
    EXPECT_EQ(interval.mostSteps().figure, most.figure);
    EXPECT_EQ(interval.highestPeak().number, highest.number);
    EXPECT_EQ(interval.highestPeak().figure, highest.figure);
    EXPECT_DOUBLE_EQ(interval.meanSteps(), sum / 2001);
}

INSTANTIATE_TEST_SUITE_P(BothRules, IntervalTest, testing::Values(kRuleAddOne, kRuleTripleAddOne));

TEST(Interval, ANumberThatLeavesTheRangeCountsAsNotReachingOne)
{
    // 3n + 1 of 1 431 655 765 is past the Long range at the first step;
    // 1 431 655 764 halves twice to 357 913 941, whose 3n + 1 is 2^30.
    lesson::IntervalCheck interval(1431655764, 1431655765, kRuleTripleAddOne);
    EXPECT_TRUE(interval.advance(10));
    EXPECT_EQ(interval.reachedOne(), 1);
    EXPECT_EQ(interval.steps(), (std::vector<int>{33, 0}));
    EXPECT_EQ(interval.mostSteps().number, 1431655764);
}

}  // namespace
