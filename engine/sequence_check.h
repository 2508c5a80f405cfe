#pragma once

// The check engine: turns an input text and a rule into the transcript of
// the process that halves even numbers and steps odd ones until 1.

#include "output_box.h"
#include "runtime_error.h"
#include "runtime_values.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace inductive {

// Selects the odd step: 0 for n + 1, 1 for 3 * n + 1.
using RuleIndex = std::int16_t;
constexpr RuleIndex kRuleAddOne = 0;
constexpr RuleIndex kRuleTripleAddOne = 1;

// "Проверявам за: " (checking for), 15 characters ending in a blank.
extern const char* const kTranscriptHeader;
// Every transcript line, the last included, ends with this.
extern const char* const kLineEnd;

// Replaces the box's text with the transcript for the input text: a header
// naming the start value, then one line per step, the last being 1. Returns
// the overflow error, leaving in the box what was written, when the start
// value or a step leaves the Long range; none when the check ran through.
[[nodiscard]] std::optional<RuntimeError> CheckNumber(std::string_view inputText, RuleIndex rule, OutputBox& box);

}  // namespace inductive
