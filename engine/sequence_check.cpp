/*
 * CheckNumber writes the start value and then one line a step through AppendLine, with OddStep
 * applying the chosen rule; an empty guarded value ends the run with the overflow error.
 */
#include "sequence_check.h"

namespace inductive {

const char* const kTranscriptHeader = "Проверявам за: ";
const char* const kLineEnd = "\r\n";

namespace {

// The box is the only accumulator: read what it holds, write back the
// longer text.
void AppendLine(OutputBox& box, const Text& line)
{
    box.ReplaceText(box.ReadText() + line + kLineEnd);
}

GuardedLong OddStep(Long n, RuleIndex rule)
{
    if (rule == kRuleAddOne)
        return GuardedAddOne(n);
    // Both parts are guarded: for n = 715827883 the tripling alone already passes 2147483647.
    const GuardedLong tripled = GuardedTimesThree(n);
    return tripled ? GuardedAddOne(*tripled) : std::nullopt;
}

}  // namespace

std::optional<RuntimeError> CheckNumber(std::string_view inputText, RuleIndex rule, OutputBox& box)
{
    // Emptied before the range test, so a start that overflows leaves no earlier transcript in the
    // box.
    box.ReplaceText({});
    const Double start = AbsValue(ParseNumber(inputText));
    GuardedLong n = RoundToLong(start);
    if (!n)
        return OverflowError();
    // The header names the start before rounding: for "2.5" it shows 2.5, while the loop goes from
    // 2 to 1.
    AppendLine(box, kTranscriptHeader + DoubleToText(start));
    while (*n > 1) {
        n = *n % 2 == 0 ? GuardedLong(*n / 2) : OddStep(*n, rule);
        if (!n)
            return OverflowError();
        AppendLine(box, LongToText(*n));
    }
    return std::nullopt;
}

}  // namespace inductive
