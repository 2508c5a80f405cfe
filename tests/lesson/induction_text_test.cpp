// The induction's words: where a check first falls, and what the interval
// proves under each rule, with its figures.

#include "grouped_number.h"
#include "induction_text.h"
#include "lesson_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using inductive::kRuleAddOne;
using inductive::kRuleTripleAddOne;

// Checks the sentences written about an interval by searching them for expected parts, so the
// wording around those parts may change. An IntervalCheck has to be advanced to its end before
// InductionSentences gives any text. The expected figures come from the test support's own
// sequences, not from the engine, and are then formatted with GroupedNumber as the sentences are.
// A part is looked for within single sentences, so it must not span two of them.
bool Says(const std::vector<inductive::Text>& sentences, const std::string& part)
{
    for (const inductive::Text& sentence : sentences) {
        if (sentence.find(part) != inductive::Text::npos)
            return true;
    }
    return false;
}

// Puts one sentence on a line, for the message of a failed check.
std::string Join(const std::vector<inductive::Text>& sentences)
{
    std::string all;
    for (const inductive::Text& sentence : sentences)
        all += sentence + "\n";
    return all;
}

TEST(InductionText, WhereACheckFirstFallsBelowItsStart)
{
    // The pair holds the step and the value reached there; the start and the value are written
    // with grouped digits.
    EXPECT_EQ(lesson::FallSentence(27, {96, 23}), "Под 27 за пръв път на стъпка 96: 23");
    EXPECT_EQ(lesson::FallSentence(1161, {3, 871}), "Под 1\u00A0161 за пръв път на стъпка 3: 871");
}

TEST(InductionText, NothingUntilTheIntervalIsDone)
{
    lesson::IntervalCheck interval(2, 2002, kRuleTripleAddOne);
    EXPECT_TRUE(lesson::InductionSentences(interval, "3*нечетно + 1").empty());
    // 100 of the 2001 numbers are checked here, so the interval is begun but not done.
    interval.advance(100);
    EXPECT_TRUE(lesson::InductionSentences(interval, "3*нечетно + 1").empty());
}

// One rule with its caption and the text expected for it; the caption is passed to
// InductionSentences and must come back inside the proof's sentence.
struct RuleCase {
    inductive::RuleIndex rule;
    const char* caption;
    std::vector<std::string> said;     // parts that the sentences say
    std::vector<std::string> notSaid;  // and some that belong to the other rule
};

class InductionTextTest : public testing::TestWithParam<RuleCase> {};

TEST_P(InductionTextTest, TheTaskIntervalIsProvedWithItsFigures)
{
    const RuleCase& c = GetParam();
    lesson::IntervalCheck interval(2, 2002, c.rule);
    // One call with the full size finishes the interval, which the sentences need.
    interval.advance(interval.size());
    // The figures, worked out apart from the engine.
    long long fallSum = 0;
    long long stepSum = 0;
    long long longestNumber = 0;
    lesson_test::IndependentFall longest;
    for (long long n = 2; n <= 2002; ++n) {
        const lesson_test::IndependentFall fall = lesson_test::FallOf(n, c.rule);
        fallSum += fall.step;
        // Sequence includes the start value, so the steps are one fewer than its values.
        stepSum += static_cast<long long>(lesson_test::Sequence(n, c.rule).size()) - 1;
        // The strict comparison keeps the first of several equally long falls. Under n + 1 that is
        // 3, which goes 3, 4, 2 and falls at step 2; later odd numbers also take 2 steps and do
        // not replace it.
        if (fall.step > longest.step) {
            longest = fall;
            longestNumber = n;
        }
    }
    const std::vector<inductive::Text> sentences = lesson::InductionSentences(interval, c.caption);
    ASSERT_GE(sentences.size(), 3u);
    // Copied because the parameter is const and the computed figures are added to the list.
    std::vector<std::string> said = c.said;
    said.push_back(std::string("По правилото „") + c.caption + "“ всяко число от интервала [2..2002] пада под себе си");
    said.push_back("най-късно " + std::to_string(longestNumber) + ", на стъпка " + lesson::GroupedNumber(longest.step) +
                   ": " + lesson::GroupedNumber(longest.value));
    said.push_back("нужда от " + lesson::GroupedNumber(static_cast<double>(fallSum)) + " стъпки общо");
    // The full stop is part of the search, so the total must end the sentence and cannot match the
    // start of a longer number.
    said.push_back("пълните записи до 1 – от " + lesson::GroupedNumber(static_cast<double>(stepSum)) + ".");
    for (const std::string& part : said)
        EXPECT_TRUE(Says(sentences, part)) << part << "\nnot in:\n" << Join(sentences);
    for (const std::string& part : c.notSaid)
        EXPECT_FALSE(Says(sentences, part)) << part << "\nin:\n" << Join(sentences);
}

// Each row's notSaid is taken from the other rule's argument, so sentences mixed up between the
// rules fail.
INSTANTIATE_TEST_SUITE_P(
    BothRules, InductionTextTest,
    testing::Values(RuleCase{kRuleAddOne,
                             "нечетно + 1",
                             {"Число n е доказано, щом редицата му падне под n", "четно n става n / 2 < n",
                              "нечетно n > 1 става n + 1, после (n + 1) / 2 < n", "всяко естествено число стига до 1"},
                             {"Колац"}},
                    RuleCase{kRuleTripleAddOne,
                             "3*нечетно + 1",
                             {"Число n е доказано, щом редицата му падне под n", "хипотезата на Колац",
                              "открит въпрос от 1937 г.", "до 2 на степен 71", "10\u00A0602", "134\u00A0293"},
                             {"n / 2 < n"}}));

TEST(InductionText, AnIntervalNotProvedSaysSo)
{
    // 1 431 655 765 leaves the Long range at its first step.
    lesson::IntervalCheck interval(1431655764, 1431655765, kRuleTripleAddOne);
    // The first number falls at once, to 715 827 882, while 3n + 1 of the second is 2^32. That
    // makes the 1 of 2 expected below.
    interval.advance(2);
    const std::vector<inductive::Text> sentences = lesson::InductionSentences(interval, "3*нечетно + 1");
    EXPECT_TRUE(Says(sentences, "само 1 от 2 числа падат под себе си")) << Join(sentences);
    EXPECT_TRUE(Says(sentences, "не е доказан")) << Join(sentences);
    EXPECT_FALSE(Says(sentences, "така че интервалът е доказан")) << Join(sentences);
}

}  // namespace
