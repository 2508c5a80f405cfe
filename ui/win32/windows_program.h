#pragma once

// The Windows program's run: the window made and shown, and its message
// loop run until it is closed. A window that cannot be made is reported in
// the error box, ownerless, and the run ends at once with kCannotStart,
// rather than leaving a process without a window that no one can close.

namespace ui {

// The exit status of a program whose window could not be made.
constexpr int kCannotStart = 1;

// `show` as wWinMain was given it; the program's exit status.
int RunWindowsProgram(int show);

}  // namespace ui
