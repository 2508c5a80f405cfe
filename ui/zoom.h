#pragma once

// The zoom for a projector: both desktop windows drawn larger, every box
// alike, as at a higher DPI. In steps from 100 % to 300 %; nothing is kept
// once the program ends.

#include <array>

namespace ui {

// The zoom's steps, in percent.
constexpr std::array<int, 8> kZoomSteps{100, 125, 150, 175, 200, 225, 250, 300};

// What a key or the wheel asks of the zoom.
enum class ZoomRequest { In, Out, Reset };

class Zoom {
public:
    // Moves one step (In, Out) or back to 100 % (Reset); true when the zoom
    // changed, false at either end.
    bool apply(ZoomRequest request);

    int percent() const { return kZoomSteps[step_]; }
    // The DPI that a window at `screenDpi` is laid out at: the screen's,
    // zoomed.
    int scaledDpi(int screenDpi) const { return screenDpi * percent() / 100; }

private:
    std::size_t step_ = 0;
};

// The request of Ctrl with a key: "+" (also "=", the key it shares, and the
// keypad's), "-" and "0"; none for any other key. `key` is the character
// the key types, or '+', '-' and '0' for the keypad's keys.
bool ZoomRequestForKey(char key, ZoomRequest& request);

// The request of Ctrl with the wheel turned: away from the user zooms in.
ZoomRequest ZoomRequestForWheel(int delta);

}  // namespace ui
