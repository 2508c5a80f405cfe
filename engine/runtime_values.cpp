#include "runtime_values.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace inductive {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// fast_float, correctly rounded on every target. On 32-bit x86 its quick
// cases multiply in x87 arithmetic, which rounds twice (to 64 bits, then to
// 53) while the x87 precision is extended, as the MinGW run-time leaves it:
// so the conversion runs at double precision. fast_float gives an infinity
// or zero for a number beyond the double range, as the parse promises.
double ReadDouble(const char* first, const char* last) noexcept
{
    double value = 0.0;
#if defined(__i386__) && defined(__GNUC__)
    unsigned short saved = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(saved) : : "memory");
    const unsigned short doublePrecision = static_cast<unsigned short>((saved & ~0x0300u) | 0x0200u);
    __asm__ __volatile__("fldcw %0" : : "m"(doublePrecision) : "memory");
    const auto result = fast_float::from_chars(first, last, value, fast_float::chars_format::general);
    __asm__ __volatile__("fldcw %0" : : "m"(saved) : "memory");
#else
    const auto result = fast_float::from_chars(first, last, value, fast_float::chars_format::general);
#endif
    // The caller passes only a complete number, so this is a safeguard.
    return result.ec == std::errc::invalid_argument ? 0.0 : value;
}

// The shortest text that reads back to x, laid out as std::to_chars does:
// plain decimals or scientific notation, whichever is shorter, plain on a
// tie. {fmt} finds the digits; its own layout differs at some exponents.
Text ShortestText(double x)
{
    const std::string written = fmt::format("{}", x);
    if (!std::isfinite(x))
        return written;  // "inf", "-inf", "nan"

    // Split what {fmt} wrote into its digits and the exponent of the first.
    const bool negative = written.front() == '-';
    std::string digits;
    int pointAt = -1;
    int exponentPart = 0;
    for (std::size_t i = negative ? 1 : 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '.') {
            pointAt = static_cast<int>(digits.size());
        } else if (c == 'e') {
            exponentPart = std::stoi(written.substr(i + 1));
            break;
        } else {
            digits += c;
        }
    }
    const int integerDigits = pointAt < 0 ? static_cast<int>(digits.size()) : pointAt;
    const std::size_t leadingZeros = digits.find_first_not_of('0');
    digits = digits.substr(leadingZeros, digits.find_last_not_of('0') + 1 - leadingZeros);
    // x = d.ddd * 10^exponent
    const int exponent = integerDigits - 1 - static_cast<int>(leadingZeros) + exponentPart;
    const int count = static_cast<int>(digits.size());

    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
    int plainLength = 0;
    if (exponent < 0)
        plainLength = 2 + (-exponent - 1) + count;
    else if (count <= exponent + 1)
        plainLength = exponent + 1;
    else
        plainLength = count + 1;

    Text text = negative ? "-" : "";
    if (plainLength <= scientificLength) {
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else if (count <= exponent + 1) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent + 1));
            text += '.';
            text += digits.substr(static_cast<std::size_t>(exponent + 1));
        }
    } else {
        text += digits.front();
        if (count > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += exponent < 0 ? "e-" : "e+";
        text += fmt::format("{:0{}d}", std::abs(exponent), exponentDigits);
    }
    return text;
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

    // The unsigned number runs from here; fast_float reads it once we know
    // where it ends.
    const std::size_t start = pos;
    bool anyDigit = false;
    while (pos < end && IsDigit(text[pos])) {
        anyDigit = true;
        ++pos;
    }
    if (pos < end && text[pos] == '.') {
        std::size_t fraction = pos + 1;
        while (fraction < end && IsDigit(text[fraction])) {
            anyDigit = true;
            ++fraction;
        }
        if (anyDigit)
            pos = fraction;
    }
    if (!anyDigit)
        return 0.0;

    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t digits = pos + 1;
        if (digits < end && (text[digits] == '+' || text[digits] == '-'))
            ++digits;
        if (digits < end && IsDigit(text[digits])) {
            while (digits < end && IsDigit(text[digits]))
                ++digits;
            pos = digits;
        }
    }

    const double value = ReadDouble(text.data() + start, text.data() + pos);
    return negative ? -value : value;
}

Double AbsValue(Double x) noexcept
{
    return std::fabs(x);
}

GuardedLong RoundToLong(Double x) noexcept
{
    // Checked before rounding so that floor() below stays exact.
    if (!std::isfinite(x) || std::fabs(x) > 4294967296.0)
        return std::nullopt;
    const double below = std::floor(x);
    const double fraction = x - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    if (rounded < static_cast<double>(std::numeric_limits<Long>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Long>::max()))
        return std::nullopt;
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
    // An integral double is exact in fixed notation: all its digits, up to
    // 309 for the largest. Within 64 bits the integer is quicker to write.
    if (std::isfinite(x) && std::floor(x) == x) {
        if (std::fabs(x) < 9223372036854775808.0)
            return fmt::format("{}", static_cast<long long>(x));
        return fmt::format("{:.0f}", x);
    }
    return ShortestText(x);
}

GuardedLong GuardedAddOne(Long n) noexcept
{
    if (n == std::numeric_limits<Long>::max())
        return std::nullopt;
    return n + 1;
}

GuardedLong GuardedTimesThree(Long n) noexcept
{
    if (n > std::numeric_limits<Long>::max() / 3 || n < std::numeric_limits<Long>::min() / 3)
        return std::nullopt;
    return n * 3;
}

}  // namespace inductive
