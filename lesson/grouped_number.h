#pragma once

// A number as Bulgarian writes it in running text: the digits of a whole
// number in groups of three, split by a no-break space (U+00A0), so that
// "9 232" never breaks across lines; 4-digit numbers are grouped too. Made
// from whole numbers' digits alone, with no floating-point formatting,
// which the page would have to carry.

#include "runtime_values.h"

namespace lesson {

// U+00A0 in UTF-8.
extern const char* const kDigitGroupSeparator;

// A whole value grouped ("1 276 936", "-9 232", "0"); any other value as the
// transcript writes it ("2.5").
inductive::Text GroupedNumber(double value);

// A value rounded to `decimals` places, grouped, with a decimal comma
// ("67,11", "1 276,50").
inductive::Text GroupedDecimal(double value, int decimals);

// A value rounded to `decimals` places with a decimal point, as markup
// writes numbers ("12.5", "-3.0").
inductive::Text PlainDecimal(double value, int decimals);

}  // namespace lesson
