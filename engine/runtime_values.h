#pragma once

// The value operations the check relies on: parsing, rounding, text forms
// and overflow-guarded arithmetic on Long.

#include <cstdint>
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

// To the nearest Long, ties to even; raises overflow for NaN, infinities and
// values outside the Long range.
Long RoundToLong(Double x);

Text LongToText(Long n);

// An integral value as plain digits ("7", "0" also for -0); any other value
// as the shortest text that reads back to the same double ("2.5").
Text DoubleToText(Double x);

// n + 1 and 3 * n, raising overflow instead of leaving the Long range.
Long GuardedAddOne(Long n);
Long GuardedTimesThree(Long n);

}  // namespace inductive
