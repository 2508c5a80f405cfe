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

Long OddStep(Long n, RuleIndex rule)
{
    if (rule == kRuleAddOne)
        return GuardedAddOne(n);
    return GuardedAddOne(GuardedTimesThree(n));
}

}  // namespace

void CheckNumber(std::string_view inputText, RuleIndex rule, OutputBox& box)
{
    box.ReplaceText({});
    const Double start = AbsValue(ParseNumber(inputText));
    Long n = RoundToLong(start);
    AppendLine(box, kTranscriptHeader + DoubleToText(start));
    while (n > 1) {
        n = n % 2 == 0 ? n / 2 : OddStep(n, rule);
        AppendLine(box, LongToText(n));
    }
}

}  // namespace inductive
