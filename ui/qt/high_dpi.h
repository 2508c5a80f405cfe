#pragma once

// How Qt fits the window to the screen's DPI.

namespace ui {

// Makes the window keep the physical size of its layout on every screen:
// device-independent pixels, scaled by the screen's exact factor. Must run
// before the application object exists; the program and the window tests
// both call it.
void SetUpHighDpiScaling();

}  // namespace ui
