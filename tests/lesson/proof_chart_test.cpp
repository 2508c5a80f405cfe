// The figures and the chart's geometry that the page shows beside the
// window: a transcript's steps and peak, read from its text and tallied as
// it is written, the task's interval and its records, the numbers grouped as Bulgarian writes them, the axes' round
// ticks and where values fall in the chart.

#include "chart_geometry.h"
#include "grouped_number.h"
#include "interval_check.h"
#include "proof_figures.h"
#include "sequence_check.h"
#include "tally_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using inductive::kRuleAddOne;
using inductive::kRuleTripleAddOne;

// Runs the engine on a fresh box that keeps its text and returns what was written. A RuntimeError
// from the check passes through to the test, so input that overflows goes through TranscriptSoFar
// instead.
inductive::Text Transcript(const std::string& input, inductive::RuleIndex rule)
{
    inductive::MemoryBox box;
    inductive::CheckNumber(input, rule, box);
    return box.ReadText();
}

// The sequence worked out apart from the engine, in a wider type.
std::vector<double> Sequence(long long n, inductive::RuleIndex rule)
{
    // The start itself is the first value, so there is one value more than there are steps: 6
    // under the add-one rule gives 6, 3, 4, 2, 1, five values and four steps.
    std::vector<double> values{static_cast<double>(n)};
    while (n > 1) {
        // An even number is halved under both rules; an odd one depends on the rule: 3 becomes 4
        // with n + 1 and 10 with 3n + 1. The loop ends at 1 or below, so a start of 1 gives just
        // {1}.
        n = n % 2 == 0 ? n / 2 : (rule == kRuleAddOne ? n + 1 : 3 * n + 1);
        values.push_back(static_cast<double>(n));
    }
    return values;
}

// An input, the rule to run it under and the full list of values expected. Steps and peak are
// worked out from that list, so a new case needs no further figures.
struct FiguresCase {
    const char* input;
    inductive::RuleIndex rule;
    std::vector<double> values;
};

class ProofFiguresTest : public testing::TestWithParam<FiguresCase> {};

TEST_P(ProofFiguresTest, StepsAndPeakOfTheTranscript)
{
    const FiguresCase& c = GetParam();
    const ui::ProofFigures figures(Transcript(c.input, c.rule));
    EXPECT_EQ(figures.values(), c.values);
    // The start is a value but not a step, hence one less than the size: {2.5, 1} is one step and
    // {0} is none.
    EXPECT_EQ(figures.steps(), static_cast<int>(c.values.size()) - 1);
    EXPECT_EQ(figures.peak(), *std::max_element(c.values.begin(), c.values.end()));
}

// Besides whole numbers, the cases fix how unusual input is read: "abc" and the empty text give
// the single value 0, "-6" runs as 6, and 2.5 goes to 1 in one step.
INSTANTIATE_TEST_SUITE_P(Inputs, ProofFiguresTest,
                         testing::Values(FiguresCase{"27", kRuleTripleAddOne, Sequence(27, kRuleTripleAddOne)},
                                         FiguresCase{"27", kRuleAddOne, Sequence(27, kRuleAddOne)},
                                         FiguresCase{"97", kRuleTripleAddOne, Sequence(97, kRuleTripleAddOne)},
                                         FiguresCase{"9999", kRuleTripleAddOne, Sequence(9999, kRuleTripleAddOne)},
                                         FiguresCase{"1", kRuleAddOne, {1}}, FiguresCase{"abc", kRuleAddOne, {0}},
                                         FiguresCase{"", kRuleTripleAddOne, {0}},
                                         FiguresCase{"-6", kRuleAddOne, Sequence(6, kRuleAddOne)},
                                         FiguresCase{"2.5", kRuleAddOne, {2.5, 1}}));

