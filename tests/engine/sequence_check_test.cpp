// The transcripts of the check, byte for byte, and its overflow behaviour.

#include "sequence_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace inductive {
namespace {

// Characters, not bytes, in a UTF-8 text.
std::size_t CharacterCount(const std::string& text)
{
    // UTF-8 continues a character with bytes of the form 10xxxxxx. Counting the bytes whose top
    // two bits are anything else therefore counts characters: "П" is 0xD0 0x9F, of which just the
    // first byte is counted.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Returns the lines that a CR LF closes, without that ending. Text after the last CR LF is
// dropped, so "7\r\n8" gives just "7" and an empty transcript gives an empty vector. Callers must
// check the size before they index.
std::vector<std::string> SplitLines(const std::string& transcript)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = transcript.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(transcript.substr(start, end - start));
    return lines;
}

TEST(TranscriptHeaderTest, IsFifteenCharactersEndingInABlank)
{
    const std::string header = kTranscriptHeader;
    EXPECT_EQ(header, "Проверявам за: ");
    // The twelve Cyrillic letters take two bytes each, so the header is 27 bytes long and size()
    // would not give 15.
    EXPECT_EQ(CharacterCount(header), 15u);
    EXPECT_EQ(header.back(), ' ');
}

// One row of the table below: what is typed, the rule, and the whole text the box must hold
// afterwards. The pointers go to string literals, so copies of a row stay valid.
struct TranscriptCase {
    const char* input;
    RuleIndex rule;
    const char* transcript;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row. It has
// to stay in the namespace of TranscriptCase, or the row is printed as raw bytes.
void PrintTo(const TranscriptCase& c, std::ostream* os)
{
    *os << '"' << c.input << "\" under rule " << c.rule;
}

class TranscriptTest : public testing::TestWithParam<TranscriptCase> {};

TEST_P(TranscriptTest, IsExactToTheByte)
{
    // The box starts with foreign text. The expected transcripts begin at the header, so a check
    // that did not empty the box first would fail here.
    MemoryBox box("the task statement");
    // No value means no runtime error. An odd n goes to n + 1 under rule 0 and to 3n + 1 under
    // rule 1, so 7 is followed by 8 or by 22. The header shows the absolute value before rounding:
    // "2.5" keeps its fraction there, while the steps start from 2 and give 1.
    EXPECT_EQ(CheckNumber(GetParam().input, GetParam().rule, box), std::nullopt);
    EXPECT_EQ(box.ReadText(), GetParam().transcript);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, TranscriptTest, testing::Values(
    TranscriptCase{"7", 0, "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n"},
    TranscriptCase{"7", 1,
                   "Проверявам за: 7\r\n22\r\n11\r\n34\r\n17\r\n52\r\n26\r\n13\r\n40\r\n20\r\n10\r\n"
                   "5\r\n16\r\n8\r\n4\r\n2\r\n1\r\n"},
    TranscriptCase{"", 0, "Проверявам за: 0\r\n"},
    TranscriptCase{"", 1, "Проверявам за: 0\r\n"},
    TranscriptCase{"1", 0, "Проверявам за: 1\r\n"},
    TranscriptCase{"1", 1, "Проверявам за: 1\r\n"},
    TranscriptCase{"-6", 0, "Проверявам за: 6\r\n3\r\n4\r\n2\r\n1\r\n"},
    TranscriptCase{"-6", 1, "Проверявам за: 6\r\n3\r\n10\r\n5\r\n16\r\n8\r\n4\r\n2\r\n1\r\n"},
    // 2.5 rounds to the even 2; 3.5 to 4.
    TranscriptCase{"2.5", 0, "Проверявам за: 2.5\r\n1\r\n"},
    TranscriptCase{"3.5", 1, "Проверявам за: 3.5\r\n2\r\n1\r\n"},
    TranscriptCase{"abc", 0, "Проверявам за: 0\r\n"},
    TranscriptCase{"abc", 1, "Проверявам за: 0\r\n"},
    TranscriptCase{"-0", 0, "Проверявам за: 0\r\n"},
    TranscriptCase{"0.4", 1, "Проверявам за: 0.4\r\n"},
    TranscriptCase{"1e1", 0, "Проверявам за: 10\r\n5\r\n6\r\n3\r\n4\r\n2\r\n1\r\n"}));
// clang-format on

TEST(CheckNumberTest, ASecondCheckReplacesTheFirst)
{
    MemoryBox box;
    // The longer transcript comes first: 17 lines under this rule against 5 under the next. Lines
    // left over from it would show up behind the shorter one.
    ASSERT_EQ(CheckNumber("7", kRuleTripleAddOne, box), std::nullopt);
    ASSERT_EQ(CheckNumber("7", kRuleAddOne, box), std::nullopt);
    EXPECT_EQ(box.ReadText(), "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n");
    // Repeating the same check must leave the same text, not a second copy behind the first.
    ASSERT_EQ(CheckNumber("7", kRuleAddOne, box), std::nullopt);
    EXPECT_EQ(box.ReadText(), "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n");
}

// Counts the box's operations, to show that every line is one read and one
// replacement of the whole text.
class CountingBox final : public OutputBox {
public:
    // Reading is const in the interface, which is why the counter it raises has to be mutable.
    Text ReadText() const override
    {
        ++reads;
        return text;
    }
    void ReplaceText(const Text& newText) override
    {
        ++replacements;
        text = newText;
    }
    Text text;
    mutable int reads = 0;
    int replacements = 0;
};

TEST(CheckNumberTest, AppendsThroughTheBoxItself)
{
    CountingBox box;
    // Set through the field and not through ReplaceText, so the counters still stand at zero when
    // the check starts.
    box.text = "old";
    // A check that gathered its lines in a local string and wrote them once would leave the same
    // text but fail the two counts below.
    EXPECT_EQ(CheckNumber("7", kRuleAddOne, box), std::nullopt);
    EXPECT_EQ(box.reads, 5);         // header and four steps
    EXPECT_EQ(box.replacements, 6);  // the emptying, then one per line
    EXPECT_EQ(box.text, "Проверявам за: 7\r\n8\r\n4\r\n2\r\n1\r\n");
}

TEST(CheckNumberTest, StartValueOutsideTheLongRangeIsAnOverflowWithTheBoxEmpty)
{
    // "2147483648" is one past the largest Long, and "2147483647.5" reaches the same value because
    // a half rounds to the even neighbour. "-1e10" fails through its absolute value.
    for (const char* input : {"1e10", "9e99", "3e9", "1e999", "-1e10", "2147483648", "2147483647.5"}) {
        for (const RuleIndex rule : {kRuleAddOne, kRuleTripleAddOne}) {
            // The old text makes the last expectation meaningful: the box is emptied before the
            // start value is converted, and the header is not yet written when that fails.
            MemoryBox box("the previous transcript");
            const std::optional<RuntimeError> error = CheckNumber(input, rule, box);
            // The error is read only when there is one. ADD_FAILURE lets the remaining inputs run,
            // where an ASSERT would leave the test at the first bad one.
            if (error)
                EXPECT_EQ(error->number, 6) << input;
            else
                ADD_FAILURE() << input << " gave no error";
            EXPECT_EQ(box.ReadText(), "") << input;
        }
    }
}

TEST(CheckNumberTest, StartValuesAtTheTopOfTheLongRange)
{
    MemoryBox box;
    // The largest even Long: it halves to 1073741823, and adding 1 gives 1073741824, a power of
    // two that halves straight down to 1 without overflow.
    ASSERT_EQ(CheckNumber("2147483646", kRuleAddOne, box), std::nullopt);
    const std::vector<std::string> lines = SplitLines(box.ReadText());
    // Stops the test before lines[0] and back() could touch an empty vector.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Проверявам за: 2147483646");
    EXPECT_EQ(lines.back(), "1");

    // The largest Long is odd: its first step under n + 1 overflows, after
    // the header was written.
    EXPECT_EQ(CheckNumber("2147483647", kRuleAddOne, box), OverflowError());
    EXPECT_EQ(box.ReadText(), "Проверявам за: 2147483647\r\n");
}

TEST(CheckNumberTest, OverflowInAnOddStepKeepsTheLinesWrittenSoFar)
{
    // Under 3n + 1 the path of 113383 climbs past the Long maximum.
    MemoryBox box;
    const std::optional<RuntimeError> error = CheckNumber("113383", kRuleTripleAddOne, box);
    ASSERT_TRUE(error) << "no overflow";
    EXPECT_EQ(error->number, 6);
    const std::string transcript = box.ReadText();
    // Keeps the subtraction below from wrapping around on a shorter text.
    ASSERT_GE(transcript.size(), 2u);
    // The closing CR LF shows that the failing step left no half-written line, and that SplitLines
    // loses nothing here.
    EXPECT_EQ(transcript.substr(transcript.size() - 2), "\r\n");
    const std::vector<std::string> lines = SplitLines(transcript);
    EXPECT_EQ(lines.front(), "Проверявам за: 113383");
    // 3 * 113383 + 1 = 340150: the first step still fits, so this overflow comes later than the
    // one at the start value.
    EXPECT_EQ(lines[1], "340150");
    // The last line written is an odd value whose next step would overflow.
    const long long last = std::stoll(lines.back());
    EXPECT_EQ(last % 2, 1);
    // Computed in long long, which holds the result that a Long cannot. The smallest odd value to
    // overflow is 715827883, giving 2147483650.
    EXPECT_GT(3 * last + 1, 2147483647LL);
}

// Every text of up to four characters over an alphabet of digits, signs,
// point, exponent letters, blank and one foreign letter, under both rules.
TEST(CheckNumberSweepTest, EveryShortTextEndsInOneOrOverflowsWithTheBoxEmpty)
{
    const std::string alphabet = "0123456789+-.eE x";
    std::vector<std::string> texts{""};
    // Builds the texts length by length. The range from begin to end holds the texts of the
    // previous length, and each is extended by each letter: index 0 gives 17 texts, indices 1 to
    // 17 give the next 289.
    for (std::size_t begin = 0, length = 1; length <= 4; ++length) {
        // Taken before the inner loops, because texts grows while they run; comparing with
        // texts.size() instead would never finish a length.
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i)
            for (const char c : alphabet)
                texts.push_back(texts[i] + c);
        begin = end;
    }
    // 17 letters give 1 + 17 + 289 + 4913 + 83521 = 88741 texts, so a change to the alphabet's
    // size must be repeated here.
    ASSERT_EQ(texts.size(), 1u + 17u + 17u * 17u + 17u * 17u * 17u + 17u * 17u * 17u * 17u);

