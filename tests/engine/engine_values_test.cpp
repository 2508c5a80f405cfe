// The value operations: parsing, rounding, text forms, guarded arithmetic.

#include "sequence_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace inductive {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The expectations below need a 32-bit Long, from -2147483648 to 2147483647.
constexpr Long kLongMax = std::numeric_limits<Long>::max();
constexpr Long kLongMin = std::numeric_limits<Long>::min();

struct ParseCase {
    const char* text;
    double value;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. A failing case then shows its text instead of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

// The instantiation's prefix names this suite Texts/ParseNumberTest, so the plain TEST of the same
// name further down is a separate suite and does not clash with this fixture.
class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheNumberTheTextBeginsWith)
{
    const ParseCase& c = GetParam();
    const double value = ParseNumber(c.text);
    // Exact equality, with no tolerance: a result one bit off the correctly rounded value must
    // fail.
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    // 0.0 == -0.0 holds, so the line above cannot tell the zeros apart. This one can: "-0" must
    // give a negative zero, while "-" and "-infinity", where no number is read, must give a
    // positive one.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << '"' << c.text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTest, testing::Values(
    ParseCase{"7", 7}, ParseCase{"2.5", 2.5}, ParseCase{"-6", -6}, ParseCase{"+7", 7},
    ParseCase{"1e3x", 1000}, ParseCase{"1E+2", 100}, ParseCase{"25e-1", 2.5},
    ParseCase{".5", 0.5}, ParseCase{"5.", 5}, ParseCase{" 12", 12}, ParseCase{"\t3", 3},
    // Nothing numeric at the start.
    ParseCase{"", 0}, ParseCase{"abc", 0}, ParseCase{".", 0}, ParseCase{"-", 0},
    ParseCase{"+.e1", 0}, ParseCase{"x7", 0}, ParseCase{"e5", 0},
    // Stops at the first character that does not fit.
    ParseCase{"12 3", 12}, ParseCase{"1,5", 1}, ParseCase{"1e", 1}, ParseCase{"1e+", 1},
    ParseCase{"2.5.3", 2.5}, ParseCase{"1-2", 1}, ParseCase{"3e2e1", 300},
    // No other notations.
    ParseCase{"0x10", 0}, ParseCase{"inf", 0}, ParseCase{"nan", 0}, ParseCase{"-infinity", 0},
    // Beyond the double range.
    ParseCase{"1e999", kInf}, ParseCase{"-1e999", -kInf}, ParseCase{"1e-999", 0},
    ParseCase{"0.0000001e-320", 0}, ParseCase{"99999999999e99999999999999999999", kInf},
    ParseCase{"-0", -0.0}, ParseCase{"00012.500", 12.5},
    // Correctly rounded (as the compiler reads the same literal) also where
    // x87 arithmetic at extended precision would round twice.
    ParseCase{"2111039566665579e15", 2111039566665579e15}, ParseCase{"8488791319488469e17", 8488791319488469e17},
    ParseCase{"6054122159537863e6", 6054122159537863e6}));
// clang-format on

TEST(ParseNumberTest, LongTextsOfDigits)
{
    // 400 nines are about 1e400, past the largest double of about 1.8e308.
    EXPECT_EQ(ParseNumber(std::string(400, '9')), kInf);
    // This is 1e-401, far below the smallest subnormal of about 4.9e-324, so it becomes zero.
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0.0);
    // Leading zeros add nothing to the magnitude, however many there are, so the length of a text
    // alone must not lead to an overflow.
    EXPECT_EQ(ParseNumber(std::string(5000, '0') + "42"), 42.0);
}

struct RoundCase {
    double value;
    Long rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.value;
}

class RoundToLongTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToLongTest, RoundsToNearestTiesToEven)
{
    // The result is an optional, and an empty one equals no Long, so an unexpected overflow fails
    // here as well.
    EXPECT_EQ(RoundToLong(GetParam().value), GetParam().rounded) << GetParam().value;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, RoundToLongTest, testing::Values(
    RoundCase{0, 0}, RoundCase{7, 7}, RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2},
    RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.4999, 2}, RoundCase{2.5001, 3},
    RoundCase{2147483647.0, kLongMax}, RoundCase{2147483647.4, kLongMax},
    RoundCase{-2147483648.0, kLongMin}, RoundCase{-2147483648.5, kLongMin}));
