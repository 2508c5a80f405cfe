/*
 * Writes a whole number with its digits in threes; fractions, non-finite values and magnitudes
 * from 1e15 up go to DoubleToText ungrouped.
 */
#include "grouped_number.h"

#include <cmath>
#include <cstdio>

namespace ui {

const char* const kDigitGroupSeparator = "\xC2\xA0";

inductive::Text GroupedNumber(double value)
{
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) >= 1e15)
        return inductive::DoubleToText(value);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
    const inductive::Text plain = digits;
    inductive::Text out = value < 0 ? "-" : "";
    // A separator goes in where a multiple of three digits remains: 1234567 gets one before the 2
    // and one before the 5.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0)
            out += kDigitGroupSeparator;
        out += plain[i];
    }
    return out;
}

}  // namespace ui
