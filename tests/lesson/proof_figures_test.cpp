// A transcript's values, steps, peak and first fall below its start, read
// from its text.

#include "grouped_number.h"
#include "lesson_test_support.h"
#include "proof_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using inductive::kRuleAddOne;
using inductive::kRuleTripleAddOne;
using lesson_test::Sequence;
using lesson_test::Transcript;

// One input under one rule with its expected values in order; the test takes the step count and
// the peak from them.
struct FiguresCase {
    const char* input;
    inductive::RuleIndex rule;
    std::vector<double> values;
};

class ProofFiguresTest : public testing::TestWithParam<FiguresCase> {};

TEST_P(ProofFiguresTest, StepsAndPeakOfTheTranscript)
{
    const FiguresCase& c = GetParam();
    const lesson::ProofFigures figures(Transcript(c.input, c.rule));
    EXPECT_EQ(figures.values(), c.values);
    EXPECT_EQ(figures.steps(), static_cast<int>(c.values.size()) - 1);
    // The highest value is searched for in the expected list, so the start itself can be the peak,
    // as it is for 2.5, 1.
    EXPECT_EQ(figures.peak(), *std::max_element(c.values.begin(), c.values.end()));
}

// For whole numbers the expected list comes from Sequence; for odd input it is spelt out. Text
// that is no number gives a single 0, and a minus sign has no effect on the values.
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
    const lesson::ProofFigures figures(Transcript("27", kRuleTripleAddOne));
    EXPECT_EQ(figures.steps(), 111);
    EXPECT_EQ(lesson::GroupedNumber(figures.peak()), "9\u00A0232");
    EXPECT_TRUE(figures.reachesOne());
}

TEST(ProofFigures, FirstFallBelowTheStart)
{
    // The step counts from the start, which is step 0. For 7 under 3n + 1 the values are 7, 22,
    // 11, 34, 17, 52, 26, 13, 40, 20, 10, 5, so the first one below 7 is 5, at step 11. The fall
    // of "-6" is measured from 6, the number actually checked.
    const struct {
        const char* input;
        inductive::RuleIndex rule;
        int step;  // 0: none
        double value;
    } cases[] = {{"27", kRuleTripleAddOne, 96, 23}, {"703", kRuleTripleAddOne, 132, 628},
                 {"7", kRuleAddOne, 2, 4},          {"7", kRuleTripleAddOne, 11, 5},
                 {"2", kRuleTripleAddOne, 1, 1},    {"2.5", kRuleAddOne, 1, 1},
                 {"-6", kRuleAddOne, 1, 3},         {"1", kRuleAddOne, 0, 0},
                 {"", kRuleTripleAddOne, 0, 0},     {"abc", kRuleAddOne, 0, 0},
                 {"0.4", kRuleAddOne, 0, 0}};
    for (const auto& c : cases) {
        const lesson::ProofFigures figures(Transcript(c.input, c.rule));
        // Step 0 marks a case without a fall, such as 1, which ends where it starts. Those must
        // give an empty optional, and the comparisons below are skipped.
        if (c.step == 0) {
            EXPECT_EQ(figures.fall(), std::nullopt) << c.input;
            continue;
        }
        // Stops the test here if there is no fall, because the next lines read through the
        // optional.
        ASSERT_TRUE(figures.fall()) << c.input;
        EXPECT_EQ(figures.fall()->step, c.step) << c.input;
        EXPECT_EQ(figures.fall()->value, c.value) << c.input;
    }
}

TEST(ProofFigures, EveryNumberOfTheTaskFallsWhereItsSequenceFalls)
{
    for (const inductive::RuleIndex rule : {kRuleAddOne, kRuleTripleAddOne}) {
        // Begins at 2, since 1 has no value below its start and the assertion below requires a
        // fall.
        for (long long n = 2; n <= 2002; ++n) {
            const lesson::ProofFigures figures(Transcript(std::to_string(n), rule));
            // The expected fall is worked out from the number and the rule, not from the
            // transcript, so a misread transcript cannot agree with itself.
            const lesson_test::IndependentFall expected = lesson_test::FallOf(n, rule);
            ASSERT_TRUE(figures.fall()) << n;
            EXPECT_EQ(figures.fall()->step, expected.step) << n << " under rule " << rule;
            EXPECT_EQ(figures.fall()->value, expected.value) << n << " under rule " << rule;
        }
    }
}

TEST(ProofFigures, EmptyAndCutShortTranscripts)
{
    // Nothing to read means no values, no steps and no arrival at 1.
    const lesson::ProofFigures none("");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.steps(), 0);
    EXPECT_FALSE(none.reachesOne());
    // An error leaves what was written: the lines so far count.
    const lesson::ProofFigures cut(inductive::Text(inductive::kTranscriptHeader) + "7\r\n22\r\n11");
    EXPECT_EQ(cut.values(), (std::vector<double>{7, 22, 11}));
    EXPECT_EQ(cut.steps(), 2);
    EXPECT_EQ(cut.peak(), 22);
    EXPECT_FALSE(cut.reachesOne());
    // Neither 22 nor 11 is below the start, 7, so a sequence cut here has not fallen yet.
    EXPECT_EQ(cut.fall(), std::nullopt);
}

}  // namespace
