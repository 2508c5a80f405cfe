/*
 * Reads a check's figures back from its transcript: the text is cut into lines, each line parsed
 * into a value, and the greatest value kept as the peak.
 */
#include "proof_figures.h"

#include "sequence_check.h"

#include <algorithm>
#include <cstring>

namespace ui {

namespace {

// Every line of a transcript ends in CR LF.
std::vector<inductive::Text> Lines(const inductive::Text& transcript)
{
    std::vector<inductive::Text> lines;
    for (std::size_t start = 0; start < transcript.size();) {
        const std::size_t end = transcript.find(inductive::kLineEnd, start);
        lines.push_back(transcript.substr(start, end == inductive::Text::npos ? inductive::Text::npos : end - start));
        // Stepping past the line end means that a closing CR LF adds no empty line: "27", "82",
        // each ended, give two lines.
        start = end == inductive::Text::npos ? transcript.size() : end + std::strlen(inductive::kLineEnd);
    }
    return lines;
}

}  // namespace

ProofFigures::ProofFigures(const inductive::Text& transcript)
{
    const std::vector<inductive::Text> lines = Lines(transcript);
    const std::size_t headerLength = std::strlen(inductive::kTranscriptHeader);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const inductive::Text& line = lines[i];
        // Only the first line may carry the header, with a number behind it.
        const bool header = i == 0 && line.compare(0, headerLength, inductive::kTranscriptHeader) == 0;
        values_.push_back(inductive::ParseNumber(header ? line.substr(headerLength) : line));
    }
    // max_element of an empty range must not be dereferenced.
    if (!values_.empty())
        peak_ = *std::max_element(values_.begin(), values_.end());
}

}  // namespace ui
