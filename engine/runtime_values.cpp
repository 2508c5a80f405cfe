#include "runtime_values.h"

#include "runtime_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace inductive {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cap for the exponent as read: far beyond any double, yet safe to add to.
constexpr long kExponentCap = 100000;

// std::from_chars for a double, correctly rounded on every target. On 32-bit
// x86 the library does its quick cases in x87 arithmetic, which rounds twice
// (to 64 bits, then to 53) while the x87 precision is extended, as the MinGW
// run-time leaves it: so the conversion runs at double precision.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value) noexcept
{
#if defined(__i386__) && defined(__GNUC__)
    unsigned short saved = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(saved) : : "memory");
    const unsigned short doublePrecision = static_cast<unsigned short>((saved & ~0x0300u) | 0x0200u);
    __asm__ __volatile__("fldcw %0" : : "m"(doublePrecision) : "memory");
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    __asm__ __volatile__("fldcw %0" : : "m"(saved) : "memory");
    return result;
#else
    return std::from_chars(first, last, value, std::chars_format::general);
#endif
}

}  // namespace

Double ParseNumber(std::string_view text) noexcept
{
    std::size_t pos = 0;
    const std::size_t end = text.size();
    while (pos < end && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;

    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // The unsigned number runs from here; from_chars reads it once we know
    // where it ends.
    const std::size_t start = pos;
    long significantIntegerDigits = 0;
    long leadingFractionZeros = 0;
    bool anyDigit = false;
    bool nonZeroSeen = false;
    while (pos < end && IsDigit(text[pos])) {
        nonZeroSeen = nonZeroSeen || text[pos] != '0';
        if (nonZeroSeen && significantIntegerDigits < kExponentCap)
            ++significantIntegerDigits;
        anyDigit = true;
        ++pos;
    }
    if (pos < end && text[pos] == '.') {
        std::size_t fraction = pos + 1;
        while (fraction < end && IsDigit(text[fraction])) {
            if (!nonZeroSeen && text[fraction] == '0' && leadingFractionZeros < kExponentCap)
                ++leadingFractionZeros;
            nonZeroSeen = nonZeroSeen || text[fraction] != '0';
            anyDigit = true;
            ++fraction;
        }
        if (anyDigit)
            pos = fraction;
    }
    if (!anyDigit)
        return 0.0;

    long exponent = 0;
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t digits = pos + 1;
        bool exponentNegative = false;
        if (digits < end && (text[digits] == '+' || text[digits] == '-')) {
            exponentNegative = text[digits] == '-';
            ++digits;
        }
        if (digits < end && IsDigit(text[digits])) {
            while (digits < end && IsDigit(text[digits])) {
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (text[digits] - '0');
                ++digits;
            }
            if (exponentNegative)
                exponent = -exponent;
            pos = digits;
        }
    }

    double value = 0.0;
    const char* first = text.data() + start;
    const auto result = ReadDouble(first, text.data() + pos, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; tell overflow from underflow
        // by the decimal magnitude of the number.
        const long magnitude =
            significantIntegerDigits > 0 ? significantIntegerDigits + exponent : exponent - leadingFractionZeros;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

Double AbsValue(Double x) noexcept
{
    return std::fabs(x);
}

Long RoundToLong(Double x)
{
    // Checked before rounding so that floor() below stays exact.
    if (!std::isfinite(x) || std::fabs(x) > 4294967296.0)
        RaiseOverflow();
    const double below = std::floor(x);
    const double fraction = x - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    if (rounded < static_cast<double>(std::numeric_limits<Long>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Long>::max()))
        RaiseOverflow();
    return static_cast<Long>(rounded);
}

Text LongToText(Long n)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return Text(buffer, result.ptr);
}

Text DoubleToText(Double x)
{
    if (x == 0.0)
        return "0";  // also for -0
    // 309 digits hold the largest double written out in full.
    char buffer[400];
    const bool integral = std::isfinite(x) && std::floor(x) == x;
    const auto result = integral ? std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed)
                                 : std::to_chars(buffer, buffer + sizeof buffer, x);
    return Text(buffer, result.ptr);
}

Long GuardedAddOne(Long n)
{
    if (n == std::numeric_limits<Long>::max())
        RaiseOverflow();
    return n + 1;
}

Long GuardedTimesThree(Long n)
{
    if (n > std::numeric_limits<Long>::max() / 3 || n < std::numeric_limits<Long>::min() / 3)
        RaiseOverflow();
    return n * 3;
}

}  // namespace inductive
