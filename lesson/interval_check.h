#pragma once

// A whole interval of numbers checked one after another, each through the
// engine's CheckNumber, with what it shows: how many reach 1, the steps of
// each, the records, and the induction over the interval: each number
// followed until it first falls below itself. The work can be done in
// slices, so that a page answers its user between them.

#include "proof_figures.h"
#include "sequence_check.h"

#include <vector>

namespace lesson {

// The window's task: every number of [2..2002] reaches 1.
constexpr inductive::Long kTaskIntervalFirst = 2;
constexpr inductive::Long kTaskIntervalLast = 2002;

// A record of the interval: the number that holds it and its figure.
struct IntervalRecord {
    inductive::Long number = 0;
    double figure = 0;
};

// The number that falls below itself last of all, and where.
struct FallRecord {
    inductive::Long number = 0;
    Fall fall{0, 0};
};

class IntervalCheck {
public:
    IntervalCheck(inductive::Long first, inductive::Long last, inductive::RuleIndex rule);

    // Checks up to `count` more numbers; true once every number is checked.
    bool advance(int count);
    bool done() const { return checked() == size(); }

    inductive::Long first() const { return first_; }
    inductive::Long last() const { return last_; }
    inductive::RuleIndex rule() const { return rule_; }
    int size() const { return static_cast<int>(last_ - first_) + 1; }
    int checked() const { return static_cast<int>(steps_.size()); }

    // Of the numbers checked so far, from the first on: each one's steps
    // (0 for one that did not reach 1), how many reached 1, the one with
    // the most steps, the one with the highest value on the way, the mean
    // of the steps. The first number that holds a record keeps it.
    const std::vector<int>& steps() const { return steps_; }
    // Each one's highest value on the way, the number itself included.
    const std::vector<double>& peaks() const { return peaks_; }
    int reachedOne() const { return reachedOne_; }
    IntervalRecord mostSteps() const { return mostSteps_; }
    IntervalRecord highestPeak() const { return highestPeak_; }
    double meanSteps() const;

    // The induction, from the first number up: a number is proved once its
    // sequence falls below it, since every smaller one of the interval is
    // proved before it (and 1 is the end). Of the numbers checked so far:
    // each one's fall step (0 for one that did not fall), how many fell,
    // the one that fell last of all, and the steps the induction needs in
    // all, against those of the whole transcripts.
    const std::vector<int>& fallSteps() const { return fallSteps_; }
    int fell() const { return fell_; }
    FallRecord longestFall() const { return longestFall_; }
    long long inductionSteps() const { return fallStepSum_; }
    long long transcriptSteps() const { return stepSum_; }
    // Whether every number of the interval, from 2 up, fell below itself
    // and reached 1: the interval is proved.
    bool proved() const { return done() && fell_ == size() && reachedOne_ == size(); }

private:
    inductive::Long first_;
    inductive::Long last_;
    inductive::RuleIndex rule_;
    std::vector<int> steps_;
    std::vector<double> peaks_;
    std::vector<int> fallSteps_;
    int reachedOne_ = 0;
    int fell_ = 0;
    long long fallStepSum_ = 0;
    FallRecord longestFall_;
    long long stepSum_ = 0;
    IntervalRecord mostSteps_;
    IntervalRecord highestPeak_;
};

}  // namespace lesson
