// Times the check into an in-memory box, for the inputs with the longest
// transcripts under 3n + 1.

#include "sequence_check.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

void CheckNumber(benchmark::State& state, const char* input)
{
    inductive::MemoryBox box;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inductive::CheckNumber(input, inductive::kRuleTripleAddOne, box));
        benchmark::DoNotOptimize(box);
    }
    const std::string transcript = box.ReadText();
    state.counters["lines"] = static_cast<double>(std::count(transcript.begin(), transcript.end(), '\n'));
}

}  // namespace

BENCHMARK_CAPTURE(CheckNumber, 6171, "6171");
BENCHMARK_CAPTURE(CheckNumber, 68e7, "68e7");

BENCHMARK_MAIN();
