#pragma once

// A single-line EDIT whose line sits in the middle of its box, as the other
// renderers' number box does. Windows draws a single-line EDIT's text at
// the top of its client area, which is as tall as the box less its edge:
// at 96 DPI that leaves a few pixels below the line, at 192 DPI a wide band,
// and the number looked pinned to the top. Here the client area is made as
// tall as the line and put in the middle (WM_NCCALCSIZE); the bands above
// and below it are painted as the box's inside and take clicks as it does.
// The window's box, its edge and everything else stay the EDIT's own.

#include <windows.h>

namespace ui {

// For the subclass procedure of the EDIT `edit`: handles what centres its
// line, with `result` what the message returns; false for a message that is
// not of that, which goes on to the EDIT as it is.
bool CentreTheLine(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace ui
