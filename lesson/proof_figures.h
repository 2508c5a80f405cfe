#pragma once

// The figures of one check, read from its transcript: the values in order
// (the start, from the header, first), the number of steps (the lines after
// the header) and the highest value on the way, the start included.

#include "runtime_values.h"

#include <string_view>
#include <vector>

namespace lesson {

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

private:
    // A line without its CR LF: the first names the start after the header.
    void addLine(std::string_view line);

    std::vector<double> values_;
    double peak_ = 0;
};

}  // namespace lesson
