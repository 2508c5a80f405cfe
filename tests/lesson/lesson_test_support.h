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

}  // namespace lesson_test
