// The interval's figures as a spreadsheet's file.

#include "interval_table.h"
#include "lesson_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes the interval's CSV text apart into rows and compares them with figures worked out from the
// test support's sequences. An IntervalCheck is advanced over its numbers first, then IntervalCsv
// writes it out. The three bytes of the byte order mark are cut off before Rows splits the text at
// CR LF, or they would stick to the first heading.
std::vector<std::string> Rows(const std::string& csv)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
        rows.push_back(csv.substr(start, end - start));
    // Anything left after the last CR LF would be dropped from the rows, so it is reported here.
    EXPECT_EQ(start, csv.size()) << "the last row ends in CR LF";
    return rows;
}

class IntervalTableTest : public testing::TestWithParam<inductive::RuleIndex> {};

TEST_P(IntervalTableTest, ARowANumberWithItsStepsPeakAndFallStep)
{
    const inductive::RuleIndex rule = GetParam();
    lesson::IntervalCheck interval(2, 2002, rule);
    interval.advance(interval.size());
    const std::string csv = lesson::IntervalCsv(interval);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << "a byte order mark first";
    const std::vector<std::string> rows = Rows(csv.substr(3));
    // 2001 numbers and the row of headings.
    ASSERT_EQ(rows.size(), 2002u);
    EXPECT_EQ(rows[0], "число;стъпки;най-голяма стойност;стъпка на падане");
    for (long long n = 2; n <= 2002; ++n) {
        const std::vector<double> values = lesson_test::Sequence(n, rule);
        // Made whole because std::to_string writes a double with six decimals.
        const long long peak = static_cast<long long>(*std::max_element(values.begin(), values.end()));
        // For 3 under n + 1 the sequence is 3, 4, 2, 1, which gives "3;3;4;2".
        const std::string expected = std::to_string(n) + ";" + std::to_string(values.size() - 1) + ";" +
                                     std::to_string(peak) + ";" + std::to_string(lesson_test::FallOf(n, rule).step);
        // The headings take row 0 and the numbers start at 2, so n is in row n - 1.
        EXPECT_EQ(rows[static_cast<std::size_t>(n - 1)], expected);
    }
    EXPECT_EQ(lesson::IntervalCsvName(interval),
              rule == inductive::kRuleAddOne ? "interval-2-2002-n+1.csv" : "interval-2-2002-3n+1.csv");
}

INSTANTIATE_TEST_SUITE_P(BothRules, IntervalTableTest,
                         testing::Values(inductive::kRuleAddOne, inductive::kRuleTripleAddOne));

TEST(IntervalTable, ANumberThatDidNotFallHasAnEmptyFallStep)
{
    // 1 431 655 765 leaves the Long range at its first step.
    lesson::IntervalCheck interval(1431655765, 1431655765, inductive::kRuleTripleAddOne);
    interval.advance(1);
    const std::vector<std::string> rows = Rows(lesson::IntervalCsv(interval).substr(3));
    ASSERT_EQ(rows.size(), 2u);
    // With no step taken, the start value is also the peak. The last semicolon stays, so the row
    // keeps its four columns.
    EXPECT_EQ(rows[1], "1431655765;0;1431655765;");
}

}  // namespace
