/*
 * Looks up the newer DPI functions by name and goes from the newest to the oldest until one
 * answers, so the program still starts where they are missing. Setting the awareness and reading a
 * window's DPI both follow this pattern: user32's function, then shcore's, then one that Windows 7
 * has. Nothing is kept between calls except the handle of shcore.dll.
 */
#include "window_dpi.h"

namespace ui {

namespace {

// A handle of the kind that Windows 10 calls DPI_AWARENESS_CONTEXT.
using AwarenessContext = HANDLE;
const AwarenessContext kPerMonitorAwareV2 = reinterpret_cast<AwarenessContext>(static_cast<INT_PTR>(-4));
constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE
constexpr int kEffectiveDpi = 0;               // MDT_EFFECTIVE_DPI

// Windows 10 (1703) and later.
using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(AwarenessContext);
// Windows 10 (1607) and later.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
// Windows 8.1 and later, in shcore.dll.
using SetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(int);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Null stands both for a module that is not loaded and for a name that it does not export, so
// callers need a single test.
template <typename Function>
Function Find(HMODULE module, const char* name)
{
    if (!module)
        return nullptr;
    // Through void (*)(), which GCC lets any function pointer become.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Takes no reference, so there is nothing to free: user32.dll is loaded already, as this code
// calls it directly.
HMODULE User32()
{
    return GetModuleHandleW(L"user32.dll");
}

// Loaded from the system folder only, once; absent before Windows 8.1.
HMODULE ShCore()
{
    static const HMODULE module = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module;
}

}  // namespace

int SystemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

void SetUpDpiAwareness()
{
    // The manifest's, as a rule: then shcore.dll need not be loaded at all.
    if (IsProcessDPIAware())
        return;
    if (const auto setContext =
            Find<SetProcessDpiAwarenessContextFunction>(User32(), "SetProcessDpiAwarenessContext")) {
        // Access denied means that the process has an awareness already, which an older call could
        // not change either. After another error the older functions get their turn.
        if (setContext(kPerMonitorAwareV2) || GetLastError() == ERROR_ACCESS_DENIED)
            return;
    }
    if (const auto setAwareness = Find<SetProcessDpiAwarenessFunction>(ShCore(), "SetProcessDpiAwareness")) {
        const HRESULT result = setAwareness(kProcessPerMonitorDpiAware);
        if (SUCCEEDED(result) || result == E_ACCESSDENIED)
            return;
    }
    SetProcessDPIAware();
}

void EnableFrameScaling(HWND window)
{
    if (const auto enable = Find<EnableNonClientDpiScalingFunction>(User32(), "EnableNonClientDpiScaling"))
        enable(window);
}

int WindowDpi(HWND window)
{
    if (const auto forWindow = Find<GetDpiForWindowFunction>(User32(), "GetDpiForWindow")) {
        // Zero is how GetDpiForWindow reports a failure, and the monitor is asked next.
        if (const UINT dpi = forWindow(window))
            return static_cast<int>(dpi);
    }
    if (const auto forMonitor = Find<GetDpiForMonitorFunction>(ShCore(), "GetDpiForMonitor")) {
        UINT x = 0;
        UINT y = 0;
        if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y)) && y)
            return static_cast<int>(y);
    }
    return SystemDpi();
}

SIZE WindowSizeForClient(int width, int height, DWORD style, DWORD extendedStyle, int dpi)
{
    // The frame grows the rectangle outwards, so left and top turn negative. With a border of 3
    // and a caption of 22, a client of 100 x 50 becomes (-3, -25, 103, 53), a window of 106 x 78.
    RECT rect{0, 0, width, height};
    const auto forDpi = Find<AdjustWindowRectExForDpiFunction>(User32(), "AdjustWindowRectExForDpi");
    if (!forDpi || !forDpi(&rect, style, FALSE, extendedStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&rect, style, FALSE, extendedStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace ui
