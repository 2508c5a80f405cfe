#pragma once

// The DPI that the window is drawn at, on every Windows from 7 on. The
// manifest makes the program per-monitor aware where Windows knows that
// (8.1 and 10); the functions for it are newer than Windows 7, so they are
// looked up at run time, and where they are missing the system's DPI serves,
// as on Windows 7.

#include <windows.h>

namespace ui {

// Makes the process as DPI aware as this Windows allows, in case the
// manifest did not (a test program, say); once the process has an awareness
// the calls change nothing.
void SetUpDpiAwareness();

// Lets a window of a first-generation per-monitor aware process (Windows 10
// before 1703) scale its caption and frame too; call it at WM_NCCREATE.
void EnableFrameScaling(HWND window);

// The DPI of the monitor that the window is on, as the window sees it.
int WindowDpi(HWND window);

// The system's DPI: that of the main monitor as the user signed in, which a
// new window has as a rule.
int SystemDpi();

// The size of a window whose client area is `width` x `height` pixels, with
// its caption and frame at `dpi`.
SIZE WindowSizeForClient(int width, int height, DWORD style, DWORD extendedStyle, int dpi);

}  // namespace ui
