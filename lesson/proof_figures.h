#pragma once

// The figures of one check, read from its transcript: the values in order
// (the start, from the header, first), the number of steps (the lines after
// the header), the highest value on the way, the start included, and where
// the sequence first falls below its start.

#include "runtime_values.h"

#include <optional>
#include <string_view>
#include <vector>

namespace lesson {

// Where a sequence first falls below its start: the step and the value
// there. From that step on the number is proved by induction, since every
// smaller number is proved already.
struct Fall {
    int step;
    double value;
};

class ProofFigures {
public:
    // No values yet.
    ProofFigures() = default;
    // A transcript as the engine writes it; an empty one has no values.
    explicit ProofFigures(const inductive::Text& transcript);

    // Adds the values of the whole lines (each ending in CR LF) of `text`,
    // the part of a transcript that follows the lines added so far; returns
    // the rest, a last line not ended yet.
    std::string_view addLines(std::string_view text);

    const std::vector<double>& values() const { return values_; }
    bool empty() const { return values_.empty(); }
    int steps() const { return empty() ? 0 : static_cast<int>(values_.size()) - 1; }
    double peak() const { return peak_; }
    // Whether the last value is 1, as for every start that the check
    // finishes; a start of 0 or below 1 has no steps and does not reach it.
    bool reachesOne() const { return !empty() && values_.back() == 1; }
    // The first step whose value is below the start, and that value; none
    // for a start of 1 or below, which has no steps, and for a sequence that
    // has not fallen (as one cut short by an overflow).
    const std::optional<Fall>& fall() const { return fall_; }

private:
    // A line without its CR LF: the first names the start after the header.
    void addLine(std::string_view line);

    std::vector<double> values_;
    double peak_ = 0;
    std::optional<Fall> fall_;
};

}  // namespace lesson
