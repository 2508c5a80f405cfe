// Numbers as Bulgarian writes them in running text.

#include "grouped_number.h"

#include <gtest/gtest.h>

namespace {

// Compares formatted numbers with their exact text: whole values in groups of three, then decimals
// rounded to a given number of places. GroupedDecimal writes a comma and groups the digits, while
// PlainDecimal writes a point and leaves them ungrouped.
TEST(GroupedNumber, GroupsOfThreeWithANoBreakSpace)
{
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
        EXPECT_EQ(lesson::GroupedNumber(c.value), c.text) << c.value;
}

TEST(GroupedNumber, DecimalsWithACommaOrAPoint)
{
    EXPECT_EQ(lesson::GroupedDecimal(67.114, 2), "67,11");
    EXPECT_EQ(lesson::GroupedDecimal(1276.5, 2), "1\u00A0276,50");
    EXPECT_EQ(lesson::GroupedDecimal(0.004, 2), "0,00");
    // A negative value that rounds to zero loses its minus.
    EXPECT_EQ(lesson::GroupedDecimal(-0.004, 2), "0,00");
    // A half rounds away from zero, so -2.5 becomes -3, where rounding to even would give -2.
    EXPECT_EQ(lesson::GroupedDecimal(-2.5, 0), "-3");
    EXPECT_EQ(lesson::PlainDecimal(12.345, 1), "12.3");
    EXPECT_EQ(lesson::PlainDecimal(0.05, 1), "0.1");
    EXPECT_EQ(lesson::PlainDecimal(-3, 1), "-3.0");
    EXPECT_EQ(lesson::PlainDecimal(1276936.04, 1), "1276936.0");
}

}  // namespace
