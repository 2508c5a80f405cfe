// The engine's number conversions against the standard library's own, where
// the library has them for doubles: ParseNumber against std::from_chars and
// DoubleToText against std::to_chars, over the fuzz seeds and a few million
// generated numbers. Both must agree to the bit and to the character.

#include "runtime_values.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

namespace inductive {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The parse as the standard library does it: blanks, a sign, then the
// longest number from_chars reads. Beyond the double range from_chars gives
// no value, so strtod tells an infinity from zero there.
double ReferenceParse(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos)
        return 0.0;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    // Only a number that begins with a digit or a point and a digit: from_chars
    // itself would also read a second sign, "inf" and "nan".
    const bool startsNumber =
        pos < text.size() &&
        (IsDigit(text[pos]) || (text[pos] == '.' && pos + 1 < text.size() && IsDigit(text[pos + 1])));
    if (!startsNumber)
        return 0.0;
    double value = 0.0;
    const char* first = text.data() + pos;
    const auto result = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const std::string number(first, result.ptr);
        errno = 0;
        value = std::strtod(number.c_str(), nullptr);
        EXPECT_EQ(errno, ERANGE) << number;
        EXPECT_TRUE(std::isinf(value) || value == 0.0) << number;
    } else if (result.ec != std::errc()) {
        ADD_FAILURE() << "from_chars did not read \"" << text << '"';
    }
    return negative ? -value : value;
}

std::string ReferenceText(double x)
{
    if (x == 0.0)
        return "0";
    char buffer[400];
    const bool integral = std::isfinite(x) && std::floor(x) == x;
    const auto result = integral ? std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed)
                                 : std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

std::uint64_t Bits(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits)
{
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Counts the disagreements, so that a broken conversion reports a few
// examples and a total instead of millions of lines.
class Disagreements {
public:
    explicit Disagreements(const char* what) : what_(what) {}
    ~Disagreements() { EXPECT_EQ(count_, 0) << count_ << " disagreements in " << what_; }
    void Add(const std::string& detail)
    {
        if (++count_ <= 10)
            ADD_FAILURE() << what_ << ": " << detail;
    }

private:
    const char* what_;
    long count_ = 0;
};

void CompareParse(const std::string& text, Disagreements& disagreements)
{
    const double ours = ParseNumber(text);
    const double reference = ReferenceParse(text);
    if (Bits(ours) != Bits(reference)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g, the library %.17g", ours, reference);
        disagreements.Add('"' + text.substr(0, 80) + "\" gives " + buffer);
    }
}

void CompareText(double x, Disagreements& disagreements)
{
    const std::string ours = DoubleToText(x);
    const std::string reference = ReferenceText(x);
    if (ours != reference)
        disagreements.Add(reference + " written as " + ours);
    if (std::isfinite(x) && Bits(ParseNumber(ours)) != Bits(x == 0.0 ? 0.0 : x))
        disagreements.Add(ours + " does not read back");
}

TEST(NumberConversionDifferentialTest, FuzzSeedsParseAsTheLibraryParses)
{
    Disagreements disagreements("the fuzz seeds");
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(INDUCTIVE_FUZZ_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        CompareParse(text, disagreements);
        // And every tail of it, since the seeds are short.
        for (std::size_t i = 1; i < text.size(); ++i)
            CompareParse(text.substr(i), disagreements);
        CompareText(std::fabs(ParseNumber(text)), disagreements);
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

// Texts in the parse's grammar and around it: signs, digit runs short and
// long, points, exponents of every size, and stray characters.
std::string RandomNumberText(std::mt19937_64& random)
{
    static const char* const kStarts[] = {"", "", "", " ", "-", "+", "\t-", "--", "+-", ".", "x"};
    static const char* const kEnds[] = {"", "", "", "x", ".", "e", "e+", "E-", ",5", " 1", "..1"};
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    auto digits = [&](int maximum) {
        std::string run;
        const int length = pick(maximum + 1);
        for (int i = 0; i < length; ++i)
            run += static_cast<char>('0' + pick(10));
        return run;
    };
    std::string text = kStarts[pick(11)];
    text += digits(pick(8) == 0 ? 40 : 19);
    if (pick(2) == 0)
        text += '.' + digits(pick(8) == 0 ? 40 : 19);
    if (pick(2) == 0) {
        text += pick(2) == 0 ? 'e' : 'E';
        text += kStarts[pick(3) + 3];
        text += digits(pick(4) == 0 ? 6 : 3);
    }
    return text + kEnds[pick(11)];
}

TEST(NumberConversionDifferentialTest, GeneratedTextsParseAsTheLibraryParses)
{
    Disagreements disagreements("the generated texts");
    std::mt19937_64 random(20240601);
    for (int i = 0; i < 2000000; ++i)
        CompareParse(RandomNumberText(random), disagreements);
}

TEST(NumberConversionDifferentialTest, DoublesAreWrittenAsTheLibraryWritesThem)
{
    Disagreements disagreements("the generated doubles");
    std::mt19937_64 random(20240602);
    // Any bit pattern but a NaN: every exponent, subnormals included. Half
    // of them are integers too large for 64 bits, slow to write out in full:
    // fewer of these.
    for (int i = 0; i < 250000; ++i) {
        const double x = FromBits(random());
        if (!std::isnan(x))
            CompareText(x, disagreements);
    }
    for (int i = 0; i < 1000000; ++i) {
        // Short decimals and halves, as a pupil types them, and integers
        // around the Long range.
        CompareText(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 1000.0,
                    disagreements);
        CompareText(static_cast<double>(random() % 100000) + 0.5, disagreements);
        CompareText(static_cast<double>(static_cast<std::int64_t>(random() % (1ull << 34)) - (1ll << 33)),
                    disagreements);
    }
    // Every power of ten in the double range and its neighbours.
    for (int exponent = -324; exponent <= 308; ++exponent) {
        const double x = std::pow(10.0, exponent);
        CompareText(x, disagreements);
        CompareText(std::nextafter(x, 0.0), disagreements);
        CompareText(std::nextafter(x, std::numeric_limits<double>::infinity()), disagreements);
    }
    for (const double x : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), -0.0, 1e-5, 1e-4, 1e15, 1e16, 1e17, 0.1})
        CompareText(x, disagreements);
}

}  // namespace
}  // namespace inductive

#else

TEST(NumberConversionDifferentialTest, NeedsTheLibrarysFloatingPointCharconv)
{
    GTEST_SKIP() << "this standard library has no floating-point from_chars and to_chars";
}

#endif
