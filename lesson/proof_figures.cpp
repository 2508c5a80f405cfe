/*
 * Splits transcript text into lines and reads a value from each, keeping the peak and the first
 * fall up to date. The constructor also reads an unended last line, while addLines returns it to
 * the caller.
 */
#include "proof_figures.h"

#include "sequence_check.h"

namespace lesson {

ProofFigures::ProofFigures(const inductive::Text& transcript)
{
    // A last line cut short by an error counts too.
    const std::string_view rest = addLines(transcript);
    if (!rest.empty())
        addLine(rest);
}

std::string_view ProofFigures::addLines(std::string_view text)
{
    const std::string_view lineEnd = inductive::kLineEnd;
    for (std::size_t end = text.find(lineEnd); end != std::string_view::npos; end = text.find(lineEnd)) {
        addLine(text.substr(0, end));
        text.remove_prefix(end + lineEnd.size());
    }
    return text;
}

void ProofFigures::addLine(std::string_view line)
{
    const std::string_view header = inductive::kTranscriptHeader;
    // Only the first line can carry the header, which ParseNumber would otherwise read as 0.
    if (empty() && line.substr(0, header.size()) == header)
        line.remove_prefix(header.size());
    const double value = inductive::ParseNumber(line);
    if (empty() || value > peak_)
        peak_ = value;
    // Tested before the value is stored, so the list's size is this value's step: with 7 and 8
    // stored, 4 gives step 2.
    if (!empty() && !fall_ && value < values_.front())
        fall_ = Fall{static_cast<int>(values_.size()), value};
    values_.push_back(value);
}

}  // namespace lesson
