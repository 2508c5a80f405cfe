#pragma once

// What a screen reader is told after a check, in every renderer that can
// announce: the result in the transcript's own words.

#include "runtime_values.h"

#include <vector>

namespace ui {

// The transcript's header line and, when the check went past it, its last
// value, each without its line end; nothing for an empty transcript.
std::vector<inductive::Text> ResultAnnouncement(const inductive::Text& transcript);

// The announcement as one sentence, for a screen reader that is given a
// single name: the lines joined by ", " ("Проверявам за: 27, 1").
inductive::Text AnnouncementSentence(const std::vector<inductive::Text>& lines);

}  // namespace ui
