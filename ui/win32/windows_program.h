#pragma once

// The Windows program's run: the main window made and shown, then the
// picture window beside it, and the message loop run until the main window
// is closed. A main window that cannot be made is reported in the error box,
// ownerless, and the run ends at once with kCannotStart, rather than leaving
// a process without a window that no one can close; a picture window that
// cannot be made is reported too, and the main window works on alone.

namespace ui {

// The exit status of a program whose window could not be made.
constexpr int kCannotStart = 1;

// `show` as wWinMain was given it; the program's exit status.
int RunWindowsProgram(int show);

}  // namespace ui
