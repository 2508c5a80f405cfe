#include "windows_zoom.h"

#include <algorithm>

namespace ui {

namespace {

// The character of a zoom key as zoom.h takes it, or 0. VK_OEM_PLUS and
// VK_OEM_MINUS are the keys that type "+" and "-" on every layout (the "+"
// key types "=" unshifted on a US one).
char ZoomKeyCharacter(WPARAM key)
{
    switch (key) {
    case VK_OEM_PLUS:
    case VK_ADD:
        return '+';
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        return '-';
    case '0':
    case VK_NUMPAD0:
        return '0';
    default:
        return 0;
    }
}

}  // namespace

void WindowsZoom::Add(Window& window)
{
    if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end())
        windows_.push_back(&window);
}

void WindowsZoom::Remove(Window& window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
}

bool WindowsZoom::Translate(const MSG& message)
{
    if (message.message == WM_KEYDOWN) {
        if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
            return false;
        ZoomRequest request = ZoomRequest::Reset;
        const char key = ZoomKeyCharacter(message.wParam);
        if (!key || !ZoomRequestForKey(key, request))
            return false;
        Apply(request);
        return true;
    }
    if (message.message == WM_MOUSEWHEEL) {
        if (!(GET_KEYSTATE_WPARAM(message.wParam) & MK_CONTROL))
            return false;
        const int delta = GET_WHEEL_DELTA_WPARAM(message.wParam);
        // A turn back starts a new notch.
        if ((delta > 0) != (wheel_ > 0))
            wheel_ = 0;
        wheel_ += delta;
        while (wheel_ >= WHEEL_DELTA || wheel_ <= -WHEEL_DELTA) {
            Apply(ZoomRequestForWheel(wheel_));
            wheel_ += wheel_ > 0 ? -WHEEL_DELTA : WHEEL_DELTA;
        }
        return true;
    }
    return false;
}

void WindowsZoom::Apply(ZoomRequest request)
{
    if (!zoom_.apply(request))
        return;
    // A copy: a window may come or go as it lays itself out.
    const std::vector<Window*> windows = windows_;
    for (Window* window : windows)
        window->ZoomChanged();
}

}  // namespace ui