TEST(ProofFigures, TheTaskStatementsExample)
{
    // Known figures, written out by hand here, so that a mistake shared by the engine and Sequence
    // would still show: 27 under 3n + 1 takes 111 steps and climbs to 9232.
    const ui::ProofFigures figures(Transcript("27", kRuleTripleAddOne));
    EXPECT_EQ(figures.steps(), 111);
    EXPECT_EQ(ui::GroupedNumber(figures.peak()), "9\u00A0232");
    EXPECT_TRUE(figures.reachesOne());
}

TEST(ProofFigures, EmptyAndCutShortTranscripts)
{
    // A text with no values must give 0 steps, not the -1 that size minus one would yield.
    const ui::ProofFigures none("");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.steps(), 0);
    EXPECT_FALSE(none.reachesOne());
    // An error leaves what was written: the lines so far count.
    const ui::ProofFigures cut(inductive::Text(inductive::kTranscriptHeader) + "7\r\n22\r\n11");
    // The last line, 11, has no line end and still counts when a whole text is read at once.
    // TallyBox differs here: it leaves an unfinished line out.
    EXPECT_EQ(cut.values(), (std::vector<double>{7, 22, 11}));
    EXPECT_EQ(cut.steps(), 2);
    EXPECT_EQ(cut.peak(), 22);
    // The last value is 11, so the sequence was cut before it came to 1.
    EXPECT_FALSE(cut.reachesOne());
}

// What a check leaves in a box that keeps its text, also when it ends in
// the overflow error.
inductive::Text TranscriptSoFar(const std::string& input, inductive::RuleIndex rule)
{
    // The box stands outside the try block so that the lines written before the error can still be
    // read after it is caught.
    inductive::MemoryBox box;
    try {
        inductive::CheckNumber(input, rule, box);
    } catch (const inductive::RuntimeError&) {
    }
    return box.ReadText();
}

// Holds figures tallied during writing against figures read afterwards from the finished text. The
// transcript is printed with a failure, since the two sets of numbers alone would not say which
// input was at fault.
void ExpectTheSameFigures(const ui::ProofFigures& tallied, const inductive::Text& transcript)
{
    const ui::ProofFigures figures(transcript);
    EXPECT_EQ(tallied.values(), figures.values()) << transcript;
    EXPECT_EQ(tallied.steps(), figures.steps()) << transcript;
    EXPECT_EQ(tallied.peak(), figures.peak()) << transcript;
    EXPECT_EQ(tallied.reachesOne(), figures.reachesOne()) << transcript;
}

TEST(TallyBox, ReadsWhatProofFiguresReadsOfEveryTranscriptOfTheTask)
{
    for (const inductive::RuleIndex rule : {kRuleAddOne, kRuleTripleAddOne}) {
        // One box for all: each check's first write starts its figures over.
        ui::TallyBox box;
        for (inductive::Long n = ui::kTaskIntervalFirst; n <= ui::kTaskIntervalLast; ++n) {
            const std::string input = inductive::LongToText(n);
            // The same input is checked twice: here into the tallying box, and on the next line,
            // through Transcript, into a box that keeps its text for comparison.
            inductive::CheckNumber(input, rule, box);
            ExpectTheSameFigures(box.figures(), Transcript(input, rule));
        }
    }
}

