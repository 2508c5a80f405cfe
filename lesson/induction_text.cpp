/*
 * Puts the results of a check into Bulgarian sentences. FallSentence words one sequence's fall;
 * InductionSentences explains the method, then reports whether the interval is proved, then says
 * what holds beyond it. The second part depends on the interval's figures, the third on the rule
 * alone.
 */
#include "induction_text.h"

#include "grouped_number.h"

namespace lesson {

namespace {

// The interval as the task writes it: "[2..2002]".
inductive::Text IntervalName(const IntervalCheck& interval)
{
    // The bounds stay ungrouped, "2002" without a separator, unlike the figures that go through
    // GroupedNumber.
    return "[" + inductive::LongToText(interval.first()) + ".." + inductive::LongToText(interval.last()) + "]";
}

inductive::Text Quoted(const char* caption)
{
    // The first operand has to be a Text, since + cannot join two character pointers.
    return inductive::Text("„") + caption + "“";
}

// Bulgarian takes the singular for 1 alone, so 21 gets the plural too.
const char* StepsWord(long long steps)
{
    return steps == 1 ? "стъпка" : "стъпки";
}

}  // namespace

inductive::Text FallSentence(double start, const Fall& fall)
{
    return "Под " + GroupedNumber(start) + " за пръв път на стъпка " + GroupedNumber(fall.step) + ": " +
           GroupedNumber(fall.value);
}

std::vector<inductive::Text> InductionSentences(const IntervalCheck& interval, const char* ruleCaption)
{
    // An empty interval counts as done from the start, with 0 of 0 checked, so its size needs a
    // test of its own.
    if (!interval.done() || interval.size() == 0)
        return {};
    const inductive::Text first = inductive::LongToText(interval.first());
    std::vector<inductive::Text> sentences{
        "Индукция: числата се проверяват подред от " + first +
        " нагоре. Число n е доказано, щом редицата му падне под n, защото всяко по-малко число вече е "
        "доказано, че стига до 1."};
    if (interval.proved()) {
        // A proved interval that is not empty has a fall for each number, so this record is filled
        // in. For [2..2002] under the tripling rule it is 703, at step 132, with the value 628.
        const FallRecord last = interval.longestFall();
        sentences.push_back("По правилото " + Quoted(ruleCaption) + " всяко число от интервала " +
                            IntervalName(interval) + " пада под себе си (най-късно " +
                            inductive::LongToText(last.number) + ", на стъпка " + GroupedNumber(last.fall.step) + ": " +
                            GroupedNumber(last.fall.value) + "), така че интервалът е доказан. Индукцията има " +
                            "нужда от " + GroupedNumber(static_cast<double>(interval.inductionSteps())) + " " +
                            StepsWord(interval.inductionSteps()) + " общо, а пълните записи до 1 – от " +
                            GroupedNumber(static_cast<double>(interval.transcriptSteps())) + ".");
    } else {
        // One number that does not fall below itself, or overflows before reaching 1, is enough to
        // lead here.
        sentences.push_back("По правилото " + Quoted(ruleCaption) + " само " + GroupedNumber(interval.fell()) + " от " +
                            GroupedNumber(interval.size()) + " числа падат под себе си и стигат до 1: " +
                            "така интервалът " + IntervalName(interval) + " не е доказан.");
    }
    // The argument in numbers: 6 goes to 3 in one step, and 7 goes to 8 and then 4 in two.
    if (interval.rule() == inductive::kRuleAddOne) {
        sentences.push_back("По това правило доказателството важи за всяко естествено число: четно n става n / 2 < n, "
                            "а нечетно n > 1 става n + 1, после (n + 1) / 2 < n. Всяко число пада под себе си за "
                            "най-много 2 стъпки, затова всяко естествено число стига до 1.");
    } else {
        // Any rule index other than kRuleAddOne comes here, just as OddStep triples for any other
        // index.
        sentences.push_back("Дали по това правило всяко естествено число стига до 1, е хипотезата на Колац – открит "
                            "въпрос от 1937 г. С компютър тя е проверена за всички числа до 2 на степен 71.");
    }
    return sentences;
}

}  // namespace lesson
