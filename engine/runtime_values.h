#pragma once

// The value operations the check relies on: parsing, rounding, text forms
// and overflow-guarded arithmetic on Long.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace inductive {

using Long = std::int32_t;
using Double = double;
// All texts are UTF-8.
using Text = std::string;

// The number the text begins with, read independent of the locale: leading
// blanks, an optional sign, digits with an optional fraction and an optional
// exponent. 0 where no number begins the text; an exponent beyond the double
// range gives an infinity. Never throws.
Double ParseNumber(std::string_view text) noexcept;

Double AbsValue(Double x) noexcept;

// A Long operation's result where it can leave the Long range: its value, or
// none where it overflows (run-time error 6) instead of wrapping around.
using GuardedLong = std::optional<Long>;

// To the nearest Long, ties to even; none (overflow) for NaN, infinities and
// values outside the Long range.
[[nodiscard]] GuardedLong RoundToLong(Double x) noexcept;

Text LongToText(Long n);

// An integral value as plain digits ("7", "0" also for -0); any other value
// as the shortest text that reads back to the same double ("2.5").
Text DoubleToText(Double x);

// n + 1 and 3 * n; none (overflow) where the exact result leaves the Long
// range.
[[nodiscard]] GuardedLong GuardedAddOne(Long n) noexcept;
[[nodiscard]] GuardedLong GuardedTimesThree(Long n) noexcept;

}  // namespace inductive