TEST(TallyBox, WrittenALineOrSomeAtATimeItReadsTheWholeLines)
{
    const inductive::Text header = inductive::kTranscriptHeader;
    // The first text is fed to the box and the second is what its figures must match. They differ
    // where the text ends in the middle of a line: of "8\r\n4" just the 8 counts.
    const struct {
        inductive::Text text;
        inductive::Text wholeLines;
    } cases[] = {{Transcript("27", kRuleTripleAddOne), Transcript("27", kRuleTripleAddOne)},
                 {Transcript("2.5", kRuleAddOne), Transcript("2.5", kRuleAddOne)},
                 {Transcript("abc", kRuleAddOne), Transcript("abc", kRuleAddOne)},
                 {TranscriptSoFar("1431655765", kRuleTripleAddOne), TranscriptSoFar("1431655765", kRuleTripleAddOne)},
                 {"", ""},
                 {"\r\n\r\n", "\r\n\r\n"},
                 {header + "7\r\n22\r\n11", header + "7\r\n22\r\n"},
                 {"8\r\n4", "8\r\n"}};
    for (const auto& c : cases) {
        // Whole lines, one at a time, then two at a time, then all at once.
        for (const int linesAtATime : {1, 2, 1000}) {
            ui::TallyBox box;
            // Gives the box an earlier value and then empties it, as before a new check. If the
            // clearing did not start the figures over, the 9 would turn up as the first value of
            // the case.
            box.ReplaceText("9\r\n");
            box.ReplaceText({});
            std::size_t start = 0;
            while (start < c.text.size()) {
                std::size_t end = start;
                // Moves the end forward by up to the wanted number of lines. No case has as many
                // as 1000 lines, so that count takes the whole text in one piece.
                for (int i = 0; i < linesAtATime && end < c.text.size(); ++i) {
                    const std::size_t lineEnd = c.text.find(inductive::kLineEnd, end);
                    // The slice includes the line end. Where none is left, it runs to the end of
                    // the text, so the last slice of "8\r\n4", taken a line at a time, is the bare
                    // 4.
                    end = lineEnd == std::string::npos ? c.text.size() : lineEnd + std::strlen(inductive::kLineEnd);
                }
                // As the engine appends: what it read, and the new text.
                EXPECT_EQ(box.ReadText(), "");
                // The box reads back as empty, so what it is handed is just the new slice. That is
                // how it can follow a long transcript without storing it.
                box.ReplaceText(box.ReadText() + c.text.substr(start, end - start));
                start = end;
            }
            // For the empty case the loop above did not run, so this checks the state right after
            // clearing.
            ExpectTheSameFigures(box.figures(), c.wholeLines);
        }
    }
}

