// Times the task's interval [2..2002] checked through the engine under each
// rule, as the page's button does it, with its figures tallied as the engine
// writes (IntervalCheck); and, to compare, the same checks into a box that
// keeps the text, read back by ProofFigures.

#include "interval_check.h"
#include "proof_figures.h"
#include "sequence_check.h"

#include <benchmark/benchmark.h>

namespace {

void Interval(benchmark::State& state, inductive::RuleIndex rule)
{
    for (auto _ : state) {
        lesson::IntervalCheck interval(lesson::kTaskIntervalFirst, lesson::kTaskIntervalLast, rule);
        interval.advance(interval.size());
        benchmark::DoNotOptimize(interval.steps().data());
    }
}

void IntervalIntoMemoryBox(benchmark::State& state, inductive::RuleIndex rule)
{
    for (auto _ : state) {
        int steps = 0;
        for (inductive::Long n = lesson::kTaskIntervalFirst; n <= lesson::kTaskIntervalLast; ++n) {
            inductive::MemoryBox box;
            if (!inductive::CheckNumber(inductive::LongToText(n), rule, box))
                steps += lesson::ProofFigures(box.ReadText()).steps();
        }
        benchmark::DoNotOptimize(steps);
    }
}

}  // namespace

BENCHMARK_CAPTURE(Interval, n + 1, inductive::kRuleAddOne)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Interval, 3n + 1, inductive::kRuleTripleAddOne)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IntervalIntoMemoryBox, n + 1, inductive::kRuleAddOne)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IntervalIntoMemoryBox, 3n + 1, inductive::kRuleTripleAddOne)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
