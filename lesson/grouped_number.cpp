/*
 * Builds number texts from integer digits: Split scales and rounds a value into an integer and
 * cuts its digits at the decimal point, and the public functions add the sign, the grouping and
 * the decimal mark. Non-finite values and those from 1e15 up return before Split, whose llround
 * needs a product that fits in long long.
 */
#include "grouped_number.h"

#include <cmath>

namespace lesson {

const char* const kDigitGroupSeparator = "\xC2\xA0";

namespace {

// Whole values that these functions write digit by digit; any other as the
// transcript writes it.
constexpr double kLargestWhole = 1e15;

inductive::Text Grouped(const std::string& digits)
{
    inductive::Text out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // True where a multiple of three digits is left: in "9232" only at i = 1, which gives 9,
        // separator, 232.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += kDigitGroupSeparator;
        out += digits[i];
    }
    return out;
}

// The value times 10^decimals, rounded, as whole digits split at the point.
struct Digits {
    bool negative;
    std::string whole;
    std::string fraction;
};

Digits Split(double value, int decimals)
{
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Below the 1e15 limit, up to 3 decimals keep the product within long long.
    auto scaled = static_cast<unsigned long long>(std::llround(std::fabs(value) * scale));
    // A value that rounds to zero loses its sign: -0.001 to 2 decimals gives 0,00.
    const bool negative = value < 0 && scaled != 0;
    std::string digits;
    // Runs at least once, so that zero still yields the digit 0.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + scaled % 10));
        scaled /= 10;
    } while (scaled > 0);
    // Pads so that at least one whole digit stands before the point: 0.05 to 2 decimals scales to
    // 5, becomes "005" and splits into "0" and "05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
    return {negative, digits.substr(0, point), digits.substr(point)};
}

}  // namespace

inductive::Text GroupedNumber(double value)
{
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) >= kLargestWhole)
        return inductive::DoubleToText(value);
    const Digits digits = Split(value, 0);
    return (digits.negative ? "-" : "") + Grouped(digits.whole);
}

inductive::Text GroupedDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || std::fabs(value) >= kLargestWhole)
        return inductive::DoubleToText(value);
    const Digits digits = Split(value, decimals);
    return (digits.negative ? "-" : "") + Grouped(digits.whole) + (decimals > 0 ? "," + digits.fraction : "");
}

inductive::Text PlainDecimal(double value, int decimals)
{
    // Markup needs a plain number here, so the fallback is 0 and not a text such as an infinity's.
    if (!std::isfinite(value) || std::fabs(value) >= kLargestWhole)
        return "0";
    const Digits digits = Split(value, decimals);
    return (digits.negative ? "-" : "") + digits.whole + (decimals > 0 ? "." + digits.fraction : "");
}

}  // namespace lesson