TEST(GroupedNumber, GroupsOfThreeWithANoBreakSpace)
{
    // Grouping starts at the fourth digit, so 999 stays whole and 1000 is split. The minus sign is
    // not counted as a digit, and 2.5 keeps its point because GroupedNumber does not turn it into
    // a comma.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1\u00A0000"},
                 {9232, "9\u00A0232"},
                 {1276936, "1\u00A0276\u00A0936"},
                 {2147483647, "2\u00A0147\u00A0483\u00A0647"},
                 {-9232, "-9\u00A0232"},
                 {2.5, "2.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::GroupedNumber(c.value), c.text) << c.value;
}

TEST(GroupedNumber, DecimalsWithACommaOrAPoint)
{
    // GroupedDecimal writes a decimal comma, groups the whole part and pads to the asked number of
    // digits: 1276.5 with two digits ends in ",50".
    EXPECT_EQ(ui::GroupedDecimal(67.114, 2), "67,11");
    EXPECT_EQ(ui::GroupedDecimal(1276.5, 2), "1\u00A0276,50");
    EXPECT_EQ(ui::GroupedDecimal(0.004, 2), "0,00");
    // A negative value that rounds to zero must lose its sign, or the page would show "-0,00".
    EXPECT_EQ(ui::GroupedDecimal(-0.004, 2), "0,00");
    // A half is rounded away from zero: -2.5 without decimals is -3, not -2.
    EXPECT_EQ(ui::GroupedDecimal(-2.5, 0), "-3");
    // PlainDecimal keeps the point and does not group, as 1276936.0 below shows.
    EXPECT_EQ(ui::PlainDecimal(12.345, 1), "12.3");
    EXPECT_EQ(ui::PlainDecimal(0.05, 1), "0.1");
    EXPECT_EQ(ui::PlainDecimal(-3, 1), "-3.0");
    EXPECT_EQ(ui::PlainDecimal(1276936.04, 1), "1276936.0");
}

// The parameter is the rule, so the whole interval is walked once under n + 1 and once under 3n +
// 1.
class IntervalTest : public testing::TestWithParam<inductive::RuleIndex> {};

TEST_P(IntervalTest, EveryNumberOfTheTaskReachesOneWithItsRecords)
{
    const inductive::RuleIndex rule = GetParam();
    ui::IntervalCheck interval(ui::kTaskIntervalFirst, ui::kTaskIntervalLast, rule);
    EXPECT_EQ(interval.size(), 2001);
    EXPECT_FALSE(interval.done());
    // In slices, as the page does it.
    while (!interval.advance(300)) {}
    // Slices of 300 do not divide 2001 evenly: six cover 1800 numbers and the seventh has 201
    // left. The count shows that the short last slice neither skips numbers nor runs past the end.
    ASSERT_EQ(interval.checked(), 2001);
    EXPECT_EQ(interval.reachedOne(), 2001);

    // The records are worked out again here from Sequence, independently of the engine and of the
    // interval's own bookkeeping.
    ui::IntervalRecord most, highest;
    double sum = 0;
    for (long long n = ui::kTaskIntervalFirst; n <= ui::kTaskIntervalLast; ++n) {
        const std::vector<double> values = Sequence(n, rule);
        const int steps = static_cast<int>(values.size()) - 1;
        const double peak = *std::max_element(values.begin(), values.end());
        // The steps are stored by offset from the interval's first number, so that number is at
        // index 0.
        EXPECT_EQ(interval.steps()[static_cast<std::size_t>(n - ui::kTaskIntervalFirst)], steps) << n;
        sum += steps;
        // The strict comparison keeps the earliest number when several tie. Ties are to be
        // expected for the peak, because sequences that meet climb to the same values, so the
        // interval has to keep the first one too.
        if (steps > most.figure)
            most = {static_cast<inductive::Long>(n), static_cast<double>(steps)};
        if (peak > highest.figure)
            highest = {static_cast<inductive::Long>(n), peak};
    }
    EXPECT_EQ(interval.mostSteps().number, most.number);
    EXPECT_EQ(interval.mostSteps().figure, most.figure);
    EXPECT_EQ(interval.highestPeak().number, highest.number);
    EXPECT_EQ(interval.highestPeak().figure, highest.figure);
    // The mean is taken over the 2001 numbers of the interval. Both sides are floating-point
    // quotients, so they are compared with a small tolerance.
    EXPECT_DOUBLE_EQ(interval.meanSteps(), sum / 2001);
}

INSTANTIATE_TEST_SUITE_P(BothRules, IntervalTest, testing::Values(kRuleAddOne, kRuleTripleAddOne));

TEST(Interval, ANumberThatLeavesTheRangeCountsAsNotReachingOne)
{
    // 3n + 1 of 1 431 655 765 is past the Long range at the first step;
    // 1 431 655 764 halves twice to 357 913 941, whose 3n + 1 is 2^30.
    ui::IntervalCheck interval(1431655764, 1431655765, kRuleTripleAddOne);
    // The slice is larger than the two numbers left; one call finishes the interval and says so by
    // returning true.
    EXPECT_TRUE(interval.advance(10));
    EXPECT_EQ(interval.reachedOne(), 1);
    // Two halvings, one 3n + 1 step to 2^30 and thirty halvings down to 1 make 33. The number that
    // overflowed at its first step keeps its place in the list with 0 steps.
    EXPECT_EQ(interval.steps(), (std::vector<int>{33, 0}));
    EXPECT_EQ(interval.mostSteps().number, 1431655764);
}

// An axis to build and the exact tick values it should have. The end is the last member and has a
// default, so cases for a rounded axis can leave it out.
struct TickCase {
    ui::AxisScale scale;
    double highest;
    std::vector<double> ticks;
    ui::AxisEnd end = ui::AxisEnd::Round;
};

class ChartAxisTest : public testing::TestWithParam<TickCase> {};

TEST_P(ChartAxisTest, RoundTicksFromTheLowestToAtLeastTheHighest)
{
    const TickCase& c = GetParam();
    // Low values go to position 100 and high ones to 0, as on a vertical axis, where screen
    // coordinates grow downwards.
    const ui::ChartAxis axis(c.scale, c.highest, 100, 0, c.end);
    std::vector<double> values;
    for (const ui::AxisTick& tick : axis.ticks()) {
        values.push_back(tick.value);
        EXPECT_EQ(tick.label, ui::GroupedNumber(tick.value));
        // A tick must stand exactly where a data point of the same value would be drawn.
        EXPECT_DOUBLE_EQ(tick.position, axis.place(tick.value));
    }
    EXPECT_EQ(values, c.ticks);
    EXPECT_EQ(axis.lowest(), c.ticks.front());
    // A rounded axis runs on to its last tick: 111 gives an axis to 150. One that ends at the
    // highest value stops at 111, with its last tick at 100. A highest value below 1 is raised to
    // 1, so the axis has some length.
    if (c.end == ui::AxisEnd::Round)
        EXPECT_EQ(axis.highest(), c.ticks.back());
    else
        EXPECT_EQ(axis.highest(), std::max(c.highest, 1.0));
    EXPECT_GE(axis.highest(), c.highest);
    EXPECT_LE(axis.ticks().back().value, axis.highest());
    EXPECT_DOUBLE_EQ(axis.place(axis.lowest()), 100);
    EXPECT_DOUBLE_EQ(axis.place(axis.highest()), 0);
}

using ui::AxisScale;
// Linear ticks go up in round steps such as 1, 2, 20, 50, 500 or 2000; logarithmic ones are powers
// of ten. At the edge, 10 still fits an axis to 10 while 11 needs one to 100. A highest value of 0
// still yields two ticks.
INSTANTIATE_TEST_SUITE_P(
    Scales, ChartAxisTest,
    testing::Values(TickCase{AxisScale::Linear, 0, {0, 1}}, TickCase{AxisScale::Linear, 1, {0, 1}},
                    TickCase{AxisScale::Linear, 3, {0, 1, 2, 3}}, TickCase{AxisScale::Linear, 10, {0, 2, 4, 6, 8, 10}},
                    TickCase{AxisScale::Linear, 111, {0, 50, 100, 150}},
                    TickCase{AxisScale::Linear, 9232, {0, 2000, 4000, 6000, 8000, 10000}},
                    TickCase{AxisScale::Linear, 2002, {0, 500, 1000, 1500, 2000, 2500}},
                    TickCase{AxisScale::Linear, 2002, {0, 500, 1000, 1500, 2000}, ui::AxisEnd::AtHighest},
                    TickCase{AxisScale::Linear, 111, {0, 50, 100}, ui::AxisEnd::AtHighest},
                    TickCase{AxisScale::Linear, 100, {0, 20, 40, 60, 80, 100}, ui::AxisEnd::AtHighest},
                    TickCase{AxisScale::Linear, 0, {0, 1}, ui::AxisEnd::AtHighest},
                    TickCase{AxisScale::Logarithmic, 0, {1, 10}}, TickCase{AxisScale::Logarithmic, 1, {1, 10}},
                    TickCase{AxisScale::Logarithmic, 10, {1, 10}}, TickCase{AxisScale::Logarithmic, 11, {1, 10, 100}},
                    TickCase{AxisScale::Logarithmic, 9232, {1, 10, 100, 1000, 10000}}));

TEST(ChartAxis, PlacesValuesInProportionAndOutsideOnesAtTheEnds)
{
    const ui::ChartAxis linear(AxisScale::Linear, 10, 0, 200);
    EXPECT_DOUBLE_EQ(linear.place(5), 100);
    // Values outside the axis are held at its ends, -3 at the start and 40 at the far end, so a
    // point cannot be drawn outside the plot.
    EXPECT_DOUBLE_EQ(linear.place(-3), 0);
    EXPECT_DOUBLE_EQ(linear.place(40), 200);
    // Three powers of ten share 300 units, 100 for each: 10 lies one of them from the low end, at
    // 300 - 100 = 200.
    const ui::ChartAxis log(AxisScale::Logarithmic, 1000, 300, 0);
    EXPECT_DOUBLE_EQ(log.place(10), 200);
    EXPECT_DOUBLE_EQ(log.place(100), 100);
    // Zero has no logarithm, and NaN compares false with everything; both must come out at the low
    // end instead of as an unusable position.
    EXPECT_DOUBLE_EQ(log.place(0), 300);
    EXPECT_DOUBLE_EQ(log.place(std::nan("")), 300);
}

TEST(ChartGeometry, TheSequenceInTheBoxInOrderWithThePeakHighest)
{
    const ui::ProofFigures figures(Transcript("27", kRuleTripleAddOne));
    for (const AxisScale scale : {AxisScale::Linear, AxisScale::Logarithmic}) {
        const ui::ChartGeometry chart(ui::ChartBoxFor(656), figures.steps(), figures.peak(), scale);
        const std::vector<ui::ChartPoint> points = chart.placeSequence(figures.values());
        // Stops the test on a mismatch, because the loop below uses one index for both the points
        // and the values.
        ASSERT_EQ(points.size(), figures.values().size());
        const ui::ChartBox& box = chart.box();
        // The steps span the full width of the plot: the start is on its left edge and the last
        // value on its right.
        EXPECT_DOUBLE_EQ(points.front().x, box.plotLeft);
        EXPECT_DOUBLE_EQ(points.back().x, box.plotRight);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_GE(points[i].x, box.plotLeft);
            EXPECT_LE(points[i].x, box.plotRight);
            EXPECT_GE(points[i].y, box.plotTop);
            EXPECT_LE(points[i].y, box.plotBottom);
            if (i > 0) {
                EXPECT_GT(points[i].x, points[i - 1].x);
                // Larger values are higher up (smaller y).
                EXPECT_EQ(points[i].y<points[i - 1].y, figures.values()[i]> figures.values()[i - 1]) << i;
            }
        }
        // The smallest y is the highest point on the screen. Its index, taken back into the
        // values, must lead to the peak.
        const auto top = std::min_element(points.begin(), points.end(),
                                          [](const ui::ChartPoint& a, const ui::ChartPoint& b) { return a.y < b.y; });
        EXPECT_EQ(figures.values()[static_cast<std::size_t>(top - points.begin())], figures.peak());
        // The last value is 1. The linear axis is rounded up from 9232 to 10000, so 1 stands a
        // ten-thousandth of the height above the bottom. The logarithmic axis begins at 1, so
        // there it lies on the bottom edge.
        EXPECT_DOUBLE_EQ(points.back().y, box.plotBottom - (box.plotBottom - box.plotTop) *
                                                               (scale == AxisScale::Linear ? 1 / 10000.0 : 0));
    }
}

