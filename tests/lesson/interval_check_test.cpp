// The task's interval checked through the engine, with its records and its
// induction.

#include "interval_check.h"
#include "lesson_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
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

TEST_P(IntervalTest, TheInductionFollowsEachNumberUntilItFallsBelowItself)
{
    const inductive::RuleIndex rule = GetParam();
    lesson::IntervalCheck interval(lesson::kTaskIntervalFirst, lesson::kTaskIntervalLast, rule);
    EXPECT_FALSE(interval.proved());
    while (!interval.advance(300)) {}

    long long fallSum = 0;
    long long stepSum = 0;
    long long longestNumber = 0;
    lesson_test::IndependentFall longest;
    for (long long n = lesson::kTaskIntervalFirst; n <= lesson::kTaskIntervalLast; ++n) {
        const lesson_test::IndependentFall fall = lesson_test::FallOf(n, rule);
        ASSERT_GT(fall.step, 0) << n;
        EXPECT_EQ(interval.fallSteps()[static_cast<std::size_t>(n - lesson::kTaskIntervalFirst)], fall.step) << n;
        fallSum += fall.step;
        stepSum += static_cast<long long>(Sequence(n, rule).size()) - 1;
        if (fall.step > longest.step) {
            longest = fall;
            longestNumber = n;
        }
    }
    EXPECT_EQ(interval.fell(), 2001);
    EXPECT_TRUE(interval.proved());
    EXPECT_EQ(interval.inductionSteps(), fallSum);
    EXPECT_EQ(interval.transcriptSteps(), stepSum);
    EXPECT_EQ(interval.longestFall().number, longestNumber);
    EXPECT_EQ(interval.longestFall().fall.step, longest.step);
    EXPECT_EQ(interval.longestFall().fall.value, longest.value);
    // Under n + 1 every number falls within 2 steps: an even one at once, an
    // odd one after its step up. So the first odd number above 1 holds it.
    if (rule == kRuleAddOne) {
        EXPECT_EQ(longestNumber, 3);
        EXPECT_EQ(longest.step, 2);
    }
    std::cout << "[ induction] rule " << rule << ": " << fallSum << " steps in all against " << stepSum
              << " for the whole transcripts; the longest fall " << longestNumber << " at step " << longest.step
              << " to " << longest.value << "\n";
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
    // It fell (to 715 827 882, at its first halving) but its neighbour did not:
    // the interval is not proved.
    EXPECT_EQ(interval.fallSteps(), (std::vector<int>{1, 0}));
    EXPECT_EQ(interval.fell(), 1);
    EXPECT_FALSE(interval.proved());
}

}  // namespace
