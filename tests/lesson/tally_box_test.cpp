// The box that reads a check's figures as the engine writes them, keeping
// no text.

#include "interval_check.h"
#include "lesson_test_support.h"
#include "tally_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

using inductive::kRuleAddOne;
using inductive::kRuleTripleAddOne;
using lesson_test::Transcript;

// What a check leaves in a box that keeps its text, also when it ends in
// the overflow error.
inductive::Text TranscriptSoFar(const std::string& input, inductive::RuleIndex rule)
{
    inductive::MemoryBox box;
    static_cast<void>(inductive::CheckNumber(input, rule, box));
    return box.ReadText();
}

void ExpectTheSameFigures(const lesson::ProofFigures& tallied, const inductive::Text& transcript)
{
    const lesson::ProofFigures figures(transcript);
    EXPECT_EQ(tallied.values(), figures.values()) << transcript;
    EXPECT_EQ(tallied.steps(), figures.steps()) << transcript;
    EXPECT_EQ(tallied.peak(), figures.peak()) << transcript;
    EXPECT_EQ(tallied.reachesOne(), figures.reachesOne()) << transcript;
    EXPECT_EQ(tallied.fall().has_value(), figures.fall().has_value()) << transcript;
    if (tallied.fall() && figures.fall()) {
        EXPECT_EQ(tallied.fall()->step, figures.fall()->step) << transcript;
        EXPECT_EQ(tallied.fall()->value, figures.fall()->value) << transcript;
    }
}

TEST(TallyBox, ReadsWhatProofFiguresReadsOfEveryTranscriptOfTheTask)
{
    for (const inductive::RuleIndex rule : {kRuleAddOne, kRuleTripleAddOne}) {
        // One box for all: each check's first write starts its figures over.
        lesson::TallyBox box;
        for (inductive::Long n = lesson::kTaskIntervalFirst; n <= lesson::kTaskIntervalLast; ++n) {
            const std::string input = inductive::LongToText(n);
            ASSERT_EQ(inductive::CheckNumber(input, rule, box), std::nullopt) << input;
            ExpectTheSameFigures(box.figures(), Transcript(input, rule));
        }
    }
}

TEST(TallyBox, WrittenALineOrSomeAtATimeItReadsTheWholeLines)
{
    const inductive::Text header = inductive::kTranscriptHeader;
    const struct {
        inductive::Text text;
        inductive::Text wholeLines;
    } cases[] = {{Transcript("27", kRuleTripleAddOne), Transcript("27", kRuleTripleAddOne)},
                 {Transcript("2.5", kRuleAddOne), Transcript("2.5", kRuleAddOne)},
                 {Transcript("abc", kRuleAddOne), Transcript("abc", kRuleAddOne)},
                 {TranscriptSoFar("1431655765", kRuleTripleAddOne), TranscriptSoFar("1431655765", kRuleTripleAddOne)},
                 {"", ""},
                 {"\r\n\r\n", "\r\n\r\n"},
                 {header + "7\r\n22\r\n11", header + "7\r\n22\r\n"},
                 {"8\r\n4", "8\r\n"}};
    for (const auto& c : cases) {
        // Whole lines, one at a time, then two at a time, then all at once.
        for (const int linesAtATime : {1, 2, 1000}) {
            lesson::TallyBox box;
            box.ReplaceText("9\r\n");
            box.ReplaceText({});
            std::size_t start = 0;
            while (start < c.text.size()) {
                std::size_t end = start;
                for (int i = 0; i < linesAtATime && end < c.text.size(); ++i) {
                    const std::size_t lineEnd = c.text.find(inductive::kLineEnd, end);
                    end = lineEnd == std::string::npos ? c.text.size() : lineEnd + std::strlen(inductive::kLineEnd);
                }
                // As the engine appends: what it read, and the new text.
                EXPECT_EQ(box.ReadText(), "");
                box.ReplaceText(box.ReadText() + c.text.substr(start, end - start));
                start = end;
            }
            ExpectTheSameFigures(box.figures(), c.wholeLines);
        }
    }
}

}  // namespace
