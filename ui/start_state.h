#pragma once

// Where the window stands when it first shows, in every renderer.

#include "form_layout.h"

namespace ui {

// The focus is in the first control of the tab order that takes it: the
// transcript box, which shows the task statement.
const ControlRow& StartFocus();

// The caret before the box's first character, and its first line at the
// top: the statement reads from its beginning, the rest behind the scroll bar.
constexpr int kStartCaret = 0;
constexpr int kStartTopLine = 0;

}  // namespace ui
