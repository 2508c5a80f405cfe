#include "result_announcement.h"

namespace ui {

std::vector<inductive::Text> ResultAnnouncement(const inductive::Text& transcript)
{
    // Every line of a transcript ends in CR LF; a line cut short by an
    // error counts as it stands.
    std::vector<inductive::Text> lines;
    for (std::size_t start = 0; start < transcript.size();) {
        const std::size_t end = transcript.find("\r\n", start);
        lines.push_back(transcript.substr(start, end == inductive::Text::npos ? inductive::Text::npos : end - start));
        start = end == inductive::Text::npos ? transcript.size() : end + 2;
    }
    if (lines.size() > 2)
        lines.erase(lines.begin() + 1, lines.end() - 1);
    return lines;
}

inductive::Text AnnouncementSentence(const std::vector<inductive::Text>& lines)
{
    inductive::Text sentence;
    for (const inductive::Text& line : lines)
        sentence += (sentence.empty() ? "" : ", ") + line;
    return sentence;
}

}  // namespace ui