    std::size_t longest = 0;
    std::string longestText;
    RuleIndex longestRule = 0;
    int overflowsAtStart = 0;
    int overflowsInOddSteps = 0;
    for (const RuleIndex rule : {kRuleAddOne, kRuleTripleAddOne}) {
        for (const std::string& text : texts) {
            MemoryBox box("previous");
            // The value the check should start from, worked out separately so that the expected
            // header can be built from it.
            const double start = AbsValue(ParseNumber(text));
            if (const std::optional<RuntimeError> error = CheckNumber(text, rule, box)) {
                ASSERT_EQ(error->number, 6) << '"' << text << '"';
                // The box tells the two overflows apart: it is still empty when the start value
                // did not fit, and holds at least the header when a later step failed.
                if (box.ReadText().empty()) {
                    ++overflowsAtStart;
                } else {
                    ++overflowsInOddSteps;
                    // Texts this short are expected never to overflow after the header, so such a
                    // case is counted and also fails the test.
                    ADD_FAILURE() << '"' << text << "\" overflowed in an odd step under rule " << rule;
                }
                continue;
            }
            const std::string transcript = box.ReadText();
            const std::vector<std::string> lines = SplitLines(transcript);
            ASSERT_FALSE(lines.empty()) << '"' << text << '"';
            EXPECT_EQ(lines.front(), kTranscriptHeader + DoubleToText(start)) << '"' << text << '"';
            // The check has accepted the text, so the rounded start has a value. 0 and 1 take no
            // step and leave the header alone: "0.4" rounds to 0, while "1.5" rounds to 2 and must
            // end in 1.
            if (RoundToLong(start).value() <= 1)
                EXPECT_EQ(lines.size(), 1u) << '"' << text << '"';
            else
                EXPECT_EQ(lines.back(), "1") << '"' << text << '"';
            // A strict comparison keeps the first text among equally long ones.
            if (lines.size() > longest) {
                longest = lines.size();
                longestText = text;
                longestRule = rule;
            }
        }
    }
    // For the reader of the log; nothing is tested here.
    std::cout << "[ sweep    ] " << texts.size() << " texts under 2 rules; longest transcript " << longest
              << " lines, for \"" << longestText << "\" under rule " << longestRule << "; " << overflowsAtStart
              << " overflows at the start value, " << overflowsInOddSteps << " in odd steps\n";
}

}  // namespace
}  // namespace inductive