TEST(ChartGeometry, ABoxAsWideAsTheChartIsDrawnAndNoNarrowerThanAPhoneLeaves)
{
    // The width of 100 is below the minimum and becomes 280; the other three are kept as they are.
    for (const double width : {100.0, 296.0, 656.0, 2000.0}) {
        const ui::ChartBox box = ui::ChartBoxFor(width);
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
    // The last two points share an x, so telling them apart depends on y: {21, 4} is nearer to
    // {20, 5} than to {20, 0}.
    const std::vector<ui::ChartPoint> points{{0, 0}, {10, 0}, {20, 0}, {20, 5}};
    EXPECT_EQ(ui::NearestPoint(points, {9, 1}, 24), 1u);
    EXPECT_EQ(ui::NearestPoint(points, {21, 4}, 24), 3u);
    // Of two as near, the first.
    EXPECT_EQ(ui::NearestPoint(points, {5, 0}, 24), 0u);
    // A distance of exactly 24 still counts as within the radius; one unit further, at 45, nothing
    // is found.
    EXPECT_EQ(ui::NearestPoint(points, {44, 0}, 24), 2u);
    EXPECT_EQ(ui::NearestPoint(points, {45, 0}, 24), std::nullopt);
    // Without points there is no nearest one, and the answer is an empty optional, not an index.
    EXPECT_EQ(ui::NearestPoint({}, {0, 0}, 24), std::nullopt);
}

}  // namespace
