#pragma once

// What the lesson says of the induction, in the same words wherever it is
// shown: where one check's sequence first falls below its start, and what
// checking an interval proves, under its rule.

#include "interval_check.h"
#include "proof_figures.h"

#include <vector>

namespace lesson {

// "Под 27 за пръв път на стъпка 96: 23": where the sequence of `start`
// first falls below it.
inductive::Text FallSentence(double start, const Fall& fall);

// A few sentences on the interval once it is checked: how the induction
// goes, what it proved under the rule whose option is captioned
// `ruleCaption`, with its figures, and what holds beyond the interval.
// Under "нечетно + 1" the proof for every natural number; under
// "3*нечетно + 1" that beyond the interval it is the open Collatz
// conjecture. Empty until the interval is done.
std::vector<inductive::Text> InductionSentences(const IntervalCheck& interval, const char* ruleCaption);

}  // namespace lesson
