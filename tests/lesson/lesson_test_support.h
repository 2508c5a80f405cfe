#pragma once

// What the lesson's tests check against: the engine's transcript of a
// number that it checks through, and the sequence worked out apart from the engine.

#include "sequence_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lesson_test {

inline inductive::Text Transcript(const std::string& input, inductive::RuleIndex rule)
{
    inductive::MemoryBox box;
    EXPECT_EQ(inductive::CheckNumber(input, rule, box), std::nullopt) << input;
    return box.ReadText();
}

// The sequence from n down to 1, in a wider type than the engine's.
inline std::vector<double> Sequence(long long n, inductive::RuleIndex rule)
{
    std::vector<double> values{static_cast<double>(n)};
    while (n > 1) {
        n = n % 2 == 0 ? n / 2 : (rule == inductive::kRuleAddOne ? n + 1 : 3 * n + 1);
        values.push_back(static_cast<double>(n));
    }
    return values;
}

// Where the sequence of n first falls below n, worked out apart from the
// engine: the step, or 0 where it never does (n of 1 or below).
struct IndependentFall {
    int step = 0;
    double value = 0;
};
inline IndependentFall FallOf(long long n, inductive::RuleIndex rule)
{
    const std::vector<double> values = Sequence(n, rule);
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] < values[0])
            return {static_cast<int>(i), values[i]};
    }
    return {};
}

}  // namespace lesson_test