// clang-format on

TEST(RoundToLongTest, OutsideTheLongRangeIsAnOverflow)
{
    // Ties to even make the two ends differ: 2147483647.5 goes up to the even 2147483648, which is
    // out of range, while -2147483648.5 goes to the even -2147483648 and still fits. At the low
    // end -2147483648.51 is past the tie and rounds to -2147483649.
    for (const double value : {1e10, -1e10, 2147483647.5, 2147483648.0, -2147483648.51, -2147483649.0, kInf, -kInf,
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(RoundToLong(value), std::nullopt) << value;
    }
}

TEST(TextFormsTest, LongToText)
{
    EXPECT_EQ(LongToText(0), "0");
    EXPECT_EQ(LongToText(8), "8");
    EXPECT_EQ(LongToText(kLongMax), "2147483647");
    // The magnitude 2147483648 does not fit in a Long, so a conversion that simply negates the
    // value first would overflow here.
    EXPECT_EQ(LongToText(kLongMin), "-2147483648");
}

TEST(TextFormsTest, DoubleToText)
{
    EXPECT_EQ(DoubleToText(7), "7");
    EXPECT_EQ(DoubleToText(0), "0");
    // The sign of a negative zero is dropped in the text, although ParseNumber keeps it.
    EXPECT_EQ(DoubleToText(-0.0), "0");
    EXPECT_EQ(DoubleToText(-6), "-6");
    EXPECT_EQ(DoubleToText(2.5), "2.5");
    EXPECT_EQ(DoubleToText(0.1), "0.1");
    EXPECT_EQ(DoubleToText(2147483647), "2147483647");
    // An integral value is written out in full without an exponent, even past the 64-bit range.
    EXPECT_EQ(DoubleToText(1e20), "100000000000000000000");
    // 1/3 has no finite decimal form, so the text must carry enough digits to read back as the
    // same double.
    EXPECT_EQ(ParseNumber(DoubleToText(1.0 / 3.0)), 1.0 / 3.0);
}

TEST(GuardedArithmeticTest, StaysInsideTheLongRange)
{
    EXPECT_EQ(GuardedAddOne(kLongMax - 1), kLongMax);
    EXPECT_EQ(GuardedAddOne(-1), 0);
    // kLongMax / 3 is 715827882, and three times that is 2147483646, the largest multiple of 3 in
    // range. Division truncates toward zero, so the negative line mirrors it.
    EXPECT_EQ(GuardedTimesThree(kLongMax / 3), 2147483646);
    EXPECT_EQ(GuardedTimesThree(kLongMin / 3), -2147483646);
}

TEST(GuardedArithmeticTest, LeavingTheLongRangeIsAnOverflow)
{
    EXPECT_EQ(GuardedAddOne(kLongMax), std::nullopt);
    // One step further is the first factor to fail: 715827883 * 3 = 2147483649. On the negative
    // side -715827883 * 3 = -2147483649 is one below the minimum.
    EXPECT_EQ(GuardedTimesThree(kLongMax / 3 + 1), std::nullopt);
    EXPECT_EQ(GuardedTimesThree(kLongMax), std::nullopt);
    EXPECT_EQ(GuardedTimesThree(kLongMin / 3 - 1), std::nullopt);
}

TEST(RuntimeErrorTest, OverflowCarriesItsNumberAndBulgarianDescription)
{
    const RuntimeError error = OverflowError();
    EXPECT_EQ(error.number, kOverflowErrorNumber);
    // Pins the literal value, since the comparison with the constant would still pass if the
    // constant changed. The window cases' error message contains this same 6 and the description
    // below.
    EXPECT_EQ(error.number, 6);
    EXPECT_EQ(error.description, "Препълване");
}

}  // namespace
}  // namespace inductive
