#pragma once

// The program's one zoom on Windows (zoom.h), which each of its top-level
// windows follows: Ctrl with "+", "-" or "0", or Ctrl with the wheel, in any
// of them moves it, and every window is laid out anew as at a higher DPI,
// its own DPI zoomed. It starts at 100 % with each run.

#include "zoom.h"

#include <windows.h>

#include <vector>

namespace ui {

class WindowsZoom {
public:
    // A window that follows the zoom.
    class Window {
    public:
        // The zoom changed: the window lays itself out at ScaledDpi of its DPI.
        virtual void ZoomChanged() = 0;

    protected:
        ~Window() = default;
    };

    WindowsZoom() = default;
    WindowsZoom(const WindowsZoom&) = delete;
    WindowsZoom& operator=(const WindowsZoom&) = delete;

    // A window follows from Add until Remove (before it goes).
    void Add(Window& window);
    void Remove(Window& window);

    // A message that one of the windows got, before it is dispatched: a
    // zoom key (Ctrl with "+", "=", "-" or "0", also the keypad's; Alt not
    // held) or a notch of the wheel with Ctrl moves the zoom and tells every
    // window. True when the message was the zoom's, also at either end,
    // where nothing changes: it is used up.
    bool Translate(const MSG& message);

    // Moves the zoom as asked and tells every window if it changed.
    void Apply(ZoomRequest request);

    int percent() const { return zoom_.percent(); }
    // The DPI that a window at `windowDpi` is laid out at.
    int ScaledDpi(int windowDpi) const { return zoom_.scaledDpi(windowDpi); }

private:
    Zoom zoom_;
    std::vector<Window*> windows_;
    // The wheel's turn not yet a whole notch (a fine-grained wheel's).
    int wheel_ = 0;
};

}  // namespace ui
