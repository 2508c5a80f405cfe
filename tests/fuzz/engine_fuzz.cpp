// libFuzzer target for the check engine: any bytes as the input text, under
// both rules, with the engine's promises checked on every input.

#include "sequence_check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using inductive::Double;
using inductive::RuleIndex;
using inductive::Text;

static_assert(noexcept(inductive::ParseNumber(std::string_view{})), "ParseNumber must stay noexcept");

// What the box holds before each check, so that a check that keeps any of
// it shows.
const char* const kPreviousText = "the previous transcript\r\n7\r\n";

[[noreturn]] void Fail(const char* what, RuleIndex rule, const Text& transcript)
{
    std::fprintf(stderr, "engine_fuzz: %s (rule %d)\n", what, static_cast<int>(rule));
    std::fprintf(stderr, "engine_fuzz: the box held %zu bytes: \"", transcript.size());
    for (const char c : transcript.substr(0, 400)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fprintf(stderr, "%s\"\n", transcript.size() > 400 ? "..." : "");
    std::abort();
}

// Splits at CR LF; false when the text does not end in one (a line left unfinished).
bool SplitCompleteLines(const Text& text, std::vector<Text>& lines)
{
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != Text::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return start == text.size();
}

// A Long written the engine's way: an optional minus, then digits without
// leading zeros. Checked here by hand rather than with the engine's own
// LongToText.
bool ReadDecimalLong(const Text& line, std::int64_t& value)
{
    std::size_t pos = line.empty() || line[0] != '-' ? 0 : 1;
    if (pos == line.size() || line.size() - pos > 10)
        return false;
    if (line[pos] == '0' && (line.size() - pos != 1 || pos == 1))
        return false;  // leading zero, or "-0"
    value = 0;
    for (; pos < line.size(); ++pos) {
        if (line[pos] < '0' || line[pos] > '9')
            return false;
        value = value * 10 + (line[pos] - '0');
    }
    if (line[0] == '-')
        value = -value;
    return value >= INT32_MIN && value <= INT32_MAX;
}

// The next value of the process in 64 bits, so that a step the engine must
// refuse shows as leaving the Long range.
std::int64_t NextValue(std::int64_t n, RuleIndex rule)
{
    if (n % 2 == 0)
        return n / 2;
    return rule == inductive::kRuleAddOne ? n + 1 : 3 * n + 1;
}

bool InLongRange(std::int64_t n)
{
    return n >= INT32_MIN && n <= INT32_MAX;
}

// The values after the header: each a decimal Long, each the step from the
// one before, the first the step from the rounded start value. Returns the
// last value (the start value when there are none).
std::int64_t CheckSteps(const std::vector<Text>& lines, std::int64_t start, RuleIndex rule, const Text& transcript)
{
    std::int64_t previous = start;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::int64_t value = 0;
        if (!ReadDecimalLong(lines[i], value))
            Fail("a line after the header is not a decimal Long", rule, transcript);
        if (previous <= 1)
            Fail("a line follows the value 1 (or a start value of 0 or 1)", rule, transcript);
        if (value != NextValue(previous, rule))
            Fail("a line is not the step from the line before", rule, transcript);
        previous = value;
    }
    return previous;
}

void CheckOneRule(std::string_view input, RuleIndex rule, Double start)
{
    const Text header = inductive::kTranscriptHeader + inductive::DoubleToText(start);
    // The start value rounded as the engine does, or none when it leaves
    // the Long range.
    const inductive::GuardedLong roundedStart = inductive::RoundToLong(start);
    const bool startInRange = roundedStart.has_value();
    const std::int64_t rounded = roundedStart.value_or(0);

    inductive::MemoryBox box(kPreviousText);
    bool completed = false;
    try {
        const std::optional<inductive::RuntimeError> error = inductive::CheckNumber(input, rule, box);
        completed = !error;
        if (error && !(*error == inductive::OverflowError()))
            Fail("a run-time error other than 6, Препълване", rule, box.ReadText());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "engine_fuzz: what(): %s\n", error.what());
        Fail("an exception out of the engine, which returns its error", rule, box.ReadText());
    } catch (...) {
        Fail("an exception not derived from std::exception", rule, box.ReadText());
    }

    const Text transcript = box.ReadText();
    if (!completed && transcript.empty()) {
        if (startInRange)
            Fail("overflow with the box empty, though the start value fits a Long", rule, transcript);
        return;
    }

    std::vector<Text> lines;
    if (!SplitCompleteLines(transcript, lines))
        Fail("the transcript does not end in CR LF", rule, transcript);
    if (lines.empty() || lines.front() != header)
        Fail("the first line is not the header with DoubleToText(|ParseNumber(text)|)", rule, transcript);
    if (!startInRange)
        Fail("lines written for a start value outside the Long range", rule, transcript);

    const std::int64_t last = CheckSteps(lines, rounded, rule, transcript);
    if (completed) {
        if (rounded <= 1 && lines.size() != 1)
            Fail("more than the header for a start value of 0 or 1", rule, transcript);
        if (rounded > 1 && last != 1)
            Fail("the last line is not 1", rule, transcript);
    } else if (last <= 1 || InLongRange(NextValue(last, rule))) {
        Fail("overflow returned, though the next step fits a Long", rule, transcript);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const Double parsed = inductive::ParseNumber(input);
    if (std::isnan(parsed)) {
        std::fprintf(stderr, "engine_fuzz: ParseNumber gave NaN\n");
        std::abort();
    }
    const Double start = inductive::AbsValue(parsed);
    // Only a start value the engine accepts reaches the header, so only
    // those need to read back.
    if (start <= 4294967296.0 && inductive::ParseNumber(inductive::DoubleToText(start)) != start) {
        std::fprintf(stderr, "engine_fuzz: DoubleToText(%.17g) does not read back\n", start);
        std::abort();
    }

    CheckOneRule(input, inductive::kRuleAddOne, start);
    CheckOneRule(input, inductive::kRuleTripleAddOne, start);
    return 0;
}
