/*
 * Runs the interval's numbers through CheckNumber in order, each into a fresh TallyBox, and
 * gathers the figures into lists, sums and records. The length of steps_ is the progress counter:
 * checked() reads it and advance() derives the next number from it, so a later call goes on where
 * the last one stopped.
 */
#include "interval_check.h"

#include "tally_box.h"

namespace lesson {

// Reversed bounds become an empty interval: 5 and 3 are kept as 5 and 4, so size() is 0.
IntervalCheck::IntervalCheck(inductive::Long first, inductive::Long last, inductive::RuleIndex rule)
    : first_(first), last_(last < first ? first - 1 : last), rule_(rule)
{
    steps_.reserve(static_cast<std::size_t>(size()));
    peaks_.reserve(static_cast<std::size_t>(size()));
    fallSteps_.reserve(static_cast<std::size_t>(size()));
}

bool IntervalCheck::advance(int count)
{
    for (; count > 0 && !done(); --count) {
        const inductive::Long number = first_ + checked();
        // Its figures read as the engine writes, its text not kept.
        TallyBox box;
        // One that leaves the Long range on the way does not reach 1.
        const bool finished = !inductive::CheckNumber(inductive::LongToText(number), rule_, box);
        const ProofFigures& figures = box.figures();
        const bool reached = finished && figures.reachesOne();
        const int steps = reached ? figures.steps() : 0;
        // The three lists grow together, for failed numbers too, so index i belongs to first_ + i
        // in each.
        steps_.push_back(steps);
        peaks_.push_back(figures.peak());
        const std::optional<Fall>& fall = figures.fall();
        fallSteps_.push_back(fall ? fall->step : 0);
        // Counted before the test for reaching 1: a sequence can fall below its start and still
        // overflow later.
        if (fall) {
            ++fell_;
            fallStepSum_ += fall->step;
            if (fall->step > longestFall_.fall.step || longestFall_.number == 0)
                longestFall_ = {number, *fall};
        }
        if (!reached)
            continue;
        ++reachedOne_;
        stepSum_ += steps;
        // The strict comparison leaves a tie with the earlier number; the test for 0 lets in a
        // first record of 0 steps, as the number 1 has.
        if (steps > mostSteps_.figure || mostSteps_.number == 0)
            mostSteps_ = {number, static_cast<double>(steps)};
        if (figures.peak() > highestPeak_.figure || highestPeak_.number == 0)
            highestPeak_ = {number, figures.peak()};
    }
    return done();
}

double IntervalCheck::meanSteps() const
{
    return checked() == 0 ? 0 : static_cast<double>(stepSum_) / checked();
}

}  // namespace lesson
